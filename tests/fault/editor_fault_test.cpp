// The save and add commands of the editor under the same faults, as the user meets
// them: the editor on a copy of the example data with an unsaved update, a fault
// injected, then the command. Each failure is told in a warning, the file stays as
// it was, the table keeps the update, and once the fault is gone a save keeps it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "child_process.h"
#include "db/cp932.h"
#include "db/skill_database.h"
#include "editor/form/current_values.h"
#include "editor/skill_editor.h"
#include "editor_session.h"
#include "fault_files.h"
#include "full_file_system.h"
#include "records_by_number.h"
#include "saved_text.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;

// The first line of each message the commands show.
constexpr const char* kSaveFailed = "skill_npc_db.txt を保存できませんでした";
constexpr const char* kAppendFailed = "skill_npc_db.txt へレコードを追加できませんでした";
constexpr const char* kReloadFailed = "skill_npc_db.txt を読み直せませんでした";
constexpr const char* kAddQuestion =
    "現在更新中のデータがあり、まだデータ保存していない場合も、その更新と削除は保存していない変更と"
    "して残ります(ファイルに書き込むのは追加するレコードだけです)";
constexpr const char* kAdded = "skill_npc_db.txt へ";
// The add's question about an update that cannot be carried onto the file read again.
constexpr const char* kNotCarried =
    "skill_npc_db.txt "
    "は、読み込んだ後(または最後に保存した後)にほかのプログラムによって変更されています";

constexpr const char* kOtherProgramsBytes =
    "//header,b,c,d,e,f,g,h,i,j\r\nk,l,m,n,o,p,q,r,s,t,u\r\n";

enum class Command { Save, Add };

// What the file holds after the command.
enum class After {
  Old,           // as it was before the command
  Table,         // the editor's table, the update included
  OldAndLine,    // the old file and the added line
  OtherAndLine,  // another program's bytes and the added line
  Other,         // another program's bytes, nothing added
  Absent,        // still no file: nothing was created
};

struct EditorFaultCase {
  const char* fault;
  Command command;
  fault::ChildOptions options;
  std::function<void(const fs::path&dir)> inject, clear;
  std::vector<const char*> messages;  // first lines, in order
  After after;
  bool tableReloaded;  // an add that reloaded: the table is the file's
  bool privateMount = false;
  // The file holds another program's change the editor has not read: the save
  // after the fault asks before it overwrites it.
  bool asksBeforeOverwriting = false;
  // Yes to the add's question about updates it cannot carry over.
  bool agreesToLose = false;
};

const fs::path kFile = db::kSkillDatabaseFile;

void chmodFile(const fs::path& dir, mode_t mode) {
  ::chmod((dir / kFile).c_str(), mode);
}

