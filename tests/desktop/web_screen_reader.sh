#!/usr/bin/env bash
# The page in Chromium under Orca, as a blind user has it: Tab to Buy and
# Space buys a ticket, and Orca must say how the purchase ended (the page's
# live region). Prints everything Orca said.
# Run by session.sh --wm --atspi, with the built page in STUBWELL_WEB_ROOT.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/desktop/orca.sh"
# Orca reads a page aloud once it has loaded, and a key pressed while it
# reads puts the focus where it has got to: a Space meant for Buy would land
# on a label. Its preference to do so is turned off, as a user may.
start_orca sayAllOnLoad=false

open_page
tab_to_buy
expect '^Buy a [Tt]icket'

press space
if ! (expect '399 tickets left, [0-9]+ winning tickets? left\.'); then
  # Whether the page had the key and announced the purchase at all.
  grep '^input ' "$tmp/page.out" >&2 || echo "The page had no key or click." >&2
  grep '^live ' "$tmp/page.out" >&2 || echo "The page's live region did not change." >&2
  exit 1
fi

echo "Orca said:"
utterances | sed 's/^/  /'
