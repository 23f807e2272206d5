"""The find window of the real editor, through its accessible tree: its text as it
publishes it, and typing into it character by character."""

import harness
from harness import check
from main_window_view import atspi_view

FIND_CAPTION = "検索"
FIND_TEXT = "検索する文字列"  # the accessible name of the find window's text box


def find_text_of(view, editor):
    """The text of the find window's text box as it publishes it, or None."""
    app = atspi_view.application_of(view.pyatspi, editor.pid)
    for i in range(app.childCount if app is not None else 0):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == FIND_CAPTION:
            tree = atspi_view.Node(view.pyatspi, window)
            texts = [n.text for n in tree.walk() if n.role == "text" and n.name == FIND_TEXT]
            return texts[0] if texts else None
    return None


def type_into_find_window(view, editor, finder, text):
    """Types text one character at a time, each once the one before it has arrived:
    xdotool types a character outside the keyboard's map by lending it a key, and a
    character typed again at once may find the key lent to the next one. A character
    that does not arrive within a few seconds is typed again."""
    for end in range(1, len(text) + 1):
        for _ in range(3):
            finder.type_text(text[end - 1])
            try:
                harness.wait_for(lambda: find_text_of(view, editor) == text[:end],
                                 f"{text[:end]!r} in the find window", deadline=3)
                break
            except harness.Failure:
                now = find_text_of(view, editor)
                if now == text[:end]:
                    break  # it came late
                check(now == text[:end - 1], f"the find window holds {now!r}, not {text[:end]!r}")
        check(find_text_of(view, editor) == text[:end], f"{text[:end]!r} never reached the find window")
