#include "view/drop_down_combo.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <algorithm>

#include "view/control_bindings.h"
#include "view/drop_down_accessible.h"
#include "view/list_box_model.h"

namespace view {

namespace {
// The list drops down below the box, a page of rows at a time, as a drop-down
// list does, instead of a menu-like popup that measures every entry for its
// width and height each time it opens.
class DropDownStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  // The narrow boxes of the design (the monster id is 55 pixels wide) need every
  // pixel for their text: a slimmer arrow, and the text close to the frame.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox) return rect;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int slimArrow = std::min(arrow.width(), kSlimArrowWidth);
    if (part == SC_ComboBoxArrow) rect.setLeft(arrow.right() + 1 - slimArrow);
    if (part == SC_ComboBoxEditField) {
      rect.setLeft(std::max(option->rect.left() + 2, rect.left() - 2));
      rect.setRight(arrow.right() - slimArrow);
    }
    return rect;
  }

 private:
  static constexpr int kSlimArrowWidth = 13;
};

QStyle* dropDownStyle() {
  // One for the whole program; it lives as long as the application object.
  static QPointer<QStyle> style;
  if (!style) {
    style = new DropDownStyle;
    style->setParent(qApp);
  }
  return style;
}

// Makes the accessible object of each box; installed once per program, before the
// first box is asked for one.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(DropDownCombo::staticMetaObject.className()))
    return accessibleOfDropDown(static_cast<QComboBox*>(object));
  return nullptr;
}

void installAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(makeAccessible);
    return true;
  }();
  (void)installed;
}
}  // namespace

DropDownCombo::DropDownCombo(ui::ListBox& list, QWidget* parent, const std::optional<QFont>& font)
    : QComboBox(parent), list_(list), model_(new ListBoxModel(list, this)) {
  installAccessibleFactory();
  setObjectName(toQString(list.name()));
  if (font) setFont(*font);
  setEditable(false);
  setStyle(dropDownStyle());
  // A fixed geometry, and a size hint that reads no entry.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(1);
  if (auto* popup = qobject_cast<QListView*>(view())) popup->setUniformItemSizes(true);
  {
    const QSignalBlocker blocker(this);
    setModel(model_);
  }
  showSelection();
  toldIndex_ = currentIndex();
  setEnabled(list.enabled());

  observe(list, this, [this](ui::Property changed) {
    if (changed == ui::Property::Entries || changed == ui::Property::EntriesAppended ||
        changed == ui::Property::EntryText || changed == ui::Property::EntryRemoved ||
        changed == ui::Property::EntryInserted)
      showEntries();
    if (changed == ui::Property::Selection) showSelection();
    showState(list_, this, changed);
  });
  connect(this, &QComboBox::activated, this, [this](int row) {
    list_.userSelect(row);
    showSelection();
  });
}

void DropDownCombo::showEntries() {
  const QSignalBlocker blocker(this);
  model_->entriesChanged();
  // A combo box selects its first row after a reset; the control decides.
  showSelection();
}

void DropDownCombo::showSelection() {
  const QSignalBlocker blocker(this);
  if (currentIndex() != list_.listIndex()) setCurrentIndex(list_.listIndex());
  tellShownEntry();
}

void DropDownCombo::tellShownEntry() {
  if (toldIndex_ == currentIndex()) return;
  toldIndex_ = currentIndex();
  if (!QAccessible::isActive()) return;
  // The entry of the popup list takes the focus for the screen reader, as the
  // entry of an open list would: it is read with its text. The keyboard stays.
  if (!hasFocus() || toldIndex_ < 0) return;
  QAccessibleEvent event(view(), QAccessible::Focus);
  event.setChild(toldIndex_);
  QAccessible::updateAccessibility(&event);
}

}  // namespace view
