"""The editor as a screen reader meets it: over AT-SPI, from outside the process.

On the sample data, every visible editor carries the caption beside it as its
accessible name and shows the first record's values; the buttons and menus carry
their captions; no control of the hidden model is published; and the Tab key walks
the controls in the window's tab order.
"""

import os

import harness
from harness import Failure, Scenario, check, wait_for
import atspi_view
import sample_record

# Control, AT-SPI role, caption (its accessible name), field of page 1 it shows.
TEXT_BOXES = (
    ("Text1CM", "スキル最大レベル", "maxLevel"),
    ("Text1P", "スキル使用確立", "rate"),
    ("Text1CT", "詠唱時間", "castTime"),
    ("Text1CD", "スキル再使用可能までの時間(ms単位)", "delay"),
    ("Text1F", "使用条件２", "conditionValue"),
    ("Text0", "ページ番号", "page"),
)
DROP_DOWN_LISTS = (
    ("Combo1N", "モンスター名"), ("Combo1ID", "ＩＤ"), ("Combo1A", "状況"),
    ("Combo1B", "使用スキル"), ("Combo1C", "スキルレベル"), ("Combo1D", "詠唱妨害が可能か否か"),
    ("Combo1E", "使用条件１"), ("Combo1F", "条件２用スキルリスト"),
)
BUTTONS = (("Command1D", "<<", True), ("Command1F", ">>", True), ("Command1", "更新", True),
           ("Command3", "データベースへ保存", False), ("Command2", "新しい項目を追加", True))
# Menu captions without the "&" that marks the access key.
MENUS = (("MunFile", "ファイル"), ("mnuKinou", "機能"))
MENU_ENTRIES = (("MunFileSave", "上書き保存(W)", False), ("mnuNext", "次の候補へ移動", True),
                ("mnuBack", "前の候補へ移動", True), ("mnuRenw", "現在の編集結果を反映させる(S)", True))

# The window's tab order, by what a screen reader announces for each control.
TAB_ORDER = (
    ("List1N", "list", None), ("Combo1N", "combo box", "モンスター名"),
    ("Combo1A", "combo box", "状況"), ("Combo1B", "combo box", "使用スキル"),
    ("Combo1C", "combo box", "スキルレベル"), ("Text1P", "text", "スキル使用確立"),
    ("Text1CT", "text", "詠唱時間"), ("Text1CD", "text", "スキル再使用可能までの時間(ms単位)"),
    ("Combo1D", "combo box", "詠唱妨害が可能か否か"), ("Combo1E", "combo box", "使用条件１"),
    ("Text1F", "text", "使用条件２"), ("Combo1F", "combo box", "条件２用スキルリスト"),
    ("Text0", "text", "ページ番号"), ("Command1D", "push button", "<<"),
    ("Command1F", "push button", ">>"), ("Text1CM", "text", "スキル最大レベル"),
    ("Command1", "push button", "更新"), ("Command2", "push button", "新しい項目を追加"),
    ("Command3", "push button", "データベースへ保存"), ("Combo1ID", "combo box", "ＩＤ"),
)
# Controls the Tab key may pass over: the read-only box and the disabled button.
TAB_MAY_SKIP = {"Text1CM", "Command3"}


def showing(tree, role):
    return [n for n in tree.walk() if n.role == role and n.showing()]


def one_named(nodes, name, what):
    found = [n for n in nodes if n.name == name]
    check(len(found) == 1, f"{what}: expected one named {name!r}, found {found}")
    return found[0]


def beside(label, editor):
    """The caption stands left of its editor (or above it), on the same row."""
    lx, ly, lw, lh = label.extents
    ex, ey, ew, eh = editor.extents
    same_row = ly < ey + eh and ey < ly + lh
    return same_row and lx + lw <= ex + 4


