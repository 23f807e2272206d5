#pragma once
// The window's face "ＭＳ Ｐゴシック" is a Windows font; Debian's Japanese gothics
// register no alias for it, so the view maps it to the closest installed faces.
#include <QFont>

namespace view {

// Registers the substitutes; the main window does so before it builds its widgets.
// Safe to call again.
void registerFontSubstitutions();

// The controls' font: the window's face, bold, at the given size in points.
QFont controlFont(double pointSize);

}  // namespace view
