#include "view/record_list_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "view/control_bindings.h"
#include "view/list_box_model.h"

namespace view {

RecordListView::RecordListView(ui::ListBox& list, QWidget* parent)
    : QListView(parent), list_(list), model_(new ListBoxModel(list, this)) {
  setObjectName(toQString(list.name()));
  setUniformItemSizes(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setModel(model_);
  setEnabled(list.enabled());
  showSelection();

  observe(list, this, [this](ui::Property changed) {
    if (changed == ui::Property::Entries) showEntries();
    if (changed == ui::Property::EntriesAppended) model_->entriesAppended();
    if (changed == ui::Property::EntryText || changed == ui::Property::EntryMark)
      model_->entryChanged(list_.changedEntry());
    // Only the rows in view: the item view would measure every row of the range,
    // a million for a replacement across records, each time a part of them is marked.
    if (changed == ui::Property::EntryMarks)
      model_->rowsChanged(firstShownRow(), firstShownRow() + rowsPerPage());
    if (changed == ui::Property::EntryRemoved)
      showRowChange([&] { model_->entryRemoved(list_.changedEntry()); });
    if (changed == ui::Property::EntryInserted)
      showRowChange([&] { model_->entryInserted(list_.changedEntry()); });
    if (changed == ui::Property::Selection) showSelection();
    showState(list_, this, changed);
  });
}

// Runs a change of rows with showingSelection_ set. The change may come from a handler of the
// user's own click, while inUserAction_ is still true; without the guard the shifted current row
// would be sent to the control as a new choice.
template <class Change>
void RecordListView::showRowChange(Change change) {
  {
    // The item view moves its current row along; the control's selection is shown after.
    const QScopedValueRollback guard(showingSelection_, true);
    change();
  }
  showSelection();
}

void RecordListView::showEntries() {
  {
    // Guarded for the same reason as in showRowChange: a current row lost or moved by the new
    // entries is not the user's doing.
    const QScopedValueRollback guard(showingSelection_, true);
    model_->entriesChanged();
  }
  showSelection();
}

void RecordListView::showSelection() {
  const QScopedValueRollback guard(showingSelection_, true);
  const int row = list_.listIndex();
  // A negative listIndex means that no row is selected; clear() drops the current row as well as
  // the selection.
  if (row < 0) {
    selectionModel()->clear();
    return;
  }
  const QModelIndex index = model_->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  // Before the view is shown its height is not yet its own, so the row is scrolled
  // to when it is shown.
  if (isVisible()) scrollTo(index);
}

void RecordListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

void RecordListView::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  // The window tells of the list itself once its focus is set, after this event:
  // the row's focus follows it, so that the row is what a screen reader reads.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus()) tellAccessibility(QAccessible::Focus, currentIndex());
      },
      Qt::QueuedConnection);
}

// --- the rows' places -----------------------------------------------------------

int RecordListView::rowCount() const {
  return model_->rowCount(rootIndex());
}

// Asks the delegate for the size of row 0 alone and lets it stand for all rows. An empty list
// leaves size at -1 by -1, which gives the font's height and a width of 0. The height is at least
// 1, so it can be divided by and is never mistaken for the 0 that means unmeasured.
void RecordListView::measureRows() const {
  QSize size;
  if (rowCount() > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    size = itemDelegate()->sizeHint(option, model_->index(0, 0, rootIndex()));
  }
  rowHeight_ = std::max(size.height(), std::max(1, fontMetrics().height()));
  contentWidth_ = std::max(0, size.width());
}

int RecordListView::rowHeight() const {
  if (rowHeight_ == 0) measureRows();
  return rowHeight_;
}

int RecordListView::contentWidth() const {
  // Both sizes are measured together, so rowHeight_ tells for the width too.
  if (rowHeight_ == 0) measureRows();
  // Never narrower than the viewport, so a click to the right of a short text still hits its row.
  return std::max(contentWidth_, viewport()->width());
}

int RecordListView::rowsPerPage() const {
  // A row cut off at the bottom does not count: 105 pixels with rows of 20 make 5. A viewport
  // lower than one row still gives 1, so that paging moves on.
  return std::max(1, viewport()->height() / rowHeight());
}

int RecordListView::firstShownRow() const {
  return verticalScrollBar()->value();
}

QRect RecordListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) return QRect();
  const int h = rowHeight();
  // In 64 bits: a row far from the viewport may lie outside int's reach in pixels.
  const qint64 y = qint64(index.row() - firstShownRow()) * h;
  // Half of int's range leaves room to add the height to y. With rows of 20 pixels, a row
  // 100,000,000 below the first shown one would lie at 2,000,000,000 and is placed at
  // 1,073,741,823 instead, still far out of sight.
  const qint64 reach = std::numeric_limits<int>::max() / 2;
  return QRect(-horizontalOffset(), int(std::clamp(y, -reach, reach)), contentWidth(), h);
}

