#pragma once
// The width at which a message box's text wraps: a line of the text that fits the
// widest a box may be stays whole; a longer one wraps at a width that leaves at
// least two characters on its last line, so that no character stands alone (a
// Japanese line breaks between any two characters, and 「編集していま／す」 is what
// Qt's own width gives).
#include <QFont>
#include <QString>

namespace view {

// Lines of text (separated by "\n") at most this many full-width characters wide.
inline constexpr int kMessageWidthInCharacters = 36;

int messageTextWidth(const QString& text, const QFont& font);

// How many characters the last line of paragraph holds when it wraps at width.
int lastLineLength(const QString& paragraph, const QFont& font, int width);

}  // namespace view
