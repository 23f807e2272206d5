#pragma once
// Where one database's journal is kept, and everything done with its files: the
// journal found at a start, read whole; setting a journal that does not read as
// one aside under a new name; the file of changes a restore could not place; the
// writer of the journal. Nothing here asks or tells the user: a problem is a
// JournalProblem, whose text is Japanese, for the editor to show.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/system_file.h"
#include "journal/journal_folder.h"
#include "journal/journal_format.h"
#include "journal/journal_writer.h"

namespace journal {

// A journal found at a start, read whole, and still open (to go on with it).
struct FoundJournal {
  JournalReading reading;
  db::UniqueFd file;
};

class JournalStore {
 public:
  // folder holds the journals (journalFolderPath() in the program); an empty
  // folder keeps none, and nothing is looked at then.
  JournalStore(std::filesystem::path folder, const std::filesystem::path& databaseFile);

  bool keepsJournals() const { return !folder_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }
  const std::string& fileName() const { return fileName_; }
  // The database's real path, as the journal's header names it.
  const std::string& databasePath() const { return databasePath_; }

  // The journal of this database as it reads, when there is one (a reading that
  // is not readable says why: too large, damaged, another database's). Costs one
  // stat of the folder when there is none. Throws JournalProblem for a folder or
  // journal that may not be used (a link, another user's) or cannot be read.
  std::optional<FoundJournal> find() const;
  // Renames the journal to a new name beside it; returns that name's path, empty
  // when there is no folder. Throws JournalProblem.
  std::filesystem::path setAside(std::string_view why) const;
  // Writes text into a new file next to the journal, synced; returns its path,
  // empty when it could not be written (then nothing is left of it).
  std::filesystem::path keepBeside(std::string_view text) const;
  // A writer of the journal, the folder made (0700) when missing; with found, one
  // that goes on after its last whole entry, keeping them on a clear, or with
  // takeOver removing them then (their changes are this session's own now).
  // Throws JournalProblem.
  std::shared_ptr<JournalWriter> writer(FoundJournal* found = nullptr, bool takeOver = false) const;

 private:
  std::filesystem::path folder_;
  std::string databasePath_;
  std::string fileName_;
};

}  // namespace journal
