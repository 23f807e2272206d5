#include "editor/commands/work_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "editor/commands/journal_messages.h"
#include "journal/journal_folder.h"

namespace editor {
namespace {

// "20261225-101530": a name part that sorts by time.
std::string stamp() {
  const time_t seconds = time(nullptr);
  struct tm local {};
  char text[32] = "";
  if (localtime_r(&seconds, &local)) strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A name in folder that is not taken yet: base + suffix, or with a number before it.
std::string freeName(int folder, const std::string& base, const std::string& suffix) {
  for (int n = 0;; ++n) {
    std::string name = base + (n == 0 ? "" : "-" + std::to_string(n)) + suffix;
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
      return name;
  }
}

}  // namespace

WorkJournal::WorkJournal(std::filesystem::path folder, const std::filesystem::path& databaseFile,
                         ui::MessageBoxes& messages)
    : folder_(std::move(folder)),
      // Without a folder no journal is kept: the path is not looked up either.
      databasePath_(folder_.empty() ? std::string()
                                    : journal::databaseRealPath(databaseFile).string()),
      fileName_(journal::journalFileName(databasePath_)),
      messages_(messages) {}

WorkJournal::~WorkJournal() = default;

std::optional<FoundJournal> WorkJournal::findAtStartup() {
  if (folder_.empty()) return std::nullopt;
  try {
    db::UniqueFd folder = journal::openJournalFolder(folder_, false);
    if (!folder.valid()) return std::nullopt;  // no journal was ever kept
    db::UniqueFd file = journal::openJournalFile(folder.get(), fileName_, false);
    if (!file.valid()) return std::nullopt;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
      throw journal::JournalProblem("編集の控えを調べられません: " + db::systemReason(errno));
    const auto size = static_cast<uint64_t>(status.st_size);
    FoundJournal found;
    if (size > journal::kLargestJournal) {
      found.reading.rejection = "大きすぎて編集の控えとは考えられません";
    } else {
      std::string bytes(size, '\0');
      if (const int error = db::readFully(file.get(), bytes.data(), bytes.size(), 0))
        throw journal::JournalProblem("編集の控えを読めません: " + db::systemReason(error));
      found.reading = journal::readJournal(bytes);
    }
    if (found.reading.readable && !found.reading.entries.empty() &&
        found.reading.header.databasePath != databasePath_) {
      found.reading.readable = false;
      found.reading.rejection =
          "別のデータベース(" + found.reading.header.databasePath + ")の編集の控えです";
    }
    if (!found.reading.readable) {
      const std::string why = found.reading.rejection;
      const std::string name = setAside(why);
      messages_.show(journalSetAside(why, name));
      return std::nullopt;
    }
    if (found.reading.entries.empty()) {
      discardFound();  // a header alone: nothing to give back
      return std::nullopt;
    }
    found.file = std::move(file);
    return found;
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
    return std::nullopt;
  }
}

void WorkJournal::keepFound(FoundJournal found) {
  kept_ = std::move(found.reading.entries);
  try {
    writer_ = std::make_unique<journal::JournalWriter>(journal::openJournalFolder(folder_, true),
                                                       fileName_, std::move(found.file),
                                                       found.reading.completeLength);
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::rewrite(const db::FileIdentity& identity,
                          const std::vector<journal::JournalEntry>& entries) {
  known_ = identity;
  std::vector<journal::JournalEntry> all = kept_;
  all.insert(all.end(), entries.begin(), entries.end());
  keptRewritten_ = !kept_.empty();
  try {
    if (journal::JournalWriter* w = writer())
      w->rewrite({databasePath_, identity, journal::wallClockNs()}, all);
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::discardFound() {
  kept_.clear();
  rewrite(known_, {});
}

std::string WorkJournal::setAside(const std::string& why) {
  try {
    const db::UniqueFd folder = journal::openJournalFolder(folder_, false);
    if (!folder.valid()) return {};
    const std::string name = freeName(folder.get(), fileName_ + ".set-aside-" + stamp(), "");
    if (::renameat(folder.get(), fileName_.c_str(), folder.get(), name.c_str()) != 0)
      throw journal::JournalProblem("編集の控え(" + why +
                                    ")を別の名前にできません: " + db::systemReason(errno));
    return (folder_ / name).string();
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
    return {};
  }
}

std::filesystem::path WorkJournal::unplacedFile() const {
  const std::string base = fileName_.substr(0, fileName_.find('.')) + ".unplaced-" + stamp();
  try {
    const db::UniqueFd folder = journal::openJournalFolder(folder_, false);
    if (folder.valid()) return folder_ / freeName(folder.get(), base, ".txt");
  } catch (const journal::JournalProblem&) {
  }
  return folder_ / (base + ".txt");
}

void WorkJournal::syncNow() {
  if (writer_) writer_->syncNow();
}

void WorkJournal::fileKnown(const db::FileIdentity& identity) {
  known_ = identity;
  if (writer_) writer_->setHeader({databasePath_, known_, journal::wallClockNs()});
}

void WorkJournal::recordUpdated(int32_t record, const db::SkillRecord& asRead,
                                const db::SkillRecord& values) {
  append({journal::ChangeKind::Update, journal::wallClockNs(), record, asRead, values});
}

void WorkJournal::recordDeleted(int32_t record, const db::SkillRecord& asRead) {
  append({journal::ChangeKind::Delete, journal::wallClockNs(), record, asRead, {}});
}

void WorkJournal::recordRestored(int32_t record, const db::SkillRecord& asRead) {
  append({journal::ChangeKind::Restore, journal::wallClockNs(), record, asRead, {}});
}

void WorkJournal::allSaved() {
  clear();
}

void WorkJournal::givenUp() {
  clear();
}

journal::JournalWriter* WorkJournal::writer() {
  if (folder_.empty()) return nullptr;
  if (!writer_) {
    writer_ = std::make_unique<journal::JournalWriter>(journal::openJournalFolder(folder_, true),
                                                       fileName_);
    writer_->setHeader({databasePath_, known_, journal::wallClockNs()});
  }
  return writer_.get();
}

void WorkJournal::append(const journal::JournalEntry& entry) {
  try {
    if (journal::JournalWriter* w = writer()) w->append(entry);
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::clear() {
  if (keptRewritten_) {
    rewrite(known_, {});  // back to the kept entries, which the writer no longer knows
    return;
  }
  try {
    if (writer_) writer_->clear();
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::tell(const std::string& problem) {
  if (std::exchange(told_, true)) return;
  messages_.show(journalProblem(problem));
}

}  // namespace editor
