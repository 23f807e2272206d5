/*
 * Decides whether a record holds a search text, in its stored fields or in the labels shown for
 * them. The RecordMatcher constructor folds the text, finds the labels that contain it through
 * FoldedLabels, and keeps only the matching codes and level rows. matches and matchingField then
 * test records against those sets without going back to the form. FoldedLabels outlasts a single
 * matcher, so a later search can reuse the folded lists.
 */
#include "editor/form/record_matcher.h"

#include <algorithm>
#include <cstdint>
#include <future>

#include "db/case_fold.h"
#include "db/own_thread.h"
#include "db/usable_processors.h"
#include "editor/form/field_bindings.h"
#include "rules/field_rules.h"
#include "ui/search_fold.h"

namespace editor {

namespace {

// The folded form of a code for the lookup, as the code list's own search folds it.
std::string foldedCode(std::string_view code) {
  return db::foldCase(code);
}

}  // namespace

// A cached list is recognised by its address and entry count, so its texts must not change while
// the count stays the same.
const std::vector<std::string>& FoldedLabels::of(const ui::ListBox& list) {
  for (Folded& folded : lists_) {
    if (folded.list != &list) continue;
    if (folded.entries.size() == static_cast<size_t>(list.count())) return folded.entries;
    // erase shifts the elements the range-for is walking over, so the loop has to end right after
    // it.
    lists_.erase(lists_.begin() + (&folded - lists_.data()));
    break;
  }
  // The texts are copied first: a list's entries are read on this thread only.
  std::vector<std::string> entries;
  entries.reserve(static_cast<size_t>(list.count()));
  for (int32_t i = 0; i < list.count(); ++i) entries.emplace_back(list.entry(i));
  // Fifty thousand names fold in a few tens of milliseconds: in parts, at once.
  constexpr size_t kEntriesPerPart = 8192;
  const auto parts = static_cast<size_t>(db::partsFor(
      db::SplitWork::LabelFolding, static_cast<int64_t>(entries.size()), kEntriesPerPart));
  // Each part writes only its own stretch of entries, so no lock is needed: 20000 entries in 3
  // parts are cut at 6666 and 13333.
  auto foldPart = [&entries, parts](size_t k) {
    for (size_t i = entries.size() * k / parts; i < entries.size() * (k + 1) / parts; ++i)
      entries[i] = ui::foldForSearch(entries[i]);
  };
  std::vector<std::future<void>> others;
  for (size_t k = 1; k < parts; ++k) others.push_back(db::startOnOwnThread(foldPart, k));
  foldPart(0);
  for (auto& part : others) part.get();
  lists_.push_back(Folded{&list, std::move(entries)});
  return lists_.back().entries;
}

// needle_ is declared before needleCrossesFields_ and is therefore ready when the latter is
// computed from it; that order in the class has to stay.
RecordMatcher::RecordMatcher(const ui::FrSkillNPC& form, FoldedLabels& labels,
                             std::string_view text, int field)
    : needle_(ui::foldForSearch(text)),
      needleCrossesFields_(needle_.find_first_of(",\r\n") != std::string::npos),
      field_(field) {
  if (needle_.empty()) return;
  for (const FieldBinding& b : kFieldBindings) {
    if (!inScope(b.field)) continue;
    const rules::FieldKind kind = b.descriptor().kind;
    if (kind == rules::FieldKind::Code) {
      collectCodes(b.field, form.*b.codeList,
                   {&(form.*b.labelList), b.idList ? &(form.*b.idList) : nullptr}, labels);
    } else if (kind == rules::FieldKind::Level) {
      const std::vector<std::string>& levels = labels.of(form.*b.labelList);
      for (size_t row = 0; row < levels.size() && row < matchingLevels_.size(); ++row)
        if (levels[row].find(needle_) != std::string::npos) matchingLevels_.set(row);
    }
  }
}

void RecordMatcher::collectCodes(int field, const ui::ListBox& codes,
                                 std::initializer_list<const ui::ListBox*> labelLists,
                                 FoldedLabels& labels) {
  CodeSet& set = matchingCodes_[static_cast<size_t>(field)];
  for (const ui::ListBox* list : labelLists) {
    if (!list) continue;
    const std::vector<std::string>& folded = labels.of(*list);
    // A label and its code share a row number. If the codes at rows 2 and 5 are equal, findExact
    // gives 2, so a match on the label at row 5 adds nothing.
    for (size_t row = 0; row < folded.size(); ++row) {
      if (folded[row].find(needle_) == std::string::npos) continue;
      const auto entry = static_cast<int32_t>(row);
      const std::string_view code = codes.entry(entry);
      // A code shows this row only when no earlier entry equals it.
      if (row < static_cast<size_t>(codes.count()) && codes.findExact(code) == entry)
        set.insert(foldedCode(code));
    }
  }
  // Lets the match loops skip folding a record's code where no label matched.
  withCodes_.set(static_cast<size_t>(field), !set.empty());
}

bool RecordMatcher::storedMatches(std::string_view value) const {
  const ui::AsciiSearch found = ui::searchAscii(value, needle_);
  if (found != ui::AsciiSearch::NotAscii) return found == ui::AsciiSearch::Found;
  return ui::foldForSearch(value).find(needle_) != std::string::npos;
}

bool RecordMatcher::codeMatches(int field, std::string_view code) const {
  const CodeSet& set = matchingCodes_[static_cast<size_t>(field)];
  return set.find(foldedCode(code)) != set.end();
}

// The record's line from its first field to its last, when its fields stand one
// comma apart in one text (a record as loaded); empty otherwise.
std::string_view lineOf(const std::array<std::string_view, db::kSkillFieldCount>& record) {
  // Field f has to start one byte after the end of field f - 1: a field of 4 bytes at address 100
  // needs its successor at 105. The addresses are compared as integers because the fields may lie
  // in unrelated buffers.
  for (size_t f = 1; f < record.size(); ++f) {
    const auto end = reinterpret_cast<uintptr_t>(record[f - 1].data() + record[f - 1].size());
    if (reinterpret_cast<uintptr_t>(record[f].data()) != end + 1) return {};
  }
  const char* first = record.front().data();
  return {first, static_cast<size_t>(record.back().data() + record.back().size() - first)};
}

bool RecordMatcher::matches(
    const std::array<std::string_view, db::kSkillFieldCount>& record) const {
  if (needle_.empty()) return false;
  // Every field at once where a match cannot reach over a comma: an ASCII line
  // holds the text in one of its fields or in none.
  const std::string_view line =
      field_ == kAllFields && !needleCrossesFields_ ? lineOf(record) : std::string_view{};
  // An empty line (a single-field search, a text with a comma or line end, or fields that do not
  // stand together) counts as NotAscii, so each field in scope goes through storedMatches.
  const ui::AsciiSearch inLine =
      line.empty() ? ui::AsciiSearch::NotAscii : ui::searchAscii(line, needle_);
  if (inLine == ui::AsciiSearch::Found) return true;
  // The stored text is now ruled out for the whole record, which leaves only the labels behind its
  // codes and level to check.
  const bool wholeLine = inLine == ui::AsciiSearch::NotFound;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    if (!inScope(f)) continue;
    const std::string_view value = record[static_cast<size_t>(f)];
    if (!wholeLine && storedMatches(value)) return true;
    if (withCodes_.test(static_cast<size_t>(f)) && codeMatches(f, value)) return true;
  }
  return inScope(db::kSkillLevel) && levelMatches(record[db::kSkillLevel]);
}

bool RecordMatcher::levelMatches(std::string_view level) const {
  if (matchingLevels_.none()) return false;
  const int32_t row = rules::levelSelection(level);
  return row >= 0 && static_cast<size_t>(row) < matchingLevels_.size() &&
         matchingLevels_.test(static_cast<size_t>(row));
}

// Goes field by field, since a hit in the whole line would not tell which field held the text, and
// tests the level label in its field's turn so that the first match wins. The -1 for no match has
// the same value as kAllFields.
int RecordMatcher::matchingField(
    const std::array<std::string_view, db::kSkillFieldCount>& record) const {
  if (needle_.empty()) return -1;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    if (!inScope(f)) continue;
    const std::string_view value = record[static_cast<size_t>(f)];
    if (storedMatches(value) ||
        (withCodes_.test(static_cast<size_t>(f)) && codeMatches(f, value)) ||
        (f == db::kSkillLevel && levelMatches(value)))
      return f;
  }
  return -1;
}

}  // namespace editor
