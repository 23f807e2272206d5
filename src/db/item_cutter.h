#pragma once
// The item syntax of item_file.h, on text that is already decoded. Shared by the
// item reader, the record loop of the loaders and the skill table, so that every
// reader of the editor cuts items the same way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace db {

// The first comma, CR or LF in [p, end), or end.
inline const char* findDelimiter(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_cmpeq_epi8(bytes, lf));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && *p != ',' && *p != '\r' && *p != '\n') ++p;
  return p;
}

// One bit for each comma, CR and LF among the 64 bytes (fewer at the end of the
// text) from p: bit i stands for p[i].
uint64_t delimiterBits(const char* p, const char* end);

// The first CR or LF in [p, end), or end.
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

// Cuts the item that starts at pos and moves pos past the comma or line end that
// ends it. pos must be before the end of text.
inline std::string_view cutItem(std::string_view text, size_t& pos) {
  const char* begin = text.data() + pos;
  const char* end = text.data() + text.size();
  const char* p = findDelimiter(begin, end);
  std::string_view item(begin, static_cast<size_t>(p - begin));
  if (p < end) p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
  pos = static_cast<size_t>(p - text.data());
  return item;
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

// Reads count items from pos into out. False when the text ends before the
// count-th item, or when the items run to the end of a text whose last line is
// blank (such a file always fails, whatever its number of items).
inline bool cutItems(std::string_view text, size_t& pos, int count, std::string_view* out) {
  for (int i = 0; i < count; ++i) {
    if (pos >= text.size()) return false;
    out[i] = cutItem(text, pos);
  }
  return !(pos >= text.size() && endsWithBlankLine(text));
}

}  // namespace db
