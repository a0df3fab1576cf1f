#!/usr/bin/env bash
# The page in Chromium under Orca, as a blind user has it: Tab to Buy and
# Space buys a ticket, and Orca must say how the purchase ended (the page's
# live region). Prints everything Orca said.
# Run by session.sh --wm --atspi, with the built page in STUBWELL_WEB_ROOT.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/desktop/orca.sh"
start_orca

mark
node "$root/tests/web/show_page.mjs" >"$tmp/page.out" 2>&1 &
pids+=($!)
wait_for 900 grep '^ready ' "$tmp/page.out" \
  || { cat "$tmp/page.out" >&2; echo "web_screen_reader.sh: the page did not open" >&2; exit 3; }
windows=$(timeout 30 xdotool search --sync --onlyvisible --class chromium)
xdotool windowactivate --sync "${windows%%$'\n'*}"
expect 'Stubwell Prize'

# Whether Orca has said something that matches $1 since the last mark.
said() {
  utterances >"$tmp/said"
  tail -n +"$((seen + 1))" "$tmp/said" | grep -E -- "$1" >/dev/null
}
# From wherever the page puts the focus, on to Buy. After each Tab, Orca
# echoes the key ("tab ", with a blank) and then, perhaps late, says where
# the focus is.
for ((i = 0; i < 10; i++)); do
  press Tab
  wait_for 50 said '[^ ]$' || true
  if said '^Buy a [Tt]icket'; then
    break
  fi
done
expect '^Buy a [Tt]icket'

press space
expect '399 tickets left, [0-9]+ winning tickets? left\.'

echo "Orca said:"
utterances | sed 's/^/  /'