std::string runEditorCase(const EditorFaultCase& c, const fs::path& dir) {
  std::ostringstream problems;
  fault::EditorSession session(dir);
  // An unsaved update of page 6, a record whose values all show.
  session.updateRate("6", "4321");
  const db::SkillRecord updated = testsupport::recordAt(session.editor.table(), 7);
  if (updated.rate != "4321") return "the update did not reach the table";
  const std::string oldBytes = fault::readBytes(dir / kFile);
  const int32_t records = session.editor.table().recordCount();
  const std::string line =
      db::cp932::encode(db::joinFields(editor::currentValues(session.form)) + "\r\n");

  c.inject(dir);
  const std::vector<std::string> namesBefore = fault::listNames(dir);
  session.messages.answers = {ui::MessageResult::Yes};
  if (c.agreesToLose) session.messages.answers.push_back(ui::MessageResult::Yes);
  (c.command == Command::Save ? static_cast<ui::Command&>(session.form.MunFileSave)
                              : static_cast<ui::Command&>(session.form.Command2))
      .click();
  chmodFile(dir, 0644);
  ::chmod(dir.c_str(), 0700);

  const std::vector<std::string> shown = fault::firstLines(session.messages.shown);
  if (shown != std::vector<std::string>(c.messages.begin(), c.messages.end())) {
    problems << "messages:";
    for (const std::string& s : shown) problems << " [" << s << "]";
    problems << "; ";
  }
  for (const ui::Message& m : session.messages.shown)
    if (fault::firstLine(m.text).find("でき") != std::string::npos &&
        (m.icon != ui::MessageIcon::Exclamation || m.text.find("\r\n") == std::string::npos))
      problems << "a failure is told without a warning icon or a reason; ";

  const std::string other = kOtherProgramsBytes;
  std::string expected;
  switch (c.after) {
    case After::Old:
      expected = oldBytes;
      break;
    case After::Table:
      expected = db::cp932::encode(testsupport::savedText(session.editor.table()));
      break;
    case After::OldAndLine:
      expected = oldBytes + line;
      break;
    case After::OtherAndLine:
      expected = other + line;
      break;
    case After::Other:
      expected = other;
      break;
    case After::Absent:
      break;
  }
  if (c.after == After::Absent) {
    if (fs::exists(dir / kFile)) problems << "a file was created; ";
  } else if (!fs::exists(dir / kFile))
    problems << "the file is gone; ";
  else if (fault::readBytes(dir / kFile) != expected)
    problems << "the file holds other bytes than expected (" << fault::readBytes(dir / kFile).size()
             << " instead of " << expected.size() << "); ";
  std::vector<std::string> names = fault::listNames(dir);
  for (const std::string& n : names)
    if (n != kFile.string() &&
        std::find(namesBefore.begin(), namesBefore.end(), n) == namesBefore.end())
      problems << "left behind: " << n << "; ";

  if (c.tableReloaded) {
    if (session.editor.table().recordCount() != records + 1)
      problems << "the added record is not shown; ";
    if (session.form.Slider0.Value() != records) problems << "the new last page is not shown; ";
    return problems.str();
  }
  // Nothing lost: the table still has the update and the page is still shown.
  if (session.editor.table().recordCount() != records) problems << "the table changed its size; ";
  if (testsupport::recordAt(session.editor.table(), 7) != updated)
    problems << "the update is gone from the table; ";
  if (session.form.Slider0.Value() != 6 || session.form.Text0.text() != "6")
    problems << "the page moved; ";
  // Once the fault is gone the user saves again, and the file holds the table.
  c.clear(dir);
  session.messages.shown.clear();
  if (c.asksBeforeOverwriting) session.messages.answers = {ui::MessageResult::Overwrite};
  session.form.MunFileSave.click();
  if (session.messages.shown.size() != (c.asksBeforeOverwriting ? 1u : 0u) ||
      (c.asksBeforeOverwriting &&
       session.messages.shown[0].buttons != ui::MessageButtons::OverwriteCancel))
    problems << "the save after the fault failed; ";
  else if (fault::readBytes(dir / kFile) !=
           db::cp932::encode(testsupport::savedText(session.editor.table())))
    problems << "the save after the fault wrote other bytes; ";
  return problems.str();
}

// The padded file's size, set in the child before a case spoils the folder.
size_t paddedFileSize = 0;

