// The save command in the world around the file, as the user meets it: another
// program or a second editor changed the file, the file belongs to someone else,
// has other names, has become a device, or is locked. The editor on a copy of the
// example data with an unsaved update; the situation arises after the load; then
// the save. Each case checks the messages, the file's bytes, owner and mode, that
// nothing is left beside it, and that the editor goes on: the update is still in
// its table and a later save writes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "child_process.h"
#include "db/cp932.h"
#include "db/skill_database.h"
#include "editor/skill_editor.h"
#include "editor_session.h"
#include "fault_files.h"
#include "records_by_number.h"
#include "saved_text.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFile = db::kSkillDatabaseFile;

// The first line of each message.
constexpr const char* kChanged =
    "skill_npc_db.txt は、読み込んだ後(または最後に保存した後)にほかのプログラムによって変更され"
    "ています";
constexpr const char* kSaveFailed = "skill_npc_db.txt を保存できませんでした";

enum class After {
  Old,    // the file as the situation left it: nothing was written
  Table,  // the editor's table, the update included
};

struct SaveCase {
  const char* situation;
  bool needsRoot;
  fault::ChildOptions options;
  // Before the editor starts, in the parent (root where the case needs it).
  std::function<void(const fs::path& dir)> setUp;
  // After the load and the update, before the save, in the child.
  std::function<void(const fs::path& dir)> arise;
  std::vector<ui::MessageResult> answers;
  std::vector<const char*> messages;  // first lines, in order
  const char* reason;                 // in the failure's text, or nullptr
  After after;
  // Ends the situation for the later save; none: the user cannot end it.
  std::function<void(const fs::path& dir)> clear = [](const fs::path&) {};
  // The file whose bytes, owner and mode are checked (the link's target).
  fs::path target = kFile;
};

struct stat statusOf(const fs::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  return status;
}

void changeOneDigitKeepingSizeAndTime(const fs::path& dir) {
  const struct stat before = statusOf(dir / kFile);
  std::string bytes = fault::readBytes(dir / kFile);
  const size_t digit = bytes.find_first_of("0123456789", bytes.find("\r\n"));
  bytes[digit] = bytes[digit] == '9' ? '8' : '9';
  fault::writeBytes(dir / kFile, bytes);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ::utimensat(AT_FDCWD, (dir / kFile).c_str(), times, 0);
}

void appendLine(const fs::path& dir) {
  std::string bytes = fault::readBytes(dir / kFile);
  fault::writeBytes(dir / kFile, bytes + "MOB_9,IDLE_ST,1,1,1,1,1,0,0,\r\n");
}

// A second editor on the same folder updates page 7 and saves first.
void secondEditorSaves(const fs::path& dir) {
  fault::EditorSession second(dir);
  second.updateRate("7", "777");
  second.form.MunFileSave.click();
  if (!second.messages.shown.empty()) throw std::runtime_error("the second editor's save failed");
}

void giveTo(const fs::path& file, uid_t user, gid_t group, mode_t mode) {
  if (::chown(file.c_str(), user, group) != 0 || ::chmod(file.c_str(), mode) != 0)
    throw std::runtime_error("cannot give the file away");
}

int lockHolder = -1;  // another open file description, as another program has

