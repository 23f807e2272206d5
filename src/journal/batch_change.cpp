/*
 * Packs a batch's records into one byte string and reads them back. A record is its number, its
 * fields as the file holds them, then the changed field's earlier text. add notes where pieces
 * begin, pieces returns views cut there, and appendPiece checks a piece before storing it, so
 * forEach decodes without checking again.
 */
#include "journal/batch_change.h"

namespace journal {
namespace {

// A piece ends at the first record that reaches this size: far below the largest
// entry the reader takes.
constexpr size_t kPieceBytes = size_t{256} << 10;

// Seven bits to a byte, lowest first; the high bit says another byte follows. 300 becomes 0xAC
// 0x02.
void putNumber(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void putText(std::string& out, std::string_view text) {
  putNumber(out, text.size());
  out.append(text);
}

// Takes numbers and texts from the front of bytes; each fails once bytes run out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool number(uint64_t& value) {
    value = 0;
    // Ten bytes at most, enough for 64 bits; a tenth that still announces another fails.
    for (int shift = 0; shift < 64; shift += 7) {
      if (bytes_.empty()) return false;
      const auto byte = static_cast<unsigned char>(bytes_.front());
      bytes_.remove_prefix(1);
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool text(std::string_view& out) {
    uint64_t size = 0;
    // Compared with the bytes left before any are taken, so a damaged length cannot reach past the
    // end.
    if (!number(size) || size > bytes_.size()) return false;
    out = bytes_.substr(0, size);
    bytes_.remove_prefix(size);
    return true;
  }
  bool atEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace

void BatchRecords::add(int32_t record,
                       const std::array<std::string_view, db::kSkillFieldCount>& asRead,
                       std::string_view before) {
  const size_t start = bytes_.size();
  putNumber(bytes_, static_cast<uint32_t>(record));
  for (const std::string_view item : asRead) putText(bytes_, item);
  putText(bytes_, before);
  ++count_;
  const size_t pieceStart = cuts_.empty() ? 0 : cuts_.back();
  // The cut goes before the record that filled the piece: after 250 KiB, a 10 KiB record starts
  // the next one. A piece's first record gets no cut, which would leave an empty piece.
  if (bytes_.size() - pieceStart >= kPieceBytes && start > pieceStart) cuts_.push_back(start);
}

void BatchRecords::add(int32_t record, const db::SkillRecord& asRead, std::string_view before) {
  std::array<std::string_view, db::kSkillFieldCount> items;
  for (int f = 0; f < db::kSkillFieldCount; ++f) items[static_cast<size_t>(f)] = asRead[f];
  add(record, items, before);
}

void BatchRecords::forEach(
    const std::function<void(int32_t, const db::SkillRecord&, std::string_view)>& each) const {
  Reader in(bytes_);
  db::SkillRecord asRead;
  while (!in.atEnd()) {
    uint64_t record = 0;
    std::string_view item, before;
    in.number(record);
    for (int f = 0; f < db::kSkillFieldCount; ++f) {
      in.text(item);
      asRead[f].assign(item);
    }
    in.text(before);
    // asRead is overwritten by the next record and before points into bytes_, so the callback must
    // copy what it keeps.
    each(static_cast<int32_t>(record), asRead, before);
  }
}

std::vector<std::string_view> BatchRecords::pieces() const {
  std::vector<std::string_view> out;
  const std::string_view all(bytes_);
  size_t start = 0;
  for (const size_t cut : cuts_) {
    out.push_back(all.substr(start, cut - start));
    start = cut;
  }
  if (start < all.size()) out.push_back(all.substr(start));
  return out;
}

bool BatchRecords::appendPiece(std::string_view piece) {
  Reader in(piece);
  size_t records = 0;
  while (!in.atEnd()) {
    uint64_t record = 0;
    std::string_view text;
    // Record 1 is the header, which nothing changes.
    if (!in.number(record) || record < 2 || record > INT32_MAX) return false;
    // One text more than the fields: the last is the earlier text.
    for (int f = 0; f <= db::kSkillFieldCount; ++f)
      if (!in.text(text)) return false;
    ++records;
  }
  if (records == 0) return false;
  // Reached only once the whole piece has passed, so a refused one leaves nothing behind.
  if (!bytes_.empty()) cuts_.push_back(bytes_.size());
  bytes_.append(piece);
  count_ += records;
  return true;
}

}  // namespace journal
