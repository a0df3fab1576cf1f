#!/usr/bin/env python3
"""Checks that an installed desktop entry and AppStream metainfo carry every
language of po/LINGUAS as its catalogue translates them: the desktop entry's
GenericName, Comment and Keywords, and the Name of each action (full screen,
the player's side); the metainfo's summary, each paragraph of its description
and the screenshot's caption. The names stay as they are: the entry's Name is
"Stubwell Prize" in every language, and no name or developer_name of the
metainfo is translated.
Usage: check-package-translations.py DESKTOP METAINFO PO_DIR"""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

if len(sys.argv) != 4:
    sys.exit(__doc__)
desktop, metainfo, po = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
sys.dont_write_bytecode = True
sys.path.insert(0, str(po))
import catalogue  # noqa: E402

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
problems = []

# The desktop entry's groups, each a dict of its keys.
groups = {}
group = None
for line in desktop.read_text(encoding="utf-8").splitlines():
    if line.startswith("[") and line.endswith("]"):
        group = groups.setdefault(line[1:-1], {})
    elif "=" in line and not line.startswith("#") and group is not None:
        key, value = line.split("=", 1)
        group[key] = value
entry = groups.get("Desktop Entry", {})
# Each action the entry offers and the option it starts the program with.
ACTIONS = {"full-screen": "--full-screen", "players": "--players"}
actions = {name: groups.get(f"Desktop Action {name}", {}) for name in ACTIONS}
if entry.get("Name") != "Stubwell Prize":
    problems.append(f"the desktop entry's Name is {entry.get('Name')!r}, not 'Stubwell Prize'")
if any(key.startswith("Name[") for key in entry):
    problems.append("the desktop entry translates its Name")
for name, option in ACTIONS.items():
    action = actions[name]
    if name not in entry.get("Actions", "").split(";") or not action:
        problems.append(f"the desktop entry has no {name} action")
    elif action.get("Exec", "").split()[1:] != [option]:
        problems.append(f"the {name} action runs {action.get('Exec')!r}")

root = ET.parse(metainfo).getroot()
for tag in ("name", "developer_name"):
    if any(e.get(LANG) for e in root.iter(tag)):
        problems.append(f"the metainfo translates its {tag}")

# The metainfo's texts as (English, {code: translation}): msgfmt puts an
# element's translations right after it. Whitespace is folded as xgettext
# folds it: XML's own, not the no-break spaces of amounts ("360 $").
texts = []
for parent, tag in ((root, "summary"), (root.find("description"), "p"),
                    (root.find("screenshots/screenshot"), "caption")):
    if parent is None:
        problems.append(f"the metainfo has no {tag}")
        continue
    for e in parent.findall(tag):
        text = re.sub(r"[ \t\r\n]+", " ", e.text or "").strip(" \t\r\n")
        if e.get(LANG) is None:
            texts.append((f"the metainfo's {tag}", text, {}))
        elif texts:
            texts[-1][2][e.get(LANG)] = text
texts += [(f"the desktop entry's {where}{key}", keys.get(key, ""),
           {k[len(key) + 1:-1]: v for k, v in keys.items() if k.startswith(key + "[")})
          for where, keys, key in [("", entry, "GenericName"), ("", entry, "Comment"), ("", entry, "Keywords")]
          + [(f"{name} action's ", action, "Name") for name, action in actions.items()]]

codes = [c for c in (line.split("#")[0].strip() for line in (po / "LINGUAS").read_text().splitlines()) if c]
for code in codes:
    translated = {e["id"]: e["strs"].get(0, "") for e in catalogue.read_po(po / f"{code}.po") if e["id"]}
    for where, english, translations in texts:
        want, found = translated.get(english), translations.get(code)
        if not want:
            problems.append(f"{code}.po does not translate {where}, {english!r}")
        elif found != want:
            problems.append(f"{where} in {code} is {found!r}, where {code}.po has {want!r}")

for problem in problems:
    print(problem, file=sys.stderr)
if problems:
    sys.exit(1)
print(f"translations: {', '.join(codes)} in all {len(texts)} texts of the desktop entry and the metainfo")
