// Drop-down lists and the record list: the user's picks reach the controls as
// userSelect, the widgets show what the controls hold, and a list of any length
// costs the same to show.
#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QScrollBar>
#include <string>

#include "gui_test_support.h"
#include "view/drop_down_combo.h"
#include "view/list_box_model.h"
#include "view/record_list_view.h"

namespace gui_test {
namespace {

QPoint rowCentre(QListView* view, int row) {
  return view->visualRect(view->model()->index(row, 0)).center();
}

TEST_F(WindowTest, DropDownListsShowTheControlsEntriesAndSelection) {
  auto* combo = widget<QComboBox>("Combo1A");
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), -1);  // the control has nothing selected
  form.Combo1A.setListIndex(2);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(combo->currentText(), "追跡");
  form.Combo1A.setListIndex(-1);
  EXPECT_EQ(combo->currentIndex(), -1);

  // Entries replaced by code: the widget follows, keeping the control's selection.
  form.Combo1A.setListIndex(1);
  form.Combo1A.insertItem(0, "新");
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(combo->currentText(), "攻撃");
  form.Combo1A.clear();
  EXPECT_EQ(combo->count(), 0);
  db::StringList rebuilt;
  rebuilt.append("x");
  rebuilt.append("y");
  form.Combo1A.assignEntries(std::move(rebuilt));
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), -1);  // a combo box would select row 0 by itself
  EXPECT_EQ(combo->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
  EXPECT_TRUE(qobject_cast<QListView*>(combo->view())->uniformItemSizes());
}

TEST_F(WindowTest, APickInADropDownListIsTheUsersChoiceAndShowsWhatTheHandlerLeft) {
  showActive();
  auto* combo = widget<QComboBox>("Combo1ID");
  std::vector<int> clicks;
  // Like the editor's rule for Combo1ID: entry 0 is never left selected.
  form.Combo1ID.Click.connect([&] {
    clicks.push_back(form.Combo1ID.listIndex());
    if (form.Combo1ID.listIndex() == 0) form.Combo1ID.setListIndex(1);
  });
  form.Combo1ID.setListIndex(2);
  clicks.clear();
  combo->setFocus();

  QTest::keyClick(combo, Qt::Key_Down);  // keyboard pick on the closed list
  EXPECT_EQ(form.Combo1ID.listIndex(), 3);
  EXPECT_EQ(combo->currentIndex(), 3);

  combo->showPopup();  // pick from the open list with the keyboard
  QAbstractItemView* popup = combo->view();
  ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }));
  QTest::keyClick(popup, Qt::Key_Home);
  QTest::keyClick(popup, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !popup->isVisible(); }));
  EXPECT_EQ(clicks, (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(form.Combo1ID.listIndex(), 1);
  EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(WindowTest, AClickOnARecordRowIsTheUsersChoice) {
  showActive();
  auto* list = widget<QListView>("List1N");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->uniformItemSizes());
  std::vector<int> clicks;
  // Like the page display: row 0 belongs to the header, so it moves on to row 1.
  form.List1N.Click.connect([&] {
    clicks.push_back(form.List1N.listIndex());
    if (form.List1N.listIndex() == 0) form.List1N.setListIndex(1);
  });

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 7));
  EXPECT_EQ(form.List1N.listIndex(), 7);
  EXPECT_EQ(list->currentIndex().row(), 7);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 7));  // no change
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
  EXPECT_EQ(form.List1N.listIndex(), 1);
  EXPECT_EQ(list->currentIndex().row(), 1);
  ASSERT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
  EXPECT_EQ(list->selectionModel()->selectedIndexes().front().row(), 1);

  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(form.List1N.listIndex(), 3);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 5));
  EXPECT_EQ(form.List1N.listIndex(), 5);
  EXPECT_EQ(list->currentIndex().row(), 5);
  EXPECT_EQ(clicks, (std::vector<int>{7, 0, 1, 2, 3, 5}));
}

