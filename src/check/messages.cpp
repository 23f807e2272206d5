/*
 * Turns the check's results into sentences for people: findings, the closing summary, the help,
 * complaints about options and configuration, and what mending did. messageOf sorts a finding by
 * its kind into one of four wordings, for files, line structure, reference tables and records, and
 * these share small helpers that quote a value or add an error number. The sentences are looked up
 * through Messages::tr and leave as std::string in UTF-8. Nothing is kept between calls, so a
 * translator has to be installed before a text is asked for.
 */
#include "check/messages.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "db/error_number.h"
#include "db/skill_database.h"
#include "rules/fields.h"

namespace check {
namespace {

// The translation context of every text of the check.
struct Messages {
  // The macro gives the struct its static tr(). "Messages" is the context under which a .qm file
  // is searched, so another name here would leave existing translations unfound and show the
  // English texts.
  Q_DECLARE_TR_FUNCTIONS(Messages)
};

// The length is passed on because a string_view need not end in a zero byte. Bytes that are not
// UTF-8 become replacement characters instead of a failure.
QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window shows: a label in quotes, or nothing at all.
QString shownText(const Finding& f) {
  if (f.shown.empty()) return Messages::tr("nothing");
  // For the monster group detail holds the ID that belongs to the shown name. CaseOnlyMatch is
  // raised for the other code lists too, but without a detail, so there the field decides whether
  // an ID is printed.
  if (f.kind == Kind::MonsterNoMatch || f.kind == Kind::MonsterHeaderKey ||
      (f.kind == Kind::CaseOnlyMatch && f.field == db::kMonsterLink))
    return Messages::tr("\"%1\" (ID %2)").arg(q(f.shown), q(f.detail));
  return Messages::tr("\"%1\"").arg(q(f.shown));
}

QString storedText(const Finding& f) {
  // A code that matches no entry arrives with stored empty, as no list entry stands behind it.
  if (f.stored.empty()) return Messages::tr("an empty value");
  return Messages::tr("\"%1\"").arg(q(f.stored));
}

// What is wrong with the value, first part of a record's message.
QString problemOf(const Finding& f) {
  const QString value = q(f.value);
  switch (f.kind) {
    case Kind::MonsterNoMatch:
      return Messages::tr("no monster has the link key \"%1\"").arg(value);
    case Kind::MonsterHeaderKey:
      return Messages::tr("\"%1\" is the link key of the monster table's header").arg(value);
    case Kind::CaseOnlyMatch:
      // Both texts go into one arg() call, which fills its markers in a single pass. With two
      // chained calls a value that itself holds "%2" would be taken for a marker by the second.
      return Messages::tr("\"%1\" matches \"%2\" only when letter case is ignored")
          .arg(value, q(f.stored));
    case Kind::CodeNoMatch:
      return Messages::tr("\"%1\" matches no entry of the list").arg(value);
    case Kind::LevelNotNumber:
    case Kind::NumberNotNumber:
      return Messages::tr("\"%1\" is not a number").arg(value);
    case Kind::LevelOutOfRange:
      // The range is written out here, while checkLevel derives it from the number of level
      // choices. A change to that list needs a new text here and in the translations.
      return Messages::tr("\"%1\" is outside the levels 0 to 10").arg(value);
    case Kind::LevelAboveMaximum:
      // checkLevel puts the skill's maximum into detail: value "10" with a maximum of "5" reads
      // "10" is above the skill's maximum level 5.
      return Messages::tr("\"%1\" is above the skill's maximum level %2").arg(value, q(f.detail));
    case Kind::LevelRewritten:
      // What remains for this kind is text that parses as a number in range and is not lowered by
      // the maximum, yet differs from the digits that would be stored.
      return Messages::tr("\"%1\" is not a whole level in plain digits").arg(value);
    case Kind::NumberAboveLimit:
      return Messages::tr("\"%1\" is above the box's limit %2").arg(value, q(f.detail));
    case Kind::BlanksAround:
      return Messages::tr("\"%1\" has blanks before or after it").arg(value);
    // UnwritableValue does not come here, as recordMessage words it in full. A new record kind
    // without a case of its own would appear as the bare value.
    default:
      return value;
  }
}

QString recordMessage(const Finding& f) {
  // The place is joined with + after the message's own arg() has run, because the member call
  // binds tighter. So the caption is not searched for the message's markers.
  const QString place =
      Messages::tr("page %1, %2: ").arg(f.page).arg(q(rules::fieldCaption(f.field)));
  switch (f.kind) {
    // A number box keeps the text until the user leaves it, so shown equals value here and only
    // the later rewriting is worth telling. checkNumber put the rewritten text into stored.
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
      // For this kind detail is the reason the value cannot be written and stored is empty, so
      // storedText would mislead here.
      return place + Messages::tr(
                         "\"%1\" cannot be written into the file (%2); an update of "
                         "this record is refused")
                         .arg(q(f.value), q(f.detail));
    case Kind::CaseOnlyMatch:
      // The list's spelling is the same code: the update stores it without asking.
      return place + Messages::tr("%1; the window shows %2 and an update stores %3")
                         .arg(problemOf(f), shownText(f), storedText(f));
    default:
      // A field the user leaves as shown is named in the update's question first.
      return place + Messages::tr(
                         "%1; the window shows %2, and an update that leaves the field as "
                         "shown asks before it stores %3 (keeping the stored value is the "
                         "default)")
                         .arg(problemOf(f), shownText(f), storedText(f));
  }
}

QString errorNumberText(const Finding& f) {
  // Zero means there is no number to tell, and the result is empty. The leading blank belongs to
  // the number, so callers set their marker straight after a word and no gap stays behind when it
  // is missing.
  return f.errorNumber != 0 ? Messages::tr(" (error %1)").arg(f.errorNumber) : QString();
}

// Why a file cannot be read, in words of the user's language where the cause is a
// common one.
QString unreadableReason(const Finding& f) {
  // The cause is recognised by words inside detail, with letter case counting. The results begin
  // with a colon because they follow "cannot be read" directly.
  if (f.detail.find("directory") != std::string::npos) return Messages::tr(": it is a folder");
  if (f.detail.find("Permission denied") != std::string::npos)
    return Messages::tr(": there is no permission to read it");
  // An empty reason tells fileErrorMessage to print detail itself.
  return QString();
}

QString fileErrorMessage(const Finding& f) {
  const QString number = errorNumberText(f);
  switch (f.kind) {
    case Kind::FileMissing:
      return Messages::tr("the file does not exist%1").arg(number);
    case Kind::FileNotCodePage932:
      // The tests go from the most that is known to the least: a column with a UTF-8 reading in
      // shown, a column alone, and last the byte offset. Swapping the first two would hide the
      // hint about UTF-8.
      if (f.column > 0 && !f.shown.empty())
        return Messages::tr(
                   "the bytes %1 are not code page 932 (Shift_JIS) text%2; they read as UTF-8 "
                   "\"%3\": the file seems to be saved as UTF-8")
            .arg(q(f.value), number, q(f.shown));
      if (f.column > 0)
        return Messages::tr("the bytes %1 are not code page 932 (Shift_JIS) text%2")
            .arg(q(f.value), number);
      // Chained arg() calls each fill the lowest marker still left, so their order has to follow
      // %1, %2.
      return Messages::tr("the bytes at offset %1 are not code page 932 (Shift_JIS) text%2")
          .arg(f.byteOffset.value_or(0))
          .arg(number);
    case Kind::FileEndsInsideRecord:
      return Messages::tr("there is no record after the header line%1").arg(number);
    case Kind::FileUnreadable:
      // With a recognised cause detail is left out: error 21 on a folder reads "the file cannot be
      // read: it is a folder (error 21)". Otherwise the number comes first and detail ends the
      // sentence.
      if (const QString reason = unreadableReason(f); !reason.isEmpty())
        return Messages::tr("the file cannot be read%1%2").arg(reason, number);
      return Messages::tr("the file cannot be read%1: %2").arg(number, q(f.detail));
    case Kind::FileNotRegular:
      return Messages::tr("not a regular file: a pipe, device or socket stands there%1")
          .arg(number);
    case Kind::FileChanging:
      return Messages::tr("the file kept changing while it was read%1").arg(number);
    default:
      // Overflow and lack of memory are told apart by error number, not by kind. Other numbers
      // fall through to the text in detail.
      if (f.errorNumber == db::kOverflow)
        return Messages::tr("the file holds more records than the editor can count%1").arg(number);
      if (f.errorNumber == db::kOutOfMemory)
        return Messages::tr("the memory ran out while the file was read%1").arg(number);
      return Messages::tr("the file cannot be loaded%1: %2").arg(number, q(f.detail));
  }
}

// "1 item", "3 items": English has a singular, Japanese does not.
QString itemsText(int64_t items) {
  // Two whole texts, not an added "s", let a translation word each one by itself. Zero takes the
  // second: "0 items".
  return items == 1 ? Messages::tr("1 item") : Messages::tr("%1 items").arg(items);
}

// A line where the items stop making records.
QString structureMessage(const Finding& f) {
  const QString number = errorNumberText(f);
  switch (f.kind) {
    case Kind::BlankLine:
      // itemsPerRecord comes from the finding and is not part of the text, so the wording follows
      // the record layout without a new translation.
      return Messages::tr(
                 "a blank line%1: it is read as one empty item, and a record is %2 items on "
                 "one line")
          .arg(number)
          .arg(f.itemsPerRecord);
    case Kind::CommentLine:
      return Messages::tr(
                 "a line beginning with // holds %1%2: there are no comment lines, it is read "
                 "as items, and a record is %3 items on one line")
          .arg(itemsText(f.items))
          .arg(number)
          .arg(f.itemsPerRecord);
    case Kind::TooManyItems:
      // The surplus is a subtraction: 14 items where a record has 12 give "the line holds 14
      // items, 2 more than a record's 12". "This comma" relies on the finding's column pointing at
      // it.
      return Messages::tr(
                 "the line holds %1 items, %2 more than a record's %3%4; the surplus begins "
                 "after this comma")
          .arg(f.items)
          .arg(f.items - f.itemsPerRecord)
          .arg(f.itemsPerRecord)
          .arg(number);
    case Kind::TooFewItems:
      // itemsText brings its own noun, so a line with one item reads "the line holds 1 item".
      return Messages::tr("the line holds %1, a record holds %2%3")
          .arg(itemsText(f.items))
          .arg(f.itemsPerRecord)
          .arg(number);
    default:
      return Messages::tr(
                 "a record spread over lines %1 to %2%3: %4 of its %5 items are on this line, "
                 "and a record is one line")
          .arg(f.line)
          .arg(f.lastLine)
          .arg(number)
          .arg(f.items)
          .arg(f.itemsPerRecord);
  }
}

QString referenceMessage(const Finding& f) {
  switch (f.kind) {
    case Kind::DuplicateMonsterLink:
      // The line number is made a string first so that all three texts fit into one arg() call. A
      // "%2" inside a key or name is then left alone.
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
      // In this branch value is the maximum level as held, detail the skill and shown its name.
      return Messages::tr(
                 "the maximum level \"%1\" of skill %2 (\"%3\") is not a number; the "
                 "levels of this skill are not limited")
          .arg(q(f.value), q(f.detail), q(f.shown));
  }
}

}  // namespace

std::string messageOf(const Finding& f) {
  QString text;
  // The order of the tests matters. File and structure kinds are taken out first, and the
  // comparison after them relies on the enum: a reference kind must stand at DuplicateMonsterLink
  // or later, a record kind before it. A record kind added at the end of the enum would get the
  // wording for reference tables.
  if (isFileError(f.kind))
    text = fileErrorMessage(f);
  else if (isStructureError(f.kind))
    text = structureMessage(f);
  else if (f.kind >= Kind::DuplicateMonsterLink)
    text = referenceMessage(f);
  else
    text = recordMessage(f);
  return text.toStdString();
}

namespace {

QString errorsText(int64_t n) {
  return n == 1 ? Messages::tr("1 error") : Messages::tr("%1 errors").arg(n);
}

QString warningsText(int64_t n) {
  return n == 1 ? Messages::tr("1 warning") : Messages::tr("%1 warnings").arg(n);
}

QString recordsText(int64_t n) {
  return n == 1 ? Messages::tr("1 record") : Messages::tr("%1 records").arg(n);
}

}  // namespace

std::string summaryOf(const Summary& s) {
  const int64_t errors = s.fileErrors;
  // findings counts the errors as well, so the rest are warnings: 5 findings with 2 file errors
  // give "2 errors and 3 warnings".
  const int64_t warnings = s.findings - s.fileErrors;
  QString counts;
  // With neither errors nor warnings this yields "0 warnings", which goes unused because the
  // choice below then takes another text.
  if (errors > 0 && warnings > 0)
    counts = Messages::tr("%1 and %2").arg(errorsText(errors), warningsText(warnings));
  else if (errors > 0)
    counts = errorsText(errors);
  else
    counts = warningsText(warnings);
  QString text;
  // This test has to come before the one for no findings, which would otherwise report a result
  // for records nobody looked at. Warnings are left out of this sentence.
  if (!s.recordsChecked)
    text = Messages::tr("%1; the editor would not start, so no record was checked")
               .arg(errorsText(errors));
  else if (s.findings == 0)
    text = Messages::tr("no findings in %1").arg(recordsText(s.records));
  else
    text = Messages::tr("%1, in %2 of %3")
               .arg(counts)
               .arg(s.recordsWithFindings)
               .arg(recordsText(s.records));
  // The program's name stands outside tr(), so the line begins alike in every language.
  return "skill-npc-check: " + text.toStdString();
}

std::string usageText() {
  // The literals join into one source text, and that whole text is the key of its translation:
  // changing a single line shows the English help until the translation is renewed. Options, codes
  // of the exit status and the configuration file's name are typed out here, so a change to
  // kConfigFileName or to an option has to be repeated by hand.
  return Messages::tr(
             "Usage: skill-npc-check [OPTION]... [PATH]...\n"
             "       skill-npc-check --textconv FILE\n"
             "Checks the monster skill database of each PATH with the editor's own rules. A\n"
             "PATH is a folder holding skill_npc_db.txt, skillnametable.dat and\n"
             "mob_stat_db.txt, or one of these files (its folder is checked); each folder\n"
             "is checked once, the current folder when no PATH is given.\n"
             "Errors: lines where the items stop making records (blank lines, lines\n"
             "beginning with //, lines with too few or too many items, records spread over\n"
             "lines), bytes that are not code page 932, files the editor cannot start on.\n"
             "Warnings: records and reference table entries that the editor's window shows\n"
             "differently from what the file holds.\n"
             "\n"
             "  --format=text    FILE:LINE:COL: error|warning: message [code] (the default)\n"
             "  --format=json    one JSON document\n"
             "  --format=github  GitHub Actions annotations (::error file=...::message)\n"
             "  --json           the same as --format=json\n"
             "  --fail-on=error  only errors make the exit status 2 (the default)\n"
             "  --fail-on=warning  warnings make it 1 as well\n"
             "  --select=CODE,...  report only these codes\n"
             "  --ignore=CODE,...  do not report these codes\n"
             "  --fix            mend what is mechanical (line ends to CR LF, UTF-8 to code\n"
             "                   page 932, blank lines at the end), then check\n"
             "  --diff           show what --fix would change, without writing\n"
             "  --textconv FILE  print FILE as UTF-8 with names beside the codes (for git)\n"
             "  -h, --help       show this help and exit\n"
             "  --version        show the version and exit\n"
             "\n"
             "The same settings in .skill-npc-check.ini, in the data folder or the root of\n"
             "its repository: a [check] section with fail-on, select and ignore.\n"
             "\n"
             "Exit status: 0 nothing that fails, 1 warnings with --fail-on=warning (with\n"
             "--diff: something to mend), 2 errors in the data, 64 a wrong command line.\n")
      .toStdString();
}

std::string commandLineError(const CommandLine& line) {
  using Complaint = CommandLine::Complaint;
  QString text;
  const QString argument = q(line.argument);
  // Each case sets only the complaint; the pointer to --help is added once at the end. Two
  // complaints name no argument, since they concern a combination of options.
  switch (line.complaint) {
    case Complaint::UnknownFormat:
      text = Messages::tr("unknown format \"%1\"; the formats are text, json and github")
                 .arg(argument);
      break;
    case Complaint::MissingValue:
      text = Messages::tr("%1 needs a value").arg(argument);
      break;
    case Complaint::NotDataPath:
      text = Messages::tr(
                 "\"%1\" is neither a folder nor one of skill_npc_db.txt, skillnametable.dat "
                 "and mob_stat_db.txt")
                 .arg(argument);
      break;
    case Complaint::NoSuchPath:
      text = Messages::tr("\"%1\": no such file or folder").arg(argument);
      break;
    case Complaint::UnknownFailOn:
      text = Messages::tr("--fail-on takes error or warning, not \"%1\"").arg(argument);
      break;
    case Complaint::UnknownCode:
      text = Messages::tr("\"%1\" is not a finding code").arg(argument);
      break;
    case Complaint::FixAndDiff:
      text = Messages::tr("--fix and --diff do not go together");
      break;
    case Complaint::TextconvFile:
      text = Messages::tr("--textconv takes one file and no other option");
      break;
    default:
      text = Messages::tr("unknown argument \"%1\"").arg(argument);
      break;
  }
  // The finished complaint goes in by a single arg() call, so a percent sign typed by the user is
  // not filled in a second time.
  return "skill-npc-check: " +
         Messages::tr("%1; see skill-npc-check --help").arg(text).toStdString();
}

std::string configProblemText(const ConfigProblem& problem) {
  using Why = ConfigProblem::Why;
  const QString argument = q(problem.argument);
  QString text;
  // The cases cover each value of Why and there is no default, so a new value needs a case here or
  // its message ends after the place.
  switch (problem.why) {
    case Why::Unreadable:
      text = Messages::tr("the file cannot be read");
      break;
    case Why::NotKeyValue:
      text =
          Messages::tr("\"%1\" is neither a [check] section nor a key = value line").arg(argument);
      break;
    case Why::UnknownSection:
      text = Messages::tr("unknown section [%1]; the section is [check]").arg(argument);
      break;
    case Why::UnknownKey:
      text =
          Messages::tr("unknown key \"%1\"; the keys are fail-on, select and ignore").arg(argument);
      break;
    case Why::UnknownFailOn:
      text = Messages::tr("fail-on takes error or warning, not \"%1\"").arg(argument);
      break;
    case Why::UnknownCode:
      text = Messages::tr("\"%1\" is not a finding code").arg(argument);
      break;
  }
  std::string place = problem.file.string();
  if (problem.line > 0) place += ":" + std::to_string(problem.line);
  return "skill-npc-check: " + place + ": " + text.toStdString();
}

std::string mendedText(const std::string& file, const Mending& m, MendTense tense) {
  QStringList parts;
  // A byte order mark is told together with the change of encoding when both apply, and by itself
  // only when the text was not converted. So it is named once.
  if (m.fromUtf8)
    parts << (m.byteOrderMark ? Messages::tr("UTF-8 with a byte order mark to code page 932")
                              : Messages::tr("UTF-8 to code page 932"));
  else if (m.byteOrderMark)
    parts << Messages::tr("the byte order mark removed");
  if (m.lineEnds == 1)
    parts << Messages::tr("1 line end to CR LF");
  else if (m.lineEnds > 1)
    parts << Messages::tr("%1 line ends to CR LF").arg(m.lineEnds);
  if (m.blankLinesAtEnd == 1)
    parts << Messages::tr("the blank line at the end (line %1) removed").arg(m.firstBlankLine);
  else if (m.blankLinesAtEnd > 1)
    parts << Messages::tr("%1 blank lines at the end (from line %2) removed")
                 .arg(m.blankLinesAtEnd)
                 .arg(m.firstBlankLine);
  // The separator is translated too, as not every language lists things with a comma and a blank.
  // With nothing set in m the list is empty.
  const QString list = parts.join(Messages::tr(", "));
  const QString text = tense == MendTense::Done ? Messages::tr("mended: %1").arg(list)
                                                : Messages::tr("--fix would mend: %1").arg(list);
  return file + ": " + text.toStdString();
}

std::string unmappableText(const std::string& file, const Mending& m) {
  const QString character = q(m.unmappable);
  // toUcs4 joins a surrogate pair into one code point, which the first QChar alone would not give.
  // An empty character counts as 0, so nothing is read from an empty list.
  const char32_t code = character.isEmpty() ? 0 : character.toUcs4().value(0);
  // The hexadecimal code is padded to at least four digits: E9 becomes U+00E9, while 1F600 is
  // longer and stays as it is.
  return file + ":" + std::to_string(m.unmappableLine) + ":" + std::to_string(m.unmappableColumn) +
         ": " +
         Messages::tr(
             "not mended: the file is UTF-8, and \"%1\" (U+%2) has no code in code page 932; "
             "the file is left as it is")
             .arg(character,
                  QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, '0'))
             .toStdString();
}

std::string notMendedText(const std::string& file, const std::string& reason) {
  // The file name is joined as a std::string and so skips the conversion that reason goes through.
  return file + ": " + Messages::tr("not mended: %1").arg(q(reason)).toStdString();
}

std::string editorRunningText(const std::string& file, long pid) {
  return file + ": " +
         Messages::tr(
             "not mended: the editor has this folder open (process %1); close it and run "
             "--fix again")
             .arg(pid)
             .toStdString();
}

// The place of a finding in words: "FILE, line L, column C".
std::string placeOf(const Finding& f) {
  const QString file = q(f.file);
  // A line or column of 0 means unknown. A column is told only together with its line; without a
  // line the file name is returned unchanged.
  if (f.line > 0 && f.column > 0)
    return Messages::tr("%1, line %2, column %3").arg(file).arg(f.line).arg(f.column).toStdString();
  if (f.line > 0) return Messages::tr("%1, line %2").arg(file).arg(f.line).toStdString();
  return f.file;
}

}  // namespace check
