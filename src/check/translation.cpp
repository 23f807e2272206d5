#include "check/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace check {

bool installTranslation(const QLocale& locale) {
  // Made once and never freed: the application refers to it until its end.
  static auto* const translator = new QTranslator;
  if (!translator->load(locale, "skill-npc-check", "_", ":/i18n")) return false;
  return QCoreApplication::installTranslator(translator);
}

}  // namespace check