TEST_F(WindowTest, ASelectionSetByCodeShowsAndScrollsIntoView) {
  showActive();
  auto* list = widget<QListView>("List1N");
  form.List1N.setListIndex(39);
  EXPECT_EQ(list->currentIndex().row(), 39);
  EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
  form.List1N.setListIndex(-1);
  EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
}

db::StringList records(int count) {
  db::StringList rows;
  rows.reserve(count, size_t(count) * 12);
  rows.append("Link ID Name");
  for (int i = 1; i < count; ++i) rows.append("MOB" + std::to_string(i) + "  28");
  return rows;
}

// Rows read from the control while the record list is shown and painted, with the
// selection at the last row.
qint64 rowsReadToShow(int count) {
  ui::FrSkillNPC form;
  view::MainWindow window(form);
  window.showCentred();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* list = qobject_cast<view::RecordListView*>(window.widget("List1N"));
  const qint64 before = list->listModel()->rowsRead();
  form.List1N.assignEntries(records(count));  // one notification, as the reload makes
  form.List1N.setListIndex(count - 1);
  list->grab();  // paints the visible rows now
  EXPECT_EQ(list->model()->rowCount(), count);
  EXPECT_EQ(list->currentIndex().row(), count - 1);
  return list->listModel()->rowsRead() - before;
}

TEST(RecordListSize, FiveHundredThousandRowsCostNoMoreToShowThanFiveHundred) {
  const qint64 small = rowsReadToShow(500);
  const qint64 large = rowsReadToShow(500000);
  EXPECT_GT(small, 0);
  EXPECT_LE(large, small);
}

// The marks of every row at once (a replacement across records) are told to the
// item view for the rows in view alone, and those show them; a row scrolled to
// later reads its mark then.
TEST(RecordListSize, MarksOfEveryRowAtOnceAreToldForTheRowsInView) {
  ui::FrSkillNPC form;
  view::MainWindow window(form);
  window.showCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* list = qobject_cast<view::RecordListView*>(window.widget("List1N"));
  constexpr int kRows = 500000;
  form.List1N.assignEntries(records(kRows));
  form.List1N.setListIndex(1000);
  std::vector<std::pair<int, int>> told;
  QObject::connect(list->model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& first, const QModelIndex& last) {
                     told.emplace_back(first.row(), last.row());
                   });
  std::vector<std::pair<int32_t, bool>> marks;
  for (int32_t row = 0; row < kRows; ++row) marks.emplace_back(row, true);
  form.List1N.setEntryMarks(marks, "marked");
  ASSERT_EQ(told.size(), 1u);
  const int firstInView = list->indexAt(QPoint(1, 1)).row();
  EXPECT_LE(told[0].first, firstInView);
  EXPECT_GE(told[0].first, firstInView - 1);
  EXPECT_LT(told[0].second - told[0].first, 200) << "the rows in view, not all of them";
  EXPECT_EQ(list->model()->index(firstInView, 0).data(Qt::AccessibleDescriptionRole).toString(),
            "marked");
  EXPECT_EQ(list->model()->index(kRows - 1, 0).data(Qt::AccessibleDescriptionRole).toString(),
            "marked");
}

TEST(RecordListSize, AMillionRowsRebuiltAtOnceKeepTheControlsSelection) {
  ui::FrSkillNPC form;
  view::MainWindow window(form);
  window.showCentred();
  auto* list = qobject_cast<QListView*>(window.widget("List1N"));
  form.List1N.assignEntries(records(1000000));
  EXPECT_EQ(list->model()->rowCount(), 1000000);
  EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
  form.List1N.setListIndex(999999);
  EXPECT_EQ(list->currentIndex().row(), 999999);
  form.List1N.removeItem(0);  // the selection moves up with its row
  EXPECT_EQ(list->currentIndex().row(), 999998);
}

