#pragma once
// What a save of the table writes, as one text before encoding: the pieces the
// save streams, joined. Needs skilldb_db.
#include <string>
#include <string_view>

#include "db/skill_table.h"

namespace testsupport {

inline std::string savedText(const db::SkillTable& table) {
  std::string text;
  table.forEachSavePiece([&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace testsupport
