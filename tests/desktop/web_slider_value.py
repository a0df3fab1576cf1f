"""The browser edition in Chromium, its track bar set as a screen reader sets
it: through the Value interface on the accessibility bus. Such a change goes
through the track bar rule like a key or a click: the track bar stays within
the tickets left, and the accessible name of Buy follows its position. The
tickets are bought through Buy's action on the bus, the notices a run raises
dismissed through their OK button.
Run by session.sh --wm --atspi, with the built page in STUBWELL_WEB_ROOT."""

import os
import re
import subprocess
import time

import pyatspi

from atspi_client import fail, nodes, wait_for

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEFT = re.compile(r"(?:^|\s)(\d+) tickets? left, \d+ winning tickets? left\.$")

# The name on the bus changes as the page changes; nothing kept from an
# earlier look may stand for it.
pyatspi.setCacheLevel(pyatspi.CACHE_PROPERTIES)


def screen_reader_on():
    """Says on the bus that a screen reader runs, as Orca does when it
    starts: Chromium publishes its pages only then."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def show_page():
    log = open(os.path.join(os.environ["STUBWELL_DESKTOP_TMP"], "page.out"), "w+")
    page = subprocess.Popen(["node", os.path.join(ROOT, "tests", "web", "show_page.mjs")],
                            stdout=log, stderr=subprocess.STDOUT)

    def ready():
        log.seek(0)
        return any(line.startswith("ready ") for line in log)
    end = time.monotonic() + 90
    while not ready():
        if page.poll() is not None or time.monotonic() > end:
            log.seek(0)
            fail("the page did not open:\n" + log.read())
        time.sleep(0.1)
    return page


def document():
    """The page's document on the bus, once it holds the track bar."""
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for node in nodes(app):
                if node.getRole() == pyatspi.ROLE_DOCUMENT_WEB and slider_in(node) is not None:
                    return node
        return None
    return wait_for(find, "the page's document with its track bar on the bus", 60)


def slider_in(doc):
    for node in nodes(doc):
        if node.getRole() == pyatspi.ROLE_SLIDER:
            return node
    return None


def button(doc, start):
    for node in nodes(doc):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith(start):
            return node
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "press" not in names:
        fail(f"{node.name} has no press action, only {names}")
    action.doAction(names.index("press"))


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def tickets_left(doc):
    """The tickets left as the page last announced them after a run."""
    for node in nodes(doc):
        match = LEFT.search(text_of(node))
        if match:
            return int(match.group(1))
    return None


def notice(doc):
    """The notice open now, as its text and its OK button, or None: a closed
    notice is not on the bus at all."""
    for node in nodes(doc):
        if node.getRole() == pyatspi.ROLE_DIALOG:
            ok = next((n for n in nodes(node) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK"), None)
            if ok is not None:
                return " ".join(text_of(n) for n in nodes(node) if n.getRole() != pyatspi.ROLE_PUSH_BUTTON), ok
    return None


class Page:
    def __init__(self, doc):
        self.doc = doc

    def position(self):
        return int(slider_in(self.doc).queryValue().currentValue)

    def buy_name(self):
        return button(self.doc, "Buy").name

    def set(self, value, position, caption):
        """Sets the track bar through the bus; it must come to position with
        Buy named caption."""
        slider_in(self.doc).queryValue().currentValue = value
        try:
            wait_for(lambda: self.position() == position and self.buy_name() == caption,
                     f"the track bar at {position} and Buy named {caption!r}", 10)
        except SystemExit:
            fail(f"set to {value}: the track bar is at {self.position()}, Buy is named {self.buy_name()!r}; "
                 f"expected {position} and {caption!r}")

    def buy(self, left_after, notices_expected):
        """Buys through Buy's action, dismissing the notices the run raises,
        until the page announces left_after tickets left."""
        press(button(self.doc, "Buy"))
        seen = 0

        def done():
            nonlocal seen
            shown = notice(self.doc)
            if shown is not None:
                text, ok = shown
                press(ok)
                seen += 1
                # The sold-out notice can follow the last-winner one at once.
                wait_for(lambda: notice(self.doc) is None or notice(self.doc)[0] != text,
                         "the notice to close", 10)
                return False
            return tickets_left(self.doc) == left_after
        try:
            wait_for(done, f"the run to end with {left_after} tickets left", 120)
        except SystemExit:
            seen_now = [(n.getRoleName(), n.name, text_of(n)[:80]) for n in nodes(self.doc)
                        if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                        or "left" in text_of(n)]
            fail(f"the run did not end with {left_after} tickets left; the page has {seen_now}")
        if seen not in notices_expected:
            fail(f"the run to {left_after} tickets left raised {seen} notices")


def main():
    screen_reader_on()
    page = show_page()
    try:
        p = Page(document())
        # Within the tickets left of a full box, the position stands as set.
        for value, caption in [(25, "Buy 25 tickets."), (1, "Buy a Ticket"), (2, "Buy 2 tickets."),
                               (100, "Buy 100 tickets.")]:
            p.set(value, value, caption)
        # Down to 30 tickets left; a run may raise the last-winner notice.
        for left in (300, 200, 100):
            p.buy(left, (0, 1))
        p.set(70, 70, "Buy 70 tickets.")
        p.buy(30, (0, 1))
        # A run does not move the track bar; a value above the tickets left
        # snaps back to them.
        if p.position() != 70 or p.buy_name() != "Buy 70 tickets.":
            fail(f"after the run the track bar is at {p.position()}, Buy is named {p.buy_name()!r}")
        p.set(50, 30, "Buy 30 tickets.")
        p.set(29, 29, "Buy 29 tickets.")
        p.set(100, 30, "Buy 30 tickets.")
        # The box sold out: the sold-out notice, and the last-winner one if
        # the last winning ticket was among these.
        p.buy(0, (1, 2))
        p.set(50, 1, "Buy a Ticket")
        p.set(100, 1, "Buy a Ticket")
        print("PASS")
    finally:
        page.terminate()
        page.wait(timeout=30)


main()
