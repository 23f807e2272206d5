"""Drives the real editor in a real X session, the way a user would.

Each test script builds a Scenario: a temporary working folder with a copy of the
sample data, the editor started there, and helpers that read the X server's view of
its windows (xdotool, xprop, xwininfo) and send it keys and clicks. Every wait polls
a condition against a deadline; every process started is ended at the end.

Standard library only, for the system's /usr/bin/python3.
"""

import argparse
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
MAIN_CAPTION = "Kelmo ZodudoZarav Database Editor"
DATA_FILES = ("skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt")
DEADLINE = 20.0  # seconds for anything the editor should do "at once"
POLL = 0.05

# Sanitizer reports that fail a run even when the process exit code does not.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class Failure(Exception):
    """A check of the test failed; the message says what was expected."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(condition, what, deadline=DEADLINE, guard=None):
    """Polls condition() until it returns a true value and returns that value.

    guard(), when given, is checked on every poll and must stay true: it is how a
    test states what must never happen while it waits (a window that must not appear).
    """
    end = time.monotonic() + deadline
    while True:
        if guard is not None:
            guard()
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise Failure(f"waited {deadline:g} s for {what}")
        time.sleep(POLL)


def holds(condition, what, seconds):
    """Checks that condition() stays true for the whole period (an observation, not
    a synchronisation: it fails at the first poll where the condition breaks)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        check(condition(), f"{what} stopped holding")
        time.sleep(POLL)


def _x(*args, ok_codes=(0,)):
    """Runs an X client tool; returns its stdout, or None for an accepted failure."""
    try:
        result = subprocess.run(
            args, stdin=subprocess.DEVNULL, capture_output=True, timeout=DEADLINE
        )
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(args)} did not finish within {DEADLINE:g} s") from None
    if result.returncode not in ok_codes:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
    if result.returncode != 0:
        return None
    return result.stdout.decode("utf-8", errors="replace")


def _ere_escape(text):
    """Escapes a literal for the POSIX extended regular expressions of xdotool."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def _xprop_value(window, prop):
    """The text after '=' or ':' of one xprop line, or None when the property is unset."""
    target = ("-root",) if window is None else ("-id", str(window.id))
    out = _x("xprop", *target, prop, ok_codes=(0, 1))
    if out is None or "not found" in out or "no such atom" in out:
        return None
    for sep in (" = ", ":\n", ": "):
        if sep in out:
            return out.split(sep, 1)[1].strip()
    return None


class Window:
    """One top-level client window, by its X id."""

    def __init__(self, wid):
        self.id = int(wid)

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def __repr__(self):
        return f"Window(0x{self.id:x})"

    def exists(self):
        return _x("xwininfo", "-id", str(self.id), ok_codes=(0, 1)) is not None

    def title(self):
        out = _x("xdotool", "getwindowname", str(self.id), ok_codes=(0, 1))
        return None if out is None else out.rstrip("\n")

    def pid(self):
        value = _xprop_value(self, "_NET_WM_PID")
        return int(value) if value and value.isdigit() else None

    def viewable(self):
        out = _x("xwininfo", "-id", str(self.id), ok_codes=(0, 1))
        return out is not None and "Map State: IsViewable" in out

    def wm_state(self):
        """'Normal', 'Iconic' or 'Withdrawn' (ICCCM WM_STATE), None when unset."""
        out = _x("xprop", "-id", str(self.id), "WM_STATE", ok_codes=(0, 1))
        if out:
            for line in out.splitlines():
                if "window state:" in line:
                    return line.split(":", 1)[1].strip()
        return None

    def property(self, prop):
        """The value of one of the window's properties as xprop shows it, or None."""
        return _xprop_value(self, prop)

    def net_wm_state(self):
        """The set of _NET_WM_STATE atoms (for example _NET_WM_STATE_HIDDEN)."""
        value = _xprop_value(self, "_NET_WM_STATE")
        if not value:
            return set()
        return {atom.strip() for atom in value.split(",") if atom.strip()}

    def minimized(self):
        return self.wm_state() == "Iconic" or "_NET_WM_STATE_HIDDEN" in self.net_wm_state()

    def shown(self):
        """Mapped, not minimized: what a user sees on the desktop."""
        return self.viewable() and not self.minimized()

    def geometry(self):
        """(x, y, width, height) of the client area as xdotool reports it."""
        out = _x("xdotool", "getwindowgeometry", "--shell", str(self.id))
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def size(self):
        return self.geometry()[2:]

    def is_active(self):
        return active_window() == self

    def is_topmost(self):
        stacking = client_stacking()
        return bool(stacking) and stacking[-1] == self

    def in_front(self):
        return self.shown() and self.is_active() and self.is_topmost()

    def activate(self):
        _x("xdotool", "windowactivate", "--sync", str(self.id))
        wait_for(self.is_active, f"{self} to become active")

    def minimize(self):
        _x("xdotool", "windowminimize", "--sync", str(self.id))
        wait_for(lambda: not self.viewable() and self.minimized(), f"{self} to be minimized")

    def key(self, *keys):
        """Sends key presses (xdotool names: Return, ctrl+w, ...) to this window."""
        self.activate()
        _x("xdotool", "key", "--clearmodifiers", *keys)

    def type_text(self, text):
        """Types text: ASCII as the keyboard's keys, any other character by a key that
        the keyboard's map keeps for it (see keep_keys_for)."""
        self.activate()
        for run in re.findall(r"[\x20-\x7e]+|[^\x20-\x7e]", text):
            if run.isascii() or not keep_keys_for(run):
                _x("xdotool", "type", "--clearmodifiers", "--delay", "20", run)
            else:
                _x("xdotool", "key", "--clearmodifiers", _unicode_keysym(run))

    def click(self, x, y, button=1):
        """Clicks at (x, y) relative to the window's client area."""
        self.activate()
        _x("xdotool", "mousemove", "--sync", "--window", str(self.id), str(x), str(y),
           "click", str(button))


