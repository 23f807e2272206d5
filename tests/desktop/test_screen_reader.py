"""The editor as Orca reads it: the real screen reader beside the real window.

What a user hears is what Orca writes as its speech output. On the sample data:
the record list speaks its selected row when it takes the focus and the new row on
each move; a drop-down list speaks its caption with the entry it shows, and each
new entry it moves to; 更新, undo, redo and the save say what became unsaved or
saved without being asked; and a row with unsaved changes is read with its mark.
"""

import tempfile

import harness
from harness import Scenario, check, wait_for
from main_window_view import MainWindowView
import atspi_view
import screen_reader

UNSAVED = "保存していない変更があります"
ALL_SAVED = "すべての変更が保存されています"
# Orca reads a row's mark right after its text: a row read without it for this long
# has none (an observation, not a wait for the program).
MARK_READ_WITHIN = 1.5


def row_text(table, page):
    fields = table[page]
    return f"{fields[0]}  {fields[2]}"


def starts(text):
    return lambda line: line.startswith(text)


def contains(*texts):
    return lambda line: all(t in line for t in texts)


def test(args):
    missing = screen_reader.missing_programs()
    check(not missing, f"{missing} not installed (scripts/install-deps installs them)")
    if screen_reader.other_orca_running():
        print("skipped: another Orca of this user runs, and Orca runs once a user")
        raise SystemExit(harness.SKIP)
    root = tempfile.mkdtemp(prefix="skilldb-orca-")
    with screen_reader.ScreenReader(root) as orca, \
            Scenario(args.program, args.data, name="orca") as scenario:
        scenario.env.update(atspi_view.ACCESSIBILITY_ENV)
        with open(scenario.path("skill_npc_db.txt"), "rb") as f:
            table = [line.split(",") for line in
                     f.read().decode("cp932").replace("\r\n", "\n").split("\n") if line]
        mark = orca.mark()
        editor, window = scenario.launch_main_window()
        view = MainWindowView(editor, window)

        # The record list has the focus at the start: its selected row is read.
        orca.wait_spoken(starts(row_text(table, 1)), "the row of page 1 at the start", mark)
        for key, page in (("Down", 2), ("Down", 3), ("Up", 2), ("Up", 1)):
            mark = orca.mark()
            window.key(key)
            orca.wait_spoken(starts(row_text(table, page)), f"the row of page {page} on {key}",
                             mark)

        # A drop-down list: its caption and its entry on focus, each new entry on a move.
        mark = orca.mark()
        window.key("Tab")
        view.wait_until(lambda: view.focused("Combo1N"), "モンスター名 to take the focus")
        shown = view.text("Combo1N")
        orca.wait_spoken(contains("モンスター名", "combo box"), "the caption of モンスター名", mark)
        orca.wait_spoken(contains(shown), f"the entry {shown!r} of モンスター名", mark)
        for key in ("Down", "Down", "Up"):
            before = view.text("Combo1N")
            mark = orca.mark()
            window.key(key)
            now = view.wait_until(lambda: (lambda t: t if t != before else None)(
                view.text("Combo1N")), f"モンスター名 to move on {key}")
            orca.wait_spoken(contains(now), f"the new entry {now!r} of モンスター名", mark)

        # 更新: the record of page 1 is unsaved, said at once.
        mark = orca.mark()
        view.click("Command1")
        orca.wait_spoken(contains("1ページ", UNSAVED), "page 1 unsaved after 更新", mark)
        check("*" in window.title(), f"the caption has no mark after 更新: {window.title()!r}")

        # Its row reads with the mark, a row without changes without it. Tab goes round
        # to the record list; each Tab waits for the focus to move on, since what Orca
        # says of one control may arrive after the next Tab was sent.
        def focus_now():
            return next((name for name in view.controls if view.focused(name)), None)

        for _ in range(len(view.controls)):
            if view.focused("List1N"):
                break
            before = focus_now()
            mark = orca.mark()
            window.key("Tab")
            view.wait_until(lambda: focus_now() not in (None, before),
                            f"Tab to take the focus on from {before}")
        check(view.focused("List1N"), "Tab from 更新 does not come back to the record list")
        orca.wait_spoken(starts(row_text(table, 1)), "the row of page 1 on focus", mark)
        orca.wait_spoken(contains(UNSAVED), "the mark of the unsaved row of page 1", mark)
        mark = orca.mark()
        window.key("Down")
        orca.wait_spoken(starts(row_text(table, 2)), "the row of page 2", mark)
        orca.holds_silent_about(contains(UNSAVED), "the row of page 2 as unsaved", mark,
                                MARK_READ_WITHIN)
        mark = orca.mark()
        window.key("Up")
        orca.wait_spoken(starts(row_text(table, 1)), "the row of page 1", mark)
        orca.wait_spoken(contains(UNSAVED), "the mark of the unsaved row of page 1", mark)

        # Undo gives the record the file's values again; redo takes it back.
        for key, expected in (("ctrl+z", ("1ページ", "ファイルの内容と同じです", "保存していない変更はありません")),
                              ("ctrl+y", ("1ページ", UNSAVED))):
            mark = orca.mark()
            window.key(key)
            orca.wait_spoken(contains(*expected), f"what {key} changed", mark)

        # The save: everything is saved.
        mark = orca.mark()
        window.key("ctrl+w")
        orca.wait_spoken(contains(ALL_SAVED), "the save", mark)
        wait_for(lambda: "*" not in window.title(), "the caption's mark to go after the save")
        print("Orca spoke:", orca.spoken())


if __name__ == "__main__":
    harness.main(test)
