#include "view/font_substitution.h"

#include <QStringList>

#include "ui/form_layout.h"

namespace view {

namespace {
QString faceName() {
  return QString::fromUtf8(ui::kFontFace.data(), qsizetype(ui::kFontFace.size()));
}
}  // namespace

void registerFontSubstitutions() {
  // Proportional gothics first, as the face is proportional; then the fixed-pitch
  // IPA face and other Japanese gothics a Debian desktop may have.
  static const QStringList substitutes = {
      QStringLiteral("IPAPGothic"),         QStringLiteral("IPAexGothic"),
      QStringLiteral("IPAGothic"),          QStringLiteral("VL PGothic"),
      QStringLiteral("TakaoPGothic"),       QStringLiteral("Noto Sans CJK JP"),
      QStringLiteral("Source Han Sans JP"), QStringLiteral("Droid Sans Japanese"),
  };
  if (QFont::substitutes(faceName()) != substitutes) {
    QFont::removeSubstitutions(faceName());
    QFont::insertSubstitutions(faceName(), substitutes);
  }
}

QFont controlFont(double pointSize) {
  QFont font(faceName());
  font.setPointSizeF(pointSize);
  font.setBold(true);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace view
