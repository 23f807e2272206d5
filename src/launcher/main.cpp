// The launcher of the desktop entry: "skill-npc-editor-launcher [FILE or FOLDER]".
// With an argument it starts the editor in its folder at once, without the toolkit;
// without one it asks for the folder first, and a cancel starts nothing. While an
// editor runs, a launch without an argument only brings that editor forward.
#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <string>

#include "instance/launch_identity.h"
#include "instance/session_key.h"
#include "instance/single_instance.h"
#include "launcher/folder_question.h"
#include "launcher/launch_folder.h"
#include "qt_texts/qt_translation.h"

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

  // The menu while an editor runs: that editor comes forward with this launch's
  // identifiers, as for any later launch, and no folder is asked for; the request
  // names no folder, so the editor tells of none. One try: no editor listening
  // means none runs.
  instance::SingleInstance running(instance::instanceDirectory(), instance::currentSessionKey(),
                                   instance::LaunchIdentity::fromEnvironment());
  if (running.askFirstToActivate(std::chrono::milliseconds(0), QString())) return 0;

  std::string folder;
  {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("skill-npc-editor-launcher"));
    QGuiApplication::setDesktopFileName(QStringLiteral("skill-npc-editor"));
    qt_texts::installQtTranslation(application);
    const auto settings = launcher::launcherSettings();
    const auto chosen = launcher::askForFolder(*settings);
    if (!chosen) return 0;
    folder = QFile::encodeName(*chosen).toStdString();
  }
  return fail(launcher::startEditorIn(folder, program));
}
