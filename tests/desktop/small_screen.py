"""On a screen of any size, under a window manager, the window opens wholly
on the screen, at its opening place and size where the screen holds them, and
Bye! can be reached with the mouse: scrolled into view with the wheel where
the window is smaller than its layout, then clicked. The player's side, opened
with P, opens wholly on the screen too, at its layout's size where the screen
holds it and with scroll bars where not, and Esc closes it."""

import os
import subprocess

import pyatspi

from atspi_client import application, fail, find, nodes, start_program, wait_for
from x_screen import client_and_frame, run, screen_size

# In screen pixels.
SCALE = int(os.environ.get("QT_SCALE_FACTOR", "1"))
OPENING = (192 * SCALE, 107 * SCALE)
CLIENT = (787 * SCALE, 570 * SCALE)


def outer(client, frame):
    x, y, w, h = client
    left, right, top, bottom = frame
    return x - left, y - top, w + left + right, h + top + bottom


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def screen_extents(node):
    # Qt gives the bus its own pixels, not the screen's.
    return tuple(SCALE * e for e in node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def view_edges(app, client):
    """The right and bottom edges of what the window shows of its layout: the
    client area's, or a scroll bar's where one shows."""
    right, bottom = client[0] + client[2], client[1] + client[3]
    for node in nodes(app):
        if node.getRole() != pyatspi.ROLE_SCROLL_BAR or not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        x, y, w, h = screen_extents(node)
        # Qt gives its bars no orientation state.
        if w > h:
            bottom = min(bottom, y)
        else:
            right = min(right, x)
    return right, bottom


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def check_place(client, frame, screen):
    """Moved in from the opening place only as far as needed, the layout shown
    whole along each side the screen holds it, the whole screen taken along a
    side it does not; exactly the opening place and size where it fits."""
    # Screen pixels; the window system rounds the frame to whole pixels of
    # the program's, so at a scale factor each edge may fall short by one less.
    slack = SCALE - 1
    fx, fy, fw, fh = outer(client, frame)
    fits = True
    for name, start, size, client_size, opening, layout, margins, room in (
            ("width", fx, fw, client[2], OPENING[0], CLIENT[0], frame[0] + frame[1], screen[0]),
            ("height", fy, fh, client[3], OPENING[1], CLIENT[1], frame[2] + frame[3], screen[1])):
        fits = fits and opening + layout + margins <= room
        if start != opening and room - (start + size) > slack:
            fail(f"along the {name} the frame lies at {start}: moved in further than needed")
        if layout + margins <= room and client_size < layout:
            fail(f"the client's {name} is {client_size}: the screen holds the layout's {layout}")
        if layout + margins > room and room - size > slack:
            fail(f"the frame's {name} is {size}: the screen's {room} would show more of the layout")
    if fits and (client[2:] != CLIENT or (fx, fy) != OPENING):
        fail(f"client {client}, frame {frame}: not the opening place and size, though the screen holds them")


def player_sides():
    """The player's side windows shown (xdotool finds none with status 1)."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Player's Side"],
                          capture_output=True, text=True).stdout.split()


def check_player_side(app, window, screen):
    run("xdotool", "windowactivate", "--sync", window)
    run("xdotool", "key", "p")
    view = wait_for(lambda: player_sides()[0], "the player's side")
    client, frame = wait_for(lambda: (g := client_and_frame(view)) and inside(outer(*g), (0, 0, *screen)) and g,
                             "the player's side wholly on the screen")
    fx, fy, fw, fh = outer(client, frame)
    holds = CLIENT[0] + frame[0] + frame[1] <= screen[0] and CLIENT[1] + frame[2] + frame[3] <= screen[1]
    node = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "Stubwell Prize \u2014 The Player's Side"),
                    "the player's side on the bus")
    bars = [n for n in nodes(node) if n.getRole() == pyatspi.ROLE_SCROLL_BAR and n.getState().contains(pyatspi.STATE_SHOWING)]
    if holds and (client[2:] != CLIENT or bars):
        fail(f"the player's side is {client} with {len(bars)} scroll bars, though the screen holds its layout")
    if not holds and not bars:
        fail(f"the player's side is {client}, smaller than its layout, without scroll bars")
    print(f"the player's side: client {client}, {len(bars)} scroll bars")
    run("xdotool", "windowactivate", "--sync", view)
    run("xdotool", "key", "Escape")
    wait_for(lambda: not player_sides(), "Esc to close the player's side")


def main():
    screen = screen_size()
    program = start_program()
    app = application(program)

    window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split()[0],
                      "the window")
    # The window manager frames the window after it is shown; the program then
    # places it again, so wait for the frame to come to rest on the screen.
    placed = wait_for(lambda: (g := client_and_frame(window)) and inside(outer(*g), (0, 0, *screen)) and g,
                      "the window's frame wholly on the screen")
    client, frame = placed
    check_place(client, frame, screen)
    print(f"screen {screen[0]} x {screen[1]}: client {client}, frame {frame}")
    check_player_side(app, window, screen)

    bye = wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="Bye!"), "Bye! on the bus")
    # Turn the wheel over the board, down and to the right, until Bye! shows
    # whole, clear of the scroll bars.
    wheel_at = (client[0] + 20, client[1] + 20)
    turns = 0
    while True:
        right, bottom = view_edges(app, client)
        x, y, w, h = before = screen_extents(bye)
        buttons = (["5"] if y + h > bottom else []) + (["7"] if x + w > right else [])
        if not buttons:
            break
        if turns == 100:
            fail(f"Bye! at {before} is still outside the view, which ends at {right}, {bottom}")
        for button in buttons:
            run("xdotool", "mousemove", *map(str, wheel_at), "click", button)
        wait_for(lambda: screen_extents(bye) != before, "the wheel to scroll", timeout=10)
        turns += 1
    if turns and client[2:] == CLIENT:
        fail("the window scrolled though it shows the whole layout")
    if not inside((x, y, w, h), client):
        fail(f"Bye! at {x, y, w, h} lies outside the client area {client}")
    print(f"Bye! at {x, y, w, h} after {turns} turns of the wheel")

    click(x + w // 2, y + h // 2)
    ok = wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"), "the farewell notice")
    x, y, w, h = screen_extents(ok)
    click(x + w // 2, y + h // 2)
    try:
        status = program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
        fail("the program did not end after the farewell")
    if status != 0:
        fail(f"the program ended with status {status}")


main()
