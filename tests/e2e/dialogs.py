"""The editor's message boxes as the end-to-end tests read and answer them: found by
their title among the editor's windows, their text and buttons read over AT-SPI.

System /usr/bin/python3 only: pyatspi comes from Debian.
"""

import os
import sys

from harness import check

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import atspi_view  # noqa: E402 - found through the path set just above

MESSAGE_TITLE = "モンスタースキルDB 編集"


def texts(tree):
    """The texts of the labels of an accessible window."""
    return [n.name or n.text or "" for n in tree.walk() if n.role == "label"]


def buttons(tree):
    """The names of the push buttons of an accessible window, as screen readers get
    them (the access key's "&" left out)."""
    return [n.name for n in tree.walk() if n.role == "push button"]


def wait_for_box(pyatspi, editor, title, holding):
    """Waits for the editor's box titled `title` whose text holds every piece of
    `holding`; returns (its X window, its accessible tree)."""
    def ready(tree):
        text = "\n".join(texts(tree))
        return all(piece in text for piece in holding)
    tree = atspi_view.window_tree(pyatspi, editor.pid, title, ready)
    return editor.window_titled(title), tree


def lines_of(tree):
    """The lines of the texts of an accessible window, blank ones left out."""
    text = "\n".join(texts(tree)).replace("\r\n", "\n")
    return [line for line in text.split("\n") if line.strip()]


def check_buttons(tree, expected):
    found = buttons(tree)
    check(sorted(found) == sorted(expected), f"the box has the buttons {found}, expected {expected}")
