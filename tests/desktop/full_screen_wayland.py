"""Started with --full-screen on a Wayland compositor (weston), the program
commits frames of exactly the screen's size, with no title bar of its own
(Qt draws its own frame where the compositor draws none, but not in full
screen), and the screen reader finds every control and painted area at its
place in the layout scaled and centred, in the window's coordinates."""

import os
import sys

import pyatspi

from atspi_client import application, fail, find, nodes, start_program, wait_for
from full_screen_layout import BUTTONS, PAINTED, PICTURES, TRACK_BAR, Fit, extents
from wayland_log import committed_frames

SCREEN = tuple(int(n) for n in sys.argv[1].split("x"))

if os.environ.get("DISPLAY"):
    fail("an X display is set: the program could fall back to it")
os.environ["WAYLAND_DEBUG"] = "client"
program = start_program("--full-screen")
log_path = os.path.join(os.environ["STUBWELL_DESKTOP_TMP"], "program.log")


def frames():
    if program.poll() is not None:
        with open(log_path, errors="replace") as f:
            fail(f"the program ended with status {program.returncode}:\n{f.read()[-2000:]}")
    with open(log_path, errors="replace") as f:
        return committed_frames(f.read())


try:
    fit = Fit(*SCREEN)
    app = application(program)
    frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME), "the main window")
    window = pyatspi.WINDOW_COORDS
    # The window itself fills the screen: a frame drawn by the program would
    # take its room from the client area.
    wait_for(lambda: extents(frame, window) == (0, 0, *SCREEN), "the window to fill the screen", timeout=10)
    buy = next(n for n in nodes(frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith("Buy"))
    wait_for(lambda: extents(buy, window) == fit.rect(BUTTONS["Buy"]), "the layout scaled")
    wait_for(lambda: frames() and frames()[-1] == SCREEN, f"a frame of {SCREEN[0]} x {SCREEN[1]}")
    first, last = frames()[0], frames()[-1]
    if first != SCREEN:
        fail(f"the first frame is {first}, then {last}: not full screen from the start")
    print(f"frames committed: {len(frames())}, each {SCREEN[0]} x {SCREEN[1]}" if set(frames()) == {SCREEN}
          else f"frames committed: {frames()}")
    if set(frames()) != {SCREEN}:
        fail(f"frames of other sizes were committed: {sorted(set(frames()))}")

    areas = {"Tickets to buy": TRACK_BAR, "Reset": BUTTONS["Reset"], "Bye!": BUTTONS["Bye!"],
             **PAINTED, **PICTURES}
    for name, area in areas.items():
        node = find(frame, name=name)
        if node is None:
            fail(f"no {name!r} on the bus")
        if extents(node, window) != fit.rect(area):
            fail(f"{name!r} at {extents(node, window)} in the window, expected {fit.rect(area)}")
    print(f"scale {fit.scale:.6f}, layout at {fit.left}, {fit.top}: {len(areas) + 1} areas where the scale puts them")
finally:
    program.kill()
    program.wait()
