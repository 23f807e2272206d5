#include "editor/commands/edit_commands.h"

#include <algorithm>
#include <string_view>

#include "db/skill_record.h"
#include "editor/commands/command_messages.h"
#include "editor/commands/edit_menu.h"
#include "editor/form/current_values.h"
#include "editor/form/field_linkage.h"
#include "editor/form/form_roles.h"

namespace editor {
namespace {

// The label the window shows for code: the entry of labels beside the first entry
// of codes equal to it (from firstEntry on), or nothing.
std::string_view labelOf(const ui::ListBox& codes, const ui::ListBox& labels, std::string_view code,
                         int32_t firstEntry) {
  const int32_t entry = codes.findExact(code);
  return entry >= firstEntry ? labels.entry(entry) : std::string_view{};
}

}  // namespace

EditCommands::EditCommands(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                           SkillDocument& document, PageNavigation& pages)
    : AttachedListener(document), form_(form), messages_(messages), pages_(pages) {}

void EditCommands::connect(Connections& connections) {
  connections.connect(form_.mnuEditUndo.Click, [this] { undo(); });
  connections.connect(form_.mnuEditRedo.Click, [this] { redo(); });
  connections.connect(form_.mnuEditDelete.Click, [this] { deleteShownRecord(); });
  connections.connect(form_.mnuEditInsert.Click, [this] { insertAfterShownRecord(); });
}

void EditCommands::documentChanged(const DocumentChange& change) {
  lastChange_ = change;
  showEditAbilities(form_, {.undo = document_.canUndo(),
                            .redo = document_.canRedo(),
                            .deleteRecord = document_.table().recordCount() > 1,
                            .insertRecord = document_.table().recordCount() > 1});
}

void EditCommands::enableSaving() {
  // As an update does: the change is the save's to write.
  saveEntry(form_).setEnabled(true);
  saveButton(form_).setEnabled(true);
}

void EditCommands::undo() {
  if (document_.undo()) showChangedPage();
}

void EditCommands::redo() {
  if (document_.redo()) showChangedPage();
}

void EditCommands::showChangedPage() {
  enableSaving();
  const int32_t last = pageOfRecord(document_.table().recordCount());
  pages_.setUpPages();
  // A change of many records has no one page: the shown one is shown again.
  const int32_t page = lastChange_->kind == DocumentChangeKind::UpdatedMany
                           ? pageHolder(form_).Value()
                           : pageOfRecord(lastChange_->number);
  pages_.showPageAgain(std::clamp(page, kFirstPage, last));
}

void EditCommands::insertAfterShownRecord() {
  if (pageBox(form_).text().empty()) return;
  insertAfter(pages_.shownRecord());
}

void EditCommands::insertAfter(int32_t record) {
  if (record < 0 || record > document_.table().recordCount()) return;
  if (record == 0) {
    messages_.show(headerPlaceNotInsertable());
    return;
  }
  const db::SkillRecord values = currentValues(form_);
  // As for an update: a value the line format cannot carry is refused whole.
  if (const auto bad = firstUnwritableField(values)) {
    messages_.show(refusedInsert(fieldCaption(bad->field), bad->reason));
    return;
  }
  document_.insertAt(record + 1, values);
  showChangedPage();
}

void EditCommands::deleteShownRecord() {
  deleteRecord(pages_.shownRecord());
}

void EditCommands::deleteRecord(int32_t record) {
  const db::SkillTable& table = document_.table();
  if (record < 1 || record > table.recordCount()) return;
  if (record == 1) {
    messages_.show(headerNotDeletable());
    return;
  }
  if (table.recordCount() <= recordOfPage(kFirstPage)) {
    messages_.show(onlyRecordNotDeletable());
    return;
  }
  const db::SkillRecord asked = table.record(record);
  const std::string_view link = asked.monsterLink;
  const std::string_view skill = asked.skillId;
  const ui::Message question = deleteQuestion(
      pageOfRecord(record),
      labelOf(monsterLinkCodes(form_), monsterNames(form_), link, kFirstMonsterEntry), link,
      labelOf(skillIdCodes(form_), skillNames(form_), skill, 0), skill);
  if (messages_.show(question) != ui::MessageResult::Yes) return;
  // The window answers other events while the question is open: a file job that
  // ends then (an add's re-read, a restore) may have put another record, or other
  // values, in this place, and the answer was given for the record as it was.
  const db::SkillTable& now = document_.table();
  if (record > now.recordCount() || now.record(record) != asked) {
    messages_.show(deletionOvertaken(pageOfRecord(record)));
    return;
  }
  if (now.recordCount() <= recordOfPage(kFirstPage)) {
    messages_.show(onlyRecordNotDeletable());
    return;
  }
  document_.removeAt(record);
  showChangedPage();
}

}  // namespace editor
