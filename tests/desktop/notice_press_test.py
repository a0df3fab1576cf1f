"""While a notice is open, Press on Buy or Reset through the accessibility
bus changes nothing, nor does a new value for the track bar, and the
window's controls say they are insensitive while looking as before; they are
sensitive again once the notice is dismissed. Checked in the last-winner
notice, in the middle of a run, and in the farewell notice."""

import os
import subprocess
import time

import pyatspi

from atspi_client import fail, nodes, state, wait_for
from stubwell_game import ALL_CONTROLS, FAREWELL, SOLD_OUT, Game, notices, open_notice, press, tickets_left


def snapshot(frame):
    """Everything the bus says of the main window and what it holds."""
    seen = []
    for node in nodes(frame):
        entry = [node.getRoleName(), node.name, node.description]
        try:
            entry.append(node.queryText().getText(0, -1))
        except NotImplementedError:
            pass
        try:
            entry.append(node.queryValue().currentValue)
        except NotImplementedError:
            pass
        seen.append(tuple(entry))
    return seen


def controls_on_screen(game, names):
    """The screen's pixels under each of the named controls."""
    shot = os.path.join(os.environ["STUBWELL_DESKTOP_TMP"], "screen.png")
    subprocess.run(["import", "-window", "root", shot], check=True)
    pixels = {}
    for name, node in game.controls().items():
        if name not in names:
            continue
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pixels[name] = subprocess.run(["convert", shot, "-crop", f"{e.width}x{e.height}+{e.x}+{e.y}", "+repage",
                                       "rgb:-"], check=True, capture_output=True).stdout
    return pixels


def presses_change_nothing(game, notice_start):
    """Press on Buy and Reset, or a new value for the track bar, while the
    notice is open changes nothing."""
    wait_for(lambda: game.sensitive_controls() == [], "the controls to turn insensitive")
    before = snapshot(game.frame)
    press(game.buy())
    press(game.reset)
    game.slider.queryValue().currentValue = 50
    # A press that got through would act after the button's 100 ms press
    # animation; watch well past it.
    end = time.monotonic() + 2.0
    while time.monotonic() < end:
        if len(notices(game.app)) != 1:
            fail(f"{len(notices(game.app))} notices open after Press during the notice")
        now = snapshot(game.frame)
        if now != before:
            fail("an action during the notice changed the window: "
                 + str([b for b, a in zip(before, now) if a != b] or (len(before), len(now))))
        time.sleep(0.2)
    notice = open_notice(game.app)
    if notice is None or not notice[1].startswith(notice_start):
        fail(f"the notice changed under the presses: {notice and notice[1]}")
    if game.sensitive_controls():
        fail(f"sensitive while the notice is open: {game.sensitive_controls()}")


def last_winner_notice(game):
    """Plays boxes of four runs of 100 until one has a last-winner notice,
    which it leaves open; returns it and the tickets left when its run ends."""
    game.slider.queryValue().currentValue = 100
    wait_for(lambda: game.buy().name == "Buy 100 tickets.", "the caption for 100 tickets")
    for _ in range(10):
        for run in range(1, 5):
            left_after_run = 400 - 100 * run
            press(game.buy())
            wait_for(lambda: open_notice(game.app) or tickets_left(game.board) == left_after_run,
                     f"run {run} to end or raise a notice")
            notice = open_notice(game.app)
            if notice and notice[1].startswith("There are "):
                return notice[0], left_after_run
        # The last ticket of this box was the last winner: no such notice.
        notice = wait_for(lambda: open_notice(game.app), "the sold-out notice")
        game.dismiss(notice[0])
        press(game.reset)
        wait_for(lambda: tickets_left(game.board) == 400, "a new box")
    fail("ten boxes without a last-winner notice")


def main():
    game = Game()
    if game.sensitive_controls() != ALL_CONTROLS:
        fail(f"controls sensitive at start: {game.sensitive_controls()}")

    notice, left_after_run = last_winner_notice(game)
    presses_change_nothing(game, "There are ")
    game.dismiss(notice)
    # The run goes on to its end in the same box: a reset inside it would
    # have left fewer tickets sold, a purchase more.
    if left_after_run == 0:
        sold_out = wait_for(lambda: open_notice(game.app), "the sold-out notice")
        if not sold_out[1].startswith(SOLD_OUT):
            fail(f"unexpected notice after the run: {sold_out[1]}")
        game.dismiss(sold_out[0])
    wait_for(lambda: tickets_left(game.board) == left_after_run, f"{left_after_run} tickets left after the run")
    wait_for(lambda: game.sensitive_controls() == ALL_CONTROLS,
             "the controls to turn sensitive again")

    # The focused control marks its focus in the window's active colours, as
    # any window behind a dialog does; the others must look exactly the same.
    unfocused = [name for name, node in game.controls().items() if not state(node, pyatspi.STATE_FOCUSED)]
    looks = controls_on_screen(game, unfocused)
    press(game.bye)
    farewell = wait_for(lambda: open_notice(game.app), "the farewell notice")
    if not farewell[1].startswith(FAREWELL):
        fail(f"Bye! raised {farewell[1]}")
    presses_change_nothing(game, FAREWELL)
    # Insensitive for screen readers only: on screen the controls are as
    # they were.
    wait_for(lambda: controls_on_screen(game, unfocused) == looks, "the controls to look as before the notice", 10)
    game.dismiss(farewell[0])
    try:
        status = game.process.wait(timeout=30)
    except Exception:
        fail("the program did not end after the farewell")
    if status != 0:
        fail(f"the program ended with status {status}")
    print("PASS")


main()