std::string runSaveCase(const SaveCase& c, const fs::path& dir) {
  std::ostringstream problems;
  fault::EditorSession session(dir);
  session.updateRate("6", "4321");  // a record whose values all show
  const db::SkillRecord updated = testsupport::recordAt(session.editor.table(), 7);
  if (updated.rate != "4321") return "the update did not reach the table";

  c.arise(dir);
  const std::string before = fault::readBytes(dir / c.target);
  const struct stat statusBefore = statusOf(dir / c.target);
  const struct stat devNull = statusOf("/dev/null");
  const std::vector<std::string> namesBefore = fault::listNames(dir);
  session.messages.answers.assign(c.answers.begin(), c.answers.end());
  session.form.MunFileSave.click();

  const std::vector<std::string> shown = fault::firstLines(session.messages.shown);
  if (shown != std::vector<std::string>(c.messages.begin(), c.messages.end())) {
    problems << "messages:";
    for (const std::string& s : shown) problems << " [" << s << "]";
    problems << "; ";
  }
  for (const ui::Message& m : session.messages.shown) {
    if (m.icon != ui::MessageIcon::Exclamation) problems << "a message without a warning icon; ";
    if (m.text.find("Unknown error") != std::string::npos) problems << "an unknown error; ";
    if (fault::firstLine(m.text) == kChanged && (m.buttons != ui::MessageButtons::OverwriteCancel ||
                                                 m.defaultButton != ui::MessageResult::Cancel))
      problems << "the question is not overwrite or cancel, cancel first; ";
  }
  if (c.reason && (session.messages.shown.empty() ||
                   session.messages.shown.back().text.find(c.reason) == std::string::npos))
    problems << "the reason does not say: " << c.reason << "; ";

  const std::string table = db::cp932::encode(testsupport::savedText(session.editor.table()));
  const std::string now = fault::readBytes(dir / c.target);
  if (now != (c.after == After::Old ? before : table))
    problems << "the file holds other bytes than expected (" << now.size() << "); ";
  const struct stat statusAfter = statusOf(dir / c.target);
  if (statusAfter.st_uid != statusBefore.st_uid || statusAfter.st_gid != statusBefore.st_gid)
    problems << "the owner changed to " << statusAfter.st_uid << ":" << statusAfter.st_gid << "; ";
  if ((statusAfter.st_mode & 07777) != (statusBefore.st_mode & 07777))
    problems << "the mode changed to " << std::oct << (statusAfter.st_mode & 07777) << std::dec
             << "; ";
  const struct stat devNullAfter = statusOf("/dev/null");
  if (!S_ISCHR(devNullAfter.st_mode) || devNullAfter.st_ino != devNull.st_ino)
    problems << "/dev/null is no longer the device; ";
  if (fault::listNames(dir) != namesBefore) problems << "names beside the file changed; ";

  // The editor goes on: the update is kept, and once the situation is over a
  // save asks nothing and writes the table.
  if (testsupport::recordAt(session.editor.table(), 7) != updated)
    problems << "the update is gone from the table; ";
  if (!c.clear) return problems.str();
  c.clear(dir);
  session.messages.shown.clear();
  session.messages.answers = {ui::MessageResult::Overwrite};
  session.form.MunFileSave.click();
  const bool written = fault::readBytes(dir / c.target) == table;
  if (!written) problems << "the later save did not write the table; ";
  const bool askedAgain = !session.messages.shown.empty();
  // Cancelled: the other program's change is still there, so asking again is right.
  if (askedAgain && !(c.after == After::Old && shown == std::vector<std::string>{kChanged}))
    problems << "the later save asked or failed: "
             << fault::firstLine(session.messages.shown[0].text) << "; ";
  return problems.str();
}

