#include "editor/commands/edit_commands.h"

#include <algorithm>
#include <string_view>

#include "db/skill_record.h"
#include "editor/commands/command_messages.h"
#include "editor/commands/edit_menu.h"
#include "editor/form/current_values.h"
#include "editor/form/form_roles.h"
#include "rules/field_rules.h"
#include "rules/fields.h"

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

void EditCommands::documentChanged(const DocumentChange&) {
  showEditAbilities(form_, {.undo = document_.canUndo(),
                            .redo = document_.canRedo(),
                            .deleteRecord = rules::hasFirstPage(document_.table().recordCount()),
                            .insertRecord = rules::hasFirstPage(document_.table().recordCount())});
}

void EditCommands::undo() {
  if (const auto change = document_.undo()) showChangedPage(*change);
}

void EditCommands::redo() {
  if (const auto change = document_.redo()) showChangedPage(*change);
}

void EditCommands::showChangedPage(const DocumentChange& change) {
  const int32_t last = rules::pageOfRecord(document_.table().recordCount());
  pages_.setUpPages();
  // A change of many records has no one page: the shown one is shown again.
  const int32_t page = change.kind == DocumentChangeKind::UpdatedMany
                           ? pages_.shownPage()
                           : rules::pageOfRecord(change.number);
  pages_.showPageAgain(std::clamp(page, rules::kFirstPage, last));
}

void EditCommands::insertAfterShownRecord() {
  if (pageBox(form_).text().empty()) return;
  insertAfter(pages_.shownRecord());
}

void EditCommands::insertAfter(int32_t record) {
  switch (rules::insertionRefusal(record, document_.table().recordCount())) {
    case rules::InsertionRefusal::NoSuchPlace:
      return;
    case rules::InsertionRefusal::BeforeHeader:
      messages_.show(headerPlaceNotInsertable());
      return;
    case rules::InsertionRefusal::None:
      break;
  }
  const db::SkillRecord values = currentValues(form_);
  // As for an update: a value the line format cannot carry is refused whole.
  if (const auto bad = rules::firstUnwritableField(values)) {
    messages_.show(refusedInsert(rules::fieldCaption(bad->field), bad->reason));
    return;
  }
  document_.insertAt(record + 1, values);
  showChangedPage({.kind = DocumentChangeKind::Inserted, .number = record + 1});
}

bool EditCommands::showDeletionRefusal(int32_t record, int32_t recordCount) {
  switch (rules::deletionRefusal(record, recordCount)) {
    case rules::DeletionRefusal::NoSuchRecord:
      return false;
    case rules::DeletionRefusal::Header:
      messages_.show(headerNotDeletable());
      return false;
    case rules::DeletionRefusal::OnlyRecord:
      messages_.show(onlyRecordNotDeletable());
      return false;
    case rules::DeletionRefusal::None:
      break;
  }
  return true;
}

void EditCommands::deleteShownRecord() {
  deleteRecord(pages_.shownRecord());
}

void EditCommands::deleteRecord(int32_t record) {
  const db::SkillTable& table = document_.table();
  if (!showDeletionRefusal(record, table.recordCount())) return;
  const db::SkillRecord asked = table.record(table.idAt(record));
  const std::string_view link = asked.monsterLink;
  const std::string_view skill = asked.skillId;
  const ui::Message question = deleteQuestion(
      rules::pageOfRecord(record),
      labelOf(monsterLinkCodes(form_), monsterNames(form_), link, rules::kFirstMonsterEntry), link,
      labelOf(skillIdCodes(form_), skillNames(form_), skill, 0), skill);
  if (messages_.show(question) != ui::MessageResult::Yes) return;
  // The window answers other events while the question is open: a file job that
  // ends then (an add's re-read, a restore) may have put another record, or other
  // values, in this place, and the answer was given for the record as it was.
  const db::SkillTable& now = document_.table();
  if (record > now.recordCount() || now.record(now.idAt(record)) != asked) {
    messages_.show(deletionOvertaken(rules::pageOfRecord(record)));
    return;
  }
  if (!showDeletionRefusal(record, now.recordCount())) return;
  document_.removeAt(record);
  showChangedPage({.kind = DocumentChangeKind::Removed, .number = record});
}

}  // namespace editor
