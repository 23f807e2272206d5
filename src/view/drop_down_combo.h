#pragma once
// The widget of a drop-down list: a combo box the user only picks from, over a
// model of the control's entries. A pick, by mouse or keyboard, goes to the
// control as userSelect; the widget then shows whatever selection the control's
// handlers left. It never sizes itself from its entries. A screen reader reads its
// caption with the entry it shows, and hears each new entry (screen_reader_access.h).
#include <QComboBox>
#include <optional>

#include "ui/list_box.h"

namespace view {

class ListBoxModel;

class DropDownCombo : public QComboBox {
  Q_OBJECT

 public:
  // The font comes before the entries: a font set later makes the combo box lay
  // out its whole list again, fifty thousand rows for the monster names. Without
  // one the box takes its parent's.
  DropDownCombo(ui::ListBox& list, QWidget* parent, const std::optional<QFont>& font);
  ListBoxModel* listModel() const { return model_; }

 private:
  void showSelection();
  void showEntries();
  // Tells a screen reader of the entry now shown, once for each change.
  void tellShownEntry();

  ui::ListBox& list_;
  ListBoxModel* model_;
  int toldIndex_ = -1;
};

}  // namespace view
