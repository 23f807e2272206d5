#include "editor/form/reference_lists.h"

#include <future>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "db/error_number.h"
#include "db/stable_read.h"
#include "editor/document/thread_precedence.h"
#include "editor/form/form_roles.h"
#include "editor/form/parallel_folded_index.h"

namespace editor {
namespace {

// Three columns of a table as they are gathered, one record at a time.
struct Columns {
  db::StringList first, second, third;
};

// The entries are gathered first and handed to each list at once: the lists hold the
// same entries in the same order as with one append per record, and a view
// mirroring a list of fifty thousand entries refreshes once instead of each time.
// A file that changed while it was read is gathered again from the start.
template <class Load>
Columns readColumns(Load load) {
  return db::readUntilStable([&] {
    Columns columns;
    load(columns);
    return columns;
  });
}

std::shared_ptr<const db::StringList> shared(db::StringList& column) {
  return std::make_shared<const db::StringList>(std::move(column));
}

// The table of the columns, the first with its folded index, built in parts.
template <class Table>
Table tableOf(Columns& read) {
  std::unique_ptr<db::FoldedIndex> index = foldedIndexInParts(read.first);
  return {db::FoldedList(std::move(read.first), std::move(index)), shared(read.second),
          shared(read.third)};
}

}  // namespace

ListSearchIndexes::~ListSearchIndexes() {
  waitForAll();
}

void ListSearchIndexes::start(std::initializer_list<ui::ListBox*> lists) {
  struct Build {
    ui::ShownEntries shown;
    std::promise<std::shared_ptr<const ui::FoldedPrefixIndex>> done;
  };
  auto builds = std::make_shared<std::vector<Build>>();
  for (ui::ListBox* list : lists) {
    std::optional<ui::ShownEntries> shown = list->shownEntries();
    if (!shown) continue;
    builds->push_back({std::move(*shown), {}});
    list->takePrefixIndex(builds->back().done.get_future().share());
  }
  auto buildAll = [builds] {
    runOnlyWhenIdle();
    for (Build& build : *builds) {
      try {
        build.done.set_value(std::make_shared<const ui::FoldedPrefixIndex>(
            build.shown.count(), [&](int32_t i) { return build.shown.at(i); }));
      } catch (const std::bad_alloc&) {
        build.done.set_value(nullptr);  // the list builds its own when searched
      }
    }
  };
  try {
    builder_ = std::thread(std::move(buildAll));
  } catch (const std::system_error&) {
    // No thread: each list builds its own index when first searched.
    for (Build& build : *builds) build.done.set_value(nullptr);
  }
}

void ListSearchIndexes::waitForAll() {
  if (builder_.joinable()) builder_.join();
}

void startReferenceListIndexes(ui::FrSkillNPC& form, ListSearchIndexes& indexes) {
  indexes.start({&monsterNames(form), &monsterLinkCodes(form), &monsterIds(form),
                 &skillIdCodes(form), &skillNames(form), &skillMaxLevels(form),
                 &conditionSkillIdCodes(form), &conditionSkillNames(form)});
}

db::SkillNameTable readSkillNameTable(const std::filesystem::path& file) {
  Columns read = readColumns([&](Columns& columns) {
    db::loadSkillNameTable(
        file, [&](std::string_view skillId, std::string_view skillName, std::string_view maxLevel) {
          columns.first.append(skillId);
          columns.second.append(skillName);
          columns.third.append(maxLevel);
        });
  });
  return tableOf<db::SkillNameTable>(read);
}

void fillSkillNameLists(ui::FrSkillNPC& form, const db::SkillNameTable& table) {
  skillIdCodes(form).assignSharedEntries(table.ids.entries(), table.ids.index());
  skillNames(form).assignSharedEntries(table.names);
  skillMaxLevels(form).assignSharedEntries(table.maxLevels);
  conditionSkillIdCodes(form).assignSharedEntries(table.ids.entries(), table.ids.index());
  conditionSkillNames(form).assignSharedEntries(table.names);
}

db::MonsterTable readMonsterTable(const std::filesystem::path& file) {
  Columns read = readColumns([&](Columns& columns) {
    db::loadMonsterTable(file, [&](std::string_view monsterId, std::string_view monsterLink,
                                   std::string_view monsterName) {
      columns.first.append(monsterLink);
      columns.second.append(monsterName);
      columns.third.append(monsterId);
    });
  });
  if (read.first.size() == 0)
    throw db::FileError(db::kInputPastEnd,
                        std::string(db::kMonsterTableFile) + " にレコードがひとつもありません");
  return tableOf<db::MonsterTable>(read);
}

void fillMonsterLists(ui::FrSkillNPC& form, const db::MonsterTable& table) {
  monsterLinkCodes(form).assignSharedEntries(table.links.entries(), table.links.index());
  monsterNames(form).assignSharedEntries(table.names);
  monsterIds(form).assignSharedEntries(table.ids);
}

}  // namespace editor
