#include "editor/reference_lists.h"

#include "db/error_number.h"
#include "db/reference_tables.h"
#include "ui/string_list.h"

namespace editor {

// The entries are gathered first and handed to each list at once: the lists hold the
// same entries in the same order as with one append per record, and a view
// mirroring a list of fifty thousand entries refreshes once instead of each time.

void loadSkillNameTable(ui::FrSkillNPC& form, const std::filesystem::path& file) {
  ui::StringList ids, names, maxLevels;
  db::loadSkillNameTable(
      file, [&](std::string_view skillId, std::string_view skillName, std::string_view maxLevel) {
        ids.append(skillId);
        names.append(skillName);
        maxLevels.append(maxLevel);
      });
  form.List1B.assignEntries(ids);
  form.Combo1B.assignEntries(names);
  form.List1C.assignEntries(std::move(maxLevels));
  form.List1F.assignEntries(std::move(ids));
  form.Combo1F.assignEntries(std::move(names));
}

void loadMonsterTable(ui::FrSkillNPC& form, const std::filesystem::path& file) {
  ui::StringList links, names, ids;
  db::loadMonsterTable(file, [&](std::string_view monsterId, std::string_view monsterLink,
                                 std::string_view monsterName) {
    links.append(monsterLink);
    names.append(monsterName);
    ids.append(monsterId);
  });
  if (links.size() == 0)
    throw db::FileError(db::kInputPastEnd,
                        std::string(db::kMonsterTableFile) + " に項目がひとつもありません");
  form.List1N2.assignEntries(std::move(links));
  form.Combo1N.assignEntries(std::move(names));
  form.Combo1ID.assignEntries(std::move(ids));
}

}  // namespace editor
