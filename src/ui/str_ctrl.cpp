/*
 * Selects a box's whole text, measured in characters rather than bytes.
 */
#include "ui/str_ctrl.h"

namespace StrCtrl {

void selectAllText(ui::TextBox& box) {
  box.setSelection(0, box.characterCount());
}

}  // namespace StrCtrl
