#pragma once
// The form of a text that a search compares: letter case removed (as foldCase),
// full-width letters, digits and signs made their ASCII selves, the ideographic
// space a blank, and half-width katakana made full-width, a following half-width
// voiced or semi-voiced mark joined to its kana (ｺﾞ → ゴ, ﾎﾟ → ホ + ゜ → ポ). Two
// texts that a user reads as the same word fold alike: ＭＯＣＨＩ, mochi and
// MOCHI; ﾂｷｳｻｷﾞ and ツキウサギ. Hiragana and katakana stay apart.
#include <string>
#include <string_view>

namespace ui {

std::string foldForSearch(std::string_view utf8);

// Whether a text holds a folded needle, looked for in the text as it stands, its
// letter case ignored on the spot: a search asks this of every record, and most
// are ASCII. NotAscii: the text has other characters and must be folded first.
enum class AsciiSearch { Found, NotFound, NotAscii };
AsciiSearch searchAscii(std::string_view text, std::string_view foldedNeedle);

}  // namespace ui
