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

mark
node "$root/tests/web/show_page.mjs" >"$tmp/page.out" 2>&1 &
pids+=($!)
wait_for 900 grep '^ready ' "$tmp/page.out" \
  || { cat "$tmp/page.out" >&2; echo "web_screen_reader.sh: the page did not open" >&2; exit 3; }
windows=$(timeout 30 xdotool search --sync --onlyvisible --class chromium)
xdotool windowactivate --sync "${windows%%$'\n'*}"
expect 'Stubwell Prize'

# Where the page has its focus, and how often it has moved.
focus_now() {
  sed -n 's/^focus //p' "$tmp/page.out" | tail -n 1
}
focus_moves() {
  grep -c '^focus ' "$tmp/page.out" || true
}
moved_since() {
  [ "$(focus_moves)" -gt "$1" ]
}
# On to Buy with Tab. Orca can speak of a focus late, after the next Tab has
# moved it on, so the page tells where the focus is; Orca must then say it.
for ((i = 0; i < 10; i++)); do
  moves=$(focus_moves)
  press Tab
  wait_for 100 moved_since "$moves" || true
  if [ "$(focus_now)" = B_Buy ]; then
    break
  fi
done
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
