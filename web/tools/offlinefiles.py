#!/usr/bin/env python3
"""Writes the page's service worker into a built page folder, with the names
of the folder's files and a hash of their content, which names the cache
they are kept in: any change to any file gives the worker new bytes, and so
makes browsers install it afresh.

Usage: offlinefiles.py TEMPLATE PAGEDIR
"""
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: offlinefiles.py TEMPLATE PAGEDIR")
    template, folder = sys.argv[1], sys.argv[2]
    worker = os.path.basename(template)
    files = sorted(
        os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, "/")
        for parent, _, names in os.walk(folder)
        for name in names)
    # stubwell-prize.html, the whole page in one file, is handed out alone:
    # the page never asks for it.
    files = [name for name in files if name not in (worker, "stubwell-prize.html")]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            content = f.read()
        digest.update(name.encode() + b"\0" + str(len(content)).encode() + b"\0" + content)
    with open(template, encoding="utf-8") as f:
        source = f.read()
    # The folder itself is the address the page is opened at.
    names = ", ".join(json.dumps(name) for name in ["./"] + files)
    for key, value in (('"@BUILD@"', json.dumps(digest.hexdigest()[:16])), ('"@FILES@"', names)):
        if key not in source:
            sys.exit(f"offlinefiles.py: no {key} in {template}")
        source = source.replace(key, value)
    with open(os.path.join(folder, worker), "w", encoding="utf-8") as f:
        f.write(source)


if __name__ == "__main__":
    main()
