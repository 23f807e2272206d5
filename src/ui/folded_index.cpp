/*
 * Maps text keys to entry numbers through an open-addressing table with linear probing. Key texts
 * lie end to end in bytes_, keys_ records where each one starts, and slots_ holds places in keys_.
 * add and merge both go through addHashed, which grows the table before it probes; slotOf relies
 * on that, because its loop ends only at the key or at an empty slot.
 */
#include "ui/folded_index.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace ui {

namespace {
uint32_t hashOf(std::string_view key) {
  const size_t full = std::hash<std::string_view>{}(key);
  return static_cast<uint32_t>(full ^ (full >> 32));
}

// At most half the slots taken: probe runs stay short.
size_t slotsFor(size_t keys) {
  // Doubling from 16 keeps the size a power of two, as the masks need: 8 keys fit 16 slots, the
  // ninth asks for 32.
  size_t slots = 16;
  while (slots < keys * 2) slots *= 2;
  return slots;
}
}  // namespace

void FoldedIndex::reserve(size_t keys) {
  keys_.reserve(keys);
  if (slotsFor(keys) > slots_.size()) rehash(slotsFor(keys));
}

size_t FoldedIndex::slotOf(std::string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const int32_t taken = slots_[slot];
    if (taken == kEmpty) return slot;
    const Key& candidate = keys_[static_cast<size_t>(taken)];
    if (candidate.hash == hash && keyText(candidate) == key) return slot;
  }
}

void FoldedIndex::add(std::string_view key, int32_t entry) {
  addHashed(key, hashOf(key), entry);
}

void FoldedIndex::addHashed(std::string_view key, uint32_t hash, int32_t entry) {
  if (slots_.size() < slotsFor(keys_.size() + 1)) rehash(slotsFor(keys_.size() + 1));
  const size_t slot = slotOf(key, hash);
  if (slots_[slot] != kEmpty) return;
  if (bytes_.size() + key.size() > std::numeric_limits<uint32_t>::max() ||
      keys_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::length_error("folded index: too many keys");
  slots_[slot] = static_cast<int32_t>(keys_.size());
  keys_.push_back(
      {static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(key.size()), entry, hash});
  bytes_.append(key);
}

int32_t FoldedIndex::find(std::string_view key) const {
  // Without slots the mask would wrap to the largest size_t and slotOf would read outside the
  // vector.
  if (slots_.empty()) return -1;
  const int32_t taken = slots_[slotOf(key, hashOf(key))];
  return taken == kEmpty ? -1 : keys_[static_cast<size_t>(taken)].entry;
}

void FoldedIndex::merge(const FoldedIndex& later) {
  reserve(keys_.size() + later.keys_.size());
  bytes_.reserve(bytes_.size() + later.bytes_.size());
  for (const Key& key : later.keys_) addHashed(later.keyText(key), key.hash, key.entry);
}

void FoldedIndex::rehash(size_t slots) {
  slots_.assign(slots, kEmpty);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < keys_.size(); ++i) {
    // Keys are distinct, so the next free slot will do without comparing texts.
    size_t slot = keys_[i].hash & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<int32_t>(i);
  }
}

bool operator==(const FoldedIndex& a, const FoldedIndex& b) {
  if (a.size() != b.size()) return false;
  // Sizes match and keys are distinct, so finding each key of a in b proves the key sets equal.
  for (const FoldedIndex::Key& key : a.keys_)
    if (b.find(a.keyText(key)) != key.entry) return false;
  return true;
}

}  // namespace ui
