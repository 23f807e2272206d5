#pragma once
// The two read-only reference tables: their loads, which hand each record to the
// caller in file order, and the tables as data, column by column, which the editor's
// lists show and the database check reads. Entry k of each column is record k + 1.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "db/file_identity.h"
#include "db/folded_list.h"
#include "db/string_list.h"

namespace db {

inline constexpr const char* kSkillNameTableFile = "skillnametable.dat";
inline constexpr const char* kMonsterTableFile = "mob_stat_db.txt";
inline constexpr int kSkillNameItems = 3;
inline constexpr int kMonsterItems = 29;

// The skill name table; the ids with the index of their folded spellings, which a
// code is looked up in.
struct SkillNameTable {
  FoldedList ids;
  std::shared_ptr<const StringList> names, maxLevels;
};

// The monster table; the link keys with the index of their folded spellings.
struct MonsterTable {
  FoldedList links;
  std::shared_ptr<const StringList> names, ids;
};

using SkillNameSink = std::function<void(std::string_view skillId, std::string_view skillName,
                                         std::string_view maxLevel)>;
using MonsterSink = std::function<void(std::string_view monsterId, std::string_view monsterLink,
                                       std::string_view monsterName)>;

// Throw kFileNotFound, kInputPastEnd, kOverflow, kOutOfMemory, kFileAccess, kNotCodePage932,
// kFileChanged, kNotRegularFile like the skill database load. Return the identity of the bytes
// read.
FileIdentity loadSkillNameTable(const std::filesystem::path& file, const SkillNameSink& add);
FileIdentity loadMonsterTable(const std::filesystem::path& file, const MonsterSink& add);

// The shared read loop: every record of itemsPerRecord items, in file order, with a
// signed 32-bit record counter. Returns the identity of the bytes read.
FileIdentity forEachRecord(const std::filesystem::path& file, int itemsPerRecord,
                           const std::function<void(const std::string_view* items)>& record);

}  // namespace db
