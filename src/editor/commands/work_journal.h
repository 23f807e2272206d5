#pragma once
// The editor's recovery journal: the ChangeJournal the document's changes are told
// to (journal_feed.h), and the journal a start finds, kept in its store
// (journal/journal_store.h, which does everything with the files). It writes
// nothing and looks at nothing until it is used: a start without a journal pays
// one stat of the journal folder. What is here asks or tells the user.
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
#include "journal/journal_store.h"
#include "journal/journal_writer.h"
#include "ui/message_box.h"

namespace editor {

using journal::FoundJournal;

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
  // Goes on with the journal found, whose changes the document now holds as its
  // own (restored onto the very file it was made on): new changes follow its
  // entries, and a save or a discard removes them all.
  void goOnWith(FoundJournal found);
  // Removes the journal found (the user discarded it).
  void discardFound();
  // Sets the journal aside under a new name; returns that name (empty on failure).
  std::string setAside(const std::string& why);
  // Keeps the text of the unplaced updates of a restore in a new file next to
  // the journal; returns its name, empty when it could not be written.
  std::string keepUnplaced(std::string_view text);
  // Waits until every entry written is on the disk.
  void syncNow();

  const std::filesystem::path& folder() const { return store_.folder(); }
  const std::string& fileName() const { return store_.fileName(); }

  void fileKnown(const db::FileIdentity& identity) override;
  void recordUpdated(int32_t record, const db::SkillRecord& asRead,
                     const db::SkillRecord& values) override;
  void recordDeleted(int32_t record, const db::SkillRecord& asRead) override;
  void recordRestored(int32_t record, const db::SkillRecord& asRead) override;
  void recordInserted(int32_t record, const db::SkillRecord& asRead,
                      const db::SkillRecord& values) override;
  void batchApplied(std::shared_ptr<const journal::BatchChange> batch) override;
  void batchStepped(uint64_t serial, bool done) override;
  std::function<void()> durableWait() override;
  void tellLaterProblems() override;
  void rewrite(const db::FileIdentity& identity,
               const std::vector<journal::JournalEntry>& entries) override;
  void allSaved() override;
  void givenUp() override;

 private:
  void append(const journal::JournalEntry& entry);
  void clear();
  journal::JournalWriter* writer();
  void tell(const std::string& problem);

  journal::JournalStore store_;
  ui::MessageBoxes& messages_;
  db::FileIdentity known_;
  // Shared with a wait for the disk on another thread.
  std::shared_ptr<journal::JournalWriter> writer_;
  bool told_ = false;  // a problem was told this session: no second message
  // The entries of a journal kept at the question, which this session's follow.
  std::vector<journal::JournalEntry> kept_;
  bool keptRewritten_ = false;  // a rewrite wrote them anew: a clear rewrites them too
};

}  // namespace editor
