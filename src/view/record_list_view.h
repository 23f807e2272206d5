#pragma once
// The widget of the record list: a list view with rows of one height over a model
// of the control's entries, so a list of 500 000 records shows as fast as one of
// 500; the rows are laid out in batches from the event loop, so the window shows
// before a long list is laid out to its end. A click on a row or a move by the keyboard goes to the
// control as userSelect; after each of the user's actions, and whenever code sets the selection,
// the view shows the control's selection.
#include <QListView>
#include <QPersistentModelIndex>

#include "ui/list_box.h"

namespace view {

class ListBoxModel;

class RecordListView : public QListView {
  Q_OBJECT

 public:
  RecordListView(ui::ListBox& list, QWidget* parent);
  ListBoxModel* listModel() const { return model_; }

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void showEntries();
  void showSelection();
  bool showsControlSelection() const;
  void scrollToCurrent();
  void scrollWhenLaidOut();
  template <class Handler>
  void asUserAction(Handler handler);

  ui::ListBox& list_;
  ListBoxModel* model_;
  bool inUserAction_ = false;
  bool showingSelection_ = false;
  // The row to scroll to once the batches of the layout have reached it.
  QPersistentModelIndex pendingScroll_;
};

}  // namespace view
