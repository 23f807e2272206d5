#pragma once
// Whether a record holds a search text: in what it stores (link key, codes,
// numbers, the condition value) or in what the window shows for it (the monster's
// name and id, the skill's name, the labels of state, level, interruption and
// condition). Letter case and the width of letters, digits and katakana are
// ignored (ui::foldForSearch). A code shows the label of the first entry of its
// code list that equals it, letter case ignored, as the field editors select it;
// a code without an entry shows no label.
//
// A matcher reads the form's lists only while it is made, so that matches() may run
// on several threads at once.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The search looks at every field, or at one (db::kMonsterLink … kConditionValue).
inline constexpr int kAllFields = -1;

// The folded labels of the form's label lists, made once: the lists are filled at
// startup and never change, and fifty thousand monster names are worth folding once.
class FoldedLabels {
 public:
  // The folded entries of list, made on first use (again if its count changed);
  // valid until the next call.
  const std::vector<std::string>& of(const ui::ListBox& list);

 private:
  struct Folded {
    const ui::ListBox* list;
    std::vector<std::string> entries;
  };
  std::vector<Folded> lists_;
};

class RecordMatcher {
 public:
  // text as the user typed it; field kAllFields or one field.
  RecordMatcher(const ui::FrSkillNPC& form, FoldedLabels& labels, std::string_view text, int field);

  // False for an empty search text: it finds nothing.
  bool searches() const { return !needle_.empty(); }
  bool matches(const std::array<std::string_view, db::kSkillFieldCount>& record) const;
  // The first field of the search that holds the text, the one a list of the
  // matches names; -1 for a record that does not match.
  int matchingField(const std::array<std::string_view, db::kSkillFieldCount>& record) const;
  // The field searched, or kAllFields.
  int field() const { return field_; }

 private:
  // Folded codes, looked up by the folded code of a record.
  struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using CodeSet = std::unordered_set<std::string, FoldedHash, std::equal_to<>>;

  bool inScope(int field) const { return field_ == kAllFields || field_ == field; }
  bool storedMatches(std::string_view value) const;
  bool codeMatches(int field, std::string_view code) const;
  bool levelMatches(std::string_view level) const;
  // The codes of list whose row shows a label, in one of labelLists, that holds the text.
  void collectCodes(int field, const ui::ListBox& codes,
                    std::initializer_list<const ui::ListBox*> labelLists, FoldedLabels& labels);

  std::string needle_;                // folded
  bool needleCrossesFields_ = false;  // it holds a comma or a line end
  int field_;
  std::array<CodeSet, db::kSkillFieldCount> matchingCodes_;
  std::bitset<db::kSkillFieldCount> withCodes_;  // the fields whose set is not empty
  std::bitset<32> matchingLevels_;               // the rows of the level labels that hold the text
};

}  // namespace editor
