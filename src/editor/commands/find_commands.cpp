/*
 * Steps through the records that match the find window's text or that differ from the file. Each
 * step collects the matching pages afresh, lets stepFrom pick one relative to the shown page, and
 * writes its number into the page box, so edits made between two steps are taken into account.
 * Button states and the search both read the field list by position, so the order in which the
 * constructor fills it must agree with the index arithmetic in matchingPages. A changed text or
 * field choice also drops the active list of every match.
 */
#include "editor/commands/find_commands.h"

#include <string>

#include "editor/form/form_roles.h"
#include "rules/fields.h"

namespace editor {

namespace {

// The total comes before the position: countText(12, 3) gives "12 件中 3 件目".
std::string countText(size_t matches, int32_t ordinal) {
  return std::to_string(matches) + " 件中 " + std::to_string(ordinal) + " 件目";
}

constexpr std::string_view kWrappedForward = "最後のレコードの次は最初のレコードから探しました";
constexpr std::string_view kWrappedBackward = "最初のレコードの前は最後のレコードから探しました";

}  // namespace

FindCommands::FindCommands(ui::FrSkillNPC& form, const SkillDocument& document,
                           const PageNavigation& pages, MatchList& matches)
    : form_(form), pages_(pages), document_(document), matches_(matches) {
  ui::DropDownList& field = form_.findWindow.field;
  field.addItem(kAllFieldsEntry);
  for (int f = 0; f < db::kSkillFieldCount; ++f) field.addItem(rules::fieldCaption(f));
  field.addItem(kUnsavedEntry);
  field.setListIndex(0);
  // This list has no entry for all fields, so entry f is field f here, without the offset of one
  // that the search list has.
  ui::DropDownList& replaced = form_.findWindow.replaceField;
  for (int f = 0; f < db::kSkillFieldCount; ++f) replaced.addItem(rules::fieldCaption(f));
  replaced.setListIndex(0);
  // No handler is connected during construction, so the buttons' first state has to be set by this
  // direct call.
  searchChanged();
}

void FindCommands::connect(Connections& connections) {
  ui::FindForm& w = form_.findWindow;
  connections.connect(form_.mnuEditFind.Click, [this] { openFindWindow(); });
  connections.connect(form_.mnuEditFindNext.Click, [this] { find(SearchDirection::Next); });
  connections.connect(form_.mnuEditFindPrevious.Click, [this] { find(SearchDirection::Previous); });
  connections.connect(w.findNext.Click, [this] { find(SearchDirection::Next); });
  connections.connect(w.findPrevious.Click, [this] { find(SearchDirection::Previous); });
  // The capture refers to the form's own find window, not to this function's local name, so it
  // stays valid after connect returns.
  connections.connect(w.close.Click, [&w] { w.window.setVisible(false); });
  connections.connect(w.text.Change, [this] { searchChanged(); });
  connections.connect(w.field.Click, [this] { searchChanged(); });
}

void FindCommands::openFindWindow() {
  ui::FindForm& w = form_.findWindow;
  // The last text, selected whole, so that typing replaces it.
  w.text.setSelection(0, w.text.characterCount());
  w.window.setVisible(true);
}

void enableFindButtons(ui::FrSkillNPC& form) {
  ui::FindForm& w = form.findWindow;
  const int32_t choice = w.field.listIndex();
  // The unsaved choice compares records with the file and needs no text; replacing does need one,
  // hence the stricter test for replaceAll below.
  const bool canFind = !w.text.text().empty() || choice == kUnsavedEntryIndex;
  for (ui::Command* command :
       {static_cast<ui::Command*>(&form.mnuEditFindNext),
        static_cast<ui::Command*>(&form.mnuEditFindPrevious),
        static_cast<ui::Command*>(&w.findNext), static_cast<ui::Command*>(&w.findPrevious),
        static_cast<ui::Command*>(&w.findAll)})
    command->setEnabled(canFind);
  w.replaceAll.setEnabled(!w.text.text().empty() && choice != kUnsavedEntryIndex);
}

void FindCommands::searchChanged() {
  enableFindButtons(form_);
  if (matches_.active()) {
    matches_.clear();
    form_.findWindow.count.setCaption({});
  }
}

std::vector<int32_t> FindCommands::matchingPages() {
  const ui::FindForm& w = form_.findWindow;
  if (w.field.listIndex() == kUnsavedEntryIndex) return unsavedPages(document_);
  // Entry 0 and a list without a selection (a negative index) both search all fields; otherwise
  // entry 3, for example, is field 2.
  const int field = w.field.listIndex() <= 0 ? kAllFields : w.field.listIndex() - 1;
  const RecordMatcher matcher(form_, labels_, w.text.text(), field);
  return editor::matchingPages(matcher, document_.table());
}

void FindCommands::find(SearchDirection direction) {
  ui::FindForm& w = form_.findWindow;
  // The button's state stands for "there is something to find", which also covers calls that come
  // from the menu or from other code.
  if (!w.findNext.enabled()) return;
  const std::vector<int32_t> pages = matchingPages();
  const auto step = stepFrom(pages, pages_.shownPage(), direction);
  if (!step) {
    w.count.setCaption("0 件");
    w.notice.setCaption(w.field.listIndex() == kUnsavedEntryIndex
                            ? std::string("保存していない変更はありません")
                            : "「" + w.text.text() + "」に一致するレコードはありません");
    return;
  }
  // The one page display, as for a typed page number.
  pageBox(form_).setText(std::to_string(step->page));
  // While the list of every match is active, the count label keeps the text it has.
  if (!matches_.active()) w.count.setCaption(countText(pages.size(), step->ordinal));
  w.notice.setCaption(!step->wrapped                       ? std::string_view{}
                      : direction == SearchDirection::Next ? kWrappedForward
                                                           : kWrappedBackward);
}

}  // namespace editor
