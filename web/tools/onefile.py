#!/usr/bin/env python3
"""Writes stubwell-prize.html, the whole browser edition in one file, from a
built page folder: its index.html with the style sheet and the script
inline, the pictures and the font as data: URLs, and the WebAssembly as
base64 in a data block that the script reads (web/page/files.js). The
player's side waits in two blocks that nothing reads before it first opens:
its script as text, which then becomes a script allowed by its hash, and
its WebAssembly gzipped as base64 (web/page/playeropener.js). It names
no other file, so it plays wherever it is opened, from disk or served, alone
and under any name; it has no manifest and no service worker, which a file
needs none of. Its own Content-Security-Policy allows its script and style
by their hashes, and pictures and fonts from data: URLs alone.

Usage: onefile.py PAGEDIR OUTPUT"""
import base64
import json
import re
import sys
from pathlib import Path

from inlinescript import digest

# Base64 makes the files a third bigger; the file stays small enough to
# send by e-mail and to keep in a learning platform's file area.
MAX_BYTES = 600 * 1024

TYPES = {".png": "image/png", ".woff2": "font/woff2"}


def data_url(path):
    return f"data:{TYPES[path.suffix]};base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def replace_once(text, pattern, replacement, what):
    result, count = re.subn(pattern, lambda _: replacement, text, flags=re.S)
    if count != 1:
        sys.exit(f"onefile.py: found {count} {what} in index.html, not one")
    return result


def main(folder, output):
    folder = Path(folder)
    html = (folder / "index.html").read_text(encoding="utf-8")
    script = (folder / "page.js").read_text(encoding="utf-8")
    players = (folder / "players.js").read_text(encoding="utf-8")
    style = (folder / "page.css").read_text(encoding="utf-8")
    # The icons an installed page shows are left out with the manifest.
    manifest = json.loads((folder / "manifest.webmanifest").read_text(encoding="utf-8"))
    installed = {icon["src"] for icon in manifest["icons"]}

    style = re.sub(r"""url\(["']?([\w.-]+\.woff2)["']?\)""", lambda m: f'url("{data_url(folder / m.group(1))}")', style)
    # Every picture the script may show, in every language, and the
    # WebAssembly, by the names the served page fetches them by.
    files = {path.name: data_url(path) for path in sorted(folder.glob("*.png"))
             if path.name not in installed and path.name != "icon.png"}
    files["stubwell.wasm"] = base64.b64encode((folder / "stubwell.wasm").read_bytes()).decode("ascii")
    table = json.dumps(files, separators=(",", ":"))
    players_wasm = base64.b64encode((folder / "stubwell-players.wasm.gz").read_bytes()).decode("ascii")
    for text, what in ((script, "script"), (players, "player's side's script"), (style, "style sheet")):
        if re.search(r"</(script|style)|<!--", text, re.I):
            sys.exit(f"onefile.py: the {what} would end its element early")

    # The head's script, which sets the language, and the window's, which
    # shows it.
    inline_scripts = re.findall(r"<script>(.*?)</script>", html, flags=re.S)
    if len(inline_scripts) != 2:
        sys.exit(f"onefile.py: found {len(inline_scripts)} inline scripts in index.html, not two")
    head = inline_scripts[0]
    policy = ("default-src 'none'; script-src " + " ".join(map(digest, inline_scripts)) + " " + digest(script) + " " + digest(players) + " 'wasm-unsafe-eval'; style-src " + digest(style) +
              "; img-src data:; font-src data:; base-uri 'none'; form-action 'none'; object-src 'none'")
    html = replace_once(html, r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*"',
                        f'<meta http-equiv="Content-Security-Policy" content="{policy}"', "policies")
    html = re.sub(r"<!--.*?-->\n?", "", html, flags=re.S)
    html = re.sub(r'<link rel="(?:manifest|preload|modulepreload)"[^>]*>\n', "", html)
    # The served page's early script fetches the WebAssembly, which the file
    # carries inside it.
    html = replace_once(html, r"<script data-served>.*?</script>\n", "", "early scripts")
    # The head's script after the style, whose face it starts to load.
    html = replace_once(html, re.escape(f"<script>{head}</script>\n"), "", "head scripts")
    html = replace_once(html, r'<link rel="stylesheet" href="page.css">', f"@STYLE@\n<script>{head}</script>", "style sheets")
    html = replace_once(html, r'<script src="page.js"[^>]*></script>\n', "", "scripts")

    # The rest that the page names, before the style and the script go in,
    # whose texts are not HTML.
    def inline(match):
        attribute, name = match.group(1), match.group(2)
        path = folder / name
        if path.suffix not in TYPES or not path.is_file():
            sys.exit(f"onefile.py: index.html names {name}, which cannot go inline")
        return f'{attribute}="{data_url(path)}"'
    html = re.sub(r'\b(src|href)="(?!data:)([^"]*)"', inline, html)
    html = html.replace("@STYLE@", f"<style>{style}</style>")
    # The files before the window, whose pictures are named from them as
    # soon as it is parsed.
    html = replace_once(html, r"<body>\n", f'<body>\n<script type="application/json" id="files">{table}</script>\n', "bodies")
    # At the end of the body, where the elements it looks for are there
    # already, as they are for the served page's deferred script.
    html = replace_once(html, r"</body>",
                        f'<script type="text/plain" id="players-code">{players}</script>\n'
                        f'<script type="application/octet-stream" id="players-wasm">{players_wasm}</script>\n'
                        f'<script>{script}</script>\n</body>',
                        "bodies")

    size = len(html.encode("utf-8"))
    if size > MAX_BYTES:
        sys.exit(f"onefile.py: {output} would weigh {size} bytes, more than {MAX_BYTES}")
    Path(output).write_text(html, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
