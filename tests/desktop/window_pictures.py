"""Pictures of the editor's window, taken from the X server by skilldb_window_shot."""

import os
import subprocess

from harness import Failure, check, wait_for


# Text, borders and the coloured lines of the window give it far more colours.
PAINTED_COLOURS = 8


def _shot(*args):
    program = os.environ.get("SKILLDB_WINDOW_SHOT")
    check(program and os.access(program, os.X_OK),
          f"no window picture tool (SKILLDB_WINDOW_SHOT={program!r})")
    result = subprocess.run([program, *args], capture_output=True, timeout=60,
                            stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise Failure(f"skilldb_window_shot {' '.join(args)}: {result.stderr.decode()}")
    return result.stdout.decode().split()


def grab_settled(window, path):
    """Takes the window once its painting is done: two pictures in a row alike to
    the byte, and more than a few colours (a window not yet painted has one).
    Returns (width, height)."""
    scratch = path + ".previous.png"

    def settled():
        width, height, colours = (int(v) for v in _shot("grab", hex(window.id), path))
        _shot("grab", hex(window.id), scratch)
        with open(path, "rb") as a, open(scratch, "rb") as b:
            same = a.read() == b.read()
        return (width, height) if same and colours > PAINTED_COLOURS else None
    size = wait_for(settled, f"the picture of {window} to settle")
    os.remove(scratch)
    return size


def difference(first, second):
    """Mean difference per colour channel (0 to 255) of two pictures, the second
    scaled to the size of the first."""
    return float(_shot("likeness", first, second)[0])


def largest_tile_difference(first, second, size):
    """The largest mean difference per colour channel over a square of size pixels of
    the first picture, the second scaled to the size of the first, and the left and
    top of that square: (difference, left, top)."""
    difference, left, top = _shot("tiles", first, second, str(size))
    return float(difference), int(left), int(top)