def check_editors(tree, data):
    record = sample_record.page_one(data)
    expected_text = dict(record)
    expected_text["maxLevel"] = sample_record.max_level(data, record["skillId"])
    expected_text["page"] = "1"
    check(expected_text["maxLevel"] is not None,
          f"the sample skill table has no skill {record['skillId']}")

    labels = showing(tree, "label")
    texts = showing(tree, "text")
    check(len(texts) == len(TEXT_BOXES),
          f"expected {len(TEXT_BOXES)} text boxes, the window publishes {texts}")
    for control, caption, field in TEXT_BOXES:
        node = one_named(texts, caption, control)
        check(node.text == expected_text[field],
              f"{control} ({caption}) shows {node.text!r}, expected {field} {expected_text[field]!r}")
        check(("editable" in node.states) == (control != "Text1CM"),
              f"{control}: editable is {'editable' in node.states}")
        check(beside(one_named(labels, caption, f"caption of {control}"), node),
              f"the caption {caption!r} does not stand beside {control}")

    combos = showing(tree, "combo box")
    check(len(combos) == len(DROP_DOWN_LISTS),
          f"expected {len(DROP_DOWN_LISTS)} drop-down lists, the window publishes {combos}")
    for control, caption in DROP_DOWN_LISTS:
        node = one_named(combos, caption, control)
        check(beside(one_named(labels, caption, f"caption of {control}"), node),
              f"the caption {caption!r} does not stand beside {control}")
        check(node.children and node.children[0].child_count > 0,
              f"{control} ({caption}) publishes no entries")
    # Startup replaced row 0 of the monster names by the caption.
    monster_rows = one_named(combos, "モンスター名", "Combo1N").children[0].children
    check(monster_rows and monster_rows[0].name == "モンスター名",
          f"row 0 of Combo1N reads {monster_rows[:1]}")

    lists = showing(tree, "list")
    check(len(lists) == 1, f"expected the record list alone, found {lists}")
    record_list = lists[0]
    check(record_list.name, "the record list has no accessible name")
    check(record_list.child_count >= 2 and record_list.children[0].name == "Link ID Name",
          f"row 0 of the record list reads {record_list.children[:1]}")

    preview = " ".join(record[f] for f in sample_record.SKILL_FIELDS)
    one_named(labels, preview, "preview line Label1NA")


def check_commands(tree):
    buttons = showing(tree, "push button")
    for control, caption, enabled in BUTTONS:
        node = one_named(buttons, caption, control)
        check(("sensitive" in node.states) == enabled,
              f"{control} ({caption}) enabled is {'sensitive' in node.states}, expected {enabled}")
    menu_bar = [n for n in tree.walk() if n.role == "menu bar"]
    check(len(menu_bar) == 1, f"expected one menu bar, found {menu_bar}")
    tops = [n for n in menu_bar[0].children]
    check([n.name for n in tops] == [caption for _, caption in MENUS],
          f"the menu bar holds {tops}")
    entries = [n for top in tops for n in top.walk() if n.role in ("menu item", "check menu item")]
    for control, caption, enabled in MENU_ENTRIES:
        node = one_named(entries, caption, control)
        check(("sensitive" in node.states) == enabled,
              f"{control} ({caption}) enabled is {'sensitive' in node.states}, expected {enabled}")


def check_tab_order(pyatspi, editor, window):
    by_announcement = {}
    for index, (control, role, name) in enumerate(TAB_ORDER):
        by_announcement[(role, name)] = (index, control)

    def where():
        now = atspi_view.focused(pyatspi, editor.pid)
        if now is None:
            return None
        role, name = now
        key = (role, None) if role == "list" else (role, name)
        check(key in by_announcement, f"the focus is on {now}, which is no control of the tab order")
        return by_announcement[key]

    start = wait_for(where, "the focus on a control")
    check(start[1] == "List1N", f"the focus starts on {start[1]}, expected List1N")
    visited = [start]
    while True:
        before = visited[-1]
        window.key("Tab")
        after = wait_for(lambda: (lambda w: w if w and w != before else None)(where()),
                         f"the focus to leave {before[1]} on Tab")
        if after[1] == "List1N":
            break
        check(after[0] > before[0],
              f"Tab went from {before[1]} back to {after[1]}: order {[c for _, c in visited]}")
        visited.append(after)
        check(len(visited) <= len(TAB_ORDER), f"Tab does not come back to List1N: {visited}")
    skipped = {c for _, c, _ in TAB_ORDER} - {c for _, c in visited}
    check(skipped <= TAB_MAY_SKIP, f"Tab passes over {sorted(skipped)}")
    print("tab order:", " ".join(c for _, c in visited))


def test(args):
    pyatspi = atspi_view.import_pyatspi()
    with Scenario(args.program, args.data, name="a11y") as scenario:
        scenario.env.update(atspi_view.ACCESSIBILITY_ENV)
        editor, window = scenario.launch_main_window()

        def page_one_shown(tree):
            return any(n.role == "text" and n.name == "ページ番号" and n.text == "1"
                       for n in tree.walk())
        tree = atspi_view.window_tree(pyatspi, editor.pid, harness.MAIN_CAPTION, page_one_shown)
        check_editors(tree, args.data)
        check_commands(tree)
        check_tab_order(pyatspi, editor, window)


if __name__ == "__main__":
    harness.main(test)
