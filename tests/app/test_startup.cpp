// The Load handler: its order, the second instance, and every failure ending in
// the startup dialog with the window closed, the dialog saying where a file is
// wrong; with the real editor on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/startup_error.h"
#include "app/startup_error_place.h"
#include "db/error_number.h"
#include "editor/skill_editor.h"
#include "sample_folder.h"
#include "test_files.h"
#include "unprivileged_user.h"
#include "writer_between_pieces.h"

namespace {

// Last line of the dialog when the failure is tied to a place in a data file. The failures thrown
// bare in the first test below name no file, and their dialogs end without it.
constexpr const char* kEveryPlace = "skill-npc-check を実行すると、すべての箇所を一覧できます";

// What a launch leaves behind for the checks: the form's state and, in messages.shown, each box
// with its title and text. It is declared ahead of the Startup that works on it and stays readable
// after that is gone.
struct LaunchState {
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
};

// The load function handed to Startup is replaced by one that only throws, so each kind of failure
// is tried without any file. The number picks the dialog's title and first text; what follows
// depends on the kind: the exception's own words appear for 75 and for the internal error, but not
// for 53, 62 or 7.
TEST(Startup, FailuresShowTheDialogForTheirNumberAndCloseTheWindow) {
  // After the texts of the number, an empty line and what the failure was: never
  // only a number.
  const struct {
    const char* what;
    std::function<void()> failure;
    int number;
    // Expected text after the empty line, compared to its end, so an extra or missing word fails
    // the case. A thrown int carries no words, hence the internal error without a colon and
    // detail.
    const char* place;
  } cases[] = {
      {"missing file", [] { throw db::FileError(53, "missing"); }, 53,
       "ファイルがありません (エラー番号 53)"},
      {"malformed file", [] { throw db::FileError(62, "past end"); }, 62,
       "見出しの行のあとにレコードがありません (エラー番号 62)"},
      {"unreadable file", [] { throw db::FileError(75, "denied"); }, 75,
       "ファイルを読めません (エラー番号 75): denied"},
      {"no memory", [] { throw std::bad_alloc(); }, 7,
       "ファイルを読んでいる間にメモリが足りなくなりました (エラー番号 7)"},
      {"a fault", [] { throw std::logic_error("bug"); }, app::kInternalErrorNumber,
       "プログラムの内部のエラーです: bug"},
      {"not even an exception", [] { throw 42; }, app::kInternalErrorNumber,
       "プログラムの内部のエラーです"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A guard folder of its own makes every case a first instance; a second instance would end
    // before the load function is called and the failure would never happen.
    QTemporaryDir dir;
    instance::SingleInstance instance(dir.path(), "u1-x_9");
    LaunchState run;
    app::Startup startup(run.form, run.messages, instance, c.failure);
    // The handler runs to its end inside raise, so the outcome can be read right after it. It also
    // has to catch everything, the thrown int included: whatever escaped would come out here and
    // break off the test.
    run.form.window.Load.raise();
    EXPECT_EQ(startup.outcome(), app::StartupOutcome::Failed);
    EXPECT_EQ(startup.errorNumber(), c.number);
    // An assertion that stops the test, because the next lines index shown[0].
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].title, app::startupErrorMessage(c.number).title);
    EXPECT_EQ(run.messages.shown[0].text,
              app::startupErrorMessage(c.number).text + "\r\n\r\n" + c.place);
    EXPECT_TRUE(run.form.window.closed());
  }
}

// Two guards on one folder and key stand for two launches within this process. The first guard's
// answer is settled before the second one exists, so the launch under test is certain to be the
// second.
TEST(Startup, ASecondInstanceRenamesItsWindowAsksTheFirstAndEndsSilently) {
  QTemporaryDir dir;
  instance::SingleInstance firstGuard(dir.path(), "u1-x_9");
  ASSERT_TRUE(firstGuard.isFirstInstance());
  int requests = 0;
  QString requestFolder;
  QObject::connect(&firstGuard, &instance::SingleInstance::activationRequested,
                   [&](const QString& folder) {
                     ++requests;
                     requestFolder = folder;
                   });

  instance::SingleInstance secondGuard(dir.path(), "u1-x_9");
  LaunchState run;
  bool loaded = false;
  // In place of the editor's loading stands a flag, which shows whether Startup got as far as
  // loading at all.
  app::Startup startup(run.form, run.messages, secondGuard, [&] { loaded = true; });
  run.form.window.Load.raise();
  EXPECT_EQ(startup.outcome(), app::StartupOutcome::SecondInstance);
  EXPECT_EQ(run.form.window.caption(), "２重起動");
  EXPECT_TRUE(run.form.window.closed());
  EXPECT_FALSE(loaded);  // no file is touched
  EXPECT_TRUE(run.messages.shown.empty());
  // The request comes in through the event loop, which qWaitFor runs; checking the counter
  // straight after raise could be too early.
  EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));
  EXPECT_EQ(requestFolder, QDir::currentPath());  // where this launch started
}

