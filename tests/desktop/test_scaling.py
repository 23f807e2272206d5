"""The fixed layout scales as a whole on a dense screen: with QT_SCALE_FACTOR=2 the
window is twice as wide and twice as high as with 1, and shows the same picture at
twice the size, nothing cut off or moved: every control the screen reader sees has
the same place and size in the window at both scales (in the toolkit's units, which
the scale factor multiplies), and every small square of the 2x picture, scaled
down, looks like the same square at 1x. Both pictures stay in the build folder
(tests/desktop/artefacts) to be looked at."""

import os

import harness
from harness import Scenario, check
import atspi_view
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
# The same for each square of 16 x 16 pixels of the 1x picture: text and borders
# differ by up to 40 there; a button left out, moved by 8 pixels or narrowed by 20
# makes its squares differ by 80 and more.
TILE = 16
TILE_LIMIT = 60.0
# Rounding of the toolkit's units at 2x.
PLACE_SLACK = 1
# The objects of the window that stand for what it shows; rows and cells of the
# record list follow the list.
CONTROL_ROLES = ("label", "combo box", "text", "push button", "list", "menu bar", "menu item",
                 "panel")


def controls(pyatspi, editor):
    """Each control of the window the screen reader sees, by role and name: its left,
    top, width and height, relative to the window, in the toolkit's units."""
    tree = atspi_view.window_tree(pyatspi, editor.pid, harness.MAIN_CAPTION,
                                  lambda t: any(n.role == "push button" for n in t.walk()))
    left, top = tree.extents[:2]
    found = {}
    for node in tree.walk():
        if node.role in CONTROL_ROLES and node.showing() and node.extents:
            x, y, width, height = node.extents
            found.setdefault((node.role, node.name), []).append((x - left, y - top, width, height))
    return found


def picture_at(args, factor, artefacts):
    with Scenario(args.program, args.data, name=f"scale{factor}") as scenario:
        scenario.env["QT_SCALE_FACTOR"] = str(factor)
        scenario.env.update(atspi_view.ACCESSIBILITY_ENV)
        pyatspi = atspi_view.import_pyatspi()
        editor, window = scenario.launch_main_window()
        harness.wait_for(window.shown, f"the window at {factor}x to be shown")
        path = os.path.join(artefacts, f"window-{factor}x.png")
        picture_size = window_pictures.grab_settled(window, path)
        size = window.size()
        check(picture_size == size, f"picture {picture_size} of a window of size {size}")
        print(f"{factor}x: window {size[0]} x {size[1]}, picture {path}")
        return size, path, controls(pyatspi, editor)


def check_same_places(one, two):
    """The same controls at both scales, each in the same place and of the same size."""
    check(one.keys() == two.keys(),
          f"controls only at 1x: {sorted(one.keys() - two.keys())}; "
          f"only at 2x: {sorted(two.keys() - one.keys())}")
    for key, places in one.items():
        check(len(places) == len(two[key]),
              f"{key}: {len(places)} at 1x, {len(two[key])} at 2x")
        for a, b in zip(sorted(places), sorted(two[key])):
            check(all(abs(p - q) <= PLACE_SLACK for p, q in zip(a, b)),
                  f"{key} is at {a} (left, top, width, height) at 1x but at {b} at 2x")


def test(args):
    artefacts = os.environ.get("SKILLDB_ARTEFACTS") or os.getcwd()
    os.makedirs(artefacts, exist_ok=True)
    (w1, h1), one, controls_one = picture_at(args, 1, artefacts)
    (w2, h2), two, controls_two = picture_at(args, 2, artefacts)

    check(w1 == CLIENT_WIDTH_1X, f"the window is {w1} pixels wide at 1x, expected {CLIENT_WIDTH_1X}")
    check(h1 > CLIENT_HEIGHT_1X, f"the window is {h1} pixels high at 1x: no room for the menu bar")
    check(abs(w2 - 2 * w1) <= SIZE_SLACK and abs(h2 - 2 * h1) <= SIZE_SLACK,
          f"at 2x the window is {w2} x {h2}, expected twice {w1} x {h1}")
    diff = window_pictures.difference(one, two)
    print(f"mean difference of the 2x picture scaled to 1x: {diff:.2f}")
    check(diff <= DIFFERENCE_LIMIT,
          f"the 2x picture scaled down differs from the 1x picture by {diff:.2f} (limit {DIFFERENCE_LIMIT})")
    check(len(controls_one) > len(CONTROL_ROLES), f"the window publishes only {controls_one}")
    check_same_places(controls_one, controls_two)
    tile, left, top = window_pictures.largest_tile_difference(one, two, TILE)
    print(f"largest difference of a {TILE} x {TILE} square: {tile:.2f} at ({left}, {top})")
    check(tile <= TILE_LIMIT,
          f"the square at ({left}, {top}) of the 2x picture scaled down differs from the 1x "
          f"picture by {tile:.2f} (limit {TILE_LIMIT})")


if __name__ == "__main__":
    harness.main(test)