// Rows are placed by arithmetic, not laid out: a row selected far down (the new
// last page after an add) is in view at once, and the bar reaches every row.
TEST(RecordListSize, AFarRowSelectedIsInViewAtOnce) {
  ui::FrSkillNPC form;
  form.List1N.assignEntries(records(300000));
  form.List1N.setListIndex(1);
  view::MainWindow window(form);
  window.showCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* list = qobject_cast<QListView*>(window.widget("List1N"));
  const QModelIndex last = list->model()->index(299999, 0);
  form.List1N.setListIndex(299999);
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(last).center()));
  EXPECT_EQ(list->indexAt(list->visualRect(last).center()), last);
  EXPECT_EQ(list->currentIndex().row(), 299999);
  EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());

  // The keyboard walks the rows a page at a time, and Home goes back to the top.
  list->setFocus();
  const int page = list->verticalScrollBar()->pageStep();
  ASSERT_GT(page, 1);
  QTest::keyClick(list, Qt::Key_PageUp);
  EXPECT_EQ(form.List1N.listIndex(), 299999 - page);
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(form.List1N.listIndex(), 0);
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(form.List1N.listIndex(), 299999);
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(last).center()));
}

TEST(DropDownSize, AComboBoxSizesItselfWithoutReadingItsEntries) {
  ui::FrSkillNPC form;
  db::StringList names;
  for (int i = 0; i < 50000; ++i) names.append("モンスター" + std::to_string(i));
  form.Combo1N.assignEntries(std::move(names));
  view::MainWindow window(form);
  window.showCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* combo = qobject_cast<view::DropDownCombo*>(window.widget("Combo1N"));
  combo->sizeHint();
  combo->minimumSizeHint();
  combo->grab();
  EXPECT_LT(combo->listModel()->rowsRead(), 10);
  // Opening it reads a page of rows, not all of them.
  form.Combo1N.setListIndex(40000);
  combo->showPopup();
  ASSERT_TRUE(waitUntil([&] { return combo->view()->isVisible(); }));
  combo->view()->grab();
  EXPECT_LT(combo->listModel()->rowsRead(), 200);
  combo->hidePopup();
}

// A letter typed into the open list finds its row through the control's folded
// index: it reads no more rows at 50 000 entries than at 120, and the pick is the
// first entry from the current one that starts with the letter, letter case ignored.
struct TypedSearch {
  int rowFound;
  qint64 rowsRead;
  int32_t picked;
};

TypedSearch typeIntoOpenList(int count) {
  ui::FrSkillNPC form;
  db::StringList names;
  for (int i = 0; i < count; ++i)
    names.append(i == count - 10 || i == 3 ? "Zigzag" + std::to_string(i)
                                           : "青いモチモチ" + std::to_string(i));
  form.Combo1N.assignEntries(std::move(names));
  form.Combo1N.setListIndex(5);
  view::MainWindow window(form);
  window.showCentred();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* combo = qobject_cast<view::DropDownCombo*>(window.widget("Combo1N"));
  combo->showPopup();
  EXPECT_TRUE(waitUntil([&] { return combo->view()->isVisible(); }));
  combo->view()->grab();
  const qint64 before = combo->listModel()->rowsRead();
  QTest::keyClick(combo->view(), Qt::Key_Z);  // lower case: "z" finds "Zigzag"
  TypedSearch result{combo->view()->currentIndex().row(), combo->listModel()->rowsRead() - before,
                     -1};
  QTest::keyClick(combo->view(), Qt::Key_Return);
  result.picked = form.Combo1N.listIndex();
  return result;
}

TEST(DropDownSize, ALetterTypedIntoTheOpenListCostsTheSameAt120And50000Entries) {
  const TypedSearch small = typeIntoOpenList(120);
  const TypedSearch large = typeIntoOpenList(50000);
  EXPECT_EQ(small.rowFound, 110);
  EXPECT_EQ(large.rowFound, 49990);
  EXPECT_EQ(small.picked, 110);
  EXPECT_EQ(large.picked, 49990);
  EXPECT_LE(large.rowsRead, small.rowsRead + 2);
  EXPECT_LT(large.rowsRead, 100);
}

}  // namespace
}  // namespace gui_test
