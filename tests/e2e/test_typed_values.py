#!/usr/bin/python3
"""Values as the user types them into the real window, on the sample data, checked on
the file's bytes.

Full-width digits, typed by the keyboard as an input method commits them, are the
digits they are: 「１２３」 in スキル使用確立 shows and stores 123, 「３」 in the page box shows
page 3 and reads 3. An update of a record that holds a value the window cannot show
asks first, naming the field with the stored value and the window's: Return keeps the
stored value and stores the user's change, 画面の値で更新 (Alt+W) stores what the window
shows, Escape stores nothing."""

import harness
from harness import Scenario, check, windows_titled
from dialogs import check_buttons, lines_of, wait_for_box
from test_editing import as_the_editor_holds, start_on_page_one
from main_window_view import records

DATABASE = "skill_npc_db.txt"
QUESTION_TITLE = "変更していない項目"
QUESTION_BUTTONS = ["レコードの値を残す(K)", "画面の値で更新(W)", "キャンセル"]


def type_slowly(view, window, control, typed, shown):
    """Types typed into control one character at a time (shown[i] after typed[i])."""
    harness.type_one_at_a_time(window, typed, lambda: view.text(control), shown, control)


def go_to_page(view, window, typed, page, fields):
    """Types a page number over the whole text of the page box."""
    view.click("Text0")
    view.wait_until(lambda: view.focused("Text0"), "the page box to take the focus")
    window.key("ctrl+a")
    type_slowly(view, window, "Text0", typed, [str(page)])
    view.wait_until(lambda: view.shows_record(page, fields), f"page {page} after {typed!r}")


def type_rate(view, window, typed, shown):
    """Clicks スキル使用確立 (which selects its whole text), types, and leaves it by Tab."""
    view.click("Text1P")
    view.wait_until(lambda: view.focused("Text1P")
                    and view.selected_text_range("Text1P") == (0, len(view.text("Text1P"))),
                    "スキル使用確立 to take the focus with its whole text selected")
    type_slowly(view, window, "Text1P", typed, shown)
    window.key("Tab")
    view.wait_until(lambda: not view.focused("Text1P"), "the focus to leave スキル使用確立")


def answer_question(view, editor, holding, key):
    """Waits for the update's question naming holding, checks its buttons, answers."""
    question, tree = wait_for_box(view.pyatspi, editor, QUESTION_TITLE, holding)
    check_buttons(tree, QUESTION_BUTTONS)
    named = [line for line in lines_of(tree) if line.startswith("・")]
    check(len(named) == 1, f"the question names {named}, expected one field")
    question.key(key)
    harness.wait_for(lambda: not question.exists() or not question.shown(),
                     "the question to close")
    editor.wait_idle("the update to end")


def test(args):
    with Scenario(args.program, args.data, "typed-values") as scenario:
        scenario.watch_idle()
        old, table, editor, window, view = start_on_page_one(scenario)
        check(len(table) > 5, "the sample data needs pages 2 to 4")

        # Page 1 shows every value: its update asks nothing.
        type_rate(view, window, "１２３", ["1", "12", "123"])
        check(view.text("Text1P") == "123", f"leaving the box made {view.text('Text1P')!r}")
        view.click("Command1")

        # The page box takes a full-width digit; the update of page 1 asked nothing,
        # or the question would hold the window before the page box took the typing.
        go_to_page(view, window, "３", 3, table[3])
        check(not windows_titled(QUESTION_TITLE), "the update of page 1 asked a question")

        # Page 3: a link key of no monster. Return keeps it and stores the new rate.
        type_rate(view, window, "４５", ["4", "45"])
        view.click("Command1")
        answer_question(view, editor, (f"「{table[3][0]}」", "モンスター名"), "Return")

        # Page 2: a level above the skill's maximum. Alt+W stores the window's level.
        go_to_page(view, window, "２", 2, table[2])
        view.click("Command1")
        answer_question(view, editor, (f"「{table[2][3]}」", "スキルレベル"), "alt+w")

        # Page 4: a state of no entry. Escape stores nothing, the typed rate neither.
        go_to_page(view, window, "４", 4, table[4])
        type_rate(view, window, "７", ["7"])
        view.click("Command1")
        answer_question(view, editor, (f"「{table[4][1]}」", "状況"), "Escape")

        window.key("ctrl+w")
        scenario.wait_for_bytes(DATABASE, lambda data: data != old)
        editor.wait_idle("the save to end")
        saved = records(scenario.read_bytes(DATABASE))
        page1 = as_the_editor_holds(table[1], scenario.workdir)
        page1[4] = "123"
        page2 = as_the_editor_holds(table[2], scenario.workdir)
        page3 = list(table[3])
        page3[4] = "45"
        expected = [table[0], page1, page2, page3] + table[4:]
        for page, (got, want) in enumerate(zip(saved, expected, strict=True)):
            check(got == want, f"the file's page {page} holds {got}, expected {want}")
        check(page2[3] != table[2][3], "page 2's level was not above its skill's maximum")


if __name__ == "__main__":
    harness.main(test)
