#include "check/database_check.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "check/record_check.h"
#include "check/record_sweep.h"
#include "check/structure_findings.h"
#include "check/text_lines.h"
#include "db/error_number.h"
#include "db/record_loop.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "db/skill_table.h"
#include "rules/number_text.h"
#include "rules/pages.h"
#include "rules/table_reading.h"

namespace check {
namespace {

Kind kindOfError(int number) {
  switch (number) {
    case db::kFileNotFound:
      return Kind::FileMissing;
    case db::kNotCodePage932:
      return Kind::FileNotCodePage932;
    case db::kInputPastEnd:
      return Kind::FileEndsInsideRecord;
    case db::kFileAccess:
      return Kind::FileUnreadable;
    case db::kNotRegularFile:
      return Kind::FileNotRegular;
    case db::kFileChanged:
      return Kind::FileChanging;
    default:
      return Kind::FileFailed;
  }
}

// The line where a file that ends inside a record goes wrong: the line the
// unfinished record begins on, or the blank last line. Found by reading the file
// again with the same record loop and noting where the last whole record ended.
int64_t lineOfUnfinishedRecord(const std::filesystem::path& file, int itemsPerRecord) {
  std::string text;
  size_t lastEnd = 0;
  bool any = false;
  try {
    db::forEachRecordInFile(file, text, itemsPerRecord, [&](const std::string_view* items) {
      const std::string_view last = items[itemsPerRecord - 1];
      lastEnd = static_cast<size_t>(last.data() - text.data()) + last.size();
      any = true;
    });
    return 0;  // it reads whole now: the failure was not where the items end
  } catch (const db::FileError& error) {
    if (error.number() != db::kInputPastEnd) return 0;
  }
  if (!any) return 1;
  LineCounter lines(text);
  int64_t line = lines.lineAt(lastEnd);
  if (lastEnd < text.size() && (text[lastEnd] == '\r' || text[lastEnd] == '\n')) ++line;
  return line;
}

}  // namespace

Finding fileErrorFinding(const std::filesystem::path& file, std::string_view name,
                         int itemsPerRecord, const db::FileError& error) {
  Finding f;
  f.kind = kindOfError(error.number());
  f.file = name;
  f.errorNumber = error.number();
  f.detail = error.what();
  f.byteOffset = error.byteOffset();
  if (f.byteOffset) {
    f.line = lineOfByte(file, *f.byteOffset).value_or(0);
  } else if (f.kind == Kind::FileEndsInsideRecord) {
    f.line = lineOfUnfinishedRecord(file, itemsPerRecord);
  }
  return f;
}

namespace {

// The line each record of a reference table begins on, in file order.
std::vector<int64_t> recordLines(const std::filesystem::path& file, int itemsPerRecord) {
  std::string text;
  std::vector<size_t> starts;
  db::forEachRecordInFile(file, text, itemsPerRecord, [&](const std::string_view* items) {
    starts.push_back(static_cast<size_t>(items[0].data() - text.data()));
  });
  LineCounter lines(text);
  std::vector<int64_t> result;
  result.reserve(starts.size());
  for (size_t start : starts) result.push_back(lines.lineAt(start));
  return result;
}

// Entries of a code list whose first equal entry (letter case ignored) is an earlier
// one: the lists can never select them. names is the label list of the same group.
void findDuplicates(const db::FoldedList& codes, const db::StringList& names, Kind kind,
                    std::vector<Finding>& out) {
  for (int32_t k = 0; k < codes.count(); ++k) {
    const int32_t first = codes.findExact(codes.entry(k));
    if (first == k) continue;
    Finding f;
    f.kind = kind;
    f.record = k + 1;
    f.value = codes.entry(k);
    f.shown = names.atOrEmpty(first);
    f.stored = codes.entry(first);
    f.firstLine = first + 1;  // its record for now; placeOnLines makes it the line
    out.push_back(std::move(f));
  }
}

// Places the findings of a reference table on their lines.
void placeOnLines(std::vector<Finding>& findings, const std::filesystem::path& file,
                  std::string_view name, int itemsPerRecord) {
  if (findings.empty()) return;
  const std::vector<int64_t> lines = recordLines(file, itemsPerRecord);
  auto lineOf = [&lines](int32_t record) {
    return record >= 1 && static_cast<size_t>(record) <= lines.size()
               ? lines[static_cast<size_t>(record) - 1]
               : 0;
  };
  for (Finding& f : findings) {
    f.file = name;
    f.line = lineOf(f.record);
    f.column = f.line > 0 ? 1 : 0;
    if (f.firstLine > 0) f.firstLine = lineOf(static_cast<int32_t>(f.firstLine));
  }
}

std::vector<Finding> monsterTableFindings(const db::MonsterTable& table,
                                          const std::filesystem::path& file) {
  std::vector<Finding> found;
  findDuplicates(table.links, *table.names, Kind::DuplicateMonsterLink, found);
  placeOnLines(found, file, db::kMonsterTableFile, db::kMonsterItems);
  return found;
}

std::vector<Finding> skillNameTableFindings(const db::SkillNameTable& table,
                                            const std::filesystem::path& file) {
  std::vector<Finding> found;
  findDuplicates(table.ids, *table.names, Kind::DuplicateSkillId, found);
  const db::StringList& maxLevels = *table.maxLevels;
  for (int32_t k = 0; k < maxLevels.size(); ++k) {
    if (rules::parseDecimal(maxLevels.at(k))) continue;
    Finding f;
    f.kind = Kind::MaxLevelNotNumber;
    f.record = k + 1;
    f.value = maxLevels.at(k);
    f.shown = table.names->atOrEmpty(k);
    f.detail = table.ids.entry(k);
    found.push_back(std::move(f));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Finding& a, const Finding& b) { return a.record < b.record; });
  placeOnLines(found, file, db::kSkillNameTableFile, db::kSkillNameItems);
  return found;
}

// Runs one of the editor's startup loads of file name in folder; a failure becomes a
// file error finding.
template <class Read>
void loadFile(const std::filesystem::path& folder, const char* name, int itemsPerRecord,
              std::vector<Finding>& errors, Read&& read) {
  const std::filesystem::path file = folder / name;
  try {
    read(file);
  } catch (const db::FileError& error) {
    errors.push_back(fileErrorFinding(file, name, itemsPerRecord, error));
  }
}

// The three files in the order of their names, with the items of their records.
constexpr std::pair<const char*, int> kFilesByName[] = {
    {db::kMonsterTableFile, db::kMonsterItems},
    {db::kSkillDatabaseFile, db::kSkillFieldCount},
    {db::kSkillNameTableFile, db::kSkillNameItems},
};

}  // namespace

