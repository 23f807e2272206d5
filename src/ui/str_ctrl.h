#pragma once
#include "ui/text_box.h"

// Helpers for text boxes.
namespace StrCtrl {

// Selects the whole text of the box, so that typing replaces it.
void selectAllText(ui::TextBox& box);

}  // namespace StrCtrl
