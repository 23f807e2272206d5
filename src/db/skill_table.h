#pragma once
// The records of the skill database, numbered from 1 in file order, record 1 being
// the file's header. Held compactly: the decoded file text is the storage and each
// item is a span of it, so a table of a million records costs little more than
// its file. Records changed by update are kept beside it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/skill_record.h"

namespace db {

class SkillTable {
 public:
  int32_t recordCount() const;
  // record is 1 … recordCount.
  std::string_view field(int32_t record, int field) const;
  SkillRecord record(int32_t record) const;
  void setRecord(int32_t record, const SkillRecord& values);
  void clear();

  // Building, used by the loader: adopt the text the items point into, then
  // append records whose items are views into that text.
  void adoptText(std::string text);
  const std::string& text() const { return text_; }
  void appendRecord(const std::string_view* items);  // ten items

 private:
  // (implementation chooses the compact layout)
  std::string text_;
  std::vector<uint32_t> itemStart_;
  std::vector<uint32_t> itemLength_;
  std::unordered_map<int32_t, SkillRecord> updated_;
};

}  // namespace db
