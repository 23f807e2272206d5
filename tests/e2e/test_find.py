#!/usr/bin/python3
"""Find and the unsaved mark through the real window, on the sample data.

Ctrl+Shift+F opens the find window; a monster's name typed in half-width katakana
(ﾂｷｳｻｷﾞ for ツキウサギ) and Return show the first page of that monster's records in the
main window, F3 the next one and Shift+F3 from the first page the last one, round the
start. "更新" marks the main window's caption with an asterisk, and the save takes it
away again. Closing the main window ends the editor while the find window is open.
"""

import harness
from harness import MAIN_CAPTION, Scenario, check
from find_window import FIND_CAPTION, FIND_TEXT, type_into_find_window
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, atspi_view, records

TYPED_NAME = "ﾂｷｳｻｷﾞ"
SHOWN_NAME = "ツキウサギ"


def pages_of_monster(scenario, table, name):
    """The pages whose record names a monster whose name holds `name`: its link key,
    letter case ignored, belongs to the first monster row with that key."""
    lines = scenario.read_bytes("mob_stat_db.txt").decode("cp932").split("\r\n")[1:]
    first_row = {}
    for line in lines:
        if line:
            items = line.split(",")
            first_row.setdefault(items[1].upper(), items[2])
    return [page for page in range(1, len(table))
            if name in first_row.get(table[page][0].upper(), "")]


def test(args):
    with Scenario(args.program, args.data, "find") as scenario:
        scenario.env.update(ACCESSIBILITY_ENV)
        table = records(scenario.read_bytes("skill_npc_db.txt"))
        pages = pages_of_monster(scenario, table, SHOWN_NAME)
        check(len(pages) >= 2, f"the sample data must hold {SHOWN_NAME} twice or more: {pages}")
        editor, window = scenario.launch_main_window()
        view = MainWindowView(editor, window)

        def expect_page(page, how):
            view.wait_until(lambda: view.shows_record(page, table[page]),
                            f"page {page} (record {page + 1} of the file) after {how}")

        expect_page(1, "startup")
        def find_window_shows(what, holds):
            """Waits until the find window publishes a control for which holds(node)."""
            seen = []

            def ready(tree):
                seen[:] = [n for n in tree.walk() if n.role in ("text", "label")]
                return any(holds(n) for n in seen)
            try:
                atspi_view.window_tree(view.pyatspi, editor.pid, FIND_CAPTION, ready)
            except harness.Failure as failure:
                raise harness.Failure(f"{failure}: {what}; it shows {seen}") from None

        def find_text(node):
            return node.role == "text" and node.name == FIND_TEXT

        window.key("ctrl+shift+f")
        finder = editor.window_titled(FIND_CAPTION)
        find_window_shows("its text box", find_text)
        # It opens where it hides none of the fields the found match shows in.
        fx, fy, fw, fh = finder.geometry()
        for control in ("Combo1N", "Combo1B", "Combo1C", "Text1P"):
            x, y, w, h = view.extents(view.controls[control])
            apart = x + w <= fx or fx + fw <= x or y + h <= fy or fy + fh <= y
            check(apart, f"the find window {(fx, fy, fw, fh)} hides {control} {(x, y, w, h)}")
        type_into_find_window(view, editor, finder, TYPED_NAME)
        finder.key("Return")
        expect_page(pages[0], f"finding {TYPED_NAME!r}")
        count = f"{len(pages)} 件中 1 件目"
        find_window_shows(count, lambda n: n.role == "label" and n.name == count)
        check(view.text("Combo1N").startswith(SHOWN_NAME),
              f"the found page shows the monster {view.text('Combo1N')!r}")
        finder.key("F3")
        expect_page(pages[1], "F3 in the find window")
        window.key("F3")
        expect_page(pages[2] if len(pages) > 2 else pages[0], "F3 in the main window")
        # From before the first match, Shift+F3 goes round to the last one.
        view.click("Text0")
        window.key("ctrl+a")
        window.type_text("1")
        expect_page(1, "typing page 1")
        window.key("shift+F3")
        expect_page(pages[-1], "Shift+F3 from page 1")

        # The unsaved mark: an asterisk after the caption from 更新 until the save.
        check(window.title() == MAIN_CAPTION, f"the caption reads {window.title()!r} before 更新")
        view.click("Command1")
        harness.wait_for(lambda: window.title() == MAIN_CAPTION + "*",
                         "an asterisk after the caption once 更新 changed the table")
        window.key("ctrl+w")
        harness.wait_for(lambda: window.title() == MAIN_CAPTION,
                         "the caption without its mark once the save wrote the table")

        # Closing the main window ends the editor, the find window open or not.
        window.key("ctrl+shift+f")
        editor.window_titled(FIND_CAPTION)
        window.key("alt+F4")
        code = editor.wait_exit("the editor to end once its main window closed")
        check(code == 0, f"the editor ended with exit code {code}")


if __name__ == "__main__":
    harness.main(test)
