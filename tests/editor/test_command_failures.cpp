// Save, append and reload that fail: the message, the old file byte for byte, and
// the table and display as they were, with the editor still running. Obstacles
// made of permission bits are met as the unprivileged user when the tests run as
// root, whom they do not stop.
#include <gtest/gtest.h>

#include <functional>

#include "db/error_number.h"
#include "db/stable_read.h"
#include "editor_harness.h"
#include "named_cases.h"
#include "records_by_number.h"
#include "unprivileged_user.h"
#include "writer_between_pieces.h"

namespace {

using testsupport::PrintTo;

namespace fs = std::filesystem;
using fixture::EditorHarness;

// A way to make the database file unwritable, and its undoing.
struct Obstacle {
  const char* name;
  bool stopsRootToo;  // a read-only folder does not stop root; the rest do
  bool stopsAppend;   // a writable file in a read-only directory can still grow
  std::function<void(EditorHarness&)> raise;
  std::function<void(EditorHarness&)> clear;
  // Where the old file is while the obstacle stands (it may have moved with its folder).
  std::function<fs::path(EditorHarness&)> oldFile;
};

fs::path movedData(EditorHarness& h) {
  return h.dir / "data.moved";
}

const Obstacle kObstacles[] = {
    {"ReadOnlyDirectory", false, false,
     [](EditorHarness& h) {
       fs::permissions(h.data, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](EditorHarness& h) { fs::permissions(h.data, fs::perms::owner_all); },
     [](EditorHarness& h) { return h.databaseFile(); }},
    // The writer refuses a file that nobody may write, root included.
    {"ReadOnlyFile", true, true,
     [](EditorHarness& h) { fs::permissions(h.databaseFile(), fs::perms::owner_read); },
     [](EditorHarness& h) {
       fs::permissions(h.databaseFile(), fs::perms::owner_read | fs::perms::owner_write);
     },
     [](EditorHarness& h) { return h.databaseFile(); }},
    // The data directory replaced by a plain file: no path below it can be written,
    // not even by root.
    {"DirectoryReplacedByAFile", true, true,
     [](EditorHarness& h) {
       fs::rename(h.data, movedData(h));
       fixture::writeBytes(h.data, "not a directory");
     },
     [](EditorHarness& h) {
       fs::remove(h.data);
       fs::rename(movedData(h), h.data);
     },
     [](EditorHarness& h) { return movedData(h) / "skill_npc_db.txt"; }},
};

class FailingFile : public testing::TestWithParam<Obstacle> {
 protected:
  // Runs steps on a started editor, as a user whom the obstacle stops.
  void run(const std::function<void(EditorHarness&)>& steps) {
    const auto started = [&steps] {
      EditorHarness h;
      h.start();
      steps(h);
    };
    if (GetParam().stopsRootToo)
      started();
    else
      testsupport::asUnprivilegedUser(started);
  }
  void raise(EditorHarness& h) { GetParam().raise(h); }
  void clear(EditorHarness& h) { GetParam().clear(h); }
  fs::path oldFile(EditorHarness& h) { return GetParam().oldFile(h); }
};

void expectWarning(const ui::Message& m, const std::string& firstLine) {
  EXPECT_EQ(m.title, "モンスタースキルDB 編集");
  EXPECT_EQ(m.icon, ui::MessageIcon::Exclamation);
  EXPECT_EQ(m.buttons, ui::MessageButtons::Ok);
  EXPECT_TRUE(m.text.starts_with(firstLine + "\r\n")) << m.text;
  // The second line is the file layer's reason.
  const size_t reason = firstLine.size() + 2;
  EXPECT_GT(m.text.find("\r\n", reason), reason) << "no reason given: " << m.text;
}

TEST_P(FailingFile, SaveTellsAndKeepsTheOldFileAndTheTable) {
  run([this](EditorHarness& h) {
    const std::string file = fixture::readBytes(h.databaseFile());
    h.form.Text1P.userEdit("777");
    h.form.Command1.click();
    raise(h);
    h.form.MunFileSave.click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    expectWarning(h.messages.shown[0], "skill_npc_db.txt を保存できませんでした");
    EXPECT_EQ(fixture::readBytes(oldFile(h)), file);
    EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "777");
    // Once the obstacle is gone, the same table saves.
    clear(h);
    h.form.Command3.click();
    EXPECT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(fixture::readBytes(h.databaseFile()).find(",777,"), std::string::npos);
  });
}

// An obstacle that stops the append tells and changes nothing; one that does not
// (a read-only folder: the file itself may grow) lets the line be added.
TEST_P(FailingFile, AppendTellsAndChangesNothingOrAddsTheLine) {
  run([this](EditorHarness& h) {
    h.showPage(2);
    const std::string file = fixture::readBytes(h.databaseFile());
    const std::string preview = h.form.Label1NA.caption();
    const int32_t count = h.table().recordCount();
    raise(h);
    h.form.Command2.click();
    ASSERT_EQ(h.messages.shown.size(), 2u) << "the question, then the failure or the information";
    EXPECT_EQ(h.messages.shown[0].title, "新規項目追加");
    if (!GetParam().stopsAppend) {
      EXPECT_EQ(h.messages.shown[1].text,
                "skill_npc_db.txt へ\r\n現在の編集内容で新たにモンスターを配置しました");
      EXPECT_EQ(fixture::readBytes(oldFile(h)),
                file + fixture::lineBytes({"STINGER", "BERSERK_ST", "FR_FIREBALL", "3", "500",
                                           "1500", "10000", "NO_DISPEL", "IF_HP", "50"}));
      EXPECT_EQ(h.table().recordCount(), count + 1);
      EXPECT_EQ(h.form.Text0.text(), std::to_string(count));
      clear(h);
      fixture::expectInvariants(h.form, h.table());
      return;
    }
    expectWarning(h.messages.shown[1], "skill_npc_db.txt へレコードを追加できませんでした");
    EXPECT_EQ(fixture::readBytes(oldFile(h)), file);
    EXPECT_EQ(h.table().recordCount(), count);
    EXPECT_EQ(h.form.List1N.count(), count);
    EXPECT_EQ(h.form.List1N.entry(0), "Link ID Name");  // no reload happened
    EXPECT_EQ(h.form.Text0.text(), "2");
    EXPECT_EQ(h.form.Label1NA.caption(), preview);
    clear(h);
    fixture::expectInvariants(h.form, h.table());
  });
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FailingFile, testing::ValuesIn(kObstacles),
                         testsupport::caseName);

// The database's name taken by a directory: there is no file to keep, and the
// directory stays as it was.
TEST(FailingFileTargetIsADirectory, SaveAndAppendTell) {
  EditorHarness h;
  h.start();
  h.form.Command1.click();
  fs::remove(h.databaseFile());
  fs::create_directory(h.databaseFile());
  h.form.MunFileSave.click();
  h.form.Command2.click();
  ASSERT_EQ(h.messages.shown.size(), 3u);
  expectWarning(h.messages.shown[0], "skill_npc_db.txt を保存できませんでした");
  expectWarning(h.messages.shown[2], "skill_npc_db.txt へレコードを追加できませんでした");
  EXPECT_TRUE(fs::is_directory(h.databaseFile()));
  EXPECT_TRUE(fs::is_empty(h.databaseFile()));
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1);
}

