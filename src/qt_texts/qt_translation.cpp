/*
 * Loads qtbase_ja from the translations folder of the running Qt and installs it.
 */
#include "qt_texts/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_texts {

bool installQtTranslation(QCoreApplication& application) {
  // installTranslator takes no ownership, so the application as parent deletes it.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace qt_texts
