// Lines where the items stop making records, and bytes that are not code page 932:
// each at the first, a middle and the last line of a file, two in one file, in the
// three files; every one with its line and column, whether or not the editor's load
// happens to read past it. The scanner gives the same findings however the bytes
// come, and on the file's bytes as on the text decoded from them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "check/structure_scan.h"
#include "check/text_lines.h"
#include "check_fixture.h"
#include "db/cp932.h"
#include "db/error_number.h"
#include "db/record_loop.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader =
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,"
    "conditionValue";
const std::string kRecord = "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,1000,0,5000,0,0,0";  // 48 bytes

// What a finding says about its place and shape.
struct Seen {
  std::string file;
  int64_t line;
  int64_t column;
  std::string code;
  int32_t items;
  int64_t lastLine;
  std::string bytes;  // value: the bytes in hex
  std::string utf8;   // shown: what they read as in UTF-8
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.file << ":" << s.line << ":" << s.column << " " << s.code << " items " << s.items
      << " last " << s.lastLine << " [" << s.bytes << "] [" << s.utf8 << "]";
}

Seen seenOf(const check::Finding& f) {
  return {f.file,  f.line,     f.column, std::string(check::codeOf(f.kind)),
          f.items, f.lastLine, f.value,  f.shown};
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One way of spoiling line `at` (from 0) of the skill database's lines, and what it
// gives on line at + 1.
struct Spoil {
  const char* name;
  std::function<void(std::vector<std::string>&, size_t)> apply;
  Seen expected;  // file and line are filled in
};

const std::vector<Spoil> kSpoils = {
    {"a blank line",
     [](auto& lines, size_t at) { lines[at] = ""; },
     {"", 0, 1, "blank-line", 1, 0, "", ""}},
    {"a line beginning with //",
     [](auto& lines, size_t at) { lines[at] = "// bosses below"; },
     {"", 0, 1, "comment-line", 1, 0, "", ""}},
    {"a surplus item: at the comma after the tenth",
     [](auto& lines, size_t at) { lines[at] = kRecord + ",1"; },
     {"", 0, 49, "too-many-items", 11, 0, "", ""}},
    {"three items missing: at the line end",
     [](auto& lines, size_t at) { lines[at] = "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,1000,0,5000"; },
     {"", 0, 43, "too-few-items", 7, 0, "", ""}},
    {"a record spread over two lines: at the first line end",
     [](auto& lines, size_t at) {
       lines[at] = "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5";
       lines.insert(lines.begin() + static_cast<long>(at) + 1, "1000,0,5000,0,0,0");
     },
     {"", 0, 31, "record-split", 4, 0, "", ""}},
    {"bytes that are not code page 932",
     [](auto& lines, size_t at) {
       lines[at] = "BLUE_MOCHI,\x85\x40,WP_STRIKE,5,1000,0,5000,0,0,0";
     },
     {"", 0, 12, "file-not-cp932", 0, 0, "85 40", ""}},
    {"text saved as UTF-8: at its first character above ASCII",
     [](auto& lines, size_t at) {
       lines[at] = "BLUE_MOCHI,青いモチモチ,WP_STRIKE,5,1000,0,5000,0,0,0";
     },
     {"", 0, 12, "file-not-cp932", 0, 0, "E9 9D 92", "青いモチモチ"}},
};

TEST(StructureFindings, EachAtTheFirstAMiddleAndTheLastLine) {
  for (const Spoil& spoil : kSpoils) {
    for (const size_t at : {size_t{0}, size_t{2}, size_t{5}}) {
      SCOPED_TRACE(std::string(spoil.name) + ", line " + std::to_string(at + 1));
      testsupport::TempDir dir;
      checkfixture::writeStandardFolder(dir.path(), {});
      std::vector<std::string> lines = {kHeader, kRecord, kRecord, kRecord, kRecord, kRecord};
      spoil.apply(lines, at);
      testsupport::writeBytes(dir / "skill_npc_db.txt", joined(lines));

      const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
      Seen expected = spoil.expected;
      expected.file = "skill_npc_db.txt";
      expected.line = static_cast<int64_t>(at) + 1;
      if (expected.code == "record-split") expected.lastLine = expected.line + 1;
      std::vector<Seen> seen;
      // (The standard skill names hold a maximum level that is not a number: a
      // warning of its own, when the load reads past the spoilt line.)
      for (const check::Finding& f : checked.findings)
        if (f.file == "skill_npc_db.txt") seen.push_back(seenOf(f));
      ASSERT_EQ(seen, std::vector<Seen>{expected});
      const check::Finding& f = checked.findings[0];
      EXPECT_EQ(f.itemsPerRecord, expected.code == "file-not-cp932" ? 0 : 10);
      EXPECT_EQ(check::severityOf(f.kind), check::Severity::Error);
      EXPECT_EQ(check::exitStatusOf(checked.summary), 2);
      EXPECT_EQ(checked.summary.fileErrors, 1);
    }
  }
}

TEST(StructureFindings, EveryOneInAFileAndInEachFile) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir.path(), {});
  // A blank line and a surplus item: every record between them is shifted, yet both
  // lines are named.
  testsupport::writeBytes(dir / "skill_npc_db.txt",
                          joined({kHeader, kRecord, "", kRecord, kRecord + ",0", kRecord}));
  testsupport::writeBytes(
      dir / "skillnametable.dat",
      db::cp932::encode(joined({"WP_STRIKE,強打,10", "", "LT_MEND,いやしの光,5,9"})));
  const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
  std::vector<Seen> seen;
  for (const check::Finding& f : checked.findings) seen.push_back(seenOf(f));
  EXPECT_EQ(seen, (std::vector<Seen>{
                      {"skill_npc_db.txt", 3, 1, "blank-line", 1, 0, "", ""},
                      {"skill_npc_db.txt", 5, 49, "too-many-items", 11, 0, "", ""},
                      {"skillnametable.dat", 2, 1, "blank-line", 1, 0, "", ""},
                      // "LT_MEND,いやしの光,5" is 20 bytes: the third comma is the 21st.
                      {"skillnametable.dat", 3, 21, "too-many-items", 4, 0, "", ""},
                  }));
  EXPECT_EQ(checked.summary.fileErrors, 4);
  EXPECT_FALSE(checked.summary.recordsChecked);
}

