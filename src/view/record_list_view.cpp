#include "view/record_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "view/control_bindings.h"
#include "view/list_box_model.h"

namespace view {

namespace {
constexpr int kLayoutBatchRows = 4096;
}  // namespace

RecordListView::RecordListView(ui::ListBox& list, QWidget* parent)
    : QListView(parent), list_(list), model_(new ListBoxModel(list, this)) {
  setObjectName(toQString(list.name()));
  setUniformItemSizes(true);
  // Laying out a million rows in one pass costs tens of milliseconds before the
  // window can show; in batches the first rows show at once and the rest follow.
  setLayoutMode(QListView::Batched);
  setBatchSize(kLayoutBatchRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setModel(model_);
  setEnabled(list.enabled());
  showSelection();

  observe(list, this, [this](ui::Property changed) {
    if (changed == ui::Property::Entries) showEntries();
    if (changed == ui::Property::EntriesAppended) model_->entriesAppended();
    if (changed == ui::Property::EntryText) model_->entryChanged(list_.changedEntry());
    if (changed == ui::Property::Selection) showSelection();
    showState(list_, this, changed);
  });
}

void RecordListView::showEntries() {
  {
    const QScopedValueRollback guard(showingSelection_, true);
    model_->entriesChanged();
  }
  showSelection();
}

void RecordListView::showSelection() {
  const QScopedValueRollback guard(showingSelection_, true);
  const int row = list_.listIndex();
  if (row < 0) {
    selectionModel()->clear();
    return;
  }
  const QModelIndex index = model_->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  // Before the view is shown a layout would be thrown away (the font set after
  // construction asks for a new one), so the row is scrolled to when it is shown.
  if (isVisible()) scrollToCurrent();
}

void RecordListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  scrollToCurrent();
}

void RecordListView::scrollToCurrent() {
  pendingScroll_ = currentIndex();
  scrollWhenLaidOut();
}

// A row that the batched layout has not reached yet has no place to scroll to;
// each batch of the layout (a timer event) tries again.
void RecordListView::scrollWhenLaidOut() {
  if (!pendingScroll_.isValid()) return;
  const QModelIndex index = pendingScroll_;
  if (visualRect(index).isEmpty()) return;
  pendingScroll_ = QPersistentModelIndex();
  scrollTo(index);
}

void RecordListView::timerEvent(QTimerEvent* event) {
  QListView::timerEvent(event);
  scrollWhenLaidOut();
}

void RecordListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (inUserAction_ && !showingSelection_ && current.isValid()) list_.userSelect(current.row());
}

// The item view moves the current row first and the selection after it; the
// control's handlers may meanwhile have chosen another row, which is shown last.
template <class Handler>
void RecordListView::asUserAction(Handler handler) {
  {
    const QScopedValueRollback guard(inUserAction_, true);
    handler();
  }
  if (!showsControlSelection()) showSelection();
}

bool RecordListView::showsControlSelection() const {
  const int row = list_.listIndex();
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (row < 0) return selected.isEmpty();
  return currentIndex().row() == row && selected.size() == 1 && selected.front().row() == row;
}

void RecordListView::mousePressEvent(QMouseEvent* event) {
  asUserAction([&] { QListView::mousePressEvent(event); });
}

void RecordListView::mouseMoveEvent(QMouseEvent* event) {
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

void RecordListView::inputMethodEvent(QInputMethodEvent* event) {
  asUserAction([&] { QListView::inputMethodEvent(event); });
}

}  // namespace view
