#pragma once
#include <QIcon>

namespace view {

// The program's icon: the 32 x 32 image of the window, with larger sizes for task
// bars and switchers on dense screens.
QIcon appIcon();

}  // namespace view
