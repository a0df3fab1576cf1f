"""What a screen reader gets of the program through the accessibility bus:
every figure with its caption, at a new box and after purchases; one
notification at the end of every purchase and reset, pressed from the
keyboard, with the focus left on Buy; the board and the graphs as text; and
the player's side opened with P, its figures against a count of its own."""

import re
import subprocess
import time
from fractions import Fraction
from math import comb

import pyatspi
from gi.repository import GLib

from atspi_client import application, fail, find, no_key_repeat, nodes, start_program, state, wait_for

# Each display as a screen reader reads it, top to bottom and left to right:
# the caption it is labelled by (the outcome line, which has none, its
# description) and the figure of a new box.
NEW_BOX = [
    ("Outcome of the last ticket", "Ok, let's go!!"),
    ("Tickets in Box", "400"),
    ("Tickets Sold", "000"), ("Tickets Sold", "Hello"),
    ("Tickets Remaining", "400"), ("Tickets Remaining", "Hello"),
    ("Income", "00000"),
    ("Prizes Paid", "00000"), ("Prizes Paid", "Hello"),
    ("Profit", "00000"), ("Profit", "Hello"),
    ("Winning Tickets in Box", "86"),
    ("Winning Tickets Sold", "00"), ("Winning Tickets Sold", "Hello"),
    ("Winning Tickets Left", "86"), ("Winning Tickets Left", "Hello"),
    ("Odds of Winning", "Good"), ("Odds of Winning", "Hello"),
]

NEW_BOX_SAID = "A new box of 400 tickets with 86 winners is open."


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def until(predicate, what):
    """wait_for, with the bus's events delivered meanwhile."""
    def pumped():
        pump()
        return predicate()
    return wait_for(pumped, what)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "100", *keys], check=True)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def caption_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return node.description


def displays(frame):
    """(caption, figure) of every label that is read as text, in reading
    order, after checking that its name and text agree and that its text
    lies where the label shows."""
    found = []
    for node in nodes(frame):
        if node.getRole() != pyatspi.ROLE_LABEL or "Text" not in pyatspi.listInterfaces(node):
            continue
        figure = text_of(node)
        if node.name != figure:
            fail(f"a display is named {node.name!r} but reads {figure!r}")
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y, width, height = node.queryText().getRangeExtents(0, len(figure), pyatspi.DESKTOP_COORDS)
        if not (box.x <= x and x + width <= box.x + box.width and box.y <= y and y + height <= box.y + box.height):
            fail(f"the text of {figure!r} at {(x, y, width, height)} lies outside its label at {tuple(box)}")
        found.append(((box.y, box.x), (caption_of(node), figure)))
    return [pair for _, pair in sorted(found)]


def check_displays(frame, expected, when):
    read = displays(frame)
    if [caption for caption, _ in read] != [caption for caption, _ in NEW_BOX]:
        fail(f"{when}: the displays are captioned {read}")
    for (caption, figure), want in zip(read, expected):
        if want is not None and figure != want:
            fail(f"{when}: {caption} reads {figure!r}, not {want!r}")


def percent(hundredths_of_whole):
    """PercentText of a whole number of percent."""
    sign = "-" if hundredths_of_whole < 0 else ""
    return f"{sign}{abs(hundredths_of_whole):02d}.00%"


def after_one_ticket(frame):
    """The figures after the first ticket of a box; prize and winners from
    the bus, so each display is checked against the others."""
    read = displays(frame)
    prize = int(read[7][1].lstrip("$"))
    winners = int(read[12][1])
    expected = [None, "400", "1", "00.25%", "399", "99.75%", "$1",
                f"${prize}", percent(prize * 100), f"${1 - prize}", percent((1 - prize) * 100),
                "86", str(winners), percent(winners * 100), str(86 - winners), None, None, None]
    check_displays(frame, expected, "after a ticket")
    return read


# The prize tiers of a box: (prize, tickets), the losers last.
TIERS = [(100, 1), (20, 2), (15, 2), (10, 6), (5, 10), (2, 15), (1, 50), (0, 314)]


