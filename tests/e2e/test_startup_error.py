#!/usr/bin/python3
"""Without mob_stat_db.txt the editor shows only its startup error dialog, and ends
when the dialog is closed with Return; the main window never appears."""

import harness
from harness import MAIN_CAPTION, check

DIALOG_TITLE = "ファイルオープンエラー"


def test(args):
    with harness.Scenario(args.program, args.data, "startup-error") as scenario:
        scenario.remove("mob_stat_db.txt")
        before = scenario.snapshot()
        no_main_window = harness.no_window_titled(MAIN_CAPTION)

        editor = scenario.launch()
        dialog = editor.window_titled(DIALOG_TITLE, guard=no_main_window)
        check(dialog.pid() in (None, editor.pid), f"{dialog} belongs to pid {dialog.pid()}")
        no_main_window()

        harness.dismiss_until_exit(editor, dialog, "the editor to end after its dialog was closed",
                                   guard=no_main_window)
        check(not harness.windows_titled(DIALOG_TITLE), "the dialog outlived the editor")
        check(scenario.snapshot() == before, "a failed start changed the data files")


if __name__ == "__main__":
    harness.main(test)
