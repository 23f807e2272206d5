#pragma once
// The widget of a drop-down list: a combo box the user only picks from, over a
// model of the control's entries. A pick, by mouse or keyboard, goes to the
// control as userSelect; the widget then shows whatever selection the control's
// handlers left. It never sizes itself from its entries.
#include <QComboBox>

#include "ui/list_box.h"

namespace view {

class ListBoxModel;

class DropDownCombo : public QComboBox {
  Q_OBJECT

 public:
  DropDownCombo(ui::ListBox& list, QWidget* parent);
  ListBoxModel* listModel() const { return model_; }

 private:
  void showSelection();
  void showEntries();

  ui::ListBox& list_;
  ListBoxModel* model_;
};

}  // namespace view