def player_shares(n):
    """The shares of players who buy n tickets who come out ahead, break
    even, lose and win nothing, counted over every way to draw n of the 400,
    each as the view writes it."""
    ways = {(0, 0): 1}  # (tickets taken, dollars won) -> ways
    for prize, count in TIERS:
        after = {}
        for (taken, won), w in ways.items():
            for k in range(min(count, n - taken) + 1):
                key = (taken + k, won + k * prize)
                after[key] = after.get(key, 0) + w * comb(count, k)
        ways = after
    total = comb(400, n)
    counts = [0, 0, 0, 0]
    for (taken, won), w in ways.items():
        if taken == n:
            counts[0 if won > n else 1 if won == n else 2] += w
            counts[3] += w if won == 0 else 0
    assert sum(counts[:3]) == total

    def text(count):
        hundredths = Fraction(count * 10000, total)
        rounded = int(hundredths + Fraction(1, 2))  # half away from zero, never negative
        if rounded == 0 and count:
            return "under 0.01%"
        return f"{rounded // 100}.{rounded % 100:02d}%"
    return [text(c) for c in counts]


def check_player_side(app, notifications):
    """The player's side opened with P at the main track bar's 5: each
    figure named with its caption, the chart named and described, the track
    bar's caption said as it moves, a sale's end said once, Esc closing it."""
    main = find(app, pyatspi.ROLE_FRAME, "Stubwell Prize.  A pull-tab demonstration by Quarnby.")
    poster = find(main, None, "Probability/Payout Schedule")
    if not poster or not poster.description.endswith(" Press P for the player's side."):
        fail(f"the poster is described {poster and poster.description!r}")
    key("p")
    view = until(lambda: find(app, pyatspi.ROLE_FRAME, "Stubwell Prize \u2014 The Player's Side"), "the player's side")
    slider = until(lambda: find(view, pyatspi.ROLE_SLIDER, "Tickets each player buys"), "its track bar")
    until(lambda: state(slider, pyatspi.STATE_FOCUSED), "the track bar to take the focus")
    captions = ["Come out ahead", "Break even", "Lose money", "Win nothing at all", "Average result"]

    def figures():
        named = [node.name for node in nodes(view) if node.getRole() == pyatspi.ROLE_LABEL]
        return [next((n for n in named if n.startswith(c + ": ")), None) for c in captions]
    for tickets in (5, 6):
        exact = player_shares(tickets) + [f"$-0.{tickets}0"]
        want = [f"{c}: {f}" for c, f in zip(captions, exact)]
        until(lambda: figures() == want, f"the figures {want} at {tickets} tickets, not {figures()}")
        chart = find(view, pyatspi.ROLE_CHART, "What one player ends with")
        if not chart or not chart.description.startswith(f"Net results from $-{tickets} to $"):
            fail(f"the chart is described {chart and chart.description!r}")
        if tickets == 5:
            said = notifications.after(lambda: key("Right"), "the track bar's caption")
            if said != ["Each player buys 6 tickets."]:
                fail(f"a step of the track bar said {said}")

    key("Tab")
    sell = find(view, pyatspi.ROLE_PUSH_BUTTON, "Sell 1,000 boxes")
    until(lambda: state(sell, pyatspi.STATE_FOCUSED), "Sell to take the focus")
    before = len(notifications.said)
    notifications.after(lambda: key("space"), "the end of a sale")
    # Anything said box by box would have come by now.
    time.sleep(0.5)
    pump()
    said = notifications.said[before:]
    if said != ["1,000 boxes sold. The seller kept $40 in every one of the 1,000 boxes."]:
        fail(f"a sale said {said}")
    simulated = figures()
    for caption, name in zip(captions, simulated):
        if not name or not re.fullmatch(rf"{caption}: [^,]+, in 1,000 boxes (\$-?\d+\.\d\d|\d+\.\d\d%|under 0\.01%)", name):
            fail(f"after a sale the figures read {simulated}")
    key("Escape")
    until(lambda: not find(app, pyatspi.ROLE_FRAME, "Stubwell Prize \u2014 The Player's Side")
          or not state(view, pyatspi.STATE_SHOWING), "Esc to close the player's side")