# Keys of the keyboard's map that are kept free for xdotool's own lending.
FREE_KEYS_KEPT = 3


def _unicode_keysym(char):
    return f"U{ord(char):04X}"


def _keyboard_map():
    """The keysyms the X server's keyboard map holds, and its keycodes that hold none."""
    mapped, free = set(), []
    for line in (_x("xmodmap", "-pke") or "").splitlines():
        match = re.match(r"keycode\s+(\d+) =(.*)$", line)
        if match:
            symbols = match.group(2).split()
            mapped.update(symbols)
            if not symbols:
                free.append(int(match.group(1)))
    return mapped, free


def keep_keys_for(text):
    """Gives each character of text that no key of the keyboard's map types a free key
    of its own, for the rest of the X session; True when every one has a key.

    xdotool types such a character by lending it a key for the moment of the key press
    and taking it back at once; a client that reads the map only after it was taken
    back (a busy machine) gets no character, or the one lent next. A key kept in the
    map leaves no such moment. Parallel tests share the map, hence the lock."""
    lock_folder = os.environ.get("XDG_RUNTIME_DIR") or tempfile.gettempdir()
    with open(os.path.join(lock_folder, "skilldb-keyboard-map.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        mapped, free = _keyboard_map()
        wanted = [c for c in dict.fromkeys(text) if _unicode_keysym(c) not in mapped]
        if len(wanted) > len(free) - FREE_KEYS_KEPT:
            return False
        if wanted:
            # From the top: xdotool lends the first free key it finds.
            assignments = zip(wanted, reversed(free))
            _x("xmodmap", *[arg for char, code in assignments
                            for arg in ("-e", f"keycode {code} = {_unicode_keysym(char)}")])
        return True


def type_one_at_a_time(window, typed, read, shown, what):
    """Types typed one character at a time, each once read() gives what the one before
    it made (shown[i] after typed[i]). A character that does not arrive within a few
    seconds is typed again; one that arrives as something else fails the test."""
    before = read()
    for char, expected in zip(typed, shown, strict=True):
        for _ in range(3):
            window.type_text(char)
            try:
                wait_for(lambda: read() == expected, f"{what} to read {expected!r}", deadline=3)
                break
            except Failure:
                now = read()
                if now == expected:
                    break  # it came late
                check(now == before, f"{what} reads {now!r} after {char!r}, not {expected!r}")
        check(read() == expected, f"{char!r} never reached {what}")
        before = expected


def active_window():
    value = _xprop_value(None, "_NET_ACTIVE_WINDOW")
    if not value or "#" not in value:
        return None
    wid = int(value.split("#", 1)[1].split(",")[0].strip(), 16)
    return Window(wid) if wid else None


def client_stacking():
    """Managed client windows, bottom to top (_NET_CLIENT_LIST_STACKING)."""
    value = _xprop_value(None, "_NET_CLIENT_LIST_STACKING")
    if not value or "#" not in value:
        return []
    return [Window(int(w.strip(), 16)) for w in value.split("#", 1)[1].split(",") if w.strip()]


def windows_titled(title, viewable_only=True):
    """Top-level windows whose title is exactly `title`."""
    args = ["xdotool", "search"]
    if viewable_only:
        args.append("--onlyvisible")
    args += ["--name", "^" + _ere_escape(title) + "$"]
    out = _x(*args, ok_codes=(0, 1)) or ""
    found = [Window(w) for w in out.split()]
    # xdotool matches case-insensitively; the title must match exactly.
    return [w for w in found if w.title() == title]


def windows_of(pid, viewable_only=True):
    """Top-level windows that the process with this id announced as its own."""
    args = ["xdotool", "search"]
    if viewable_only:
        args.append("--onlyvisible")
    args += ["--pid", str(pid)]
    out = _x(*args, ok_codes=(0, 1)) or ""
    return [Window(w) for w in out.split()]


class Editor:
    """One started process of the editor."""

    def __init__(self, program, workdir, env, log_path, heartbeat_path=None):
        self.log_path = log_path
        self.heartbeat_path = heartbeat_path
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            [program], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
            stdout=self._log, stderr=subprocess.STDOUT, start_new_session=True,
        )
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, what, deadline=DEADLINE, guard=None):
        """Waits for the process to end; checks that it ended by itself, cleanly."""
        wait_for(lambda: not self.running(), what, deadline, guard)
        code = self.process.returncode
        check(code >= 0, f"the editor was killed by signal {-code}:\n{self.log()}")
        self.check_log()
        return code

    def _heartbeat_reports(self):
        try:
            with open(self.heartbeat_path, encoding="ascii") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_idle(self, what, deadline=DEADLINE):
        """Waits until no command of the editor holds the database file: a save or an
        add that runs in the background has ended, its message shown. Asks the
        editor's heartbeat (SIGUSR1), which answers from the window's event loop, so
        that everything the last input started has begun by then."""
        check(self.heartbeat_path, "the editor was started without its heartbeat "
              "(Scenario.watch_idle before the launch)")

        def idle():
            check(self.running(), f"the editor ended while {what} was awaited:\n{self.log()}")
            before = len(self._heartbeat_reports())
            os.kill(self.pid, signal.SIGUSR1)
            report = wait_for(lambda: self._heartbeat_reports()[before:],
                              "the editor's heartbeat to answer")[0]
            return report.split()[2] == "idle"
        wait_for(idle, what, deadline)

    def window_titled(self, title, deadline=DEADLINE, guard=None):
        """Waits for exactly one viewable window with this title, owned by this process."""
        def found():
            check(self.running(), f"the editor ended while {title!r} was awaited:\n{self.log()}")
            mine = [w for w in windows_titled(title) if w.pid() in (None, self.pid)]
            return mine[0] if len(mine) == 1 else None
        return wait_for(found, f"a window titled {title!r}", deadline, guard)

    def log(self):
        if not self._log.closed:
            self._log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", errors="replace")

    def check_log(self):
        text = self.log()
        for mark in SANITIZER_MARKS:
            check(mark not in text, f"sanitizer report in the editor's output:\n{text}")

    def kill(self):
        if self.running():
            os.killpg(self.pid, signal.SIGKILL)
        self.process.wait(timeout=DEADLINE)
        self._log.close()


