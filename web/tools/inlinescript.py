"""What the tools that put scripts inline in a page share: a script's hash,
by which the page's content policy allows it, and the check that its text
cannot end its element early."""
import base64
import hashlib
import re
import sys
from pathlib import Path


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def inline_script(path, tool):
    script = Path(path).read_text(encoding="utf-8")
    if re.search(r"</script|<!--", script, re.I):
        sys.exit(f"{tool}: {path} would end its element early")
    return script
