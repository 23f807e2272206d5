"""Japanese typed through the real input method, fcitx5 with mozc, into the window.

mozc takes romaji and shows kana as a pre-edit text that the box does not hold yet;
Return commits it as typed, Space converts it first, Escape drops it and leaves the
find window open. Digits typed in mozc's kana mode arrive full-width; committed into
スキル使用確立 they are the number 123, into the page box page 3.
"""

import tempfile

import harness
from harness import Scenario, check, holds, wait_for
from find_window import FIND_CAPTION, find_text_of
from test_editing import start_on_page_one
import input_method

PREEDIT_STAYS = 1.0  # seconds a pre-edit text is watched not to arrive uncommitted


def type_keys(window, *keys):
    for key in keys:
        window.key(key)


def commit_into(ime, view, window, control, keys, expected):
    """Types keys over the whole text of the focused box with mozc, checks that
    nothing of them arrives before Return commits (the selected text goes as the
    pre-edit text starts), and waits for the committed text."""
    before = view.text(control)
    type_keys(window, *keys)
    try:
        holds(lambda: view.text(control) in (before, ""), f"{control} to hold no pre-edit text",
              PREEDIT_STAYS)
    except harness.Failure as failure:
        raise harness.Failure(f"{failure}: it reads {view.text(control)!r}, the input method "
                              f"is {ime.current()!r}") from None
    window.key("Return")
    view.wait_until(lambda: view.text(control) == expected,
                    f"{control} to read {expected!r} once committed")


def kana_input_on(ime, window, text_of):
    """Makes sure that what is typed into the focused box goes through mozc: the
    window that just took the focus may still be unknown to fcitx5 when it is asked,
    and then a key arrives as itself. A probe key that arrives is taken back, mozc
    switched on again, and the probe repeated; once it stays a pre-edit text,
    Escape drops it."""
    before = text_of()
    for _ in range(5):
        ime.activate_mozc()
        window.key("a")
        try:
            holds(lambda: text_of() == before, "the probe key to stay a pre-edit text",
                  PREEDIT_STAYS)
        except harness.Failure:
            wait_for(lambda: text_of() == before + "a", "the probe key to arrive")
            window.key("BackSpace")
            wait_for(lambda: text_of() == before, "the probe key to be taken back")
            continue
        window.key("Escape")
        holds(lambda: text_of() == before, "the dropped probe to stay away", PREEDIT_STAYS)
        return
    raise harness.Failure("mozc never took the keys of the focused box")


def test(args):
    missing = input_method.missing_programs()
    check(not missing, f"{missing} not installed (scripts/install-deps installs them)")
    root = tempfile.mkdtemp(prefix="skilldb-fcitx-")
    with input_method.InputMethod(root) as ime, \
            Scenario(args.program, args.data, name="fcitx") as scenario:
        scenario.env.update(input_method.EDITOR_ENV)
        old, table, editor, window, view = start_on_page_one(scenario)

        # Full-width digits into a number box: the number they are.
        view.click("Text1P")
        view.wait_until(lambda: view.focused("Text1P"), "スキル使用確立 to take the focus")
        ime.activate_mozc()
        window.key("ctrl+a")
        commit_into(ime, view, window, "Text1P", ("1", "2", "3"), "123")

        # And into the page box: page 3.
        view.click("Text0")
        view.wait_until(lambda: view.focused("Text0"), "the page box to take the focus")
        window.key("ctrl+a")
        commit_into(ime, view, window, "Text0", ("3",), "3")
        view.wait_until(lambda: view.shows_record(3, table[3]), "page 3 after 「３」")

        # Romaji in the find window: kana as typed, then a conversion.
        window.key("ctrl+shift+f")
        finder = editor.window_titled(FIND_CAPTION)
        wait_for(lambda: find_text_of(view, editor) == "", "the find window's empty text box")
        kana_input_on(ime, finder, lambda: find_text_of(view, editor))
        type_keys(finder, "k", "i", "b", "a")
        try:
            holds(lambda: find_text_of(view, editor) == "", "the find box to hold no pre-edit",
                  PREEDIT_STAYS)
        except harness.Failure as failure:
            raise harness.Failure(f"{failure}: it reads {find_text_of(view, editor)!r}, the "
                                  f"input method is {ime.current()!r}") from None
        finder.key("Return")
        wait_for(lambda: find_text_of(view, editor) == "きば", "「きば」 committed as typed")

        type_keys(finder, "k", "i", "b", "a", "space")
        finder.key("Return")
        converted = wait_for(lambda: (lambda t: t if t and t != "きば" else None)(
            find_text_of(view, editor)), "a conversion of 「きば」 to be committed")
        added = converted[len("きば"):]
        check(converted.startswith("きば") and added and added != "きば"
              and not any(c.isascii() for c in added),
              f"Space and Return committed {added!r} after 「きば」, not a conversion")

        # Escape drops the pre-edit text and leaves the window open.
        type_keys(finder, "k", "i")
        finder.key("Escape")
        holds(lambda: find_text_of(view, editor) == converted and finder.shown(),
              "the find window to stay open with its text", PREEDIT_STAYS)
        finder.key("Return")  # nothing left to commit: the search runs
        check(find_text_of(view, editor) == converted,
              f"the dropped pre-edit text arrived: {find_text_of(view, editor)!r}")


if __name__ == "__main__":
    harness.main(test)
