"""Judges what Orca said of one French purchase against the French catalogue:
    orca_french_check.py FR_PO SAID window|page
SAID holds one utterance a line. Orca must have said the purchase's outcome,
a French remark or prize, with the French count of tickets left; in the
window, where tickets are bought until one wins, the prize, and the
statistics with their French captions and figures, the amounts written as
the French catalogue writes them ("-4 $", its space a no-break one)."""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po"))
import catalogue  # noqa: E402

po, said_path, mode = sys.argv[1:4]
entries = [e for e in catalogue.read_po(po) if e["id"]]
translation = {e["id"]: e["strs"] for e in entries}
said = open(said_path, encoding="utf-8").read().splitlines()
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The remarks that a ticket without a prize draws, as the core lists them.
remarks = re.findall(r'N_\("((?:[^"\\]|\\.)*)"\)', open(os.path.join(root, "core", "purchase.h")).read())


def fail(message):
    print(f"orca_french_check.py: {message}", file=sys.stderr)
    sys.exit(1)


def literal(text):
    """A text as a regular expression. Orca says a run of spaces as one
    ("Encore perdu ?  Ce jeu est truqué !"): a run matches one or more. A
    no-break space stays itself."""
    return re.sub(r"(?:\\ )+", r"\\ +", re.escape(text))


def pattern(text):
    """A catalogue text as a regular expression, its numbers any number."""
    return re.sub(r"%\d\\\$d", r"\\d+", literal(text))


prize = pattern(translation["You won $%1$d"][0])
amount = literal(translation["$%1$d"][0]).replace(re.escape("%1$d"), r"-?\d+")
if len(remarks) < 2:
    fail(f"the remarks were not found in core/purchase.h: {remarks}")
remark = "|".join(literal(translation[english][0]) for english in remarks)
if mode == "window":
    # A win, after one ticket or more.
    left = pattern(translation["%1$d ticket left"][1])
    outcome = re.compile(rf"{prize}.*{left}")
else:
    # 399 is plural in French.
    left = literal(translation["%1$d ticket left"][1].replace("%1$d", "399"))
    outcome = re.compile(rf"({prize}|{remark}).*{left}")
# The page's live region may be read in more than one utterance.
if not outcome.search(" ".join(said)):
    fail(f"no French outcome {outcome.pattern!r} in what Orca said")
english = ["You won $", "tickets left", "Buy a ticket", "Tickets Sold"]
spoken_english = [line for line in said if any(text in line for text in english)]
if spoken_english:
    fail(f"Orca said English: {spoken_english}")

if mode == "window":
    percent = r"-?\d\d+,\d\d%"
    for caption, figures in [("Tickets Sold", rf"\d+ {percent}"), ("Tickets Remaining", rf"\d+ {percent}"),
                             ("Income", amount), ("Prizes Paid", rf"{amount} {percent}"),
                             ("Profit", rf"{amount} {percent}")]:
        line = re.compile(rf"{literal(translation[caption][0])} {figures}")
        if not any(line.fullmatch(s) for s in said):
            fail(f"the flat review did not say {line.pattern!r}")
print("Orca said the French outcome, its tickets left" + (" and the French figures." if mode == "window" else "."))
