"""The screen reader Orca, run for real beside the editor, and what it speaks.

Orca speaks through speech-dispatcher. The test starts its own speech-dispatcher on
a socket of its own (SPEECHD_ADDRESS) with the espeak-ng module, whose sound goes to
libao's null driver: the session has no sound device, and a module without one
aborts. Orca gets a home and a preferences folder of its own, and writes its debug
output to a pseudo-terminal (to a plain file it is written in blocks, long after the
words are spoken); every "SPEECH OUTPUT: '...'" line of it is what a user hears.

Orca refuses to start while another Orca of the same user runs: the test then skips.

System /usr/bin/python3 only.
"""

import os
import pty
import re
import shutil
import signal
import subprocess
import threading
import time

from harness import DEADLINE, Failure, check, wait_for

# The words, then the voice Orca gave them: "SPEECH OUTPUT: 'words.'{'established': ...}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\{'.*)?$")
PROGRAMS = ("orca", "speech-dispatcher")

SPEECHD_CONF = """\
CommunicationMethod "unix_socket"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogLevel 2
"""


def missing_programs():
    return [p for p in PROGRAMS if shutil.which(p) is None]


def other_orca_running():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           stdout=subprocess.PIPE, text=True, check=False)
    return bool(found.stdout.split())


class ScreenReader:
    """speech-dispatcher and Orca in a folder of their own; use as a context manager."""

    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, "home")
        self.prefs = os.path.join(root, "orca-prefs")
        self.speechd_conf = os.path.join(root, "speechd")
        self.socket = os.path.join(root, "speechd.sock")
        for folder in (self.home, self.prefs, self.speechd_conf):
            os.makedirs(folder, exist_ok=True)
        with open(os.path.join(self.home, ".libao"), "w", encoding="ascii") as f:
            f.write("default_driver=null\n")
        with open(os.path.join(self.speechd_conf, "speechd.conf"), "w", encoding="ascii") as f:
            f.write(SPEECHD_CONF)
        os.symlink("/etc/speech-dispatcher/modules", os.path.join(self.speechd_conf, "modules"))
        self.env = dict(os.environ, HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                        SPEECHD_ADDRESS=f"unix_socket:{self.socket}")
        self.processes = []
        self.lines = []
        self.lock = threading.Lock()
        self.pty_master = None
        self.pty_slave = None
        self.reader = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, kind, error, trace):
        self.stop()
        if error is not None:
            print("--- what Orca spoke ---")
            for line in self.spoken():
                print(line)
        return False

    def _spawn(self, argv, **kwargs):
        # A process group of its own, not a session: a session leader that opens the
        # terminal of the debug output makes it its controlling terminal, and Orca
        # then stops writing to it.
        process = subprocess.Popen(argv, env=self.env, cwd=self.root, stdin=subprocess.DEVNULL,
                                   process_group=0, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        log = open(os.path.join(self.root, "speechd.log"), "wb")
        speechd = self._spawn(["speech-dispatcher", "-s", "-t", "0", "-C", self.speechd_conf,
                               "-S", self.socket, "-L", self.root], stdout=log, stderr=log)
        wait_for(lambda: os.path.exists(self.socket) or speechd.poll() is not None,
                 "speech-dispatcher's socket")
        check(speechd.poll() is None, "speech-dispatcher ended at its start")
        # The parent keeps the terminal's own end open: while no process holds it,
        # reading the other end fails, and Orca opens it only later.
        self.pty_master, self.pty_slave = pty.openpty()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        orca_log = open(os.path.join(self.root, "orca.log"), "wb")
        self.orca = self._spawn(["orca", "--user-prefs", self.prefs, "--disable", "braille", "--debug",
                                 "--debug-file", os.ttyname(self.pty_slave)],
                                stdout=orca_log, stderr=orca_log)
        wait_for(lambda: self._seen("About to launch Orca") or self.orca.poll() is not None,
                 "Orca's start")
        check(self.orca.poll() is None, f"Orca ended at its start:\n{self._orca_log()}")
        # Orca is ready once it has spoken its own greeting ("Screen reader on.").
        self.wait_spoken(lambda line: "Screen reader on" in line or "スクリーンリーダー" in line,
                         "Orca's greeting", deadline=DEADLINE)

    def _orca_log(self):
        with open(os.path.join(self.root, "orca.log"), "rb") as f:
            return f.read().decode(errors="replace")

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.pty_master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(line.decode(errors="replace").rstrip("\r") for line in complete)

    def _seen(self, text):
        with self.lock:
            return any(text in line for line in self.lines)

    def mark(self):
        """A place in Orca's output; spoken(mark) is what Orca spoke after it."""
        with self.lock:
            return len(self.lines)

    def spoken(self, since=0):
        with self.lock:
            lines = self.lines[since:]
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def wait_spoken(self, matches, what, since=0, deadline=DEADLINE):
        """Waits until Orca speaks, after `since`, an utterance for which matches(it)
        holds, and returns it."""
        def found():
            return next((line for line in self.spoken(since) if matches(line)), None)
        try:
            return wait_for(found, f"Orca to speak {what}", deadline)
        except Failure as failure:
            raise Failure(f"{failure}; Orca spoke: {self.spoken(since)}") from None

    def holds_silent_about(self, matches, what, since, seconds):
        """Checks that for `seconds` Orca speaks nothing for which matches(it) holds."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            bad = [line for line in self.spoken(since) if matches(line)]
            check(not bad, f"Orca spoke {what}: {bad}")
            time.sleep(0.05)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in self.processes:
            try:
                process.wait(timeout=5)  # Orca may not end on SIGTERM
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        for fd in (self.pty_slave, self.pty_master):
            if fd is not None:
                os.close(fd)
        self.pty_master = self.pty_slave = None
        shutil.rmtree(self.root, ignore_errors=True)
