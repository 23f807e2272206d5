#!/usr/bin/python3
"""Only one editor runs in a session: a second launch ends within a few seconds
without a window and brings the first window to the front, restored when it was
minimized. A crashed first instance does not block the next start, and of two
launches at once exactly one shows its window. A launch with startup notification
hands its identifier to the running editor, which comes forward with it and ends
the launch feedback."""

import os
import re
import signal
import subprocess

import harness
from harness import MAIN_CAPTION, Failure, check


def activation_deadline():
    """The seconds a second launch keeps trying to reach the first instance, as the
    program's source gives them (kActivationDeadline in src/instance/single_instance.h)."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "instance",
                          "single_instance.h")
    with open(header, encoding="utf-8") as f:
        found = re.search(r"kActivationDeadline\{(\d+)\}", f.read())
    check(found, f"no kActivationDeadline in {header}")
    return int(found.group(1)) / 1000


# A second launch ends within a few seconds: at the latest when the program's own
# deadline passes, plus the start and end of a process on a busy machine (two cores,
# sanitizers), which the margin leaves room for.
SECOND_LAUNCH_MARGIN = 15.0
SECOND_LAUNCH_DEADLINE = activation_deadline() + SECOND_LAUNCH_MARGIN
SECOND_CAPTION = "２重起動"


def never_shows_a_window(editor):
    """Guard: the given launch never maps a window of its own."""
    def guard():
        check(not harness.windows_of(editor.pid), f"launch {editor.pid} showed a window")
        check(not harness.windows_titled(SECOND_CAPTION), f"a {SECOND_CAPTION!r} window appeared")
    return guard


def launch_second(scenario, cwd=None):
    second = scenario.launch(cwd)
    second.wait_exit("the second launch to end", SECOND_LAUNCH_DEADLINE,
                     guard=never_shows_a_window(second))
    return second


def covered(scenario):
    """Another window in front: the second launch brings the editor forward."""
    first, window = scenario.launch_main_window()
    window.activate()
    size = window.size()
    cover = subprocess.Popen(
        ["xmessage", "-title", "skilldb-e2e-cover", "-geometry", "1280x1024+0+0", "cover"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        cover_window = harness.wait_for(
            lambda: next(iter(harness.windows_titled("skilldb-e2e-cover")), None),
            "the covering window")
        cover_window.activate()
        harness.wait_for(lambda: cover_window.is_topmost() and not window.is_active(),
                         "the covering window in front of the editor")
        launch_second(scenario)
        harness.wait_for(window.in_front, "the first editor window in front")
        check(window.size() == size, f"the window changed its size: {size} -> {window.size()}")
        check(first.running(), "the first editor ended")
    finally:
        cover.kill()
        cover.wait()


def minimized(scenario):
    """The first window minimized: the second launch restores it and brings it forward."""
    first, window = scenario.launch_main_window()
    window.activate()
    size = window.size()
    window.minimize()
    launch_second(scenario)
    harness.wait_for(window.in_front, "the minimized editor window restored and in front")
    check(window.wm_state() == "Normal", f"WM_STATE is {window.wm_state()}")
    check("_NET_WM_STATE_HIDDEN" not in window.net_wm_state(), "the window is still hidden")
    check(window.size() == size, f"the window changed its size: {size} -> {window.size()}")
    check(first.running(), "the first editor ended")


def after_crash(scenario):
    """A first instance that was killed leaves nothing that stops the next start."""
    first, window = scenario.launch_main_window()
    first.process.send_signal(signal.SIGKILL)
    first.process.wait()
    harness.wait_for(lambda: not window.exists(), "the killed editor's window to go")
    # The next start is a first instance again, and a full one: it answers a second launch.
    restarted, window = scenario.launch_main_window()
    window.minimize()
    launch_second(scenario)
    harness.wait_for(window.in_front, "the restarted editor's window restored and in front")
    check(restarted.running(), "the restarted editor ended")


def racing(scenario):
    """Two launches at the same moment: exactly one window, the other launch ends."""
    a, b = scenario.launch(), scenario.launch()

    def at_most_one_main_window():
        windows = harness.windows_titled(MAIN_CAPTION)
        check(len(windows) <= 1, f"two main windows: {windows}")
        check(not harness.windows_titled(SECOND_CAPTION), f"a {SECOND_CAPTION!r} window appeared")

    harness.wait_for(lambda: not (a.running() and b.running()), "one of the two launches to end",
                     guard=at_most_one_main_window)
    ended, survivor = (a, b) if not a.running() else (b, a)
    ended.wait_exit("the losing launch")
    check(survivor.running(), "both racing launches ended")
    window = survivor.window_titled(MAIN_CAPTION, guard=at_most_one_main_window)
    check(window.pid() == survivor.pid, f"{window} belongs to pid {window.pid()}")


def other_folder(scenario):
    """A launch from another folder ends as any second launch does; the running editor,
    brought to the front, says which folder it edits and that the other was not opened.
    A launch from the editor's own folder says nothing."""
    import dialogs  # noqa: PLC0415 - needs the accessibility bus, only in this case
    scenario.env.update(dialogs.atspi_view.ACCESSIBILITY_ENV)
    pyatspi = dialogs.atspi_view.import_pyatspi()
    first, window = scenario.launch_main_window()
    other = os.path.join(scenario.root, "別のフォルダ")
    os.mkdir(other)
    window.minimize()
    launch_second(scenario)  # from the same folder
    harness.wait_for(window.in_front, "the editor window in front after a launch from its folder")
    launch_second(scenario, other)
    # Both as the system names them (getcwd), links resolved.
    edited, launched = os.path.realpath(scenario.workdir), os.path.realpath(other)
    notice, tree = dialogs.wait_for_box(pyatspi, first, dialogs.MESSAGE_TITLE,
                                        (edited, launched, "開いていません"))
    text = "\n".join(dialogs.texts(tree))
    check(text.index(edited) < text.index(launched),
          f"the notice names the folders the other way round:\n{text}")
    notices = harness.windows_titled(dialogs.MESSAGE_TITLE)
    check(notices == [notice], f"more than the one notice: {notices}")
    notice.key("Return")
    harness.wait_for(lambda: not notice.exists() or not notice.shown(), "the notice to close")
    check(first.running() and window.shown(), "the editor ended with the notice")
    check(not os.listdir(other), f"the launch wrote into the other folder: {os.listdir(other)}")