Summary checkFolder(const std::filesystem::path& folder, const FindingSink& sink) {
  Summary summary;
  db::SkillTable table;

  // The three loads of the editor's startup. Each file is read even when another
  // failed, so that every file error is found at once. The reference tables are
  // read, looked at and made ready for the record check on a thread of their own
  // while the skill database is read: the two share nothing until then.
  std::vector<Finding> errors, referenceErrors, skillNameFindings, monsterFindings;
  std::optional<RecordLists> recordLists;
  std::exception_ptr referenceFailure;
  {
    std::jthread references([&] {
      try {
        std::optional<db::SkillNameTable> skillNames;
        std::optional<db::MonsterTable> monsters;
        loadFile(folder, db::kSkillNameTableFile, db::kSkillNameItems, referenceErrors,
                 [&](const std::filesystem::path& file) {
                   skillNames = rules::readSkillNameTable(file);
                 });
        loadFile(
            folder, db::kMonsterTableFile, db::kMonsterItems, referenceErrors,
            [&](const std::filesystem::path& file) { monsters = rules::readMonsterTable(file); });
        if (!referenceErrors.empty()) return;
        recordLists.emplace(*skillNames, *monsters);
        skillNameFindings = skillNameTableFindings(*skillNames, folder / db::kSkillNameTableFile);
        monsterFindings = monsterTableFindings(*monsters, folder / db::kMonsterTableFile);
      } catch (...) {
        referenceFailure = std::current_exception();
      }
    });
    loadFile(
        folder, db::kSkillDatabaseFile, db::kSkillFieldCount, errors,
        [&](const std::filesystem::path& file) { table = rules::readSkillDatabase(file).table; });
  }
  if (referenceFailure) std::rethrow_exception(referenceFailure);
  errors.insert(errors.end(), referenceErrors.begin(), referenceErrors.end());
  auto countError = [&summary](const Finding& f) {
    ++summary.findings;
    if (severityOf(f.kind) == Severity::Error) ++summary.fileErrors;
  };
  if (!errors.empty()) {
    // The editor would not start: each file's lines where the items stop making
    // records, then its load failure when they do not explain it.
    for (const auto& [fileName, items] : kFilesByName) {
      const char* name = fileName;  // clang before 16 cannot capture a structured binding
      const auto error = std::find_if(errors.begin(), errors.end(),
                                      [name](const Finding& f) { return f.file == name; });
      const int number = error != errors.end() ? error->errorNumber : 0;
      const int64_t explaining =
          scanStructure(folder / name, name, items, number, [&](const Finding& f) {
            countError(f);
            sink(f);
          });
      if (error != errors.end() && explaining == 0) {
        countError(*error);
        sink(*error);
      }
    }
    return summary;
  }
  summary.recordsChecked = true;
  summary.records = rules::pageOfRecord(table.recordCount());

  auto skillDatabase = [&] {
    // The lines of the wrong shape that the load read past (a record spread over two
    // lines, a surplus item that a missing one makes up for), among the records.
    std::vector<Finding> shapes;
    scanStructure(table.loadedText(), table.textIsCodePage932(), db::kSkillDatabaseFile,
                  db::kSkillFieldCount, [&shapes](const Finding& f) { shapes.push_back(f); });
    size_t nextShape = 0;
    auto shapesUpTo = [&](int64_t line) {
      for (; nextShape < shapes.size() && shapes[nextShape].line <= line; ++nextShape) {
        countError(shapes[nextShape]);
        sink(shapes[nextShape]);
      }
    };
    LineCounter lines(table.loadedText());
    sweepRecords(
        *recordLists, table, rules::recordOfPage(rules::kFirstPage),
        [&](int32_t record, std::vector<Finding>& found) {
          ++summary.recordsWithFindings;
          // Places in the text as it stands (the file's bytes, or their decoding).
          const auto places = table.itemPlaces(table.idOf(record));
          const size_t start = places[0];
          const int64_t line = lines.lineAt(start);
          for (Finding& f : found) {
            f.file = db::kSkillDatabaseFile;
            f.line = line;
            if (f.field >= 0) {
              const size_t at = places[static_cast<size_t>(f.field)];
              const TextPlace place =
                  placeInText(table.loadedText(), table.textIsCodePage932(), start, line, at);
              f.line = place.line;
              f.column = place.column;
            }
            f.record = record;
            f.page = rules::pageOfRecord(record);
          }
          // A record's fields may stand on several lines: by place, and the
          // lines of the wrong shape before them.
          std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.line, a.column) < std::tie(b.line, b.column);
          });
          for (const Finding& f : found) {
            shapesUpTo(f.line);
            sink(f);
          }
          summary.findings += static_cast<int64_t>(found.size());
        });
    shapesUpTo(std::numeric_limits<int64_t>::max());
  };
  // A reference table's lines of the wrong shape and its entries, by line.
  auto handOut = [&](std::string_view name, int items, std::vector<Finding> found) {
    scanStructure(folder / name, name, items, 0,
                  [&found](const Finding& f) { found.push_back(f); });
    std::stable_sort(found.begin(), found.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& f : found) {
      countError(f);
      sink(f);
    }
  };

  // In the order of the file names, each file's findings by line.
  struct Part {
    std::string_view file;
    std::function<void()> run;
  };
  std::vector<Part> parts{
      {db::kSkillDatabaseFile, skillDatabase},
      {db::kSkillNameTableFile,
       [&] {
         handOut(db::kSkillNameTableFile, db::kSkillNameItems, std::move(skillNameFindings));
       }},
      {db::kMonsterTableFile,
       [&] { handOut(db::kMonsterTableFile, db::kMonsterItems, std::move(monsterFindings)); }},
  };
  std::sort(parts.begin(), parts.end(),
            [](const Part& a, const Part& b) { return a.file < b.file; });
  for (const Part& part : parts) part.run();
  return summary;
}

int exitStatusOf(const Summary& summary, FailOn failOn) {
  if (summary.fileErrors > 0 || !summary.recordsChecked) return 2;
  return summary.findings > 0 && failOn == FailOn::Warning ? 1 : 0;
}

}  // namespace check
