#pragma once
// A change not saved, in the window's words: its page, the captions of the fields
// it changes and their values, for the messages that name changes the editor
// could not place onto the file as read again.
#include <string>
#include <vector>

#include "db/record_changes.h"

namespace editor {

// "ページ 2 の更新: スキル使用確立 500 → 888", "ページ 3 の削除: " with the record's
// monster, skill and rate,
// "ページ 4 の後に戻す記録: …".
std::string changeText(const db::RecordChange& change);
std::vector<std::string> changeTexts(const std::vector<db::RecordChange>& changes);

// Every field of the record a change leaves, "caption=value" joined by "、"
// ("(削除)" for a removal): for the file that keeps changes in full.
std::string fieldsText(const db::RecordChange& change);

}  // namespace editor
