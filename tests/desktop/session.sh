#!/usr/bin/env bash
# Runs one check on a real desktop of its own and takes it down again:
#
#   tests/desktop/session.sh [--screen WxH] [--wm] [--atspi] [--wayland] -- COMMAND [ARG...]
#
#   --screen WxH  an Xvfb screen of that size (default 1280x1024), 24 bits deep
#   --wm          openbox on it, so windows are placed, framed and focused
#   --atspi       a private D-Bus session with the accessibility bus, and Qt's
#                 bridge to it switched on
#   --wayland     weston's headless compositor instead of an X server: DISPLAY
#                 is unset and Qt asked for its Wayland platform
#
# COMMAND runs with DISPLAY (or WAYLAND_DISPLAY) set, STUBWELL_DESKTOP_TMP
# naming a scratch folder and, for bash, the function wait_for TENTHS CMD...;
# its exit status is the session's. Every process the
# session started is stopped by its PID when COMMAND ends, however it ends.
set -euo pipefail

screen=1280x1024 wm=0 atspi=0 wayland=0
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    --atspi) atspi=1; shift ;;
    --wayland) wayland=1; shift ;;
    --) shift; break ;;
    *) echo "session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "session.sh: no command" >&2; exit 2; }

# A private session bus first, so that nothing below talks to another test's.
if [ "$atspi" = 1 ] && [ -z "${STUBWELL_DESKTOP_BUS:-}" ]; then
  export STUBWELL_DESKTOP_BUS=1
  exec dbus-run-session -- "$0" --screen "$screen" \
    $([ "$wm" = 1 ] && echo --wm) --atspi $([ "$wayland" = 1 ] && echo --wayland) -- "$@"
fi

tmp=$(mktemp -d)
export STUBWELL_DESKTOP_TMP=$tmp
pids=()
stop_all() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# Shell checks share it.
export -f wait_for

if [ "$wayland" = 1 ]; then
  export XDG_RUNTIME_DIR=$tmp/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --socket=wayland-stubwell --idle-time=0 \
    --width="${screen%x*}" --height="${screen#*x}" >"$tmp/weston.log" 2>&1 &
  pids+=($!)
  wait_for 100 test -S "$XDG_RUNTIME_DIR/wayland-stubwell" \
    || { cat "$tmp/weston.log" >&2; echo "session.sh: weston did not start" >&2; exit 3; }
  unset DISPLAY
  export WAYLAND_DISPLAY=wayland-stubwell QT_QPA_PLATFORM=wayland
else
  # Xvfb picks a free display itself and writes its number to the pipe.
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${screen}x24" -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
  pids+=($!)
  read -r -t 10 -u "$fd" number \
    || { cat "$tmp/xvfb.log" >&2; echo "session.sh: Xvfb did not start" >&2; exit 3; }
  exec {fd}>&-
  export DISPLAY=:$number QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  if [ "$wm" = 1 ]; then
    openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 100 wmctrl -m || { echo "session.sh: openbox did not start" >&2; exit 3; }
  fi
fi

if [ "$atspi" = 1 ]; then
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/atspi.log" 2>&1 &
  pids+=($!)
  # Asked by name only once the launcher owns it: asking earlier would make
  # the session bus start a second launcher of its own.
  has_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus >"$tmp/owner" 2>/dev/null &&
      grep -q 'boolean true' "$tmp/owner"
  }
  wait_for 100 has_bus || { echo "session.sh: the accessibility bus did not start" >&2; exit 3; }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GTK_MODULES=
fi

status=0
"$@" || status=$?
exit "$status"
