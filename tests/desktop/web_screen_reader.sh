#!/usr/bin/env bash
# The page in Chromium under Orca, as a blind user has it: Tab to Buy and
# Space buys a ticket, and Orca must say how the purchase ended (the page's
# live region); then P opens the player's side, whose track bar, figures
# and sale Orca must read. Prints everything Orca said.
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

# The player's side, opened by the page's own key: in browse mode Orca takes
# P for its next paragraph, so the user turns to focus mode first, as for
# any key of a web application.
press Insert+a
expect '^Focus mode$'
press p
expect "^Stubwell Prize — The Player's Side$"
press Right
expect '^Each player buys 2 tickets\.$'
flat_review
expect '^Come out ahead: 11\.31%$'
expect '^Average result: \$-0\.20$'
press Tab
expect '^Sell 1,000 boxes push button\.$'
press space
expect '^1,000 boxes sold\. The seller kept \$40 in every one of the 1,000 boxes\.$'
# Said once, not box by box: whatever else the sale would make Orca say
# comes within the sale's two seconds or soon after.
sleep 3
sales=$(utterances | grep -c 'boxes sold' || true)
[ "$sales" = 1 ] || { echo "$(basename "$0"): a sale was said $sales times" >&2; exit 1; }

echo "Orca said:"
utterances | sed 's/^/  /'
