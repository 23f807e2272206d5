#pragma once
// The editor's recovery journal: the ChangeJournal the document's changes are told
// to (journal_feed.h), and the journal a start finds. It writes nothing and looks at nothing until
// it is used: a start without a journal pays one stat of the journal folder.
//
// A problem with the journal never stops a command: the user is told once, and the
// updates go on without being journalled until the journal works again.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/skill_table.h"
#include "journal/change_journal.h"
#include "journal/journal_format.h"
#include "journal/journal_writer.h"
#include "ui/message_box.h"

namespace editor {

// A journal of this database found at startup, read whole.
struct FoundJournal {
  journal::JournalReading reading;
  db::UniqueFd file;
};

class WorkJournal : public journal::ChangeJournal {
 public:
  // folder holds the journals (journal::journalFolderPath() in the program); an
  // empty folder keeps no journal at all.
  WorkJournal(std::filesystem::path folder, const std::filesystem::path& databaseFile,
              ui::MessageBoxes& messages);
  ~WorkJournal() override;

  // The journal of this database with its entries, when there is one that reads
  // as a journal. One that does not is set aside under a new name and the user
  // told which; a folder or journal that may not be used is told too.
  std::optional<FoundJournal> findAtStartup();
  // Keeps the journal found (Escape at the question): this session's changes
  // follow its entries, a save or a discard goes back to them, and a rewrite
  // keeps them before its own. The next start counts both sessions' changes
  // together, each record's changes on the same bytes as one.
  void keepFound(FoundJournal found);
  // Removes the journal found (the user discarded it).
  void discardFound();
  // Sets the journal aside under a new name; returns that name (empty on failure).
  std::string setAside(const std::string& why);
  // Where the unplaced updates of a restore go: a new file next to the journal.
  std::filesystem::path unplacedFile() const;
  // Waits until every entry written is on the disk.
  void syncNow();

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& fileName() const { return fileName_; }

  void fileKnown(const db::FileIdentity& identity) override;
  void recordUpdated(int32_t record, const db::SkillRecord& asRead,
                     const db::SkillRecord& values) override;
  void recordDeleted(int32_t record, const db::SkillRecord& asRead) override;
  void recordRestored(int32_t record, const db::SkillRecord& asRead) override;
  void rewrite(const db::FileIdentity& identity,
               const std::vector<journal::JournalEntry>& entries) override;
  void allSaved() override;
  void givenUp() override;

 private:
  void append(const journal::JournalEntry& entry);
  void clear();
  journal::JournalWriter* writer();
  void tell(const std::string& problem);

  std::filesystem::path folder_;
  std::string databasePath_;
  std::string fileName_;
  ui::MessageBoxes& messages_;
  db::FileIdentity known_;
  std::unique_ptr<journal::JournalWriter> writer_;
  bool told_ = false;  // a problem was told this session: no second message
  // The entries of a journal kept at the question, which this session's follow.
  std::vector<journal::JournalEntry> kept_;
  bool keptRewritten_ = false;  // a rewrite wrote them anew: a clear rewrites them too
};

}  // namespace editor