QModelIndex RecordListView::indexAt(const QPoint& point) const {
  // A negative y needs its own test, since division rounds towards zero: -5 / 20 is 0 and would
  // hit the first shown row.
  if (point.y() < 0 || point.x() + horizontalOffset() >= contentWidth()) return QModelIndex();
  const int row = firstShownRow() + point.y() / rowHeight();
  if (row >= rowCount()) return QModelIndex();
  return model_->index(row, 0, rootIndex());
}

void RecordListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.parent() != rootIndex()) return;
  updateGeometries();  // the rows may have changed since the last layout
  const int row = index.row();
  const int page = rowsPerPage();
  const int top = firstShownRow();
  int wanted = top;
  switch (hint) {
    case PositionAtTop:
      wanted = row;
      break;
    case PositionAtBottom:
      // The row becomes the last whole one on the page: row 30 with a page of 10 gives 21, which
      // shows 21 to 30.
      wanted = row - page + 1;
      break;
    case PositionAtCenter:
      wanted = row - page / 2;
      break;
    // A row already wholly shown leaves the bar alone; otherwise it moves as little as possible.
    // With top 10 and a page of 5, row 17 gives 13, which shows 13 to 17.
    case EnsureVisible:
      if (row < top) wanted = row;
      if (row >= top + page) wanted = row - page + 1;
      break;
  }
  // The bar clamps the value to its range, so the cases above need not: row 2 centred on a page of
  // 10 asks for -3 and gets 0.
  verticalScrollBar()->setValue(wanted);
}

void RecordListView::doItemsLayout() {
  rowHeight_ = 0;  // the font, the style or the rows may have changed
  updateGeometries();
  // The item view's own: it ends the pending layout and repaints; the list view's
  // layout of every row is what this view does without.
  QAbstractItemView::doItemsLayout();
}

void RecordListView::reset() {
  rowHeight_ = 0;  // new rows: the first of them gives the size
  QListView::reset();
}

void RecordListView::updateGeometries() {
  const int rows = rowCount();
  const int page = rowsPerPage();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setSingleStep(1);
  vertical->setPageStep(page);
  // The largest value puts the last row at the bottom of the page: 1000 rows with 20 a page stop
  // at 980.
  vertical->setRange(0, std::max(0, rows - page));
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setSingleStep(rowHeight());
  horizontal->setPageStep(viewport()->width());
  horizontal->setRange(0, rows > 0 ? contentWidth() - viewport()->width() : 0);
  // The list view's own version is passed over, because it would set the bars from the layout that
  // this view does not keep.
  QAbstractItemView::updateGeometries();
}

void RecordListView::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);  // and updateGeometries
}

void RecordListView::scrollContentsBy(int dx, int dy) {
  // The vertical bar counts rows, the horizontal one pixels.
  QAbstractItemView::scrollContentsBy(dx, dy * rowHeight());
}

int RecordListView::horizontalOffset() const {
  return horizontalScrollBar()->value();
}

int RecordListView::verticalOffset() const {
  return firstShownRow() * rowHeight();
}

QModelIndex RecordListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = rowCount();
  if (rows == 0) return QModelIndex();
  const QModelIndex current = currentIndex();
  // With no current row, whichever key was pressed leads to the first row.
  if (!current.isValid()) return model_->index(0, 0, rootIndex());
  int row = current.row();
  switch (action) {
    case MoveUp:
    case MovePrevious:
      --row;
      break;
    case MoveDown:
    case MoveNext:
      ++row;
      break;
    case MovePageUp:
      row -= rowsPerPage();
      break;
    case MovePageDown:
      row += rowsPerPage();
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = rows - 1;
      break;
    case MoveLeft:
    case MoveRight:
      break;  // one column
  }
  // Steps past either end stop at it: with 8 rows and a page of 5, Page Down from row 5 gives 10,
  // clamped to 7.
  return model_->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

// Selects the rows that a rectangle in viewport coordinates touches. With rows of 20 and row 10
// shown first, y from 25 to 65 covers rows 11 to 13. A rectangle below the last row or right of
// the content gives an empty selection, which is still passed on so that a command that clears
// does so.
void RecordListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const QRect rows = rect.normalized();
  const int last = rowCount() - 1;
  const int first = firstShownRow() + std::max(0, rows.top()) / rowHeight();
  const int end = std::min(last, firstShownRow() + std::max(0, rows.bottom()) / rowHeight());
  QItemSelection selection;
  if (first <= end && rows.left() + horizontalOffset() < contentWidth())
    selection.select(model_->index(first, 0, rootIndex()), model_->index(end, 0, rootIndex()));
  selectionModel()->select(selection, command);
}

QRegion RecordListView::visualRegionForSelection(const QItemSelection& selection) const {
  const int shownFirst = firstShownRow();
  // One row more than the whole ones, to take in the row cut off at the bottom.
  const int shownLast = shownFirst + rowsPerPage();
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (range.parent() != rootIndex() || range.left() > 0) continue;
    const int top = std::max(range.top(), shownFirst);
    const int bottom = std::min(range.bottom(), shownLast);
    if (top > bottom) continue;
    const QRect first = visualRect(model_->index(top, 0, rootIndex()));
    // The rows of a range touch each other, so one rectangle covers them: for rows 3 to 5 of 20
    // pixels, the first one's bottom edge moves down by 40.
    region += first.adjusted(0, 0, 0, (bottom - top) * rowHeight());
  }
  return region;
}

