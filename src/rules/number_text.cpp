/*
 * Reads numbers out of field texts without floating point. parseDecimal trims blanks, cuts off a
 * sign and splits the rest into integer and fraction digits; roundHalfEven and isGreaterThan then
 * work on those digits, so a value of any length is compared exactly. The parsers take ASCII
 * digits only, so text in full width must go through halfWidthNumberCharacters first.
 */
#include "rules/number_text.h"

#include <limits>

namespace rules {
namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

// The length of the blank at the start of text, or 0.
size_t blankAtStart(std::string_view text) {
  // Nothing left to cut gives 0, which also ends the loops in trimBlanks on a text of blanks
  // alone.
  if (text.empty()) return 0;
  if (text[0] == ' ' || text[0] == '\t') return 1;
  if (text.starts_with(kFullWidthSpace)) return kFullWidthSpace.size();
  return 0;
}

size_t blankAtEnd(std::string_view text) {
  if (text.empty()) return 0;
  if (text.back() == ' ' || text.back() == '\t') return 1;
  if (text.ends_with(kFullWidthSpace)) return kFullWidthSpace.size();
  return 0;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Cuts an optional sign off text; true when it was a minus.
bool takeSign(std::string_view& text) {
  // Takes one sign at most: "+-5" leaves "-5", which has no leading digit and is then refused.
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

size_t digitRun(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && isDigit(text[n])) ++n;
  return n;
}

// Zero in any spelling ("0", "000") becomes the empty text, so the number of digits left tells the
// magnitude; isGreaterThan and the length checks rely on this.
std::string_view withoutLeadingZeros(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  while (size_t n = blankAtStart(text)) text.remove_prefix(n);
  while (size_t n = blankAtEnd(text)) text.remove_suffix(n);
  return text;
}

std::optional<DecimalText> parseDecimal(std::string_view text) {
  text = trimBlanks(text);
  DecimalText number;
  number.negative = takeSign(text);
  const size_t integerLength = digitRun(text);
  const std::string_view integer = text.substr(0, integerLength);
  text.remove_prefix(integerLength);
  // Stays empty without a point. ".5" passes with an empty integer part.
  std::string_view fraction;
  if (!text.empty() && text[0] == '.') {
    text.remove_prefix(1);
    const size_t fractionLength = digitRun(text);
    if (fractionLength == 0) return std::nullopt;  // "5." and "." are not numbers
    fraction = text.substr(0, fractionLength);
    text.remove_prefix(fractionLength);
  } else if (integerLength == 0) {
    return std::nullopt;
  }
  // Anything after the number refuses the whole text, such as "1e5" or "12 3".
  if (!text.empty()) return std::nullopt;
  number.integerDigits = withoutLeadingZeros(integer);
  number.fractionDigits = fraction;
  return number;
}

int32_t roundHalfEven(const DecimalText& number, int32_t lowest, int32_t highest) {
  // Magnitudes past 18 digits lie beyond any 32-bit bound anyway.
  if (number.integerDigits.size() > 18) return number.negative ? lowest : highest;
  uint64_t magnitude = 0;
  for (char c : number.integerDigits) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  const std::string_view f = number.fractionDigits;
  if (!f.empty()) {
    // Looks past the first fraction digit, to tell an exact half from more than a half.
    const bool restNonZero = f.find_first_not_of('0', 1) != std::string_view::npos;
    // An exact half goes up only from an odd magnitude: "2.5" gives 2, "3.5" gives 4, but "2.51"
    // gives 3.
    if (f[0] > '5' || (f[0] == '5' && restNonZero) || (f[0] == '5' && magnitude % 2 == 1))
      ++magnitude;
  }
  const int64_t value =
      number.negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (value < lowest) return lowest;
  if (value > highest) return highest;
  return static_cast<int32_t>(value);
}

bool isGreaterThan(const DecimalText& number, uint32_t limit) {
  if (number.negative) return false;
  // Zero is written as no digits, to match what withoutLeadingZeros leaves of it.
  const std::string limitDigits = limit == 0 ? std::string{} : std::to_string(limit);
  const std::string_view digits = number.integerDigits;
  if (digits.size() != limitDigits.size()) return digits.size() > limitDigits.size();
  // At equal length, text order is numeric order.
  if (digits != limitDigits) return digits > limitDigits;
  // With equal integer parts any nonzero fraction decides: "10000.5" is above 10000, "10000.0" is
  // not.
  return number.fractionDigits.find_first_not_of('0') != std::string_view::npos;
}

std::string halfWidthNumberCharacters(std::string_view text) {
  // U+FF0B ＋ … U+FF19 ９ are EF BC 8B … EF BC 99; U+2212 is E2 88 92.
  std::string half;
  half.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.size() >= 3 && rest[0] == '\xEF' && rest[1] == '\xBC') {
      const auto last = static_cast<unsigned char>(rest[2]);
      const bool digit = last >= 0x90 && last <= 0x99;
      if (digit || last == 0x8B || last == 0x8D || last == 0x8E) {
        // The third byte carries the digit: EF BC 95 gives '0' + 5, which is '5'.
        half += digit ? static_cast<char>('0' + (last - 0x90))
                      : static_cast<char>(last == 0x8B   ? '+'
                                          : last == 0x8D ? '-'
                                                         : '.');
        i += 3;
        continue;
      }
    }
    if (rest.starts_with("\u2212")) {
      half += '-';
      i += 3;
      continue;
    }
    // Other bytes pass unchanged, so the remaining multi-byte characters survive whole.
    half += text[i];
    ++i;
  }
  return half;
}

std::optional<int32_t> parsePageNumber(std::string_view text) {
  text = trimBlanks(text);
  const bool negative = takeSign(text);
  // A lone sign, a fraction or an inner blank is refused.
  if (text.empty() || digitRun(text) != text.size()) return std::nullopt;
  const std::string_view digits = withoutLeadingZeros(text);
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  // More than ten digits lie beyond 32 bits; stopping here also keeps the sum below within 64
  // bits.
  if (digits.size() > 10) return static_cast<int32_t>(negative ? kMin : kMax);
  int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (negative) value = -value;
  if (value > kMax) return static_cast<int32_t>(kMax);
  if (value < kMin) return static_cast<int32_t>(kMin);
  return static_cast<int32_t>(value);
}

}  // namespace rules
