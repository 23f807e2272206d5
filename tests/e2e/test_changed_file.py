#!/usr/bin/python3
"""A save over a file that another program changed since the editor read it asks first.

"更新" on page 1 of the sample data, then another program appends a line. Ctrl+W asks,
naming the file, whether to overwrite: Escape (cancel) writes nothing and the other
program's line stays; Ctrl+W again and "上書きする" (Alt+O) writes the editor's table
over it. A third Ctrl+W, nobody else having touched the file, writes without a question.
"""

import os

import harness
from harness import Scenario, check
from test_editing import as_the_editor_holds, line_of, start_on_page_one

QUESTION_TITLE = "モンスタースキルDB 編集"
OTHER_PROGRAMS_LINE = b"MOB_OTHER,IDLE_ST,1,1,1,1,1,0,0,\r\n"


def test(args):
    with Scenario(args.program, args.data, "changed-file") as scenario:
        scenario.watch_idle()
        old, table, editor, window, view = start_on_page_one(scenario)
        view.click("Command1")
        view.wait_until(lambda: view.enabled("Command3"), "更新 to enable データベースへ保存")
        lines = old.split(b"\r\n")
        lines[1] = line_of(as_the_editor_holds(table[1], scenario.workdir))[:-2]
        saved = b"\r\n".join(lines)

        changed = old + OTHER_PROGRAMS_LINE
        with open(scenario.path("skill_npc_db.txt"), "ab") as f:
            f.write(OTHER_PROGRAMS_LINE)

        # Cancel: nothing is written, the window stays.
        window.key("ctrl+w")
        question = editor.window_titled(QUESTION_TITLE)
        question.key("Escape")
        harness.wait_for(lambda: not question.exists() or not question.shown(),
                         "the question to close on Escape")
        editor.wait_idle("the cancelled save to end")
        check(scenario.read_bytes("skill_npc_db.txt") == changed,
              "a cancelled save changed skill_npc_db.txt")
        check(editor.running(), "the editor ended after a cancelled save")

        # Overwrite: the editor's table replaces the other program's bytes.
        window.key("ctrl+w")
        question = editor.window_titled(QUESTION_TITLE)
        question.key("alt+o")
        scenario.wait_for_bytes("skill_npc_db.txt", saved)
        editor.wait_idle("the overwriting save to end")

        # Nobody else touched the file: the next save asks nothing.
        def written():
            status = os.stat(scenario.path("skill_npc_db.txt"))
            return (status.st_ino, status.st_mtime_ns)
        before = written()
        window.key("ctrl+w")
        harness.wait_for(
            lambda: written() != before,
            "the second save to write the file",
            guard=harness.no_window_titled(QUESTION_TITLE))
        editor.wait_idle("the second save to end")
        check(scenario.read_bytes("skill_npc_db.txt") == saved, "the second save wrote other bytes")

        window.key("alt+F4")
        code = editor.wait_exit("the editor to end when its window is closed")
        check(code == 0, f"the editor ended with exit code {code}")


if __name__ == "__main__":
    harness.main(test)
