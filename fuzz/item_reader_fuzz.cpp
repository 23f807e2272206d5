// The item reader on arbitrary bytes: the first byte picks the record size, the rest
// is the file. Decoding either succeeds or fails with 1001; the decoded text must
// encode back to text that decodes to itself (a file that loads can be saved); cutting
// items never yields an item holding a separator and always ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/cp932.h"
#include "db/item_file.h"
#include "fuzz_support.h"

namespace {
constexpr int kRecordSizes[] = {1, 2, 3, 10, 29};

void checkItems(std::string text, int itemsPerRecord) {
  const size_t length = text.size();
  db::ItemReader reader(std::move(text));
  std::vector<std::string_view> items(itemsPerRecord);
  size_t records = 0;
  while (!reader.atEnd()) {
    if (++records > length + 1) fuzz::fail("the reader does not advance");
    if (!reader.readItems(itemsPerRecord, items.data())) return;  // ends inside a record: 62
    for (std::string_view item : items)
      if (item.find_first_of(",\r\n") != std::string_view::npos)
        fuzz::fail("an item holds a separator");
  }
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
    return 0;
  }
  if (!db::cp932::canEncode(text)) fuzz::fail("decoded text that cannot be encoded again");
  try {
    if (db::cp932::decode(db::cp932::encode(text)) != text)
      fuzz::fail("decode(encode(text)) differs from text");
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("decoded text fails to round-trip: ") + error.what());
  }
  checkItems(std::move(text), itemsPerRecord);
  return 0;
}
