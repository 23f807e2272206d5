"""The launcher of the desktop entry: given a file (a file manager's "Open with" on
skill_npc_db.txt) it starts the editor in that file's folder, and never hands the
path to the editor. A folder without the data files gets the startup error dialog.
Given nothing (the desktop menu) it asks for the folder, opening at the one chosen
last time: its accept button starts the editor there, a cancel starts nothing; while
an editor runs it asks nothing and brings that editor forward."""

import os
import shutil
import subprocess

import harness
from harness import Editor, Scenario, check

OPEN_ERROR_TITLE = "ファイルオープンエラー"
NOTICE_TITLE = "モンスタースキルDB 編集"  # the title of the editor's messages
FOLDER_QUESTION_TITLE = "作業フォルダの選択（skill_npc_db.txt などのあるフォルダ）"


class LaunchedEditor(Editor):
    """The editor started through the launcher, which replaces itself by the editor,
    so the launcher's process is the editor's."""

    def __init__(self, launcher, arguments, cwd, env, log_path):  # noqa: super not called
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            [launcher, *arguments], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
            stdout=self._log, stderr=subprocess.STDOUT, start_new_session=True,
        )
        self.pid = self.process.pid

    def working_folder(self):
        return os.readlink(f"/proc/{self.pid}/cwd")

    def arguments(self):
        with open(f"/proc/{self.pid}/cmdline", "rb") as f:
            return f.read().split(b"\0")[1:-1]


def folder_with_data(scenario, name):
    """A folder with the sample data, its name with blanks and a leading dash."""
    folder = os.path.join(scenario.root, name)
    shutil.copytree(scenario.workdir, folder)
    return folder


def test(args):
    launcher = os.environ.get("SKILLDB_LAUNCHER")
    check(launcher and os.access(launcher, os.X_OK), f"no launcher: {launcher!r}")
    with Scenario(args.program, args.data, name="launcher") as scenario:
        data = folder_with_data(scenario, "-data with blanks")
        empty = os.path.join(scenario.root, "no data here")
        os.mkdir(empty)
        os.mkdir(os.path.join(scenario.root, "elsewhere"))
        # (what, arguments, the launcher's own folder, HOME, folder expected, window expected)
        cases = (
            ("Open with on skill_npc_db.txt, relative path",
             ["-data with blanks/skill_npc_db.txt"], scenario.root, empty, data, harness.MAIN_CAPTION),
            ("Open with, absolute path", [os.path.join(data, "skill_npc_db.txt")],
             os.path.join(scenario.root, "elsewhere"), empty, data, harness.MAIN_CAPTION),
            ("a folder", [data], "/", empty, data, harness.MAIN_CAPTION),
            ("a file in a folder without the data", [os.path.join(empty, "skill_npc_db.txt")],
             data, data, empty, OPEN_ERROR_TITLE),
        )
        for index, (what, arguments, cwd, home, folder, title) in enumerate(cases):
            env = dict(scenario.env, HOME=home, SKILL_NPC_EDITOR=args.program)
            log = os.path.join(scenario.logdir, f"launch-{index}.log")
            editor = LaunchedEditor(launcher, arguments, cwd, env, log)
            scenario.editors.append(editor)
            editor.window_titled(title)
            check(editor.working_folder() == folder,
                  f"{what}: the editor runs in {editor.working_folder()!r}, expected {folder!r}")
            check(editor.arguments() == [],
                  f"{what}: the editor got the arguments {editor.arguments()}")
            print(f"ok: {what}: {title} in {os.path.basename(folder)!r}")
            editor.kill()
        from_the_menu(launcher, args, scenario, data)


def remembered(scenario, folder):
    """An XDG configuration folder whose launcher settings remember the folder."""
    config = os.path.join(scenario.root, "config")
    os.makedirs(os.path.join(config, "skill-npc-editor"), exist_ok=True)
    with open(os.path.join(config, "skill-npc-editor", "launcher.conf"), "w",
              encoding="utf-8") as f:
        f.write(f"[General]\nlastFolder={folder}\n")
    return config


def while_running(launcher, scenario, env, editor):
    """From the menu while the editor runs, minimized: no question, no notice of another
    folder (the launch names none), and the editor window restored and in front."""
    window = editor.window_titled(harness.MAIN_CAPTION)
    window.minimize()
    again = LaunchedEditor(launcher, [], "/", env, os.path.join(scenario.logdir, "menu-again.log"))
    scenario.editors.append(again)
    guard = harness.no_window_titled(FOLDER_QUESTION_TITLE)
    code = again.wait_exit("the launch from the menu to end", guard=guard)
    check(code == 0, f"the launch from the menu ended with {code}: {again.log()}")
    harness.wait_for(window.in_front, "the running editor in front", guard=guard)
    harness.holds(lambda: not harness.windows_titled(NOTICE_TITLE),
                  "no notice of another folder", 1.0)
    print("ok: from the menu while the editor runs")


def from_the_menu(launcher, args, scenario, data):
    """No file: the folder question opens at the remembered folder; Return accepts it
    and the editor starts there, Escape starts nothing."""
    env = dict(scenario.env, HOME=scenario.root, XDG_CONFIG_HOME=remembered(scenario, data),
               SKILL_NPC_EDITOR=args.program)
    for key, what in (("Escape", "from the menu, cancelled"),
                      ("Return", "from the menu, the remembered folder")):
        log = os.path.join(scenario.logdir, f"menu-{key}.log")
        editor = LaunchedEditor(launcher, [], "/", env, log)
        scenario.editors.append(editor)
        question = editor.window_titled(FOLDER_QUESTION_TITLE)
        question.key(key)
        if key == "Escape":
            code = editor.wait_exit("the launcher to end after the cancel",
                                    guard=harness.no_window_titled(harness.MAIN_CAPTION))
            check(code == 0, f"{what}: the launcher ended with {code}: {editor.log()}")
        else:
            editor.window_titled(harness.MAIN_CAPTION)
            check(editor.working_folder() == data,
                  f"{what}: the editor runs in {editor.working_folder()!r}, expected {data!r}")
            check(editor.arguments() == [], f"{what}: the editor got {editor.arguments()}")
            while_running(launcher, scenario, env, editor)
            editor.kill()
        print(f"ok: {what}")


if __name__ == "__main__":
    harness.main(test)
