// The Load handler: its order, the second instance, and every failure ending in
// the startup dialog with the window closed; with the real editor on real files.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include "app/startup.h"
#include "app/startup_error.h"
#include "db/error_number.h"
#include "editor/skill_editor.h"
#include "sample_folder.h"
#include "writer_between_pieces.h"

namespace {

struct LaunchState {
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
};

TEST(Startup, FailuresShowTheDialogForTheirNumberAndCloseTheWindow) {
  const struct {
    const char* what;
    std::function<void()> failure;
    int number;
  } cases[] = {
      {"missing file", [] { throw db::FileError(53, "missing"); }, 53},
      {"malformed file", [] { throw db::FileError(62, "past end"); }, 62},
      {"unreadable file", [] { throw db::FileError(75, "denied"); }, 75},
      {"no memory", [] { throw std::bad_alloc(); }, 7},
      {"a fault", [] { throw std::logic_error("bug"); }, app::kInternalErrorNumber},
      {"not even an exception", [] { throw 42; }, app::kInternalErrorNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    app::SingleInstance instance(dir.path(), "u1-x_9");
    LaunchState run;
    app::Startup startup(run.form, run.messages, instance, c.failure);
    run.form.window.Load.raise();
    EXPECT_EQ(startup.outcome(), app::StartupOutcome::Failed);
    EXPECT_EQ(startup.errorNumber(), c.number);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].title, app::startupErrorMessage(c.number).title);
    EXPECT_EQ(run.messages.shown[0].text, app::startupErrorMessage(c.number).text);
    EXPECT_TRUE(run.form.window.closed());
  }
}

TEST(Startup, ASecondInstanceRenamesItsWindowAsksTheFirstAndEndsSilently) {
  QTemporaryDir dir;
  app::SingleInstance firstGuard(dir.path(), "u1-x_9");
  ASSERT_TRUE(firstGuard.isFirstInstance());
  int requests = 0;
  QString requestFolder;
  QObject::connect(&firstGuard, &app::SingleInstance::activationRequested,
                   [&](const QString& folder) {
                     ++requests;
                     requestFolder = folder;
                   });

  app::SingleInstance secondGuard(dir.path(), "u1-x_9");
  LaunchState run;
  bool loaded = false;
  app::Startup startup(run.form, run.messages, secondGuard, [&] { loaded = true; });
  run.form.window.Load.raise();
  EXPECT_EQ(startup.outcome(), app::StartupOutcome::SecondInstance);
  EXPECT_EQ(run.form.window.caption(), "２重起動");
  EXPECT_TRUE(run.form.window.closed());
  EXPECT_FALSE(loaded);  // no file is touched
  EXPECT_TRUE(run.messages.shown.empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));
  EXPECT_EQ(requestFolder, QDir::currentPath());  // where this launch started
}

// The real editor on sample data written by the generator.
class StartupOnFiles : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return dir.path(); }

  app::StartupOutcome start() { return start(run); }
  app::StartupOutcome start(LaunchState& launch) {
    app::SingleInstance instance(QString::fromStdString((path() / "guard").string()), "u1-x_9");
    std::filesystem::create_directory(path() / "guard");
    editor::SkillEditor editor(launch.form, launch.messages, path());
    app::Startup startup(launch.form, launch.messages, instance, [&] { editor.startup(); });
    launch.form.window.Load.raise();
    return startup.outcome();
  }

  testsupport::SampleFolder dir{20, 10, 10};
  LaunchState run;
};

TEST_F(StartupOnFiles, AllThreeFilesShowPageOneWithSavingDisabled) {
  EXPECT_EQ(start(), app::StartupOutcome::Started);
  EXPECT_TRUE(run.messages.shown.empty());
  EXPECT_FALSE(run.form.window.closed());
  EXPECT_EQ(run.form.Text0.text(), "1");
  EXPECT_EQ(run.form.List1N.entry(0), "Link ID Name");
  EXPECT_EQ(run.form.Combo1N.entry(0), "モンスター名");
  EXPECT_FALSE(run.form.MunFileSave.enabled());
  EXPECT_FALSE(run.form.Command3.enabled());
}

TEST_F(StartupOnFiles, AMissingMonsterTableEndsInTheFileOpenDialog) {
  std::filesystem::remove(path() / "mob_stat_db.txt");
  EXPECT_EQ(start(), app::StartupOutcome::Failed);
  ASSERT_EQ(run.messages.shown.size(), 1u);
  EXPECT_EQ(run.messages.shown[0].title, "ファイルオープンエラー");
  EXPECT_EQ(run.messages.shown[0].text, app::startupErrorMessage(53).text);
  EXPECT_TRUE(run.form.window.closed());
}

TEST_F(StartupOnFiles, ASkillDatabaseEndingInABlankLineEndsInTheFormatDialog) {
  std::ofstream(path() / "skill_npc_db.txt", std::ios::binary | std::ios::app) << "\r\n";
  EXPECT_EQ(start(), app::StartupOutcome::Failed);
  ASSERT_EQ(run.messages.shown.size(), 1u);
  EXPECT_EQ(run.messages.shown[0].text, app::startupErrorMessage(62).text);
  EXPECT_TRUE(run.form.window.closed());
}

// Another program writing one of the three files all the while the editor reads
// it: after a few readings the startup dialog says so, and no window comes.
TEST_F(StartupOnFiles, AFileThatKeepsChangingWhileReadEndsInTheDialogThatSaysSo) {
  for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"}) {
    SCOPED_TRACE(name);
    LaunchState launch;
    const testsupport::WriterBetweenPieces writer(
        [&](int call) { testsupport::setModificationTime(path() / name, 1000 + call); });
    EXPECT_EQ(start(launch), app::StartupOutcome::Failed);
    ASSERT_EQ(launch.messages.shown.size(), 1u);
    EXPECT_EQ(launch.messages.shown[0].text, app::startupErrorMessage(db::kFileChanged).text);
    EXPECT_NE(launch.messages.shown[0].text.find("他のプログラムによって変更されました"),
              std::string::npos);
    EXPECT_TRUE(launch.form.window.closed());
  }
}

}  // namespace
