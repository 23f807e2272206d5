/*
 * Answers reads of a record from two layers: values held whole in updated_, looked up first, and
 * otherwise items cut on demand out of text_ at the offset in starts_. Items of a code page 932
 * text pass through decoded_, or through a caller's buffer, on their way out. Changes leave the
 * text alone: they go into the overlay through ownUpdates, which parts it from other copies of the
 * table first, or into order_, which alone decides numbers and the sequence of saving. Adopting a
 * text resets all of this state, so identities from before then no longer apply.
 */
#include "db/skill_table.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "db/error_number.h"
#include "db/item_cutter.h"

namespace db {

// Numbers are int32_t and recordCount casts the order's size to that type, so a larger count could
// not be numbered.
void SkillTable::checkRoomFor(size_t records) {
  if (records > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw FileError(kOverflow, "the skill table cannot hold more than " +
                                   std::to_string(std::numeric_limits<int32_t>::max()) +
                                   " records");
  }
}

void SkillTable::throwNoRecord(int32_t record) {
  throw std::out_of_range("the skill table has no record " + std::to_string(record));
}

void SkillTable::checkHas(RecordId id) const {
  if (!has(id))
    throw std::out_of_range("the skill table has no record " + std::to_string(indexOf(id)));
}

// order_.find gives a position from 0, or the order's size when id is absent. Position 4 becomes
// number 5, which leaves 0 free to mean "not in the order".
int32_t SkillTable::numberOf(RecordId id) const {
  const size_t position = order_.find(id);
  return position == order_.size() ? 0 : static_cast<int32_t>(position) + 1;
}

const SkillRecord* SkillTable::findUpdate(RecordId id) const {
  const auto& held = *updated_;
  if (held.empty()) return nullptr;
  auto found = held.find(id);
  return found == held.end() ? nullptr : &found->second;
}

// Changes to the held values go through here, since writing to *updated_ directly would alter the
// other copies too. A clone leaves views and pointers into the old map behind, and that map lives
// only as long as another table holds it.
std::unordered_map<RecordId, SkillRecord>& SkillTable::ownUpdates() {
  if (updated_.use_count() > 1) {
    updated_ = std::make_shared<std::unordered_map<RecordId, SkillRecord>>(*updated_);
  } else {
    // The last copy that shared it may have gone on another thread: its reads
    // come before the changes made here.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *updated_;
}

// Needs an identity of the text, because starts_ has no entry for appended records; callers check
// that or find the values in updated_ first. The items are raw views into text_, not yet decoded.
void SkillTable::cutRecord(RecordId id, std::string_view* items) const {
  size_t pos = starts_.at(indexOf(id));
  cutItems(text_.view(), pos, kSkillFieldCount, items);
}

namespace {

// Whether an item or a record (some bytes) is plain ASCII: one pass without a
// branch a byte.
bool isPlainItem(std::string_view item) {
  // OR keeps a high bit once a byte has set it: 0x41 | 0x83 gives 0xC3, which is not below 0x80,
  // while bytes that are all ASCII can never reach 0x80.
  unsigned char high = 0;
  for (char c : item) high |= static_cast<unsigned char>(c);
  return high < 0x80;
}

}  // namespace

// item must be a view into text_ unless it is plain: its distance from the text's start is the
// place handed to the cache.
std::string_view SkillTable::decodedItem(std::string_view item) const {
  if (!decoded_ || isPlainItem(item)) return item;
  return decoded_->of(item, static_cast<size_t>(item.data() - text_.view().data()));
}

bool SkillTable::isPlainRecord(const std::string_view* items) const {
  // Most records are plain ASCII: one look at the whole record instead of ten.
  if (!decoded_) return true;
  // The span runs from the first item's start to the last item's end, separators included. That
  // holds only for items cut from one record of the text, not for values held whole, which are
  // separate strings.
  const char* end = items[kSkillFieldCount - 1].data() + items[kSkillFieldCount - 1].size();
  return isPlainItem(std::string_view(items[0].data(), static_cast<size_t>(end - items[0].data())));
}

void SkillTable::cutDecodedRecord(RecordId id, std::string_view* items) const {
  cutRecord(id, items);
  if (isPlainRecord(items)) return;
  for (int field = 0; field < kSkillFieldCount; ++field) items[field] = decodedItem(items[field]);
}

// The fall through to cutRecord is sound for an appended record because it does not get there:
// appendRecord stores its values in updated_ and giveTextBack refuses to erase them.
bool SkillTable::heldOrCut(RecordId id, std::string_view* items) const {
  checkHas(id);
  if (const SkillRecord* whole = findUpdate(id)) {
    for (int field = 0; field < kSkillFieldCount; ++field) items[field] = (*whole)[field];
    return true;
  }
  cutRecord(id, items);
  return false;
}

size_t SkillTable::nextNonAscii(std::string_view text, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t at = from;
  // Stops without stepping over the word that holds a high bit, so the byte loop can find the
  // exact place. With the first such byte at 13, word 0–7 passes, word 8–15 stops the loop at 8,
  // and single steps reach 13. The byte loop also covers a tail shorter than eight bytes.
  for (uint64_t word = 0; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    if (word & kHighBits) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

std::vector<int32_t> SkillTable::heldWholeBetween(int32_t first, int32_t last) const {
  std::vector<int32_t> records;
  for (const auto& entry : *updated_) {
    // A record taken out of the order gets 0 here and drops out, as first is at least 1.
    const int32_t record = numberOf(entry.first);
    if (record >= first && record <= last) records.push_back(record);
  }
  // The map has no useful order, while walkInTextOrder moves through this list in step with
  // ascending record numbers.
  std::sort(records.begin(), records.end());
  return records;
}

void SkillTable::checkField(int field) {
  if (field < 0 || field >= kSkillFieldCount) {
    throw std::out_of_range("a skill record has no field " + std::to_string(field));
  }
}

std::string_view SkillTable::textField(RecordId id, int field) const {
  if (!isInText(id))
    throw std::invalid_argument("record " + std::to_string(indexOf(id)) +
                                " has no text of its own");
  checkField(field);
  return textFieldOf(id, field);
}

// Does not look at updated_, so it gives the text's value even for a record that was set. field
// must be checked before, since field + 1 items are written into an array of ten.
std::string_view SkillTable::textFieldOf(RecordId id, int field) const {
  // The fields up to the one asked for: a record's items end within a few bytes.
  size_t pos = starts_.at(indexOf(id));
  std::string_view items[kSkillFieldCount];
  cutItems(text_.view(), pos, field + 1, items);
  return decodedItem(items[field]);
}

std::string_view SkillTable::field(RecordId id, int field) const {
  checkHas(id);
  checkField(field);
  if (const SkillRecord* whole = findUpdate(id)) return (*whole)[field];
  return textFieldOf(id, field);
}

std::array<std::string_view, kSkillFieldCount> SkillTable::fields(RecordId id) const {
  std::array<std::string_view, kSkillFieldCount> items;
  // heldOrCut has to come first: it fills items, and when it returns true the views are held
  // values that need no decoding and must not reach isPlainRecord.
  if (heldOrCut(id, items.data()) || isPlainRecord(items.data())) return items;
  for (int field = 0; field < kSkillFieldCount; ++field) items[field] = decodedItem(items[field]);
  return items;
}

std::array<std::string_view, kSkillFieldCount> SkillTable::fieldsDecodedInto(
    RecordId id, std::string& buffer) const {
  std::array<std::string_view, kSkillFieldCount> items;
  if (heldOrCut(id, items.data()) || isPlainRecord(items.data())) return items;
  // The decoded items first, their views once the buffer has stopped growing.
  buffer.clear();
  std::array<size_t, kSkillFieldCount + 1> at;
  std::array<bool, kSkillFieldCount> plain;
  for (int field = 0; field < kSkillFieldCount; ++field) {
    // Offsets are noted instead of views because appending may move the buffer's bytes. If item 0
    // is plain and items 1 and 2 decode to 6 and 3 bytes, at begins 0, 0, 6, 9: item 1 is bytes
    // 0–5 and item 2 bytes 6–8.
    at[field] = buffer.size();
    plain[field] = isPlainItem(items[field]);
    if (!plain[field]) appendDecodedItem(items[field], buffer);
  }
  // Closing entry, so that the last field's length can also be taken as at[field + 1] - at[field].
  at[kSkillFieldCount] = buffer.size();
  for (int field = 0; field < kSkillFieldCount; ++field) {
    if (!plain[field])
      items[field] = std::string_view(buffer).substr(at[field], at[field + 1] - at[field]);
  }
  return items;
}

SkillRecord SkillTable::record(RecordId id) const {
  checkHas(id);
  if (const SkillRecord* whole = findUpdate(id)) return *whole;
  return textRecord(id);
}

const SkillRecord* SkillTable::heldWhole(RecordId id) const {
  return findUpdate(id);
}

void SkillTable::setValues(RecordId id, const SkillRecord& values) {
  checkHas(id);
  ownUpdates()[id] = values;
}

void SkillTable::giveTextBack(RecordId id) {
  checkHas(id);
  if (!isInText(id))
    throw std::invalid_argument("record " + std::to_string(indexOf(id)) +
                                " has no text of its own");
  // Looks before calling ownUpdates, so that a record with nothing to erase does not cost a clone
  // of a shared map.
  if (updated_->count(id)) ownUpdates().erase(id);
}

SkillRecord SkillTable::textRecord(RecordId id) const {
  if (!isInText(id))
    throw std::invalid_argument("record " + std::to_string(indexOf(id)) +
                                " has no text of its own");
  std::string_view items[kSkillFieldCount];
  cutDecodedRecord(id, items);
  SkillRecord values;
  for (int field = 0; field < kSkillFieldCount; ++field) values[field] = items[field];
  return values;
}

std::array<size_t, kSkillFieldCount> SkillTable::itemPlaces(RecordId id) const {
  if (!isInText(id))
    throw std::invalid_argument("record " + std::to_string(indexOf(id)) +
                                " has no text of its own");
  std::string_view items[kSkillFieldCount];
  // The undecoded cut is needed: a decoded item may lie outside text_, and its distance from the
  // text's start would mean nothing.
  cutRecord(id, items);
  std::array<size_t, kSkillFieldCount> places;
  for (int field = 0; field < kSkillFieldCount; ++field)
    places[static_cast<size_t>(field)] =
        static_cast<size_t>(items[field].data() - text_.view().data());
  return places;
}

std::array<std::string_view, kSkillFieldCount> SkillTable::textFields(RecordId id) const {
  if (!isInText(id))
    throw std::invalid_argument("record " + std::to_string(indexOf(id)) +
                                " has no text of its own");
  std::array<std::string_view, kSkillFieldCount> items;
  cutDecodedRecord(id, items.data());
  return items;
}

void SkillTable::forEachHeldWhole(
    const std::function<void(RecordId, const SkillRecord&)>& each) const {
  // Visits in the map's order, not by number. The callback must not set or append records of this
  // table, as that could change or replace the map during the loop.
  for (const auto& [id, values] : *updated_) {
    if (order_.find(id) != order_.size()) each(id, values);
  }
}

int32_t SkillTable::removeRecord(RecordId id) {
  const int32_t record = numberOf(id);
  if (record == 0)
    throw std::out_of_range("the skill table's order has no record " + std::to_string(indexOf(id)));
  order_.remove(static_cast<size_t>(record) - 1);
  return record;
}

void SkillTable::insertRecord(RecordId id, int32_t place) {
  // Place recordCount() + 1 is allowed and puts the record at the end; in an empty order, place 1
  // is the only one.
  if (place < 1 || place > recordCount() + 1)
    throw std::out_of_range("the skill table has no place " + std::to_string(place));
  checkHas(id);
  order_.insert(static_cast<size_t>(place) - 1, id);
}

void SkillTable::clear() {
  text_ = SharedText();
  decoded_.reset();
  starts_.clear();
  appended_ = 0;
  order_.clear();
  // A new map instead of emptying the old one, which copies of the table may still share.
  updated_ = std::make_shared<std::unordered_map<RecordId, SkillRecord>>();
}

void SkillTable::adoptRecords(std::string text, RecordStarts recordStarts) {
  adoptRecords(SharedText(std::move(text)), std::move(recordStarts));
}

void SkillTable::adoptRecords(SharedText text, RecordStarts recordStarts) {
  if (text.view().size() >= UINT32_MAX) {
    throw FileError(kOutOfMemory, "the skill database is too large to hold (4 GiB or more)");
  }
  // Both limits are checked before clear, so a refused load leaves the table's present contents in
  // place.
  checkRoomFor(recordStarts.size());
  clear();
  text_ = std::move(text);
  starts_ = std::move(recordStarts);
  order_.assignFirst(starts_.size());
}

void SkillTable::adoptCodePage932Records(SharedText bytes, RecordStarts recordStarts) {
  adoptRecords(std::move(bytes), std::move(recordStarts));
  // Must follow adoptRecords, whose clear resets decoded_. Even an empty cache matters: its
  // presence is what marks the text as code page 932.
  decoded_ = std::make_shared<DecodedItems>();
}

RecordId SkillTable::appendRecord(const SkillRecord& values) {
  checkRoomFor(idCount() + 1);
  // The next identity is the count before this record: with 5 records in the text and 2 appended,
  // the new one gets 7. Records taken out of the order still count, so an identity is not given
  // twice.
  const RecordId id{static_cast<uint32_t>(idCount())};
  ++appended_;
  ownUpdates()[id] = values;
  order_.append(id);
  return id;
}

void SkillTable::forEachSavePiece(
    const std::function<void(std::string_view, bool)>& handOut) const {
  const bool codePage932 = textIsCodePage932();
  auto piece = [&](std::string_view bytes, bool fromText) {
    handOut(bytes, fromText && codePage932);
  };
  // Records that are one line with CR LF in the text go out as they stand, a run
  // of them at a time.
  const char* data = text_.view().data();
  // The pending run is the bytes runStart to runEnd of the text, empty when the two are equal.
  size_t runStart = 0;
  size_t runEnd = 0;
  auto flushRun = [&] {
    if (runEnd > runStart) piece(std::string_view(data + runStart, runEnd - runStart), true);
    runStart = runEnd = 0;
  };
  std::string line;
  std::string_view items[kSkillFieldCount];
  const auto textRecords = static_cast<uint32_t>(starts_.size());
  auto writeWhole = [&](const SkillRecord& values) {
    // The pending run stands before this record in the order, so it has to go out first. line is
    // reused, so a piece made from it is good only during the call.
    flushRun();
    line = joinFields(values);
    line += "\r\n";
    piece(line, false);
  };
  // The order's runs of identities: the text's records of a run follow each other
  // in the text, so a cursor walks them with one addition a record.
  order_.forEachRun([&](RecordId firstId, uint32_t count) {
    const uint32_t first = indexOf(firstId);
    // Splits the run at the end of the text's identities: with 5 records in the text, a run of 4
    // from identity 3 has 2 in the text (3 and 4) and 2 appended (5 and 6).
    const uint32_t inText = first >= textRecords ? 0 : std::min(count, textRecords - first);
    std::optional<RecordStarts::Cursor> next;  // the start of the record after this one
    if (inText > 0) next.emplace(starts_, first);
    for (uint32_t i = first; i < first + inText; ++i) {
      size_t start = next->start();  // cutItems moves it on
      size_t end = text_.view().size();
      // The end comes from the next identity, wherever that record stands in the order; the text's
      // last record ends with the text. The cursor moves before the look at updated_, so a record
      // held whole does not put it out of step.
      if (i + 1 < textRecords) {
        next->next();
        end = next->start();
      }
      if (const SkillRecord* whole = findUpdate(RecordId{i})) {
        writeWhole(*whole);
        continue;
      }
      // Ten items with their one line end at the end: only commas inside.
      const bool oneLine = end - start >= 2 && data[end - 2] == '\r' && data[end - 1] == '\n' &&
                           findLineEnd(data + start, data + end - 2) == data + end - 2;
      if (oneLine) {
        // Records at 0–40 and 40–75 grow into one run of 0–75; one starting at 120 sends that out
        // and opens a new run.
        if (runEnd != start) {
          flushRun();
          runStart = start;
        }
        runEnd = end;
        continue;
      }
      // A record whose items are spread over lines, or that lacks a closing CR LF, is rebuilt as
      // one line. Its items stay in the text's own encoding, hence the piece is marked as from the
      // text.
      flushRun();
      cutItems(text_.view(), start, kSkillFieldCount, items);
      line.clear();
      for (int field = 0; field < kSkillFieldCount; ++field) {
        if (field > 0) line += ',';
        line += items[field];
      }
      line += "\r\n";
      piece(line, true);
    }
    // Appended identities have no bytes in the text, so their values must be in updated_; at
    // throws if they are not.
    for (uint32_t i = first + inText; i < first + count; ++i) writeWhole(updated_->at(RecordId{i}));
  });
  // Sends the run still pending after the last record; without it the end of the table would be
  // lost.
  flushRun();
}

}  // namespace db
