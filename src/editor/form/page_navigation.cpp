#include "editor/form/page_navigation.h"

#include <array>
#include <optional>
#include <string>

#include "db/skill_record.h"
#include "editor/form/current_values.h"
#include "editor/form/field_bindings.h"
#include "editor/form/form_roles.h"
#include "rules/number_text.h"

namespace editor {
namespace {

constexpr std::string_view kMonsterListHeaderRow = "モンスター名";

// Removes row 0, then inserts text in its place.
void replaceRow0(ui::ListBox& list, std::string_view text) {
  list.removeItem(0);
  list.insertItem(0, text);
}

}  // namespace

void PageNavigation::connect(Connections& connections) {
  // A page typed in full-width digits is the same page, shown in ASCII digits.
  pageBox(form_).setTypingRule(rules::halfWidthNumberCharacters);
  connections.connect(pageBox(form_).Change, [this] { showPage(); });
  connections.connect(nextPageButton(form_).Click, [this] { nextPage(); });
  connections.connect(nextPageEntry(form_).Click, [this] { nextPage(); });
  connections.connect(previousPageButton(form_).Click, [this] { previousPage(); });
  connections.connect(previousPageEntry(form_).Click, [this] { previousPage(); });
  connections.connect(recordList(form_).Click, [this] { jumpToSelectedRow(); });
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
  auto page = [this] { return rules::parsePageNumber(pageBox(form_).text()); };

  // A page below the first or above the last is corrected in the box. Each correction
  // raises Change again: showPage runs inside itself, shows the corrected page
  // completely, and this run goes on with the new text.
  const auto below = page();
  if (!below) return;
  if (*below < rules::kFirstPage) pageBox(form_).setText(std::to_string(rules::kFirstPage));
  const auto above = page();
  if (!above) return;
  if (*above > last) pageBox(form_).setText(std::to_string(last));

  // The page goes into the page holder, then the record is shown. The text is read
  // afresh each time, as a nested run may have changed it.
  const auto held = page();
  if (!held) return;
  pageHolder(form_).setValue(*held);
  const auto shown = page();
  if (!shown) return;
  const int32_t record = rules::recordOfPage(*shown);

  writeRecord(record);

  // The record's row is selected from the page holder, which the commands also take
  // as the shown page, not from the text box.
  recordList(form_).setListIndex(pageHolder(form_).Value());
  if (pageShown_) pageShown_(pageHolder(form_).Value());
}

void PageNavigation::writeRecord(int32_t record) {
  using namespace db;
  // Cut once; the views stay valid, since nothing sets a record while a page is shown.
  const std::array<std::string_view, kSkillFieldCount> field = table_.fields(table_.idAt(record));

  // Each write runs its field editor's cascade to its end before the next begins,
  // in field order: the condition value last, so that the record's own value wins.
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
  previewLine(form_).setCaption(preview);

  displayedRecord_ = record;
  displayed_ = currentValues(form_);
}

const db::SkillRecord* PageNavigation::displayedValues(int32_t record) const {
  return record == displayedRecord_ ? &displayed_ : nullptr;
}

void PageNavigation::showPageAgain(int32_t page) {
  const std::string text = std::to_string(page);
  if (pageBox(form_).text() == text)
    showPage();  // no Change: the text already names it
  else
    pageBox(form_).setText(text);
}

int32_t PageNavigation::shownPage() const {
  if (const auto typed = rules::parsePageNumber(pageBox(form_).text());
      typed && *typed >= rules::kFirstPage && *typed < table_.recordCount())
    return *typed;
  return pageHolder(form_).Value();
}

void PageNavigation::nextPage() {
  pageBox(form_).setText(std::to_string(int64_t{pageHolder(form_).Value()} + 1));
}

void PageNavigation::previousPage() {
  pageBox(form_).setText(std::to_string(int64_t{pageHolder(form_).Value()} - 1));
}

void PageNavigation::jumpToSelectedRow() {
  // Only a selected row names a page; the list never loses its selection by a click.
  const int32_t row = recordList(form_).listIndex();
  if (row < 0) return;
  pageBox(form_).setText(std::to_string(row));
}

void PageNavigation::setUpPages() {
  const int32_t last = table_.recordCount() - 1;
  pageHolder(form_).setMax(last);
  // The page box takes 5 typed characters by design, which cannot reach a page above
  // 99999: give it as many as the last page has digits.
  const int digits = static_cast<int>(std::to_string(last).size());
  const int typed = pageBox(form_).maxLength();
  if (typed != 0 && digits > typed) pageBox(form_).setMaxLength(digits);
}

void PageNavigation::finalStartupStage() {
  setUpPages();
  replaceRow0(monsterNames(form_), kMonsterListHeaderRow);
  pageBox(form_).setText("1");
}

}  // namespace editor