// The real editor on sample data written by the generator.
class StartupOnFiles : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return dir.path(); }

  app::StartupOutcome start() { return start(run); }
  // The guard, the editor and the Startup live only for this call, so the key is free again for
  // the next start in the same folder. The form and messages belong to the caller, who reads the
  // results from them afterwards. The overload without an argument uses the fixture's own state.
  app::StartupOutcome start(LaunchState& launch) {
    instance::SingleInstance instance(QString::fromStdString((path() / "guard").string()),
                                      "u1-x_9");
    // The guard's folder has to be there before Load is raised. On a repeated start in the same
    // fixture it exists already, which create_directory accepts without an error.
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
  // Entry 0 of the list and of the combo box holds a heading, not a record.
  EXPECT_EQ(run.form.List1N.entry(0), "Link ID Name");
  EXPECT_EQ(run.form.Combo1N.entry(0), "モンスター名");
  EXPECT_FALSE(run.form.MunFileSave.enabled());
  EXPECT_FALSE(run.form.Command3.enabled());
}

// As a user who may not read it (the unprivileged user when the tests run as root).
TEST_F(StartupOnFiles, AnUnreadableSkillNameTableEndsInTheDialogOf75) {
  ::chmod((path() / "skillnametable.dat").c_str(), 0);
  // Root reads a file even with mode 0, so the launch has to run as another user for the failure
  // to occur. That user also needs the folder itself, since start() creates the guard's folder in
  // it.
  testsupport::giveToUnprivilegedUser(path());
  testsupport::asUnprivilegedUser([this] {
    EXPECT_EQ(start(), app::StartupOutcome::Failed);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].title, "不明なエラー");
    EXPECT_EQ(run.messages.shown[0].text,
              app::startupErrorMessage(75).text +
                  "\r\n\r\nskillnametable.dat: ファイルを読めません (エラー番号 75)。"
                  "読む権限がありません\r\n" +
                  kEveryPlace);
    EXPECT_TRUE(run.form.window.closed());
  });
}

TEST_F(StartupOnFiles, AMissingMonsterTableEndsInTheFileOpenDialog) {
  std::filesystem::remove(path() / "mob_stat_db.txt");
  EXPECT_EQ(start(), app::StartupOutcome::Failed);
  ASSERT_EQ(run.messages.shown.size(), 1u);
  EXPECT_EQ(run.messages.shown[0].title, "ファイルオープンエラー");
  // A missing file has no line or column to name, so the file's name alone leads the text.
  EXPECT_EQ(run.messages.shown[0].text,
            app::startupErrorMessage(53).text +
                "\r\n\r\nmob_stat_db.txt: ファイルがありません (エラー番号 53)\r\n" + kEveryPlace);
  EXPECT_TRUE(run.form.window.closed());
}

