/*
 * Drives the find window and the menu's find entries: a search gathers the pages whose records
 * match, steps from the shown page to another match and reports its place among them. The
 * constructor only fills the field list and sets which commands are enabled; clicks do nothing
 * until connect has run.
 */
#include "editor/find_commands.h"

#include <string>

#include "editor/current_values.h"

namespace editor {

namespace {

// The total comes first: 12 matches at ordinal 3 read "12 件中 3 件目".
std::string countText(size_t matches, int32_t ordinal) {
  return std::to_string(matches) + " 件中 " + std::to_string(ordinal) + " 件目";
}

constexpr std::string_view kWrappedForward = "最後のレコードの次は最初のレコードから探しました";
constexpr std::string_view kWrappedBackward = "最初のレコードの前は最後のレコードから探しました";

}  // namespace

FindCommands::FindCommands(ui::FrSkillNPC& form, const db::SkillTable& table)
    : form_(form), table_(table) {
  ui::DropDownList& field = form_.findWindow.field;
  field.addItem(kAllFieldsEntry);
  for (int f = 0; f < db::kSkillFieldCount; ++f) field.addItem(fieldCaption(f));
  field.setListIndex(0);
  // No Change is connected yet, so the commands are matched to the initial text by hand.
  textChanged();
}

void FindCommands::connect(Connections& connections) {
  ui::FindForm& w = form_.findWindow;
  connections.connect(form_.mnuEditFind.Click, [this] { openFindWindow(); });
  connections.connect(form_.mnuEditFindNext.Click, [this] { find(SearchDirection::Next); });
  connections.connect(form_.mnuEditFindPrevious.Click, [this] { find(SearchDirection::Previous); });
  connections.connect(w.findNext.Click, [this] { find(SearchDirection::Next); });
  connections.connect(w.findPrevious.Click, [this] { find(SearchDirection::Previous); });
  // Closing only hides the window, so openFindWindow finds the last text still there.
  connections.connect(w.close.Click, [&w] { w.window.setVisible(false); });
  connections.connect(w.text.Change, [this] { textChanged(); });
}

void FindCommands::openFindWindow() {
  ui::FindForm& w = form_.findWindow;
  // The last text, selected whole, so that typing replaces it.
  w.text.setSelection(0, w.text.characterCount());
  w.window.setVisible(true);
}

void FindCommands::textChanged() {
  const bool canFind = !form_.findWindow.text.text().empty();
  for (ui::Command* command : {static_cast<ui::Command*>(&form_.mnuEditFindNext),
                               static_cast<ui::Command*>(&form_.mnuEditFindPrevious),
                               static_cast<ui::Command*>(&form_.findWindow.findNext),
                               static_cast<ui::Command*>(&form_.findWindow.findPrevious)})
    command->setEnabled(canFind);
}

void FindCommands::find(SearchDirection direction) {
  ui::FindForm& w = form_.findWindow;
  // Entry 0 stands for all fields, and no selection (-1) counts as the same. The entries after it
  // are shifted by one: entry 3 is field 2.
  const int field = w.field.listIndex() <= 0 ? kAllFields : w.field.listIndex() - 1;
  const RecordMatcher matcher(form_, labels_, w.text.text(), field);
  // With nothing to search for, the page, the count and the notice stay as they are.
  if (!matcher.searches()) return;
  const std::vector<int32_t> pages = matchingPages(matcher, table_);
  // Slider0 holds the shown page, so it is read before Text0 is written below.
  const auto step = stepFrom(pages, form_.Slider0.Value(), direction);
  if (!step) {
    w.count.setCaption("0 件");
    w.notice.setCaption("「" + w.text.text() + "」に一致するレコードはありません");
    return;
  }
  // The one page display, as for a typed page number.
  form_.Text0.setText(std::to_string(step->page));
  w.count.setCaption(countText(pages.size(), step->ordinal));
  // A step that did not wrap empties the notice, so an earlier message does not linger.
  w.notice.setCaption(!step->wrapped                       ? std::string_view{}
                      : direction == SearchDirection::Next ? kWrappedForward
                                                           : kWrappedBackward);
}

}  // namespace editor
