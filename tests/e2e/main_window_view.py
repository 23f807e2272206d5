"""The main window of the running editor as the end-to-end tests read and touch it.

The controls are found once over AT-SPI (tests/desktop/atspi_view.py starts the bus and
finds the process) and then read live on every poll: a text box by its caption, a
drop-down list by its caption relation, a button by its caption. Clicks go through the
X server at the centre of a control's screen extents, as a user's mouse would.

System /usr/bin/python3 only: pyatspi comes from Debian.
"""

import os
import subprocess
import sys

from harness import DEADLINE, MAIN_CAPTION, Failure, check, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import atspi_view  # noqa: E402 - found through the path set just above
import sample_record  # noqa: E402

ACCESSIBILITY_ENV = atspi_view.ACCESSIBILITY_ENV

# Text boxes publish their caption as their accessible name.
TEXT_BOXES = {"Text0": "ページ番号", "Text1P": "スキル使用確立", "Text1CT": "詠唱時間",
              "Text1CD": "スキル再使用可能までの時間(ms単位)", "Text1F": "使用条件２",
              "Text1CM": "スキル最大レベル"}
# A drop-down list's name is its shown entry; its caption label labels it.
DROP_DOWN_LISTS = {"Combo1N": "モンスター名", "Combo1ID": "ＩＤ", "Combo1A": "状況",
                   "Combo1B": "使用スキル", "Combo1C": "スキルレベル",
                   "Combo1D": "詠唱妨害が可能か否か", "Combo1E": "使用条件１",
                   "Combo1F": "条件２用スキルリスト"}
BUTTONS = {"Command1D": "<<", "Command1F": ">>", "Command1": "更新",
           "Command3": "データベースへ保存", "Command2": "新しい項目を追加"}
CAPTIONS = set(TEXT_BOXES.values()) | set(DROP_DOWN_LISTS.values())


def _pointer():
    """(x, y) of the mouse pointer on the screen."""
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                         text=True, timeout=DEADLINE, check=True).stdout
    fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(fields["X"]), int(fields["Y"])


def records(data):
    """The records of skill_npc_db.txt bytes, one line each, as lists of ten texts."""
    text = data.decode("cp932")
    check(text.endswith("\r\n"), "skill_npc_db.txt does not end with CR LF")
    lines = [line.split(",") for line in text[:-2].split("\r\n")]
    check(all(len(items) == 10 for items in lines),
          "skill_npc_db.txt has a line that is not one record of ten items")
    return lines


def _descendants(accessible):
    """The accessible and everything below it, except the entries of lists."""
    yield accessible
    if accessible.getRoleName() in ("combo box", "list"):
        return
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from _descendants(child)


