// forgetful-fs: a file system for the tests that forgets, as a disk does when the
// power goes, everything that was not synced. It mounts a folder's files and
// folders, keeps every change in memory, and writes back to the folder when it ends:
//
// - on a clean end (SIGTERM, SIGINT, an unmount): everything, as a clean shutdown;
// - on a cut (SIGUSR1, or a --cut-after rule): only what was synced, written at that
//   moment; the mount then refuses every operation (EIO) until it ends. A file's bytes,
//   size and mode as of its last fsync or fdatasync; a folder's names (create,
//   rename, unlink, link, mkdir, rmdir) as of its last fsync. A file whose name was
//   never synced into its folder is gone, however often its bytes were synced.
//
// Usage: forgetful-fs BACKING MOUNTPOINT [--log FILE] [--cut-after KIND:GLOB:N]...
//                     [--slow-sync GLOB:MILLISECONDS]...
// KIND is write, truncate, sync, create, rename, unlink, link, mkdir, rmdir or any;
// GLOB an fnmatch pattern for the path in the mount ("/db/*.txt"); the cut comes
// right after the N-th such operation on a matching path. The log gets one line per
// operation that changes something, "KIND PATH" (a rename "rename FROM TO"), written
// when the operation is done, so a test can count the moments of a write path.
// A slow sync waits before it takes effect ("waiting PATH" in the log, counted by
// no rule); a cut meanwhile loses it.
// The program prints "mounted" once the mount stands, and when it ends, after the
// mount is undone and the backing folder written, "unmounted", "cut" or, when a
// rule cut the power, "cut after RULE".
#define FUSE_USE_VERSION 31
#include <fcntl.h>
#include <fnmatch.h>
#include <fuse.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Attributes {
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  timespec modified{};
};

struct Node;
using NodePtr = std::shared_ptr<Node>;
using Entries = std::map<std::string, NodePtr>;

struct Node {
  ino_t ino = 0;
  bool folder = false;
  Attributes attributes;
  timespec changed{};
  std::string bytes;  // a file's bytes now
  Entries entries;    // a folder's names now
  // What a cut keeps: as of the last sync.
  Attributes syncedAttributes;
  std::string syncedBytes;
  Entries syncedEntries;
  std::string lastPath;  // for the log, when an operation comes by handle only
};

struct Rule {
  std::string kind, glob;
  long after = 0;
  long seen = 0;
};

struct SlowSync {
  std::string glob;
  int milliseconds = 0;
};

struct State {
  fs::path backing;
  NodePtr root;
  ino_t nextIno = 1;
  std::map<uint64_t, NodePtr> handles;
  uint64_t nextHandle = 1;
  std::vector<Rule> rules;
  std::vector<SlowSync> slowSyncs;
  std::ofstream log;
  fuse* session = nullptr;
};

State state;
volatile sig_atomic_t cutAsked = 0;  // SIGUSR1
std::atomic<bool> cut{false};
std::string firedRule;  // the rule that cut the power, if one did

timespec now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

NodePtr makeNode(bool folder, mode_t mode) {
  auto node = std::make_shared<Node>();
  node->ino = state.nextIno++;
  node->folder = folder;
  const fuse_context* context = fuse_get_context();
  node->attributes.mode = mode;
  node->attributes.uid = context ? context->uid : ::getuid();
  node->attributes.gid = context ? context->gid : ::getgid();
  node->attributes.modified = now();
  node->changed = node->attributes.modified;
  node->syncedAttributes = node->attributes;
  return node;
}

bool matches(const std::string& glob, const std::string& path) {
  return ::fnmatch(glob.c_str(), path.c_str(), 0) == 0;
}

void writeBack();

// The disk now holds what was synced; the mount stays, refusing everything, so that
// nothing the programs on it do afterwards lands anywhere, until the test ends it.
void powerCut() {
  if (cut) return;
  cut = true;
  try {
    writeBack();
  } catch (const std::exception& error) {
    std::cerr << "forgetful-fs: " << error.what() << '\n';
    std::abort();
  }
}

// Notes an operation that is done; a rule it completes cuts the power now.
void happened(const std::string& kind, const std::string& path, const std::string& to = {}) {
  if (state.log.is_open()) {
    state.log << kind << ' ' << path << (to.empty() ? "" : " " + to) << '\n';
    state.log.flush();
  }
  for (Rule& rule : state.rules) {
    if (rule.kind != "any" && rule.kind != kind) continue;
    if (!matches(rule.glob, path) && (to.empty() || !matches(rule.glob, to))) continue;
    if (++rule.seen == rule.after && !cut) {
      firedRule = rule.kind + ":" + rule.glob + ":" + std::to_string(rule.after);
      powerCut();
    }
  }
}

