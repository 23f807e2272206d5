#include "check/textconv.h"

#include <exception>
#include <optional>
#include <string_view>

#include "check/structure_scan.h"
#include "db/cp932.h"
#include "db/error_number.h"
#include "db/reference_tables.h"
#include "db/regular_file_reader.h"
#include "db/skill_database.h"
#include "db/skill_record.h"
#include "db/utf8.h"
#include "rules/table_reading.h"

namespace check {
namespace {

enum class Table { SkillDatabase, SkillNames, Monsters, Other };

// Which table a file is: by its name, which git keeps at the end of a temporary
// copy's name ("Xy12ab_skill_npc_db.txt"), else by the items of its first line.
Table tableOf(const std::filesystem::path& file, std::string_view firstLine) {
  const std::string name = file.filename().string();
  if (name.ends_with(db::kSkillDatabaseFile)) return Table::SkillDatabase;
  if (name.ends_with(db::kSkillNameTableFile)) return Table::SkillNames;
  if (name.ends_with(db::kMonsterTableFile)) return Table::Monsters;
  size_t items = 1;
  for (const char c : firstLine) items += c == ',';
  if (items == static_cast<size_t>(db::kSkillFieldCount)) return Table::SkillDatabase;
  if (items == static_cast<size_t>(db::kSkillNameItems)) return Table::SkillNames;
  if (items == static_cast<size_t>(db::kMonsterItems)) return Table::Monsters;
  return Table::Other;
}

// One line as UTF-8: decoded from code page 932, or as it is when it is UTF-8, or
// with each byte that is neither as \xNN.
std::string readableLine(std::string_view bytes) {
  try {
    return db::cp932::decode(bytes);
  } catch (const db::FileError&) {
  }
  if (db::utf8::isWellFormed(bytes)) return std::string(bytes);
  std::string out;
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = db::utf8::characterLength(bytes, at);
    if (length > 0 && static_cast<unsigned char>(bytes[at]) < 0x80) {
      out += bytes[at++];
      continue;
    }
    // A code page 932 character of two bytes, where it is one.
    if (at + 1 < bytes.size()) {
      try {
        out += db::cp932::decode(bytes.substr(at, 2));
        at += 2;
        continue;
      } catch (const db::FileError&) {
      }
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(bytes[at]));
    out += escaped;
    ++at;
  }
  return out;
}

struct Names {
  std::optional<db::MonsterTable> monsters;
  std::optional<db::SkillNameTable> skills;
};

Names namesIn(const std::filesystem::path& folder) {
  Names names;
  try {
    names.monsters = rules::readMonsterTable(folder / db::kMonsterTableFile);
  } catch (const std::exception&) {
  }
  try {
    names.skills = rules::readSkillNameTable(folder / db::kSkillNameTableFile);
  } catch (const std::exception&) {
  }
  return names;
}

// "CODE (name)" where the window's lists find the code, letter case ignored, in a
// row from firstRow on (the monster table's header row is no monster).
void appendNamed(std::string& out, std::string_view code, const db::FoldedList* codes,
                 const db::StringList* labels, int32_t firstRow) {
  out += code;
  if (!codes || !labels || code.empty()) return;
  const int32_t row = codes->findExact(code);
  if (row < firstRow || labels->atOrEmpty(row).empty()) return;
  out += " (";
  out += labels->atOrEmpty(row);
  out += ")";
}

std::string withNames(std::string_view line, const Names& names) {
  std::string out;
  int field = 0;
  for (size_t at = 0;; ++field) {
    const size_t comma = line.find(',', at);
    const std::string_view item =
        line.substr(at, comma == std::string_view::npos ? comma : comma - at);
    if (field == db::kMonsterLink && names.monsters)
      appendNamed(out, item, &names.monsters->links, names.monsters->names.get(), 1);
    else if (field == db::kSkillId && names.skills)
      appendNamed(out, item, &names.skills->ids, names.skills->names.get(), 0);
    else
      out += item;
    if (comma == std::string_view::npos) break;
    out += ',';
    at = comma + 1;
  }
  return out;
}

}  // namespace

bool writeTextconv(const std::filesystem::path& file, const std::filesystem::path& tablesFolder,
                   std::FILE* out, std::string& why) {
  std::string bytes;
  try {
    db::RegularFileReader reader(file);
    char buffer[1 << 16];
    for (size_t n; (n = reader.read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
  std::string_view rest = bytes;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  const Table table = tableOf(file, rest.substr(0, rest.find_first_of("\r\n")));
  const Names names = table == Table::SkillDatabase ? namesIn(tablesFolder) : Names{};
  std::string text;
  // The skill database's first record is its header, and names nothing.
  for (bool header = true; !rest.empty(); header = false) {
    const size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    const std::string decoded = readableLine(line);
    text += table == Table::SkillDatabase && !header ? withNames(decoded, names) : decoded;
    text += '\n';
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
  std::fwrite(text.data(), 1, text.size(), out);
  return std::fflush(out) == 0;
}

}  // namespace check
