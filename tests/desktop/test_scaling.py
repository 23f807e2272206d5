"""The fixed layout scales as a whole on a dense screen: with QT_SCALE_FACTOR=2 the
window is twice as wide and twice as high as with 1, and shows the same picture at
twice the size, nothing cut off or moved. Both pictures stay in the build folder
(tests/desktop/artefacts) to be looked at."""

import os

import harness
from harness import Scenario, check
import window_pictures

# The client area of the window is 8940 x 3810 twips, 15 twips a pixel at 1x; the
# menu bar above it takes the height the style gives it.
CLIENT_WIDTH_1X = 596
CLIENT_HEIGHT_1X = 254
# The menu bar and the fonts are laid out anew at 2x and may round a pixel apart.
SIZE_SLACK = 2
# Scaled down, the 2x picture differs from the 1x one only in the finer strokes of
# text and borders; a control cut off, moved or missing differs far more.
DIFFERENCE_LIMIT = 12.0


def picture_at(args, factor, artefacts):
    with Scenario(args.program, args.data, name=f"scale{factor}") as scenario:
        scenario.env["QT_SCALE_FACTOR"] = str(factor)
        _editor, window = scenario.launch_main_window()
        harness.wait_for(window.shown, f"the window at {factor}x to be shown")
        path = os.path.join(artefacts, f"window-{factor}x.png")
        picture_size = window_pictures.grab_settled(window, path)
        size = window.size()
        check(picture_size == size, f"picture {picture_size} of a window of size {size}")
        print(f"{factor}x: window {size[0]} x {size[1]}, picture {path}")
        return size, path


def test(args):
    artefacts = os.environ.get("SKILLDB_ARTEFACTS") or os.getcwd()
    os.makedirs(artefacts, exist_ok=True)
    (w1, h1), one = picture_at(args, 1, artefacts)
    (w2, h2), two = picture_at(args, 2, artefacts)

    check(w1 == CLIENT_WIDTH_1X, f"the window is {w1} pixels wide at 1x, expected {CLIENT_WIDTH_1X}")
    check(h1 > CLIENT_HEIGHT_1X, f"the window is {h1} pixels high at 1x: no room for the menu bar")
    check(abs(w2 - 2 * w1) <= SIZE_SLACK and abs(h2 - 2 * h1) <= SIZE_SLACK,
          f"at 2x the window is {w2} x {h2}, expected twice {w1} x {h1}")
    diff = window_pictures.difference(one, two)
    print(f"mean difference of the 2x picture scaled to 1x: {diff:.2f}")
    check(diff <= DIFFERENCE_LIMIT,
          f"the 2x picture scaled down differs from the 1x picture by {diff:.2f} (limit {DIFFERENCE_LIMIT})")


if __name__ == "__main__":
    harness.main(test)
