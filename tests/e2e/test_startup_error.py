#!/usr/bin/python3
"""Without mob_stat_db.txt the editor shows only its startup error dialog, which says
that a file is missing and which, and ends with exit status 1 when the dialog is
closed with Return; the main window never appears."""

import harness
from harness import MAIN_CAPTION, check
import dialogs

DIALOG_TITLE = "ファイルオープンエラー"
DIALOG_LINES = ["プログラム起動に必要なデータベースファイルが見つかりません",
                "必要なデータベース全てを実行フォルダへ用意して下さい",
                "mob_stat_db.txt: ファイルがありません (エラー番号 53)",
                "skill-npc-check を実行すると、すべての箇所を一覧できます"]
FAILED_START = 1  # the exit status of a start that ended in its dialog


def test(args):
    with harness.Scenario(args.program, args.data, "startup-error") as scenario:
        scenario.env.update(dialogs.atspi_view.ACCESSIBILITY_ENV)
        pyatspi = dialogs.atspi_view.import_pyatspi()
        scenario.remove("mob_stat_db.txt")
        before = scenario.snapshot()
        no_main_window = harness.no_window_titled(MAIN_CAPTION)

        editor = scenario.launch()
        dialog, tree = dialogs.wait_for_box(pyatspi, editor, DIALOG_TITLE, DIALOG_LINES[:1])
        check(dialog.pid() in (None, editor.pid), f"{dialog} belongs to pid {dialog.pid()}")
        check(dialogs.lines_of(tree) == DIALOG_LINES,
              f"the dialog says {dialogs.lines_of(tree)}, expected {DIALOG_LINES}")
        no_main_window()

        code = harness.dismiss_until_exit(editor, dialog,
                                          "the editor to end after its dialog was closed",
                                          guard=no_main_window)
        check(code == FAILED_START, f"the failed start ended with exit status {code}, "
              f"expected {FAILED_START}")
        check(not harness.windows_titled(DIALOG_TITLE), "the dialog outlived the editor")
        check(scenario.snapshot() == before, "a failed start changed the data files")


if __name__ == "__main__":
    harness.main(test)
