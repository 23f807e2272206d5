// The program entry: the form, its Load handler (startup), then the window.
#include <QFile>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/guarded_application.h"
#include "app/heartbeat.h"
#include "app/memory_policy.h"
#include "app/other_folder_notice.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "app/window_activation.h"
#include "editor/form/startup_files.h"
#include "editor/skill_editor.h"
#include "instance/launch_identity.h"
#include "instance/session_key.h"
#include "instance/single_instance.h"
#include "journal/journal_folder.h"
#include "qt_texts/qt_translation.h"
#include "ui/fr_skill_npc.h"
#include "view/font_configuration_warmup.h"
#include "view/main_window.h"
#include "view/qt_background_work.h"
#include "view/qt_message_boxes.h"

namespace {
// The program works on the three files of the folder it is started in.
std::filesystem::path dataDirectory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : directory;
}
}  // namespace

int main(int argc, char** argv) {
  app::keepFreedMemoryOutOfTheProcess();
  // The three files are read on worker threads while the toolkit starts; startup
  // takes them in its own order, after the single-instance test.
  const std::filesystem::path folder = dataDirectory();
  editor::StartupFiles files(folder);
  view::FontConfigurationWarmUp fontConfiguration;
  const instance::LaunchIdentity launch = instance::LaunchIdentity::fromEnvironment();

  app::GuardedApplication application(argc, argv);
  const auto loadedBeforeTheToolkitEnds = qScopeGuard([&] { fontConfiguration.wait(); });
  QApplication::setApplicationName(QStringLiteral("skill-npc-editor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("skill-npc-editor"));
  qt_texts::installQtTranslation(application);

  ui::FrSkillNPC form;
  view::QtMessageBoxes messages;
  instance::SingleInstance instance(instance::instanceDirectory(), instance::currentSessionKey(),
                                    launch);
  view::QtBackgroundWork background;
  editor::SkillEditor editor(form, messages, folder, background, journal::journalFolderPath());
  // The end of the session, a closed terminal or Ctrl+C: the journal already holds
  // every update; the program waits until it is on the disk and ends, writing no
  // file of the user's. A box open at that moment answers its safe choice.
  const app::TerminationSignals endSignals([&editor](int signal) {
    editor.syncJournal();
    QCoreApplication::exit(128 + signal);
  });
  // The window is built, hidden, while the workers are still reading the files,
  // so that building it overlaps the reading; startup then fills its widgets
  // through their controls. A later launch ends at the single-instance test,
  // before it builds anything.
  std::optional<view::MainWindow> built;
  const app::Startup startup(form, messages, instance, [&] {
    built.emplace(form);
    // Its native window as well, with the title and the icon: once startup has
    // filled the window, showing it only maps it.
    built->winId();
    editor.startup(files);
  });

  form.window.Load.raise();
  // A later launch has told the running editor and ends at once, without waiting
  // for the readings of its folder: they only read, and nothing of them is kept.
  if (startup.outcome() == app::StartupOutcome::SecondInstance) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  // The handler closed the window: the program ends at once.
  if (form.window.closed() || startup.outcome() != app::StartupOutcome::Started) return 1;

  view::MainWindow& window = *built;
  messages.setParent(&window);
  application.setMessageBoxes(&messages);
  // A later launch: the window comes forward with that launch's identifiers, and a
  // launch from another folder, which opened nothing there, is told so.
  QObject::connect(
      &instance, &instance::SingleInstance::activationRequested, &window,
      [&window, &folder](const QString& launchFolder, const instance::LaunchIdentity& launch) {
        window.bringToFront();
        app::activateForLaunch(*window.windowHandle(), launch);
        const std::filesystem::path launched(QFile::encodeName(launchFolder).toStdString());
        if (const auto notice = app::otherFolderNotice(folder, launched))
          view::showWithoutWaiting(*notice, &window);
      });
  // A save still being written, or one chosen in the question, closes the window
  // once it has written the file.
  const auto closeAgain = [&window] { window.close(); };
  window.setCloseGuard([&editor, closeAgain] { return editor.mayClose(closeAgain); });
  // Logging out asks as closing does, where the session manager lets the
  // program ask; a cancel there cancels the logout.
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                   [&editor, closeAgain](QSessionManager& manager) {
                     if (!editor.hasUnsavedChanges() || !manager.allowsInteraction()) return;
                     const bool mayEnd = editor.mayClose(closeAgain);
                     manager.release();
                     if (!mayEnd) manager.cancel();
                   });
  // Off unless the benchmarks ask for it: how long the window stops answering.
  const auto heartbeat = app::Heartbeat::fromEnvironment([&editor] { return editor.busy(); });
  window.showCentred();
  // Once the window stands: the lists' search indexes start building beside it, and
  // the question about the work a crash or a kill left in the journal is asked.
  QTimer::singleShot(0, &window, [&editor] {
    editor.startListSearchIndexes();
    editor.offerRecovery();
  });
  return QApplication::exec();
}
