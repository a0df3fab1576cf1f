#!/usr/bin/env python3
"""Writes the list of files that a built page's start needs into its
index.html, in place of @PRELOADS@, so that the browser asks for them all at
once instead of each after the file that names it: the WebAssembly and the
pictures that the page's scripts name, and the fonts of its style sheet.
Before them goes the head's script, inline, which sets the page's language
from the languages of FRONTS.json; after them the early script, inline too,
which compiles the WebAssembly while the page is parsed, marked by
data-served as the served page's alone: the one file leaves it out
(web/tools/onefile.py). The page's content policy allows every inline
script by its hash.

Usage: preloads.py PAGEDIR HEAD.js EARLY.js FRONTS.json"""
import json
import re
import sys
from pathlib import Path

from inlinescript import digest, inline_script

POLICY = "default-src 'self' 'wasm-unsafe-eval';"

PLACE = "@PRELOADS@"

LANGUAGES = 'const languages = ["en"];'


def main(folder, head_path, early_path, fronts_path):
    folder = Path(folder)
    head = inline_script(head_path, "preloads.py")
    if LANGUAGES not in head:
        sys.exit(f"preloads.py: no '{LANGUAGES}' to fill in in {head_path}")
    codes = list(json.loads(Path(fronts_path).read_text(encoding="utf-8")))
    head = head.replace(LANGUAGES, "const languages = " + json.dumps(codes) + ";")
    early = inline_script(early_path, "preloads.py")
    script = early + (folder / "page.js").read_text(encoding="utf-8")
    style = (folder / "page.css").read_text(encoding="utf-8")
    wasm = (".wasm", ".wasm.gz")
    named = []
    for name in re.findall(r"""["']([\w.-]+\.(?:wasm|wasm\.gz|png))["']""", script):
        if (folder / name).is_file() and name not in named:
            named.append(name)
    # Where the script fetches the WebAssembly gzipped, the plain file is the
    # loader's fallback, asked for only by browsers that cannot inflate.
    named = [name for name in named if not (name.endswith(".wasm") and name + ".gz" in named)]
    fonts = [name for name in re.findall(r"""url\(["']?([\w.-]+\.woff2)["']?\)""", style) if (folder / name).is_file()]
    if not any(name.endswith(wasm) for name in named) or not fonts:
        sys.exit(f"preloads.py: the script names no WebAssembly or the style sheet no font in {folder}")
    # The WebAssembly first, whose compiling is the start's longest wait,
    # then the font that every text waits for, then the pictures.
    links = [f'<link rel="preload" href="{name}" as="fetch" crossorigin>' for name in named if name.endswith(wasm)]
    links += [f'<link rel="preload" href="{name}" as="font" type="font/woff2" crossorigin>' for name in fonts]
    links += [f'<link rel="preload" href="{name}" as="image">' for name in named if name.endswith(".png")]
    page = folder / "index.html"
    html = page.read_text(encoding="utf-8")
    if PLACE not in html or POLICY not in html:
        sys.exit(f"preloads.py: no {PLACE} or no policy of \"{POLICY}\" in {page}")
    scripts = [f"<script>{head}</script>", *links, f"<script data-served>{early}</script>"]
    html = html.replace(PLACE, "\n".join(scripts))
    digests = " ".join(digest(text) for text in re.findall(r"<script(?: data-served)?>(.*?)</script>", html, flags=re.S))
    page.write_text(html.replace(POLICY, f"{POLICY} script-src 'self' 'wasm-unsafe-eval' {digests};"), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