// A broken file: the dialog's texts as they stand, then the first place where the
// file is wrong as skill-npc-check says it, and how many more there are.
TEST_F(StartupOnFiles, ABrokenFileIsNamedWithItsLineInTheDialog) {
  using Lines = std::vector<std::string>;
  // Each case spoils one file of a fresh sample and gives the place the dialog must name, lines
  // and columns counted from 1. In the UTF-8 case "1001,BLUE_MOCHI," fills columns 1 to 16, so the
  // first wrong byte is at 17; the 26 commas added bring the line to its 29 items, which leaves
  // the encoding as the only error.
  const struct {
    const char* what;
    const char* file;
    std::function<void(Lines&)> spoil;
    int number;
    std::string place;
  } cases[] = {
      {"a blank last line", "skill_npc_db.txt", [](Lines& l) { l.push_back(""); }, 62,
       "skill_npc_db.txt の 22 行目 1 桁目: 空白行です (エラー番号 62)。空の項目ひとつとして読まれ"
       "ます。1 レコードは 1 行に 10 項目です"},
      {"a // line first in the skill names", "skillnametable.dat",
       [](Lines& l) { l[0] = "// skills"; }, 62,
       "skillnametable.dat の 1 行目 1 桁目: //で始まる行に 1 項目あります (エラー番号 62)。コメ"
       "ント行というものはなく、項目として読まれます。1 レコードは 1 行に 3 項目です"},
      {"a surplus item on the monster table's last line", "mob_stat_db.txt",
       [](Lines& l) {
         // One "a" and 29 times ",a" make 30 items in 59 characters. The surplus item stands in
         // column 59, and the reported column 58 is the comma before it.
         std::string line = "a";
         for (int i = 1; i < 30; ++i) line += ",a";
         l.back() = line;
       },
       62,
       "mob_stat_db.txt の 11 行目 58 桁目: この行には 30 項目あり、1 レコードの 29 項目より 1 項目"
       "多くなっています (エラー番号 62)。このカンマのあとが超過した項目です"},
      {"a short line in the middle of the skill names", "skillnametable.dat",
       [](Lines& l) { l[4] = "LT_X,mend"; }, 62,
       "skillnametable.dat の 5 行目 10 桁目: この行には 2 項目しかありません。1 レコードは 3 "
       "項目です"
       " (エラー番号 62)"},
      {"two lines wrong in the middle", "skill_npc_db.txt",
       [](Lines& l) {
         l[3] = "";
         l[8] = "a,b";
       },
       62,
       "skill_npc_db.txt の 4 行目 1 桁目: 空白行です (エラー番号 62)。空の項目ひとつとして読まれ"
       "ます。1 レコードは 1 行に 10 項目です\r\nこのファイルにはほかに 1 箇所あります。"},
      {"a line saved as UTF-8", "mob_stat_db.txt",
       [](Lines& l) { l[1] = "1001,BLUE_MOCHI,青いモチモチ" + std::string(26, ','); }, 1001,
       "mob_stat_db.txt の 2 行目 17 桁目: バイト列 E9 9D 92 はコードページ 932 (シフトJIS) の文字"
       "ではありません (エラー番号 1001)。UTF-8 として読むと「青いモチモチ」です。ファイルが UTF-8 "
       "で保存されているようです"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::SampleFolder folder{20, 10, 10};
    const std::filesystem::path file = folder.path() / c.file;
    Lines lines;
    {
      const std::string text = testsupport::readBytes(file);
      // Splits the text into lines without their CR LF. The loop relies on every line ending in CR
      // LF, the last one included, as end is used without a check for a failed search.
      for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
      }
    }
    c.spoil(lines);
    std::string text;
    // Every line gets its CR LF back, so an empty string added at the end becomes a blank last
    // line in the file.
    for (const std::string& line : lines) text += line + "\r\n";
    testsupport::writeBytes(file, text);

    LaunchState launch;
    instance::SingleInstance instance(QString::fromStdString((folder.path() / "guard").string()),
                                      "u1-x_9");
    std::filesystem::create_directory(folder.path() / "guard");
    editor::SkillEditor editor(launch.form, launch.messages, folder.path());
    app::Startup startup(launch.form, launch.messages, instance, [&] { editor.startup(); });
    launch.form.window.Load.raise();
    EXPECT_EQ(startup.outcome(), app::StartupOutcome::Failed);
    ASSERT_EQ(launch.messages.shown.size(), 1u);
    EXPECT_EQ(launch.messages.shown[0].title, app::startupErrorMessage(c.number).title);
    // The closing line starts on a new line, except after the count of further places: that
    // sentence ends in "。" and the closing line follows it directly.
    EXPECT_EQ(launch.messages.shown[0].text, app::startupErrorMessage(c.number).text + "\r\n\r\n" +
                                                 c.place + (c.place.ends_with("。") ? "" : "\r\n") +
                                                 kEveryPlace);
  }
}

// Another program writing one of the three files all the while the editor reads
// it: after a few readings the startup dialog says so, and no window comes.
TEST_F(StartupOnFiles, AFileThatKeepsChangingWhileReadEndsInTheDialogThatSaysSo) {
  for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"}) {
    SCOPED_TRACE(name);
    // A fresh state for each file: with the fixture's own, the boxes of earlier rounds would add
    // up and the count of one would fail.
    LaunchState launch;
    // While this object lives, its function is called between the pieces of a reading. It leaves
    // the bytes alone and sets a new modification time, 1000 plus the call's number, so that no
    // two calls set the same time and a repeated reading finds the file changed again.
    const testsupport::WriterBetweenPieces writer(
        [&](int call) { testsupport::setModificationTime(path() / name, 1000 + call); });
    EXPECT_EQ(start(launch), app::StartupOutcome::Failed);
    ASSERT_EQ(launch.messages.shown.size(), 1u);
    // rfind with position 0 matches only at the very start, so this checks that the text begins
    // with the number's message, an empty line and the file's name.
    EXPECT_EQ(launch.messages.shown[0].text.rfind(
                  app::startupErrorMessage(db::kFileChanged).text + "\r\n\r\n" + name + ": ", 0),
              0u);
    EXPECT_NE(launch.messages.shown[0].text.find("他のプログラムによって変更されました"),
              std::string::npos);
    EXPECT_TRUE(launch.form.window.closed());
  }
}

}  // namespace
