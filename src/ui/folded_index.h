#pragma once
// Folded entry → the first entry of that folding: the index a list's exact search
// uses. Flat, for lists of fifty thousand entries: the keys in one buffer, an
// open-addressing table of 4-byte slots over them, about 35 bytes an entry where
// a node-based map takes twice that, and a lookup that touches two cache lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class FoldedIndex {
 public:
  size_t size() const { return keys_.size(); }
  void reserve(size_t keys);
  // Adds key → entry unless the index has key: the earlier entry stays.
  void add(std::string_view key, int32_t entry);
  // The entry of key, or -1.
  int32_t find(std::string_view key) const;
  // Adds each key of later, in later's order, that the index lacks: the index
  // of a list made from the indexes of its parts, merged in list order.
  void merge(const FoldedIndex& later);

  // The same keys with the same entries, whatever the order they came in.
  friend bool operator==(const FoldedIndex& a, const FoldedIndex& b);

 private:
  struct Key {
    uint32_t start;
    uint32_t length;
    int32_t entry;
    uint32_t hash;
  };
  static constexpr int32_t kEmpty = -1;

  std::string_view keyText(const Key& key) const {
    return std::string_view(bytes_.data() + key.start, key.length);
  }
  // The slot that holds key, or the empty slot where it would go.
  size_t slotOf(std::string_view key, uint32_t hash) const;
  void addHashed(std::string_view key, uint32_t hash, int32_t entry);
  void rehash(size_t slots);

  std::string bytes_;
  std::vector<Key> keys_;       // in the order they were added
  std::vector<int32_t> slots_;  // a key's place in keys_, or kEmpty; a power of two
};

}  // namespace ui