// Another program changed the file so that it no longer divides into records: the
// append succeeds, the reload fails, and the editor keeps what it had.
TEST(FailingReload, KeepsTheTableTheRowsAndThePage) {
  struct Change {
    const char* name;
    std::string appended;  // bytes the other program adds
  };
  const Change changes[] = {
      {"UnfinishedRecord", "a,b,c\r\n"},
      {"BytesNotCodePage932", "\x81\r\n"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    h.showPage(3);
    const std::string preview = h.form.Label1NA.caption();
    const int32_t count = h.table().recordCount();
    const std::string changed = fixture::readBytes(h.databaseFile()) + c.appended;
    fixture::writeBytes(h.databaseFile(), changed);

    h.form.Command2.click();
    ASSERT_EQ(h.messages.shown.size(), 3u);
    EXPECT_EQ(h.messages.shown[1].text,
              "skill_npc_db.txt へ\r\n現在の編集内容で新たにモンスターを配置しました");
    const ui::Message& failure = h.messages.shown[2];
    expectWarning(failure, "skill_npc_db.txt を読み直せませんでした");
    EXPECT_NE(failure.text.find("追加したレコードはファイルの末尾に書き込まれています"),
              std::string::npos);
    // The file holds the other program's change and the appended line.
    EXPECT_EQ(fixture::readBytes(h.databaseFile()),
              changed + fixture::lineBytes({"LEAF_WORM", "RMOVE_ST", "LT_MEND", "2", "100", "0",
                                            "0", "NO_DISPEL", "IF_HP", "30"}));
    EXPECT_EQ(h.table().recordCount(), count);
    EXPECT_EQ(h.form.List1N.count(), count);
    EXPECT_EQ(h.form.List1N.entry(0), "Link ID Name");
    EXPECT_EQ(h.form.Slider0.Max(), count - 1);
    EXPECT_EQ(h.form.Text0.text(), "3");
    EXPECT_EQ(h.form.Label1NA.caption(), preview);
    fixture::expectInvariants(h.form, h.table());
    // It goes on running.
    h.form.Command1F.click();
    EXPECT_EQ(h.form.Text0.text(), "4");
    fixture::expectInvariants(h.form, h.table());
  }
}

// Another program writing the file all the while the editor reads it back after
// an append: after a few readings the reload says so; the editor keeps what it had.
// Another program writes the very bytes the editor read, anew: after its append
// the editor cannot know the file and reads it again.
void rewriteAsAnotherProgram(EditorHarness& h) {
  const std::string bytes = fixture::readBytes(h.databaseFile());
  fs::remove(h.databaseFile());
  fixture::writeBytes(h.databaseFile(), bytes);
}

TEST(FailingReload, AFileThatKeepsChangingWhileReadIsReported) {
  EditorHarness h;
  h.start();
  h.showPage(3);
  rewriteAsAnotherProgram(h);
  const int32_t count = h.table().recordCount();
  const testsupport::WriterBetweenPieces writer(
      [&](int call) { testsupport::setModificationTime(h.databaseFile(), 1000 + call); });
  h.form.Command2.click();
  ASSERT_EQ(h.messages.shown.size(), 3u);
  const ui::Message& failure = h.messages.shown[2];
  expectWarning(failure, "skill_npc_db.txt を読み直せませんでした");
  EXPECT_NE(failure.text.find(std::string(db::kFileChangedReason) + "(エラー番号 1004)"),
            std::string::npos)
      << failure.text;
  EXPECT_GE(writer.calls(), db::kReadAttempts);
  EXPECT_EQ(h.table().recordCount(), count);
  EXPECT_EQ(h.form.List1N.count(), count);
  EXPECT_EQ(h.form.Text0.text(), "3");
  fixture::expectInvariants(h.form, h.table());
}

// A line another program appends while the editor reads the file back is read
// with it: the reload reads again and shows both new records.
TEST(Reload, AFileGrowingWhileReadIsReadAgainWhole) {
  EditorHarness h;
  h.start();
  rewriteAsAnotherProgram(h);
  const int32_t count = h.table().recordCount();
  const std::string otherLine = fixture::lineBytes(
      {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "1", "10", "0", "0", "0", "0", "other"});
  const testsupport::WriterBetweenPieces writer([&](int call) {
    if (call == 1)
      fixture::writeBytes(h.databaseFile(), fixture::readBytes(h.databaseFile()) + otherLine);
  });
  h.form.Command2.click();
  ASSERT_EQ(h.messages.shown.size(), 2u) << h.messages.shown.back().text;
  EXPECT_EQ(h.table().recordCount(), count + 2);
  EXPECT_EQ(testsupport::fieldAt(h.table(), count + 2, db::kConditionValue), "other");
  EXPECT_EQ(h.form.Text0.text(), std::to_string(count + 1));
  fixture::expectInvariants(h.form, h.table());
}

// The database removed behind the editor's back: an append would make a file of
// one record, which is no database. Nothing is created; the editor keeps its
// records, so a save puts the whole file back.
TEST(FailingAppend, ToARemovedFileCreatesNothing) {
  EditorHarness h;
  h.start();
  h.showPage(3);
  const int32_t count = h.table().recordCount();
  fs::remove(h.databaseFile());

  h.form.Command2.click();
  ASSERT_EQ(h.messages.shown.size(), 2u);
  expectWarning(h.messages.shown[1], "skill_npc_db.txt へレコードを追加できませんでした");
  EXPECT_FALSE(fs::exists(h.databaseFile()));
  EXPECT_EQ(h.table().recordCount(), count);
  EXPECT_EQ(h.form.Text0.text(), "3");
  fixture::expectInvariants(h.form, h.table());

  h.form.Command1.click();
  h.form.MunFileSave.click();
  EXPECT_TRUE(fs::exists(h.databaseFile()));
  EXPECT_EQ(h.messages.shown.size(), 2u);
}

}  // namespace
