#pragma once
// What a screen reader reads of a drop-down list (DropDownCombo makes it for each
// of its boxes): its caption, then the entry it shows (the box's text), with its
// popup list as its one child.
#include <QAccessibleInterface>
#include <QComboBox>

namespace view {

QAccessibleInterface* accessibleOfDropDown(QComboBox* box);

}  // namespace view
