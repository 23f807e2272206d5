#include "db/skill_table.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "db/error_number.h"
#include "db/item_cutter.h"

namespace db {

int32_t SkillTable::recordCount() const {
  return static_cast<int32_t>(starts_.size()) + appended_;
}

bool SkillTable::isInText(int32_t record) const {
  return static_cast<size_t>(record) <= starts_.size();
}

void SkillTable::checkRoomFor(size_t records) {
  if (records > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw FileError(kOverflow, "the skill table cannot hold more than " +
                                   std::to_string(std::numeric_limits<int32_t>::max()) +
                                   " records");
  }
}

void SkillTable::checkRecord(int32_t record) const {
  if (record < 1 || record > recordCount()) {
    throw std::out_of_range("the skill table has no record " + std::to_string(record));
  }
}

void SkillTable::cutRecord(int32_t record, std::string_view* items) const {
  size_t pos = starts_.at(static_cast<size_t>(record) - 1);
  cutItems(text_.view(), pos, kSkillFieldCount, items);
}

void SkillTable::checkField(int32_t record, int field) const {
  checkRecord(record);
  if (field < 0 || field >= kSkillFieldCount) {
    throw std::out_of_range("a skill record has no field " + std::to_string(field));
  }
}

std::string_view SkillTable::textField(int32_t record, int field) const {
  // The fields up to the one asked for: a record's items end within a few bytes.
  size_t pos = starts_.at(static_cast<size_t>(record) - 1);
  std::string_view items[kSkillFieldCount];
  cutItems(text_.view(), pos, field + 1, items);
  return items[field];
}

std::string_view SkillTable::field(int32_t record, int field) const {
  checkField(record, field);
  if (!updated_.empty()) {
    auto found = updated_.find(record);
    if (found != updated_.end()) return found->second[field];
  }
  return textField(record, field);
}

std::string_view SkillTable::loadedField(int32_t record, int field) const {
  checkField(record, field);
  if (!isInText(record)) return updated_.at(record)[field];
  if (!rewritten_.empty()) {
    auto found = rewritten_.find(record);
    if (found != rewritten_.end()) return found->second[field];
  }
  return textField(record, field);
}

std::array<std::string_view, kSkillFieldCount> SkillTable::fields(int32_t record) const {
  checkRecord(record);
  std::array<std::string_view, kSkillFieldCount> items;
  if (!updated_.empty()) {
    auto found = updated_.find(record);
    if (found != updated_.end()) {
      for (int field = 0; field < kSkillFieldCount; ++field) items[field] = found->second[field];
      return items;
    }
  }
  cutRecord(record, items.data());
  return items;
}

SkillRecord SkillTable::record(int32_t record) const {
  checkRecord(record);
  auto found = updated_.find(record);
  if (found != updated_.end()) return found->second;
  std::string_view items[kSkillFieldCount];
  cutRecord(record, items);
  SkillRecord values;
  for (int field = 0; field < kSkillFieldCount; ++field) values[field] = items[field];
  return values;
}

void SkillTable::setRecord(int32_t record, const SkillRecord& values) {
  checkRecord(record);
  updated_[record] = values;
}

bool SkillTable::isUpdated(int32_t record) const {
  checkRecord(record);
  return updated_.count(record) != 0;
}

std::vector<int32_t> SkillTable::updatedRecords() const {
  std::vector<int32_t> records;
  records.reserve(updated_.size());
  for (const auto& entry : updated_) records.push_back(entry.first);
  std::sort(records.begin(), records.end());
  return records;
}

void SkillTable::replaceUpdates(std::unordered_map<int32_t, SkillRecord> records) {
  for (const auto& [record, values] : records) checkRecord(record);
  for (int32_t record = recordCount(); record >= 1 && !isInText(record); --record) {
    if (records.count(record) == 0)
      throw std::invalid_argument("record " + std::to_string(record) + " has no text of its own");
  }
  for (const auto& [record, values] : records) {
    if (isInText(record)) rewritten_[record] = values;
  }
  updated_ = std::move(records);
}

void SkillTable::clear() {
  text_ = SharedText();
  starts_.clear();
  appended_ = 0;
  updated_.clear();
  rewritten_.clear();
}

void SkillTable::adoptRecords(std::string text, RecordStarts recordStarts) {
  adoptRecords(SharedText(std::move(text)), std::move(recordStarts));
}

void SkillTable::adoptRecords(SharedText text, RecordStarts recordStarts) {
  if (text.view().size() >= UINT32_MAX) {
    throw FileError(kOutOfMemory, "the skill database is too large to hold (4 GiB or more)");
  }
  checkRoomFor(recordStarts.size());
  clear();
  text_ = std::move(text);
  starts_ = std::move(recordStarts);
}

void SkillTable::appendRecord(const SkillRecord& values) {
  checkRoomFor(static_cast<size_t>(recordCount()) + 1);
  ++appended_;
  updated_[recordCount()] = values;
}

void SkillTable::forEachSavePiece(const std::function<void(std::string_view)>& piece) const {
  // Records that are one line with CR LF in the text go out as they stand, a run
  // of them at a time.
  const char* data = text_.view().data();
  size_t runStart = 0;
  size_t runEnd = 0;
  auto flushRun = [&] {
    if (runEnd > runStart) piece(std::string_view(data + runStart, runEnd - runStart));
    runStart = runEnd = 0;
  };
  std::string line;
  std::string_view items[kSkillFieldCount];
  const auto textRecords = static_cast<int32_t>(starts_.size());
  std::optional<RecordStarts::Cursor> next;  // the start of the record after this one
  if (textRecords > 0) next.emplace(starts_, 0);
  for (int32_t record = 1; record <= recordCount(); ++record) {
    size_t start = 0;
    size_t end = 0;
    if (record <= textRecords) {
      start = next->start();
      if (record < textRecords) {
        next->next();
        end = next->start();
      } else {
        end = text_.view().size();
      }
    }
    auto found = updated_.empty() ? updated_.end() : updated_.find(record);
    if (found == updated_.end() && record <= textRecords) {
      // Ten items with their one line end at the end: only commas inside.
      const bool oneLine = end - start >= 2 && data[end - 2] == '\r' && data[end - 1] == '\n' &&
                           findLineEnd(data + start, data + end - 2) == data + end - 2;
      if (oneLine) {
        if (runEnd != start) {
          flushRun();
          runStart = start;
        }
        runEnd = end;
        continue;
      }
    }
    flushRun();
    if (found != updated_.end()) {
      line = joinFields(found->second);
    } else {
      cutItems(text_.view(), start, kSkillFieldCount, items);
      line.clear();
      for (int field = 0; field < kSkillFieldCount; ++field) {
        if (field > 0) line += ',';
        line += items[field];
      }
    }
    line += "\r\n";
    piece(line);
  }
  flushRun();
}

}  // namespace db
