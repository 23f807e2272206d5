"""What a screen reader sees of the editor, read over AT-SPI from outside the process.

The editor's Qt publishes its widgets on the accessibility bus when QT_ACCESSIBILITY=1
and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 are set (the second stands in for a desktop's
"screen reader on" setting). The session bus of the test session starts the
accessibility bus and its registry on first use; pyatspi (python3-pyatspi) asks the
registry for the applications.

System /usr/bin/python3 only: pyatspi comes from Debian.
"""

import os

from harness import Failure, check, wait_for

ACCESSIBILITY_ENV = {"QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

# Lists and tables can hold many rows; a node keeps only this many of their children.
LIST_ROLES = ("list", "table", "tree table", "tree")
LIST_CHILDREN_KEPT = 4


def import_pyatspi():
    """Connects to the accessibility bus (starting it if need be) and returns pyatspi."""
    check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
          "no session bus (DBUS_SESSION_BUS_ADDRESS is not set): scripts/test starts one")
    try:
        import pyatspi  # noqa: PLC0415 - needs the bus, so only when a test runs
    except ImportError as error:
        raise Failure(f"pyatspi is missing (python3-pyatspi, gir1.2-atspi-2.0): {error}")
    # The first call starts the bus and its registry when nothing has yet.
    pyatspi.Registry.getDesktop(0)
    return pyatspi


class Node:
    """One accessible object, copied out of the bus so checks need no more calls."""

    def __init__(self, pyatspi, accessible):
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""
        self.states = {pyatspi.stateToString(s) for s in accessible.getState().getStates()}
        try:
            text = accessible.queryText()
            self.text = text.getText(0, -1)
        except NotImplementedError:
            self.text = None
        try:
            box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.extents = (box.x, box.y, box.width, box.height)
        except NotImplementedError:
            self.extents = None
        # The names of the objects that label this one (a caption label, a group box).
        self.labelled_by = set()
        for relation in accessible.getRelationSet() or ():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    target = relation.getTarget(i)
                    self.labelled_by.add(target.name if target is not None else "")
        self.child_count = accessible.childCount
        kept = self.child_count
        if self.role in LIST_ROLES:
            kept = min(kept, LIST_CHILDREN_KEPT)
        self.children = [Node(pyatspi, accessible.getChildAtIndex(i))
                         for i in range(kept)]

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def showing(self):
        return "showing" in self.states and "visible" in self.states

    def __repr__(self):
        return f"<{self.role} {self.name!r} text={self.text!r}>"


def application_of(pyatspi, pid):
    """The accessible application of the process, or None while it has not registered."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away while we asked
            continue
    return None


def window_tree(pyatspi, pid, caption, ready):
    """Waits until the process publishes a top-level window with this caption (or one
    of these captions) whose tree satisfies ready(tree), and returns that tree as Nodes."""
    captions = (caption,) if isinstance(caption, str) else tuple(caption)

    def published():
        app = application_of(pyatspi, pid)
        if app is None:
            return None
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name in captions:
                tree = Node(pyatspi, window)
                if ready(tree):
                    return tree
        return None
    return wait_for(published, f"the accessible window {caption!r} of process {pid}")


def focused(pyatspi, pid):
    """(role, extents) of the control that has the focus in the process, or None."""
    app = application_of(pyatspi, pid)
    if app is None:
        return None
    stack = [app]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() != "application":
            if node.getRoleName() not in ("frame", "filler", "window"):
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return (node.getRoleName(), (box.x, box.y, box.width, box.height))
        if node.getRoleName() in LIST_ROLES:
            continue  # rows are not the focus owners we look for
        stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    return None
