#include "ui/qt/record_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "ui/qt/control_bindings.h"
#include "ui/qt/list_box_model.h"

namespace view {

RecordListView::RecordListView(ui::ListBox& list, QWidget* parent)
    : QListView(parent), list_(list), model_(new ListBoxModel(list, this)) {
  setObjectName(toQString(list.name()));
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setModel(model_);
  setEnabled(list.enabled());
  showSelection();

  observe(list, this, [this](ui::Property changed) {
    if (changed == ui::Property::Entries) showEntries();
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
  // Scrolling lays out every row first. Before the view is shown that layout would
  // be thrown away (the font set after construction asks for a new one), so the
  // row is scrolled to once, when the view is shown.
  if (isVisible()) scrollTo(index);
}

void RecordListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  if (currentIndex().isValid()) scrollTo(currentIndex());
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
