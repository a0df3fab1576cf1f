#!/usr/bin/env python3
"""Compiles the PO catalogues into the C++ table the core, the window and the
WebAssembly module share:
    catalogue.py TEMPLATE LINGUAS OUTPUT
TEMPLATE is po/stubwell.pot, whose message ids (the English texts) the table
is indexed by; LINGUAS lists the languages, one code a line, each with its
CODE.po beside it. A message with no translation, or a fuzzy one, is left
empty in the table, and the program shows the English text for it."""

import re
import sys
from pathlib import Path


def unquote(text):
    out = []
    i = 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
    while i < len(text):
        c = text[i]
        if c == "\\":
            i += 1
            if text[i] not in escapes:
                raise ValueError(f"unknown escape \\{text[i]}")
            out.append(escapes[text[i]])
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file as dicts: id, plural, strs (list), fuzzy."""
    entries = []
    entry = None
    field = None

    def finish():
        nonlocal entry
        if entry is not None and "id" in entry:
            entries.append(entry)
        entry = None

    for line in Path(path).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line:
            finish()
            field = None
            continue
        if line.startswith("#~"):
            continue
        if line.startswith("#"):
            if entry is not None and "id" in entry:
                finish()
            if entry is None:
                entry = {"strs": {}, "fuzzy": False}
            if line.startswith("#,") and "fuzzy" in line:
                entry["fuzzy"] = True
            continue
        if entry is None:
            entry = {"strs": {}, "fuzzy": False}
        m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+"(.*)"$', line)
        if m:
            keyword, index, value = m.group(1), m.group(2), unquote(m.group(3))
            if keyword == "msgid" and "id" in entry:
                finish()
                entry = {"strs": {}, "fuzzy": False}
            if keyword == "msgctxt":
                raise ValueError(f"{path}: message contexts are not used")
            if keyword == "msgid":
                field = ("id",)
            elif keyword == "msgid_plural":
                field = ("plural",)
            else:
                field = ("strs", int(index or 0))
        elif line.startswith('"') and line.endswith('"') and field:
            value = unquote(line[1:-1])
        else:
            raise ValueError(f"{path}: cannot read: {line}")
        if field[0] == "strs":
            entry["strs"][field[1]] = entry["strs"].get(field[1], "") + value
        else:
            entry[field[0]] = entry.get(field[0], "") + value
    finish()
    return entries


def header_field(entries, name):
    for e in entries:
        if e["id"] == "":
            for line in e["strs"].get(0, "").split("\n"):
                if line.startswith(name + ":"):
                    return line[len(name) + 1:].strip()
    return None


def group_separator(path, entries):
    # Read without header_field's strip: a no-break space is a separator.
    for e in entries:
        if e["id"] == "":
            for line in e["strs"].get(0, "").split("\n"):
                if line.startswith("X-Group-Separator:"):
                    separator = line[len("X-Group-Separator:"):].strip(" \t")
                    if separator:
                        return separator
    raise ValueError(f"{path}: no X-Group-Separator header")


def plural_rule(path, entries):
    forms = header_field(entries, "Plural-Forms")
    m = re.fullmatch(r"nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?", forms or "")
    if not m:
        raise ValueError(f"{path}: no Plural-Forms header")
    count, expression = int(m.group(1)), m.group(2)
    # The expression is C; compiled as it is once only these are in it.
    if not re.fullmatch(r"[n0-9\s()<>=!&|?:%+\-*/]*", expression):
        raise ValueError(f"{path}: Plural-Forms expression not understood: {expression}")
    return count, expression


def cxx(text):
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20 or ord(c) == 0x7f:
            out.append(f"\\{ord(c):03o}")
        else:
            out.append(c)
    return '"' + "".join(out) + '"sv'


def main(template, linguas, output):
    ids = [e for e in read_po(template) if e["id"] != ""]
    ids.sort(key=lambda e: e["id"].encode("utf-8"))
    position = {e["id"]: i for i, e in enumerate(ids)}
    codes = [line.split("#")[0].strip() for line in Path(linguas).read_text().splitlines()]
    codes = [c for c in codes if c]
    po_dir = Path(linguas).parent

    out = ["// Made by po/catalogue.py from the catalogues in po/; not to be edited.",
           "#pragma once", "", "#include <array>", "#include <string_view>", "",
           "namespace catalogue_data {", "", "using namespace std::string_view_literals;", ""]
    out.append(f"inline constexpr int MessageCount = {len(ids)};")
    out.append("// The English texts, in byte order; for a message with plurals, the")
    out.append("// singular, and the plural in PluralIds.")
    out.append(f"inline constexpr std::array<std::string_view, {len(ids)}> Ids{{")
    out += [f"    {cxx(e['id'])}," for e in ids] + ["};"]
    out.append(f"inline constexpr std::array<std::string_view, {len(ids)}> PluralIds{{")
    out += [f"    {cxx(e.get('plural', ''))}," for e in ids] + ["};", ""]

    out.append(f"inline constexpr int LanguageCount = {len(codes)};")
    out.append(f"inline constexpr std::array<std::string_view, {len(codes)}> Codes{{"
               + ", ".join(cxx(c) for c in codes) + "};")
    rules, counts, tables, separators = [], [], [], []
    for code in codes:
        path = po_dir / f"{code}.po"
        entries = read_po(path)
        count, expression = plural_rule(path, entries)
        separators.append(group_separator(path, entries))
        counts.append(count)
        rules.append(f"constexpr unsigned long Plural_{code}(unsigned long n) {{ return (unsigned long)({expression}); }}")
        texts = [""] * len(ids)
        for e in entries:
            if e["id"] == "" or e["fuzzy"] or e["id"] not in position:
                continue
            i = position[e["id"]]
            if "plural" in e:
                forms = [e["strs"].get(k, "") for k in range(count)]
                if all(forms):
                    texts[i] = "\0".join(forms)
            else:
                texts[i] = e["strs"].get(0, "")
        tables.append(texts)
    out.append(f"inline constexpr std::array<int, {len(codes)}> PluralCounts{{"
               + ", ".join(str(c) for c in counts) + "};")
    out += rules
    out.append("// How each language groups the digits of a count.")
    out.append(f"inline constexpr std::array<std::string_view, {len(codes)}> GroupSeparators{{"
               + ", ".join(cxx(g) for g in separators) + "};")
    out.append(f"inline constexpr std::array<unsigned long (*)(unsigned long), {len(codes)}> PluralRules{{"
               + ", ".join(f"Plural_{c}" for c in codes) + "};")
    out.append("// Per language, per message: the translation, its plural forms")
    out.append("// separated by NUL; empty where there is none.")
    out.append(f"inline constexpr std::array<std::array<std::string_view, {len(ids)}>, {len(codes)}> Texts{{{{")
    for code, texts in zip(codes, tables):
        out.append(f"    {{{{ // {code}")
        out += [f"        {cxx(t)}," for t in texts]
        out.append("    }},")
    out += ["}};", "", "} // namespace catalogue_data", ""]
    text = "\n".join(out)
    target = Path(output)
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try:
        main(*sys.argv[1:])
    except (ValueError, OSError) as error:
        sys.exit(f"catalogue.py: {error}")
