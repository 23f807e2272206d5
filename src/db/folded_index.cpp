/*
 * Keeps an open-addressing hash table with linear probing, whose slots hold positions in a growing
 * list of (hash, entry) pairs. Adding and merging share one insertion path that grows the table
 * first and then probes; lookups use the same probe and change nothing. The KeyOf passed in must
 * still yield the text an entry was added with, since that text decides equality.
 */
#include "db/folded_index.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace db {

namespace {
uint32_t hashOf(std::string_view key) {
  const size_t full = std::hash<std::string_view>{}(key);
  return static_cast<uint32_t>(full ^ (full >> 32));
}

// At most half the slots taken: probe runs stay short.
size_t slotsFor(size_t keys) {
  // Doubling keeps the count a power of two, which the masks need: 8 keys fit 16 slots, 9 keys
  // need 32.
  size_t slots = 16;
  while (slots < keys * 2) slots *= 2;
  return slots;
}
}  // namespace

void FoldedIndex::reserve(size_t keys) {
  keys_.reserve(keys);
  if (slotsFor(keys) > slots_.size()) rehash(slotsFor(keys));
}

template <class KeyText>
size_t FoldedIndex::slotOf(uint32_t hash, KeyText&& keyText, const KeyOf& keyOf) const {
  const size_t mask = slots_.size() - 1;
  // The probe wraps: with 16 slots, hash 31 starts at slot 15 and goes on to slot 0. It ends
  // because at least half the slots are empty; the table must not have zero slots.
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const int32_t taken = slots_[slot];
    if (taken == kEmpty) return slot;
    const Key& candidate = keys_[static_cast<size_t>(taken)];
    if (candidate.hash == hash && keyOf(candidate.entry) == keyText()) return slot;
  }
}

template <class KeyText>
void FoldedIndex::addHashed(uint32_t hash, int32_t entry, KeyText&& keyText, const KeyOf& keyOf) {
  // Growing has to come before the probe, because a rehash makes an earlier slot number
  // meaningless.
  if (slots_.size() < slotsFor(keys_.size() + 1)) rehash(slotsFor(keys_.size() + 1));
  const size_t slot = slotOf(hash, keyText, keyOf);
  if (slots_[slot] != kEmpty) return;
  if (keys_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::length_error("folded index: too many keys");
  slots_[slot] = static_cast<int32_t>(keys_.size());
  keys_.push_back({hash, entry});
}

void FoldedIndex::add(std::string_view key, int32_t entry, const KeyOf& keyOf) {
  addHashed(
      hashOf(key), entry, [key] { return key; }, keyOf);
}

void FoldedIndex::addEntries(int32_t from, int32_t to, const KeyOf& keyOf) {
  for (int32_t entry = from; entry < to; ++entry) add(keyOf(entry), entry, keyOf);
}

int32_t FoldedIndex::find(std::string_view key, const KeyOf& keyOf) const {
  if (slots_.empty()) return -1;
  const int32_t taken = slots_[slotOf(
      hashOf(key), [key] { return key; }, keyOf)];
  return taken == kEmpty ? -1 : keys_[static_cast<size_t>(taken)].entry;
}

void FoldedIndex::merge(const FoldedIndex& later, const KeyOf& keyOf) {
  reserve(keys_.size() + later.keys_.size());
  for (const Key& key : later.keys_) {
    // A later key is read only when its hash meets one already in the index.
    std::optional<std::string> text;
    const auto keyText = [&]() -> const std::string& {
      if (!text) text = keyOf(key.entry);
      return *text;
    };
    addHashed(key.hash, key.entry, keyText, keyOf);
  }
}

void FoldedIndex::rehash(size_t slots) {
  slots_.assign(slots, kEmpty);
  const size_t mask = slots - 1;
  // The stored hashes are enough here: keys_ holds no duplicates, so no text is compared.
  for (size_t i = 0; i < keys_.size(); ++i) {
    size_t slot = keys_[i].hash & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<int32_t>(i);
  }
}

bool FoldedIndex::same(const FoldedIndex& a, const FoldedIndex& b, const KeyOf& keyOf) {
  if (a.size() != b.size()) return false;
  // Keys are unique within an index, so with equal sizes checking one direction is enough.
  for (const Key& key : a.keys_)
    if (b.find(keyOf(key.entry), keyOf) != key.entry) return false;
  return true;
}

}  // namespace db
