// What stands in a data file's place but is no regular file: a named pipe, a device,
// a socket, a folder, also behind a symbolic link. Every load refuses it at once,
// with a number that says so, and never waits for a writer or reads without end.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "db/file_identity.h"
#include "db/identify_file.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "db_test_support.h"

namespace {

namespace fs = std::filesystem;
using dbtest::errorOf;
using dbtest::TempDir;

// Binds a socket to a name in the file system; the socket stays open as long as
// the returned holder lives.
std::shared_ptr<void> bindSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_GE(fd, 0);
  auto holder = std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  EXPECT_LT(name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.c_str(), std::min(name.size() + 1, sizeof address.sun_path));
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
      << std::strerror(errno);
  return holder;
}

// Makes the thing at the path; what it returns keeps it alive.
using Make = std::function<std::shared_ptr<void>(const fs::path&)>;

std::shared_ptr<void> fifo(const fs::path& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
  return nullptr;
}

std::shared_ptr<void> linkTo(const fs::path& target, const fs::path& path) {
  fs::create_symlink(target, path);
  return nullptr;
}

struct Kind {
  const char* name;
  Make make;
  int number;
};

const Kind kKinds[] = {
    {"a named pipe", fifo, db::kNotRegularFile},
    {"a link to a named pipe",
     [](const fs::path& p) {
       fifo(p.string() + ".fifo");
       return linkTo(p.filename().string() + ".fifo", p);
     },
     db::kNotRegularFile},
    {"a link to /dev/zero", [](const fs::path& p) { return linkTo("/dev/zero", p); },
     db::kNotRegularFile},
    {"a link to /dev/null", [](const fs::path& p) { return linkTo("/dev/null", p); },
     db::kNotRegularFile},
    {"a socket", bindSocket, db::kNotRegularFile},
    {"a folder",
     [](const fs::path& p) {
       fs::create_directory(p);
       return std::shared_ptr<void>();
     },
     db::kFileAccess},
};

using Load = std::function<void(const fs::path&)>;
const std::pair<const char*, Load> kLoads[] = {
    {"the skill database",
     [](const fs::path& p) {
       db::SkillTable table;
       db::loadSkillTable(p, table);
     }},
    {"the skill name table", [](const fs::path& p) { db::loadSkillNameTable(p, [](auto...) {}); }},
    {"the monster table", [](const fs::path& p) { db::loadMonsterTable(p, [](auto...) {}); }},
    {"the identity before a save", [](const fs::path& p) { db::identifyFile(p); }},
};

TEST(NotARegularFile, EveryLoadRefusesItAtOnce) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    TempDir dir;
    const fs::path file = dir / "data.txt";
    const std::shared_ptr<void> keep = kind.make(file);
    for (const auto& [what, load] : kLoads) {
      SCOPED_TRACE(what);
      std::string message;
      EXPECT_EQ(errorOf([&] { load(file); }, &message), kind.number);
      EXPECT_NE(message.find("data.txt"), std::string::npos) << message;
    }
  }
}

}  // namespace
