#include "fault_files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fault {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skilldb-fault-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have left a folder read-only; give the owner its rights back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->is_directory(ignored)) ::chmod(it->path().c_str(), 0700);
  ::chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ignored);
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::string> listNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string skillDatabaseBytes(int32_t records, int variant) {
  static const char* const kStates[] = {"IDLE_ST", "ATTACK_ST", "CHASE_ST", "DEAD_ST"};
  std::string bytes = "//MOB,STATE,SKILL,LV,RATE,CAST,DELAY,CANCEL,COND,VALUE\r\n";
  bytes.reserve(static_cast<size_t>(records) * 48);
  for (int32_t r = 2; r <= records; ++r) {
    const int v = r + variant * 7;
    bytes += "MOB_" + std::to_string(1000 + r % 977) + ',' + kStates[(v + variant) % 4] + ',' +
             std::to_string(1 + v % 400) + ',' + std::to_string(1 + v % 10) + ',' +
             std::to_string((v * 37) % 10001) + ',' + std::to_string(variant * 100) + ',' +
             std::to_string((v * 13) % 3600001) + ',' + (v % 2 ? "0" : "NO_DISPEL") + ',' +
             (v % 3 ? "0" : "IF_HP") + ',' + std::to_string(variant) + "\r\n";
  }
  return bytes;
}

std::string padToPageSize(std::string bytes) {
  const size_t padding = (4096 - bytes.size() % 4096) % 4096;
  bytes.insert(bytes.find("\r\n"), padding, ' ');
  return bytes;
}

void copyExampleData(const std::filesystem::path& dir) {
  const std::filesystem::path examples = SKILLDB_EXAMPLES_DIR;
  for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
    std::filesystem::copy_file(examples / name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace fault
