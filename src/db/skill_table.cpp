#include "db/skill_table.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "db/error_number.h"
#include "db/item_cutter.h"

namespace db {

int32_t SkillTable::recordCount() const {
  return static_cast<int32_t>(recordStart_.size());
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
  size_t pos = recordStart_[static_cast<size_t>(record) - 1];
  for (int field = 0; field < kSkillFieldCount; ++field) items[field] = cutItem(*text_, pos);
}

void SkillTable::checkField(int32_t record, int field) const {
  checkRecord(record);
  if (field < 0 || field >= kSkillFieldCount) {
    throw std::out_of_range("a skill record has no field " + std::to_string(field));
  }
}

std::string_view SkillTable::textField(int32_t record, int field) const {
  size_t pos = recordStart_[static_cast<size_t>(record) - 1];
  for (int skipped = 0; skipped < field; ++skipped) cutItem(*text_, pos);
  return cutItem(*text_, pos);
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
  if (recordStart_[static_cast<size_t>(record) - 1] == kNotInText)
    return updated_.at(record)[field];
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

std::shared_ptr<const std::string> SkillTable::emptyText() {
  static const auto empty = std::make_shared<const std::string>();
  return empty;
}

void SkillTable::clear() {
  text_ = emptyText();
  std::vector<uint32_t>().swap(recordStart_);
  updated_.clear();
  contiguous_ = true;
  anyOutsideText_ = false;
  nextStart_ = 0;
}

void SkillTable::adoptText(std::string text) {
  if (text.size() >= kNotInText) {
    throw FileError(kOutOfMemory, "the skill database is too large to hold (4 GiB or more)");
  }
  clear();
  text_ = std::make_shared<const std::string>(std::move(text));
}

void SkillTable::adoptRecords(std::string text, std::vector<uint32_t> recordStarts) {
  adoptText(std::move(text));
  checkRoomFor(recordStarts.size());
  recordStart_ = std::move(recordStarts);
  nextStart_ = text_->size();
}

void SkillTable::appendRecord(const std::string_view* items) {
  checkRoomFor(recordStart_.size() + 1);
  const std::string& text = *text_;
  const char* begin = text.data();
  const char* first = items[0].data();
  if (first >= begin && first <= begin + text.size()) {
    const auto start = static_cast<size_t>(first - begin);
    recordStart_.push_back(static_cast<uint32_t>(start));  // vector growth doubles
    contiguous_ = contiguous_ && start == nextStart_ && !anyOutsideText_;
    const std::string_view last = items[kSkillFieldCount - 1];
    size_t end = static_cast<size_t>(last.data() - begin) + last.size();
    if (end < text.size()) end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    nextStart_ = end;
    return;
  }
  // Items from elsewhere are kept whole, like an updated record.
  SkillRecord values;
  for (int field = 0; field < kSkillFieldCount; ++field) values[field] = items[field];
  appendRecord(values);
}

void SkillTable::appendRecord(const SkillRecord& values) {
  checkRoomFor(recordStart_.size() + 1);
  // The records in the text before it still run on one after the other.
  anyOutsideText_ = true;
  recordStart_.push_back(kNotInText);
  updated_[recordCount()] = values;
}

size_t SkillTable::recordEnd(int32_t record) const {
  if (!contiguous_ || recordStart_[static_cast<size_t>(record) - 1] == kNotInText) {
    return kNotInText;
  }
  if (record == recordCount()) return text_->size();
  const uint32_t next = recordStart_[static_cast<size_t>(record)];
  // The last record of the text, followed by records kept whole.
  return next == kNotInText ? nextStart_ : next;
}

std::string SkillTable::saveText() const {
  size_t size = text_->size() + 2 * recordStart_.size() + 16;
  for (const auto& [record, values] : updated_) size += joinFields(values).size() + 2;
  std::string out;
  out.reserve(size);
  forEachSavePiece([&out](std::string_view piece) { out += piece; });
  return out;
}

void SkillTable::forEachSavePiece(const std::function<void(std::string_view)>& piece) const {
  // Records that are one line with CR LF in the text go out as they stand, a run
  // of them at a time.
  const char* data = text_->data();
  size_t runStart = 0;
  size_t runEnd = 0;
  auto flushRun = [&] {
    if (runEnd > runStart) piece(std::string_view(data + runStart, runEnd - runStart));
    runStart = runEnd = 0;
  };
  std::string line;
  std::string_view items[kSkillFieldCount];
  for (int32_t record = 1; record <= recordCount(); ++record) {
    auto found = updated_.empty() ? updated_.end() : updated_.find(record);
    if (found == updated_.end()) {
      const size_t end = recordEnd(record);
      if (end != kNotInText) {
        const size_t start = recordStart_[static_cast<size_t>(record) - 1];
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
    }
    flushRun();
    if (found != updated_.end()) {
      line = joinFields(found->second);
    } else {
      cutRecord(record, items);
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
