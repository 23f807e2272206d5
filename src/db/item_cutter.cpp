#include "db/item_cutter.h"

namespace db {

uint64_t delimiterBits(const char* p, const char* end) {
  uint64_t bits = 0;
#ifdef __SSE2__
  if (end - p >= 64) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
      const __m128i hits =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)),
                       _mm_cmpeq_epi8(bytes, lf));
      bits |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hits))) << (16 * part);
    }
    return bits;
  }
#endif
  const ptrdiff_t count = end - p < 64 ? end - p : 64;
  for (ptrdiff_t i = 0; i < count; ++i) {
    if (p[i] == ',' || p[i] == '\r' || p[i] == '\n') bits |= uint64_t{1} << i;
  }
  return bits;
}

uint64_t itemEndBits(const char* p, const char* end) {
  uint64_t commas = 0;
  uint64_t returns = 0;
  uint64_t feeds = 0;
  const ptrdiff_t count = end - p < 64 ? end - p : 64;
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
      commas |= bitsOf(_mm_cmpeq_epi8(bytes, comma));
      returns |= bitsOf(_mm_cmpeq_epi8(bytes, cr));
      feeds |= bitsOf(_mm_cmpeq_epi8(bytes, lf));
    }
  } else
#endif
  {
    for (ptrdiff_t i = 0; i < count; ++i) {
      commas |= uint64_t{p[i] == ','} << i;
      returns |= uint64_t{p[i] == '\r'} << i;
      feeds |= uint64_t{p[i] == '\n'} << i;
    }
  }
  // A CR whose LF follows (in this block or as the next one's first byte) ends
  // nothing itself: the LF ends the item.
  uint64_t feedFollows = feeds >> 1;
  if (count == 64 && p + 64 < end && p[64] == '\n') feedFollows |= uint64_t{1} << 63;
  return commas | feeds | (returns & ~feedFollows);
}

}  // namespace db
