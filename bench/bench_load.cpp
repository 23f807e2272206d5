// The editor's startup on real files: the skill database into its table and the
// record list, the two reference tables into their lists, the choice lists and
// page 1 — everything the window waits for before it is shown.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "editor/skill_editor.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace {

void BM_startupLoads(benchmark::State& state) {
  const std::filesystem::path dir = bench::dataDir();
  int32_t records = 0;
  for (auto _ : state) {
    // A fresh form and editor each time: startup expects empty lists.
    ui::FrSkillNPC form;
    ui::ScriptedMessageBoxes messages;
    editor::SkillEditor editor(form, messages, dir);
    editor.startup();
    records = editor.table().recordCount();
    benchmark::DoNotOptimize(form.List1N.count());
  }  // freeing is timed too: a few large blocks, the storage being compact
  state.counters["records"] = records;
}
// One load per process, as at startup: a second one in the same process would find
// memory the first one already had the system map in, which a starting program has not.
BENCHMARK(BM_startupLoads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
