#!/usr/bin/python3
"""On the sample data the editor shows its main window, and the window stays."""

import harness
from harness import MAIN_CAPTION, check


def test(args):
    with harness.Scenario(args.program, args.data, "main-window") as scenario:
        before = scenario.snapshot()
        no_error_dialog = harness.no_window_titled("ファイルオープンエラー")
        no_unknown_error = harness.no_window_titled("不明なエラー")

        def no_dialog():
            no_error_dialog()
            no_unknown_error()

        editor = scenario.launch()
        window = editor.window_titled(MAIN_CAPTION, guard=no_dialog)
        check(window.pid() == editor.pid, f"{window} belongs to pid {window.pid()}")
        window.activate()
        harness.holds(lambda: editor.running() and window.shown(), "the shown main window", 2)
        no_dialog()

        # Closing the window (the window manager's Alt+F4) ends the program, asking nothing.
        window.key("alt+F4")
        code = editor.wait_exit("the editor to end when its window is closed", guard=no_dialog)
        check(code == 0, f"the editor ended with exit code {code}")
        check(scenario.snapshot() == before, "starting and closing the editor changed its data files")


if __name__ == "__main__":
    harness.main(test)
