#pragma once
// The two read-only reference tables. Each record is handed to the caller in file
// order; nothing is kept after the load, since only the lists filled from them are used.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "db/file_identity.h"

namespace db {

inline constexpr const char* kSkillNameTableFile = "skillnametable.dat";
inline constexpr const char* kMonsterTableFile = "mob_stat_db.txt";
inline constexpr int kSkillNameItems = 3;
inline constexpr int kMonsterItems = 29;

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
