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


def max_level(data_dir, skill_id):
    """The maximum level that skillnametable.dat gives the skill, or None."""
    for line in _lines(os.path.join(data_dir, "skillnametable.dat")):
        sid, _name, level = line.split(",")
        if sid == skill_id:
            return level
    return None
