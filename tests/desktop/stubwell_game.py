"""The game as the desktop checks drive it through the accessibility bus:
its window, controls and notices."""

import re

import pyatspi
from gi.repository import GLib

from atspi_client import application, fail, find, nodes, start_program, state, wait_for

SOLD_OUT = "Sorry --- sold out!"
FAREWELL = "Thank you for playing!"
ALL_CONTROLS = ["Buy", "Bye!", "Reset", "track bar"]


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail(f"{node.name} has no Press action")


def notices(app):
    """The notices open now. The bus may still list a notice's window for a
    while after the program has closed it; such a window no longer answers,
    and counts as closed."""
    found = []
    for i in range(app.childCount):
        try:
            child = app.getChildAtIndex(i)
            if child is not None and child.name == "Information" and notice_text(child) is not None:
                found.append(child)
        except GLib.GError:
            pass
    return found


def notice_text(notice):
    """The notice's message, or None once it no longer answers."""
    try:
        for node in nodes(notice):
            if node.getRole() == pyatspi.ROLE_LABEL and node.name:
                return node.name
    except GLib.GError:
        pass
    return None


def open_notice(app):
    """The one notice open and its text, or None."""
    open_now = notices(app)
    if len(open_now) != 1:
        return None
    text = notice_text(open_now[0])
    return (open_now[0], text) if text else None


def tickets_left(board):
    match = re.match(r"(\d+) of 400 tickets left", board.description)
    return int(match.group(1)) if match else None


class Game:
    """The program, started, with its main window's parts."""

    def __init__(self):
        self.process = start_program()
        self.app = application(self.process)
        self.frame = wait_for(lambda: find(self.app, pyatspi.ROLE_FRAME), "the main window")
        self.slider = find(self.frame, pyatspi.ROLE_SLIDER)
        self.board = find(self.frame, name="Ticket board")
        self.reset = find(self.frame, pyatspi.ROLE_PUSH_BUTTON, "Reset")
        self.bye = find(self.frame, pyatspi.ROLE_PUSH_BUTTON, "Bye!")

    def buy(self):
        return wait_for(lambda: next((n for n in nodes(self.frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                      and n.name.startswith("Buy")), None), "the Buy button")

    def controls(self):
        return {"track bar": self.slider, "Buy": self.buy(), "Reset": self.reset, "Bye!": self.bye}

    def sensitive_controls(self):
        return sorted(name for name, node in self.controls().items()
                      if state(node, pyatspi.STATE_SENSITIVE) or state(node, pyatspi.STATE_ENABLED))

    def dismiss(self, notice):
        """Presses OK and waits for the notice to go; the run that raised it
        may raise the next at once."""
        text = notice_text(notice)
        press(find(notice, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        wait_for(lambda: all(notice_text(n) != text for n in notices(self.app)), "the notice to close")

    def sell_out(self):
        """Empties the box in runs of 100, dismissing every notice."""
        self.slider.queryValue().currentValue = 100
        wait_for(lambda: self.buy().name == "Buy 100 tickets.", "the caption for 100 tickets")
        for run in range(1, 5):
            left = 400 - 100 * run
            press(self.buy())
            while True:
                wait_for(lambda: open_notice(self.app) or (tickets_left(self.board) == left and not notices(self.app)),
                         f"run {run} to end or raise a notice")
                notice = open_notice(self.app)
                if not notice:
                    break
                self.dismiss(notice[0])
