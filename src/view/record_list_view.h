#pragma once
// The widget of the record list: a list view whose rows all have the height of the
// first, placed by arithmetic instead of a layout, so a list of a million records
// shows, scrolls and jumps to its last row as fast as one of 500 and costs no memory
// a row (the list view's own layout keeps two ints a row, laid out in batches
// after the window shows). A click on a row or a move by the keyboard goes to the
// control as userSelect; after each of the user's actions, and whenever code sets
// the selection, the view shows the control's selection. A screen reader hears the
// current row, with its mark, on focus and on every move.
#include <QListView>

#include "ui/list_box.h"

namespace view {

class ListBoxModel;

class RecordListView : public QListView {
  Q_OBJECT

 public:
  RecordListView(ui::ListBox& list, QWidget* parent);
  ListBoxModel* listModel() const { return model_; }

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;
  void reset() override;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

  // The rows' places, by arithmetic: the list view's layout never runs.
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  QSize viewportSizeHint() const override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  void showEntries();
  // Tells a screen reader of the row as the list's child: the list view finds a
  // row's place through its layout, which never runs here, and would name the list.
  void tellAccessibility(int event, const QModelIndex& index);
  template <class Change>
  void showRowChange(Change change);
  void showSelection();
  bool showsControlSelection() const;
  template <class Handler>
  void asUserAction(Handler handler);

  int rowCount() const;
  // The height of every row and the width of the rows' content: the first row's.
  int rowHeight() const;
  int contentWidth() const;
  void measureRows() const;
  // Rows wholly in the viewport, at least one.
  int rowsPerPage() const;
  int firstShownRow() const;

  ui::ListBox& list_;
  ListBoxModel* model_;
  bool inUserAction_ = false;
  bool showingSelection_ = false;
  mutable int rowHeight_ = 0;  // 0: to be measured
  mutable int contentWidth_ = 0;
};

}  // namespace view