// Short lines in a row make one record only when their items add up to one.
TEST(StructureFindings, ShortLinesInARow) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // of a table of four items a record
    std::vector<std::tuple<int64_t, std::string, int64_t>> expected;  // line, code, last line
  };
  const std::vector<Case> cases = {
      {"over three lines", {"a,b,c,d", "a", "b", "c,d", "a,b,c,d"}, {{2, "record-split", 4}}},
      {"one too many: the first is short, the rest one record",
       {"a,b", "c,d", "e"},
       {{1, "record-split", 2}, {3, "too-few-items", 0}}},
      {"the first two pass a record: the first is short, the next two make one",
       {"a,b,c", "d,e", "f,g"},
       {{1, "too-few-items", 0}, {2, "record-split", 3}}},
      {"a blank line between halves",
       {"a,b", "", "c,d"},
       {{1, "too-few-items", 0}, {2, "blank-line", 0}, {3, "too-few-items", 0}}},
      {"a short last line", {"a,b,c,d", "a,b"}, {{2, "too-few-items", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::tuple<int64_t, std::string, int64_t>> seen;
    check::StructureScanner scanner(4, check::Spelling::FileBytes, false, [&](check::Finding&& f) {
      seen.emplace_back(f.line, std::string(check::codeOf(f.kind)), f.lastLine);
    });
    scanner.scanWhole(joined(c.lines));
    EXPECT_EQ(seen, c.expected);
  }
}

// The line ends the item reader knows (CR LF, LF, CR), a last line without one, and
// a comma at the very end of the file, which ends the last item.
TEST(StructureFindings, LineEndsAsTheReaderCountsThem) {
  struct Case {
    const char* name;
    std::string text;  // of a table of two items a record
    std::vector<std::pair<int64_t, std::string>> expected;
  };
  const std::vector<Case> cases = {
      {"CR LF, LF and CR", "a,b\r\nc,d\ne,f\rg,h\r\n", {}},
      {"LF CR is two line ends", "a,b\n\rc,d\r\n", {{2, "blank-line"}}},
      {"no line end at the end", "a,b\r\nc,d", {}},
      {"a comma at the very end", "a,b\r\nc,", {{2, "too-few-items"}}},
      {"a blank last line", "a,b\r\n\r\n", {{2, "blank-line"}}},
      {"one line end alone", "\r\n", {{1, "blank-line"}}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int64_t, std::string>> seen;
    check::StructureScanner scanner(2, check::Spelling::FileBytes, false, [&](check::Finding&& f) {
      seen.emplace_back(f.line, std::string(check::codeOf(f.kind)));
    });
    scanner.scanWhole(c.text);
    EXPECT_EQ(seen, c.expected);
  }
}

// However the file's bytes come in pieces (a CR LF cut between two, a line longer
// than a piece), and on the decoded text: the same findings, columns in the file's
// bytes.
TEST(StructureFindings, SameInPiecesAndOnTheDecodedText) {
  const std::string utf8 = joined({"ﾓﾁﾓﾁ,青いモチモチ,x", "", "森のハチ,a", "ハムシ,b,c,d",
                                   "// 火の玉", "強打,c", "d"}) +
                           "いやしの光,x";
  const std::string bytes = db::cp932::encode(utf8);
  auto findings = [](auto&& feed) {
    std::vector<Seen> seen;
    check::StructureScanner scanner(3, check::Spelling::FileBytes, true,
                                    [&](check::Finding&& f) { seen.push_back(seenOf(f)); });
    feed(scanner);
    return seen;
  };
  const std::vector<Seen> whole = findings([&](auto& s) { s.scanWhole(bytes); });
  ASSERT_EQ(whole, (std::vector<Seen>{
                       {"", 2, 1, "blank-line", 1, 0, "", ""},
                       {"", 3, 11, "too-few-items", 2, 0, "", ""},
                       {"", 4, 11, "too-many-items", 4, 0, "", ""},
                       {"", 5, 1, "comment-line", 1, 0, "", ""},
                       {"", 6, 7, "record-split", 2, 7, "", ""},
                       {"", 8, 13, "too-few-items", 2, 0, "", ""},
                   }));
  for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    EXPECT_EQ(findings([&](auto& s) {
                for (size_t at = 0; at < bytes.size(); at += piece) s.add(bytes.substr(at, piece));
                s.finish();
              }),
              whole);
  }
  std::vector<Seen> decoded;
  check::StructureScanner scanner(3, check::Spelling::Decoded, false,
                                  [&](check::Finding&& f) { decoded.push_back(seenOf(f)); });
  scanner.scanWhole(utf8);
  EXPECT_EQ(decoded, whole);
}

TEST(StructureFindings, WidthInCodePage932Bytes) {
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"", 0}, {"BLUE_MOCHI", 10}, {"青いモチモチ", 12}, {"ﾓﾁﾓﾁ", 4}, {"ｱ青a", 4}, {"～", 2}};
  for (const auto& [text, width] : cases) EXPECT_EQ(check::codePage932Width(text), width) << text;
}

}  // namespace

