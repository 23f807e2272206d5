// A save as the save command makes it, on a freshly loaded table: first the file
// identified again (its status and a hash of every byte) to tell a change by
// another program, then join, encode, write and replace, with the identity known
// so that the writer checks the file again under its lock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "bench_data.h"
#include "db/file_identity.h"
#include "db/identify_file.h"
#include "db/skill_database.h"

namespace {

void BM_saveSkillTable(benchmark::State& state) {
  const std::filesystem::path dir = bench::dataDir();
  db::SkillTable table;
  db::loadSkillTable(dir / db::kSkillDatabaseFile, table);
  // Written beside the data under another name, so the loaded file stays as it was;
  // a copy of it at first, so that the first save, too, hashes a whole file.
  const std::filesystem::path out = dir / "saved_skill_npc_db.txt";
  std::filesystem::copy_file(dir / db::kSkillDatabaseFile, out,
                             std::filesystem::copy_options::overwrite_existing);
  db::FileIdentity known = db::identifyFile(out);
  for (auto _ : state) {
    if (!(db::identifyFile(out) == known)) {
      state.SkipWithError("the saved file changed between two saves");
      break;
    }
    known = db::saveSkillTable(out, table, &known);
  }
  state.counters["records"] = table.recordCount();
  std::filesystem::remove(out);
}
BENCHMARK(BM_saveSkillTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same table with a thousand records taken out, spread over it, as this
// editor's deletions leave it: the save walks the order's runs, so it writes the
// rest at the speed of a whole save.
void BM_saveAfterDeletions(benchmark::State& state) {
  const std::filesystem::path dir = bench::dataDir();
  db::SkillTable table;
  db::loadSkillTable(dir / db::kSkillDatabaseFile, table);
  constexpr int32_t kDeletions = 1000;
  const int32_t step = std::max(1, (table.recordCount() - 1) / kDeletions);
  for (int32_t k = kDeletions - 1; k >= 0; --k) {
    const int32_t record = 2 + k * step;
    if (record <= table.recordCount()) table.removeRecord(table.idAt(record));
  }
  const std::filesystem::path out = dir / "saved_skill_npc_db.txt";
  for (auto _ : state) db::saveSkillTable(out, table);
  state.counters["records"] = table.recordCount();
  std::filesystem::remove(out);
}
BENCHMARK(BM_saveAfterDeletions)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first part of a save alone: the file identified again, as the save command
// does before it writes.
void BM_identifyBeforeSave(benchmark::State& state) {
  const std::filesystem::path file = bench::dataDir() / db::kSkillDatabaseFile;
  for (auto _ : state) benchmark::DoNotOptimize(db::identifyFile(file));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_identifyBeforeSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
