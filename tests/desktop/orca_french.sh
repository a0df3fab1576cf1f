#!/usr/bin/env bash
# A French user's purchase under Orca, in the window or on the page:
#   orca_french.sh window|page      (run by session.sh --wm --atspi)
# The session's locale is French, so Orca speaks French too. Tab goes to Buy
# and Space buys a ticket; in the window Space buys one more until a ticket
# wins, and a flat review then reads every line.
# orca_french_check.py judges what Orca said against the French catalogue:
# the purchase's French remark or prize and its tickets left, and in the
# window the win, the statistics with their French captions and decimal
# commas, and the amounts as French writes them.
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
  # One ticket at a time until one wins: a win and its amounts are what is
  # to be heard. Some 4 tickets in 5 lose, and 40 losers in a row come once
  # in about 16 000 boxes.
  won=$(sed -n 's/^msgstr "\(.*\)%1\$d.*/\1/p' <(grep -A1 '^msgid "You won \$%1\$d"' "$root/po/fr.po"))
  for ((ticket = 0; ticket < 40; ticket++)); do
    press space
    expect '^notification '
    ! tail -n +"$((seen + 1))" "$tmp/said" | grep -F -- "$won" >/dev/null || break
  done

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
