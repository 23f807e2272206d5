#include "check/list_lookup.h"

#include <bit>
#include <cstring>

namespace check {

uint32_t ListLookup::hashOf(std::string_view text) {
  // Eight bytes at a time, each word mixed in by a multiplication; the length too,
  // so that texts that differ by trailing NULs differ.
  constexpr uint64_t kMix = 0x9e3779b97f4a7c15ull;
  uint64_t hash = 0xcbf29ce484222325ull ^ text.size();
  const char* p = text.data();
  size_t left = text.size();
  for (; left >= 8; p += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 29;
  }
  // The last bytes in one or two loads of a fixed width (the length is mixed in
  // already, so bytes read twice do no harm).
  uint64_t word = 0;
  if (left > 0 && text.size() >= 8) {
    std::memcpy(&word, text.data() + text.size() - 8, 8);
  } else if (left >= 4) {
    uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + left - 4, 4);
    word = low | uint64_t{high} << 32;
  } else if (left > 0) {
    word = static_cast<unsigned char>(p[0]) |
           static_cast<uint64_t>(static_cast<unsigned char>(p[left / 2])) << 8 |
           static_cast<uint64_t>(static_cast<unsigned char>(p[left - 1])) << 16;
  }
  hash = (hash ^ word) * kMix;
  hash ^= hash >> 29;
  hash *= kMix;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

bool ListLookup::holds(const Slot& slot, std::string_view text) const {
  if (slot.length <= kInline)
    return text.size() == slot.length && std::memcmp(slot.spelling, text.data(), slot.length) == 0;
  return list_.entry(slot.entry) == text;
}

ListLookup::ListLookup(const db::FoldedList& list) : list_(list) {
  const auto entries = static_cast<uint64_t>(list.count());
  slots_.resize(std::bit_ceil(entries * 3 / 2 + 2));
  mask_ = static_cast<uint32_t>(slots_.size() - 1);
  for (int32_t k = 0; k < list.count(); ++k) {
    const std::string_view spelling = list.entry(k);
    const uint32_t hash = hashOf(spelling);
    for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.selected < 0) {
        slot.hash = hash;
        const Match match = rules::resolveCode(list, spelling);
        slot.selected = match.entry;
        slot.asSpelt = match.asSpelt;
        if (spelling.size() <= kInline) {
          slot.length = static_cast<uint8_t>(spelling.size());
          std::memcpy(slot.spelling, spelling.data(), spelling.size());
        } else {
          slot.length = kInline + 1;
          slot.entry = k;
        }
        break;
      }
      if (slot.hash == hash && holds(slot, spelling)) break;  // spelt alike: the same answer
    }
  }
}

ListLookup::Match ListLookup::find(std::string_view text) const {
  const uint32_t hash = hashOf(text);
  for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.selected < 0) return rules::resolveCode(list_, text);
    if (slot.hash == hash && holds(slot, text)) return {slot.selected, slot.asSpelt};
  }
}

}  // namespace check