class Scenario:
    """A temporary working folder with the sample data, and the editors started in it.

    Use as a context manager: every editor is killed and the folder removed on exit;
    the editors' output is printed when the block fails.
    """

    def __init__(self, program, data_dir, name="e2e"):
        self.program = program
        self.root = tempfile.mkdtemp(prefix=f"skilldb-{name}-")
        self.workdir = os.path.join(self.root, "work")
        self.logdir = os.path.join(self.root, "logs")
        os.mkdir(self.workdir)
        os.mkdir(self.logdir)
        self.editors = []
        for file in DATA_FILES:
            source = os.path.join(data_dir, file)
            check(os.path.isfile(source), f"sample data file missing: {source}")
            shutil.copyfile(source, os.path.join(self.workdir, file))
        self.env = dict(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)  # the real X server, not offscreen
        # The editors' recovery journals stay in the scenario, not in the user's home.
        self.env["XDG_STATE_HOME"] = os.path.join(self.root, "state")
        self.heartbeat = False

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        for editor in self.editors:
            editor.kill()
        if error is not None:
            for editor in self.editors:
                print(f"--- output of editor pid {editor.pid} ---\n{editor.log()}")
        shutil.rmtree(self.root, ignore_errors=True)
        return False

    def path(self, name):
        return os.path.join(self.workdir, name)

    def remove(self, name):
        os.remove(self.path(name))

    def read_bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def wait_for_bytes(self, name, expected, deadline=DEADLINE):
        """Waits until file `name` holds exactly `expected` (bytes), or until
        expected(bytes) is true when a function is given; returns the bytes."""
        def matches():
            try:
                data = self.read_bytes(name)
            except FileNotFoundError:
                return None
            ok = expected(data) if callable(expected) else data == expected
            return (data,) if ok else None  # a tuple, so that empty bytes count as found
        return wait_for(matches, f"the expected bytes in {name}", deadline)[0]

    def snapshot(self):
        """The bytes of every file in the working folder, by name."""
        return {name: self.read_bytes(name) for name in sorted(os.listdir(self.workdir))
                if os.path.isfile(self.path(name))}

    def watch_idle(self):
        """Editors launched from here on run their heartbeat, for Editor.wait_idle."""
        self.heartbeat = True

    def launch(self, cwd=None):
        """Starts the editor in the working folder, or in the folder cwd."""
        log = os.path.join(self.logdir, f"editor-{len(self.editors)}.log")
        env, heartbeat = self.env, None
        if self.heartbeat:
            heartbeat = os.path.join(self.logdir, f"heartbeat-{len(self.editors)}.log")
            env = dict(self.env, SKILLDB_HEARTBEAT_LOG=heartbeat)
        editor = Editor(self.program, cwd or self.workdir, env, log, heartbeat)
        self.editors.append(editor)
        return editor

    def launch_main_window(self):
        """Starts the editor and waits for its main window."""
        editor = self.launch()
        return editor, editor.window_titled(MAIN_CAPTION)


