/*
 * Measures each line of a message and, when one is too long, tries ever smaller widths, laying the
 * long lines out with lastLineLength until none ends in a lone character or the range is used up.
 */
#include "view/message_width.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace view {

int lastLineLength(const QString& paragraph, const QFont& font, int width) {
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int last = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides how many characters this line takes and where the next one starts.
    line.setLineWidth(width);
    last = line.textLength();
  }
  layout.endLayout();
  return last;
}

int messageTextWidth(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  const int character = std::max(1, metrics.horizontalAdvance(QChar(0x3042)));  // あ
  const int widest = kMessageWidthInCharacters * character;
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  int longest = 0;
  for (const QString& paragraph : paragraphs)
    longest = std::max(longest, metrics.horizontalAdvance(paragraph));
  // A pixel or two to spare: the label's own layout rounds otherwise than this.
  if (longest <= widest) return longest + 2;
  // With characters 12 pixels wide this tries 432 down to 324; the first width that passes is the
  // widest.
  for (int width = widest; width >= widest * 3 / 4; --width) {
    // A line that fits unwrapped passes, even an empty one.
    const bool noneAlone = std::all_of(paragraphs.begin(), paragraphs.end(), [&](const QString& p) {
      return metrics.horizontalAdvance(p) <= width || lastLineLength(p, font, width) >= 2;
    });
    if (noneAlone) return width;
  }
  return widest;
}

}  // namespace view
