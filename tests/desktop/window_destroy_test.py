"""Windows destroyed by another X client (xdotool windowclose destroys the
window; it does not ask it to close): a destroyed notice counts as dismissed
and the main window takes input again, or closes after the farewell; a
destroyed main window ends the program, idle or under a notice."""

import subprocess

import pyatspi

from atspi_client import fail, state, wait_for
from stubwell_game import ALL_CONTROLS, FAREWELL, SOLD_OUT, Game, notices, open_notice, press, tickets_left


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.split()


def window_named(pattern):
    # xdotool's own --sync would wait without a limit.
    return wait_for(lambda: xdotool("search", "--onlyvisible", "--name", pattern), f"a window named {pattern}")[0]


def sold_out_notice(game):
    """Sells the box out and presses Buy once more, which leaves the
    sold-out notice open."""
    game.sell_out()
    press(game.buy())
    wait_for(lambda: (open_notice(game.app) or (None, ""))[1].startswith(SOLD_OUT), "the sold-out notice")


def ends_when_destroyed(game, window, what):
    xdotool("windowclose", window_named(window))
    try:
        status = game.process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        game.process.kill()
        fail(f"{what}: the program kept running")
    if status != 0:
        fail(f"{what}: the program ended with status {status}")


def main():
    game = Game()
    sold_out_notice(game)
    xdotool("windowclose", window_named("^Information$"))
    wait_for(lambda: not notices(game.app), "the destroyed notice to count as dismissed")
    wait_for(lambda: game.sensitive_controls() == ALL_CONTROLS, "the controls to turn sensitive again")
    xdotool("windowactivate", "--sync", window_named("^Stubwell Prize"))
    # Keys reach the window's shortcuts once Qt has it as the active window.
    wait_for(lambda: state(game.frame, pyatspi.STATE_ACTIVE), "the main window to become active", 10)
    xdotool("key", "r")
    wait_for(lambda: tickets_left(game.board) == 400, "R to open a new box after the notice was destroyed")

    ends_when_destroyed(game, "^Stubwell Prize", "main window destroyed")

    game = Game()
    sold_out_notice(game)
    ends_when_destroyed(game, "^Stubwell Prize", "main window destroyed under a notice")

    # A destroyed farewell is dismissed like any notice, and the window
    # closes after it.
    game = Game()
    press(game.bye)
    wait_for(lambda: (open_notice(game.app) or (None, ""))[1].startswith(FAREWELL), "the farewell notice")
    ends_when_destroyed(game, "^Information$", "farewell destroyed")
    print("PASS")


main()
