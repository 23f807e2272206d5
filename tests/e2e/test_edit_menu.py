#!/usr/bin/python3
"""Find, delete, undo, redo and save through the real window, on the sample data.

検索 (Ctrl+Shift+F) opens the find window; a monster's name typed there in half-width
katakana finds the first record of that monster after page 1. このレコードを削除 asks (No is
the default; Alt+Y answers はい) and takes the record out: the page shows the record that
followed it and the record list loses its row, the caption carries its mark of unsaved
changes. 元に戻す and やり直し (from the 編集 menu by its access keys, so that no text box
takes them) put it back and take it out again; Ctrl+W writes the file without its line.
An undo after that save puts the record back with its row marked for a screen reader.
"""

import unicodedata

import dialogs
import harness
from harness import MAIN_CAPTION, Scenario, check
from find_window import FIND_CAPTION, type_into_find_window
from main_window_view import ACCESSIBILITY_ENV, MainWindowView, records

MONSTER_NAME = "ブンブン"
DELETE_TITLE = "レコードの削除"
ROW_MARK = "保存していない変更があります"


def half_width(text):
    """Full-width katakana as half-width (ブ → ﾌﾞ): NFKC's inverse for this text."""
    table = {unicodedata.normalize("NFKC", chr(c)): chr(c) for c in range(0xFF66, 0xFF9E)}
    out = []
    for char in text:
        base = unicodedata.normalize("NFD", char)
        out.append(table[base[0]] + ("ﾞ" if "\u3099" in base else ""))
    return "".join(out)


def first_page_of(scenario, table, name):
    """The first page after page 1 whose monster is called name (the monster table's
    link keys compared as the editor does, letter case ignored)."""
    monsters = scenario.read_bytes("mob_stat_db.txt").decode("cp932").split("\r\n")[1:]
    links = {line.split(",")[1].upper() for line in monsters
             if line and name in line.split(",")[2]}
    check(links, f"the sample's monster table has no {name}")
    skills = scenario.read_bytes("skillnametable.dat").decode("cp932")
    check(name not in skills, f"a skill name holds {name}: the search would find it too")
    pages = [p for p in range(2, len(table)) if table[p][0].upper() in links]
    check(pages, f"no record of {name} after page 1")
    return pages[0]


def edit_menu(window, access_key):
    """An entry of 編集 by its access key."""
    window.key("alt+e")
    window.key(access_key)


def test(args):
    with Scenario(args.program, args.data, "edit-menu") as scenario:
        scenario.env.update(ACCESSIBILITY_ENV)
        old = scenario.read_bytes("skill_npc_db.txt")
        table = records(old)
        page = first_page_of(scenario, table, MONSTER_NAME)
        editor, window = scenario.launch_main_window()
        view = MainWindowView(editor, window)
        view.wait_until(lambda: view.shows_record(1, table[1]), "page 1 after startup")
        rows = view.row_count()

        # Find: the name in half-width katakana, Return for 次を検索.
        window.key("ctrl+shift+f")
        finder = editor.window_titled(FIND_CAPTION)
        type_into_find_window(view, editor, finder, half_width(MONSTER_NAME))
        finder.key("Return")
        view.wait_until(lambda: view.shows_record(page, table[page]),
                        f"page {page}, the first record of {MONSTER_NAME}")
        finder.key("Escape")
        harness.wait_for(lambda: not finder.shown(), "the find window to close")

        # Delete: the question names the page and the monster; はい takes the record out.
        window.key("ctrl+shift+Delete")
        question, tree = dialogs.wait_for_box(view.pyatspi, editor, DELETE_TITLE,
                                              [f"ページ {page} の", MONSTER_NAME])
        question.key("alt+y")
        harness.wait_for(lambda: not question.exists() or not question.shown(),
                         "the question to close")
        view.wait_until(lambda: view.shows_record(page, table[page + 1])
                        and view.row_count() == rows - 1,
                        f"page {page} showing the record after the deleted one")
        check(window.title() == MAIN_CAPTION + "*", f"the caption reads {window.title()!r}")
        check(scenario.read_bytes("skill_npc_db.txt") == old, "the deletion wrote the file")

        edit_menu(window, "u")  # 元に戻す
        view.wait_until(lambda: view.shows_record(page, table[page]) and view.row_count() == rows,
                        f"the deleted record back on page {page}")
        harness.wait_for(lambda: window.title() == MAIN_CAPTION, "the caption without its mark")
        edit_menu(window, "r")  # やり直し
        view.wait_until(lambda: view.shows_record(page, table[page + 1])
                        and view.row_count() == rows - 1, "the record deleted again")

        window.key("ctrl+w")
        lines = old.split(b"\r\n")
        del lines[page]
        saved = scenario.wait_for_bytes("skill_npc_db.txt", b"\r\n".join(lines))
        check(records(saved) == table[:page] + table[page + 1:], "the saved records")
        harness.wait_for(lambda: window.title() == MAIN_CAPTION, "the caption after the save")

        # Undone after the save, the record differs from the file: its row says so.
        edit_menu(window, "u")
        view.wait_until(lambda: view.shows_record(page, table[page])
                        and view.row(page).description == ROW_MARK,
                        f"the record back on page {page}, its row marked")
        check(not view.row(page - 1).description, "a row without a change is marked")
        check(window.title() == MAIN_CAPTION + "*", f"the caption reads {window.title()!r}")

        # Closing asks; 保存せずに閉じる leaves the file as saved.
        window.key("alt+F4")
        editor.window_titled(dialogs.MESSAGE_TITLE).key("alt+n")
        code = editor.wait_exit("the editor to end without saving")
        check(code == 0, f"the editor ended with exit code {code}")
        check(scenario.read_bytes("skill_npc_db.txt") == saved, "closing changed the file")


if __name__ == "__main__":
    harness.main(test)
