#pragma once
// The items of a code page 932 text decoded when first read, each once: a table that
// keeps the file's bytes decodes only what is shown, searched or written otherwise.
// Shared by the copies of a table (they share its text) and read from several
// threads at once (the search and the check over every record), so each lookup
// takes the lock of one of many shards, by the item's place, which threads reading
// different records seldom share; the decoded texts stay where they are until the
// last copy goes, so the views handed out stay valid as long as the table that
// gave them.
#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {

// Appends the UTF-8 text of item, code page 932 the load checked (FileError where it
// is not), to out: what DecodedItems holds for it, for a reader that keeps its own.
void appendDecodedItem(std::string_view item, std::string& out);

class DecodedItems {
 public:
  // The UTF-8 text of item, which stands at offset of the text and is code page 932
  // the load checked (FileError where it is not).
  std::string_view of(std::string_view item, size_t offset);

 private:
  struct Shard {
    std::mutex mutex;
    std::unordered_map<size_t, std::string> decoded;  // by the item's offset
  };
  static constexpr size_t kShards = 64;
  std::array<Shard, kShards> shards_;
};

}  // namespace db
