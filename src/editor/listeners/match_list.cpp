/*
 * Lists the pages whose records match a search, or differ from the file, and keeps that list in
 * step with the document. A search starts a fill; its pages come back through one function that
 * hands the rows to the list box, and from then on single changes patch the rows while wider ones
 * start another fill. A generation number and two flags decide whether a finished fill still
 * counts. Row texts are not stored but made from the document when asked for.
 */
#include "editor/listeners/match_list.h"

#include <algorithm>
#include <string>
#include <utility>

#include "editor/form/form_roles.h"
#include "rules/fields.h"

#include "editor/form/page_navigation.h"
#include "editor/form/record_search.h"

namespace editor {

// What the rows are made of; shared with the list's entry source.
struct MatchList::Rows {
  // Ascending and without duplicates: pageShown and recheck find their place by binary search.
  std::vector<int32_t> pages;
  std::shared_ptr<const RecordMatcher> matcher;  // none: the records not saved
  const ui::FrSkillNPC* form = nullptr;
  const SkillDocument* document = nullptr;
};

namespace {

constexpr std::string_view kFilling = "すべてのレコードを検索しています…";
constexpr std::string_view kNewRecord = "ファイルにないレコード";

// The entry found among the codes indexes the labels, which works only for lists filled as one
// group. An unknown code gives an empty label, so the row shows just the code in its brackets.
std::string_view labelOf(const ui::ListBox& codes, const ui::ListBox& labels,
                         std::string_view code) {
  const int32_t entry = codes.findExact(code);
  return entry >= 0 ? labels.entry(entry) : std::string_view{};
}

// The first field in which a record differs from the file's form of it, or -1.
int firstDifferingField(const db::SkillRecord& now, const db::SkillRecord& inFile) {
  for (int f = 0; f < db::kSkillFieldCount; ++f)
    if (now[f] != inFile[f]) return f;
  return -1;
}

// Shares the rows with MatchList, so pages that recheck moves, adds or erases are seen here
// without a new source.
class MatchRows : public ui::EntrySource {
 public:
  explicit MatchRows(std::shared_ptr<const MatchList::Rows> rows) : rows_(std::move(rows)) {}
  int32_t count() const override { return static_cast<int32_t>(rows_->pages.size()); }
  void text(int32_t i, std::string& out) const override {
    const ui::FrSkillNPC& form = *rows_->form;
    const SkillDocument& document = *rows_->document;
    const db::SkillTable& table = document.table();
    const int32_t page = rows_->pages.at(static_cast<size_t>(i));
    const int32_t record = rules::recordOfPage(page);
    out.clear();
    // During a refill the previous pages stay in the list, and the table may have become shorter
    // than they assume.
    if (record > table.recordCount()) return;
    const auto fields = table.fields(table.idAt(record));
    const std::string_view link = fields[db::kMonsterLink];
    const std::string_view skill = fields[db::kSkillId];
    out += std::to_string(page);
    out += "  ";
    out += labelOf(monsterLinkCodes(form), monsterNames(form), link);
    out += "(";
    out += link;
    out += ")  ";
    out += labelOf(skillIdCodes(form), skillNames(form), skill);
    int field = -1;
    if (rows_->matcher) {
      field = rows_->matcher->matchingField(fields);
    } else {
      const RecordId id = table.idAt(record);
      // Without a form in the file there is nothing to compare with, so the row says that instead
      // of naming a field.
      if (document.fileNumberOf(id) == 0) {
        out += "  ";
        out += kNewRecord;
        return;
      }
      field = firstDifferingField(document.valuesOf(id), document.fileForm(id));
    }
    if (field < 0) return;
    out += "  ";
    out += rules::fieldCaption(field);
    out += ": ";
    out += fields[static_cast<size_t>(field)];
  }

