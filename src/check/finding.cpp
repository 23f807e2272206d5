/*
 * Turns a finding's kind into the code that machines read and back again, and sorts kinds into
 * errors and warnings. One switch holds the spelling of every code, and the reverse lookup
 * searches through it, so the two directions cannot disagree. The severity rests on the order of
 * the enumerators of Kind, not on a table.
 */
#include "check/finding.h"

namespace check {

std::string_view codeOf(Kind kind) {
  switch (kind) {
    case Kind::FileMissing:
      return "file-missing";
    case Kind::FileNotCodePage932:
      return "file-not-cp932";
    case Kind::FileEndsInsideRecord:
      return "file-ends-inside-record";
    case Kind::FileUnreadable:
      return "file-unreadable";
    case Kind::FileNotRegular:
      return "file-not-regular";
    case Kind::FileChanging:
      return "file-changing";
    case Kind::FileFailed:
      return "file-failed";
    case Kind::BlankLine:
      return "blank-line";
    case Kind::CommentLine:
      return "comment-line";
    case Kind::TooFewItems:
      return "too-few-items";
    case Kind::TooManyItems:
      return "too-many-items";
    case Kind::RecordSplit:
      return "record-split";
    case Kind::MonsterNoMatch:
      return "monster-no-match";
    case Kind::MonsterHeaderKey:
      return "monster-header-key";
    case Kind::CaseOnlyMatch:
      return "case-only-match";
    case Kind::CodeNoMatch:
      return "code-no-match";
    case Kind::LevelNotNumber:
      return "level-not-number";
    case Kind::LevelOutOfRange:
      return "level-out-of-range";
    case Kind::LevelAboveMaximum:
      return "level-above-maximum";
    case Kind::LevelRewritten:
      return "level-rewritten";
    case Kind::NumberNotNumber:
      return "number-not-number";
    case Kind::NumberAboveLimit:
      return "number-above-limit";
    case Kind::BlanksAround:
      return "blanks-around";
    case Kind::UnwritableValue:
      return "unwritable-value";
    case Kind::DuplicateMonsterLink:
      return "duplicate-monster-link";
    case Kind::DuplicateSkillId:
      return "duplicate-skill-id";
    case Kind::MaxLevelNotNumber:
      return "max-level-not-number";
  }
  // Reached only by a value outside the enumerators; no kind is spelt so, and kindOfCode gives
  // nothing for it.
  return "unknown";
}

std::optional<Kind> kindOfCode(std::string_view code) {
  // Relies on the kinds being numbered from 0 without gaps and on kKindCount being taken from the
  // last one.
  for (int k = 0; k < kKindCount; ++k)
    if (codeOf(static_cast<Kind>(k)) == code) return static_cast<Kind>(k);
  return std::nullopt;
}

// FileMissing is 0, so one upper bound is enough; a file kind added after FileFailed would not
// count.
bool isFileError(Kind kind) {
  return kind <= Kind::FileFailed;
}

// Both ends belong to the range: RecordSplit is an error, MonsterNoMatch right after it a warning.
bool isStructureError(Kind kind) {
  return kind >= Kind::BlankLine && kind <= Kind::RecordSplit;
}

Severity severityOf(Kind kind) {
  return isFileError(kind) || isStructureError(kind) ? Severity::Error : Severity::Warning;
}

}  // namespace check
