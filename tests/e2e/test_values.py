#!/usr/bin/python3
"""Values put into the real window from outside the keyboard, checked on the file's
bytes: a text set over the accessibility interface (what voice control and automation
tools do) is what 更新 stores; a 40 000-character value is kept whole; a tab is refused
with the field named and nothing stored. Qt's own texts are Japanese: the add
question's buttons read はい / いいえ."""

import harness
from harness import Scenario, check, wait_for
from dialogs import MESSAGE_TITLE, check_buttons, wait_for_box
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, records

DATABASE = "skill_npc_db.txt"
LONG_VALUE = "7" * 40000


def set_text(view, control, text):
    """Sets the box's whole text as an assistive tool does, and waits for it to show."""
    view.controls[control].queryEditableText().setTextContents(text)
    view.wait_until(lambda: view.text(control) == text, f"{control} to hold the set text")


def update_and_save(scenario, editor, view, window, old):
    view.click("Command1")
    view.wait_until(lambda: view.enabled("Command3"), "更新 to enable データベースへ保存")
    window.key("ctrl+w")
    scenario.wait_for_bytes(DATABASE, lambda data: data != old)
    editor.wait_idle("the save to end")
    return scenario.read_bytes(DATABASE)


def test(args):
    with Scenario(args.program, args.data, "values") as scenario:
        scenario.env.update(ACCESSIBILITY_ENV)
        scenario.watch_idle()
        old = scenario.read_bytes(DATABASE)
        editor, window = scenario.launch_main_window()
        view = MainWindowView(editor, window)

        # Set over the accessibility interface, stored by 更新, written by Ctrl+W.
        set_text(view, "Text1P", "4321")
        set_text(view, "Text1F", LONG_VALUE)
        saved = update_and_save(scenario, editor, view, window, old)
        fields = records(saved)[1]
        check(fields[4] == "4321", f"the file's rate is {fields[4]!r}, not the set text")
        check(fields[9] == LONG_VALUE,
              f"the file's condition value has {len(fields[9])} characters, not 40 000")

        # A tab is refused, naming the field; nothing is stored.
        set_text(view, "Text1F", "10\t20")
        view.click("Command1")
        refusal, _ = wait_for_box(view.pyatspi, editor, MESSAGE_TITLE,
                                  ("「使用条件２」", "制御文字(タブ)"))
        refusal.key("Return")
        wait_for(lambda: not refusal.exists() or not refusal.shown(), "the refusal to close")
        editor.wait_idle("the refused update to end")
        check(editor.running() and scenario.read_bytes(DATABASE) == saved,
              "the refused update ended the editor or wrote the file")

        # The add question with Qt's own buttons in Japanese; いいえ changes nothing.
        set_text(view, "Text1F", "0")  # the add would refuse the tab before it asks
        view.click("Command2")
        question, tree = wait_for_box(view.pyatspi, editor, "新規項目追加", ("よろしいですか",))
        check_buttons(tree, ["はい(Y)", "いいえ(N)"])
        question.key("alt+n")
        wait_for(lambda: not question.exists() or not question.shown(), "the question to close")
        editor.wait_idle("the declined add to end")
        check(scenario.read_bytes(DATABASE) == saved, "いいえ changed the file")


if __name__ == "__main__":
    harness.main(test)
