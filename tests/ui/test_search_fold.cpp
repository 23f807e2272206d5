// The folding of texts for a search: letter case, the width of letters, digits
// and signs, and half-width katakana with their voiced marks.
#include <gtest/gtest.h>

#include "named_cases.h"
#include "ui/search_fold.h"

namespace {

using testsupport::PrintTo;

struct FoldCase {
  const char* name;
  const char* text;
  const char* folded;
};

class SearchFold : public testing::TestWithParam<FoldCase> {};

TEST_P(SearchFold, FoldsToTheCommonForm) {
  EXPECT_EQ(ui::foldForSearch(GetParam().text), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFold,
    testing::Values(
        FoldCase{"AsciiCapitals", "BLUE_Mochi", "blue_mochi"},
        FoldCase{"FullWidthCapitals", "ＭＯＣＨＩ", "mochi"},
        FoldCase{"FullWidthSmallLetters", "ｍｏｏｎ", "moon"},
        FoldCase{"FullWidthDigitsAndSigns", "１０％（５）", "10%(5)"},
        FoldCase{"IdeographicSpace", "ＦＯＧ　ＢＡＴ", "fog bat"},
        FoldCase{"HalfWidthKatakana", "ﾂｷｳｻｷﾞ", "ツキウサギ"},
        FoldCase{"HalfWidthVoicedMarks", "ﾄﾞﾝｸﾞﾘ", "ドングリ"},
        FoldCase{"HalfWidthSemiVoicedMark", "ﾊﾟﾝﾀﾞ", "パンダ"},
        FoldCase{"VoicedU", "ｳﾞｧｲｽ", "ヴァイス"}, FoldCase{"CombiningVoicedMark", "カ\u3099", "ガ"},
        // A mark after a kana that takes none stays a mark of its own.
        FoldCase{"MarkWithoutKana", "ﾝﾞ", "ン゛"},
        FoldCase{"HalfWidthLongVowelAndSmallKana", "ｼｮｰﾄ", "ショート"},
        FoldCase{"FullWidthKatakanaStays", "ドングリ", "ドングリ"},
        FoldCase{"HiraganaStaysApart", "つきうさぎ", "つきうさぎ"},
        FoldCase{"OtherScriptsCaseFolded", "ΑΒΓ", "αβγ"},
        // Text is UTF-8 once decoded; a broken byte anyway reads as U+FFFD, the rest folded.
        FoldCase{"BrokenByteReplaced",
                 "a\xff"
                 "B",
                 "a\uFFFD"
                 "b"}),
    testsupport::caseName);

TEST(SearchFold, SearchAsciiIgnoresCaseOnTheSpotAndSendsOtherTextsToTheFolding) {
  using enum ui::AsciiSearch;
  EXPECT_EQ(ui::searchAscii("IF_SLAVENUM", "slave"), Found);
  EXPECT_EQ(ui::searchAscii("x", "x"), Found);
  EXPECT_EQ(ui::searchAscii("IF_SLAVENUM", "slaves"), NotFound);
  EXPECT_EQ(ui::searchAscii("ab", "abc"), NotFound);
  EXPECT_EQ(ui::searchAscii("ＢＬＵＥ", "blue"), NotAscii);
  EXPECT_EQ(ui::searchAscii("BLUE ＢＬＵＥ", "blue"), NotAscii);
  EXPECT_EQ(ui::searchAscii("IDLE_ST", "モチモチ"), NotFound);
}

}  // namespace
