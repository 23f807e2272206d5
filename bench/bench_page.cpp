// A page display and a user's pick on startup-loaded data. The run-benchmarks
// script runs this on small and on large data: the cost must not grow with the
// size of the tables. And find-next from page 1 to a match only in the last
// record: the whole table searched, then the page shown.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

#include "bench_data.h"
#include "editor/commands/busy_hints.h"
#include "editor/skill_editor.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace {

// Every stop of the range once, in an order that jumps all over it, as a user
// going through the record list would: a step of about 0.618 of the range, whole
// to the range's size, so that no stop comes back before all the others have been
// visited and a large table is not all in the cache after a few steps. Neighbours
// always differ, so that every step changes the page or the pick.
class Tour {
 public:
  Tour(int32_t first, int32_t last) : first_(first), span_(int64_t{last} - first + 1) {
    step_ = std::max<int64_t>(1, span_ * 618 / 1000);
    while (std::gcd(step_, span_) != 1) ++step_;
  }
  int32_t next() {
    at_ = (at_ + step_) % span_;
    return static_cast<int32_t>(first_ + at_);
  }

 private:
  int32_t first_;
  int64_t span_, step_ = 1, at_ = 0;
};

struct Started {
  // journals: where the editor keeps its recovery journal (none: empty); data: the
  // folder of the three files.
  explicit Started(const std::filesystem::path& journals = {},
                   const std::filesystem::path& data = bench::dataDir())
      : editor(form, messages, data, inlineWork, journals) {
    editor.startup();
  }
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  ui::InlineBackgroundWork inlineWork;
  editor::SkillEditor editor;
};

