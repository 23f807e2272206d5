#!/usr/bin/python3
"""SIGTERM with an unsaved update, then the power goes: the update comes back.

The data folder and the state folder are on the forgetful file system, whose sync
of the journal takes a while. The real editor makes one update; SIGTERM comes while
the journal's sync is under way; the editor ends by itself, and the power is cut at
that moment. The next start, on what the disk kept, asks about 1 update: an editor
that ended before its journal was on the disk would have lost it."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

import harness
from harness import DATA_FILES, Editor, MAIN_CAPTION, check, wait_for
from dialogs import wait_for_box
import atspi_view
from main_window_view import ACCESSIBILITY_ENV, MainWindowView
from test_recovery import RECOVERY_TITLE, update_rate

SLOW_SYNC_MS = 3000
JOURNALS = "/state/skill-npc-editor/*.journal"
# The question's title as the recovery test knows it; its count here is one record.
RECOVERY_TEXT = ("変更したレコード 1 件",)


class ForgetfulMount:
    """The forgetful file system on a backing folder, mounted until cut or unmounted."""

    def __init__(self, program, backing, mount_point, options=()):
        self.log_path = mount_point + ".log"
        self.process = subprocess.Popen(
            [program, backing, mount_point, "--log", self.log_path, *options],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        said = self.process.stdout.readline().strip()
        check(said == "mounted", f"the forgetful file system did not mount: {said!r}")

    def operations(self):
        with open(self.log_path, encoding="utf-8") as log:
            return [line.split() for line in log]

    def end(self, how):
        if self.process.poll() is None:
            self.process.send_signal(how)
        said = self.process.stdout.readline().strip()
        check(self.process.wait(timeout=harness.DEADLINE) == 0 and said,
              "the forgetful file system did not end cleanly")
        return said


def launch(args, root, mount_point, name):
    env = dict(os.environ, **ACCESSIBILITY_ENV)
    env.pop("QT_QPA_PLATFORM", None)
    env["XDG_STATE_HOME"] = os.path.join(mount_point, "state")
    editor = Editor(args.program, os.path.join(mount_point, "data"), env,
                    os.path.join(root, f"{name}.log"))
    return editor, editor.window_titled(MAIN_CAPTION)


def test(args):
    program = os.environ.get("SKILLDB_FORGETFUL_FS")
    check(program and os.access(program, os.X_OK), f"no forgetful file system: {program!r}")
    root = tempfile.mkdtemp(prefix="skilldb-power-")
    backing, mount_point = os.path.join(root, "backing"), os.path.join(root, "mnt")
    editors, mounts = [], []
    try:
        os.makedirs(os.path.join(backing, "data"))
        os.makedirs(os.path.join(backing, "state"), mode=0o700)
        os.mkdir(mount_point)
        for file in DATA_FILES:
            shutil.copyfile(os.path.join(args.data, file), os.path.join(backing, "data", file))

        mount = ForgetfulMount(program, backing, mount_point,
                               ["--slow-sync", f"{JOURNALS}:{SLOW_SYNC_MS}"])
        mounts.append(mount)
        editor, window = launch(args, root, mount_point, "ended")
        editors.append(editor)
        update_rate(MainWindowView(editor, window), "4321")
        wait_for(lambda: any(o[0] == "waiting" for o in mount.operations()),
                 "the journal's sync to begin")
        os.kill(editor.pid, signal.SIGTERM)
        code = editor.wait_exit("the editor to end on SIGTERM", deadline=harness.DEADLINE * 2)
        said = mount.end(signal.SIGUSR1)  # the power goes as the editor has ended
        check(code == 128 + signal.SIGTERM, f"the editor ended with exit code {code}")
        check(said == "cut", f"the forgetful file system said {said!r}")
        journals = os.path.join(backing, "state", "skill-npc-editor")
        kept = [name for name in os.listdir(journals) if name.endswith(".journal")] \
            if os.path.isdir(journals) else []
        check(kept and os.path.getsize(os.path.join(journals, kept[0])) > 0,
              "the journal of the update was not on the disk when the power went")

        mounts.append(ForgetfulMount(program, backing, mount_point))
        editor, _ = launch(args, root, mount_point, "next")
        editors.append(editor)
        wait_for_box(atspi_view.import_pyatspi(), editor, RECOVERY_TITLE, RECOVERY_TEXT)
    except harness.Failure:
        for editor in editors:
            print(f"--- output of editor pid {editor.pid} ---\n{editor.log()}")
        raise
    finally:
        for editor in editors:
            editor.kill()
        for mount in mounts:
            if mount.process.poll() is None:
                mount.end(signal.SIGTERM)
        shutil.rmtree(root, ignore_errors=True)


def why_no_mount(program):
    """Why the forgetful file system cannot run here; None when it can."""
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse on this machine: nothing can be mounted"
    if os.geteuid() == 0 or not program:
        return None  # root mounts itself: a failure is the test's
    # A user mounts through fusermount3, which a machine may not allow.
    probe = tempfile.mkdtemp(prefix="forgetful-probe-")
    try:
        os.mkdir(os.path.join(probe, "backing"))
        os.mkdir(os.path.join(probe, "mnt"))
        ForgetfulMount(program, os.path.join(probe, "backing"),
                       os.path.join(probe, "mnt")).end(signal.SIGTERM)
        return None
    except harness.Failure:
        return (f"this user (uid {os.geteuid()}) cannot mount FUSE here: /dev/fuse and "
                "fusermount3 refused a trial mount")
    finally:
        shutil.rmtree(probe, ignore_errors=True)


def main():
    why = why_no_mount(os.environ.get("SKILLDB_FORGETFUL_FS"))
    if why:
        print(f"skipped: {why}")
        sys.exit(harness.SKIP)
    harness.main(test)


if __name__ == "__main__":
    main()
