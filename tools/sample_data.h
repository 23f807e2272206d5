#pragma once
// Deterministic sample data for the editor: the skill database, the skill name
// table and the monster table, as the editor reads them (CR LF after every line).
#include <cstdint>
#include <filesystem>
#include <string>

namespace sample {

struct Options {
  int32_t records = 300;   // skill records after the header record
  int32_t monsters = 120;  // monster records after the header record
  int32_t skills = 80;     // skill name records (that file has no header)
  uint64_t seed = 1;
};

// The three files as UTF-8 text. The same options give the same text.
struct Texts {
  std::string skillDatabase;  // skill_npc_db.txt
  std::string skillNames;     // skillnametable.dat
  std::string monsters;       // mob_stat_db.txt
};

// The first records after the header are edge cases, in this order (as many as
// the record count allows): codes in small letters, a level above its skill's
// maximum, a link key of no monster, a state code of no choice, and the link key
// that the monster table's header holds.
inline constexpr int kEdgeRecords = 5;
inline constexpr const char* kUnknownMonsterLink = "NO_SUCH_MONSTER";
inline constexpr const char* kUnknownStateCode = "WALK_ST";

Texts makeSampleTexts(const Options& options);

// Writes the three files into dir (created if absent) in code page 932.
// Throws db::FileError when a file cannot be written.
void writeSampleData(const std::filesystem::path& dir, const Options& options);

}  // namespace sample
