#!/usr/bin/python3
"""A data file that is no regular file (a named pipe, a link to /dev/zero, a socket,
a folder) ends in the startup dialog at once, never in a hang or an endless read;
the editor then ends, and a later launch on the mended folder opens its window."""

import os
import socket

import harness
from harness import MAIN_CAPTION, check

DIALOG_TITLE = "不明なエラー"  # the startup dialog for the numbers without a title of their own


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


# What stands in the file's place, and which of the three files it replaces.
KINDS = (
    ("a named pipe", make_fifo, "skill_npc_db.txt"),
    ("a link to /dev/zero", link_to_dev_zero, "skill_npc_db.txt"),
    ("a socket", bind_socket, "skillnametable.dat"),
    ("a folder", make_folder, "mob_stat_db.txt"),
)


def test(args):
    with harness.Scenario(args.program, args.data, "not-regular") as scenario:
        no_main_window = harness.no_window_titled(MAIN_CAPTION)
        for what, make, name in KINDS:
            original = scenario.read_bytes(name)
            scenario.remove(name)
            keep = make(scenario.path(name))
            try:
                editor = scenario.launch()
                dialog = editor.window_titled(DIALOG_TITLE, guard=no_main_window)
                check(dialog.pid() in (None, editor.pid),
                      f"{what}: {dialog} belongs to pid {dialog.pid()}")
                harness.dismiss_until_exit(editor, dialog, f"the editor to end ({what})",
                                           guard=no_main_window)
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
