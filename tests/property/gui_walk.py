#!/usr/bin/python3
"""The real window under a random walk of mouse clicks and keys for 60 s (or
SKILLDB_GUI_WALK_SECONDS): the program keeps running, its window keeps answering
input, every dialog that appears is answered, and afterwards the skill database
still reads as whole records: every line ten items.

That the window answers is checked from the X server: Qt notes the time of every
input event it has handled in the window's _NET_WM_USER_TIME property, so a click
that changes the property was taken by the program's event loop.
"""

import os
import random
import subprocess
import time

import harness
from harness import MAIN_CAPTION, check

SEED = 6
KEYS = (
    list("0123456789") * 3 + list("abzXYQ")
    + ["space", "comma", "quotedbl", "minus", "period", "BackSpace", "Delete"]
    + ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End"]
    + ["Page_Up", "Page_Down", "Return", "Escape"]
    + ["ctrl+f", "ctrl+d", "ctrl+w", "ctrl+s", "ctrl+a"]
)
RESPONSE_DEADLINE = 10.0
CHECK_EVERY = 3.0


def xdotool(*args):
    """Sends input. A tool that waits for something the program does not do (an
    activation refused while a modal dialog is open) is given up after 3 s: the
    response check, not the input, decides whether the program answers."""
    try:
        subprocess.run(("xdotool",) + args, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=3)
    except subprocess.TimeoutExpired:
        pass


def user_time(window):
    value = harness._xprop_value(window, "_NET_WM_USER_TIME")
    return int(value) if value and value.isdigit() else None


def dialogs(editor, main):
    return [w for w in harness.windows_of(editor.pid) if w != main]


def answer_dialogs(editor, main, rng):
    """Answers every dialog of the program with Return or Escape until none is left."""
    answered = 0
    def none_left():
        nonlocal answered
        found = dialogs(editor, main)
        for dialog in found:
            xdotool("windowactivate", str(dialog.id))
            xdotool("key", "--clearmodifiers", rng.choice(("Return", "Escape")))
            answered += 1
        return not found
    harness.wait_for(none_left, "the program's dialogs to close")
    return answered


def check_responds(editor, main, rng):
    """The program lives and its window takes a click in its lower right corner."""
    check(editor.running(), f"the editor ended during the walk:\n{editor.log()}")
    answer_dialogs(editor, main, rng)
    width, height = main.size()
    before = user_time(main)

    def took_click():
        check(editor.running(), f"the editor ended during the walk:\n{editor.log()}")
        xdotool("key", "Escape")  # closes an open drop-down list first
        answer_dialogs(editor, main, rng)
        xdotool("windowactivate", "--sync", str(main.id))
        xdotool("mousemove", "--window", str(main.id), str(width - 2), str(height - 2),
                "click", "1")
        now = user_time(main)
        return now is not None and now != before
    harness.wait_for(took_click, "the window to take a click", RESPONSE_DEADLINE)


ITEMS_PER_RECORD = 10


def check_whole_records(data):
    """Checks that the bytes read as lines of ten items each, every line ended by CR LF,
    the header and one record at least; names the first line that does not."""
    text = data.decode("cp932")
    lines = text.split("\r\n")
    check(lines[-1] == "", "skill_npc_db.txt does not end with CR LF")
    lines = lines[:-1]
    check(len(lines) >= 2, f"skill_npc_db.txt holds {len(lines)} line(s), not a header and a record")
    for number, line in enumerate(lines, 1):
        check("\r" not in line and "\n" not in line,
              f"line {number} of skill_npc_db.txt holds a lone line end: {line!r}")
        items = len(line.split(","))
        check(items == ITEMS_PER_RECORD,
              f"line {number} of skill_npc_db.txt holds {items} items, not "
              f"{ITEMS_PER_RECORD}: {line!r}")


def test(args):
    seconds = float(os.environ.get("SKILLDB_GUI_WALK_SECONDS", "60"))
    rng = random.Random(SEED)
    with harness.Scenario(args.program, args.data, "gui-walk") as scenario:
        editor, main = scenario.launch_main_window()
        main.activate()
        width, height = main.size()
        actions = answered = 0
        started = time.monotonic()
        next_check = started + CHECK_EVERY
        while time.monotonic() - started < seconds:
            if rng.random() < 0.45:
                xdotool("mousemove", "--window", str(main.id), str(rng.randrange(width)),
                        str(rng.randrange(height)), "click", "1")
            else:
                xdotool("key", "--clearmodifiers", rng.choice(KEYS))
            actions += 1
            if actions % 8 == 0:
                answered += answer_dialogs(editor, main, rng)
            if time.monotonic() >= next_check:
                check_responds(editor, main, rng)
                next_check = time.monotonic() + CHECK_EVERY
        check_responds(editor, main, rng)
        print(f"{actions} actions in {time.monotonic() - started:.0f} s (seed {SEED}), "
              f"{answered} dialogs answered")

        check_whole_records(scenario.read_bytes("skill_npc_db.txt"))
        main.key("alt+F4")

        # Unsaved changes are asked about first; Return takes the question's default,
        # 保存して閉じる, and the saved file must be whole records as well.
        def closed():
            if not editor.running():
                return True
            for dialog in dialogs(editor, main):
                xdotool("windowactivate", str(dialog.id))
                xdotool("key", "--clearmodifiers", "Return")
            return False
        harness.wait_for(closed, "the editor to end when its window is closed")
        code = editor.wait_exit("the editor to end when its window is closed")
        check(code == 0, f"the editor ended with exit code {code}")
        check_whole_records(scenario.read_bytes("skill_npc_db.txt"))


if __name__ == "__main__":
    harness.main(test)
