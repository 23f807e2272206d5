/*
 * Fills the form's monster and skill lists from the loaded tables and prepares their search
 * indexes in the background. start hands each list a future for its index, and one thread then
 * fulfils the promises in list order. It takes the entries through shownEntries during the call,
 * so the lists are to be filled before it.
 */
#include "editor/form/reference_lists.h"

#include <future>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "editor/document/thread_precedence.h"
#include "editor/form/form_roles.h"

namespace editor {

// Destroying a std::thread that is still joinable ends the program, hence the wait.
ListSearchIndexes::~ListSearchIndexes() {
  waitForAll();
}

// builder_ must not be joinable here, as assigning over a running thread ends the program; a
// second start needs waitForAll first.
void ListSearchIndexes::start(std::initializer_list<ui::ListBox*> lists) {
  struct Build {
    ui::ShownEntries shown;
    std::promise<std::shared_ptr<const ui::FoldedPrefixIndex>> done;
  };
  // Shared between this function and the thread: the builds outlive the call, and they are still
  // at hand below if the thread cannot be started.
  auto builds = std::make_shared<std::vector<Build>>();
  for (ui::ListBox* list : lists) {
    std::optional<ui::ShownEntries> shown = list->shownEntries();
    if (!shown) continue;
    builds->push_back({std::move(*shown), {}});
    list->takePrefixIndex(builds->back().done.get_future().share());
  }
  auto buildAll = [builds] {
    runOnlyWhenIdle();
    // A bad_alloc costs only the list being built its index; the loop goes on to the others.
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

// The id, name and level lists have to keep matching rows, because RecordMatcher pairs a label
// with its code by row number.
void fillSkillNameLists(ui::FrSkillNPC& form, const db::SkillNameTable& table) {
  skillIdCodes(form).assignSharedEntries(table.ids.entries(), table.ids.index());
  skillNames(form).assignSharedEntries(table.names);
  skillMaxLevels(form).assignSharedEntries(table.maxLevels);
  conditionSkillIdCodes(form).assignSharedEntries(table.ids.entries(), table.ids.index());
  conditionSkillNames(form).assignSharedEntries(table.names);
}

void fillMonsterLists(ui::FrSkillNPC& form, const db::MonsterTable& table) {
  monsterLinkCodes(form).assignSharedEntries(table.links.entries(), table.links.index());
  monsterNames(form).assignSharedEntries(table.names);
  monsterIds(form).assignSharedEntries(table.ids);
}

}  // namespace editor
