/*
 * Finds, renames and continues the journal of one database, whose path gives the file name used
 * inside the folder. Methods open the folder anew for each operation, and only writer asks for it
 * to be made. find reads the journal whole and returns the open file with the reading; writer can
 * then take that file over and go on after its last whole entry. The members are set in the
 * constructor and not changed by these methods.
 */
#include "journal/journal_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "journal/journal_folder.h"

namespace journal {
namespace {

// "20261225-101530": a name part that sorts by time.
std::string stamp() {
  const time_t seconds = time(nullptr);
  struct tm local {};
  char text[32] = "";
  // If localtime_r fails the stamp stays empty, and freeName's numbers alone keep names apart.
  if (localtime_r(&seconds, &local)) strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A name in folder that is not taken yet: base + suffix, or with a number before it.
std::string freeName(int folder, const std::string& base, const std::string& suffix) {
  for (int n = 0;; ++n) {
    // With base "x" and suffix ".txt" the names tried are x.txt, x-1.txt, x-2.txt and so on.
    std::string name = base + (n == 0 ? "" : "-" + std::to_string(n)) + suffix;
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
      return name;
  }
}

}  // namespace

// Members are initialised in the order the class declares them: folder_ must come before
// databasePath_, and that before fileName_, as each is worked out from the one before.
JournalStore::JournalStore(std::filesystem::path folder, const std::filesystem::path& databaseFile)
    : folder_(std::move(folder)),
      // Without a folder no journal is kept: the path is not looked up either.
      databasePath_(folder_.empty() ? std::string() : databaseRealPath(databaseFile).string()),
      fileName_(journalFileName(databasePath_)) {}

std::optional<FoundJournal> JournalStore::find() const {
  if (folder_.empty()) return std::nullopt;
  db::UniqueFd folder = openJournalFolder(folder_, false);
  if (!folder.valid()) return std::nullopt;  // no journal was ever kept
  db::UniqueFd file = openJournalFile(folder.get(), fileName_, false);
  if (!file.valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0)
    throw JournalProblem("編集の控えを調べられません: " + db::systemReason(errno));
  const auto size = static_cast<uint64_t>(status.st_size);
  FoundJournal found;
  // Checked before the buffer is allocated; readable stays false, so the caller gets the reason
  // and the open file.
  if (size > kLargestJournal) {
    found.reading.rejection = "大きすぎて編集の控えとは考えられません";
  } else {
    std::string bytes(size, '\0');
    if (const int error = db::readFully(file.get(), bytes.data(), bytes.size(), 0))
      throw JournalProblem("編集の控えを読めません: " + db::systemReason(error));
    found.reading = readJournal(bytes);
  }
  // A reading without entries may have no header path to compare, so it is let through.
  if (found.reading.readable && !found.reading.entries.empty() &&
      found.reading.header.databasePath != databasePath_) {
    found.reading.readable = false;
    found.reading.rejection =
        "別のデータベース(" + found.reading.header.databasePath + ")の編集の控えです";
  }
  found.file = std::move(file);
  return found;
}

std::filesystem::path JournalStore::setAside(std::string_view why) const {
  const db::UniqueFd folder = openJournalFolder(folder_, false);
  if (!folder.valid()) return {};
  const std::string name = freeName(folder.get(), fileName_ + ".set-aside-" + stamp(), "");
  if (::renameat(folder.get(), fileName_.c_str(), folder.get(), name.c_str()) != 0)
    throw JournalProblem("編集の控え(" + std::string(why) +
                         ")を別の名前にできません: " + db::systemReason(errno));
  return folder_ / name;
}

std::filesystem::path JournalStore::keepBeside(std::string_view text) const {
  const std::string base = fileName_.substr(0, fileName_.find('.')) + ".unplaced-" + stamp();
  std::filesystem::path file = folder_ / (base + ".txt");
  try {
    const db::UniqueFd folder = openJournalFolder(folder_, false);
    if (folder.valid()) file = folder_ / freeName(folder.get(), base, ".txt");
  } catch (const JournalProblem&) {
  }
  // O_EXCL makes this fail if the name was taken after freeName looked, so an existing file is not
  // overwritten.
  db::UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return {};
  if (db::writeFully(fd.get(), text) != 0 || ::fdatasync(fd.get()) != 0) {
    ::unlink(file.c_str());
    return {};
  }
  return file;
}

// Moves the open file out of found, whose file is no longer usable afterwards.
std::shared_ptr<JournalWriter> JournalStore::writer(FoundJournal* found, bool takeOver) const {
  if (!found) return std::make_shared<JournalWriter>(openJournalFolder(folder_, true), fileName_);
  return std::make_shared<JournalWriter>(openJournalFolder(folder_, true), fileName_,
                                         std::move(found->file), found->reading.completeLength,
                                         takeOver);
}

}  // namespace journal