// A folder of the benchmark's own in the temporary folder, removed at the end.
struct OwnFolder {
  explicit OwnFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + ".XXXXXX";
    if (const char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~OwnFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// The benchmark's data with one more record at the end, the only one that holds
// kOnlyInTheLast.
constexpr const char* kOnlyInTheLast = "only_in_the_last_record";
struct WithLastRecordMarked : OwnFolder {
  WithLastRecordMarked() : OwnFolder("skilldb-bench-find") {
    if (path.empty()) return;
    for (const char* file : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
      std::filesystem::copy_file(bench::dataDir() / file, path / file);
    std::ofstream(path / "skill_npc_db.txt", std::ios::binary | std::ios::app)
        << "BLUE_MOCHI,IDLE_ST,1,1,100,0,0,0,IF_HP," << kOnlyInTheLast << "\r\n";
  }
};

// One step of each loop, kept out of line so that a profiler can count its cost
// apart from the startup before the loop (valgrind --toggle-collect).
[[gnu::noinline]] void typePage(ui::FrSkillNPC& form, const std::string& page) {
  form.Text0.setText(page);
}
[[gnu::noinline]] void clickUpdate(ui::FrSkillNPC& form) {
  form.Command1.click();
}
[[gnu::noinline]] void pickMonster(ui::FrSkillNPC& form, int32_t entry) {
  form.Combo1N.userSelect(entry);
}

// showPage with its whole cascade, run as the user's typing runs it: through the
// Change of Text0.
void BM_showPage(benchmark::State& state) {
  Started app;
  Tour pages(1, app.editor.table().recordCount() - 1);
  std::string page;
  for (auto _ : state) {
    page = std::to_string(pages.next());
    typePage(app.form, page);
  }
  benchmark::DoNotOptimize(app.form.Label1NA.caption());
}
BENCHMARK(BM_showPage)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A user's pick of a monster by name, with the cascade into the code list, the
// id list and the value box.
void BM_pickCombo1N(benchmark::State& state) {
  Started app;
  Tour picks(1, app.form.Combo1N.count() - 1);
  for (auto _ : state) pickMonster(app.form, picks.next());
  benchmark::DoNotOptimize(app.form.Text1N2.text());
}
BENCHMARK(BM_pickCombo1N)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The timed loop of the updates: 更新 on pages all over the table, each with a
// rate of its own, the page shown before each and the rate typed untimed.
void updatesAllOver(benchmark::State& state, ui::FrSkillNPC& form, editor::SkillEditor& editor) {
  Tour pages(1, editor.table().recordCount() - 1);
  int64_t rate = 0;
  for (auto _ : state) {
    state.PauseTiming();
    typePage(form, std::to_string(pages.next()));
    form.Text1P.setText(std::to_string(++rate));
    state.ResumeTiming();
    clickUpdate(form);
  }
  benchmark::DoNotOptimize(editor.hasUnsavedChanges());
}

// 更新 on pages all over the table, each with a rate of its own: /0 without a
// recovery journal, /1 with one (every update written to it before the click returns).
void BM_update(benchmark::State& state) {
  const OwnFolder journals("skilldb-bench-journal");
  Started app(state.range(0) ? journals.path / "skill-npc-editor" : std::filesystem::path());
  updatesAllOver(state, app.form, app.editor);
}
BENCHMARK(BM_update)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 更新 as BM_update/1 does, while the add's re-read of a file that another program
// appended to runs in the background: the table is the user's meanwhile, and each
// update goes into it and into the journal as it would without the re-read.
void BM_updateDuringReread(benchmark::State& state) {
  const OwnFolder folder("skilldb-bench-reread");
  if (folder.path.empty()) {
    state.SkipWithError("no folder of its own");
    return;
  }
  for (const char* file : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
    std::filesystem::copy_file(bench::dataDir() / file, folder.path / file);
  struct Held {
    explicit Held(const std::filesystem::path& data)
        : editor(form, messages, data, work, data / "journals") {
      editor.startup();
    }
    ui::FrSkillNPC form;
    ui::ScriptedMessageBoxes messages;  // every question answered by its default
    ui::ScriptedBackgroundWork work;
    editor::SkillEditor editor;
  } app(folder.path);
  std::ofstream(folder.path / "skill_npc_db.txt", std::ios::binary | std::ios::app)
      << "BLUE_MOCHI,IDLE_ST,1,1,100,0,0,0,IF_HP,0\r\n";
  app.form.Command2.click();  // the add's question, answered yes
  app.work.finishNext();      // the append; the re-read waits in the background
  if (app.work.idle() || !app.editor.commands().busy()) {
    state.SkipWithError("the add's re-read is not running");
    return;
  }
  updatesAllOver(state, app.form, app.editor);
}
BENCHMARK(BM_updateDuringReread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Background work whose two parts the benchmark runs apart: the work untimed, its
// finishing part on the window's thread timed.
class SplitBackgroundWork final : public ui::BackgroundWork {
 public:
  void run(std::function<void()> work, std::function<void()> finished) override {
    pending_.emplace_back(std::move(work), std::move(finished));
  }
  bool idle() const { return pending_.empty(); }
  void work() { pending_.front().first(); }
  void finish() {
    auto finished = std::move(pending_.front().second);
    pending_.pop_front();
    finished();
  }
  void both() {
    work();
    finish();
  }

 private:
  std::deque<std::pair<std::function<void()>, std::function<void()>>> pending_;
};

// The end of the add's re-read of a file another program appended to, on the
// window's thread: what is unsaved placed onto the table read (range(0) updates
// spread over it), the table taken over with its rows, the placed changes made as
// edits and the journal rewritten. /0, nothing unsaved, is the reload as it was.
void BM_rereadEnd(benchmark::State& state) {
  struct Held {
    Held() : folder("skilldb-bench-rebase") {
      for (const char* file : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
        std::filesystem::copy_file(bench::dataDir() / file, folder.path / file);
      editor = std::make_unique<editor::SkillEditor>(form, messages, folder.path, work,
                                                     folder.path / "journals");
      editor->startup();
    }
    ~Held() { editor.reset(); }
    OwnFolder folder;
    ui::FrSkillNPC form;
    ui::ScriptedMessageBoxes messages;  // every question answered by its default
    SplitBackgroundWork work;
    std::unique_ptr<editor::SkillEditor> editor;
  };
  std::unique_ptr<Held> held;
  for (auto _ : state) {
    state.PauseTiming();
    held.reset();  // the one before, untimed
    held = std::make_unique<Held>();
    ui::FrSkillNPC& form = held->form;
    SplitBackgroundWork& work = held->work;
    Tour pages(1, held->editor->table().recordCount() - 1);
    for (int64_t i = 0; i < state.range(0); ++i) {
      typePage(form, std::to_string(pages.next()));
      form.Text1P.setText(std::to_string(i + 1));
      clickUpdate(form);
    }
    const int32_t records = held->editor->table().recordCount();
    std::ofstream(held->folder.path / "skill_npc_db.txt", std::ios::binary | std::ios::app)
        << "BLUE_MOCHI,IDLE_ST,1,1,100,0,0,0,IF_HP,0\r\n";
    typePage(form, "1");
    form.Command2.click();
    // The append, then (with changes unsaved) the check of the file read again and
    // the append after it; the re-read that follows the add's information is the
    // last task, its work done untimed.
    while (!work.idle()) {
      work.work();
      if (form.window.busyHint() == editor::kReloadingHint && held->messages.shown.size() >= 2)
        break;
      work.finish();
    }
    state.ResumeTiming();
    work.finish();
    state.PauseTiming();
    if (held->editor->commands().busy() || held->editor->table().recordCount() != records + 2) {
      state.ResumeTiming();
      state.SkipWithError("the add did not end with the re-read");
      break;
    }
    benchmark::DoNotOptimize(held->editor->hasUnsavedChanges());
    state.ResumeTiming();
  }
  held.reset();  // the loop has ended: untimed
}
BENCHMARK(BM_rereadEnd)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

[[gnu::noinline]] void findNext(ui::FrSkillNPC& form) {
  form.mnuEditFindNext.click();
}

// 次を検索 (F3) from page 1 with the only match in the last record: every record
// read, then the last page shown through showPage.
void BM_findNext(benchmark::State& state) {
  const WithLastRecordMarked data;
  if (data.path.empty()) {
    state.SkipWithError("no folder for the data");
    return;
  }
  Started app({}, data.path);
  const std::string last = std::to_string(app.editor.table().recordCount() - 1);
  app.form.findWindow.text.userEdit(kOnlyInTheLast);
  for (auto _ : state) {
    state.PauseTiming();
    typePage(app.form, "1");
    state.ResumeTiming();
    findNext(app.form);
  }
  if (app.form.Text0.text() != last) state.SkipWithError("find-next did not reach the last page");
}
BENCHMARK(BM_findNext)->Unit(benchmark::kMillisecond)->UseRealTime();

// このレコードを削除 answered はい, with the page display of the record that took the
// deleted one's place: a thousand deletions spread over the table, as a user's work
// of a day would be.
constexpr int kDeletions = 1000;

// The last page that every deletion leaves in the table (at least page 1).
int32_t lastPageLeft(const Started& app) {
  return std::max(1, app.editor.table().recordCount() - 1 - kDeletions);
}

[[gnu::noinline]] void deleteShown(Started& app) {
  app.messages.answers.push_back(ui::MessageResult::Yes);
  app.form.mnuEditDelete.click();
}

void BM_deleteRecord(benchmark::State& state) {
  Started app;
  Tour pages(1, lastPageLeft(app));
  // Each step shows the page to delete (typed, as BM_showPage does) and deletes it.
  for (auto _ : state) {
    typePage(app.form, std::to_string(pages.next()));
    deleteShown(app);
  }
  app.messages.shown.clear();
  benchmark::DoNotOptimize(app.form.Label1NA.caption());
}
BENCHMARK(BM_deleteRecord)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(kDeletions);

// 元に戻す and やり直し of those deletions: each step puts a record back (or takes it out
// again) and shows its page; all are undone, then all redone.
void BM_undoRedo(benchmark::State& state) {
  Started app;
  Tour stops(1, lastPageLeft(app));
  for (int k = 0; k < kDeletions; ++k) {
    typePage(app.form, std::to_string(stops.next()));
    deleteShown(app);
  }
  app.messages.shown.clear();
  bool undoing = true;
  for (auto _ : state) {
    if (undoing && !app.editor.document().canUndo()) undoing = false;
    if (!undoing && !app.editor.document().canRedo()) undoing = true;
    if (undoing)
      app.form.mnuEditUndo.click();
    else
      app.form.mnuEditRedo.click();
  }
  benchmark::DoNotOptimize(app.form.Label1NA.caption());
}
BENCHMARK(BM_undoRedo)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2 * kDeletions);

// この記録の後に挿入 on pages all over the table, each with the page display of the
// new record: a thousand inserts, as a user's work of a day would be.
constexpr int kInserts = 1000;

[[gnu::noinline]] void insertAfterShown(ui::FrSkillNPC& form) {
  form.mnuEditInsert.click();
}

// /0: each insert taken out again before the next (not timed), so that each meets
// the table as loaded; /1: the inserts stay, each meets those before it unsaved.
void BM_insert(benchmark::State& state) {
  Started app;
  const bool keep = state.range(0) != 0;
  const int32_t loaded = app.editor.table().recordCount();
  Tour pages(1, loaded - 1);
  for (auto _ : state) {
    typePage(app.form, std::to_string(pages.next()));
    insertAfterShown(app.form);
    if (keep) continue;
    state.PauseTiming();
    app.form.mnuEditUndo.click();
    state.ResumeTiming();
  }
  if (app.editor.table().recordCount() != (keep ? loaded + kInserts : loaded))
    state.SkipWithError("the inserts did not make their records");
  benchmark::DoNotOptimize(app.form.Label1NA.caption());
}
BENCHMARK(BM_insert)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(kInserts);

// Every record matches: the lowercase letters of every state code's "_ST" in 状況.
constexpr const char* kInEveryRecord = "st";

void searchEveryRecord(ui::FrSkillNPC& form) {
  form.findWindow.text.userEdit(kInEveryRecord);
  form.findWindow.field.userSelect(1 + db::kState);
}

// すべて検索 with every record matching: the copy of the table searched on the
// threads the search uses (at once here: the benchmark has no event loop), the list
// made, and the count of the page shown.
void BM_findAll(benchmark::State& state) {
  Started app;
  searchEveryRecord(app.form);
  for (auto _ : state) app.form.findWindow.findAll.click();
  const auto pages = static_cast<int32_t>(app.editor.matches().pages().size());
  if (pages != app.editor.table().recordCount() - 1)
    state.SkipWithError("find-all did not list every record");
}
BENCHMARK(BM_findAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, the first time after the start: what the user meets, with the fields
// that the start left undecoded read for the first time.
void BM_findAllFirst(benchmark::State& state) {
  std::optional<Started> app;
  for (auto _ : state) {
    state.PauseTiming();
    app.reset();  // the editor before, gone outside the time
    app.emplace();
    searchEveryRecord(app->form);
    state.ResumeTiming();
    app->form.findWindow.findAll.click();
  }
  if (app && app->editor.matches().pages().size() != size_t(app->editor.table().recordCount() - 1))
    state.SkipWithError("find-all did not list every record");
}
BENCHMARK(BM_findAllFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The find window set to replace 詠唱時間 with 100 in every record.
void replaceEveryCastTime(ui::FrSkillNPC& form) {
  searchEveryRecord(form);
  form.findWindow.replaceField.userSelect(db::kCastTime);
  form.findWindow.replaceText.userEdit("100");
}

// That replacement made, answered はい (not measured: what follows it is).
void replaceEveryCastTimeNow(Started& app) {
  replaceEveryCastTime(app.form);
  app.messages.answers.push_back(ui::MessageResult::Yes);
  app.form.findWindow.replaceAll.click();
}

// すべて置換 of 詠唱時間 in every record, answered はい: the search, the rules, the
// change made on a copy in parts and the copy taken as the table, with the marks of
// the rows, until the journal holds the replacement on the disk (the replacement's
// end). Undone between the runs (not timed), so that each replaces the same.
void BM_replaceAll(benchmark::State& state) {
  OwnFolder journals("skilldb-bench-replace");
  Started app(journals.path);
  replaceEveryCastTime(app.form);
  for (auto _ : state) {
    app.messages.answers.push_back(ui::MessageResult::Yes);
    app.form.findWindow.replaceAll.click();
    state.PauseTiming();
    if (!app.editor.document().canUndo()) {
      state.SkipWithError("the replacement made no edit");
      break;
    }
    app.form.mnuEditUndo.click();
    state.ResumeTiming();
  }
  app.messages.shown.clear();
}
BENCHMARK(BM_replaceAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 元に戻す and やり直し of that replacement, each with its mark of the rows and its
// entry in the journal: one iteration is both.
void BM_replaceAllUndoRedo(benchmark::State& state) {
  OwnFolder journals("skilldb-bench-replace-undo");
  Started app(journals.path);
  replaceEveryCastTimeNow(app);
  for (auto _ : state) {
    app.form.mnuEditUndo.click();
    app.form.mnuEditRedo.click();
  }
  if (!app.editor.document().canUndo() || app.editor.document().canRedo())
    state.SkipWithError("the replacement is not the step undone and redone");
  app.editor.syncJournal();
}
BENCHMARK(BM_replaceAllUndoRedo)->Unit(benchmark::kMillisecond)->UseRealTime();

// この記録の後に挿入 after that replacement, with the journal: each insert meets a
// million unsaved records, and journals what it changes, not all of them (written
// before the click returns; its sync, on the journal's thread, is not timed).
void BM_insertAfterReplacement(benchmark::State& state) {
  OwnFolder journals("skilldb-bench-insert");
  Started app(journals.path);
  replaceEveryCastTimeNow(app);
  app.editor.syncJournal();
  const int32_t loaded = app.editor.table().recordCount();
  Tour pages(1, loaded - 1);
  for (auto _ : state) {
    typePage(app.form, std::to_string(pages.next()));
    insertAfterShown(app.form);
    state.PauseTiming();
    app.editor.syncJournal();
    state.ResumeTiming();
  }
  if (app.editor.table().recordCount() != loaded + static_cast<int32_t>(state.iterations()))
    state.SkipWithError("the inserts did not make their records");
}
BENCHMARK(BM_insertAfterReplacement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// 復元する at the next start, after a session that made that replacement and was
// killed: the journal read, its batch placed back as one step, the journal on the
// disk. Each run starts from the journal that session left (not timed).
void BM_restoreReplacement(benchmark::State& state) {
  OwnFolder journals("skilldb-bench-restore");
  std::filesystem::path journalFile;
  std::string journalBytes;
  {
    Started app(journals.path);
    replaceEveryCastTime(app.form);
    app.messages.answers.push_back(ui::MessageResult::Yes);
    app.form.findWindow.replaceAll.click();
    app.editor.syncJournal();
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(journals.path))
    if (entry.is_regular_file()) journalFile = entry.path();
  if (journalFile.empty()) {
    state.SkipWithError("the replacement left no journal");
    return;
  }
  {
    std::ifstream in(journalFile, std::ios::binary);
    journalBytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      std::ofstream out(journalFile, std::ios::binary | std::ios::trunc);
      out << journalBytes;
    }
    auto app = std::make_unique<Started>(journals.path);
    app->messages.answers.push_back(ui::MessageResult::Save);  // 復元する
    state.ResumeTiming();
    const bool restored = app->editor.offerRecovery() == editor::RecoveryOutcome::Restored;
    app->editor.syncJournal();
    state.PauseTiming();
    if (!restored || !app->editor.document().canUndo()) {
      state.SkipWithError("the journal gave nothing back");
      break;
    }
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_restoreReplacement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
