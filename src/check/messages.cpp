#include "check/messages.h"

#include <QCoreApplication>
#include <QString>

#include "db/skill_database.h"
#include "editor/current_values.h"

namespace check {
namespace {

// The translation context of every text of the check.
struct Messages {
  Q_DECLARE_TR_FUNCTIONS(Messages)
};

QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window shows: a label in quotes, or nothing at all.
QString shownText(const Finding& f) {
  if (f.shown.empty()) return Messages::tr("nothing");
  if (f.kind == Kind::MonsterNoMatch || f.kind == Kind::MonsterHeaderKey ||
      (f.kind == Kind::CaseOnlyMatch && f.field == db::kMonsterLink))
    return Messages::tr("\"%1\" (ID %2)").arg(q(f.shown), q(f.detail));
  return Messages::tr("\"%1\"").arg(q(f.shown));
}

QString storedText(const Finding& f) {
  if (f.stored.empty()) return Messages::tr("an empty value");
  return Messages::tr("\"%1\"").arg(q(f.stored));
}

// What is wrong with the value, first part of a record's message.
QString problemOf(const Finding& f) {
  const QString value = q(f.value);
  switch (f.kind) {
    case Kind::MonsterNoMatch:
      return Messages::tr("\"%1\" is the link key of no monster").arg(value);
    case Kind::MonsterHeaderKey:
      return Messages::tr("\"%1\" is the link key of the monster table's header").arg(value);
    case Kind::CaseOnlyMatch:
      return Messages::tr("\"%1\" matches \"%2\" only when letter case is ignored")
          .arg(value, q(f.stored));
    case Kind::CodeNoMatch:
      return Messages::tr("\"%1\" matches no entry of the list").arg(value);
    case Kind::LevelNotNumber:
    case Kind::NumberNotNumber:
      return Messages::tr("\"%1\" is not a number").arg(value);
    case Kind::LevelOutOfRange:
      return Messages::tr("\"%1\" is outside the levels 0 to 10").arg(value);
    case Kind::LevelAboveMaximum:
      return Messages::tr("\"%1\" is above the skill's maximum level %2").arg(value, q(f.detail));
    case Kind::LevelRewritten:
      return Messages::tr("\"%1\" is not a whole level in plain digits").arg(value);
    case Kind::NumberAboveLimit:
      return Messages::tr("\"%1\" is above the box's limit %2").arg(value, q(f.detail));
    case Kind::BlanksAround:
      return Messages::tr("\"%1\" has blanks before or after it").arg(value);
    default:
      return value;
  }
}

QString recordMessage(const Finding& f) {
  const QString place =
      Messages::tr("page %1, %2: ").arg(f.page).arg(q(editor::fieldCaption(f.field)));
  switch (f.kind) {
    case Kind::NumberNotNumber:
    case Kind::NumberAboveLimit:
      return place + Messages::tr(
                         "%1; the box shows it as it is, and leaving the box "
                         "changes it to %2")
                         .arg(problemOf(f), storedText(f));
    case Kind::BlanksAround:
      return place +
             Messages::tr("%1; leaving the box changes it to %2").arg(problemOf(f), storedText(f));
    case Kind::UnwritableValue:
      return place + Messages::tr(
                         "\"%1\" cannot be written into the file (%2); an update of "
                         "this record is refused")
                         .arg(q(f.value), q(f.detail));
    default:
      return place + Messages::tr("%1; the window shows %2 and an update stores %3")
                         .arg(problemOf(f), shownText(f), storedText(f));
  }
}

QString fileErrorMessage(const Finding& f) {
  const QString detail = q(f.detail);
  switch (f.kind) {
    case Kind::FileMissing:
      return Messages::tr("the file does not exist (error %1)").arg(f.errorNumber);
    case Kind::FileNotCodePage932:
      return Messages::tr("the bytes at offset %1 are not code page 932 text (error %2): %3")
          .arg(f.byteOffset.value_or(0))
          .arg(f.errorNumber)
          .arg(detail);
    case Kind::FileEndsInsideRecord:
      return Messages::tr(
                 "the file ends inside a record: a blank line, a line beginning with //, a "
                 "missing item or a surplus column (error %1): %2")
          .arg(f.errorNumber)
          .arg(detail);
    case Kind::FileUnreadable:
      return Messages::tr("the file cannot be read (error %1): %2").arg(f.errorNumber).arg(detail);
    case Kind::FileNotRegular:
      return Messages::tr(
                 "not a regular file: a pipe, device or socket stands there (error %1): %2")
          .arg(f.errorNumber)
          .arg(detail);
    case Kind::FileChanging:
      return Messages::tr("the file kept changing while it was read (error %1): %2")
          .arg(f.errorNumber)
          .arg(detail);
    default:
      return Messages::tr("the file cannot be loaded (error %1): %2")
          .arg(f.errorNumber)
          .arg(detail);
  }
}

QString referenceMessage(const Finding& f) {
  switch (f.kind) {
    case Kind::DuplicateMonsterLink:
      return Messages::tr(
                 "link key \"%1\" occurs again (first on line %2); the lists only ever "
                 "select the first, \"%3\"")
          .arg(q(f.value), QString::number(f.firstLine), q(f.shown));
    case Kind::DuplicateSkillId:
      return Messages::tr(
                 "skill id \"%1\" occurs again (first on line %2); the lists only ever "
                 "select the first, \"%3\"")
          .arg(q(f.value), QString::number(f.firstLine), q(f.shown));
    default:
      return Messages::tr(
                 "the maximum level \"%1\" of skill %2 (\"%3\") is not a number; the "
                 "levels of this skill are not limited")
          .arg(q(f.value), q(f.detail), q(f.shown));
  }
}

}  // namespace

std::string messageOf(const Finding& f) {
  QString text;
  if (isFileError(f.kind))
    text = fileErrorMessage(f);
  else if (f.kind >= Kind::DuplicateMonsterLink)
    text = referenceMessage(f);
  else
    text = recordMessage(f);
  return text.toStdString();
}

std::string summaryOf(const Summary& s) {
  QString text;
  if (s.fileErrors > 0)
    text = Messages::tr("%1 file error(s); the editor would not start, no record was checked")
               .arg(s.fileErrors);
  else if (s.findings == 0)
    text = Messages::tr("no findings in %1 records").arg(s.records);
  else
    text = Messages::tr("%1 finding(s), in %2 of %3 records")
               .arg(s.findings)
               .arg(s.recordsWithFindings)
               .arg(s.records);
  return "skill-npc-check: " + text.toStdString();
}

std::string usageText() {
  return Messages::tr(
             "Usage: skill-npc-check [--json] [FOLDER]\n"
             "Checks the monster skill database of FOLDER (the current folder when none is\n"
             "given) with the editor's own rules: skill_npc_db.txt, skillnametable.dat and\n"
             "mob_stat_db.txt. Reports every record that the editor's window shows\n"
             "differently from what the file holds, reference table entries that change what\n"
             "the window shows, and files the editor cannot start on.\n"
             "\n"
             "  --json     print the findings as JSON\n"
             "  --help     show this help and exit\n"
             "  --version  show the version and exit\n"
             "\n"
             "Each finding is one line, FILE:LINE: message, sorted by file and line; a\n"
             "summary line comes last. Exit status: 0 nothing found, 1 findings, 2 a file\n"
             "the editor cannot start on, or a wrong command line.\n")
      .toStdString();
}

std::string commandLineError(const std::string& argument) {
  return Messages::tr("skill-npc-check: unknown argument \"%1\"; see skill-npc-check --help")
      .arg(q(argument))
      .toStdString();
}

}  // namespace check
