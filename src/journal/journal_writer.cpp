#include "journal/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "journal/journal_folder.h"

namespace journal {
namespace {

[[noreturn]] void failWith(const std::string& what, int error) {
  throw JournalProblem("編集の控えを" + what + ": " + db::systemReason(error));
}

}  // namespace

JournalWriter::JournalWriter(db::UniqueFd folder, std::string fileName, db::UniqueFd file,
                             uint64_t keptLength)
    : folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      file_(file.valid() ? std::make_shared<db::UniqueFd>(std::move(file)) : nullptr),
      keptLength_(file_ ? keptLength : 0),
      length_(keptLength_),
      cutPending_(file_ != nullptr) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (syncThread_.joinable()) syncThread_.join();
}

void JournalWriter::append(const JournalEntry& entry) {
  {
    std::lock_guard lock(mutex_);
    if (const int failure = std::exchange(syncFailure_, 0))
      failWith("ディスクに書き込めません", failure);
  }
  std::string bytes;
  bool made = false;
  if (!file_) {
    db::UniqueFd fd = openJournalFile(folder_.get(), fileName_, true);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) failWith("調べられません", errno);
    // Another editor on the same database wrote one meanwhile: it is not ours to cut.
    if (status.st_size != 0)
      throw JournalProblem("同じデータベースの編集の控えをほかの編集プログラムが書いています");
    std::lock_guard lock(mutex_);
    file_ = std::make_shared<db::UniqueFd>(std::move(fd));
    length_ = 0;
    cutPending_ = false;
    made = true;
  }
  // Also after a first write that failed: the journal begins with its header.
  if (length_ == 0) bytes = encodeHeader(header_);
  const std::string entryBytes = encodeEntry(entry);
  if (entryBytes.size() > kLargestEntry)
    throw JournalProblem("編集の控えに書けないほど大きな値です");
  bytes += entryBytes;
  // Never a journal that the next start would refuse as too large.
  if (length_ + bytes.size() > kLargestJournal)
    throw JournalProblem("編集の控えが大きくなりすぎました。保存すると控えは空になります");
  const int fd = file_->get();
  // A torn entry left by a crash, or by a failed write, is cut off before the next
  // entry follows it.
  if (cutPending_) {
    if (::ftruncate(fd, static_cast<off_t>(length_)) != 0) failWith("書き込めません", errno);
    cutPending_ = false;
  }
  if (const int error = db::writeFully(fd, bytes, static_cast<off_t>(length_))) {
    // What was written of the entry goes again now if it can, else before the next.
    cutPending_ = ::ftruncate(fd, static_cast<off_t>(length_)) != 0;
    failWith("書き込めません", error);
  }
  length_ += bytes.size();
  requestSync(made);
}

void JournalWriter::clear() {
  if (!file_) return;
  if (keptLength_ == 0) {
    if (::unlinkat(folder_.get(), fileName_.c_str(), 0) != 0 && errno != ENOENT)
      failWith("消せません", errno);
    std::lock_guard lock(mutex_);
    file_.reset();
    length_ = 0;
  } else {
    if (::ftruncate(file_->get(), static_cast<off_t>(keptLength_)) != 0)
      failWith("元に戻せません", errno);
    length_ = keptLength_;
    cutPending_ = false;
  }
  requestSync(keptLength_ == 0);
}

void JournalWriter::rewrite(const JournalHeader& header, const std::vector<JournalEntry>& entries) {
  keptLength_ = 0;
  if (entries.empty()) {
    if (!file_) {
      if (::unlinkat(folder_.get(), fileName_.c_str(), 0) != 0 && errno != ENOENT)
        failWith("消せません", errno);
      return;
    }
    clear();
    return;
  }
  std::string bytes = encodeHeader(header);
  for (const JournalEntry& entry : entries) bytes += encodeEntry(entry);
  const std::string newName = fileName_ + ".new";
  db::UniqueFd fd(::openat(folder_.get(), newName.c_str(),
                           O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) failWith("書き直せません", errno);
  if (const int error = db::writeFully(fd.get(), bytes, 0)) failWith("書き直せません", error);
  if (::fdatasync(fd.get()) != 0) failWith("書き直せません", errno);
  if (::renameat(folder_.get(), newName.c_str(), folder_.get(), fileName_.c_str()) != 0)
    failWith("書き直せません", errno);
  {
    std::lock_guard lock(mutex_);
    file_ = std::make_shared<db::UniqueFd>(std::move(fd));
    length_ = bytes.size();
  }
  cutPending_ = false;
  header_ = header;
  requestSync(true);
}

void JournalWriter::syncNow() {
  std::unique_lock lock(mutex_);
  synced_.wait(lock, [this] { return !syncWanted_ && !syncing_; });
}

void JournalWriter::requestSync(bool folderToo) {
  {
    std::lock_guard lock(mutex_);
    syncWanted_ = true;
    folderSyncWanted_ = folderSyncWanted_ || folderToo;
  }
  if (!syncThread_.joinable()) syncThread_ = std::thread([this] { syncLoop(); });
  wake_.notify_one();
}

void JournalWriter::syncLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || syncWanted_; });
    if (!syncWanted_) return;  // stopping, with nothing left to sync
    const std::shared_ptr<db::UniqueFd> file = file_;
    const bool folderToo = std::exchange(folderSyncWanted_, false);
    syncWanted_ = false;
    syncing_ = true;
    lock.unlock();
    int failure = 0;
    if (file && ::fdatasync(file->get()) != 0) failure = errno;
    if (folderToo && ::fsync(folder_.get()) != 0 && failure == 0) failure = errno;
    lock.lock();
    syncing_ = false;
    if (failure != 0) syncFailure_ = failure;
    synced_.notify_all();
  }
}

}  // namespace journal