// The folder holding path's last part, and that part; nullptr when a folder on the
// way is missing.
NodePtr parentOf(const std::string& path, std::string& name) {
  const fs::path p(path);
  name = p.filename().string();
  NodePtr at = state.root;
  for (const auto& part : p.parent_path().relative_path()) {
    if (!at->folder) return nullptr;
    const auto found = at->entries.find(part.string());
    if (found == at->entries.end()) return nullptr;
    at = found->second;
  }
  return at->folder ? at : nullptr;
}

NodePtr lookup(const char* path) {
  if (path == nullptr) return nullptr;
  if (std::strcmp(path, "/") == 0) return state.root;
  std::string name;
  const NodePtr parent = parentOf(path, name);
  if (!parent) return nullptr;
  const auto found = parent->entries.find(name);
  if (found == parent->entries.end()) return nullptr;
  found->second->lastPath = path;
  return found->second;
}

// The node an operation is about: its handle's, else its path's.
NodePtr nodeOf(const char* path, const fuse_file_info* info) {
  if (info && info->fh != 0) {
    const auto found = state.handles.find(info->fh);
    if (found != state.handles.end()) {
      if (path) found->second->lastPath = path;
      return found->second;
    }
  }
  return lookup(path);
}

std::string pathOf(const char* path, const NodePtr& node) {
  return path ? std::string(path) : node->lastPath;
}

nlink_t linkCount(const NodePtr& node) {
  // The names of a file are counted where they are: every folder's entries.
  if (node->folder) return 2;
  nlink_t count = 0;
  std::vector<NodePtr> folders{state.root};
  while (!folders.empty()) {
    const NodePtr folder = folders.back();
    folders.pop_back();
    for (const auto& [name, child] : folder->entries) {
      if (child == node) ++count;
      if (child->folder) folders.push_back(child);
    }
  }
  return count;
}

void fillStatus(const NodePtr& node, struct stat* status) {
  *status = {};
  status->st_ino = node->ino;
  status->st_mode = node->attributes.mode | (node->folder ? S_IFDIR : S_IFREG);
  status->st_nlink = linkCount(node);
  status->st_uid = node->attributes.uid;
  status->st_gid = node->attributes.gid;
  status->st_size = node->folder ? 4096 : static_cast<off_t>(node->bytes.size());
  status->st_blksize = 4096;
  status->st_blocks = (status->st_size + 511) / 512;
  status->st_mtim = node->attributes.modified;
  status->st_atim = node->attributes.modified;
  status->st_ctim = node->changed;
}

void touch(const NodePtr& node) {
  node->attributes.modified = node->changed = now();
}

// Every operation refuses once the power is gone.
#define POWER_CHECK() \
  if (cut) return -EIO

int doGetattr(const char* path, struct stat* status, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  fillStatus(node, status);
  return 0;
}

int doReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* info,
              fuse_readdir_flags) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  if (!node->folder) return -ENOTDIR;
  fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
  fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
  for (const auto& [name, child] : node->entries) {
    struct stat status {};
    fillStatus(child, &status);
    fill(buffer, name.c_str(), &status, 0, fuse_fill_dir_flags{});
  }
  return 0;
}

uint64_t openHandle(const NodePtr& node) {
  const uint64_t handle = state.nextHandle++;
  state.handles[handle] = node;
  return handle;
}

int doOpendir(const char* path, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = lookup(path);
  if (!node) return -ENOENT;
  if (!node->folder) return -ENOTDIR;
  node->lastPath = path;
  info->fh = openHandle(node);
  return 0;
}

int doRelease(const char*, fuse_file_info* info) {
  state.handles.erase(info->fh);
  return 0;
}

int doMkdir(const char* path, mode_t mode) {
  POWER_CHECK();
  std::string name;
  const NodePtr parent = parentOf(path, name);
  if (!parent) return -ENOENT;
  if (parent->entries.count(name)) return -EEXIST;
  parent->entries[name] = makeNode(true, mode & 07777);
  touch(parent);
  happened("mkdir", path);
  return 0;
}

int doRmdir(const char* path) {
  POWER_CHECK();
  std::string name;
  const NodePtr parent = parentOf(path, name);
  const NodePtr node = lookup(path);
  if (!parent || !node) return -ENOENT;
  if (!node->folder) return -ENOTDIR;
  if (!node->entries.empty()) return -ENOTEMPTY;
  parent->entries.erase(name);
  touch(parent);
  happened("rmdir", path);
  return 0;
}

