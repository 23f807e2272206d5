#pragma once
// The form of a text that a search compares: letter case removed (as foldCase),
// full-width letters, digits and signs made their ASCII selves, the ideographic
// space a blank, and half-width katakana made full-width, a following half-width
// voiced or semi-voiced mark joined to its kana (ｺﾞ → ゴ, ﾎﾟ → ホ + ゜ → ポ). Two
// texts that a user reads as the same word fold alike: ＳＬＩＭＥ, slime and
// SLIME; ﾂｷｳｻｷﾞ and ツキウサギ. Hiragana and katakana stay apart.
#include <string>
#include <string_view>

namespace ui {

std::string foldForSearch(std::string_view utf8);

// Whether the folded text holds the folded needle, for an ASCII text: its letter
// case is ignored on the spot, with no folded copy. needle is foldForSearch's.
bool asciiContainsFolded(std::string_view asciiText, std::string_view foldedNeedle);

// Whether every byte of text is ASCII.
bool isAscii(std::string_view text);

}  // namespace ui
