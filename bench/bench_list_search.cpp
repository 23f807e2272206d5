// The first letter typed into the open monster list: the popup's keyboard search,
// from the key to the new current row, after the lists were filled from a monster
// table as the startup fills them, and their search indexes, built beside the
// window's thread from then on, are ready (as they are before a user can open the
// list and type). Run at 120 and at 50 000 entries; the cost must not grow with the
// list.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <string>

#include "editor/form/reference_lists.h"
#include "ui/fr_skill_npc.h"
#include "view/drop_down_combo.h"
#include "view/main_window.h"

namespace {

constexpr int kZNames = 8;

// Monster names, with a few starting with "Z" spread over the list: each typed "z"
// goes on to the next of them, far down the list.
db::StringList monsterNames(int count) {
  db::StringList names;
  for (int i = 0; i < count; ++i) {
    const bool startsWithZ = i % (count / kZNames) == count / kZNames - 1;
    names.append((startsWithZ ? "Zigzag" : "青いモチモチ") + std::to_string(i));
  }
  return names;
}

// A letter typed a moment after the last one starts a new search. The loop
// types faster than the keyboard's input interval, so it starts each search
// afresh with the empty one; its letters would otherwise add up to one search for
// "zzzz…", whose cost grows with its length (Qt counts the repeated letter).
[[gnu::noinline]] void typeLetter(QAbstractItemView* popup) {
  popup->keyboardSearch(QString());
  popup->keyboardSearch(QStringLiteral("z"));
}

// A monster table whose names are names, its links and ids made from them.
db::MonsterTable monsterTable(const db::StringList& names) {
  db::StringList links, ids;
  for (int32_t i = 0; i < names.size(); ++i) {
    links.append("LINK_" + std::to_string(i));
    ids.append(std::to_string(1000 + i));
  }
  return {db::FoldedList(std::move(links)), std::make_shared<const db::StringList>(names),
          std::make_shared<const db::StringList>(std::move(ids))};
}

// The lists filled as the startup fills them, once their indexes are built.
void fillAsTheStartup(ui::FrSkillNPC& form, const db::MonsterTable& table) {
  editor::ListSearchIndexes indexes;
  editor::fillMonsterLists(form, table);
  editor::startReferenceListIndexes(form, indexes);
  indexes.waitForAll();
  form.Combo1N.setListIndex(1);
}

void BM_typeIntoOpenList(benchmark::State& state) {
  ui::FrSkillNPC form;
  const db::MonsterTable table = monsterTable(monsterNames(int(state.range(0))));
  fillAsTheStartup(form, table);
  view::MainWindow window(form);
  window.showCentred();
  auto* combo = qobject_cast<view::DropDownCombo*>(window.widget("Combo1N"));
  combo->showPopup();
  QAbstractItemView* popup = combo->view();
  if (!QTest::qWaitFor([&] { return popup->isVisible(); })) {
    state.SkipWithError("the popup of the monster list did not open");
    return;
  }
  for (auto _ : state) {
    // The entries anew, as the startup fills them: the next letter is the first
    // search of the list. Not timed, nor the open popup laying out its new rows,
    // which in the program it does when it opens, before the user can type.
    state.PauseTiming();
    fillAsTheStartup(form, table);
    QCoreApplication::processEvents();
    popup->doItemsLayout();
    state.ResumeTiming();
    typeLetter(popup);
  }
  benchmark::DoNotOptimize(popup->currentIndex().row());
  combo->hidePopup();
}
// A fixed count: the untimed filling between the letters costs far more than a letter.
BENCHMARK(BM_typeIntoOpenList)
    ->Arg(120)
    ->Arg(50000)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
