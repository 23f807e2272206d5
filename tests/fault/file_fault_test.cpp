// Save, append and reload of the data layer under faults of the file system. Every
// fault is real: permission bits (as an unprivileged user when the tests run as
// root), a file size limit of the process (writes fail with EFBIG), a full tmpfs
// in a private mount namespace (writes fail with ENOSPC), and files removed or
// rewritten between the load and the operation. Each case runs in its own child.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

#include "child_process.h"
#include "db/error_number.h"
#include "db/skill_database.h"
#include "db/skill_table.h"
#include "fault_files.h"
#include "full_file_system.h"
#include "saved_text.h"

namespace {

namespace fs = std::filesystem;

enum class Operation { Save, Append, Reload };
const char* name(Operation operation) {
  switch (operation) {
    case Operation::Save:
      return "save";
    case Operation::Append:
      return "append";
    case Operation::Reload:
      return "reload";
  }
  return "?";
}

// What the file holds after the operation.
enum class After { Old, Saved, Appended, Absent, Changed, ChangedAppended };

struct Expected {
  int error;  // the FileError number, 0 for success
  After after;
  const char* reason = nullptr;  // the system's own words in the failure's detail
};

struct FaultCase {
  const char* fault;
  fault::ChildOptions options;
  // Run in the child after the load, before the operation; the folder holding the file.
  std::function<void(const fs::path& dir)> inject;
  Expected save, append, reload;
  bool needsPrivateMount = false;
};

constexpr const char* kChangedBytes = "a,b,c,d,e,f,g,h,i,j\r\nk,l,m,n,o,p,q,r,s,t,u\r\n";

// Page-aligned in size, so that on a full tmpfs no slack of the file's last page
// can take an appended line.
std::string oldBytes() {
  return fault::padToPageSize(fault::skillDatabaseBytes(40, 0));
}

db::SkillRecord longerRecord() {
  return {"MOB_LONGER_LINK_KEY",
          "ATTACK_ST",
          "28",
          "10",
          "10000",
          "10000",
          "3600000",
          "NO_DISPEL",
          "IF_HP",
          "a longer condition value than any before"};
}

std::string expectedBytes(After after, const std::string& saved) {
  const std::string line = db::joinFields(longerRecord()) + "\r\n";
  switch (after) {
    case After::Old:
      return oldBytes();
    case After::Saved:
      return saved;
    case After::Appended:
      return oldBytes() + line;
    case After::Absent:
      return {};
    case After::Changed:
      return kChangedBytes;
    case After::ChangedAppended:
      return kChangedBytes + line;
  }
  return {};
}

// The case in the child: load, inject the fault, run the operation, compare.
std::string runCase(const FaultCase& c, Operation operation, const fs::path& dir) {
  std::ostringstream problems;
  const fs::path file = dir / db::kSkillDatabaseFile;
  fault::writeBytes(file, oldBytes());
  db::SkillTable table;
  db::loadSkillTable(file, table);
  table.setValues(table.idAt(2), longerRecord());
  const std::string saved = testsupport::savedText(table);

  c.inject(dir);
  const std::vector<std::string> namesBefore = fault::listNames(dir);
  int error = 0;
  std::string detail;
  try {
    switch (operation) {
      case Operation::Save:
        db::saveSkillTable(file, table);
        break;
      case Operation::Append:
        db::appendSkillRecord(file, longerRecord());
        break;
      case Operation::Reload: {
        db::SkillTable reread;
        db::loadSkillTable(file, reread);
        break;
      }
    }
  } catch (const db::FileError& e) {
    error = e.number();
    detail = e.what();
    if (detail.empty()) problems << "the failure gives no reason; ";
    if (detail.find("Unknown error") != std::string::npos) problems << "an unknown error; ";
  }
  ::chmod(dir.c_str(), 0700);  // the unprivileged owner may look again
  const Expected& expected = operation == Operation::Save     ? c.save
                             : operation == Operation::Append ? c.append
                                                              : c.reload;
  if (error != expected.error)
    problems << "failed with " << error << " instead of " << expected.error << "; ";
  if (expected.reason && detail.find(expected.reason) == std::string::npos)
    problems << "the detail does not say \"" << expected.reason << "\": " << detail << "; ";
  const bool exists = fs::exists(file);
  if (expected.after == After::Absent) {
    if (exists) problems << "the file came back; ";
  } else if (!exists) {
    problems << "the file is gone; ";
  } else if (fault::readBytes(file) != expectedBytes(expected.after, saved)) {
    problems << "the file holds other bytes than expected; ";
  }
  // A failed write must not leave its temporary file behind.
  std::vector<std::string> names = fault::listNames(dir);
  std::erase_if(names, [&](const std::string& n) {
    return n == db::kSkillDatabaseFile ||
           std::find(namesBefore.begin(), namesBefore.end(), n) != namesBefore.end();
  });
  for (const std::string& n : names) problems << "left behind: " << n << "; ";
  return problems.str();
}

const std::vector<FaultCase>& cases() {
  static const std::vector<FaultCase> all = {
      {"read-only file",
       {.unprivileged = true},
       [](const fs::path& dir) { ::chmod((dir / db::kSkillDatabaseFile).c_str(), 0444); },
       {db::kFileAccess, After::Old},
       {db::kFileAccess, After::Old},
       {0, After::Old}},
      {"read-only folder",
       {.unprivileged = true},
       [](const fs::path& dir) { ::chmod(dir.c_str(), 0555); },
       {db::kFileAccess, After::Old, "Permission denied"},
       {0, After::Appended},  // the file itself may still grow
       {0, After::Old}},
      {"file size limit (EFBIG)",
       {.fileSizeLimit = static_cast<long long>(oldBytes().size())},
       [](const fs::path&) {},
       {db::kDiskFull, After::Old, "File too large"},
       {db::kDiskFull, After::Old, "File too large"},
       {0, After::Old}},
      {"full file system (tmpfs, ENOSPC)",
       {},
       [](const fs::path& dir) { fault::fillFileSystem(dir); },
       {db::kDiskFull, After::Old, "No space left on device"},
       {db::kDiskFull, After::Old, "No space left on device"},
       {0, After::Old},
       true},
      {"file removed after the load",
       {},
       [](const fs::path& dir) { fs::remove(dir / db::kSkillDatabaseFile); },
       {0, After::Saved},
       {db::kFileNotFound, After::Absent},
       {db::kFileNotFound, After::Absent}},
      {"file rewritten by another program after the load",
       {},
       [](const fs::path& dir) { fault::writeBytes(dir / db::kSkillDatabaseFile, kChangedBytes); },
       {0, After::Saved},
       {0, After::ChangedAppended},
       {db::kInputPastEnd, After::Changed}},
  };
  return all;
}

class FileFault : public testing::TestWithParam<size_t> {};

TEST_P(FileFault, FailsWithItsNumberAndKeepsTheFile) {
  const FaultCase& c = cases()[GetParam()];
  for (Operation operation : {Operation::Save, Operation::Append, Operation::Reload}) {
    SCOPED_TRACE(std::string(c.fault) + ", " + name(operation));
    fault::TempDir temp;
    fault::giveToUnprivilegedUser(temp.path().string());
    const fs::path dir = c.needsPrivateMount ? temp / "full" : temp.path();
    fs::create_directories(dir);
    const std::string result = fault::runInChild(
        [&]() -> std::string {
          if (c.needsPrivateMount) {
            const std::string mounted = fault::mountFullTmpfs(dir);
            if (!mounted.empty()) return mounted;
          }
          return runCase(c, operation, dir);
        },
        c.options);
    if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
  }
}

std::string caseName(const testing::TestParamInfo<size_t>& info) {
  return fault::testNameOf(cases()[info.param].fault);
}

INSTANTIATE_TEST_SUITE_P(Faults, FileFault, testing::Range<size_t>(0, cases().size()), caseName);

}  // namespace
