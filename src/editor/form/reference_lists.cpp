#include "editor/form/reference_lists.h"

#include <future>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "editor/document/thread_precedence.h"

namespace editor {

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
  indexes.start({&form.Combo1N, &form.List1N2, &form.Combo1ID, &form.List1B, &form.Combo1B,
                 &form.List1C, &form.List1F, &form.Combo1F});
}

void fillSkillNameLists(ui::FrSkillNPC& form, const db::SkillNameTable& table) {
  form.List1B.assignSharedEntries(table.ids.entries(), table.ids.index());
  form.Combo1B.assignSharedEntries(table.names);
  form.List1C.assignSharedEntries(table.maxLevels);
  form.List1F.assignSharedEntries(table.ids.entries(), table.ids.index());
  form.Combo1F.assignSharedEntries(table.names);
}

void fillMonsterLists(ui::FrSkillNPC& form, const db::MonsterTable& table) {
  form.List1N2.assignSharedEntries(table.links.entries(), table.links.index());
  form.Combo1N.assignSharedEntries(table.names);
  form.Combo1ID.assignSharedEntries(table.ids);
}

}  // namespace editor
