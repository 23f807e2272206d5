#pragma once
// The texts the editor reads as numbers, and the blanks it trims. Every box of the
// record is text; these are the only places where a text becomes a number.
//
// Blanks are the ASCII space, the tab and the full-width space U+3000 (Japanese
// input methods type the latter), the same set wherever blanks are removed or allowed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

// A decimal number as written: optional blanks around it, an optional sign, then
// digits with an optional fraction ("12", "-3.5", "+.25", " 7 "). "5.", "1e3",
// full-width digits and the empty text are not numbers. Held as digits, so any
// length compares and rounds exactly; the digits are views into the parsed text.
struct DecimalText {
  bool negative = false;
  std::string_view integerDigits;  // leading zeros removed; empty for a zero integer part
  std::string_view fractionDigits;
};

std::optional<DecimalText> parseDecimal(std::string_view text);

// Rounded to a whole number, halves to even, then held within lowest … highest.
int32_t roundHalfEven(const DecimalText& number, int32_t lowest, int32_t highest);

// Whether the number is greater than limit.
bool isGreaterThan(const DecimalText& number, uint32_t limit);

// A page number: optional blanks, an optional sign and decimal digits only. A value
// beyond 32 bits is held at the nearest 32-bit bound (the page correction then
// brings it into range). Anything else, a fraction included, is not a page number.
std::optional<int32_t> parsePageNumber(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// The text with the full-width forms of the characters of a number replaced by
// their ASCII ones: the digits ０ to ９, the signs ＋ and － (and the minus sign
// U+2212) and the full stop ．. A Japanese input method types digits in full width
// by default; the boxes that hold numbers take them as the digits they are. Every
// other character stays as it is.
std::string halfWidthNumberCharacters(std::string_view text);

}  // namespace rules
