#!/usr/bin/python3
"""Editing through the real window, on the sample data, checked on the file's bytes.

A new rate typed into 使用確立 (its whole text selected by the click), "更新" and
Ctrl+W write the file again: the old bytes with page 1's record as the editor holds it,
the rate replaced, everything else byte for byte. "新しい項目を追加" answered Yes
appends that record as one more line, tells so, and shows it as the new last page.
"""

import os

import harness
from harness import Scenario, check
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, records, sample_record

NEW_RATE = "1234"
QUESTION_TITLE = "新規項目追加"
INFORMATION_TITLE = "skill-npc-editor"


def as_the_editor_holds(fields, data_dir):
    """The ten values the field editors hold for a stored record: link key and codes
    spelt as their lists spell them, the level within the skill's maximum. The sample's
    page 1 names a known monster and skill, so no list falls back to another entry."""
    record = dict(zip(sample_record.SKILL_FIELDS, fields, strict=True))
    with open(os.path.join(data_dir, "mob_stat_db.txt"), "rb") as f:
        monsters = f.read().decode("cp932").split("\r\n")[1:]  # entry 0: the header
    links = [line.split(",")[1] for line in monsters if line]
    same_link = [link for link in links if link.upper() == record["monsterLink"].upper()]
    skill = sample_record.skill(data_dir, record["skillId"])
    check(same_link and skill, f"the sample's page 1 must name a known monster and skill: {fields}")
    record["monsterLink"] = same_link[0]
    record["skillLevel"] = str(min(int(record["skillLevel"]), int(skill[1])))
    for field, labels in (("state", sample_record.STATE_LABELS),
                          ("cancelable", sample_record.CANCEL_LABELS),
                          ("condition", sample_record.CONDITION_LABELS)):
        check(record[field].upper() in labels, f"page 1's {field} {record[field]!r} has no entry")
        record[field] = record[field].upper()
    return [record[field] for field in sample_record.SKILL_FIELDS]


def line_of(fields):
    return (",".join(fields) + "\r\n").encode("cp932")


def start_on_page_one(scenario):
    """Starts the editor on the scenario's data, readable through the accessibility
    interface, and waits for page 1: the file's bytes, their records, the editor, its
    window and the view of it."""
    scenario.env.update(ACCESSIBILITY_ENV)
    old = scenario.read_bytes("skill_npc_db.txt")
    table = records(old)
    editor, window = scenario.launch_main_window()
    view = MainWindowView(editor, window)
    view.wait_until(lambda: view.shows_record(1, table[1]), "page 1 after startup")
    return old, table, editor, window, view


def test(args):
    with Scenario(args.program, args.data, "editing") as scenario:
        old, table, editor, window, view = start_on_page_one(scenario)
        check(table[1][4] != NEW_RATE, f"page 1 of the sample data already has the rate {NEW_RATE}")

        # A click selects the whole rate, so typing replaces it; Tab leaves the box.
        view.click("Text1P")
        rate = table[1][4]
        view.wait_until(lambda: view.focused("Text1P")
                        and view.selected_text_range("Text1P") == (0, len(rate)),
                        "使用確立 to take the focus with its whole text selected")
        window.type_text(NEW_RATE)
        view.wait_until(lambda: view.text("Text1P") == NEW_RATE, f"使用確立 to read {NEW_RATE}")
        window.key("Tab")
        view.wait_until(lambda: not view.focused("Text1P"), "the focus to leave 使用確立 on Tab")
        check(view.text("Text1P") == NEW_RATE, f"leaving 使用確立 changed it to {view.text('Text1P')!r}")

        # "更新" stores the record in memory and enables saving; Ctrl+W writes the file.
        check(not view.enabled("Command3"), "データベースへ保存 is enabled before any update")
        view.click("Command1")
        view.wait_until(lambda: view.enabled("Command3"), "更新 to enable データベースへ保存")
        check(scenario.read_bytes("skill_npc_db.txt") == old, "更新 wrote the file")
        updated = as_the_editor_holds(table[1], scenario.workdir)
        updated[4] = NEW_RATE
        lines = old.split(b"\r\n")
        lines[1] = line_of(updated)[:-2]
        saved = b"\r\n".join(lines)
        window.key("ctrl+w")
        scenario.wait_for_bytes("skill_npc_db.txt", saved)

        # "新しい項目を追加": the question (Yes is the default), the information, then the
        # shown record appended as one line and shown as the new last page.
        view.click("Command2")
        question = editor.window_titled(QUESTION_TITLE)
        question.key("Return")
        information = editor.window_titled(INFORMATION_TITLE)
        check(scenario.read_bytes("skill_npc_db.txt") == saved + line_of(updated),
              "while the information is shown the file must hold the appended line")
        information.key("Return")
        harness.wait_for(lambda: not information.exists() or not information.shown(),
                         "the information message to close")
        last_page = len(table)  # one record more than before, less the header
        view.wait_until(lambda: view.shows_record(last_page, updated),
                        f"the appended record as the new last page {last_page}")
        header_row = f"{table[0][0]}  {table[0][2]}"
        check(view.row(0).name == header_row,
              f"after the reload row 0 reads {view.row(0).name!r}, expected {header_row!r}")
        check(view.row_count() == len(table) + 1, f"the record list holds {view.row_count()} rows")

        window.key("alt+F4")
        code = editor.wait_exit("the editor to end when its window is closed")
        check(code == 0, f"the editor ended with exit code {code}")
        check(scenario.read_bytes("skill_npc_db.txt") == saved + line_of(updated),
              "closing the window changed skill_npc_db.txt")


if __name__ == "__main__":
    harness.main(test)
