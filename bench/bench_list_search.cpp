// The first letter typed into the open monster list: the popup's keyboard search,
// from the key to the new current row, with the index of the folded entries that
// the list builds on its first search after its entries were filled, as the
// program's list does on the user's first letter. Run at 120 and at 50 000
// entries; the cost must not grow with the list.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <string>

#include "ui/fr_skill_npc.h"
#include "view/drop_down_combo.h"
#include "view/main_window.h"

namespace {

// Monster names, with a few starting with "Z" spread over the list: each typed "z"
// goes on to the next of them, far down the list.
db::StringList monsterNames(int count) {
  constexpr int kZNames = 8;
  db::StringList names;
  for (int i = 0; i < count; ++i) {
    const bool startsWithZ = i % (count / kZNames) == count / kZNames - 1;
    names.append((startsWithZ ? "Zigzag" : "青いスライム") + std::to_string(i));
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

void BM_typeIntoOpenList(benchmark::State& state) {
  ui::FrSkillNPC form;
  const db::StringList names = monsterNames(int(state.range(0)));
  form.Combo1N.assignEntries(names);
  form.Combo1N.setListIndex(1);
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
    // search of the list and builds its index. Not timed.
    state.PauseTiming();
    form.Combo1N.assignEntries(names);
    form.Combo1N.setListIndex(1);
    state.ResumeTiming();
    typeLetter(popup);
  }
  benchmark::DoNotOptimize(popup->currentIndex().row());
  combo->hidePopup();
}
BENCHMARK(BM_typeIntoOpenList)->Arg(120)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
