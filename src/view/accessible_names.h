#pragma once
// What a screen reader announces for each visible editor: the caption label that
// stands beside it. The layout table lists each caption label right before its
// editor, so the names follow from the table itself.
#include <map>
#include <string>
#include <string_view>

namespace view {

// The record list has no caption label of its own.
inline constexpr std::string_view kRecordListName = "レコード一覧";

struct EditorCaption {
  std::string label;    // "Label0(1)"; empty for the record list
  std::string caption;  // "モンスター名"
};

// Editor name ("Combo1N") -> its caption label, for every visible text box, list
// box and drop-down list.
const std::map<std::string, EditorCaption, std::less<>>& editorCaptions();

}  // namespace view