def dismiss_until_exit(editor, dialog, what, guard=None):
    """Presses Return on dialog until the editor ends, and waits for that end.

    A key that reaches the dialog before its button has the focus is lost on a busy
    machine: Return is pressed again every few seconds until the editor has ended.
    """
    pressed = [0.0]

    def press_return():
        if guard is not None:
            guard()
        if time.monotonic() - pressed[0] < 3 or not editor.running():
            return
        pressed[0] = time.monotonic()
        if dialog.exists():
            try:
                dialog.key("Return")
            except Failure:
                pass  # the dialog closed meanwhile

    return editor.wait_exit(what, guard=press_return)


def no_window_titled(title):
    """A guard for wait_for: fails as soon as a viewable window with this title exists."""
    def guard():
        found = windows_titled(title)
        check(not found, f"a window titled {title!r} appeared: {found}")
    return guard


def main(test):
    """Runs test(args) as a test script: exit 0 passed, 1 failed, 77 skipped.

    Arguments: --program (the editor; default $SKILLDB_EDITOR) and --data (the
    folder with the three sample files; default $SKILLDB_EXAMPLES).
    """
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.environ.get("SKILLDB_EDITOR"))
    parser.add_argument("--data", default=os.environ.get("SKILLDB_EXAMPLES"))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display (DISPLAY is not set)")
        sys.exit(SKIP)
    for tool in ("xdotool", "xprop", "xwininfo", "xmodmap"):
        if shutil.which(tool) is None:
            print(f"failed: {tool} is not installed (scripts/install-deps installs it)")
            sys.exit(1)
    if not args.program or not os.access(args.program, os.X_OK):
        print(f"failed: no editor program to start: {args.program!r}")
        sys.exit(1)
    try:
        test(args)
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("passed")
