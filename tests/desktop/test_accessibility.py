"""The editor as a screen reader meets it: over AT-SPI, from outside the process.

On the sample data, each visible editor stands beside its caption and carries it (a
text box as its accessible name; a drop-down list, whose name Qt on Linux makes the
shown entry, through the caption label's labelled-by relation) and shows the values
of page 1; buttons and menu entries carry their captions and enabled flags; nothing
of the hidden model is published; and the Tab key walks the window's tab order.
"""

import harness
from harness import Scenario, check, wait_for
import atspi_view
import sample_record as sample

# Control, caption; the field of page 1 that the control shows is looked up below.
TEXT_BOXES = (("Text1CM", "スキル最大レベル"), ("Text1P", "スキル使用確立"), ("Text1CT", "詠唱時間"),
              ("Text1CD", "スキル再使用可能までの時間(ms単位)"), ("Text1F", "使用条件２"),
              ("Text0", "ページ番号"))
DROP_DOWN_LISTS = (("Combo1N", "モンスター名"), ("Combo1ID", "ＩＤ"), ("Combo1A", "状況"),
                   ("Combo1B", "使用スキル"), ("Combo1C", "スキルレベル"),
                   ("Combo1D", "詠唱妨害が可能か否か"), ("Combo1E", "使用条件１"),
                   ("Combo1F", "条件２用スキルリスト"))
BUTTONS = (("Command1D", "<<", True), ("Command1F", ">>", True), ("Command1", "更新", True),
           ("Command3", "データベースへ保存", False), ("Command2", "新しい項目を追加", True))
# Menu captions without the "&" of the access key, as screen readers get them.
MENUS = ("ファイル", "編集(E)", "機能")
MENU_ENTRIES = (("MunFileSave", "上書き保存(W)", False), ("mnuNext", "次の候補へ移動", True),
                ("mnuBack", "前の候補へ移動", True), ("mnuRenw", "現在の編集結果を反映させる(S)", True),
                # The edit menu: before anything can be undone or searched for, 検索 acts,
                # and この記録の後に挿入 and この記録を削除 on the page shown.
                ("mnuEditUndo", "元に戻す(U)", False), ("mnuEditRedo", "やり直し(R)", False),
                ("mnuEditFind", "検索(F)...", True), ("mnuEditFindNext", "次を検索(N)", False),
                ("mnuEditFindPrevious", "前を検索(P)", False),
                ("mnuEditInsert", "このレコードの後に挿入(I)", True),
                ("mnuEditDelete", "このレコードを削除(D)", True))
TAB_ORDER = ("List1N", "Combo1N", "Combo1A", "Combo1B", "Combo1C", "Text1P", "Text1CT",
             "Text1CD", "Combo1D", "Combo1E", "Text1F", "Combo1F", "Text0", "Command1D",
             "Command1F", "Text1CM", "Command1", "Command2", "Command3", "Combo1ID")
# The Tab key may pass over the read-only box; it passes over the disabled button.
TAB_MAY_SKIP = {"Text1CM", "Command3"}


def expected_values(data):
    """What each editor shows on page 1, from the data files and the label tables."""
    record = sample.page_one(data)
    skill_name, max_level = sample.skill(data, record["skillId"])
    monster_id, monster_name = sample.monster(data, record["monsterLink"])
    return record, {
        "Text1CM": max_level, "Text1P": record["rate"], "Text1CT": record["castTime"],
        "Text1CD": record["delay"], "Text1F": record["conditionValue"], "Text0": "1",
        "Combo1N": monster_name, "Combo1ID": monster_id,
        "Combo1A": sample.STATE_LABELS[record["state"].upper()],
        "Combo1B": skill_name, "Combo1C": sample.LEVEL_LABELS[int(record["skillLevel"])],
        "Combo1D": sample.CANCEL_LABELS[record["cancelable"].upper()],
        "Combo1E": sample.CONDITION_LABELS[record["condition"].upper()],
    }


def showing(tree, *roles):
    return [n for n in tree.walk() if n.role in roles and n.showing()]


def one_named(nodes, name, what):
    found = [n for n in nodes if n.name == name]
    check(len(found) == 1, f"{what}: expected one named {name!r}, found {found}")
    return found[0]


def editor_beside(label, editors):
    """The editor right of the caption label on its row, the nearest one."""
    lx, ly, lw, lh = label.extents
    right = [e for e in editors
             if e.extents[0] >= lx + lw - 4 and ly < e.extents[1] + e.extents[3]
             and e.extents[1] < ly + lh]
    check(right, f"no editor stands beside the caption {label.name!r}")
    return min(right, key=lambda e: e.extents[0])


def find_controls(tree):
    """The published object of each control, by its name in the window."""
    labels = showing(tree, "label")
    texts, combos = showing(tree, "text"), showing(tree, "combo box")
    check(len(texts) == len(TEXT_BOXES),
          f"expected {len(TEXT_BOXES)} text boxes, the window publishes {texts}")
    check(len(combos) == len(DROP_DOWN_LISTS),
          f"expected {len(DROP_DOWN_LISTS)} drop-down lists, the window publishes {combos}")
    controls = {}
    for group, editors in ((TEXT_BOXES, texts), (DROP_DOWN_LISTS, combos)):
        for control, caption in group:
            label = one_named(labels, caption, f"caption label of {control}")
            controls[control] = editor_beside(label, texts + combos)
            check(controls[control] in editors,
                  f"beside {caption!r} stands {controls[control]}, not the editor {control}")
    lists = showing(tree, "list")
    check(len(lists) == 1, f"expected the record list alone, found {lists}")
    controls["List1N"] = lists[0]
    buttons = showing(tree, "push button")
    for control, caption, _ in BUTTONS:
        controls[control] = one_named(buttons, caption, control)
    return controls


