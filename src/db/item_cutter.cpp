#include "db/item_cutter.h"

namespace db {

namespace {

// Bit i of each: p[i] is a comma, a CR, an LF, among the 64 bytes from p (fewer
// at the end of the text).
struct DelimiterMasks {
  uint64_t commas = 0;
  uint64_t returns = 0;
  uint64_t feeds = 0;
};

DelimiterMasks masksOf(const char* p, ptrdiff_t count) {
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

ptrdiff_t blockSize(const char* p, const char* end) {
  return end - p < 64 ? end - p : 64;
}

}  // namespace

uint64_t delimiterBits(const char* p, const char* end) {
  const DelimiterMasks masks = masksOf(p, blockSize(p, end));
  return masks.commas | masks.returns | masks.feeds;
}

uint64_t itemEndBits(const char* p, const char* end) {
  const ptrdiff_t count = blockSize(p, end);
  const DelimiterMasks masks = masksOf(p, count);
  // A CR whose LF follows (in this block or as the next one's first byte) ends
  // nothing itself: the LF ends the item.
  uint64_t feedFollows = masks.feeds >> 1;
  if (count == 64 && p + 64 < end && p[64] == '\n') feedFollows |= uint64_t{1} << 63;
  return masks.commas | masks.feeds | (masks.returns & ~feedFollows);
}

}  // namespace db
