#!/usr/bin/python3
"""Writes boot.js with the translations of its own texts in every language of
po/LINGUAS, which it shows before the module (and its catalogue table) has
loaded, or when it cannot load.

Usage: boottexts.py BOOT.js PO_DIR OUTPUT.js

Every message of a catalogue whose English text boot.js holds as a string
literal goes in, in place of the empty table after TRANSLATIONS."""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "po"))
import catalogue  # noqa: E402

PLACE = "const translations = {};"


def main(source, po_dir, output):
    script = Path(source).read_text(encoding="utf-8")
    if PLACE not in script:
        sys.exit(f"{source}: no '{PLACE}' to fill in")
    table = {}
    for line in Path(po_dir, "LINGUAS").read_text(encoding="utf-8").splitlines():
        code = line.strip()
        if not code or code.startswith("#"):
            continue
        texts = {}
        for entry in catalogue.read_po(Path(po_dir, f"{code}.po")):
            english, text = entry["id"], entry["strs"].get(0, "")
            if english and text and not entry["fuzzy"] and json.dumps(english, ensure_ascii=False) in script:
                texts[english] = text
        table[code] = texts
    filled = "const translations = " + json.dumps(table, ensure_ascii=False, indent=1) + ";"
    Path(output).write_text(script.replace(PLACE, filled), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