class Notifications:
    """Everything the program has asked screen readers to say."""

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")

    def _on_showing(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.said.append(event.source.name)

    def after(self, action, what):
        """The one notification that action brings, once it has come."""
        before = len(self.said)
        action()
        until(lambda: len(self.said) > before, what)
        return self.said[before:]


def main():
    no_key_repeat()
    process = start_program()
    try:
        app = application(process)
        frame = find(app, pyatspi.ROLE_FRAME)
        check_displays(frame, [figure for _, figure in NEW_BOX], "at a new box")
        board = find(frame, pyatspi.ROLE_IMAGE, "Ticket board")
        if text_of(board) != "Ticket board: 400 of 400 tickets left, 86 of 86 winning tickets left":
            fail(f"the board reads {text_of(board)!r}")

        notifications = Notifications()
        focused = []
        pyatspi.Registry.registerEventListener(
            lambda e: e.detail1 and focused.append(e.source.name), "object:state-changed:focused")
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Stubwell Prize"],
                                check=True, capture_output=True, text=True, timeout=30).stdout.split()[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
        buy = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Buy a ticket")
        # The focus event also shows that the program sends events to this client.
        key("Tab")
        until(lambda: state(buy, pyatspi.STATE_FOCUSED) and "Buy a ticket" in focused, "Buy to take the focus")

        said = notifications.after(lambda: key("space"), "a notification after a purchase")
        read = after_one_ticket(frame)
        outcome = read[0][1]
        winners_left = int(read[14][1])
        tickets = "ticket" if winners_left == 1 else "tickets"
        sentence = outcome if outcome[-1] in ".!?" else outcome + "."
        if said != [f"{sentence} 399 tickets left, {winners_left} winning {tickets} left."]:
            fail(f"after a ticket bought with Space the program said {said}, with {outcome!r} showing")
        for name in ("Percent of Winning Tickets in the Box", "Profit Percentage"):
            graph = find(frame, pyatspi.ROLE_CHART, name)
            if not re.fullmatch(rf"{re.escape(name)}: Last point -?\d+\.\d\d%, after 1 ticket sold", text_of(graph)):
                fail(f"the graph reads {text_of(graph)!r}")

        # Five tickets with Enter: one notification for the run, with the
        # outcome of its last ticket.
        key("shift+Tab", "Right", "Right", "Right", "Right", "Tab")
        buy5 = until(lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Buy 5 tickets."), "the caption for five")
        until(lambda: state(buy5, pyatspi.STATE_FOCUSED), "Buy to take the focus again")
        said = notifications.after(lambda: key("Return"), "a notification after a run of five")
        pump()
        outcome = displays(frame)[0][1]
        if len(said) != 1 or not re.fullmatch(r".+ 394 tickets left, \d+ winning tickets? left\.", said[0]) \
                or not said[0].startswith(outcome):
            fail(f"a run of five said {said}, with {outcome!r} showing")
        if not state(buy5, pyatspi.STATE_FOCUSED):
            fail("the focus left Buy during the run")

        said = notifications.after(lambda: key("r"), "a notification after a reset")
        if said != [NEW_BOX_SAID]:
            fail(f"a reset said {said}")
        check_displays(frame, [figure for _, figure in NEW_BOX], "after a reset")
        if not state(buy5, pyatspi.STATE_FOCUSED):
            fail("the focus left Buy at the reset")
        pump()
        if notifications.said[-1] != NEW_BOX_SAID or len(notifications.said) != 3:
            fail(f"the program said more than one thing per purchase or reset: {notifications.said}")
        check_player_side(app, notifications)
    finally:
        process.terminate()
        process.wait(timeout=30)
    print("OK")


main()
