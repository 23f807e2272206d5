"""The input method fcitx5 with mozc, run for real in the test session.

fcitx5 gets a home of its own whose profile makes mozc the active input method;
the editor needs only QT_IM_MODULE=fcitx. mozc's server ends at once when run as
root, so as root fcitx5 (and the mozc server it starts) runs in a user namespace as
an ordinary user (unshare --map-user), still on the session bus that root sees.
fcitx5-remote is called only once fcitx5 owns its bus name: before that, the bus
would start a second fcitx5 for the call.

System /usr/bin/python3 only.
"""

import os
import shutil
import signal
import subprocess

from harness import DEADLINE, check, wait_for

PROGRAMS = ("fcitx5", "fcitx5-remote", "dbus-send")
BUS_NAME = "org.fcitx.Fcitx5"
MOZC_SERVER = "/usr/lib/mozc/mozc_server"

PROFILE = """\
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
"""
# Activation by Ctrl+Space only, so that no other key of a test switches it.
CONFIG = """\
[Hotkey]
EnumerateWithTriggerKeys=True

[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ShareInputState=All
"""

EDITOR_ENV = {"QT_IM_MODULE": "fcitx"}


def missing_programs():
    missing = [p for p in PROGRAMS if shutil.which(p) is None]
    if not os.path.exists(MOZC_SERVER):
        missing.append("fcitx5-mozc")
    return missing


def owns_bus_name():
    reply = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{BUS_NAME}"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    return "boolean true" in reply.stdout


class InputMethod:
    """fcitx5 with mozc in a folder of its own; use as a context manager."""

    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, "home")
        config = os.path.join(self.home, ".config", "fcitx5")
        os.makedirs(config)
        with open(os.path.join(config, "profile"), "w", encoding="utf-8") as f:
            f.write(PROFILE)
        with open(os.path.join(config, "config"), "w", encoding="utf-8") as f:
            f.write(CONFIG)
        self.env = dict(os.environ, HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.process = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            print(f"--- fcitx5's output ---\n{self.log()}")
        self.stop()
        return False

    def log(self):
        try:
            with open(os.path.join(self.root, "fcitx5.log"), "rb") as f:
                return f.read().decode(errors="replace")
        except FileNotFoundError:
            return ""

    def start(self):
        check(not owns_bus_name(), "another fcitx5 owns its bus name in this session")
        argv = ["fcitx5", "--disable=wayland,waylandim,notificationitem,kimpanel", "-r"]
        if os.geteuid() == 0:
            argv = ["unshare", "--user", "--map-user=65534", "--map-group=65534"] + argv
        log = open(os.path.join(self.root, "fcitx5.log"), "wb")
        self.process = subprocess.Popen(argv, env=self.env, cwd=self.root,
                                        stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                        process_group=0)
        wait_for(lambda: owns_bus_name() or self.process.poll() is not None,
                 "fcitx5 to own its bus name", deadline=3 * DEADLINE)
        check(self.process.poll() is None, f"fcitx5 ended at its start:\n{self.log()}")

    def remote(self, *args):
        result = subprocess.run(["fcitx5-remote", *args], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, check=False)
        return result.stdout.strip()

    def current(self):
        """The name of the input method of the focused window (fcitx5-remote -n)."""
        return self.remote("-n")

    def activate_mozc(self):
        """Switches the focused window's input to mozc, and waits until it is on."""
        def on():
            # fcitx5-remote: 2 once the input method is active in the focused window.
            if self.current() == "mozc" and self.remote() == "2":
                return True
            self.remote("-s", "mozc")
            self.remote("-o")
            return False
        wait_for(on, "mozc to be the input method of the focused window")

    def _started_here(self):
        """The processes with this home: fcitx5 and the mozc server it started, which
        leaves fcitx5's process group."""
        mark = f"HOME={self.home}".encode()
        pids = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if mark in f.read().split(b"\0"):
                        pids.append(int(pid))
            except OSError:
                continue
        return pids

    def stop(self):
        if self.process is None:
            return
        for pid in self._started_here():
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        for pid in self._started_here():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.root, ignore_errors=True)
