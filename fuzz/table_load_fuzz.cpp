// One of the three table loads on an arbitrary file (FUZZ_TABLE 1: the skill database,
// 2: the skill name table, 3: the monster table). The load either succeeds or fails with
// a number the data layer defines for loads. A skill database that loads and holds only
// writable values must save and load back as the same table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/cp932.h"
#include "db/item_cutter.h"
#include "db/parallel_cut.h"
#include "db/record_loop.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "db/skill_table.h"
#include "fuzz_support.h"

namespace {
constexpr std::initializer_list<int> kLoadFailures = {
    db::kOverflow, db::kOutOfMemory, db::kInputPastEnd, db::kFileAccess, db::kNotCodePage932};

// The load over several threads, split at every few line ends, gives what one pass
// gives (the file's bytes, whose records decode to the one pass's), or leaves the
// file to the one pass.
void checkParallelCut(const std::filesystem::path& file, int items) {
  std::string text;
  std::vector<uint32_t> starts;
  bool onePassRefuses = false;
  try {
    db::forEachRecordInFile(file, text, items, [&](const std::string_view* i) {
      starts.push_back(static_cast<uint32_t>(i[0].data() - text.data()));
    });
  } catch (const db::FileError&) {
    onePassRefuses = true;
  }
  const std::optional<db::CutFile> cut = db::cutFileInParallel(file, items, {4, 1});
  if (!cut) return;
  if (onePassRefuses) fuzz::fail("a file the one pass refuses is cut over threads");
  const std::vector<uint32_t> cutStarts = cut->recordStarts.all();
  if (cutStarts.size() != starts.size())
    fuzz::fail("the cut over threads differs from the one pass");
  const std::string_view bytes = cut->bytes.view();
  for (size_t r = 0; r < starts.size(); ++r) {
    size_t inBytes = cutStarts[r], inText = starts[r];
    std::vector<std::string_view> raw(static_cast<size_t>(items)), decoded(raw.size());
    db::cutItems(bytes, inBytes, items, raw.data());
    db::cutItems(text, inText, items, decoded.data());
    for (size_t i = 0; i < raw.size(); ++i)
      if (db::cp932::decode(raw[i]) != decoded[i])
        fuzz::fail("the cut over threads differs from the one pass");
  }
}

#if FUZZ_TABLE == 1
bool allWritable(const db::SkillTable& table) {
  for (int32_t r = 1; r <= table.recordCount(); ++r)
    for (int f = 0; f < db::kSkillFieldCount; ++f)
      if (!db::unwritableReason(table.field(table.idAt(r), f)).empty()) return false;
  return true;
}

void checkSaveLoadsBack(const db::SkillTable& table) {
  const auto copy = fuzz::processTempDir() / "saved.txt";
  db::SkillTable reread;
  try {
    db::saveSkillTable(copy, table);
    db::loadSkillTable(copy, reread);
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("a loaded table of writable values fails to save and load: ") +
               error.what());
  }
  if (reread.recordCount() != table.recordCount()) fuzz::fail("saved table reads back shorter");
  for (int32_t r = 1; r <= table.recordCount(); ++r)
    if (reread.record(reread.idAt(r)) != table.record(table.idAt(r)))
      fuzz::fail("saved record reads back different");
}
#endif

void load(const std::filesystem::path& file) {
  checkParallelCut(file, FUZZ_TABLE == 1   ? db::kSkillFieldCount
                         : FUZZ_TABLE == 2 ? db::kSkillNameItems
                                           : db::kMonsterItems);
#if FUZZ_TABLE == 1
  db::SkillTable table;
  db::loadSkillTable(file, table);
  if (allWritable(table)) checkSaveLoadsBack(table);
#elif FUZZ_TABLE == 2
  db::loadSkillNameTable(file, [](std::string_view, std::string_view, std::string_view) {});
#elif FUZZ_TABLE == 3
  db::loadMonsterTable(file, [](std::string_view, std::string_view, std::string_view) {});
#else
#error "FUZZ_TABLE must be 1, 2 or 3"
#endif
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::processTempDir() / "input.txt";
  fuzz::writeBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    load(file);
  } catch (const db::FileError& error) {
    fuzz::expectNumber(error, kLoadFailures);
  }
  return 0;
}
