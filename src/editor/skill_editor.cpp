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
                         std::filesystem::path dataDirectory)
    : form_(form),
      messages_(messages),
      dataDirectory_(std::move(dataDirectory)),
      pages_(form, table_),
      commands_(form, messages, table_, pages_, dataDirectory_ / db::kSkillDatabaseFile) {
  connectFieldLinkage(form_, connections_);
  pages_.connect(connections_);
  commands_.connect(connections_);
}

void SkillEditor::startup() {
  db::translatingOutOfMemory("メモリが足りません", [this] { runStartup(); });
}

bool SkillEditor::mayClose() {
  return askBeforeClosing(commands_, messages_);
}

void SkillEditor::runStartup() {
  form_.MunFileSave.setEnabled(false);  // Command3 is disabled by the window's design
  commands_.knowFile(loadSkillTable(dataDirectory_ / db::kSkillDatabaseFile, table_, form_.List1N));
  loadSkillNameTable(form_, dataDirectory_ / db::kSkillNameTableFile);
  loadMonsterTable(form_, dataDirectory_ / db::kMonsterTableFile);
  fillChoiceLists(form_);
  pages_.finalStartupStage();
}

}  // namespace editor
