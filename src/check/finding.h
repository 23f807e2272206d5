#pragma once
// One problem the database check reports: a file the editor could not start on, a
// line where the items stop making records, a record the window shows differently
// from what the file holds, or a reference table entry that changes what the window
// shows. The first two are errors, the others warnings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace check {

enum class Kind {
  // The files, as the editor meets them at startup.
  FileMissing,
  FileNotCodePage932,
  FileEndsInsideRecord,
  FileUnreadable,
  FileNotRegular,
  FileChanging,
  FileFailed,
  // A line where the items stop making records (check/structure_scan.h).
  BlankLine,
  CommentLine,
  TooFewItems,
  TooManyItems,
  RecordSplit,
  // A record of the skill database.
  MonsterNoMatch,
  MonsterHeaderKey,
  CaseOnlyMatch,
  CodeNoMatch,
  LevelNotNumber,
  LevelOutOfRange,
  LevelAboveMaximum,
  LevelRewritten,
  NumberNotNumber,
  NumberAboveLimit,
  BlanksAround,
  UnwritableValue,
  // The reference tables.
  DuplicateMonsterLink,
  DuplicateSkillId,
  MaxLevelNotNumber,
};

// The finding's code for machines ("monster-no-match").
std::string_view codeOf(Kind kind);
// The kind a code names, or nothing for a code that is none.
std::optional<Kind> kindOfCode(std::string_view code);
inline constexpr int kKindCount = static_cast<int>(Kind::MaxLevelNotNumber) + 1;
// A file the editor's startup fails on as a whole (missing, unreadable, ...).
bool isFileError(Kind kind);
// A line of a file whose items stop making records.
bool isStructureError(Kind kind);
// Errors keep the editor from reading the file as it is meant; warnings are records
// and reference table entries that the window shows differently.
enum class Severity { Error, Warning };
Severity severityOf(Kind kind);

struct Finding {
  Kind kind = Kind::FileFailed;
  std::string file;  // the file's name in its folder
  int64_t line = 0;  // from 1; 0 when there is no line
  // The byte of the line where it goes wrong, from 1, counted in the file's own
  // bytes (a full-width character is two); 0 when there is none.
  int64_t column = 0;
  // A record of the skill database: its number (the header is 1) and page; a field
  // of it (db::SkillField), or -1.
  int32_t record = 0;
  int32_t page = 0;
  int field = -1;
  std::string value;   // what the file holds
  std::string shown;   // what the window shows; empty when it shows nothing
  std::string stored;  // what an update stores (for a number box: once the box is left)
  // By kind: the monster id shown, the limit or maximum level passed, the skill id
  // of a maximum level, the reason an update is refused, the reader's reason.
  std::string detail;
  int64_t firstLine = 0;               // a duplicate: the line of the entry the lists use
  std::optional<uint64_t> byteOffset;  // file errors: where the bytes went wrong
  int errorNumber = 0;                 // file errors: the editor's error number
  // A line of the wrong shape: the items it holds and a record's; a record spread
  // over lines: its last line.
  int32_t items = 0;
  int32_t itemsPerRecord = 0;
  int64_t lastLine = 0;
};

}  // namespace check
