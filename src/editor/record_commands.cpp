#include "editor/record_commands.h"

#include <exception>
#include <string>

#include "db/error_number.h"
#include "db/skill_database.h"
#include "editor/command_messages.h"
#include "editor/current_values.h"
#include "editor/file_change_check.h"
#include "editor/number_text.h"
#include "editor/record_list.h"

namespace editor {

void RecordCommands::connect(Connections& connections) {
  connections.connect(form_.Command1.Click, [this] { update(); });
  connections.connect(form_.Command2.Click, [this] { add(); });
  connections.connect(form_.MunFileSave.Click, [this] { save(); });
  connections.connect(form_.Command3.Click, [this] { save(); });
}

void RecordCommands::update() {
  // Saving is enabled first, also when the command stops below.
  form_.MunFileSave.setEnabled(true);
  form_.Command3.setEnabled(true);
  if (form_.Text0.text().empty()) return;

  // The record showPage shows for this page number. A text showPage ignores (not a
  // whole number) leaves the last shown page in view: that record is the target.
  int32_t page = form_.Slider0.Value();
  if (const auto typed = parsePageNumber(form_.Text0.text());
      typed && *typed >= 1 && *typed < table_.recordCount())
    page = *typed;
  const int32_t record = page + 1;

  const db::SkillRecord values = currentValues(form_);
  // A value the line format cannot carry would break the file at the next save:
  // the record is refused whole and nothing is stored.
  if (const auto bad = firstUnwritableField(values)) {
    messages_.show(refusedUpdate(fieldCaption(bad->field), bad->reason));
    return;
  }
  table_.setRecord(record, values);
  unsaved_.updated();
}

void RecordCommands::add() {
  const db::SkillRecord values = currentValues(form_);
  // Refused before the question: there is nothing to confirm.
  if (const auto bad = firstUnwritableField(values)) {
    messages_.show(refusedAdd(fieldCaption(bad->field), bad->reason));
    return;
  }
  if (messages_.show(addQuestion()) != ui::MessageResult::Yes) return;

  try {
    db::appendSkillRecord(databaseFile_, values);
  } catch (const std::exception& e) {
    // Nothing was appended; table and display stay, and there is nothing to reload.
    messages_.show(appendFailed(failureReason(e)));
    return;
  }
  messages_.show(addedInformation());

  try {
    knownFile_ = reloadSkillTable(databaseFile_, table_, form_.List1N);
  } catch (const std::exception& e) {
    // The file holds the appended line but no longer reads as a table (another
    // program changed it): keep the table and the display the editor has.
    messages_.show(reloadFailed(failureReason(e)));
    return;
  }

  unsaved_.dropped();  // the table is the file's content now
  pages_.setUpPages();
  const std::string lastPage = std::to_string(table_.recordCount() - 1);
  if (form_.Text0.text() == lastPage)
    pages_.showPage();  // no Change: the text already names it, but the table is new
  else
    form_.Text0.setText(lastPage);
}

void RecordCommands::save() {
  // The file as the save may overwrite it: as the editor knows it, or as it stands
  // when the user agreed to overwrite another program's change.
  std::optional<db::FileIdentity> overwritable = knownFile_;
  if (knownFile_) {
    FileCheck check = checkFileSince(databaseFile_, *knownFile_);
    if (check.since == FileSince::Changed) {
      // Cancel writes nothing and keeps every update in memory.
      if (messages_.show(changedByAnotherProgram()) != ui::MessageResult::Overwrite) return;
      overwritable = check.now;
    } else if (check.since == FileSince::Gone) {
      overwritable.reset();  // written anew from the table
    }
  }
  const UnsavedUpdates::Mark saving = unsaved_.mark();
  try {
    knownFile_ = db::saveSkillTable(databaseFile_, table_, overwritable ? &*overwritable : nullptr);
    unsaved_.written(saving);
  } catch (const std::exception& e) {
    // The old file stays as it was and the table in memory, so the user can try again.
    messages_.show(saveFailed(failureReason(e)));
  }
}

}  // namespace editor
