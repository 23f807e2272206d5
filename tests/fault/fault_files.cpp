/*
 * Builds skill database text by arithmetic alone, so the same arguments give the same bytes on
 * each run, and carries the example files through memory: readExampleData fills a list that
 * writeFiles later puts into a folder.
 */
#include "fault_files.h"

#include <cctype>

namespace fault {

std::string skillDatabaseBytes(int32_t records, int variant) {
  static const char* const kStates[] = {"IDLE_ST", "ATTACK_ST", "CHASE_ST", "DEAD_ST"};
  std::string bytes = "//MOB,STATE,SKILL,LV,RATE,CAST,DELAY,CANCEL,COND,VALUE\r\n";
  bytes.reserve(static_cast<size_t>(records) * 48);
  // Starts at 2 because the header counts as the first record: 40 records give 39 data lines.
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
  // The outer remainder turns a whole page of padding into none: 4100 bytes get 4092 blanks, 8192
  // get 0.
  const size_t padding = (4096 - bytes.size() % 4096) % 4096;
  // Bytes without a CR LF make insert throw std::out_of_range.
  bytes.insert(bytes.find("\r\n"), padding, ' ');
  return bytes;
}

NamedFiles readExampleData() {
  const std::filesystem::path examples = SKILLDB_EXAMPLES_DIR;
  NamedFiles files;
  for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
    files.emplace_back(name, readBytes(examples / name));
  return files;
}

void writeFiles(const std::filesystem::path& dir, const NamedFiles& files) {
  for (const auto& [name, bytes] : files) writeBytes(dir / name, bytes);
}

std::string testNameOf(const std::string& description) {
  std::string name;
  for (char c : description)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

}  // namespace fault