namespace {

// On texts made of the bytes that matter (items, commas, the three line ends, //):
// whenever the editor's record loop fails, a line is named, and a text with no
// line named reads as one record a line; the findings do not depend on how the
// text comes in pieces.
TEST(StructureFindings, EveryFailureOfTheRecordLoopIsALineNamed) {
  std::mt19937 random(23);
  const std::vector<std::string> pieces = {"a", "bc", ",", ",", "\r\n", "\n", "\r", "//"};
  for (int round = 0; round < 3000; ++round) {
    const int itemsPerRecord = 1 + static_cast<int>(random() % 4);
    std::string text;
    const size_t length = random() % 24;
    for (size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    SCOPED_TRACE(::testing::PrintToString(text) + ", " + std::to_string(itemsPerRecord) +
                 " items a record");

    std::vector<std::tuple<int64_t, int64_t, std::string>> whole, inPieces;
    check::StructureScanner scanner(
        itemsPerRecord, check::Spelling::FileBytes, false,
        [&](check::Finding&& f) { whole.emplace_back(f.line, f.column, check::codeOf(f.kind)); });
    scanner.scanWhole(text);
    check::StructureScanner piecewise(
        itemsPerRecord, check::Spelling::FileBytes, false, [&](check::Finding&& f) {
          inPieces.emplace_back(f.line, f.column, check::codeOf(f.kind));
        });
    for (size_t at = 0; at < text.size();) {
      const size_t piece = 1 + random() % 5;
      piecewise.add(std::string_view(text).substr(at, piece));
      at += piece;
    }
    piecewise.finish();
    ASSERT_EQ(inPieces, whole);

    int32_t records = -1;
    try {
      records = db::forEachRecordIn(
          text, itemsPerRecord, [](const std::string_view*) {}, "t");
    } catch (const db::FileError& error) {
      ASSERT_EQ(error.number(), db::kInputPastEnd);
    }
    if (records < 0) {
      EXPECT_FALSE(whole.empty()) << "the record loop fails, and no line is named";
    } else if (whole.empty()) {
      // The lines: the line ends, and a last line without one.
      check::LineCounter counter(text);
      const bool endsWithLineEnd = text.ends_with('\r') || text.ends_with('\n');
      const int64_t lines =
          text.empty() ? 0 : counter.lineAt(text.size()) - (endsWithLineEnd ? 1 : 0);
      EXPECT_EQ(records, lines);
    }
  }
}

}  // namespace
