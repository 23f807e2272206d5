/*
 * Stops with a db::FileError when the count is below 2, the header and the record of page 1.
 */
#include "rules/pages.h"

#include <string>

#include "db/error_number.h"
#include "db/skill_database.h"

namespace rules {

void requireFirstPage(int32_t recordCount) {
  if (!hasFirstPage(recordCount))
    throw db::FileError(db::kInputPastEnd, std::string(db::kSkillDatabaseFile) +
                                               " には見出しの行のほかにレコードがありません");
}

}  // namespace rules
