# Orca on the desktop that session.sh started, its speech going through a
# speech-dispatcher of its own into a file, for scripts that play the program
# or the page under Orca. Sourced; the script then calls start_orca and plays
# with press and expect. Every process started here, and those the script
# adds to pids, is stopped when the script exits. Needs STUBWELL_DESKTOP_TMP
# and wait_for from session.sh.

orca_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$STUBWELL_DESKTOP_TMP
log=$tmp/orca.log
pids=()

# A process that has ended stays a zombie until it is waited for.
ended() {
  local state
  state=$(ps -o stat= -p "$1") || return 0
  [[ $state == Z* ]]
}
# Orca may not heed a plain kill while it waits on the bus.
stop_all() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    wait_for 30 ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_all EXIT

# Everything Orca has said so far, one utterance a line.
utterances() {
  touch "$log"
  sed -En "s/^.*SPEECH OUTPUT: '(.*)'( ?None| ?\\[?\\{.*\\}\\]?)$/\\1/p" "$log"
}
seen=0
# Waits for Orca to say something that matches the extended regular
# expression $1 after what it had said at the last mark.
expect() {
  local i
  for ((i = 0; i < 300; i++)); do
    utterances >"$tmp/said"
    if tail -n +"$((seen + 1))" "$tmp/said" | grep -E -- "$1" >/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  echo "$(basename "$0"): Orca did not say /$1/ after ${seen} utterances; it said:" >&2
  sed 's/^/  /' "$tmp/said" >&2
  exit 1
}
mark() {
  seen=$(utterances | wc -l)
}
press() {
  mark
  xdotool key --delay 150 "$@"
}

# speech-dispatcher of this session only, whose one voice appends each text
# to a file (it opens an audio output all the same: libao's null driver),
# then Orca with its default settings but for those given as NAME=JSON, once
# it has said it is on.
start_orca() {
  mkdir -p "$tmp/speechd/modules" "$tmp/home"
  cat >"$tmp/speechd/speechd.conf" <<CONF
Timeout 0
AudioOutputMethod "libao"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
CONF
  cat >"$tmp/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $tmp/speech.txt"
AddVoice "en" "MALE1" "default"
GenericLanguage "en" "en" "utf-8"
CONF
  echo default_driver=null >"$tmp/home/.libao"
  HOME=$tmp/home speech-dispatcher --run-single --timeout 0 --config-dir "$tmp/speechd" \
    --communication-method unix_socket --socket-path "$tmp/speechd.sock" \
    --pid-file "$tmp/speechd.pid" --log-dir "$tmp/speechd" >"$tmp/speechd.out" 2>&1 &
  pids+=($!)
  wait_for 100 test -S "$tmp/speechd.sock" \
    || { cat "$tmp/speechd.out" >&2; echo "$(basename "$0"): speech-dispatcher did not start" >&2; exit 3; }
  export SPEECHD_ADDRESS=unix_socket:$tmp/speechd.sock
  export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=$tmp/cache

  PYTHONPATH=$orca_root/tests/desktop /usr/bin/python3 -c 'import atspi_client; atspi_client.no_key_repeat()'
  /usr/bin/python3 "$orca_root/tests/desktop/orca_logged.py" "$log" "$tmp/orca-prefs" "$@" >"$tmp/orca.out" 2>&1 &
  pids+=($!)
  # Orca speaks the session's language.
  expect '^(Screen reader on|Lecteur d’écran activé)\.$'
}

# The program (STUBWELL_PROGRAM) started on this desktop, its window active.
open_window() {
  mark
  "$STUBWELL_PROGRAM" >"$tmp/program.log" 2>&1 &
  pids+=($!)
  local window
  window=$(timeout 30 xdotool search --sync --name '^Stubwell Prize')
  xdotool windowactivate --sync "$window"
}

# Flat review line by line, from the top of the window down to its last
# line, which Orca says first. Afterwards seen stands where the review began.
flat_review() {
  local last line review
  press Insert+KP_Page_Up
  expect .
  last=$(tail -n 1 "$tmp/said")
  press Insert+KP_Home
  expect .
  review=$seen
  for ((line = 0; line < 60; line++)); do
    [ "$(tail -n 1 "$tmp/said")" != "$last" ] || break
    press KP_Page_Up
    expect .
  done
  seen=$review
}

# The built page (STUBWELL_WEB_ROOT) in Chromium on this desktop, preferring
# the languages $1 (default the browser's own), shown by
# tests/web/show_page.mjs, which writes to $tmp/page.out where the page's
# focus goes; Orca must name it. Start Orca with sayAllOnLoad=false first: a
# key pressed while Orca reads the page aloud puts the focus where it has got.
open_page() {
  mark
  STUBWELL_PAGE_LANGUAGES=${1:-} node "$orca_root/tests/web/show_page.mjs" >"$tmp/page.out" 2>&1 &
  pids+=($!)
  wait_for 900 grep '^ready ' "$tmp/page.out" \
    || { cat "$tmp/page.out" >&2; echo "$(basename "$0"): the page did not open" >&2; exit 3; }
  local windows
  windows=$(timeout 30 xdotool search --sync --onlyvisible --class chromium)
  xdotool windowactivate --sync "${windows%%$'\n'*}"
  # Orca names the page as its window comes up, or once it has "finished
  # loading"; now and then, with the machine busy, it says neither and goes
  # straight to the focused track bar, which is on the page all the same.
  expect 'Stubwell Prize|^(Tickets to buy|Billets à acheter) '
}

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

# On to the page's Buy with Tab. Orca can speak of a focus late, after the
# next Tab has moved it on, so the page tells where its focus is; what Orca
# says of the last Tab is then expected by the caller.
tab_to_buy() {
  local i moves
  for ((i = 0; i < 10; i++)); do
    moves=$(focus_moves)
    press Tab
    wait_for 100 moved_since "$moves" || true
    [ "$(focus_now)" != B_Buy ] || return 0
  done
}
