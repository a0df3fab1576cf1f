#!/usr/bin/env python3
"""Writes the list of files that a built page's start needs into its
index.html, in place of @PRELOADS@, so that the browser asks for them all at
once instead of each after the file that names it: the WebAssembly and the
pictures that the page's scripts name, and the fonts of its style sheet.
After them goes the early script, inline, which compiles the WebAssembly
while the page is parsed; the page's content policy allows it by its hash.

Usage: preloads.py PAGEDIR EARLY.js"""
import base64
import hashlib
import re
import sys
from pathlib import Path

POLICY = "default-src 'self' 'wasm-unsafe-eval';"

PLACE = "@PRELOADS@"


def main(folder, early_path):
    folder = Path(folder)
    early = Path(early_path).read_text(encoding="utf-8")
    if re.search(r"</script|<!--", early, re.I):
        sys.exit(f"preloads.py: {early_path} would end its element early")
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
    digest = base64.b64encode(hashlib.sha256(early.encode("utf-8")).digest()).decode("ascii")
    html = html.replace(POLICY, f"{POLICY} script-src 'self' 'wasm-unsafe-eval' 'sha256-{digest}';")
    page.write_text(html.replace(PLACE, "\n".join(links) + f"\n<script>{early}</script>"), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
