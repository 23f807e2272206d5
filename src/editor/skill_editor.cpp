#include "editor/skill_editor.h"

#include "db/failure_translation.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "editor/commands/closing_question.h"
#include "editor/form/choice_tables.h"
#include "editor/form/field_linkage.h"
#include "editor/form/form_roles.h"
#include "editor/form/record_list.h"
#include "editor/form/reference_lists.h"

namespace editor {

SkillEditor::SkillEditor(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                         std::filesystem::path dataDirectory, ui::BackgroundWork& background,
                         std::filesystem::path journalFolder)
    : form_(form),
      messages_(messages),
      dataDirectory_(std::move(dataDirectory)),
      marks_(document_, form_, background),
      pages_(form, document_.table()),
      journal_(std::move(journalFolder), dataDirectory_ / db::kSkillDatabaseFile, messages),
      commands_(form, messages, document_, pages_, dataDirectory_ / db::kSkillDatabaseFile,
                background),
      matches_(form, document_, pages_, background),
      find_(form, document_, pages_, matches_),
      replace_(form, messages, document_, pages_, background, journal_) {
  connectFieldLinkage(form_, connections_);
  pages_.connect(connections_);
  commands_.connect(connections_);
  find_.connect(connections_);
  matches_.connect(connections_);
  replace_.connect(connections_);
  pages_.setPageShownHook([this](int32_t page) { matches_.pageShown(page); });
  edits_.connect(connections_);
}

// inlineWork_ is the first member, so it exists by the time commands_ is made with it.
SkillEditor::SkillEditor(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                         std::filesystem::path dataDirectory)
    : SkillEditor(form, messages, std::move(dataDirectory), inlineWork_) {}

void SkillEditor::startup() {
  // Read on worker threads as in the program, so that every caller runs one startup.
  StartupFiles files(dataDirectory_);
  startup(files);
}

void SkillEditor::startup(StartupFiles& files) {
  db::translatingOutOfMemory("メモリが足りません", [&] { runStartup(files); });
}

bool SkillEditor::mayClose(std::function<void()> closeAgain) {
  return askBeforeClosing(commands_, messages_, std::move(closeAgain));
}

void SkillEditor::startListSearchIndexes() {
  startReferenceListIndexes(form_, searchIndexes_);
}

RecoveryOutcome SkillEditor::offerRecovery() {
  const std::optional<db::FileIdentity> fileNow = document_.knownFile();
  if (!fileNow) return RecoveryOutcome::NoJournal;  // startup read no file
  // A file job like the others: a save or an add asked for meanwhile waits for it.
  RecoveryOutcome outcome = RecoveryOutcome::NoJournal;
  commands_.runHoldingFile(
      [&] { outcome = editor::offerRecovery(journal_, document_, messages_, *fileNow); });
  if (outcome == RecoveryOutcome::Restored) {
    // The pages show what came back, removals too.
    pages_.setUpPages();
    pages_.showPage();
  }
  return outcome;
}

void SkillEditor::runStartup(StartupFiles& files) {
  saveEntry(form_).setEnabled(false);  // the save button is disabled by design
  rules::LoadedDatabase loaded = files.takeDatabase();
  document_.adopt(std::move(loaded.table), loaded.identity);
  fillSkillNameLists(form_, files.takeSkillNames());
  fillMonsterLists(form_, files.takeMonsters());
  fillChoiceLists(form_);
  pages_.finalStartupStage();
}

}  // namespace editor
