"""Full screen on an X screen of any size, under a window manager, in one run
of the program: maximised without F11 the layout stays as it is; F11 fills
the screen with the layout scaled by s = max(1, min(W / 787, H / 570)) and
centred, every control, label and painted area where the scale puts it for
the screen reader too, the board and graphs enlarged from their own pixels;
a purchase by keyboard darkens one cell; a drag of the thumb sets the track
bar; a notice opens at the scaled size; F11 and Esc give the window back
exactly as it was, and Esc at the window's own size does nothing."""

import math
import os
import re
import subprocess
import time

import pyatspi

from atspi_client import fail, find, nodes, no_key_repeat, wait_for
from full_screen_layout import BOARD, BUTTONS, LAYOUT, PAINTED, PICTURES, TRACK_BAR, Fit, extents
from stubwell_game import FAREWELL, Game, notices, notice_text, tickets_left
from x_screen import Picture, client_and_frame, client_rect, grab, run, screen_size, window_states

OPENING = (192, 107)
# Statistics' captions end where they end at 1 x, scaled; figures start at
# their left edge, scaled. Both have the height of their row, scaled.
CAPTIONS = {"Tickets Sold": (180, 18), "Odds of Winning": (409, 18)}
FIGURES = {"L_Sold": (652, 180, 18), "L_Sold_Percent": (720, 180, 18)}
CELL = 16
SOLD_OUT_TEXT = "Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets."
LAST_WINNER = re.compile(r"There are \d+ tickets remaining, but NO more winning tickets!$")
# The track bar's thumb at the layout's size: it travels inside the 1 px
# border, from value 1 at the left to 100 at the right, over the width less
# the border and its own length.
THUMB_LENGTH = 15
THUMB_TRAVEL = TRACK_BAR[2] - 2 - THUMB_LENGTH


def key(*keys):
    run("xdotool", "key", *keys)


def fill(picture, width, height):
    """The picture enlarged to fill width x height as full screen shows the
    board and graphs."""
    out = subprocess.run([os.environ["STUBWELL_FILL_PICTURE"], str(picture.width), str(picture.height),
                          str(width), str(height)], input=picture.rgb, capture_output=True, check=True).stdout
    return Picture(width, height, out)


def screen_shows(area, expected, what, timeout=10.0):
    """Waits for the screen's area to show the picture; on failure says
    where it differs."""
    end = time.monotonic() + timeout
    while True:
        seen = grab(*area)
        if seen == expected:
            return
        if time.monotonic() > end:
            fail(f"{what}: the screen at {area} differs from the expected picture within {seen.changed(expected)}")
        time.sleep(0.2)


def settled(area):
    """The screen's area once two grabs a moment apart agree: after a change
    of size the window may still be painting."""
    seen = grab(*area)
    while True:
        time.sleep(0.1)
        again = grab(*area)
        if again == seen:
            return seen
        seen = again


def label_named(frame, name):
    found = [n for n in nodes(frame) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and n.name == name]
    if len(found) != 1:
        fail(f"{len(found)} labels read {name!r}")
    return found[0]


