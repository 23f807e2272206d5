#pragma once
// The item syntax of the three data files: the one implementation, used by every
// reader of the program (the loaders' record loop, the skill table cutting a
// record's fields again, the checker's line numbers).
//
//   - The text is code page 932, decoded strictly before it is cut.
//   - An item ends at a comma or at a line end; the comma or line end is consumed
//     with it. CR LF, a lone LF and a lone CR each count as one line end.
//   - Reading runs across line ends: a record is the next N items wherever they stand.
//   - Items are kept exactly as read: blanks before and after an item belong to it,
//     and a double quote is an ordinary character (there is no quoting).
//   - A blank line is one empty item. A file that ends with a blank line therefore
//     leaves one item after its last record and fails with kInputPastEnd; it fails with
//     kInputPastEnd even when its empty items happen to complete a record.
//   - A file without a final line end ends its last item at the end of the file.
//   - A comma at the very end of the file ends the last item; no empty item follows.
//
// A line the writer makes (items without commas or line ends, joined by ",", then
// CR LF) therefore reads back as the same items.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace db {

// Bit i of each: p[i] is a comma, a CR, an LF, among the 64 bytes from p (fewer
// at the end of the text). Inline, as every loop over a whole file calls it for
// each 64 bytes.
struct DelimiterMasks {
  uint64_t commas = 0;
  uint64_t returns = 0;
  uint64_t feeds = 0;
};

inline DelimiterMasks delimiterMasks(const char* p, ptrdiff_t count) {
  DelimiterMasks masks;
#ifdef __SSE2__
  if (count == 64) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
      const auto bitsOf = [&](__m128i hits) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hits))) << (16 * part);
      };
      masks.commas |= bitsOf(_mm_cmpeq_epi8(bytes, comma));
      masks.returns |= bitsOf(_mm_cmpeq_epi8(bytes, cr));
      masks.feeds |= bitsOf(_mm_cmpeq_epi8(bytes, lf));
    }
    return masks;
  }
#endif
  for (ptrdiff_t i = 0; i < count; ++i) {
    masks.commas |= uint64_t{p[i] == ','} << i;
    masks.returns |= uint64_t{p[i] == '\r'} << i;
    masks.feeds |= uint64_t{p[i] == '\n'} << i;
  }
  return masks;
}

inline ptrdiff_t delimiterBlockSize(const char* p, const char* end) {
  return end - p < 64 ? end - p : 64;
}

// One bit for each comma, CR and LF among the 64 bytes (fewer at the end of the
// text) from p: bit i stands for p[i].
inline uint64_t delimiterBits(const char* p, const char* end) {
  const DelimiterMasks masks = delimiterMasks(p, delimiterBlockSize(p, end));
  return masks.commas | masks.returns | masks.feeds;
}

