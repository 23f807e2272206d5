/*
 * Holds the fixed word tables from which the sample texts are put together, as arrays of views
 * into string literals, so nothing is allocated and the views stay valid for the whole run. The
 * declarations in the header give these const arrays external linkage; without them each would be
 * private to this source file. Their sizes are written in both places and must change together. An
 * initializer list that is too long does not compile, but one that is too short does, leaving
 * empty views at the end. Since the sample files are written in code page 932, an entry needs
 * characters which that code page has.
 */
#include "sample_words.h"

namespace sample {

// Names made up for the sample data: plain words of hiragana, katakana and kanji,
// short and long, so that every width and script the lists meet is in them.
const std::array<MonsterWord, 40> kMonsterWords = {{
    {"BLUE_MOCHI", "青いモチモチ"},
    {"MOON_HARE", "ツキウサギ"},
    {"LEAF_WORM", "ハムシ"},
    {"COCOON", "マユ"},
    {"RED_MOCHI", "赤いモチモチ"},
    {"GREEN_MOCHI", "緑のモチモチ"},
    {"TUSK_FIGHTER", "キバの戦士"},
    {"TUSK_MAIDEN", "キバの乙女"},
    {"BONE_WALKER", "ほねあるき"},
    {"MUD_SLEEPER", "泥ねむり"},
    {"WRAPPED_ONE", "包帯のひと"},
    {"GRAVE_EATER", "墓くらい"},
    {"GOAT_KING", "ヤギの王"},
    {"SAND_KING", "砂の王様"},
    {"ANT_QUEEN", "女王アリ"},
    {"GHOST_CAPTAIN", "幽霊船長"},
    {"FIRE_TIGER", "炎のトラ"},
    {"BEE_MOTHER", "蜂の母"},
    {"GOLD_BEETLE", "金色甲虫"},
    {"NIGHT_BLOOM", "夜咲花"},
    {"OLD_STUMP", "古い切り株"},
    {"GRASS_CRICKET", "コオロギ"},
    {"BUZZ_FLY", "ブンブン"},
    {"PILFER_BUG", "盗み虫"},
    {"WILD_BOAR", "イノシシ"},
    {"STINGER", "森のハチ"},
    {"SKY_HAWK", "空のタカ"},
    {"CAP_SHROOM", "キノコ"},
    {"SCREAM_ROOT", "さけぶ根っこ"},
    {"TOXIC_SHROOM", "毒キノコ"},
    {"SOOT_RACCOON", "すすダヌキ"},
    {"TREE_MONKEY", "キザル"},
    {"WORKER_ANT", "働きアリ"},
    {"DIGGER_ANT", "穴掘りアリ"},
    {"SOLDIER_ANT", "兵隊アリ"},
    {"NURSE_ANT", "子守りアリ"},
    {"BONE_ARCHER", "ホネホネアーチャーナイト"},
    {"BONE_SOLDIER", "ホネホネソルジャー"},
    {"WISP_LIGHT", "ささやく灯"},
    {"NIGHT_KING", "闇夜の帝王"},
}};

// Forty words against a default of 80 skill name records, so a bare word cannot be unique to each
// record. Lengths differ on purpose of width: 強打 has two characters, ピカピカフラッシュ nine, which is 18
// bytes in code page 932 but 27 in UTF-8.
const std::array<std::string_view, 40> kSkillWords = {
    "火の玉",         "氷のつぶて",
    "いかずちの矢",   "いやしの光",
    "吹雪のうず",     "ドカンボム",
    "ゴロゴロボール", "凍てつく息",
    "石のまなざし",   "魂のつぶて",
    "念の波動",       "炎のカーテン",
    "守りの輪",       "ピカピカフラッシュ",
    "見やぶりの光",   "ひとっとび",
    "風の刃",         "祝福の歌",
    "足はや",         "足おそ",
    "光の盾",         "力の泉",
    "幸運の鐘",       "口ふさぎ",
    "強打",           "グルグルスピン",
    "挑発の声",       "がまん",
    "二連射",         "矢の雨",
    "突き飛ばし矢",   "くすねる",
    "土がくれ",       "毒の刃",
    "毒の霧",         "すがた消し",
    "疾風連撃",       "地這う牙",
    "闇の吐息",       "地割れ",
};

// WALK_ST must stay out of this list: kUnknownStateCode uses it as the edge case of a state that
// no choice offers, and adding it here would make that record an ordinary one.
const std::array<std::string_view, 9> kStateCodes = {"IDLE_ST",     "BERSERK_ST", "RUSH_ST",
                                                     "MOVEITEM_ST", "DEAD_ST",    "RMOVE_ST",
                                                     "FOLLOW_ST",   "ANGRY_ST",   "SEARCH_ST"};

// The first entry is the plain text "0", not a number and without the IF_ prefix of the other
// eleven, so code that handles these entries cannot count on that prefix.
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

// The header records name the columns in the editor's own words: the monster
// table's first three as db::MonsterTable calls them, the skill database's as
// db::SkillRecord does.
const std::array<std::string_view, 29> kMonsterHeader = {
    "//monsterId",  "monsterLink", "monsterName", "level",     "hitPoints",  "magicPoints",
    "rewardPoints", "bonusPoints", "reach",       "attackLow", "attackHigh", "armour",
    "ward",         "might",       "quickness",   "stamina",   "wits",       "knack",
    "fortune",      "sightRange",  "chaseRange",  "size",      "kind",       "affinity",
    "behaviour",    "walkTime",    "attackTime",  "swingTime", "flinchTime"};

// Only the first column carries the leading slashes, as part of its text. This "//monsterLink"
// therefore differs from the bare "monsterLink" that stands second in kMonsterHeader, and
// comparing the two as they are finds no match.
const std::array<std::string_view, 10> kSkillDatabaseHeader = {
    "//monsterLink", "state", "skillId",    "skillLevel", "rate",
    "castTime",      "delay", "cancelable", "condition",  "conditionValue"};

}  // namespace sample