def startup_identifier(scenario):
    """The desktop announces a launch (startup notification, as a menu does) and starts
    it with DESKTOP_STARTUP_ID and XDG_ACTIVATION_TOKEN: the running editor, behind
    another window, comes to the front, carries the identifier, and the "remove"
    message for it ends the launch feedback."""
    probe_program = os.environ.get("SKILLDB_STARTUP_PROBE")
    check(probe_program and os.access(probe_program, os.X_OK), f"no probe: {probe_program!r}")
    first, window = scenario.launch_main_window()
    cover = subprocess.Popen(
        ["xmessage", "-title", "skilldb-e2e-cover", "-geometry", "1280x1024+0+0", "cover"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    probe = subprocess.Popen([probe_program, "20"], stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        cover_window = harness.wait_for(
            lambda: next(iter(harness.windows_titled("skilldb-e2e-cover")), None),
            "the covering window")
        cover_window.activate()
        harness.wait_for(lambda: not window.is_active(), "the covering window in front")
        identifier = probe.stdout.readline().strip()
        check(identifier.startswith("skilldb-probe-"), f"the probe said {identifier!r}")
        env = dict(scenario.env, DESKTOP_STARTUP_ID=identifier, XDG_ACTIVATION_TOKEN=identifier)
        second = harness.Editor(scenario.program, scenario.workdir, env,
                                os.path.join(scenario.logdir, "second-with-id.log"))
        scenario.editors.append(second)
        second.wait_exit("the second launch to end", SECOND_LAUNCH_DEADLINE,
                         guard=never_shows_a_window(second))
        output, _ = probe.communicate(timeout=harness.DEADLINE)
        check(probe.returncode == 0 and output.splitlines()[-1] == "removed",
              f"no remove message for {identifier}: {output}")
        harness.wait_for(window.in_front, "the editor window in front")
        startup_id = window.property("_NET_STARTUP_ID")
        check(identifier in (startup_id or ""), f"_NET_STARTUP_ID of {window} is {startup_id!r}")
        check(first.running(), "the first editor ended")
    finally:
        if probe.poll() is None:
            probe.kill()
            probe.wait()
        cover.kill()
        cover.wait()


CASES = [covered, minimized, after_crash, racing, other_folder, startup_identifier]


def test(args):
    failed = []
    for case in CASES:
        try:
            with harness.Scenario(args.program, args.data, case.__name__) as scenario:
                case(scenario)
            print(f"ok: {case.__name__}")
        except Failure as failure:
            print(f"FAILED: {case.__name__}: {failure}")
            failed.append(case.__name__)
    check(not failed, f"failed cases: {', '.join(failed)}")


if __name__ == "__main__":
    harness.main(test)
