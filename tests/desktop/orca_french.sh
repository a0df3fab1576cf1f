#!/usr/bin/env bash
# A French user's purchase under Orca, in the window or on the page:
#   orca_french.sh window|page      (run by session.sh --wm --atspi)
# The session's locale is French, so Orca speaks French too. Tab goes to Buy
# and Space buys a ticket; in the window a flat review then reads every line.
# orca_french_check.py judges what Orca said against the French catalogue:
# the purchase's French remark or prize and its tickets left, and in the
# window the statistics with their French captions and decimal commas.
# Prints everything Orca said.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
mode=$1
source "$root/tests/desktop/orca.sh"

if [ "$mode" = window ]; then
  start_orca
  open_window
  # The track bar, named "Tickets to buy".
  expect ' 1\.$'
  press Tab
  expect ' bouton\.$'
  press space
  expect '^notification '

  flat_review
else
  # Orca's reading of the page at load is turned off, as a user may: a key
  # pressed while it reads would put the focus where it has got to.
  start_orca sayAllOnLoad=false
  open_page fr-FR,fr
  tab_to_buy
  expect ' bouton'
  press space
  expect '399 .*\.$'
fi

utterances >"$tmp/said"
echo "Orca said:"; sed "s/^/  /" "$tmp/said"
/usr/bin/python3 "$root/tests/desktop/orca_french_check.py" "$root/po/fr.po" "$tmp/said" "$mode"
