#pragma once
// How a table holds its text, for the tests of that holding: whether copies share
// the text, whether a field reads where the text holds it, whether the text is the
// file's own bytes. Nothing outside the table reads its text. Needs skilldb_db.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "db/skill_table.h"

namespace db {

struct SkillTableTextPeer {
  // The loaded text: UTF-8, or the file's code page 932 bytes.
  static std::string_view text(const SkillTable& table) { return table.text_.view(); }
  // The items of a record of the text as the text holds them, in its encoding.
  static std::array<std::string_view, kSkillFieldCount> items(const SkillTable& table,
                                                              RecordId id) {
    std::array<std::string_view, kSkillFieldCount> items;
    table.cutRecord(id, items.data());
    return items;
  }
};

}  // namespace db

namespace testsupport {

// The numbers of the records in the order that hold values of their own, ascending.
inline std::vector<int32_t> heldWholeRecords(const db::SkillTable& table) {
  std::vector<int32_t> records;
  table.forEachHeldWhole(
      [&](db::RecordId id, const db::SkillRecord&) { records.push_back(table.numberOf(id)); });
  std::sort(records.begin(), records.end());
  return records;
}

}  // namespace testsupport