int doCreate(const char* path, mode_t mode, fuse_file_info* info) {
  POWER_CHECK();
  std::string name;
  const NodePtr parent = parentOf(path, name);
  if (!parent) return -ENOENT;
  NodePtr node;
  if (const auto found = parent->entries.find(name); found != parent->entries.end()) {
    if (info->flags & O_EXCL) return -EEXIST;
    node = found->second;
  } else {
    node = makeNode(false, mode & 07777);
    node->lastPath = path;
    parent->entries[name] = node;
    touch(parent);
    happened("create", path);
  }
  if ((info->flags & O_TRUNC) && !node->bytes.empty()) {
    node->bytes.clear();
    touch(node);
    happened("truncate", path);
  }
  info->fh = openHandle(node);
  return 0;
}

int doOpen(const char* path, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = lookup(path);
  if (!node) return -ENOENT;
  if (node->folder) return -EISDIR;
  if ((info->flags & O_TRUNC) && !node->bytes.empty()) {
    node->bytes.clear();
    touch(node);
    happened("truncate", path);
  }
  info->fh = openHandle(node);
  return 0;
}

int doRead(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  if (offset >= static_cast<off_t>(node->bytes.size())) return 0;
  const size_t n = std::min(size, node->bytes.size() - static_cast<size_t>(offset));
  std::memcpy(buffer, node->bytes.data() + offset, n);
  return static_cast<int>(n);
}

int doWrite(const char* path, const char* data, size_t size, off_t offset, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  if (info->flags & O_APPEND) offset = static_cast<off_t>(node->bytes.size());
  const size_t end = static_cast<size_t>(offset) + size;
  if (node->bytes.size() < end) node->bytes.resize(end, '\0');
  std::memcpy(node->bytes.data() + offset, data, size);
  touch(node);
  happened("write", pathOf(path, node));
  return static_cast<int>(size);
}

int doTruncate(const char* path, off_t size, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  if (node->folder) return -EISDIR;
  node->bytes.resize(static_cast<size_t>(size), '\0');
  touch(node);
  happened("truncate", pathOf(path, node));
  return 0;
}

