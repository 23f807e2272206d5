/*
 * Explains a startup failure in words and appends them to the dialog text chosen by its error
 * number. A file error leads to a second reading of the file through the checker's scan, because
 * the exception alone can't tell how many places are wrong. Failures that aren't tied to a file
 * skip that scan.
 */
#include "app/startup_error_place.h"

#include <QLocale>
#include <filesystem>
#include <new>
#include <optional>

#include "app/startup_error.h"
#include "check/database_check.h"
#include "check/messages.h"
#include "check/structure_findings.h"
#include "check/translation.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"

namespace app {
namespace {

constexpr const char* kEveryPlace = "skill-npc-check を実行すると、すべての箇所を一覧できます";

// A name that matches neither table, even an empty one, gets the field count of the skill
// database.
int itemsPerRecordOf(const std::string& name) {
  if (name == db::kSkillNameTableFile) return db::kSkillNameItems;
  if (name == db::kMonsterTableFile) return db::kMonsterItems;
  return db::kSkillFieldCount;
}

// A finding in the checker's words, in Japanese whatever the user's locale: the
// editor speaks Japanese.
std::string sayJapanese(const check::Finding& f) {
  // A static local, so the translation is installed once, before the first message is built.
  static const bool installed =
      check::installTranslation(QLocale(QLocale::Japanese, QLocale::Japan));
  (void)installed;
  const std::string message = check::messageOf(f);
  return f.file.empty() ? message : check::placeOf(f) + ": " + message;
}

std::string fileErrorPlace(const db::FileError& error) {
  const std::filesystem::path file = error.file();
  const std::string name = file.filename().string();
  const int items = itemsPerRecordOf(name);
  if (!error.file().empty()) {
    // The first line that explains the failure, and how many more there are.
    std::optional<check::Finding> first;
    int64_t more = 0;
    check::scanStructure(file, name, items, error.number(), [&](const check::Finding& f) {
      // Findings with another number are left out, so the place shown agrees with the dialog's
      // title. With three matches, the first is shown and more ends at 2.
      if (f.errorNumber != error.number()) return;
      if (first)
        ++more;
      else
        first = f;
    });
    if (first) {
      std::string lines = sayJapanese(*first) + "\r\n";
      if (more > 0) lines += "このファイルにはほかに " + std::to_string(more) + " 箇所あります。";
      return lines + kEveryPlace;
    }
  }
  // Reached when no file is named or the scan found nothing with this number; the exception itself
  // then supplies the finding.
  check::Finding f = check::fileErrorFinding(file, name, items, error);
  if (error.file().empty()) f.file.clear();
  return error.file().empty() ? sayJapanese(f) : sayJapanese(f) + "\r\n" + kEveryPlace;
}

}  // namespace

std::string startupErrorPlace(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const db::FileError& error) {
    return fileErrorPlace(error);
  } catch (const std::bad_alloc&) {
    // Wrapped as a file error to reuse the checker's wording. This handler must stay above
    // std::exception, which would also catch bad_alloc.
    return fileErrorPlace(db::FileError(db::kOutOfMemory, "out of memory"));
  } catch (const std::exception& error) {
    return std::string("プログラムの内部のエラーです: ") + error.what();
  } catch (...) {
    return "プログラムの内部のエラーです";
  }
}

ui::Message startupErrorMessage(std::exception_ptr failure) {
  ui::Message message = startupErrorMessage(errorNumberOf(failure));
  message.text += "\r\n\r\n" + startupErrorPlace(failure);
  return message;
}

}  // namespace app
