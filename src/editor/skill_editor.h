#pragma once
// The editor behind the window FrSkillNPC: it owns the document (the skill table
// and its history), connects every notification handler of the form, and runs the
// startup sequence (without the single-instance test and the dialogs, which
// belong to the program).
//
//   editor::SkillEditor editor(form, messages, dataDirectory);
//   editor.startup();  // throws db::FileError
//
// or, with the files read from before the toolkit starts (startup_files.h),
//   editor.startup(files);
//
// The form must outlive the editor; the editor's handlers leave the form with it.
#include <filesystem>
#include <functional>
#include <memory>

#include "db/skill_table.h"
#include "editor/commands/edit_commands.h"
#include "editor/commands/find_commands.h"
#include "editor/commands/record_commands.h"
#include "editor/commands/replace_command.h"
#include "editor/commands/work_journal.h"
#include "editor/commands/work_recovery.h"
#include "editor/document/skill_document.h"
#include "editor/form/connections.h"
#include "editor/form/form_roles.h"
#include "editor/form/page_navigation.h"
#include "editor/form/startup_files.h"
#include "editor/listeners/change_notices.h"
#include "editor/listeners/journal_feed.h"
#include "editor/listeners/match_list.h"
#include "editor/listeners/record_list_rows.h"
#include "editor/listeners/save_commands.h"
#include "editor/listeners/unsaved_marks.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace editor {

class SkillEditor {
 public:
  // Work on the whole file (save, the add's reading) runs in background; without
  // one it runs at once, inside the command.
  //
  // journalFolder holds the recovery journals (journal::journalFolderPath() in the
  // program); without one, no journal is kept.
  SkillEditor(ui::FrSkillNPC& form, ui::MessageBoxes& messages, std::filesystem::path dataDirectory,
              ui::BackgroundWork& background, std::filesystem::path journalFolder = {});
  SkillEditor(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
              std::filesystem::path dataDirectory);
  SkillEditor(const SkillEditor&) = delete;
  SkillEditor& operator=(const SkillEditor&) = delete;

  // Once, before the window is shown: disables the save entry, loads the skill
  // database, the skill name table and the monster table, fills the choice lists
  // and shows page 1. Throws db::FileError with the number the startup dialog
  // chooses its text by (kFileNotFound a missing file, kInputPastEnd a malformed one, which
  // includes a skill database without a record after its header and a monster table without any
  // record). Writes no file.
  void startup();
  // The same with the files read by files (made for the same data directory).
  void startup(StartupFiles& files);

  // Once, after startup, when the window stands: the indexes of the reference
  // lists' keyboard search start building beside it (reference_lists.h).
  void startListSearchIndexes();
  // Once, after startup (the window shown): a journal of this database with
  // updates asks whether to restore them (work_recovery.h).
  RecoveryOutcome offerRecovery();
  // Waits until the journal is on the disk (the program ends on a signal).
  void syncJournal() { journal_.syncNow(); }

  const db::SkillTable& table() const { return document_.table(); }
  // Every change of the table goes through it; listeners (the journal, marks of
  // unsaved records) are told of each.
  SkillDocument& document() { return document_; }
  // The record commands: whether one holds the file, waiting for it, unsaved updates.
  RecordCommands& commands() { return commands_; }

  // Whether work runs away from the window's thread for a command: a save or an
  // add, the list of every match being filled, a replacement, the rows of one
  // being marked.
  bool busy() const {
    return commands_.busy() || matches_.filling() || replace_.running() || marks_.marking();
  }

  // The find window's list of every match.
  const MatchList& matches() const { return matches_; }

  // The find window's すべて置換.
  ReplaceCommand& replacement() { return replace_; }

  // The edit menu's delete, undo and redo.
  EditCommands& edits() { return edits_; }

  // Changes in the table that the file does not hold.
  bool hasUnsavedChanges() const { return commands_.hasUnsavedChanges(); }
  // Before the window closes: true when it may, after asking about unsaved
  // changes where there are any (see closing_question.h). When the window is to
  // close only once a save has been written, closeAgain is called then.
  bool mayClose(std::function<void()> closeAgain = {});

 private:
  void runStartup(StartupFiles& files);

  ui::InlineBackgroundWork inlineWork_;
  ui::FrSkillNPC& form_;
  ui::MessageBoxes& messages_;
  std::filesystem::path dataDirectory_;
  // The rows of the record list are made from it when the list reads them: the
  // window is gone before the editor.
  SkillDocument document_;
  RecordListRows rows_{document_, recordList(form_)};
  UnsavedMarks marks_;
  SaveCommands saveCommands_{document_, form_};
  ChangeNotices notices_{document_, form_};
  PageNavigation pages_;
  WorkJournal journal_;
  JournalFeed journalFeed_{document_, journal_};
  RecordCommands commands_;
  MatchList matches_;
  FindCommands find_;
  ReplaceCommand replace_;
  ListSearchIndexes searchIndexes_;  // the builds are waited for when the editor goes
  EditCommands edits_{form_, messages_, document_, pages_};
  Connections connections_;  // last: disconnects before the parts above go
};

}  // namespace editor