const std::vector<SaveCase>& cases() {
  using R = ui::MessageResult;
  const auto nothing = [](const fs::path&) {};
  const fault::ChildOptions unprivileged{.unprivileged = true};
  static const std::vector<SaveCase> all = {
      {"nobody else touched the file", false, {}, nothing, nothing, {}, {}, nullptr, After::Table},
      {"another program appended a line, cancel",
       false,
       {},
       nothing,
       appendLine,
       {R::Cancel},
       {kChanged},
       nullptr,
       After::Old},
      {"another program appended a line, overwrite",
       false,
       {},
       nothing,
       appendLine,
       {R::Overwrite},
       {kChanged},
       nullptr,
       After::Table},
      {"another program changed a value keeping size and time",
       false,
       {},
       nothing,
       changeOneDigitKeepingSizeAndTime,
       {R::Cancel},
       {kChanged},
       nullptr,
       After::Old},
      {"a second editor saved first",
       false,
       {},
       nothing,
       secondEditorSaves,
       {R::Overwrite},
       {kChanged},
       nullptr,
       After::Table},
      {"root saves another user's file",
       true,
       {},
       [](const fs::path& dir) { giveTo(dir / kFile, 65534, 100, 0664); },
       nothing,
       {},
       {},
       nullptr,
       After::Table},
      {"root saves another user's setgid file",
       true,
       {},
       [](const fs::path& dir) { giveTo(dir / kFile, 65534, 100, 02664); },
       nothing,
       {},
       {},
       nullptr,
       After::Table},
      {"a read-only file, root too",
       false,
       {},
       [](const fs::path& dir) { ::chmod((dir / kFile).c_str(), 0444); },
       nothing,
       {},
       {kSaveFailed},
       "read-only",
       After::Old,
       [](const fs::path& dir) { ::chmod((dir / kFile).c_str(), 0644); }},
      {"a group member saves root's file in place",
       true,
       unprivileged,
       [](const fs::path& dir) { giveTo(dir / kFile, 0, fault::kUnprivilegedUser, 0664); },
       nothing,
       {},
       {},
       nullptr,
       After::Table},
      {"a group member saves root's setgid file in place",
       true,
       unprivileged,
       [](const fs::path& dir) { giveTo(dir / kFile, 0, fault::kUnprivilegedUser, 02664); },
       nothing,
       {},
       {},
       nullptr,
       After::Table},
      // Writing would clear the setgid bit, which only the owner may set again.
      {"a group member cannot keep the setgid bit of an executable group",
       true,
       unprivileged,
       [](const fs::path& dir) { giveTo(dir / kFile, 0, fault::kUnprivilegedUser, 02674); },
       nothing,
       {},
       {kSaveFailed},
       "setgid",
       After::Old,
       nullptr},
      {"the file has a second hard link",
       false,
       {},
       [](const fs::path& dir) { fs::create_hard_link(dir / kFile, dir / "copy.txt"); },
       nothing,
       {},
       {},
       nullptr,
       After::Table,
       nothing,
       "copy.txt"},
      {"the link to the file now leads to /dev/null",
       false,
       {},
       [](const fs::path& dir) {
         fs::create_directory(dir / "data");
         fs::rename(dir / kFile, dir / "data" / kFile);
         fs::create_symlink("data" / kFile, dir / kFile);
       },
       [](const fs::path& dir) {
         fs::remove(dir / kFile);
         fs::create_symlink("/dev/null", dir / kFile);
       },
       {},
       {kSaveFailed},
       "通常のファイルではありません",
       After::Old,
       [](const fs::path& dir) {
         fs::remove(dir / kFile);
         fs::create_symlink("data" / kFile, dir / kFile);
       },
       "data" / kFile},
      {"another program holds the file's lock",
       false,
       {},
       nothing,
       [](const fs::path& dir) {
         lockHolder = ::open((dir / kFile).c_str(), O_RDONLY | O_CLOEXEC);
         ::flock(lockHolder, LOCK_EX);
       },
       {},
       {kSaveFailed},
       "ロック",
       After::Old,
       [](const fs::path&) { ::close(lockHolder); }},
  };
  return all;
}

class SaveSituation : public testing::TestWithParam<size_t> {};

TEST_P(SaveSituation, AsksOrRefusesAndKeepsTheFile) {
  const SaveCase& c = cases()[GetParam()];
  if (c.needsRoot && !fault::runningAsRoot()) GTEST_SKIP() << "needs root to give files away";
  fault::TempDir temp;
  // Everything the child needs is copied here first: the child never reads the checkout.
  fault::writeFiles(temp.path(), fault::readExampleData());
  fault::giveToUnprivilegedUser(temp.path().string());
  c.setUp(temp.path());
  const std::string result =
      fault::runInChild([&] { return runSaveCase(c, temp.path()); }, c.options);
  EXPECT_EQ(result, "");
}

std::string caseName(const testing::TestParamInfo<size_t>& info) {
  return fault::testNameOf(cases()[info.param].situation);
}

INSTANTIATE_TEST_SUITE_P(Situations, SaveSituation, testing::Range<size_t>(0, cases().size()),
                         caseName);

}  // namespace
