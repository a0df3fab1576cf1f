#!/usr/bin/env bash
# Plays the program with the Orca screen reader, as a blind user would, on a
# desktop of its own, and prints everything Orca said:
#
#   scripts/screen-reader.sh [PROGRAM]     (default build/default/ui/stubwell)
#
# The session: the program opens with the track bar focused; Tab goes to Buy
# and Space buys a ticket; Shift+Tab, four Right arrows and Tab come back with
# the track bar at 5, and Space buys five; a flat review reads the window
# line by line (Insert+KP_Page_Up to learn the last line, Insert+KP_Home,
# then KP_Page_Up), and the board and a figure as objects (Insert+KP_Begin,
# at the top and at the end of the Tickets Sold line, Insert+KP_End); R opens
# a new box. P opens the player's side at the track bar's 5; a Right arrow
# says its caption for six tickets, a flat review reads each figure with its
# caption, Tab and Space sell 1,000 boxes, whose end is said once, and Esc
# closes it. Orca runs with its default settings and its desktop keyboard
# layout; its speech goes through speech-dispatcher into a file. The script
# fails when Orca leaves out an outcome, a figure with its caption, or finds
# the focus off Buy after a purchase or reset.
#
# Only Orca commands that do nothing to the focused button are used: Qt hands
# a key to the program after 100 ms even when Orca takes it, and on a busy
# machine Orca can take longer to answer (KP_Enter would press Buy, KP_Right
# move the focus).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${STUBWELL_DESKTOP_TMP:-}" ]; then
  export STUBWELL_PROGRAM=${1:-${STUBWELL_PROGRAM:-$root/build/default/ui/stubwell}}
  exec "$root/tests/desktop/session.sh" --wm --atspi -- "$0"
fi

# wait_for comes from session.sh, which runs this script.
source "$root/tests/desktop/orca.sh"

# Waits for Orca to have noted, after its last notification, that the focus
# is on Buy.
expect_focus_on_buy() {
  local i
  for ((i = 0; i < 300; i++)); do
    if awk "/SPEECH OUTPUT: 'notification /{n = NR; ok = 0}
            n && NR > n && /locusOfFocus: \\[push button \\| Buy/{ok = 1}
            END {exit !ok}" "$log"; then
      return 0
    fi
    sleep 0.1
  done
  echo "screen-reader.sh: Orca did not find the focus on Buy after its notification" >&2
  grep 'locusOfFocus:' "$log" | tail -n 3 >&2
  exit 1
}
start_orca

open_window
expect 'Tickets to buy'

press Tab
expect '^Buy a ticket'
press space
expect '^notification .*399 tickets left, [0-9]+ winning tickets? left\.'
expect_focus_on_buy

press shift+Tab
expect 'Tickets to buy'
press Right Right Right Right
expect '^5$'
press Tab
expect '^Buy 5 tickets'
press space
expect '^notification .*394 tickets left, [0-9]+ winning tickets? left\.'
expect_focus_on_buy

flat_review
expect '^Tickets Sold 6 01\.50%$'
expect '^Tickets Remaining 394 98\.50%$'
expect '^Ticket board: 394 of 400 tickets left'
expect '^Profit Percentage: Last point .*, after 6 tickets sold'

# The board as an object, then down as many lines as the review had before
# the tickets sold, and the figure at the end of that line as an object.
utterances | tail -n +"$((seen + 1))" >"$tmp/review"
down=$(awk '/^Ticket board: /{top = NR} /^Tickets Sold / && top {print NR - top; exit}' "$tmp/review")
press Insert+KP_Home
expect '^Ticket board: '
press Insert+KP_Begin
expect '^Ticket board image'
press $(printf 'KP_Page_Up %.0s' $(seq "$down"))
expect '^Tickets Sold 6 01\.50%$'
press Insert+KP_End
expect '^%$'
press Insert+KP_Begin
expect '^Tickets Sold 01\.50%'

press r
expect '^notification A new box of 400 tickets with 86 winners is open\.$'
expect_focus_on_buy

press p
expect "^Stubwell Prize — The Player's Side frame\\.$"
expect '^Tickets each player buys slider 5\.$'
press Right
expect '^notification Each player buys 6 tickets\.$'
flat_review
expect '^Come out ahead: 19\.71%$'
expect '^Win nothing at all: 23\.16%$'
expect '^Average result: \$-0\.60$'
expect '^What one player ends with$'
press Tab
expect '^Sell 1,000 boxes push button\.$'
press space
expect '^notification 1,000 boxes sold\. The seller kept \$40 in every one of the 1,000 boxes\.$'
sleep 0.5
sales=$(utterances | grep -c 'boxes sold' || true)
[ "$sales" = 1 ] || { echo "screen-reader.sh: a sale was said $sales times" >&2; exit 1; }
press Escape
expect '^Stubwell Prize\.  A pull-tab demonstration by Quarnby\. frame\.$'

echo "Orca said:"
utterances | sed 's/^/  /'
