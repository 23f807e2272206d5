// The launcher of the desktop entry: "skill-npc-editor-launcher [FILE or FOLDER]".
// With an argument it starts the editor in its folder at once, without the toolkit;
// without one it asks for the folder first, and a cancel starts nothing.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string>

#include "launcher/folder_question.h"
#include "launcher/launch_folder.h"
#include "view/qt_translation.h"

namespace {
int fail(const std::string& reason) {
  std::fprintf(stderr, "skill-npc-editor-launcher: %s\n", reason.c_str());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string program = launcher::editorProgram(argv[0]);
  if (argc > 1 && argv[1][0] != '\0')
    return fail(launcher::startEditorIn(launcher::folderOfArgument(argv[1]), program));

  std::string folder;
  {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("skill-npc-editor-launcher"));
    QGuiApplication::setDesktopFileName(QStringLiteral("skill-npc-editor"));
    view::installQtTranslation(application);
    const auto settings = launcher::launcherSettings();
    const auto chosen = launcher::askForFolder(*settings);
    if (!chosen) return 0;
    folder = QFile::encodeName(*chosen).toStdString();
  }
  return fail(launcher::startEditorIn(folder, program));
}
