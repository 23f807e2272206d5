#pragma once
// The records of the skill database, numbered from 1 in the table's order, record
// 1 being the file's header. Held compactly: the decoded file text is the storage
// and each record of it is the offset of its first item there (about a byte a
// record, see RecordStarts); a field is cut from there on demand with the item
// syntax of the loader. Records given other values (setValues), and those added
// after the load, are kept beside it, whole: an overlay of values over the text.
// The table knows nothing of the file beyond the text it adopted: what the file
// holds now of a record is the document's to say.
//
// Each record has an identity (RecordId) for the table's life; the order
// (RecordOrder) says which record stands at each number. As loaded, record n is
// the text's record n, and numbers and identities go together; a record taken out
// of the order keeps its identity and its values, so it can be put back.
//
// A table owned by a shared_ptr hands out shares of itself (shared_from_this), so
// that what is made from its text on demand can keep it alive.
//
// The text never changes once adopted, so copies of a table share it: a copy (a
// snapshot to save from another thread) costs the offsets, not the text; the
// changed records are shared too until either side changes one (then that side
// copies them once).
//
// The text is UTF-8, or the file's own code page 932 bytes as a large file is
// loaded: then a field is decoded when it is first read (a field of plain ASCII
// reads as it stands), so that memory holds the file's bytes once and the start
// decodes nothing nobody looks at. Every view handed out is UTF-8 either way.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/decoded_items.h"
#include "db/item_cutter.h"
#include "db/record_order.h"
#include "db/record_starts.h"
#include "db/shared_text.h"
#include "db/skill_record.h"

namespace db {

class SkillTable : public std::enable_shared_from_this<SkillTable> {
 public:
  int32_t recordCount() const { return static_cast<int32_t>(order_.size()); }
  // A record's values by its identity, in the order or taken out of it
  // (std::out_of_range for an identity the table lacks or a field it has not). The
  // view stays valid until the table is cleared or a record is set (which may copy
  // the records held whole, when a copy of the table shares them).
  std::string_view field(RecordId id, int field) const;
  SkillRecord record(RecordId id) const;
  // All ten fields of a record at once, cut in one pass; the views live as field's.
  std::array<std::string_view, kSkillFieldCount> fields(RecordId id) const;
  // The same values for a reader that reads each record once (the check over every
  // record): an item of a code page 932 text that is not plain ASCII is decoded into
  // buffer, emptied first, not into the cache the copies share, so that threads
  // reading apart take no lock and keep nothing. Its views live until buffer changes.
  std::array<std::string_view, kSkillFieldCount> fieldsDecodedInto(RecordId id,
                                                                   std::string& buffer) const;
  template <class OnRecord>
  void forEachRecordFields(int32_t first, int32_t last, OnRecord&& onRecord) const;
  void clear();

  // --- numbers and identities -------------------------------------------------------
  // The one translation between a place in the order and a record: the identity of
  // the record at number record (1 … recordCount, std::out_of_range otherwise), and
  // the number of the record with identity id (0 when the order does not hold it).
  // Inline: the page display and the searches translate a number for every record.
  RecordId idAt(int32_t record) const {
    checkRecord(record);
    return order_.at(static_cast<size_t>(record) - 1);
  }
  int32_t numberOf(RecordId id) const;
  const RecordOrder& order() const { return order_; }
  // Whether id names a record of this table, in the order or taken out of it.
  bool has(RecordId id) const { return indexOf(id) < idCount(); }
  // Whether id is one of the text's records, not one added whole after the load.
  bool hasText(RecordId id) const { return isInText(id); }
  // The values a record holds whole (set or added), or nullptr for one of the
  // text that reads as it stands there.
  const SkillRecord* heldWhole(RecordId id) const;
  // Sets a record's values (std::out_of_range for an identity the table lacks).
  void setValues(RecordId id, const SkillRecord& values);
  // Gives a record of the text its text's values back (a record added after the
  // load always holds its values: std::invalid_argument).
  void giveTextBack(RecordId id);
  // A record of the text as the text holds it, whatever was set or saved since.
  SkillRecord textRecord(RecordId id) const;
  // The same as views, UTF-8, cut in one pass without copying; they live as field's.
  std::array<std::string_view, kSkillFieldCount> textFields(RecordId id) const;
  // One of them, cutting only the items up to it.
  std::string_view textField(RecordId id, int field) const;
  // Each record held whole and in the order, with its identity.
  void forEachHeldWhole(const std::function<void(RecordId, const SkillRecord&)>& each) const;
  // Takes the record id out of the order (its values stay) and returns the number
  // it stood at (std::out_of_range when the order does not hold it); the records
  // after it move up by one.
  int32_t removeRecord(RecordId id);
  // Puts the record id, not in the order, back so that it becomes number place
  // (1 … recordCount + 1); the records from there on move down by one.
  void insertRecord(RecordId id, int32_t place);

  // Adopts a whole load (the table is emptied first): the decoded text and the
  // offset of each record's first item in it, each record beginning where the one
  // before it ends, as the loader cuts them. Throws 7 for a text of 4 GiB or more,
  // 6 past the largest signed 32-bit count.
  void adoptRecords(std::string text, RecordStarts recordStarts);
  void adoptRecords(SharedText text, RecordStarts recordStarts);
  // The same for the file's bytes as they are, code page 932 the caller has checked.
  void adoptCodePage932Records(SharedText bytes, RecordStarts recordStarts);
  // Whether the text is held as the file's code page 932 bytes (else UTF-8).
  bool textIsCodePage932() const { return decoded_ != nullptr; }
  // The text the table was loaded from, for telling where in the file something
  // stands (the checker's lines and columns); values are read through the fields,
  // never from here.
  std::string_view loadedText() const { return text_.view(); }
  // Where each item of a record of the text begins in loadedText (a record added
  // after the load has none: std::invalid_argument).
  std::array<size_t, kSkillFieldCount> itemPlaces(RecordId id) const;
  // Appends a record kept whole, beside the text (one added after the load), and
  // returns its identity.
  RecordId appendRecord(const SkillRecord& values);