 private:
  std::shared_ptr<const MatchList::Rows> rows_;
};

std::string countText(size_t matches, std::optional<size_t> ordinal, int32_t page) {
  std::string text = std::to_string(matches) + " 件中 ";
  if (ordinal) return text + std::to_string(*ordinal + 1) + " 件目";
  return text + "表示中のページ " + std::to_string(page) + " は一致しません";
}

}  // namespace

// Sorted at the end because the list is searched by bisection, whatever order the visit takes.
std::vector<int32_t> unsavedPages(const SkillDocument& document) {
  const db::SkillTable& table = document.table();
  std::vector<int32_t> pages;
  table.forEachHeldWhole([&](RecordId id, const db::SkillRecord&) {
    if (!document.differsFromFile(id)) return;
    const int32_t page = rules::pageOfRecord(table.numberOf(id));
    if (page >= rules::kFirstPage) pages.push_back(page);
  });
  std::sort(pages.begin(), pages.end());
  return pages;
}

// self_ holds a pointer to this list, and a background fill keeps only a weak reference to it: one
// that ends after the list is destroyed finds nothing to lock and drops its result.
MatchList::MatchList(ui::FrSkillNPC& form, SkillDocument& document, const PageNavigation& pages,
                     ui::BackgroundWork& background)
    : AttachedListener(document),
      form_(form),
      pages_(pages),
      background_(background),
      rows_(std::make_shared<Rows>()),
      self_(std::make_shared<MatchList*>(this)) {
  rows_->form = &form_;
  rows_->document = &document_;
}

MatchList::~MatchList() {
  // The rows read the document, which goes with the editor; the form stays.
  form_.findWindow.results.clear();
}

void MatchList::connect(Connections& connections) {
  ui::FindForm& w = form_.findWindow;
  connections.connect(w.findAll.Click, [this] { findAll(); });
  connections.connect(w.results.Click, [this] { showRowPage(); });
}

const std::vector<int32_t>& MatchList::pages() const {
  return rows_->pages;
}

void MatchList::clear() {
  ++generation_;  // a fill still running is not wanted any more
  active_ = false;
  filling_ = false;
  rows_ = std::make_shared<Rows>(Rows{{}, nullptr, &form_, &document_});
  form_.findWindow.results.clear();
  form_.findWindow.results.setVisible(false);
}

void MatchList::findAll() {
  ui::FindForm& w = form_.findWindow;
  const int32_t choice = w.field.listIndex();
  std::shared_ptr<const RecordMatcher> matcher;
  if (choice != kUnsavedEntryIndex) {
    // Entry 0, or no selection, searches all fields; the others stand one after their field, so
    // entry 3 is field 2.
    const int field = choice <= 0 ? kAllFields : choice - 1;
    matcher = std::make_shared<const RecordMatcher>(form_, labels_, w.text.text(), field);
    if (!matcher->searches()) return;
  }
  // Comes after the test for an empty search, which leaves the earlier results standing, and
  // before the matcher is set, since clear replaces rows_.
  clear();
  rows_->matcher = std::move(matcher);
  active_ = true;
  w.results.setVisible(true);
  w.notice.setCaption({});
  startFilling();
}

void MatchList::startFilling() {
  const uint64_t generation = ++generation_;
  filling_ = true;
  changedWhileFilling_ = false;
  form_.findWindow.count.setCaption(kFilling);
  if (!rows_->matcher) {
    // What differs from the file is known to the document alone, on this thread.
    filled(generation, unsavedPages(document_));
    return;
  }
  // Both closures own the result, and the search owns its matcher and a snapshot, so a later clear
  // or edit does not pull them away while it runs.
  auto found = std::make_shared<std::vector<int32_t>>();
  background_.run([found, matcher = rows_->matcher,
                   table = document_.snapshot()] { *found = matchingPages(*matcher, *table); },
                  [self = std::weak_ptr<MatchList*>(self_), generation, found] {
                    if (const auto alive = self.lock())
                      (*alive)->filled(generation, std::move(*found));
                  });
}

void MatchList::filled(uint64_t generation, std::vector<int32_t> pages) {
  // With fill 4 running, a new search raises the number to 5 in clear and 6 in startFilling, so
  // the pages of fill 4 are dropped here. This is tested first, so that an outdated fill cannot
  // start another.
  if (generation != generation_) return;
  if (changedWhileFilling_) {
    startFilling();  // the copy it searched is not the table any more
    return;
  }
  // Must be reset before pageShown, which does nothing while a fill runs.
  filling_ = false;
  rows_->pages = std::move(pages);
  form_.findWindow.results.assignComputedEntries(std::make_unique<MatchRows>(rows_));
  pageShown(pages_.shownPage());
}

// With pages 3, 7 and 12, page 7 selects row 1 and reads as the second of 3; page 8 is not found,
// so no row is selected and the caption says it does not match.
void MatchList::pageShown(int32_t page) {
  if (!active_ || filling_) return;
  ui::FindForm& w = form_.findWindow;
  const std::vector<int32_t>& pages = rows_->pages;
  const auto at = std::lower_bound(pages.begin(), pages.end(), page);
  std::optional<size_t> ordinal;
  if (at != pages.end() && *at == page) ordinal = static_cast<size_t>(at - pages.begin());
  w.count.setCaption(countText(pages.size(), ordinal, page));
  w.results.setListIndex(ordinal ? static_cast<int32_t>(*ordinal) : -1);
}

void MatchList::showRowPage() {
  const int32_t row = form_.findWindow.results.listIndex();
  if (row < 0 || static_cast<size_t>(row) >= rows_->pages.size()) return;
  // The one page display, as for a typed page number.
  pageBox(form_).setText(std::to_string(rows_->pages[static_cast<size_t>(row)]));
}

// The header's row is never listed, whatever the search.
bool MatchList::listed(int32_t record) const {
  const db::SkillTable& table = document_.table();
  if (record <= 1 || record > table.recordCount()) return false;
  if (!rows_->matcher) return document_.differsFromFile(table.idAt(record));
  return rows_->matcher->matches(table.fields(table.idAt(record)));
}

// step is -1 for a record taken out, 0 for one changed in place, +1 for one put in. From pages 3,
// 7, 12, taking out page 7 leaves 3, 11; putting in a matching page 7 gives 3, 7, 8, 13, and one
// that does not match gives 3, 8, 13.
void MatchList::recheck(int32_t record, int step) {
  std::vector<int32_t>& pages = rows_->pages;
  ui::ListBox& results = form_.findWindow.results;
  const int32_t page = rules::pageOfRecord(record);
  auto at = std::lower_bound(pages.begin(), pages.end(), page);
  const auto index = static_cast<int32_t>(at - pages.begin());
  if (step < 0) {
    // The record at page left: its row goes, the pages after it move up.
    const bool wasListed = at != pages.end() && *at == page;
    for (auto later = wasListed ? at + 1 : at; later != pages.end(); ++later) --*later;
    if (wasListed) {
      pages.erase(at);
      results.computedEntryRemoved(index);
    }
    return;
  }
  if (step > 0)
    for (auto later = at; later != pages.end(); ++later) ++*later;
  // After an insertion the row found here belonged to the record now one page later, so only a
  // change in place can have been listed before.
  const bool wasListed = step == 0 && at != pages.end() && *at == page;
  const bool nowListed = listed(record);
  if (wasListed && nowListed) {
    // The record still matches, but its row text may have changed.
    results.computedEntryChanged(index);
  } else if (wasListed) {
    pages.erase(at);
    results.computedEntryRemoved(index);
  } else if (nowListed) {
    pages.insert(at, page);
    results.computedEntryInserted(index);
  }
}

void MatchList::documentChanged(const DocumentChange& change) {
  if (!active_) return;
  if (filling_) {
    // There are no finished pages to patch yet; filled sees the flag and searches again from a
    // fresh snapshot.
    changedWhileFilling_ = true;
    return;
  }
  // The steps of a rebase are heard once it is whole.
  if (change.partOfRebase) return;
  switch (change.kind) {
    case DocumentChangeKind::Read:
    case DocumentChangeKind::Rebased:
    case DocumentChangeKind::UpdatedMany:
      startFilling();
      return;
    case DocumentChangeKind::Saved:
    case DocumentChangeKind::GivenUp:
      // What differs from the file may be another set now.
      if (!rows_->matcher) startFilling();
      return;
    case DocumentChangeKind::Updated:
    // An added record moves no listed page; it only gains a row if it belongs in the list.
    case DocumentChangeKind::Added:
      recheck(change.number, 0);
      break;
    case DocumentChangeKind::Removed:
      recheck(change.number, -1);
      break;
    case DocumentChangeKind::Restored:
    case DocumentChangeKind::Inserted:
      recheck(change.number, +1);
      break;
  }
  // The patched rows may have changed the total and the shown page's position. Refills return
  // earlier, as filled does this for them.
  pageShown(pages_.shownPage());
}

}  // namespace editor
