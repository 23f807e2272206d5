"""The find window of the real editor, through its accessible tree: its text as it
publishes it, and typing into it character by character."""

import harness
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
    """Types text into the find window one character at a time, each once the one
    before it has arrived."""
    harness.type_one_at_a_time(finder, text, lambda: find_text_of(view, editor),
                               [text[:end] for end in range(1, len(text) + 1)], "the find window")