class MainWindowView:
    """The editor's main window, read over AT-SPI and driven through the X server."""

    def __init__(self, editor, window):
        self.pyatspi = atspi_view.import_pyatspi()
        self.window = window

        def page_one_shown(tree):
            return any(n.role == "text" and n.name == TEXT_BOXES["Text0"] and n.text == "1"
                       for n in tree.walk())
        # The caption, with the mark of unsaved changes after it where there are any
        # (restored from the journal).
        caption = window.title() if window.title() == MAIN_CAPTION + "*" else MAIN_CAPTION
        atspi_view.window_tree(self.pyatspi, editor.pid, caption, page_one_shown)
        app = atspi_view.application_of(self.pyatspi, editor.pid)
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frames = [f for f in frames if f is not None and f.name == caption]
        check(len(frames) == 1, f"expected one accessible main window, found {len(frames)}")
        self.frame = frames[0]
        self.controls = self._find_controls()

    def _showing(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_SHOWING)

    def _find_controls(self):
        found = {}
        labels, lists = [], []
        combos = {caption: control for control, caption in DROP_DOWN_LISTS.items()}
        texts = {caption: control for control, caption in TEXT_BOXES.items()}
        buttons = {caption: control for control, caption in BUTTONS.items()}
        for node in _descendants(self.frame):
            if not self._showing(node):
                continue
            role = node.getRoleName()
            if role == "text" and node.name in texts:
                found[texts[node.name]] = node
            elif role == "push button" and node.name in buttons:
                found[buttons[node.name]] = node
            elif role == "combo box":
                for caption in self._labelled_by(node):
                    if caption in combos:
                        found[combos[caption]] = node
            elif role == "list":
                lists.append(node)
            elif role == "label" and node.name not in CAPTIONS:
                labels.append(node)
        check(len(lists) == 1, f"expected the record list alone, found {len(lists)} lists")
        found["List1N"] = lists[0]
        check(len(labels) == 1, f"expected the preview line alone beside the captions: {labels}")
        found["Label1NA"] = labels[0]
        missing = (set(TEXT_BOXES) | set(DROP_DOWN_LISTS) | set(BUTTONS) | {"List1N"}) - set(found)
        check(not missing, f"the window publishes no {sorted(missing)}")
        return found

    def _labelled_by(self, accessible):
        """The names of the objects that label the accessible (its caption labels)."""
        names = []
        for relation in accessible.getRelationSet() or ():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                targets = (relation.getTarget(i) for i in range(relation.getNTargets()))
                names += [target.name for target in targets if target is not None]
        return names

    # Reading -----------------------------------------------------------------------

    def text(self, control):
        """The text of a text box; the shown entry of a drop-down list; a label's text."""
        accessible = self.controls[control]
        if control in TEXT_BOXES:
            return accessible.queryText().getText(0, -1)
        return accessible.name

    def selected_text_range(self, control):
        """(start, end) of the selection in a text box, or None without one."""
        text = self.controls[control].queryText()
        if text.getNSelections() == 0:
            return None
        return tuple(text.getSelection(0))

    def has_state(self, control, state):
        return self.controls[control].getState().contains(state)

    def focused(self, control):
        return self.has_state(control, self.pyatspi.STATE_FOCUSED)

    def enabled(self, control):
        return self.has_state(control, self.pyatspi.STATE_SENSITIVE)

    def expanded(self, control):
        return self.has_state(control, self.pyatspi.STATE_EXPANDED)

    def entries(self, control):
        """The entries of a drop-down list, first to last."""
        entry_list = self.controls[control].getChildAtIndex(0)
        return [entry_list.getChildAtIndex(i).name for i in range(entry_list.childCount)]

    def row(self, index):
        return self.controls["List1N"].getChildAtIndex(index)

    def row_count(self):
        return self.controls["List1N"].childCount

    def row_selected(self, index):
        return self.row(index).getState().contains(self.pyatspi.STATE_SELECTED)

    def extents(self, accessible):
        box = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def row_in_view(self, index):
        """True when the record-list row lies wholly inside the list's view."""
        _, ly, _, lh = self.extents(self.controls["List1N"])
        _, y, _, h = self.extents(self.row(index))
        return h > 0 and y >= ly and y + h <= ly + lh

    def shows_record(self, page, fields):
        """True when the window shows page `page` holding these ten stored fields: the
        page number, the four visible boxes, the preview line and the selected row."""
        record = dict(zip(sample_record.SKILL_FIELDS, fields, strict=True))
        return (self.text("Text0") == str(page)
                and self.text("Text1P") == record["rate"]
                and self.text("Text1CT") == record["castTime"]
                and self.text("Text1CD") == record["delay"]
                and self.text("Text1F") == record["conditionValue"]
                and self.text("Label1NA") == " ".join(fields)
                and self.row_selected(page))

    def describe(self):
        """What the window shows now, for failure messages."""
        shown = {c: self.text(c) for c in ("Text0", "Text1P", "Text1CT", "Text1CD", "Text1F",
                                           "Label1NA", "Combo1A", "Combo1E")}
        return f"the window shows {shown}"

    # Acting -------------------------------------------------------------------------

    def click_at(self, accessible):
        """A mouse click at the centre of the accessible's extents."""
        fx, fy, _, _ = self.extents(self.frame)
        x, y, w, h = self.extents(accessible)
        check(w > 0 and h > 0, f"{accessible.name!r} has no area on the screen")
        x, y = x + w // 2, y + h // 2
        # "xdotool mousemove --sync" waits for the pointer to move, so it stalls when the
        # pointer already stands there (a second click on the same button).
        if _pointer() == (x, y):
            x += 1
        self.window.click(x - fx, y - fy)

    def click(self, control):
        self.click_at(self.controls[control])

    def wait_until(self, condition, what):
        """wait_for with the window's state in the failure message."""
        try:
            return wait_for(condition, what)
        except Failure as failure:
            raise Failure(f"{failure}; {self.describe()}") from None
