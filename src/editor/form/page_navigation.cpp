#include "editor/form/page_navigation.h"

#include <array>
#include <optional>
#include <string>

#include "db/skill_record.h"
#include "editor/form/current_values.h"
#include "editor/form/field_bindings.h"
#include "editor/form/record_list.h"
#include "rules/number_text.h"

namespace editor {
namespace {

constexpr std::string_view kMonsterListHeaderRow = "モンスター名";

void replaceRow0(ui::ListBox& list, std::string_view text) {
  list.removeItem(0);
  list.insertItem(0, text);
}

}  // namespace

void PageNavigation::connect(Connections& connections) {
  // A page typed in full-width digits is the same page, shown in ASCII digits.
  form_.Text0.setTypingRule(rules::halfWidthNumberCharacters);
  connections.connect(form_.Text0.Change, [this] { showPage(); });
  connections.connect(form_.Command1F.Click, [this] { nextPage(); });
  connections.connect(form_.mnuNext.Click, [this] { nextPage(); });
  connections.connect(form_.Command1D.Click, [this] { previousPage(); });
  connections.connect(form_.mnuBack.Click, [this] { previousPage(); });
  connections.connect(form_.List1N.Click, [this] { jumpToSelectedRow(); });
}

void PageNavigation::showPage() {
  // The last page, once: the nested runs below see the same table.
  const int32_t last = rules::pageOfRecord(table_.recordCount());
  // Without a first page the two corrections would undo each other for ever; the
  // loads refuse such a database, this only keeps showPage safe on its own.
  if (last < rules::kFirstPage) return;

  // A page number that is not a whole decimal number (empty while the user
  // deletes the digits, letters, or a fraction such as "2.5") is ignored: nothing
  // changes until the text is a page number again. Fractions are refused rather than
  // rounded, one rule for every text that is not a whole number.
  auto page = [this] { return rules::parsePageNumber(form_.Text0.text()); };

  // A page below the first or above the last is corrected in Text0. Each correction
  // raises Change again: showPage runs inside itself, shows the corrected page
  // completely, and this run goes on with the new text.
  const auto below = page();
  if (!below) return;
  if (*below < rules::kFirstPage) form_.Text0.setText(std::to_string(rules::kFirstPage));
  const auto above = page();
  if (!above) return;
  if (*above > last) form_.Text0.setText(std::to_string(last));

  // The page goes into the page holder, then the record is shown. The text is read
  // afresh each time, as a nested run may have changed it.
  const auto held = page();
  if (!held) return;
  form_.Slider0.setValue(*held);
  const auto shown = page();
  if (!shown) return;
  const int32_t record = rules::recordOfPage(*shown);

  writeRecord(record);

  // The record's row is selected from the page holder, which the commands also take
  // as the shown page, not from the text box.
  form_.List1N.setListIndex(form_.Slider0.Value());
  if (pageShown_) pageShown_(form_.Slider0.Value());
}

void PageNavigation::writeRecord(int32_t record) {
  using namespace db;
  // Cut once; the views stay valid, since nothing sets a record while a page is shown.
  const std::array<std::string_view, kSkillFieldCount> field = table_.fields(record);

  // Each write runs its field editor's cascade to its end before the next begins,
  // in field order: Text1F last, so that the record's own value wins.
  for (const FieldBinding& row : kFieldBindings) {
    const std::string_view value = field[row.field];
    if (row.valueBox)
      (form_.*row.valueBox).setText(value);
    else
      (form_.*row.codeList).setText(value);
  }

  // The preview line, from the table rather than the controls.
  std::string preview;
  for (int f = 0; f < kSkillFieldCount; ++f) {
    if (f > 0) preview += ' ';
    preview += field[f];
  }
  form_.Label1NA.setCaption(preview);

  displayedRecord_ = record;
  displayed_ = currentValues(form_);
}

const db::SkillRecord* PageNavigation::displayedValues(int32_t record) const {
  return record == displayedRecord_ ? &displayed_ : nullptr;
}

void PageNavigation::showPageAgain(int32_t page) {
  const std::string text = std::to_string(page);
  if (form_.Text0.text() == text)
    showPage();  // no Change: the text already names it
  else
    form_.Text0.setText(text);
}

int32_t PageNavigation::shownRecord() const {
  int32_t page = form_.Slider0.Value();
  if (const auto typed = rules::parsePageNumber(form_.Text0.text());
      typed && *typed >= rules::kFirstPage && *typed < table_.recordCount())
    page = *typed;
  return rules::recordOfPage(page);
}

void PageNavigation::nextPage() {
  form_.Text0.setText(std::to_string(int64_t{form_.Slider0.Value()} + 1));
}

void PageNavigation::previousPage() {
  form_.Text0.setText(std::to_string(int64_t{form_.Slider0.Value()} - 1));
}

void PageNavigation::jumpToSelectedRow() {
  // Only a selected row names a page; List1N never loses its selection by a click.
  const int32_t row = form_.List1N.listIndex();
  if (row < 0) return;
  form_.Text0.setText(std::to_string(row));
}

void PageNavigation::setUpPages() {
  const int32_t last = table_.recordCount() - 1;
  form_.Slider0.setMax(last);
  // Text0 takes 5 typed characters by design, which cannot reach a page above
  // 99999: give it as many as the last page has digits.
  const int digits = static_cast<int>(std::to_string(last).size());
  const int typed = form_.Text0.maxLength();
  if (typed != 0 && digits > typed) form_.Text0.setMaxLength(digits);
}

void PageNavigation::finalStartupStage() {
  setUpPages();
  replaceRow0(form_.List1N, kRecordListHeaderRow);
  replaceRow0(form_.Combo1N, kMonsterListHeaderRow);
  form_.Text0.setText("1");
}

}  // namespace editor
