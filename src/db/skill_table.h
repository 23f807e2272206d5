#pragma once
// The records of the skill database, numbered from 1 in file order, record 1 being
// the file's header. Held compactly: the decoded file text is the storage and each
// record is the offset of its first item in it (about a byte a record, see
// RecordStarts); a field is cut from there on demand with the item syntax of the
// loader. Records changed by setRecord are kept beside it, whole.
//
// A table owned by a shared_ptr hands out shares of itself (shared_from_this), so
// that what is made from its text on demand can keep it alive.
//
// The text never changes once adopted, so copies of a table share it: a copy (a
// snapshot to save from another thread) costs the offsets and the changed records,
// not the text.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/record_starts.h"
#include "db/shared_text.h"
#include "db/skill_record.h"

namespace db {

class SkillTable : public std::enable_shared_from_this<SkillTable> {
 public:
  int32_t recordCount() const;
  // record is 1 … recordCount (std::out_of_range otherwise). The view stays valid
  // until the table is cleared or the record is set again.
  std::string_view field(int32_t record, int field) const;
  SkillRecord record(int32_t record) const;
  // All ten fields of a record at once, cut in one pass; the views live as field's.
  std::array<std::string_view, kSkillFieldCount> fields(int32_t record) const;
  // The field as the load read it, whatever setRecord stored since (a record
  // appended after the load has no loaded form: its values).
  std::string_view loadedField(int32_t record, int field) const;
  void setRecord(int32_t record, const SkillRecord& values);
  // Whether setRecord has replaced the record since the load.
  bool isUpdated(int32_t record) const;
  // The numbers of the records setRecord has replaced, in ascending order.
  std::vector<int32_t> updatedRecords() const;
  // Puts these records in place of every record set or appended whole so far: the
  // table as a file holds it, from the same text. A record appended whole must be
  // among them (std::invalid_argument otherwise; the table is left as it was).
  // Records of the text among them read, as loaded, as these values from then on:
  // the file holds them so (a save wrote them).
  void replaceUpdates(std::unordered_map<int32_t, SkillRecord> records);
  void clear();

  // Adopts a whole load (the table is emptied first): the decoded text and the
  // offset of each record's first item in it, each record beginning where the one
  // before it ends, as the loader cuts them. Throws 7 for a text of 4 GiB or more,
  // 6 past the largest signed 32-bit count.
  void adoptRecords(std::string text, RecordStarts recordStarts);
  void adoptRecords(SharedText text, RecordStarts recordStarts);
  std::string_view text() const { return text_.view(); }
  // Appends a record kept whole, beside the text (one added after the load).
  void appendRecord(const SkillRecord& values);

  // Every record as save writes it, in pieces, in order: the ten fields joined by
  // ",", CR LF after each line. Runs of records that stand in the text as they are
  // to be written are handed out as they stand, without copying.
  void forEachSavePiece(const std::function<void(std::string_view)>& piece) const;

 private:
  void checkRecord(int32_t record) const;
  void checkField(int32_t record, int field) const;
  std::string_view textField(int32_t record, int field) const;
  // Throws 6 when a table of this many records cannot be numbered.
  static void checkRoomFor(size_t records);
  void cutRecord(int32_t record, std::string_view* items) const;
  // Whether record is one of the text's, not one appended whole after the load.
  bool isInText(int32_t record) const;

  SharedText text_;
  RecordStarts starts_;   // record r of the text starts at text_[starts_.at(r - 1)]
  int32_t appended_ = 0;  // records appended whole after the text's
  std::unordered_map<int32_t, SkillRecord> updated_;
  // Records of the text whose loaded form is now another: what a save wrote there.
  std::unordered_map<int32_t, SkillRecord> rewritten_;
};

}  // namespace db
