/*
 * Serves a list control's entries to Qt views, reading texts and marks from the control at each
 * request. The row count is the model's own, rows_, and changes only between Qt's begin and end
 * calls, so that views never meet a count they were not told of. Whoever changes the control must
 * therefore call the matching notice afterwards.
 */
#include "view/list_box_model.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <algorithm>

namespace view {

ListBoxModel::ListBoxModel(const ui::ListBox& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(list.count()) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QModelIndex ListBoxModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= rows_) return {};
  return createIndex(row, column);
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0) return {};
  if (role == Qt::AccessibleDescriptionRole || role == Qt::ToolTipRole ||
      role == Qt::BackgroundRole) {
    // Asked first, so a list without marks answers these frequent requests without looking up a
    // row.
    if (!list_.hasEntryMarks()) return {};
    const std::string_view mark = list_.entryMark(index.row());
    if (mark.empty()) return {};
    if (role != Qt::BackgroundRole) return QString::fromUtf8(mark.data(), qsizetype(mark.size()));
    return QBrush(kUnsavedRowTint);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole) return {};
  // Counts reads of texts only; requests for marks have returned above.
  ++rowsRead_;
  const std::string_view text = list_.entry(index.row());
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QModelIndexList ListBoxModel::match(const QModelIndex& start, int role, const QVariant& value,
                                    int hits, Qt::MatchFlags flags) const {
  // Each condition names something the control's index can answer: one hit, a prefix, letter case
  // ignored, a string. Any other search falls through to Qt's row by row one. The typed text is
  // passed as UTF-8, the encoding the entries are read in.
  const bool keyboardSearch = role == Qt::DisplayRole && hits == 1 && start.isValid() &&
                              start.model() == this &&
                              (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith &&
                              !(flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive)) &&
                              value.metaType() == QMetaType::fromType<QString>();
  if (!keyboardSearch) return QAbstractListModel::match(start, role, value, hits, flags);
  const int row =
      list_.findPrefix(value.toString().toStdString(), start.row(), flags & Qt::MatchWrap);
  if (row < 0) return {};
  return {createIndex(row, 0)};
}

// The control already holds the new entries here. With rows_ at 3 and a count of 5, rows 3 to 4
// are announced; a count that has not grown announces nothing.
void ListBoxModel::entriesAppended() {
  const int count = list_.count();
  if (count <= rows_) return;
  beginInsertRows(QModelIndex(), rows_, count - 1);
  rows_ = count;
  endInsertRows();
}

void ListBoxModel::entryChanged(int row) {
  const QModelIndex changed = index(row, 0);
  if (changed.isValid()) emit dataChanged(changed, changed);
}

void ListBoxModel::rowsChanged(int first, int last) {
  // For ten rows, -2 to 20 becomes 0 to 9. In an empty model last becomes -1 and nothing is sent.
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  if (first <= last) emit dataChanged(index(first, 0), index(last, 0));
}

void ListBoxModel::entryRemoved(int row) {
  if (row < 0 || row >= rows_) return;
  beginRemoveRows(QModelIndex(), row, row);
  --rows_;
  endRemoveRows();
}

void ListBoxModel::entryInserted(int row) {
  // A row equal to rows_ is allowed, unlike in a removal: it inserts at the end.
  if (row < 0 || row > rows_) return;
  beginInsertRows(QModelIndex(), row, row);
  ++rows_;
  endInsertRows();
}

void ListBoxModel::entriesChanged() {
  // A reset makes views drop their selection and current row, which the narrower notices above
  // avoid.
  beginResetModel();
  rows_ = list_.count();
  endResetModel();
}

}  // namespace view
