#!/usr/bin/env bash
# Checks one case of the real program's command line or start:
#
#   tests/program/check.sh CASE
#
# with the program in STUBWELL_PROGRAM, the probe (probe.cpp) in
# STUBWELL_PROBE and the project's version in STUBWELL_VERSION.
#
#   help, version         both answer, exit 0 and need no display
#   no_display            no display at all: one line, status 1, no core dump
#   unreachable_display   displays named that nobody serves: the same
#   refused_display       an X server that refuses the program: the same
#   chosen_platform       QT_QPA_PLATFORM is honoured, also where it fails
#   qt_options            Qt's own options on the command line do nothing
#   full_screen           --full-screen shows the window filling the screen
#   players               --players opens the player's side too, also in full
#                         screen
set -euo pipefail

case=${1:?usage: check.sh CASE}
program=${STUBWELL_PROGRAM:?}
probe=${STUBWELL_PROBE:?}
work=$(mktemp -d)
pids=()
held_locks=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -f "${held_locks[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "program_$case: $*" >&2
  exit 1
}

# None of the test preset's platform, and no display, unless a check names
# one. A runtime folder of its own, where Wayland looks for its sockets.
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XAUTHORITY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The sanitizer build may have the probe loaded before its runtime. The
# system libraries a real X display brings in report leaks (libdbus) and
# overlong string reads (libxkbcommon's strndup) of their own there, which
# its desktop checks are left out for; these keep to the program's part.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0:detect_leaks=0:strict_string_checks=0
fi

#   run STATUS [NAME=VALUE...] -- [ARG...]
# Runs the program with those variables and arguments and checks its exit
# status; its output is left in $work/out and $work/err.
run() {
  local expected=$1
  shift
  local vars=()
  while [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  shift
  description="stubwell $* with ${vars[*]:-nothing set}"
  local status=0
  # The variables go to the program alone, not to timeout.
  timeout 20 env "${vars[@]}" "$program" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    case $status in
      124) fail "$description was still running after 20 s" ;;
      134) fail "$description aborted (status 134, a core dump)" ;;
      *) fail "$description ended with status $status, not $expected" ;;
    esac
  fi
}

# The program said exactly one line on stderr, that one, and nothing on
# stdout.
said() {
  local expected="stubwell: cannot open a window: $1"
  if [ "$(cat "$work/err")" != "$expected" ] || [ "$(wc -l <"$work/err")" -ne 1 ] || [ -s "$work/out" ]; then
    echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    fail "$description did not say just: $expected"
  fi
}

# What the probe reported has this line.
reported() {
  grep -qxF "$1" "$work/out" || {
    echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    fail "$description: the probe did not report \"$1\""
  }
}

# Sets n to a display number no X server uses, held for this check by its
# lock file: an X server started meanwhile by another test (Xvfb -displayfd)
# passes over a number whose lock names a live process.
free_display() {
  for ((n = 87; n < 200; n++)); do
    [ ! -e "/tmp/.X11-unix/X$n" ] || continue
    if (set -o noclobber; printf '%10d\n' $$ >"/tmp/.X$n-lock") 2>/dev/null; then
      held_locks+=("/tmp/.X$n-lock")
      return
    fi
  done
  fail "no free display number"
}

# Starts an X server that lets in only clients with its cookie, and sets
# $display to its number and $auth to a file with the cookie.
start_guarded_x() {
  local cookie fd
  cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  # The server takes every cookie in its file, whatever display it names.
  xauth -q -f "$work/server-auth" add :0 . "$cookie"
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -auth "$work/server-auth" -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  read -r -t 10 -u "$fd" display || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  exec {fd}>&-
  auth=$work/client-auth
  xauth -q -f "$auth" add ":$display" . "$cookie"
}

probe=LD_PRELOAD=$probe

