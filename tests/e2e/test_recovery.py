#!/usr/bin/python3
"""The work a killed editor leaves comes back: two updates (pages 1 and 2), then
kill -9; the next start asks "復元する" / "破棄する" / Escape under a title of its
own, counting 2 records changed; the
restore shows both on their pages, the save on closing writes both, and the start
after that asks nothing."""

import harness
from harness import Scenario, check, holds, windows_titled
from dialogs import MESSAGE_TITLE, check_buttons, wait_for_box
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, records

DATABASE = "skill_npc_db.txt"
RECOVERY_TITLE = "保存されなかった作業の復元"
RECOVERY_TEXT = ("前回保存されなかった作業(変更したレコード 2 件)",)
RECOVERY_BUTTONS = ["復元する(R)", "破棄する(D)", "キャンセル"]
CLOSE_TEXT = ("skill_npc_db.txt へ保存していない更新があります",)


def show_page(view, window, page):
    view.click("Command1F" if page == 2 else "Command1D")
    view.wait_until(lambda: view.text("Text0") == str(page), f"page {page} to be shown")


def update_rate(view, rate, asked_by=None):
    """Sets the rate and presses 更新. On a record with a value the window cannot show
    (page 2's level is above its skill's maximum), the editor asked_by asks first:
    Return keeps the stored value."""
    view.controls["Text1P"].queryEditableText().setTextContents(rate)
    view.wait_until(lambda: view.text("Text1P") == rate, f"使用確立 to read {rate}")
    view.click("Command1")
    if asked_by is not None:
        question, _ = wait_for_box(view.pyatspi, asked_by, "変更していない項目", ("スキルレベル",))
        question.key("Return")
        harness.wait_for(lambda: not question.exists() or not question.shown(),
                         "the question about the untouched level to close")
    view.wait_until(lambda: view.enabled("Command3"), "更新 to enable データベースへ保存")


def test(args):
    with Scenario(args.program, args.data, "recovery") as scenario:
        scenario.env.update(ACCESSIBILITY_ENV)
        before = scenario.read_bytes(DATABASE)

        editor, window = scenario.launch_main_window()
        view = MainWindowView(editor, window)
        update_rate(view, "4321")
        show_page(view, window, 2)
        update_rate(view, "8765", asked_by=editor)
        editor.kill()  # kill -9: no close, no save
        check(scenario.read_bytes(DATABASE) == before, "the killed editor wrote the file")

        editor, window = scenario.launch_main_window()
        question, tree = wait_for_box(view.pyatspi, editor, RECOVERY_TITLE, RECOVERY_TEXT)
        check_buttons(tree, RECOVERY_BUTTONS)
        question.key("Return")  # the default: restore
        harness.wait_for(lambda: not question.exists() or not question.shown(),
                         "the question to close")
        view = MainWindowView(editor, window)
        check(view.text("Text1P") == "4321", f"page 1 shows the rate {view.text('Text1P')}")
        show_page(view, window, 2)
        check(view.text("Text1P") == "8765", f"page 2 shows the rate {view.text('Text1P')}")
        check(scenario.read_bytes(DATABASE) == before, "the restore wrote the file")

        window.key("alt+F4")
        closing, _ = wait_for_box(view.pyatspi, editor, MESSAGE_TITLE, CLOSE_TEXT)
        closing.key("Return")  # save and close
        code = editor.wait_exit("the editor to end after saving")
        check(code == 0, f"the editor ended with exit code {code}")
        saved = records(scenario.read_bytes(DATABASE))
        check(saved[1][4] == "4321" and saved[2][4] == "8765",
              f"the file holds the rates {saved[1][4]} and {saved[2][4]}")

        editor, window = scenario.launch_main_window()
        MainWindowView(editor, window)
        holds(lambda: not windows_titled(MESSAGE_TITLE), "no question after the save", 2)
        window.key("alt+F4")
        code = editor.wait_exit("the editor to end")
        check(code == 0, f"the editor ended with exit code {code}")


if __name__ == "__main__":
    harness.main(test)
