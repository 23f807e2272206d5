// The launcher's folder question in real widgets: the chooser it shows, where it
// opens, what an answer and a cancel give, and the folder it remembers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <optional>

#include "launcher/folder_question.h"
#include "test_files.h"

namespace {

// Drives the launcher's folder chooser through real Qt widgets, with no user at hand. Some tests
// build the dialog directly and inspect its texts and columns; others run the whole question
// through askAndAnswer, which accepts or rejects the open dialog from a timer. The remembered
// folder travels through the lastFolder key of a settings object, which the tests fill beforehand
// or read back through startFolder.
QString qpath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// A settings file of the test's own, in the format the launcher uses.
struct TestSettings {
  // Must stay ahead of settings: the INI file lies in this folder, and QSettings writes unsaved
  // changes when destroyed, which happens before the folder goes.
  testsupport::TempDir folder;
  QSettings settings{qpath(folder / "launcher.conf"), QSettings::IniFormat};
};

// Runs askForFolder and, once its chooser is up, hands the chooser to answer.
std::optional<QString> askAndAnswer(QSettings& settings,
                                    const std::function<void(QFileDialog&)>& answer) {
  bool answered = false;
  // The call to askForFolder returns only when the chooser closes, so the answer has to come from
  // within its event loop. The timer ticks there every 10 ms until the modal dialog is visible.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || answered) return;
    // Set before the answer runs, so that a tick arriving while the answer handles events cannot
    // answer twice.
    answered = true;
    answer(*dialog);
  });
  poll.start();
  auto chosen = launcher::askForFolder(settings);
  EXPECT_TRUE(answered) << "the question returned without showing its chooser";
  return chosen;
}

void chooseFolder(QFileDialog& dialog, const QString& folder) {
  dialog.setDirectory(folder);
  // QFileDialog declares accept protected, so the call goes through the public QDialog one; being
  // virtual, it still runs the file dialog's own version.
  static_cast<QDialog&>(dialog).accept();  // as the accept button does
}

TEST(FolderQuestion, IsAJapaneseFolderChooser) {
  const auto dialog = launcher::folderDialog(QDir::homePath());
  EXPECT_EQ(dialog->windowTitle().toStdString(), launcher::kFolderQuestionTitle);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  dialog->show();
  // Every button and label the user reads, in Japanese.
  QStringList english;
  // A text made up wholly of printable ASCII counts as English: "&Open" is reported, while one
  // Japanese character anywhere lets a text pass. Hidden buttons are skipped, which is why the
  // dialog is shown first.
  for (const QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->isVisible() && !button->text().isEmpty() &&
        button->text().contains(QRegularExpression(QStringLiteral("^[\\x20-\\x7e&]+$"))))
      english << button->text();
  for (const QLabel* label : dialog->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty() &&
        label->text().contains(QRegularExpression(QStringLiteral("^[\\x20-\\x7e&]+$"))))
      english << label->text();
  EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("このフォルダで起動"));
  EXPECT_EQ(dialog->labelText(QFileDialog::Reject), QStringLiteral("キャンセル"));
}

// The size, type and date columns are wide enough for what they show.
TEST(FolderQuestion, ItsColumnsFitWhatTheyShow) {
  const testsupport::TempDir folder;
  for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
    testsupport::writeBytes(folder.path() / name, std::string(15500, 'x'));  // "15.1 KiB"
  const auto dialog = launcher::folderDialog(qpath(folder.path()));
  dialog->show();
  auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(details, nullptr);
  // The dialog reads the folder on a thread of its own.
  QElapsedTimer waited;
  waited.start();
  // Rows reach the model through events, so the count grows only while they are processed. The
  // 20-second limit turns a folder that never loads into a failed check instead of a hang.
  while (details->model()->rowCount(details->rootIndex()) < 3 && waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_GE(details->model()->rowCount(details->rootIndex()), 3) << "the files never showed";
  QApplication::processEvents();
  ASSERT_TRUE(details->isVisible()) << "the chooser shows its files in columns";
  // Starts at 1 to leave out the name column, which is not held to fit its text.
  for (int column = 1; column < details->header()->count(); ++column) {
    if (details->header()->isSectionHidden(column)) continue;
    SCOPED_TRACE(column);
    const QAbstractItemModel* model = details->model();
    for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
      const QString shown = model->index(row, column, details->rootIndex()).data().toString();
      // Six pixels are asked for beyond the text: one 50 pixels wide needs a section of at least
      // 56.
      EXPECT_GE(details->header()->sectionSize(column),
                details->fontMetrics().horizontalAdvance(shown) + 6)
          << shown.toStdString();
    }
  }
}

TEST(FolderQuestion, OpensAtTheFolderChosenLastWhileItIsThere) {
  TestSettings remembered;
  const testsupport::TempDir data;
  remembered.settings.setValue(QStringLiteral("lastFolder"), qpath(data.path()));
  EXPECT_EQ(launcher::startFolder(remembered.settings), qpath(data.path()));

  TestSettings gone;
  // This path is never created, so the remembered folder is missing and the home folder takes its
  // place, just as when nothing was remembered.
  gone.settings.setValue(QStringLiteral("lastFolder"), qpath(gone.folder / "removed"));
  EXPECT_EQ(launcher::startFolder(gone.settings), QDir::homePath());

  TestSettings none;
  EXPECT_EQ(launcher::startFolder(none.settings), QDir::homePath());

  // The chooser itself opens there.
  QString opened;
  askAndAnswer(remembered.settings, [&](QFileDialog& dialog) {
    opened = dialog.directory().absolutePath();
    dialog.reject();
  });
  EXPECT_EQ(opened, qpath(data.path()));
}

TEST(FolderQuestion, AnAnswerIsRememberedForTheNextLaunch) {
  TestSettings test;
  const testsupport::TempDir first;
  const testsupport::TempDir second;
  // Both rounds share one settings object, so the second shows that a new answer replaces the
  // folder remembered from the first.
  for (const auto* data : {&first, &second}) {
    const auto chosen = askAndAnswer(
        test.settings, [&](QFileDialog& dialog) { chooseFolder(dialog, qpath(data->path())); });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, qpath(data->path()));
    // Kept on disk: a later launch, with settings read afresh, opens there.
    const QSettings reread(test.settings.fileName(), QSettings::IniFormat);
    EXPECT_EQ(launcher::startFolder(reread), qpath(data->path()));
  }
}

TEST(FolderQuestion, ACancelChoosesNothingAndForgetsNothing) {
  TestSettings test;
  const testsupport::TempDir data;
  const testsupport::TempDir other;
  test.settings.setValue(QStringLiteral("lastFolder"), qpath(data.path()));
  const auto chosen = askAndAnswer(test.settings, [&](QFileDialog& dialog) {
    dialog.setDirectory(qpath(other.path()));  // looked elsewhere, then cancelled
    dialog.reject();
  });
  EXPECT_FALSE(chosen.has_value());
  EXPECT_EQ(launcher::startFolder(test.settings), qpath(data.path()));
}

TEST(FolderQuestion, SettingsLieInTheUsersConfigurationFolder) {
  const auto settings = launcher::launcherSettings();
  // The test program's main points XDG_CONFIG_HOME at a temporary folder before it makes the
  // QApplication, so this path lies there and not among the user's own settings.
  const QString expected =
      qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/skill-npc-editor/launcher.conf");
  EXPECT_EQ(settings->fileName().toStdString(), expected.toStdString());
}

}  // namespace
