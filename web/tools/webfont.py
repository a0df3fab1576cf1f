#!/usr/bin/python3
"""Writes the page's font: Liberation Sans Regular cut down to the characters
of Latin texts, as WOFF2.

Usage: webfont.py SOURCE.ttf OUTPUT.woff2 [CATALOGUE.po...]

Every character the catalogues' translations use is kept too, so that each
language the page speaks is drawn in the same face.

The Liberation fonts reserve their name under the SIL Open Font License, which
a cut-down copy must not carry: the copy is named Stubwell Sans. It keeps the
copyright and the license in its name table.
"""
import logging
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1, general punctuation, the euro and the minus sign:
# every text of the program and the decimal separators of Latin locales.
UNICODES = "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2212"
FAMILY = "Stubwell Sans"


def catalogue_characters(catalogues):
    """The characters of every translation in the catalogues."""
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "po"))
    import catalogue

    characters = set()
    for path in catalogues:
        for entry in catalogue.read_po(path):
            if entry["id"]:
                for text in entry["strs"].values():
                    characters.update(text)
    return {ord(c) for c in characters if c.isprintable()}


def main(source, output, catalogues=()):
    # Tables it cannot cut down, such as FontForge's time stamps, it drops,
    # which the page does not miss.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    options = subset.Options()
    options.flavor = "woff2"
    # Copyright, names, license description and license address.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    # The source's time stamp, so that the same font gives the same file.
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    unicodes = set(subset.parse_unicodes(UNICODES)) | catalogue_characters(catalogues)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = FAMILY
        elif record.nameID == 4:
            record.string = FAMILY + " Regular"
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "") + "-Regular"
        elif record.nameID == 3:
            record.string = FAMILY + " Regular (subset of Liberation Sans)"
    subset.save_font(font, output, options)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: webfont.py SOURCE.ttf OUTPUT.woff2 [CATALOGUE.po...]")
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
