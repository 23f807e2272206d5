#pragma once
// The four fixed vocabularies of a skill record. The row number is the only link
// between a label and its code: rows are paired as they stand, never by meaning
// ("移動時" goes with "BERSERK_ST"), and no row may be reordered.
#include <array>
#include <string_view>

namespace rules {

struct Choice {
  std::string_view label;
  std::string_view code;
};

inline constexpr std::array<Choice, 9> StateChoices{{
    {"待機時", "IDLE_ST"},
    {"移動時", "BERSERK_ST"},
    {"戦闘時", "RUSH_ST"},
    {"ルート時", "MOVEITEM_ST"},
    {"死亡時", "DEAD_ST"},
    {"戦闘終了時", "RMOVE_ST"},
    {"追跡時", "FOLLOW_ST"},
    {"怒り時", "ANGRY_ST"},
    {"索敵時", "SEARCH_ST"},
}};

// No code column: the level stored for row i is i itself. Digits are full-width.
inline constexpr std::array<std::string_view, 11> LevelChoices{
    "なし", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０",
};

inline constexpr std::array<Choice, 2> CancelChoices{{
    {"可能", "0"},
    {"不可", "NO_DISPEL"},
}};

// Brackets and percent sign are ASCII; the "２" is full-width.
inline constexpr std::array<Choice, 12> ConditionChoices{{
    {"無条件", "0"},
    {"自身のHPが[条件２]%以下", "IF_HP"},
    {"仲間のHPが[条件２]%以下で仲間へ", "IF_COMRADEHP"},
    {"取り巻きの数が[条件２]以下", "IF_SLAVENUM"},
    {"自身の状態が[条件２]の時", "IF_CONDITION"},
    {"仲間の状態が[条件２]の時その仲間へ", "IF_COMRADECONDITION"},
    {"遠距離攻撃を受けたら", "IF_RANGEATTACKED"},
    {"反撃不能状態時", "IF_RUDEATTACK"},
    {"[条件２]を使用された場合", "IF_SKILLUSE"},
    {"攻撃人数が[条件２]以上時", "IF_ENEMYCOUNT"},
    {"魔法でロックオンされた時", "IF_MAGICLOCKED"},
    {"ハイディング中", "IF_HIDING"},
}};

}  // namespace rules
