#include "view/list_box_model.h"

namespace view {

ListBoxModel::ListBoxModel(const ui::ListBox& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_.count();
}

QModelIndex ListBoxModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= list_.count()) return {};
  return createIndex(row, column);
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole) return {};
  ++rowsRead_;
  const std::string_view text = list_.entry(index.row());
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListBoxModel::entriesChanged() {
  beginResetModel();
  endResetModel();
}

}  // namespace view
