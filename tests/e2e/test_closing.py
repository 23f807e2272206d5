#!/usr/bin/python3
"""Closing the real window with updates the file does not hold: the window manager's
close (Alt+F4) asks "保存して閉じる" / "保存せずに閉じる" / "キャンセル", naming the file.
Each answer is checked on the file's bytes and on whether the editor keeps running:
saving writes the update and ends, closing without saving ends and leaves the file,
Escape keeps the window with the update, and a save that fails keeps the window open
with its message, until a later save on closing succeeds."""

import os

import harness
from harness import Scenario, check, wait_for
from dialogs import MESSAGE_TITLE, check_buttons, wait_for_box
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, records

DATABASE = "skill_npc_db.txt"
QUESTION_TEXT = ("skill_npc_db.txt へ保存していない更新があります",)
QUESTION_BUTTONS = ["保存して閉じる(S)", "保存せずに閉じる(N)", "キャンセル"]
SAVE_FAILED_TEXT = ("skill_npc_db.txt を保存できませんでした",)


def start_with_update(scenario, rate):
    """The editor on the sample data with page 1's rate updated in memory (set over
    the accessibility interface, stored with 更新)."""
    scenario.env.update(ACCESSIBILITY_ENV)
    editor, window = scenario.launch_main_window()
    view = MainWindowView(editor, window)
    view.controls["Text1P"].queryEditableText().setTextContents(rate)
    view.wait_until(lambda: view.text("Text1P") == rate, f"使用確立 to read {rate}")
    view.click("Command1")
    view.wait_until(lambda: view.enabled("Command3"), "更新 to enable データベースへ保存")
    return editor, window, view


def ask_to_close(editor, window, view):
    window.key("alt+F4")
    question, tree = wait_for_box(view.pyatspi, editor, MESSAGE_TITLE, QUESTION_TEXT)
    check_buttons(tree, QUESTION_BUTTONS)
    return question


def rate_in_file(scenario):
    return records(scenario.read_bytes(DATABASE))[1][4]


def ends_cleanly(editor):
    code = editor.wait_exit("the editor to end after the answer")
    check(code == 0, f"the editor ended with exit code {code}")


def save(scenario):
    editor, window, view = start_with_update(scenario, "4321")
    ask_to_close(editor, window, view).key("Return")  # the default: save and close
    ends_cleanly(editor)
    check(rate_in_file(scenario) == "4321", f"the file's rate is {rate_in_file(scenario)}")


def discard(scenario):
    old = scenario.read_bytes(DATABASE)
    editor, window, view = start_with_update(scenario, "4321")
    ask_to_close(editor, window, view).key("alt+n")
    ends_cleanly(editor)
    check(scenario.read_bytes(DATABASE) == old, "closing without saving changed the file")


def cancel(scenario):
    old = scenario.read_bytes(DATABASE)
    editor, window, view = start_with_update(scenario, "4321")
    question = ask_to_close(editor, window, view)
    question.key("Escape")
    wait_for(lambda: not question.exists() or not question.shown(), "the question to close")
    check(editor.running() and window.shown(), "Escape closed the editor")
    check(scenario.read_bytes(DATABASE) == old, "Escape changed the file")
    check(view.text("Text1P") == "4321", "the update is gone from the window")
    # The update is still unsaved: the next close asks again.
    ask_to_close(editor, window, view).key("Return")
    ends_cleanly(editor)
    check(rate_in_file(scenario) == "4321", f"the file's rate is {rate_in_file(scenario)}")


def failing_save(scenario):
    old = scenario.read_bytes(DATABASE)
    editor, window, view = start_with_update(scenario, "4321")
    # The working folder replaced by a plain file: nobody, root included, can save.
    moved = scenario.workdir + ".moved"
    os.rename(scenario.workdir, moved)
    with open(scenario.workdir, "wb") as f:
        f.write(b"not a folder")
    ask_to_close(editor, window, view).key("Return")
    failure, _ = wait_for_box(view.pyatspi, editor, MESSAGE_TITLE, SAVE_FAILED_TEXT)
    failure.key("Return")
    wait_for(lambda: not failure.exists() or not failure.shown(), "the failure message to close")
    check(editor.running() and window.shown(), "a failed save on closing closed the editor")
    os.remove(scenario.workdir)
    os.rename(moved, scenario.workdir)
    check(scenario.read_bytes(DATABASE) == old, "the failed save changed the file")
    ask_to_close(editor, window, view).key("Return")
    ends_cleanly(editor)
    check(rate_in_file(scenario) == "4321", f"the file's rate is {rate_in_file(scenario)}")


CASES = [save, discard, cancel, failing_save]


def test(args):
    failed = []
    for case in CASES:
        try:
            with Scenario(args.program, args.data, f"closing-{case.__name__}") as scenario:
                case(scenario)
            print(f"ok: {case.__name__}")
        except harness.Failure as failure:
            print(f"FAILED: {case.__name__}: {failure}")
            failed.append(case.__name__)
    check(not failed, f"failed cases: {', '.join(failed)}")


if __name__ == "__main__":
    harness.main(test)
