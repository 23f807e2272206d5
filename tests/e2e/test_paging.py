#!/usr/bin/python3
"""Paging and picking through the real window, on the sample data.

The page buttons and their shortcuts, digits typed into the page number, a click and
an arrow key on the record list each show the page the file holds for that number; a
keyboard pick in a drop-down list changes its shown entry and sets off its cascade, and
showing a page again puts the record's own values back. Every step waits for what the
window publishes over AT-SPI.
"""

import harness
from harness import Scenario, check
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, records, sample_record

CONDITION_NONE = "無条件"


def pick_with_keyboard(view, control, key, expected):
    """Opens the drop-down list with a click, moves with `key` and takes the entry
    with Return, the way a user picks without the mouse wheel."""
    view.click(control)
    view.wait_until(lambda: view.expanded(control), f"{control} to open its entries")
    view.window.key(key)
    view.window.key("Return")
    view.wait_until(lambda: not view.expanded(control) and view.text(control) == expected,
                    f"{control} to show the picked entry {expected!r}")


def test(args):
    with Scenario(args.program, args.data, "paging") as scenario:
        scenario.env.update(ACCESSIBILITY_ENV)
        before = scenario.snapshot()
        table = records(before["skill_npc_db.txt"])
        editor, window = scenario.launch_main_window()
        view = MainWindowView(editor, window)

        def expect_page(page, how):
            view.wait_until(lambda: view.shows_record(page, table[page]),
                            f"page {page} (record {page + 1} of the file) after {how}")

        def expect_own_labels(page):
            """The state and condition lists show the record's own codes."""
            fields = dict(zip(sample_record.SKILL_FIELDS, table[page], strict=True))
            state = sample_record.STATE_LABELS[fields["state"].upper()]
            condition = sample_record.CONDITION_LABELS[fields["condition"].upper()]
            view.wait_until(lambda: (view.text("Combo1A"), view.text("Combo1E")) == (state, condition),
                            f"page {page} to show its state {state!r} and condition {condition!r}")

        expect_page(1, "startup")
        check(view.row(0).name == "Link ID Name", f"row 0 of the record list reads {view.row(0).name!r}")
        expect_own_labels(1)

        # Picks with the keyboard: the next state; then "無条件", whose cascade writes "0"
        # into the condition value, which shows the pick reached the editor as a choice.
        states = view.entries("Combo1A")
        shown = states.index(view.text("Combo1A"))
        key, target = ("Down", shown + 1) if shown + 1 < len(states) else ("Up", shown - 1)
        pick_with_keyboard(view, "Combo1A", key, states[target])
        check(table[1][8] != "0" and table[1][9] != "0",
              "page 1 of the sample data must have a condition and a value other than 0")
        pick_with_keyboard(view, "Combo1E", "Home", CONDITION_NONE)
        view.wait_until(lambda: view.text("Text1F") == "0", "使用条件２ to become 0 after 無条件")

        # Next and previous, by button and by shortcut; a page shown again drops the picks.
        view.click("Command1F")
        expect_page(2, '">>"')
        expect_own_labels(2)
        window.key("ctrl+d")
        expect_page(1, "Ctrl+D")
        expect_own_labels(1)
        window.key("ctrl+f")
        expect_page(2, "Ctrl+F")
        view.click("Command1D")
        expect_page(1, '"<<"')
        view.click("Command1D")  # page 0 does not exist: page 1 stays
        expect_page(1, '"<<" on page 1')
        view.click("Command1F")
        expect_page(2, '">>" once more')

        # Typing a page number: every digit shows its page at once.
        view.click("Text0")
        window.key("ctrl+a")
        window.type_text("1")
        expect_page(1, 'typing "1" over the whole page number')
        window.type_text("2")
        expect_page(12, 'typing "2" after it')

        # The record list: a click on row 7, Down from there, a click on the header row.
        for row in (0, 7):
            check(view.row_in_view(row), f"row {row} of the record list is out of its view")
        view.click_at(view.row(7))
        expect_page(7, "a click on row 7")
        window.key("Down")
        expect_page(8, "Down on the record list")
        view.click_at(view.row(0))
        expect_page(1, "a click on the header row")

        window.key("alt+F4")
        code = editor.wait_exit("the editor to end when its window is closed")
        check(code == 0, f"the editor ended with exit code {code}")
        check(scenario.snapshot() == before, "paging and picking changed the data files")


if __name__ == "__main__":
    harness.main(test)
