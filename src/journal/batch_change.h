#pragma once
// One change of many records at once (すべて置換): one field of each takes one
// value. The journal keeps it as one entry, whose size follows the records it
// changes and not everything unsaved: each record's number in the file, the record
// as the file holds it (what a restore checks before it places the change), and
// what the field held before (what an undo gives back).
//
// The records are held encoded, as the journal writes them, so that a million of
// them take the journal's bytes in memory and not a million records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/skill_record.h"

namespace journal {

class BatchRecords {
 public:
  // Adds a record: its number in the file (2 …), the ten items the file holds
  // there, and what the changed field held before the batch.
  void add(int32_t record, const std::array<std::string_view, db::kSkillFieldCount>& asRead,
           std::string_view before);
  void add(int32_t record, const db::SkillRecord& asRead, std::string_view before);
  size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Each record in the order added.
  void forEach(const std::function<void(int32_t record, const db::SkillRecord& asRead,
                                        std::string_view before)>& each) const;

  // The encoded records, cut between records into pieces of some hundred
  // kilobytes: a journal entry each.
  std::vector<std::string_view> pieces() const;
  // Adds the records a piece holds; false, adding nothing, for bytes that are not
  // whole records (damage).
  bool appendPiece(std::string_view piece);

  bool operator==(const BatchRecords& other) const {
    return count_ == other.count_ && bytes_ == other.bytes_;
  }

 private:
  std::string bytes_;
  size_t count_ = 0;
  std::vector<size_t> cuts_;  // where a piece ends and the next begins
};

struct BatchChange {
  uint64_t serial = 0;  // names the batch for its undo and redo
  int field = 0;        // db::SkillField
  std::string value;    // the value every record takes there
  BatchRecords records;

  bool operator==(const BatchChange&) const = default;
};

}  // namespace journal