// Where the item after the delimiter at text[at] begins: past the comma or the
// line end, a CR LF counting as one line end. at == text.size() stays.
inline size_t afterDelimiter(std::string_view text, size_t at) {
  if (at >= text.size()) return at;
  return at + ((text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1);
}

// Finds the delimiters of a text front to back, 64 bytes at a time.
class DelimiterScanner {
 public:
  DelimiterScanner(std::string_view text, size_t from)
      : data_(text.data()),
        size_(text.size()),
        block_(from),
        bits_(from < text.size() ? delimiterBits(data_ + from, data_ + size_) : 0) {}

  // The first comma, CR or LF at or after from, or the text's size. from never
  // goes back: each call starts at or after the delimiter the last one found.
  size_t next(size_t from) {
    while (true) {
      while (bits_ == 0) {
        block_ += 64;
        if (block_ >= size_) return size_;
        bits_ = delimiterBits(data_ + block_, data_ + size_);
      }
      const size_t at = block_ + static_cast<size_t>(__builtin_ctzll(bits_));
      bits_ &= bits_ - 1;
      if (at >= from) return at;  // a bit before from is the LF of a CR LF
    }
  }

 private:
  const char* data_;
  size_t size_;
  size_t block_;  // bit i of bits_ is data_[block_ + i]
  uint64_t bits_;
};

// One bit for each byte among the 64 from p (fewer at the end of the text) that
// ends an item: a comma, an LF, a CR that no LF follows. A CR LF ends its item at
// the LF, so the next item starts one byte past every bit.
inline uint64_t itemEndBits(const char* p, const char* end) {
  const ptrdiff_t count = delimiterBlockSize(p, end);
  const DelimiterMasks masks = delimiterMasks(p, count);
  // A CR whose LF follows (in this block or as the next one's first byte) ends
  // nothing itself: the LF ends the item.
  uint64_t feedFollows = masks.feeds >> 1;
  if (count == 64 && p + 64 < end && p[64] == '\n') feedFollows |= uint64_t{1} << 63;
  return masks.commas | masks.feeds | (masks.returns & ~feedFollows);
}

// Cuts count items from pos into out and moves pos past the last one's delimiter.
// The text must hold them (as it does for a record the loader has cut before).
inline void cutItems(std::string_view text, size_t& pos, int count, std::string_view* out) {
  DelimiterScanner scanner(text, pos);
  for (int i = 0; i < count; ++i) {
    const size_t delimiter = scanner.next(pos);
    out[i] = text.substr(pos, delimiter - pos);
    pos = afterDelimiter(text, delimiter);
  }
}

// True when the last line of text is blank: the text ends with a line end that
// follows another line end, or is one line end alone.
inline bool endsWithBlankLine(std::string_view text) {
  if (text.empty()) return false;
  char last = text.back();
  if (last != '\r' && last != '\n') return false;
  size_t rest = text.size() - (text.size() >= 2 && text.ends_with("\r\n") ? 2 : 1);
  return rest == 0 || text[rest - 1] == '\r' || text[rest - 1] == '\n';
}

// The first CR or LF in [p, end), or end: where a line ends (for the save form's
// check that a record is one line, and for line numbers).
inline const char* findLineEnd(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// Each byte of bits' 64 holds how many bits of its byte and the bytes below it are
// set (at most 64, so no byte overflows): the broadword way, inline, as the baseline
// instruction set has no popcount.
inline uint64_t setBitsUpToEachByte(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return bits * 0x0101010101010101u;
}

// The position of the set bit of bits that has k set bits below it; bits holds
// more than k set bits, and upTo is setBitsUpToEachByte(bits). No loop over the bits.
int positionOfSetBit(uint64_t bits, uint64_t upTo, int k);

// Finds the first item of each record of itemsPerRecord items in a text that grows
// at its end, 64 bytes at a time as they come, so that a text decoded piece by
// piece is cut while each piece is still in the cache. Calls onStart(offset) for
// each, the first at 0: the same records the record loop cuts from the whole
// text, without cutting the items.
template <class OnStart>
class RecordStartCutter {
 public:
  RecordStartCutter(const char* text, int itemsPerRecord, OnStart& onStart)
      : text_(text), itemsPerRecord_(itemsPerRecord), onStart_(onStart) {}

  // The text now holds size bytes: cuts each block that a byte follows, the byte
  // that tells a CR LF across two blocks.
  void grow(size_t size) {
    while (block_ + 64 < size) cutBlock(size);
  }

  // The text now lies at text, its first dropped bytes gone (at most the bytes cut
  // so far): the cut goes on where it was, and the starts count from the new front.
  void moveTo(const char* text, size_t dropped) {
    text_ = text;
    block_ -= dropped;
  }

  // The text is whole at size bytes: cuts the rest. True when the items make whole
  // records and the text does not end with a blank line; false otherwise, some
  // starts having been handed out.
  bool finish(size_t size) {
    const std::string_view text(text_, size);
    if (text.empty() || endsWithBlankLine(text)) return false;
    while (block_ < size) cutBlock(size);
    startFirst();
    // A last item that runs to the end of the text, with no comma or line end after it.
    const char last = text.back();
    if (last != ',' && last != '\r' && last != '\n') ++ended_;
    return ended_ == 0 || ended_ == itemsPerRecord_;
  }

 private:
  void startFirst() {
    if (started_) return;
    started_ = true;
    onStart_(size_t{0});
  }

  void cutBlock(size_t size) {
    startFirst();
    const uint64_t ends = itemEndBits(text_ + block_, text_ + size);
    const uint64_t upTo = setBitsUpToEachByte(ends);
    const int available = static_cast<int>(upTo >> 56);
    // The k-th set bit (from 0) ends a record while k + 1 + ended_ is a whole
    // number of records.
    int k = itemsPerRecord_ - ended_ - 1;
    for (; k < available; k += itemsPerRecord_) {
      const size_t next = block_ + static_cast<size_t>(positionOfSetBit(ends, upTo, k)) + 1;
      if (next < size) onStart_(next);
    }
    ended_ = available - (k - (itemsPerRecord_ - 1));
    block_ += 64;
  }

  const char* text_;
  int itemsPerRecord_;
  OnStart& onStart_;
  size_t block_ = 0;  // the first byte not cut yet
  int ended_ = 0;     // items of the current record ended so far
  bool started_ = false;
};

// The same for a whole text; true as finish() above.
template <class OnStart>
bool forEachRecordStart(std::string_view text, int itemsPerRecord, OnStart&& onStart) {
  RecordStartCutter<std::remove_reference_t<OnStart>> cutter(text.data(), itemsPerRecord, onStart);
  return cutter.finish(text.size());
}

}  // namespace db