QSize RecordListView::viewportSizeHint() const {
  return QAbstractItemView::viewportSizeHint();
}

void RecordListView::paintEvent(QPaintEvent* event) {
  const int rows = rowCount();
  if (rows == 0) return;
  QPainter painter(viewport());
  QStyleOptionViewItem base;
  initViewItemOption(&base);
  const QStyle::State state = base.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QRect area = event->rect();
  const int h = rowHeight();
  // Only rows touching the area to repaint are drawn, so the cost does not grow with the list.
  // With row 100 shown first and rows of 20, an area from y 40 to 99 draws rows 102 to 104.
  const int first = firstShownRow() + std::max(0, area.top()) / h;
  const int last = std::min(rows - 1, firstShownRow() + std::max(0, area.bottom()) / h);
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model_->index(row, 0, rootIndex());
    // A fresh copy for each row keeps the selected and focus states of one from reaching the next.
    QStyleOptionViewItem option = base;
    option.rect = visualRect(index);
    option.state = state;
    if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

void RecordListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
  if (topLeft.row() == 0) rowHeight_ = 0;  // the row that gives every row its size
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void RecordListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  // A new first row gives the size, so the old measure is dropped before anything below asks for
  // it.
  if (start == 0) rowHeight_ = 0;
  QAbstractItemView::rowsInserted(parent, start, end);
  updateGeometries();
  viewport()->update();
}

void RecordListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  // The old first row is still in the model here, so a measure taken before the removal would be
  // stale; the scheduled doItemsLayout drops it again.
  if (start == 0) rowHeight_ = 0;
  scheduleDelayedItemsLayout();  // the bars' ranges once the rows are gone
}

// --- the user's actions ------------------------------------------------------------

void RecordListView::tellAccessibility(int event, const QModelIndex& index) {
  if (!QAccessible::isActive() || !index.isValid()) return;
  QAccessibleEvent told(this, QAccessible::Event(event));
  told.setChild(index.row());
  QAccessible::updateAccessibility(&told);
}

void RecordListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The item view's own, not the list view's: that one's event names the list.
  QAbstractItemView::currentChanged(current, previous);
  if (hasFocus()) tellAccessibility(QAccessible::Focus, current);
  if (inUserAction_ && !showingSelection_ && current.isValid()) list_.userSelect(current.row());
}

void RecordListView::selectionChanged(const QItemSelection& selected,
                                      const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!deselected.isEmpty())
    tellAccessibility(QAccessible::SelectionRemove, deselected.indexes().value(0));
  if (!selected.isEmpty())
    tellAccessibility(QAccessible::SelectionAdd, selected.indexes().value(0));
}

// The item view moves the current row first and the selection after it; the
// control's handlers may meanwhile have chosen another row, which is shown last.
template <class Handler>
void RecordListView::asUserAction(Handler handler) {
  {
    const QScopedValueRollback guard(inUserAction_, true);
    handler();
  }
  // Nothing is done when view and control already agree, since showSelection would also scroll. If
  // a click on row 3 makes a handler choose row 7, Qt may still select 3 afterwards; the mismatch
  // is found here and 7 is shown.
  if (!showsControlSelection()) showSelection();
}

bool RecordListView::showsControlSelection() const {
  const int row = list_.listIndex();
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // Without a selected row in the control only the view's selection counts; a current row may
  // remain.
  if (row < 0) return selected.isEmpty();
  return currentIndex().row() == row && selected.size() == 1 && selected.front().row() == row;
}

void RecordListView::mousePressEvent(QMouseEvent* event) {
  asUserAction([&] { QListView::mousePressEvent(event); });
}

void RecordListView::mouseMoveEvent(QMouseEvent* event) {
  // Moving without the left button chooses nothing, so it is neither reported nor followed by a
  // check of the selection.
  if (!(event->buttons() & Qt::LeftButton)) {
    QListView::mouseMoveEvent(event);
    return;
  }
  asUserAction([&] { QListView::mouseMoveEvent(event); });
}

void RecordListView::mouseReleaseEvent(QMouseEvent* event) {
  asUserAction([&] { QListView::mouseReleaseEvent(event); });
}

void RecordListView::mouseDoubleClickEvent(QMouseEvent* event) {
  asUserAction([&] { QListView::mouseDoubleClickEvent(event); });
}

// Arrow keys, pages, Home and End, and typing the start of a row's text.
void RecordListView::keyPressEvent(QKeyEvent* event) {
  asUserAction([&] { QListView::keyPressEvent(event); });
}

// Wrapped like the keys, so that a move of the current row brought about by an input method would
// reach the control too.
void RecordListView::inputMethodEvent(QInputMethodEvent* event) {
  asUserAction([&] { QListView::inputMethodEvent(event); });
}

}  // namespace view
