#include "editor/reference_lists.h"

#include "db/error_number.h"
#include "db/reference_tables.h"
#include "db/stable_read.h"
#include "editor/parallel_folded_index.h"

namespace editor {

// The entries are gathered first and handed to each list at once: the lists hold the
// same entries in the same order as with one append per record, and a view
// mirroring a list of fifty thousand entries refreshes once instead of each time.
// A file that changed while it was read is gathered again from the start.

SkillNameEntries readSkillNameTable(const std::filesystem::path& file) {
  SkillNameEntries entries = db::readUntilStable([&] {
    SkillNameEntries read;
    db::loadSkillNameTable(
        file, [&](std::string_view skillId, std::string_view skillName, std::string_view maxLevel) {
          read.ids.append(skillId);
          read.names.append(skillName);
          read.maxLevels.append(maxLevel);
        });
    return read;
  });
  entries.idIndex = foldedIndexInParts(entries.ids);
  return entries;
}

void fillSkillNameLists(ui::FrSkillNPC& form, SkillNameEntries entries) {
  form.List1B.assignEntries(entries.ids, std::move(entries.idIndex));
  form.Combo1B.assignEntries(entries.names);
  form.List1C.assignEntries(std::move(entries.maxLevels));
  form.List1F.assignEntries(std::move(entries.ids));
  form.Combo1F.assignEntries(std::move(entries.names));
}

MonsterEntries readMonsterTable(const std::filesystem::path& file) {
  MonsterEntries entries = db::readUntilStable([&] {
    MonsterEntries read;
    db::loadMonsterTable(file, [&](std::string_view monsterId, std::string_view monsterLink,
                                   std::string_view monsterName) {
      read.links.append(monsterLink);
      read.names.append(monsterName);
      read.ids.append(monsterId);
    });
    return read;
  });
  if (entries.links.size() == 0)
    throw db::FileError(db::kInputPastEnd,
                        std::string(db::kMonsterTableFile) + " に項目がひとつもありません");
  entries.linkIndex = foldedIndexInParts(entries.links);
  return entries;
}

void fillMonsterLists(ui::FrSkillNPC& form, MonsterEntries entries) {
  form.List1N2.assignEntries(std::move(entries.links), std::move(entries.linkIndex));
  form.Combo1N.assignEntries(std::move(entries.names));
  form.Combo1ID.assignEntries(std::move(entries.ids));
}

void loadSkillNameTable(ui::FrSkillNPC& form, const std::filesystem::path& file) {
  fillSkillNameLists(form, readSkillNameTable(file));
}

void loadMonsterTable(ui::FrSkillNPC& form, const std::filesystem::path& file) {
  fillMonsterLists(form, readMonsterTable(file));
}

}  // namespace editor
