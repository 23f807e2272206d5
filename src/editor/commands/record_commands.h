#pragma once
// The commands on whole records: update, add and save (the buttons, and the save
// entry of the file menu), the ones that write skill_npc_db.txt. The edit menu's
// commands (edit_commands.h) and すべて置換 (replace_command.h) change the document
// too. Each is a handler that reads the form, asks or tells through messages, and
// makes its change by one call on the document (skill_document.h). None of them lets a failure end
// the program or lose the file: each failure is told in a message and the table stays as it was.
//
// Writing and reading the whole file runs in the background: a save writes a
// snapshot of the table (which shares the loaded text) while the window goes on
// answering, and the window shows that it is busy. A save or an add clicked while
// such work runs waits for it and runs afterwards; a second save waiting behind a
// save that already wrote every update is not written again (job_queue.h).
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "db/file_identity.h"
#include "db/record_changes.h"
#include "editor/document/job_queue.h"
#include "editor/document/skill_document.h"
#include "editor/form/connections.h"
#include "editor/form/page_navigation.h"
#include "editor/form/record_list.h"
#include "rules/table_reading.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace editor {

class RecordCommands {
 public:
  RecordCommands(ui::FrSkillNPC& form, ui::MessageBoxes& messages, SkillDocument& document,
                 PageNavigation& pages, std::filesystem::path databaseFile,
                 ui::BackgroundWork& background);
  RecordCommands(const RecordCommands&) = delete;
  RecordCommands& operator=(const RecordCommands&) = delete;

  // Connects the update, add and save buttons and the save entry. The menu entry
  // 現在の編集結果を反映させる has no handler.
  void connect(Connections& connections);

  // Enables saving, then copies the ten current values into the shown record. Where
  // the record holds values the window cannot show in fields the user left alone,
  // it asks first: keep those stored values (the default), store what the window
  // shows, or store nothing. Where a file job that ended under that question changed
  // the record, it asks again about the record as it is now, or, when the window no
  // longer holds the values typed for it, stores nothing and says why.
  void update();
  // Asks, appends the current values to the file, tells, shows the new last page.
  // Every change not saved yet stays so; where another program changed the file,
  // the table is read again and the changes are placed onto it (db/record_changes.h),
  // and a change that cannot be placed is named in a question before anything
  // is appended, or, made while the add ran, when the file has been read again.
  void add();
  // Writes the whole table over the file, in the background; asks first when
  // another program changed the file since the editor last read or wrote it.
  void save();

  // Whether the table holds changes (updates, deletions, insertions) that the file
  // does not: the document is not at its clean point. One made while a save runs
  // stays unsaved, since the save names the state its snapshot was taken at.
  bool hasUnsavedChanges() const { return !document_.isClean(); }
  // The user chose to close without saving them.
  void giveUpUnsaved() { document_.giveUpUnsaved(); }
  // Whether a command is under way that holds the file (a save being written, an
  // add from its question to its new last page): commands clicked now wait.
  bool busy() const { return jobs_.busy(); }
  // Runs then once no command holds the file: at once when none does, otherwise
  // right after the running one has ended (its failure told first).
  void whenIdle(std::function<void()> then) { jobs_.whenIdle(std::move(then)); }
  // Runs job (a restore) as a command that holds the file, on the window's thread.
  void runHoldingFile(const std::function<void()>& job);
  // The save command, telling then whether the file holds the table afterwards
  // (false after a failure, which has been told).
  void saveThen(std::function<void(bool saved)> then) { jobs_.requestSave(std::move(then)); }

 private:
  // Asks about the untouched fields an update of record would rewrite and settles
  // values by the answer; RecordChanged when the record changed while the question
  // was open, so that the update starts again.
  enum class Settled { Store, Cancelled, RecordChanged };
  Settled settleUntouchedFields(int32_t record, db::SkillRecord& values);
  struct SaveResult;
  void startSave();
  void writeSnapshot(const std::shared_ptr<SaveResult>& save,
                     std::optional<db::FileIdentity> overwritable);
  void finishSave(const SaveResult& save);
  struct Added;
  // The file read again in the background, for the window's thread to place onto.
  struct Reread {
    rules::LoadedDatabase loaded;
    std::exception_ptr failure;
  };
  void placeOrAsk(const std::shared_ptr<Added>& added);
  void readAgain(const std::shared_ptr<Reread>& reread, std::function<void()> finished);
  void finishAdd(const Added& added);
  void addToTable(const db::SkillRecord& values, const db::FileIdentity& identity);
  // Reads the file after an add and rebases what is unsaved onto it; agreedLost
  // were agreed to be lost before the append and are not asked about again.
  void startReload(std::vector<db::RecordChange> agreedLost);
  void showLastPage();
  void runInBackground(std::string_view hint, std::function<void()> work,
                       std::function<void()> finished);

  ui::FrSkillNPC& form_;
  ui::MessageBoxes& messages_;
  SkillDocument& document_;
  PageNavigation& pages_;
  std::filesystem::path databaseFile_;
  ui::BackgroundWork& background_;
  JobQueue jobs_{[this] { startSave(); }, [this] { return hasUnsavedChanges(); }};
  // Finishing parts that arrive after the commands have gone do nothing.
  std::shared_ptr<RecordCommands*> self_ = std::make_shared<RecordCommands*>(this);
};

}  // namespace editor
