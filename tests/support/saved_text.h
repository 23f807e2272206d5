#pragma once
// What a save of the table writes, as one UTF-8 text before encoding: the pieces
// the save streams, joined, those of a code page 932 text decoded. Needs skilldb_db.
#include <string>
#include <string_view>

#include "db/cp932.h"
#include "db/skill_table.h"

namespace testsupport {

inline std::string savedText(const db::SkillTable& table) {
  std::string text;
  table.forEachSavePiece([&text](std::string_view piece, bool codePage932) {
    text += codePage932 ? db::cp932::decode(piece) : std::string(piece);
  });
  return text;
}

}  // namespace testsupport