  // Every record as save writes it, in pieces, in the table's order: the ten fields joined by
  // ",", CR LF after each line. Runs of records that stand in the text as they are
  // to be written are handed out as they stand, without copying. A piece is UTF-8,
  // or code page 932 where codePage932 says so (one from a text that is).
  void forEachSavePiece(
      const std::function<void(std::string_view piece, bool codePage932)>& piece) const;

 private:
  friend struct SkillTableTextPeer;  // the tests' look at how the text is held

  void checkRecord(int32_t record) const {
    if (record < 1 || record > recordCount()) throwNoRecord(record);
  }
  [[noreturn]] static void throwNoRecord(int32_t record);
  void checkHas(RecordId id) const;
  static void checkField(int field);
  // Throws 6 when a table of this many records cannot be numbered.
  static void checkRoomFor(size_t records);
  // The record's items as the text holds them, and as UTF-8.
  void cutRecord(RecordId id, std::string_view* items) const;
  void cutDecodedRecord(RecordId id, std::string_view* items) const;
  // Whether the items of a record of the text are plain ASCII, or the text UTF-8.
  bool isPlainRecord(const std::string_view* items) const;
  // The values of record id when it is held whole (true), or its items as the
  // text holds them (false).
  bool heldOrCut(RecordId id, std::string_view* items) const;
  // An item of the text as UTF-8.
  std::string_view decodedItem(std::string_view item) const;
  // Whether id is one of the text's records, not one appended whole after the load.
  bool isInText(RecordId id) const { return indexOf(id) < starts_.size(); }
  size_t idCount() const { return starts_.size() + appended_; }
  const SkillRecord* findUpdate(RecordId id) const;
  std::string_view textFieldOf(RecordId id, int field) const;  // unchecked
  // The records first … last as forEachRecordFields walks them, a part of a
  // table whose order is the text's.
  template <class OnRecord>
  void walkInTextOrder(int32_t first, int32_t last, OnRecord& onRecord) const;
  // The numbers of the records held whole from first to last, ascending.
  std::vector<int32_t> heldWholeBetween(int32_t first, int32_t last) const;
  // The offset of the first byte at or after from that is not ASCII, or the text's size.
  static size_t nextNonAscii(std::string_view text, size_t from);
  // updated_ for a change: the table's own, made so when a copy shares it.
  std::unordered_map<RecordId, SkillRecord>& ownUpdates();

  SharedText text_;
  // The decoded items of a code page 932 text, shared by the copies; none for UTF-8.
  std::shared_ptr<DecodedItems> decoded_;
  RecordStarts starts_;    // the text's record with identity i starts at text_[starts_.at(i)]
  uint32_t appended_ = 0;  // records appended whole after the text's
  RecordOrder order_;
  // The values of records set or appended, by identity; kept for records taken
  // out of the order too. Shared by the table's copies until one of them changes
  // a record (ownUpdates), so that a copy (a snapshot for the background) costs
  // nothing more for a million records changed.
  std::shared_ptr<std::unordered_map<RecordId, SkillRecord>> updated_ =
      std::make_shared<std::unordered_map<RecordId, SkillRecord>>();
};

template <class OnRecord>
void SkillTable::forEachRecordFields(int32_t first, int32_t last, OnRecord&& onRecord) const {
  if (first > last) return;
  checkRecord(first);
  checkRecord(last);
  if (order_.runCount() > 1) {
    std::string decoded;
    for (int32_t record = first; record <= last; ++record)
      onRecord(record, fieldsDecodedInto(order_.at(static_cast<size_t>(record) - 1), decoded));
    return;
  }
  walkInTextOrder(first, last, onRecord);
}

template <class OnRecord>
void SkillTable::walkInTextOrder(int32_t first, int32_t last, OnRecord& onRecord) const {
  // The order is one run of identities from 0: record n is identity n - 1, the
  // text's records first, each beginning where the one before it ends.
  const std::vector<int32_t> held = heldWholeBetween(first, last);
  auto nextHeld = held.begin();
  const std::string_view text = text_.view();
  const auto inText = static_cast<int32_t>(starts_.size());
  size_t pos = first <= inText ? starts_.at(static_cast<size_t>(first) - 1) : text.size();
  // A text of code page 932 is read as it stands where a record is plain ASCII:
  // where the next byte that is not lies past the record's end.
  const bool decodes = textIsCodePage932();
  size_t nextOther = 0;
  std::array<std::string_view, kSkillFieldCount> items;
  std::string decoded;
  for (int32_t record = first; record <= last; ++record) {
    const bool isHeld = nextHeld != held.end() && *nextHeld == record;
    if (isHeld) ++nextHeld;
    if (record <= inText) {
      const size_t start = pos;
      cutItems(text, pos, kSkillFieldCount, items.data());
      if (decodes && nextOther < start) nextOther = nextNonAscii(text, start);
      if (!isHeld && (!decodes || nextOther >= pos)) {
        onRecord(record, std::as_const(items));
        continue;
      }
    }
    onRecord(record, fieldsDecodedInto(RecordId{static_cast<uint32_t>(record) - 1}, decoded));
  }
}

}  // namespace db