case $case in
  help)
    usage="Usage: stubwell [--full-screen] [--players] [--help | --version]"
    run 0 -- --help
    [ "$(head -n1 "$work/out")" = "$usage" ] || fail "--help printed no usage"
    for named in --full-screen --players --version F11; do
      grep -q -- "$named" "$work/out" || fail "--help does not name $named"
    done
    [ ! -s "$work/err" ] || fail "--help wrote to stderr"
    # Wherever it stands among arguments that are ignored, and before a
    # window is opened full screen.
    run 0 -- -reverse --full-screen --help
    [ "$(head -n1 "$work/out")" = "$usage" ] || fail "--help after -reverse --full-screen printed no usage"
    ;;
  version)
    run 0 -- --version
    [ "$(cat "$work/out")" = "stubwell (Stubwell Prize) ${STUBWELL_VERSION:?}" ] || fail "--version printed: $(cat "$work/out")"
    [ ! -s "$work/err" ] || fail "--version wrote to stderr"
    ;;
  no_display)
    run 1 --
    said "no display found (start it from a desktop session)"
    run 1 DISPLAY= WAYLAND_DISPLAY= --
    said "no display found (start it from a desktop session)"
    # Qt would take -platform offscreen and start: ignored, it cannot.
    run 1 -- -platform offscreen
    said "no display found (start it from a desktop session)"
    ;;
  unreachable_display)
    free_display
    run 1 DISPLAY=:$n --
    said "cannot connect to the display :$n"
    run 1 WAYLAND_DISPLAY=stubwell-nobody --
    said "cannot connect to the Wayland display stubwell-nobody"
    run 1 DISPLAY=:$n WAYLAND_DISPLAY=stubwell-nobody --
    said "cannot connect to the display :$n or the Wayland display stubwell-nobody"
    ;;
  refused_display)
    start_guarded_x
    # With the cookie the window opens there ...
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth --
    reported "platform: xcb"
    # ... without it the server refuses the connection.
    run 1 DISPLAY=:$display XAUTHORITY=$work/no-auth --
    said "cannot connect to the display :$display"
    ;;
  chosen_platform)
    run 0 "$probe" QT_QPA_PLATFORM=offscreen --
    reported "platform: offscreen"
    start_guarded_x
    run 0 "$probe" QT_QPA_PLATFORM=xcb DISPLAY=:$display XAUTHORITY=$auth --
    reported "platform: xcb"
    # Wayland asked for where there is none: no falling back to the X
    # display that is there.
    run 1 QT_QPA_PLATFORM=wayland DISPLAY=:$display XAUTHORITY=$auth --
    said "the platform QT_QPA_PLATFORM=wayland could not be started"
    ;;
  qt_options)
    printf 'QWidget { background: red; }\n' >"$work/red.qss"
    run 0 "$probe" QT_QPA_PLATFORM=offscreen -- \
      -reverse -stylesheet "$work/red.qss" -platform minimal -style Windows --no-such-option operand
    reported "arguments: $program"
    reported "platform: offscreen"
    reported "direction: ltr"
    reported "stylesheet: "
    reported "window: normal"
    ;;
  full_screen)
    # The window is shown full screen on a real X server, and Qt is not
    # given the option. Its size is the window manager's to set: here there
    # is none.
    start_guarded_x
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth -- --full-screen
    reported "arguments: $program"
    reported "window: full screen"
    # Among arguments that are ignored, Qt's own included.
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth -- -reverse --full-screen operand
    reported "arguments: $program"
    reported "window: full screen"
    reported "direction: ltr"
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth --
    reported "window: normal"
    ;;
  players)
    start_guarded_x
    main="Stubwell Prize.  A pull-tab demonstration by Quarnby."
    view="Stubwell Prize — The Player's Side"
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth -- --players
    reported "titled: $main (normal)"
    reported "titled: $view (normal)"
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth -- --full-screen operand --players
    reported "titled: $main (full screen)"
    reported "titled: $view (full screen)"
    run 0 "$probe" DISPLAY=:$display XAUTHORITY=$auth --
    ! grep -qF "$view" "$work/out" || fail "$description opened the player's side"
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "program_$case: all good"
