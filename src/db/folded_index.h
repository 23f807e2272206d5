#pragma once
// Folded entry → the first entry of that folding: the index a list's exact search
// uses. Flat, for lists of fifty thousand entries: an open-addressing table of
// 4-byte slots over (hash, entry) pairs, 16 bytes an entry where a node-based map
// takes four times that. The index keeps no copy of the keys: it reads a key from
// its entry, through the caller's KeyOf, whenever two hashes agree.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class FoldedIndex {
 public:
  // The folded text of an entry of the list the index is of.
  using KeyOf = std::function<std::string(int32_t entry)>;

  size_t size() const { return keys_.size(); }
  void reserve(size_t keys);
  // Adds key → entry unless the index has key: the earlier entry stays. key is
  // keyOf(entry).
  void add(std::string_view key, int32_t entry, const KeyOf& keyOf);
  // Adds the key of each entry from … to - 1, in order.
  void addEntries(int32_t from, int32_t to, const KeyOf& keyOf);
  // The entry of key, or -1.
  int32_t find(std::string_view key, const KeyOf& keyOf) const;
  // Adds each key of later, in later's order, that the index lacks: the index
  // of a list made from the indexes of its parts, merged in list order.
  void merge(const FoldedIndex& later, const KeyOf& keyOf);

  // The same keys with the same entries, whatever the order they came in.
  static bool same(const FoldedIndex& a, const FoldedIndex& b, const KeyOf& keyOf);

 private:
  struct Key {
    uint32_t hash;
    int32_t entry;
  };
  static constexpr int32_t kEmpty = -1;

  // The slot that holds the key whose text is keyText() and hash is hash, or the
  // empty slot where it would go. keyText is asked only when two hashes agree.
  template <class KeyText>
  size_t slotOf(uint32_t hash, KeyText&& keyText, const KeyOf& keyOf) const;
  template <class KeyText>
  void addHashed(uint32_t hash, int32_t entry, KeyText&& keyText, const KeyOf& keyOf);
  void rehash(size_t slots);

  std::vector<Key> keys_;       // in the order they were added
  std::vector<int32_t> slots_;  // a key's place in keys_, or kEmpty; a power of two
};

}  // namespace db
