#pragma once
// A list model over the entries of a list control, without a copy of them: the
// rows are read from the control when a view paints them, so a list of a million
// entries costs the view no more than one of a hundred.
#include <QAbstractListModel>
#include <QColor>

#include "ui/list_box.h"

namespace view {

// The background of a row with a mark: amber, as a changed line reads, far from
// the selection's blue, and light enough for the list's blue text.
inline const QColor kUnsavedRowTint{0xFF, 0xE3, 0x9A};

class ListBoxModel : public QAbstractListModel {
  Q_OBJECT

 public:
  ListBoxModel(const ui::ListBox& list, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The index of a row without the generic checks, which cost two virtual calls a
  // row: a list view asks for every row each time it lays them out.
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  // The text, and for a row with a mark (ListBox::entryMark) the mark as its
  // description, its tooltip and the amber background kUnsavedRowTint.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A view's keyboard search (the first row from the current one that starts
  // with the typed text, letter case ignored) goes to the control's folded index
  // instead of reading row after row; other searches are the model's own.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                              Qt::MatchWrap)) const override;

  // The control's entries changed (added, inserted, removed, replaced, rebuilt):
  // the views start over from the control.
  void entriesChanged();
  // Entries were added at the end: the views keep the rows they have.
  void entriesAppended();
  // The text of one row changed, or its mark.
  void entryChanged(int row);
  // Rows first … last read otherwise (the marks of many rows changed): the views
  // read those again; rows outside them are read when they are shown.
  void rowsChanged(int first, int last);
  // One row left, or came in; the others keep what the views know of them.
  void entryRemoved(int row);
  void entryInserted(int row);

  // How many row texts the views have read so far: what showing the list cost.
  qint64 rowsRead() const { return rowsRead_; }

 private:
  const ui::ListBox& list_;
  int rows_;  // the rows the views were told of
  mutable qint64 rowsRead_ = 0;
};

}  // namespace view