// Waits the slow sync's time for path; false when the power went meanwhile.
bool waitBeforeSync(const std::string& path) {
  for (const SlowSync& slow : state.slowSyncs) {
    if (!matches(slow.glob, path)) continue;
    if (state.log.is_open()) state.log << "waiting " << path << std::endl;  // counts for no rule
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(slow.milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      if (cutAsked) powerCut();
      if (cut) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return !cut;
}

int doFsync(const char* path, int, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  const std::string shown = pathOf(path, node);
  if (!waitBeforeSync(shown)) return -EIO;
  node->syncedBytes = node->bytes;
  node->syncedAttributes = node->attributes;
  happened("sync", shown);
  return 0;
}

int doFsyncdir(const char* path, int, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  const std::string shown = pathOf(path, node);
  if (!waitBeforeSync(shown)) return -EIO;
  node->syncedEntries = node->entries;
  node->syncedAttributes = node->attributes;
  happened("sync", shown);
  return 0;
}

int doUnlink(const char* path) {
  POWER_CHECK();
  std::string name;
  const NodePtr parent = parentOf(path, name);
  const NodePtr node = lookup(path);
  if (!parent || !node) return -ENOENT;
  if (node->folder) return -EISDIR;
  parent->entries.erase(name);
  touch(parent);
  node->changed = now();
  happened("unlink", path);
  return 0;
}

int doRename(const char* from, const char* to, unsigned int flags) {
  POWER_CHECK();
  if (flags & ~static_cast<unsigned>(RENAME_NOREPLACE)) return -EINVAL;
  std::string fromName, toName;
  const NodePtr fromParent = parentOf(from, fromName), toParent = parentOf(to, toName);
  const NodePtr node = lookup(from);
  if (!fromParent || !toParent || !node) return -ENOENT;
  if (const auto there = toParent->entries.find(toName); there != toParent->entries.end()) {
    if (flags & RENAME_NOREPLACE) return -EEXIST;
    if (there->second == node) return 0;
    if (there->second->folder != node->folder) return node->folder ? -ENOTDIR : -EISDIR;
    if (there->second->folder && !there->second->entries.empty()) return -ENOTEMPTY;
  }
  fromParent->entries.erase(fromName);
  toParent->entries[toName] = node;
  node->lastPath = to;
  touch(fromParent);
  touch(toParent);
  happened("rename", from, to);
  return 0;
}

int doLink(const char* from, const char* to) {
  POWER_CHECK();
  std::string toName;
  const NodePtr toParent = parentOf(to, toName);
  const NodePtr node = lookup(from);
  if (!toParent || !node) return -ENOENT;
  if (node->folder) return -EPERM;
  if (toParent->entries.count(toName)) return -EEXIST;
  toParent->entries[toName] = node;
  touch(toParent);
  node->changed = now();
  happened("link", from, to);
  return 0;
}

int doChmod(const char* path, mode_t mode, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  node->attributes.mode = mode & 07777;
  node->changed = now();
  return 0;
}

int doChown(const char* path, uid_t uid, gid_t gid, fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  if (uid != static_cast<uid_t>(-1)) node->attributes.uid = uid;
  if (gid != static_cast<gid_t>(-1)) node->attributes.gid = gid;
  node->changed = now();
  return 0;
}

int doUtimens(const char* path, const timespec times[2], fuse_file_info* info) {
  POWER_CHECK();
  const NodePtr node = nodeOf(path, info);
  if (!node) return -ENOENT;
  if (times == nullptr || times[1].tv_nsec == UTIME_NOW)
    node->attributes.modified = now();
  else if (times[1].tv_nsec != UTIME_OMIT)
    node->attributes.modified = times[1];
  node->changed = now();
  return 0;
}

int doStatfs(const char*, struct statvfs* status) {
  POWER_CHECK();
  *status = {};
  status->f_bsize = status->f_frsize = 4096;
  status->f_blocks = status->f_bfree = status->f_bavail = 1 << 20;
  status->f_files = status->f_ffree = 1 << 20;
  status->f_namemax = 255;
  return 0;
}

void* doInit(fuse_conn_info*, fuse_config* config) {
  config->use_ino = 1;
  config->hard_remove = 1;  // an unlinked open file keeps no hidden name
  config->nullpath_ok = 1;
  config->entry_timeout = config->attr_timeout = config->negative_timeout = 0;
  config->kernel_cache = 0;
  return nullptr;
}

// Reads the backing folder's tree into memory.
void load(const fs::path& folder, const NodePtr& into,
          std::map<std::pair<dev_t, ino_t>, NodePtr>& seen) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat status {};
    if (::lstat(entry.path().c_str(), &status) != 0)
      throw std::runtime_error("cannot look at " + entry.path().string());
    NodePtr node;
    if (const auto found = seen.find({status.st_dev, status.st_ino}); found != seen.end()) {
      node = found->second;
    } else if (S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)) {
      node = std::make_shared<Node>();
      node->ino = state.nextIno++;
      node->folder = S_ISDIR(status.st_mode);
      node->attributes = {status.st_mode & 07777, status.st_uid, status.st_gid, status.st_mtim};
      node->changed = status.st_ctim;
      if (node->folder) {
        load(entry.path(), node, seen);
      } else {
        std::ifstream in(entry.path(), std::ios::binary);
        node->bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      node->syncedBytes = node->bytes;
      node->syncedEntries = node->entries;
      node->syncedAttributes = node->attributes;
      seen[{status.st_dev, status.st_ino}] = node;
    } else {
      throw std::runtime_error(entry.path().string() + " is neither a file nor a folder");
    }
    into->entries[entry.path().filename().string()] = node;
  }
  into->syncedEntries = into->entries;
}

