"""The window in one translation, on a real desktop: started with the
language's locale (LANG and LC_ALL set, LANGUAGE unset), its caption,
controls and figures read in that language with the locale's decimal mark,
and a whole box played to its end with both notices, then the farewell, in
that language, with Qt's own OK of the language. The poster and the logo on
the screen are those rendered with the language's words (the folder of the
rendered pictures in STUBWELL_PICTURES).
Usage: language_test.py CODE PO_DIR"""

import os
import re
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_client import application, fail, find, nodes, start_program, wait_for
from stubwell_game import press

code, po_dir = sys.argv[1], sys.argv[2]
sys.path.insert(0, po_dir)
import catalogue  # noqa: E402

entries = [e for e in catalogue.read_po(os.path.join(po_dir, f"{code}.po")) if e["id"]]
translation = {e["id"]: e["strs"] for e in entries}


def tr(english, form=0):
    return translation[english][form]


def shown(text):
    """A caption as the bus names it: without the & before its key."""
    return text.replace("&", "")


def before_place(pattern):
    return pattern.split("%1$d")[0]


# Qt's own word for OK, from qt6-translations-l10n, and the locale's mark.
OK = {"fr": "OK", "es": "Aceptar", "de": "OK"}[code]
DECIMAL = ","
# Either plural form, by the tickets left when the last winner goes.
LAST_WINNER = re.compile("|".join(
    re.escape(form).replace(re.escape("%1$d"), r"\d+") + "$"
    for form in translation["There are %1$d tickets remaining, but NO more winning tickets!"].values()))
SOLD_OUT = tr("Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets.")
FAREWELL = tr("Thank you for playing!  If you like this program or have suggestions for future programs or "
              "articles, please email me at quarnby@example.com")
TITLE = tr("Information")

process = start_program()
app = application(process)
frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME), "the main window")
caption = tr("Stubwell Prize.  A pull-tab demonstration by Quarnby.")
if frame.name != caption:
    fail(f"window caption {frame.name!r}, expected {caption!r}")

names = {n.name for n in nodes(frame)}
for english in ["Tickets in Box", "Odds of Winning", "Ticket board", "Tickets to buy", "Hello", "Good",
                "Ok, let's go!!", "&Reset", "&Bye!", "Buy a ticket",
                "Percent of Winning Tickets in the Box (Starting at 21.5%)"]:
    if shown(tr(english)) not in names:
        fail(f"no part of the window is named {shown(tr(english))!r} ({english!r})")
leftover = sorted(n for n in names if n in {"Tickets in Box", "Hello", "Good", "Reset", "Bye!", "Ticket board"})
if leftover:
    fail(f"English left in the window: {leftover}")



def rgb(*command):
    """The raw RGB bytes ImageMagick writes for a picture."""
    return subprocess.run([*command, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def on_screen(node, rows):
    x, y, width, _ = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return rgb("import", "-silent", "-window", "root", "-crop", f"{width}x{rows}+{x}+{y}", "+repage")


# The poster and the logo on the screen are the pictures rendered with the
# language's words, pixel for pixel, and not the English ones: the whole
# poster, and the logo down to its strapline (Bye! covers its lower corner).
rendered = os.environ["STUBWELL_PICTURES"]
for picture, english, rows in [("payout", "Probability/Payout Schedule", 320), ("logo", "Quarnby logo", 100)]:
    node = find(frame, name=tr(english))
    expected = rgb("convert", os.path.join(rendered, code, picture + ".png"), "-crop", f"x{rows}+0+0", "+repage")
    if expected == rgb("convert", os.path.join(rendered, picture + ".png"), "-crop", f"x{rows}+0+0", "+repage"):
        fail(f"the {code} {picture} is the English one")
    wait_for(lambda: on_screen(node, rows) == expected, f"the screen to show the {code} {picture}", timeout=10)

board = find(frame, name=tr("Ticket board"))
slider = find(frame, pyatspi.ROLE_SLIDER)
bye = find(frame, pyatspi.ROLE_PUSH_BUTTON, shown(tr("&Bye!")))
board_left = re.compile("^" + re.escape(tr("%1$d of %2$d tickets left, %3$d of %4$d winning tickets left"))
                        .replace(re.escape("%1$d"), r"(\d+)").replace(re.escape("%2$d"), "400")
                        .replace(re.escape("%3$d"), r"\d+").replace(re.escape("%4$d"), "86") + "$")


def tickets_left():
    match = board_left.match(board.description)
    return int(match.group(1)) if match else None


def buy_button():
    return next((n for n in nodes(frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                 and n.name not in (shown(tr("&Reset")), shown(tr("&Bye!")))), None)


def notices():
    """The windows open beside the main one, with their first text. The bus
    may still list a notice's window for a while after the program has
    closed it; such a window no longer answers, and counts as closed."""
    found = []
    for i in range(app.childCount):
        try:
            child = app.getChildAtIndex(i)
            if child is not None and child.getRole() != pyatspi.ROLE_FRAME:
                texts = [n.name for n in nodes(child) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
                if texts:
                    found.append((child, texts[0]))
        except GLib.GError:
            pass
    return found


def dismiss(notice, text):
    if notice.name != TITLE:
        fail(f"notice titled {notice.name!r}, expected {TITLE!r}")
    ok = find(notice, pyatspi.ROLE_PUSH_BUTTON, OK)
    if ok is None:
        fail(f"no {OK!r} button in the notice; it has "
             f"{[n.name for n in nodes(notice) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]}")
    press(ok)
    wait_for(lambda: all(t != text for _, t in notices()), "the notice to close")


slider.queryValue().currentValue = 100
buy_100 = tr("Buy %1$d tickets.", 1).replace("%1$d", "100")
wait_for(lambda: buy_button().name == buy_100, f"the caption {buy_100!r}")
seen = []
for run in range(1, 5):
    left = 400 - 100 * run
    press(buy_button())
    while True:
        wait_for(lambda: notices() or (tickets_left() == left), f"run {run} to end or raise a notice")
        open_now = notices()
        if not open_now:
            break
        notice, text = open_now[0]
        seen.append(text)
        dismiss(notice, text)
    if run == 1:
        figures = {n.name for n in nodes(frame) if n.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)}
        if "25" + DECIMAL + "00%" not in figures:
            fail(f"no tickets-sold percent 25{DECIMAL}00% after 100 tickets: {sorted(figures)}")
        odds = before_place(tr(" 1 in %1$s").replace("%1$s", "%1$d"))
        # The odds may be a whole ratio ("1 in 5"), or 0 with no winner left.
        if not any(f.startswith(odds) for f in figures) and "0" not in figures:
            fail(f"no odds {odds!r}: {sorted(figures)}")

if len(seen) != 2 or not LAST_WINNER.match(seen[0]) or seen[1] != SOLD_OUT:
    fail(f"the notices of a box, {seen}, are not the last winner's and the sold-out one")

press(bye)
wait_for(lambda: notices(), "the farewell")
notice, text = notices()[0]
if text != FAREWELL:
    fail(f"farewell {text!r}")
dismiss(notice, text)
if process.wait(timeout=30) != 0:
    fail("the program did not exit cleanly after the farewell")
print(f"{code}: caption, controls, figures with {DECIMAL!r}, both notices and the farewell in the language")
