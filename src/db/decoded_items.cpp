#include "db/decoded_items.h"

#include <optional>

#include "db/cp932.h"

namespace db {

// By the table of characters where it has them all (a character of code page 932
// takes at most three bytes of UTF-8), by the strict converter otherwise.
void appendDecodedItem(std::string_view item, std::string& out) {
  const size_t before = out.size();
  out.resize(before + 3 * item.size());
  const std::optional<cp932::TableDecoding> done =
      cp932::decodeByTable(item, out.data() + before, out.size() - before);
  if (!done || done->taken != item.size()) {
    out.resize(before);
    out += cp932::decode(item);
    return;
  }
  out.resize(before + done->written);
}

namespace {

std::string decoded(std::string_view item) {
  std::string text;
  appendDecodedItem(item, text);
  return text;
}

}  // namespace

std::string_view DecodedItems::of(std::string_view item, size_t offset) {
  // Records take some tens of bytes: the items of one record fall in a few shards,
  // those of records apart in others.
  Shard& shard = shards_[(offset >> 6) % kShards];
  const std::lock_guard<std::mutex> lock(shard.mutex);
  auto found = shard.decoded.find(offset);
  if (found == shard.decoded.end()) found = shard.decoded.emplace(offset, decoded(item)).first;
  return found->second;
}

}  // namespace db
