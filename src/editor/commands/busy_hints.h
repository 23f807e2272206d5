#pragma once
// What the window says while a command's work on the whole file runs in the
// background and lasts.
#include <string_view>

namespace editor {

inline constexpr std::string_view kSavingHint = "skill_npc_db.txt に保存しています…";
inline constexpr std::string_view kAddingHint = "skill_npc_db.txt にレコードを追加しています…";
inline constexpr std::string_view kReloadingHint = "skill_npc_db.txt を読み直しています…";

}  // namespace editor
