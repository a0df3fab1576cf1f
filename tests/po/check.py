#!/usr/bin/env python3
"""Checks the catalogues in po/:
  - the template is what xgettext extracts from the sources now;
  - msgfmt --check passes on every catalogue of po/LINGUAS;
  - each is complete: every message of the template translated, none fuzzy,
    none kept in English, every plural form filled;
  - each header says the translation awaits review by native speakers;
  - every amount is written as the catalogue's amount message "$%1$d"
    writes it, and no source writes a currency sign outside a message.
Usage: check.py SOURCE_DIR WORK_DIR"""

import re
import subprocess
import sys
from pathlib import Path

root, work = Path(sys.argv[1]), Path(sys.argv[2])
sys.dont_write_bytecode = True
sys.path.insert(0, str(root / "po"))
import catalogue  # noqa: E402

failures = []
work.mkdir(parents=True, exist_ok=True)

fresh = work / "stubwell.pot"
subprocess.run([root / "scripts/update-po.sh", "--pot", fresh], check=True)
if fresh.read_text(encoding="utf-8") != (root / "po/stubwell.pot").read_text(encoding="utf-8"):
    diff = subprocess.run(["diff", "-u", root / "po/stubwell.pot", fresh], capture_output=True, text=True).stdout
    failures.append("po/stubwell.pot is out of date (scripts/update-po.sh):\n" + diff)

template = {e["id"]: e for e in catalogue.read_po(root / "po/stubwell.pot") if e["id"]}
codes = [line.split("#")[0].strip() for line in (root / "po/LINGUAS").read_text().splitlines()]


# Texts a language may keep as English writes them. The notices' button
# says what Qt's own translations say in the window, so that both editions
# agree: French and German Qt keep "OK" (Spanish says "Aceptar").
SAME_AS_ENGLISH = {"fr": {"OK"}, "de": {"OK"}}


def words(text):
    """The text without its positional places, which every language keeps."""
    return re.sub(r"%\d\$[ds]", "", text)


for code in filter(None, codes):
    path = root / "po" / f"{code}.po"
    check = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", path],
                           capture_output=True, text=True, env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
    if check.returncode != 0:
        failures.append(f"{path.name}: msgfmt --check fails:\n{check.stderr}")
    entries = catalogue.read_po(path)
    header = next((e["strs"].get(0, "") for e in entries if e["id"] == ""), "")
    if "awaiting review by native speakers" not in header:
        failures.append(f"{path.name}: the header does not say the translation awaits review by native speakers")
    count, _ = catalogue.plural_rule(path, entries)
    translated = {e["id"]: e for e in entries if e["id"]}
    for msgid, t in template.items():
        e = translated.get(msgid)
        if e is None:
            failures.append(f"{path.name}: missing {msgid!r}")
            continue
        forms = [e["strs"].get(i, "") for i in range(count if "plural" in t else 1)]
        if e["fuzzy"]:
            failures.append(f"{path.name}: fuzzy {msgid!r}")
        if not all(forms):
            failures.append(f"{path.name}: untranslated {msgid!r}")
        english = {msgid, t.get("plural", msgid)}
        kept = msgid in SAME_AS_ENGLISH.get(code, set())
        if re.search(r"[A-Za-z]", words(msgid)) and any(f in english for f in forms) and not kept:
            failures.append(f"{path.name}: kept in English {msgid!r}")
    for msgid in translated:
        if msgid not in template:
            failures.append(f"{path.name}: {msgid!r} is not in the template")

AMOUNT = "$%1$d"


def misplaced_signs(text, form):
    """The dollar signs of text that stand outside an amount written as form
    writes it (form being the amount message's translation)."""
    figure = re.escape(form).replace(re.escape("%1$d"), r"(?:-?\d+|%\d\$[ds])")
    rest = re.sub(figure, "", text)
    return re.sub(r"%\d\$[ds]", "", rest).count("$")


# English writes every amount as the message itself does.
for msgid, t in template.items():
    for text in {msgid, t.get("plural", msgid)}:
        if misplaced_signs(text, AMOUNT):
            failures.append(f"stubwell.pot: {msgid!r} writes a sign apart from {AMOUNT!r}")

for code in filter(None, codes):
    path = root / "po" / f"{code}.po"
    entries = {e["id"]: e for e in catalogue.read_po(path) if e["id"]}
    amount = entries.get(AMOUNT, {"strs": {}})["strs"].get(0, "")
    if "%1$d" not in amount or "$" not in words(amount):
        failures.append(f"{path.name}: {AMOUNT!r} is not translated as an amount with its sign: {amount!r}")
        continue
    for msgid, e in entries.items():
        for form in e["strs"].values():
            if misplaced_signs(form, amount):
                failures.append(f"{path.name}: {msgid!r} writes an amount otherwise than {amount!r}: {form!r}")

# A sign in the program's own string literals, outside the catalogue, is one
# that no translator can move (comments may quote amounts). Positional places ("%1$d") and JavaScript's
# template places ("${") are no signs.
literal = re.compile(r'"(?:[^"\\\n]|\\.)*"|`(?:[^`\\]|\\.)*`')
sources = [p for d in ("core", "front", "ui", "web/module", "web/page", "web/tools")
           for p in sorted((root / d).rglob("*")) if p.suffix in (".cpp", ".h", ".js", ".py", ".html")]
for source in sources:
    comment = re.compile(r"^\s*(//|/?\*|#)")
    text = "\n".join("" if comment.match(line) else line
                     for line in source.read_text(encoding="utf-8").split("\n"))
    for m in literal.finditer(text):
        body = m.group(0)[1:-1]
        rest = re.sub(r"%\d\$[ds]|\$\{", "", body)
        if "$" in rest and body not in template:
            line = text.count("\n", 0, m.start()) + 1
            failures.append(f"{source.relative_to(root)}:{line}: a currency sign outside the catalogue: {body!r}")

for failure in failures:
    print(failure)
print(f"{len(failures)} problem(s) in the catalogues of {', '.join(filter(None, codes))}")
sys.exit(1 if failures else 0)
