#include "view/drop_down_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <algorithm>

namespace view {

namespace {

// A drop-down list as a combo box whose text is the entry it shows. Qt's own
// combo box publishes that entry only through its popup list's selection, which
// the screen reader cannot read from Qt.
class DropDownAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit DropDownAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
  QString shown() const { return box()->currentText(); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // As Qt names a combo box on Linux: by its entry (the caption labels it), by the
  // caption while it shows none.
  QString text(QAccessible::Text t) const override {
    if ((t == QAccessible::Name || t == QAccessible::Value) && !shown().isEmpty()) return shown();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.expandable = true;
    st.expanded = box()->view()->isVisible();
    st.collapsed = !st.expanded;
    return st;
  }

  // The entries stay published as the popup list, the one child.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == box()->view() ? 0 : -1;
  }

  // The text: the shown entry, read only, without a caret or selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString all = shown();
    start = std::clamp(start, 0, int(all.size()));
    end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return int(shown().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }
};

}  // namespace

QAccessibleInterface* accessibleOfDropDown(QComboBox* box) {
  return new DropDownAccessible(box);
}

}  // namespace view