const std::vector<EditorFaultCase>& cases() {
  const auto nothing = [](const fs::path&) {};
  const auto readOnlyFile = [](const fs::path& dir) { chmodFile(dir, 0444); };
  const auto readOnlyFolder = [](const fs::path& dir) { ::chmod(dir.c_str(), 0555); };
  const auto removeFile = [](const fs::path& dir) { fs::remove(dir / kFile); };
  const auto rewrite = [](const fs::path& dir) {
    fault::writeBytes(dir / kFile, kOtherProgramsBytes);
  };
  const auto fill = [](const fs::path& dir) { fault::fillFileSystem(dir); };
  const auto unfill = [](const fs::path& dir) { fs::remove(dir / "filler"); };
  const auto unlimit = [](const fs::path&) { fault::liftFileSizeLimit(); };
  const fault::ChildOptions unprivileged{.unprivileged = true};
  // Half the file, in whole pages, whatever the size of the example data.
  const auto limitSize = [](const fs::path&) {
    fault::limitFileSize(paddedFileSize / 2 / 4096 * 4096);
  };
  // clang-format off
  static const std::vector<EditorFaultCase> all = {
      {"save, read-only file", Command::Save, unprivileged, readOnlyFile, nothing,
       {kSaveFailed}, After::Old, false},
      {"save, read-only folder", Command::Save, unprivileged, readOnlyFolder, nothing,
       {kSaveFailed}, After::Old, false},
      {"save, file size limit", Command::Save, {}, limitSize, unlimit,
       {kSaveFailed}, After::Old, false},
      {"save, full tmpfs", Command::Save, {}, fill, unfill,
       {kSaveFailed}, After::Old, false, true},
      // A file removed behind the editor's back is written anew from the table.
      {"save, file removed", Command::Save, {}, removeFile, nothing,
       {}, After::Table, false},
      {"add, read-only file", Command::Add, unprivileged, readOnlyFile, nothing,
       {kAddQuestion, kAppendFailed}, After::Old, false},
      // The file itself may still grow in a read-only folder.
      {"add, read-only folder", Command::Add, unprivileged, readOnlyFolder, nothing,
       {kAddQuestion, kAdded}, After::OldAndLine, true},
      {"add, file size limit", Command::Add, {}, limitSize, unlimit,
       {kAddQuestion, kAppendFailed}, After::Old, false},
      {"add, full tmpfs", Command::Add, {}, fill, unfill,
       {kAddQuestion, kAppendFailed}, After::Old, false, true},
      // A file of one line would be no database: the append is refused and the
      // editor keeps every record, so a save brings the file back.
      {"add, file removed", Command::Add, {}, removeFile, nothing,
       {kAddQuestion, kAppendFailed}, After::Absent, false},
      // The other program's file holds no table to carry the update onto: the add
      // asks before it appends, and No (the default) writes nothing.
      {"add, file rewritten by another program", Command::Add, {}, rewrite, nothing,
       {kAddQuestion, kNotCarried}, After::Other, false, false, true},
      // Yes appends; the reload then fails with 62 on that file: the editor keeps
      // its table, the update included.
      {"add, file rewritten by another program, the loss agreed", Command::Add, {}, rewrite,
       nothing, {kAddQuestion, kNotCarried, kAdded, kReloadFailed}, After::OtherAndLine, false,
       false, true, true},
  };
  // clang-format on
  return all;
}

class EditorFault : public testing::TestWithParam<size_t> {};

TEST_P(EditorFault, TellsTheUserAndLosesNothing) {
  const EditorFaultCase& c = cases()[GetParam()];
  SCOPED_TRACE(c.fault);
  fault::TempDir temp;
  const fs::path dir = c.privateMount ? temp / "full" : temp.path();
  fs::create_directories(dir);
  fault::giveToUnprivilegedUser(temp.path().string());
  const fault::NamedFiles exampleData = fault::readExampleData();
  const std::string result = fault::runInChild(
      [&]() -> std::string {
        if (c.privateMount) {
          const std::string mounted = fault::mountFullTmpfs(dir);
          if (!mounted.empty()) return mounted;
        }
        fault::writeFiles(dir, exampleData);
        // Page-aligned, so that no slack of the file's last page takes an append.
        const std::string padded = fault::padToPageSize(fault::readBytes(dir / kFile));
        if (padded.size() < 4096 * 2) return "the example data is less than two pages";
        paddedFileSize = padded.size();
        fault::writeBytes(dir / kFile, padded);
        return runEditorCase(c, dir);
      },
      c.options);
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(result, "");
}

std::string caseName(const testing::TestParamInfo<size_t>& info) {
  return fault::testNameOf(cases()[info.param].fault);
}

INSTANTIATE_TEST_SUITE_P(Faults, EditorFault, testing::Range<size_t>(0, cases().size()), caseName);

}  // namespace
