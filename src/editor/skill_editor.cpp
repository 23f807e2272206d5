#include "editor/skill_editor.h"

#include "db/failure_translation.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "editor/choice_tables.h"
#include "editor/closing_question.h"
#include "editor/field_linkage.h"
#include "editor/record_list.h"
#include "editor/reference_lists.h"

namespace editor {

SkillEditor::SkillEditor(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                         std::filesystem::path dataDirectory, ui::BackgroundWork& background,
                         std::filesystem::path journalFolder)
    : form_(form),
      messages_(messages),
      dataDirectory_(std::move(dataDirectory)),
      pages_(form, document_.table()),
      journal_(std::move(journalFolder), dataDirectory_ / db::kSkillDatabaseFile, messages),
      commands_(form, messages, document_, pages_, dataDirectory_ / db::kSkillDatabaseFile,
                background),
      find_(form, document_.table()) {
  commands_.setJournal(&journal_);
  connectFieldLinkage(form_, connections_);
  pages_.connect(connections_);
  commands_.connect(connections_);
  find_.connect(connections_);
  edits_.connect(connections_);
}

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

RecoveryOutcome SkillEditor::offerRecovery() {
  const RecoveryOutcome outcome =
      editor::offerRecovery(journal_, commands_, document_.table(), messages_, startupFile_);
  if (outcome == RecoveryOutcome::Restored) pages_.showPage();  // the page shows what came back
  return outcome;
}

void SkillEditor::runStartup(StartupFiles& files) {
  form_.MunFileSave.setEnabled(false);  // Command3 is disabled by the window's design
  LoadedDatabase loaded = files.takeDatabase();
  startupFile_ = loaded.identity;
  document_.adopt(std::move(loaded.table), loaded.identity);
  commands_.knowFile(startupFile_);
  fillSkillNameLists(form_, files.takeSkillNames());
  fillMonsterLists(form_, files.takeMonsters());
  fillChoiceLists(form_);
  pages_.finalStartupStage();
}

}  // namespace editor
