// The loaders' reading of arbitrary bytes: the first byte picks the record size, the
// rest is the file. Decoding either succeeds or fails with 1001, the same whether the
// bytes come whole or in pieces; the decoded text encodes back to text that decodes
// to itself (a file that loads can be saved). The read loop the loaders run on a file
// finds the same records, and the same failure, as cutting the whole text at once and
// as cutting it while it grows piece by piece; no item holds a separator. For records
// of ten items, the skill table cuts each field again exactly as the loader did.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/cp932.h"
#include "db/record_loop.h"
#include "db/skill_database.h"
#include "fuzz_support.h"

namespace {
constexpr int kRecordSizes[] = {1, 2, 3, 10, 29};

using Records = std::vector<std::vector<std::string>>;

struct Outcome {
  Records records;
  int error = 0;
};

// Runs cut, collecting the records it hands out and the number of its failure.
template <class Cut>
Outcome collect(int itemsPerRecord, Cut&& cut) {
  Outcome outcome;
  try {
    cut([&](const std::string_view* items) {
      outcome.records.emplace_back(items, items + itemsPerRecord);
    });
  } catch (const db::FileError& error) {
    outcome.error = error.number();
  }
  return outcome;
}

// The sizes of the pieces a growing text is cut in, from the text itself.
size_t pieceSize(size_t at, size_t length) {
  return 1 + (at * 2654435761u + length) % 7;
}

void checkCutting(const std::string& text, int itemsPerRecord) {
  const Outcome whole = collect(itemsPerRecord, [&](auto&& onRecord) {
    db::forEachRecordIn(text, itemsPerRecord, onRecord, "input.txt");
  });
  if (whole.error != 0 && whole.error != db::kInputPastEnd)
    fuzz::fail("cutting fails with " + std::to_string(whole.error));
  for (const auto& record : whole.records)
    for (const std::string& item : record)
      if (item.find_first_of(",\r\n") != std::string::npos) fuzz::fail("an item holds a separator");

  const Outcome growing = collect(itemsPerRecord, [&](auto&& onRecord) {
    db::RecordCutter cutter(itemsPerRecord, "input.txt");
    std::string grown;
    for (size_t at = 0; at < text.size();) {
      const size_t step = pieceSize(at, text.size());
      grown.append(text, at, step);
      at += step;
      cutter.cut(grown, true, onRecord);
    }
    cutter.cut(grown, false, onRecord);
  });
  if (growing.error != whole.error) fuzz::fail("cutting in pieces fails differently");
  // Cut in pieces, a record that a blank last line completes is handed out before
  // the text is known to be whole; the failure still comes.
  const size_t extra = growing.records.size() - whole.records.size();
  if (growing.records.size() < whole.records.size() || extra > (whole.error != 0 ? 1u : 0u) ||
      !std::equal(whole.records.begin(), whole.records.end(), growing.records.begin()))
    fuzz::fail("cutting in pieces finds other records");
}

// The loader on the file, against the whole text cut at once.
void checkLoader(std::string_view bytes, const std::string& text, int itemsPerRecord) {
  const auto file = fuzz::processTempDir() / "input.txt";
  fuzz::writeBytes(file, bytes);
  const Outcome whole = collect(itemsPerRecord, [&](auto&& onRecord) {
    db::forEachRecordIn(text, itemsPerRecord, onRecord, "input.txt");
  });
  const Outcome loaded = collect(itemsPerRecord, [&](auto&& onRecord) {
    std::string read;
    db::forEachRecordInFile(file, read, itemsPerRecord, onRecord);
  });
  if (loaded.error != whole.error) fuzz::fail("the loader fails differently from the cutter");
  if (whole.error == 0 && loaded.records != whole.records)
    fuzz::fail("the loader finds other records than the cutter");
  if (itemsPerRecord != db::kSkillFieldCount || whole.error != 0) return;

  db::SkillTable table;
  try {
    db::loadSkillTable(file, table);
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("the skill table fails where the read loop loads: ") + error.what());
  }
  if (static_cast<size_t>(table.recordCount()) != whole.records.size())
    fuzz::fail("the skill table holds another number of records");
  for (int32_t r = 1; r <= table.recordCount(); ++r)
    for (int f = 0; f < db::kSkillFieldCount; ++f)
      if (table.field(table.idAt(r), f) !=
          whole.records[static_cast<size_t>(r) - 1][static_cast<size_t>(f)])
        fuzz::fail("the skill table cuts a field otherwise than the loader");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int itemsPerRecord = kRecordSizes[data[0] % std::size(kRecordSizes)];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  try {
    text = db::cp932::decode(bytes);
  } catch (const db::FileError& error) {
    fuzz::expectNumber(error, {db::kNotCodePage932, db::kOutOfMemory});
    std::string read;
    const auto file = fuzz::processTempDir() / "input.txt";
    fuzz::writeBytes(file, bytes);
    try {
      db::forEachRecordInFile(file, read, itemsPerRecord, [](const std::string_view*) {});
      fuzz::fail("the loader reads bytes that do not decode");
    } catch (const db::FileError& loadError) {
      fuzz::expectNumber(loadError, {db::kNotCodePage932});
    }
    return 0;
  }
  if (!db::cp932::canEncode(text)) fuzz::fail("decoded text that cannot be encoded again");
  try {
    if (db::cp932::decode(db::cp932::encode(text)) != text)
      fuzz::fail("decode(encode(text)) differs from text");
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("decoded text fails to round-trip: ") + error.what());
  }
  std::string pieces;
  db::cp932::Decoder decoder(pieces);
  for (size_t at = 0; at < bytes.size();) {
    const size_t step = pieceSize(at, bytes.size());
    decoder.append(bytes.substr(at, step));
    at += step;
  }
  decoder.finish();
  if (pieces != text) fuzz::fail("decoding in pieces gives another text");

  checkCutting(text, itemsPerRecord);
  checkLoader(bytes, text, itemsPerRecord);
  return 0;
}
