"""The first shown record of the sample data, read straight from the files, so the
tests know what the editor must show without asking the editor."""

import os

SKILL_FIELDS = ("monsterLink", "state", "skillId", "skillLevel", "rate", "castTime",
                "delay", "cancelable", "condition", "conditionValue")


def _lines(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp932")
    return [line for line in text.replace("\r\n", "\n").split("\n") if line]


def page_one(data_dir):
    """The fields of record 2 (page 1; record 1 is the header) by name."""
    items = _lines(os.path.join(data_dir, "skill_npc_db.txt"))[1].split(",")
    return dict(zip(SKILL_FIELDS, items, strict=True))


# The fixed label tables of the editor, code to label.
STATE_LABELS = {"IDLE_ST": "待機時", "BERSERK_ST": "移動時", "RUSH_ST": "戦闘時",
                "MOVEITEM_ST": "ルート時", "DEAD_ST": "死亡時", "RMOVE_ST": "戦闘終了時",
                "FOLLOW_ST": "追跡時", "ANGRY_ST": "怒り時", "SEARCH_ST": "索敵時"}
LEVEL_LABELS = ("なし", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０")
CANCEL_LABELS = {"0": "可能", "NO_DISPEL": "不可"}
CONDITION_LABELS = {
    "0": "無条件", "IF_HP": "自身のHPが[条件２]%以下", "IF_COMRADEHP": "仲間のHPが[条件２]%以下で仲間へ",
    "IF_SLAVENUM": "取り巻きの数が[条件２]以下", "IF_CONDITION": "自身の状態が[条件２]の時",
    "IF_COMRADECONDITION": "仲間の状態が[条件２]の時その仲間へ", "IF_RANGEATTACKED": "遠距離攻撃を受けたら",
    "IF_RUDEATTACK": "反撃不能状態時", "IF_SKILLUSE": "[条件２]を使用された場合",
    "IF_ENEMYCOUNT": "攻撃人数が[条件２]以上時", "IF_MAGICLOCKED": "魔法でロックオンされた時",
    "IF_HIDING": "ハイディング中"}


def skill(data_dir, skill_id):
    """(name, maximum level) that skillnametable.dat gives the skill, or None."""
    for line in _lines(os.path.join(data_dir, "skillnametable.dat")):
        sid, name, level = line.split(",")
        if sid == skill_id:
            return name, level
    return None


def monster(data_dir, link):
    """(id, name) of the first monster of mob_stat_db.txt with this link key, letter
    case ignored, or None."""
    for line in _lines(os.path.join(data_dir, "mob_stat_db.txt"))[1:]:
        items = line.split(",")
        if items[1].upper() == link.upper():
            return items[0], items[2]
    return None