void setAttributes(const fs::path& path, const Attributes& attributes) {
  if (::geteuid() == 0 && ::lchown(path.c_str(), attributes.uid, attributes.gid) != 0)
    std::perror(path.c_str());
  ::chmod(path.c_str(), attributes.mode);
  const timespec times[2] = {attributes.modified, attributes.modified};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Writes a folder's tree as the disk holds it: what was synced, or everything.
void store(const NodePtr& folder, const fs::path& at, bool synced,
           std::map<Node*, fs::path>& written) {
  for (const auto& [name, node] : synced ? folder->syncedEntries : folder->entries) {
    const fs::path path = at / name;
    const Attributes& attributes = synced ? node->syncedAttributes : node->attributes;
    if (node->folder) {
      fs::create_directory(path);
      store(node, path, synced, written);
      ::chmod(path.c_str(), attributes.mode);
      continue;
    }
    if (const auto before = written.find(node.get()); before != written.end()) {
      fs::create_hard_link(before->second, path);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string& bytes = synced ? node->syncedBytes : node->bytes;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    setAttributes(path, attributes);
    written[node.get()] = path;
  }
}

bool written = false;
void writeBack() {
  if (std::exchange(written, true)) return;
  for (const auto& entry : fs::directory_iterator(state.backing)) fs::remove_all(entry.path());
  std::map<Node*, fs::path> written;
  store(state.root, state.backing, cut, written);
  ::chmod(state.backing.c_str(),
          (cut ? state.root->syncedAttributes : state.root->attributes).mode);
}

extern "C" void askForCut(int) {
  cutAsked = 1;
  if (state.session) fuse_exit(state.session);
}

int usage() {
  std::cerr << "usage: forgetful-fs BACKING MOUNTPOINT [--log FILE] [--cut-after KIND:GLOB:N]... "
               "[--slow-sync GLOB:MILLISECONDS]...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  state.backing = fs::absolute(argv[1]);
  const std::string mountpoint = fs::absolute(argv[2]).string();
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (option == "--log") {
      state.log.open(value, std::ios::trunc);
    } else if (option == "--cut-after") {
      const auto first = value.find(':'), last = value.rfind(':');
      if (first == std::string::npos || first == last) return usage();
      state.rules.push_back({value.substr(0, first), value.substr(first + 1, last - first - 1),
                             std::stol(value.substr(last + 1))});
    } else if (option == "--slow-sync") {
      const auto colon = value.rfind(':');
      if (colon == std::string::npos) return usage();
      state.slowSyncs.push_back({value.substr(0, colon), std::stoi(value.substr(colon + 1))});
    } else {
      return usage();
    }
  }

  state.root = std::make_shared<Node>();
  state.root->ino = state.nextIno++;
  state.root->folder = true;
  state.root->lastPath = "/";
  struct stat rootStatus {};
  if (::stat(state.backing.c_str(), &rootStatus) != 0 || !S_ISDIR(rootStatus.st_mode)) {
    std::cerr << "forgetful-fs: " << state.backing << " is not a folder\n";
    return 1;
  }
  state.root->attributes = {rootStatus.st_mode & 07777, rootStatus.st_uid, rootStatus.st_gid,
                            rootStatus.st_mtim};
  state.root->syncedAttributes = state.root->attributes;
  try {
    std::map<std::pair<dev_t, ino_t>, NodePtr> seen;
    load(state.backing, state.root, seen);
  } catch (const std::exception& error) {
    std::cerr << "forgetful-fs: " << error.what() << '\n';
    return 1;
  }

  fuse_operations operations{};
  operations.getattr = doGetattr;
  operations.readdir = doReaddir;
  operations.opendir = doOpendir;
  operations.releasedir = doRelease;
  operations.mkdir = doMkdir;
  operations.rmdir = doRmdir;
  operations.create = doCreate;
  operations.open = doOpen;
  operations.read = doRead;
  operations.write = doWrite;
  operations.truncate = doTruncate;
  operations.fsync = doFsync;
  operations.fsyncdir = doFsyncdir;
  operations.release = doRelease;
  operations.unlink = doUnlink;
  operations.rename = doRename;
  operations.link = doLink;
  operations.chmod = doChmod;
  operations.chown = doChown;
  operations.utimens = doUtimens;
  operations.statfs = doStatfs;
  operations.init = doInit;

  std::vector<std::string> arguments{"forgetful-fs", "-o", "default_permissions,fsname=forgetful"};
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  fuse_args args = FUSE_ARGS_INIT(static_cast<int>(pointers.size()), pointers.data());
  state.session = fuse_new(&args, &operations, sizeof operations, nullptr);
  fuse_opt_free_args(&args);
  if (!state.session) return 1;
  if (fuse_mount(state.session, mountpoint.c_str()) != 0) {
    fuse_destroy(state.session);
    return 1;
  }
  fuse_set_signal_handlers(fuse_get_session(state.session));
  struct sigaction action {};
  action.sa_handler = askForCut;  // no SA_RESTART: the loop's read ends at once
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGUSR1, &action, nullptr);
  std::cout << "mounted" << std::endl;

  const int looped = fuse_loop(state.session);
  try {
    if (cutAsked) powerCut();
    fuse_remove_signal_handlers(fuse_get_session(state.session));
    fuse_unmount(state.session);
    fuse_destroy(state.session);
    state.session = nullptr;
    writeBack();  // a clean end, unless the power went before
  } catch (const std::exception& error) {
    std::cerr << "forgetful-fs: " << error.what() << '\n';
    return 1;
  }
  std::cout << (!cut                ? "unmounted"
                : firedRule.empty() ? "cut"
                                    : "cut after " + firedRule)
            << std::endl;
  return looped < 0 ? 1 : 0;
}