class FullScreenRun:
    def __init__(self):
        no_key_repeat()
        self.screen = screen_size()
        self.fit = Fit(*self.screen)
        self.game = Game()
        self.frame = self.game.frame
        self.window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid",
                                           str(self.game.process.pid)).split()[0], "the window")
        wait_for(lambda: self.frame.getState().contains(pyatspi.STATE_ACTIVE), "the window to be active")
        # Framed, then placed again by the program at its opening place.
        self.client = wait_for(lambda: (g := client_and_frame(self.window))
                               and g[0] == (OPENING[0] + g[1][0], OPENING[1] + g[1][2], *LAYOUT) and g[0],
                               "the window at its opening place and size")
        self.painted = {name: find(self.frame, name=name) for name in PAINTED}
        self.notice_faults = []
        self.pictures = {name: find(self.frame, role=pyatspi.ROLE_IMAGE, name=name) for name in PICTURES}
        for name, node in {**self.painted, **self.pictures}.items():
            if node is None:
                fail(f"no {name!r} on the bus")

    def press(self, *keys):
        """Keys to the window, once it is active again after a notice or a
        change of state."""
        wait_for(lambda: self.frame.getState().contains(pyatspi.STATE_ACTIVE), "the window to be active")
        key(*keys)

    def layout_on_screen(self):
        return settled((self.client[0], self.client[1], *LAYOUT))

    def controls(self):
        return {"track bar": (self.game.slider, TRACK_BAR),
                **{name: (node, BUTTONS[name]) for name, node in self.game.controls().items() if name in BUTTONS}}

    def enter_full_screen(self):
        self.press("F11")
        width, height = self.screen
        buy = self.fit.rect(BUTTONS["Buy"])
        wait_for(lambda: client_rect(self.window) == (0, 0, width, height) and extents(self.game.buy()) == buy,
                 "the window to fill the screen with the layout scaled")
        if "FULLSCREEN" not in window_states(self.window):
            fail(f"the window covers the screen without the full-screen state: {window_states(self.window)}")

    def leave_full_screen(self, keyname, before):
        """Leaves by the key and checks that the window is back at its place
        and size, showing exactly what it showed before."""
        self.press(keyname)
        wait_for(lambda: client_rect(self.window) == self.client, f"{keyname} to give the window back its place")
        self.client_pixels_are(before, f"after {keyname}")

    def client_pixels_are(self, before, when):
        screen_shows((self.client[0], self.client[1], *LAYOUT), before, f"the window {when}")

    def check_maximised(self, pixels):
        """Maximised and restored by the window manager, the layout moves
        nothing and keeps every pixel."""
        run("wmctrl", "-i", "-r", self.window, "-b", "add,maximized_vert,maximized_horz")
        width, height = self.screen
        # Openbox may resize the window before it moves it.
        maximised = wait_for(lambda: {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= window_states(self.window)
                             and (c := client_rect(self.window))[0] == 0 and c[2] == width and c[3] > LAYOUT[1] and c,
                             "the window to be maximised")
        if "FULLSCREEN" in window_states(self.window):
            fail("maximising made the window full screen")
        screen_shows((maximised[0], maximised[1], *LAYOUT), pixels, "the maximised window's layout")
        buy = BUTTONS["Buy"]
        if extents(self.game.buy()) != (maximised[0] + buy[0], maximised[1] + buy[1], *buy[2:]):
            fail(f"maximised, Buy lies at {extents(self.game.buy())}")
        run("wmctrl", "-i", "-r", self.window, "-b", "remove,maximized_vert,maximized_horz")
        wait_for(lambda: client_rect(self.window) == self.client, "the window to be restored")
        self.client_pixels_are(pixels, "restored")
        print(f"maximised to {maximised}: the layout unchanged; restored to {self.client}")

    def check_places(self, captions_1x, figures_1x):
        """Every control, picture and painted area where the scale puts it,
        as the screen reader reads it; and some labels."""
        fit = self.fit
        for name, (node, area) in self.controls().items():
            if extents(node) != fit.rect(area):
                fail(f"{name} at {extents(node)}, expected {fit.rect(area)}")
        for name, area in PAINTED.items():
            if extents(self.painted[name]) != fit.rect(area):
                fail(f"{name!r} at {extents(self.painted[name])}, expected {fit.rect(area)}")
        for name, area in PICTURES.items():
            if extents(self.pictures[name]) != fit.rect(area):
                fail(f"{name!r} at {extents(self.pictures[name])}, expected {fit.rect(area)}")
        # A caption ends where its 1 x self ends, scaled; a figure starts at
        # its left edge, scaled; their text is the font's at the scaled size,
        # so about s times as wide as at 1 x.
        for name, (top, height) in CAPTIONS.items():
            x, y, w, h = extents(label_named(self.frame, name))
            right_1x, width_1x = captions_1x[name]
            want_right = fit.left + fit.edge(right_1x)
            if (x + w, y, h) != (want_right, fit.top + fit.edge(top), fit.edge(top + height) - fit.edge(top)):
                fail(f"caption {name!r} at {x, y, w, h}: expected to end at {want_right}, "
                     f"at {fit.rect((0, top, 1, height))[1::2]} along y")
            if abs(w - width_1x * fit.scale) > 0.1 * width_1x * fit.scale:
                fail(f"caption {name!r} is {w} wide, {width_1x} at 1 x, scale {fit.scale:.4f}")
        for slot, (left, top, height) in FIGURES.items():
            node, width_1x = figures_1x[slot]
            x, y, w, h = extents(node)
            want = fit.rect((left, top, 1, height))
            if (x, y, h) != (want[0], want[1], want[3]):
                fail(f"{slot} at {x, y, w, h}: expected left, top {want[:2]}, height {want[3]}")
            if abs(w - width_1x * fit.scale) > 0.1 * width_1x * fit.scale:
                fail(f"{slot} is {w} wide, {width_1x} at 1 x, scale {fit.scale:.4f}")

    def notice_placement(self, notice, what):
        """Faults in the notice's place: it is centred on the screen and its
        text lies wholly inside it."""
        box = wait_for(lambda: (e := extents(notice))[2] > 0 and e, f"{what} to be placed")
        label = next(n for n in nodes(notice) if n.getRole() == pyatspi.ROLE_LABEL and n.name)
        text = extents(label)
        faults = []
        middle = (box[0] + box[2] / 2, box[1] + box[3] / 2)
        if abs(middle[0] - self.screen[0] / 2) > 1 or abs(middle[1] - self.screen[1] / 2) > 1:
            faults.append(f"{what} at {box} is not centred on the {self.screen[0]} x {self.screen[1]} screen")
        if not (box[0] <= text[0] and box[1] <= text[1] and text[0] + text[2] <= box[0] + box[2]
                and text[1] + text[3] <= box[1] + box[3]):
            faults.append(f"{what}'s text at {text} reaches beyond the notice at {box}")
        return faults

    def sell_out(self, left, first_key):
        """Empties the box in runs of the track bar's 100, with the focus on
        Buy, dismissing the first notice with the key and the others with
        Enter. The notices' texts' places by kind."""
        game = self.game
        seen = {}
        while left > 0:
            left = max(0, left - 100)
            self.press("space")
            while True:
                wait_for(lambda: notices(game.app) or tickets_left(game.board) == left,
                         f"the run down to {left} tickets to end or raise a notice")
                open_now = notices(game.app)
                if not open_now:
                    break
                notice = open_now[0]
                text = notice_text(notice)
                kind = "sold out" if text == SOLD_OUT_TEXT else "last winner" if LAST_WINNER.match(text) else None
                if kind is None or kind in seen:
                    fail(f"an unexpected notice: {text!r}")
                where = "in full screen" if client_rect(self.window)[:2] == (0, 0) else "at 1 x"
                self.notice_faults += self.notice_placement(notice, f"the {kind} notice {where}")
                seen[kind] = extents(next(n for n in nodes(notice) if n.getRole() == pyatspi.ROLE_LABEL and n.name))
                # Keys go where the keyboard's focus is: to the notice once
                # it is active.
                wait_for(lambda: notice.getState().contains(pyatspi.STATE_ACTIVE), "the notice to be active")
                key(first_key if len(seen) == 1 else "Return")
                wait_for(lambda: all(notice_text(n) != text for n in notices(game.app)), "the notice to close")
        if sorted(seen) != ["last winner", "sold out"]:
            fail(f"the notices of a box were {sorted(seen)}")
        return seen

    def check_painted(self, pixels, when):
        """The board and graphs on the screen are their 1 x pictures, taken
        from the 1 x layout's pixels, enlarged to their scaled areas."""
        for name, area in PAINTED.items():
            device = self.fit.rect(area)
            screen_shows(device, fill(pixels.crop(*area), *device[2:]), f"{name!r} {when}")



def main():
    fs = FullScreenRun()
    game, fit = fs.game, fs.fit
    width, height = fs.screen
    print(f"screen {width} x {height}: scale {fit.scale:.6f}, layout at {fit.left}, {fit.top}; "
          f"window at {fs.client}")

    # At 1 x: the layout's pixels, and where labels end and how wide they are.
    before = fs.layout_on_screen()
    captions_1x = {}
    for name in CAPTIONS:
        x, _, w, _ = extents(label_named(fs.frame, name))
        captions_1x[name] = (x + w - fs.client[0], w)
    figures_1x = {}
    for slot, (left, top, _) in FIGURES.items():
        node = next((n for n in nodes(fs.frame) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)
                     and extents(n)[:2] == (fs.client[0] + left, fs.client[1] + top)), None)
        if node is None:
            fail(f"no label at {slot}'s place")
        figures_1x[slot] = (node, extents(node)[2])

    fs.check_maximised(before)

    # Esc at 1 x does nothing: F11 after it is the first change, and leaving
    # full screen gives back exactly the window before Esc.
    fs.press("Escape")
    fs.enter_full_screen()
    fs.check_places(captions_1x, figures_1x)
    fs.check_painted(before, "in full screen")
    fs.leave_full_screen("F11", before)
    fs.enter_full_screen()
    fs.leave_full_screen("Escape", before)
    print("F11 and Esc each give back the window as it was")

    # A purchase by keyboard in full screen darkens exactly one cell.
    fs.enter_full_screen()
    board_device = fit.rect(BOARD)
    board_before = grab(*board_device)
    fs.press("Tab")
    wait_for(lambda: game.buy().getState().contains(pyatspi.STATE_FOCUSED), "the focus on Buy")
    fs.press("space")
    wait_for(lambda: tickets_left(game.board) == 399, "one ticket sold")
    sold = {slot: node.name for slot, (node, _) in figures_1x.items()}
    if sold != {"L_Sold": "1", "L_Sold_Percent": "00.25%"}:
        fail(f"after one ticket the tickets sold read {sold}")
    names = [n.name for n in nodes(fs.frame) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
    for figure in ["399", "99.75%", "$1"]:
        if figure not in names:
            fail(f"no statistic reads {figure!r} after one ticket: {names}")
    sold_fs = settled(board_device)
    changed = sold_fs.changed(board_before)
    if changed is None:
        fail("the board did not change")
    # Leaving full screen shows the board at 1 x: one cell changed there, and
    # the full-screen board was that board enlarged.
    fs.press("F11")
    wait_for(lambda: client_rect(fs.window) == fs.client, "F11 to give the window back its place")
    after_purchase = fs.layout_on_screen()
    cell = after_purchase.crop(*BOARD).changed(before.crop(*BOARD))
    if cell is None:
        fail("at 1 x the board does not show the sale")
    cx, cy = cell[0] // CELL * CELL, cell[1] // CELL * CELL
    if cell[0] + cell[2] > cx + CELL or cell[1] + cell[3] > cy + CELL:
        fail(f"at 1 x the sale changed {cell}: more than one cell")
    # The enlarged cell covers device pixels from its left edge times the
    # board's scale to its right edge times it, both rounded outwards.
    k = board_device[2] / BOARD[2]
    reach = (math.floor(cx * k), math.floor(cy * k), math.ceil((cx + CELL) * k), math.ceil((cy + CELL) * k))
    if changed[0] < reach[0] or changed[1] < reach[1] or changed[0] + changed[2] > reach[2] \
            or changed[1] + changed[3] > reach[3]:
        fail(f"in full screen the sale changed {changed} of the board, beyond cell {cx // CELL}, {cy // CELL} "
             f"at {reach}")
    expected = fill(after_purchase.crop(*BOARD), *board_device[2:])
    if sold_fs != expected:
        fail(f"in full screen the board after the sale differs from its 1 x picture enlarged "
             f"within {sold_fs.changed(expected)}")
    print(f"one ticket sold: cell {cx // CELL}, {cy // CELL}; in full screen pixels {changed} of the board changed, "
          f"within {reach[0]}, {reach[1]} to {reach[2]}, {reach[3]}")

    # A drag of the thumb in full screen.
    fs.enter_full_screen()
    slider = fit.rect(TRACK_BAR)
    value = game.slider.queryValue()
    start_value = int(value.currentValue)
    # The thumb's middle at the layout's size, then on the screen.
    thumb = 1 + THUMB_LENGTH / 2 + (start_value - 1) * THUMB_TRAVEL / 99
    press_x = slider[0] + round(thumb * fit.scale)
    press_y = slider[1] + slider[3] // 2
    target = 50
    to_x = press_x + round((target - start_value) * THUMB_TRAVEL / 99 * fit.scale)
    run("xdotool", "mousemove", str(press_x), str(press_y), "mousedown", "1")
    for step in (1, 2, 3, 4):
        run("xdotool", "mousemove", str(press_x + (to_x - press_x) * step // 4), str(press_y))
    run("xdotool", "mouseup", "1")
    dragged = start_value + (to_x - press_x) / fit.scale * 99 / THUMB_TRAVEL
    wait_for(lambda: abs(value.currentValue - dragged) <= 1
             and game.buy().name == f"Buy {int(value.currentValue)} tickets.",
             f"the track bar near {dragged:.1f} and Buy's caption to follow")
    print(f"dragged from {press_x} to {to_x}: value {int(value.currentValue)} (the drag gives {dragged:.2f}), "
          f"{game.buy().name!r}")

    # Sold out in full screen, then again at 1 x after a reset: the notices
    # at both sizes. Esc closes the first notice and leaves the window full
    # screen.
    fs.press("End")
    wait_for(lambda: game.buy().name == "Buy 100 tickets.", "the caption for 100 tickets")
    fs.press("Tab")
    wait_for(lambda: game.buy().getState().contains(pyatspi.STATE_FOCUSED), "the focus on Buy")
    seen_full = fs.sell_out(399, "Escape")
    if client_rect(fs.window) != (0, 0, width, height) or "FULLSCREEN" not in window_states(fs.window):
        fail("Esc in a notice left full screen")
    fs.press("F11")
    wait_for(lambda: client_rect(fs.window) == fs.client, "F11 to give the window back its place")
    fs.press("r")
    wait_for(lambda: tickets_left(game.board) == 400, "Reset to open a new box")
    seen_1x = fs.sell_out(400, "Return")

    # The last winner's notice, one line at 1 x. In full screen its lines
    # are as high as the scale makes them: on the widest screens the larger
    # text wraps, within the widest box a message box allows, so it is
    # judged per line, and its lines together must hold the whole enlarged
    # text. A 1 x notice in full screen fails this at every scale above 1.18.
    _, _, width_1x, height_1x = seen_1x["last winner"]
    _, _, width_full, height_full = seen_full["last winner"]
    lines = round(height_full / (fit.scale * height_1x))
    per_line = height_full / max(lines, 1) / height_1x
    print(f"the last winner's notice: {seen_full['last winner']} in full screen, {seen_1x['last winner']} at 1 x: "
          f"{lines} line(s) each {per_line:.3f} times as high, scale {fit.scale:.3f}")
    faults = []
    if lines < 1 or abs(per_line - fit.scale) > 0.15 * fit.scale:
        faults.append(f"the last winner's notice's lines are {per_line:.3f} times as high as at 1 x, "
                      f"at scale {fit.scale:.3f}")
    if lines * width_full < 0.85 * fit.scale * width_1x:
        faults.append(f"the last winner's notice's {lines} line(s) of {width_full} px cannot hold its text, "
                      f"{width_1x} px at 1 x, enlarged {fit.scale:.3f} times")
    faults += fs.notice_faults

    fs.press("b")
    farewell = wait_for(lambda: next((n for n in notices(game.app) if notice_text(n).startswith(FAREWELL)), None),
                        "the farewell")
    faults += fs.notice_placement(farewell, "the farewell")
    wait_for(lambda: farewell.getState().contains(pyatspi.STATE_ACTIVE), "the farewell to be active")
    key("Return")
    status = game.process.wait(timeout=30)
    if status != 0:
        fail(f"the program ended with status {status}")
    if faults:
        fail("; ".join(faults))


main()
