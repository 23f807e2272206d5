#include "sample_words.h"

namespace sample {

const std::array<MonsterWord, 40> kMonsterWords = {{
    {"PORING", "ポリン"},
    {"LUNATIC", "ルナティック"},
    {"FABRE", "ファブル"},
    {"PUPA", "ププ"},
    {"DROPS", "ドロップス"},
    {"POPORING", "ポポリン"},
    {"ORC_WARRIOR", "オークウォリアー"},
    {"ORC_LADY", "オークレディー"},
    {"SKELETON", "スケルトン"},
    {"ZOMBIE", "ゾンビ"},
    {"MUMMY", "マミー"},
    {"GHOUL", "グール"},
    {"BAPHOMET", "バフォメット"},
    {"OSIRIS", "オシリス"},
    {"MAYA", "マヤー"},
    {"DRAKE", "ドレイク"},
    {"EDDGA", "エドガ"},
    {"MISTRESS", "ミストレス"},
    {"GOLDEN_BUG", "黄金蟲"},
    {"MOONLIGHT", "月夜花"},
    {"WILLOW", "ウィロー"},
    {"ROCKER", "ロッカー"},
    {"CHONCHON", "チョンチョン"},
    {"THIEF_BUG", "盗蟲"},
    {"SAVAGE", "サベージ"},
    {"HORNET", "ホーネット"},
    {"CONDOR", "コンドル"},
    {"SPORE", "スポア"},
    {"MANDRAGORA", "マンドラゴラ"},
    {"POISON_SPORE", "ポイズンスポア"},
    {"SMOKIE", "スモーキー"},
    {"YOYO", "ヨーヨー"},
    {"ANDRE", "アンドレ"},
    {"DENIRO", "ディニオ"},
    {"PIERE", "ピエール"},
    {"VITATA", "ビタタ"},
    {"ARCHER_SKELETON", "アーチャースケルトン"},
    {"SOLDIER_SKELETON", "ソルジャースケルトン"},
    {"WHISPER", "ウィスパー"},
    {"DARK_LORD", "ダークロード"},
}};

const std::array<std::string_view, 40> kSkillWords = {
    "ファイアーボルト",
    "コールドボルト",
    "ライトニングボルト",
    "ヒール",
    "ストームガスト",
    "メテオストーム",
    "ユピテルサンダー",
    "フロストダイバー",
    "ストーンカース",
    "ソウルストライク",
    "ナパームビート",
    "ファイアーウォール",
    "セイフティウォール",
    "サイト",
    "ルアフ",
    "テレポート",
    "ニューマ",
    "ブレッシング",
    "速度増加",
    "速度減少",
    "キリエエレイソン",
    "マグニフィカート",
    "グロリア",
    "レックスディビーナ",
    "バッシュ",
    "マグナムブレイク",
    "プロボック",
    "エンデュア",
    "ダブルストレイフィング",
    "アローシャワー",
    "チャージアロー",
    "スティール",
    "ハイディング",
    "エンベナム",
    "ベナムダスト",
    "クローキング",
    "ソニックブロー",
    "グリムトゥース",
    "ダークブレス",
    "地震",
};

const std::array<std::string_view, 9> kStateCodes = {"IDLE_ST",     "BERSERK_ST", "RUSH_ST",
                                                     "MOVEITEM_ST", "DEAD_ST",    "RMOVE_ST",
                                                     "FOLLOW_ST",   "ANGRY_ST",   "SEARCH_ST"};

const std::array<std::string_view, 12> kConditionCodes = {"0",
                                                          "IF_HP",
                                                          "IF_COMRADEHP",
                                                          "IF_SLAVENUM",
                                                          "IF_CONDITION",
                                                          "IF_COMRADECONDITION",
                                                          "IF_RANGEATTACKED",
                                                          "IF_RUDEATTACK",
                                                          "IF_SKILLUSE",
                                                          "IF_ENEMYCOUNT",
                                                          "IF_MAGICLOCKED",
                                                          "IF_HIDING"};

// Free texts for the condition value; "～" is 0x8160 and "①" an NEC special.
const std::array<std::string_view, 8> kJapaneseValues = {"毒",   "睡眠", "石化①",   "呪い～",
                                                         "沈黙", "凍結", "スタン②", "暗闇"};

const std::array<std::string_view, 29> kMonsterHeader = {
    "//ID",   "Name",  "JName", "LV",      "HP",   "SP",    "EXP",    "JEXP",    "Range1", "ATK1",
    "ATK2",   "DEF",   "MDEF",  "STR",     "AGI",  "VIT",   "INT",    "DEX",     "LUK",    "Range2",
    "Range3", "Scale", "Race",  "Element", "Mode", "Speed", "aDelay", "aMotion", "dMotion"};

const std::array<std::string_view, 10> kSkillDatabaseHeader = {
    "//MobID",  "Dummy", "SkillID",    "SkillLv",   "Rate",
    "CastTime", "Delay", "Cancelable", "Condition", "Value"};

}  // namespace sample