def check_editors(tree, controls, data):
    record, values = expected_values(data)
    for control, caption in TEXT_BOXES:
        node = controls[control]
        check(node.name == caption, f"{control} is named {node.name!r}, expected its caption {caption!r}")
        check(node.text == values[control],
              f"{control} ({caption}) shows {node.text!r}, expected {values[control]!r}")
        check(("read only" in node.states) == (control == "Text1CM"),
              f"{control} ({caption}): read only is {'read only' in node.states}")
    for control, caption in DROP_DOWN_LISTS:
        node = controls[control]
        check(node.children and node.children[0].child_count > 0, f"{control} publishes no entries")
        if control in values:
            check(node.name == values[control],
                  f"{control} ({caption}) shows {node.name!r}, expected {values[control]!r}")
        check(caption in node.labelled_by,
              f"{control} shows {node.name!r} but is not labelled by its caption {caption!r} "
              f"(labelled by {sorted(node.labelled_by)}): its caption label needs it as buddy")
    # Startup replaced row 0 of the monster names by the caption.
    monster_rows = controls["Combo1N"].children[0].children
    check(monster_rows and monster_rows[0].name == "モンスター名",
          f"row 0 of Combo1N reads {monster_rows[:1]}")

    record_list = controls["List1N"]
    check(record_list.name, "the record list has no accessible name")
    rows = record_list.children
    check(len(rows) >= 2 and rows[0].name == "Link ID Name",
          f"row 0 of the record list reads {rows[:1]}")
    page_row = f"{record['monsterLink']}  {record['skillId']}"
    check(rows[1].name == page_row and "selected" in rows[1].states,
          f"row 1 of the record list reads {rows[1]} {sorted(rows[1].states)}, expected {page_row!r} selected")

    preview = " ".join(record[f] for f in sample.SKILL_FIELDS)
    one_named(showing(tree, "label"), preview, "preview line Label1NA")


def check_commands(tree, controls):
    for control, caption, enabled in BUTTONS:
        node = controls[control]
        check(("sensitive" in node.states) == enabled,
              f"{control} ({caption}): enabled is {'sensitive' in node.states}, expected {enabled}")
    menu_bars = [n for n in tree.walk() if n.role == "menu bar"]
    check(len(menu_bars) == 1, f"expected one menu bar, found {menu_bars}")
    tops = menu_bars[0].children
    check(tuple(n.name for n in tops) == MENUS, f"the menu bar holds {tops}")
    entries = [n for top in tops for n in top.walk() if n.role == "menu item" and n not in tops]
    check(len(entries) == len(MENU_ENTRIES), f"the menus hold {entries}")
    for control, caption, enabled in MENU_ENTRIES:
        node = one_named(entries, caption, control)
        check(("sensitive" in node.states) == enabled,
              f"{control} ({caption}): enabled is {'sensitive' in node.states}, expected {enabled}")


def check_tab_order(pyatspi, editor, window, controls):
    by_place = {(node.role, node.extents): control for control, node in controls.items()}

    def focus_owner():
        now = atspi_view.focused(pyatspi, editor.pid)
        if now is None:
            return None
        check(now in by_place, f"the focus is on {now}, which is no control of the tab order")
        return by_place[now]

    visited = [wait_for(focus_owner, "the focus on a control")]
    check(visited[0] == "List1N", f"the focus starts on {visited[0]}, expected List1N")
    while True:
        before = visited[-1]
        window.key("Tab")
        after = wait_for(lambda: (lambda c: c if c and c != before else None)(focus_owner()),
                         f"the focus to leave {before} on Tab")
        if after == "List1N":
            break
        check(TAB_ORDER.index(after) > TAB_ORDER.index(before),
              f"Tab went from {before} back to {after}; so far {visited}")
        visited.append(after)
    passed_over = set(TAB_ORDER) - set(visited)
    check(passed_over <= TAB_MAY_SKIP, f"Tab passes over {sorted(passed_over)}")
    print("tab order:", " ".join(visited))


def test(args):
    pyatspi = atspi_view.import_pyatspi()
    with Scenario(args.program, args.data, name="a11y") as scenario:
        scenario.env.update(atspi_view.ACCESSIBILITY_ENV)
        editor, window = scenario.launch_main_window()

        def page_one_shown(tree):
            return any(n.role == "text" and n.name == "ページ番号" and n.text == "1"
                       for n in tree.walk())
        tree = atspi_view.window_tree(pyatspi, editor.pid, harness.MAIN_CAPTION, page_one_shown)
        controls = find_controls(tree)
        check_editors(tree, controls, args.data)
        check_commands(tree, controls)
        check_tab_order(pyatspi, editor, window, controls)


if __name__ == "__main__":
    harness.main(test)
