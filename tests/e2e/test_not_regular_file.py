#!/usr/bin/python3
"""A data file that is no regular file (a named pipe, a link to /dev/zero, a socket,
a folder) ends in the startup dialog at once, never in a hang or an endless read;
the dialog gives the error number, says for the first three that the file is no
regular file, and names the file and what stands there; the editor then ends with exit status 1, and a later launch on the
mended folder opens its window."""

import os
import socket

import harness
from harness import MAIN_CAPTION, check
import dialogs

DIALOG_TITLE = "不明なエラー"  # the startup dialog for the numbers without a title of their own
FAILED_START = 1  # the exit status of a start that ended in its dialog
EVERY_PLACE = "skill-npc-check を実行すると、すべての箇所を一覧できます"


def not_regular(name):
    return ["不明なエラーが発生しました", "エラー番号 1005",
            "通常のファイルではありません(名前付きパイプ、デバイスまたはソケットです)",
            f"{name}: 通常のファイルではありません。パイプ、デバイスまたはソケットがあります"
            " (エラー番号 1005)", EVERY_PLACE]


# A folder has always been a file that cannot be read.
def unreadable(name):
    return ["不明なエラーが発生しました", "エラー番号 75", f"{name}: ファイルを読めません (エラー番号 75)。フォルダです", EVERY_PLACE]


def make_fifo(path):
    os.mkfifo(path)
    return None


def link_to_dev_zero(path):
    os.symlink("/dev/zero", path)
    return None


def bind_socket(path):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    return server


def make_folder(path):
    os.mkdir(path)
    return None


# What stands in the file's place, which of the three files it replaces, and the
# lines of the dialog.
KINDS = (
    ("a named pipe", make_fifo, "skill_npc_db.txt", not_regular),
    ("a link to /dev/zero", link_to_dev_zero, "skill_npc_db.txt", not_regular),
    ("a socket", bind_socket, "skillnametable.dat", not_regular),
    ("a folder", make_folder, "mob_stat_db.txt", unreadable),
)


def test(args):
    with harness.Scenario(args.program, args.data, "not-regular") as scenario:
        scenario.env.update(dialogs.atspi_view.ACCESSIBILITY_ENV)
        pyatspi = dialogs.atspi_view.import_pyatspi()
        no_main_window = harness.no_window_titled(MAIN_CAPTION)
        for what, make, name, dialog_lines in KINDS:
            lines = dialog_lines(name)
            original = scenario.read_bytes(name)
            scenario.remove(name)
            keep = make(scenario.path(name))
            try:
                editor = scenario.launch()
                dialog, tree = dialogs.wait_for_box(pyatspi, editor, DIALOG_TITLE, lines[:1])
                check(dialog.pid() in (None, editor.pid),
                      f"{what}: {dialog} belongs to pid {dialog.pid()}")
                check(dialogs.lines_of(tree) == lines,
                      f"{what}: the dialog says {dialogs.lines_of(tree)}, expected {lines}")
                code = harness.dismiss_until_exit(editor, dialog, f"the editor to end ({what})",
                                                  guard=no_main_window)
                check(code == FAILED_START,
                      f"{what}: the failed start ended with exit status {code}, "
                      f"expected {FAILED_START}")
            finally:
                if keep is not None:
                    keep.close()
                if os.path.isdir(scenario.path(name)) and not os.path.islink(scenario.path(name)):
                    os.rmdir(scenario.path(name))
                else:
                    os.remove(scenario.path(name))
                with open(scenario.path(name), "wb") as f:
                    f.write(original)

            # The failed start left nothing that keeps the next launch from its window.
            editor = scenario.launch()
            window = editor.window_titled(MAIN_CAPTION,
                                          guard=harness.no_window_titled(DIALOG_TITLE))
            window.activate()
            window.key("alt+F4")
            code = editor.wait_exit(f"the editor to end when its window is closed ({what})")
            check(code == 0, f"the editor ended with exit code {code} after {what}")


if __name__ == "__main__":
    harness.main(test)
