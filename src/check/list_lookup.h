#pragma once
// The entry a code list selects for a text, as code resolution finds it
// (rules::resolveCode: the first entry equal to it, letter case ignored), answered
// fast for the texts that a list holds spelt exactly as it holds them: a million
// records mostly hold such texts. The answers come from the rule itself, asked once
// per entry; any other text is handed to it. The list must not change while the
// lookup lives.
#include <cstdint>
#include <string_view>
#include <vector>

#include "db/folded_list.h"
#include "rules/field_rules.h"

namespace check {

class ListLookup {
 public:
  explicit ListLookup(const db::FoldedList& list);

  // The code's entry and whether the list spells it so (rules::resolveCode).
  using Match = rules::CodeMatch;
  // Safe on several threads at once.
  Match find(std::string_view text) const;
  // Starts loading the place where find(text) will look, so that the lookups of a few
  // records can wait for memory at the same time instead of one after the other.
  void prefetch(std::string_view text) const { __builtin_prefetch(&slots_[hashOf(text) & mask_]); }
  const db::FoldedList& list() const { return list_; }

 private:
  // One cache line holds two slots; a short spelling is kept in the slot itself, a
  // longer one is compared with the list's entry.
  static constexpr size_t kInline = 22;
  struct Slot {
    uint32_t hash = 0;
    int32_t selected = -1;  // what findExact gives for the spelling; -1: an empty slot
    uint8_t length = 0;     // of the spelling, up to kInline; above: look at entry
    bool asSpelt = false;
    union {
      char spelling[kInline];
      int32_t entry;
    };
  };
  static uint32_t hashOf(std::string_view text);
  bool holds(const Slot& slot, std::string_view text) const;

  const db::FoldedList& list_;
  std::vector<Slot> slots_;  // open addressing, a power of two long
  uint32_t mask_ = 0;
};

}  // namespace check
