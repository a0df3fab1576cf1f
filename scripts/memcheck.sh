#!/usr/bin/env bash
# Runs the program under valgrind memcheck on a virtual X display, says Bye!
# (the B key, then Return on the farewell notice) and fails when valgrind
# finds a definite leak, or a memory error, that comes from our own sources
# (core/ or ui/). Those of Qt, fontconfig and the like are counted but do not
# fail.
#
#   scripts/memcheck.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/default}

scripts/install-deps.sh --tests
if [ "$build" = build/default ]; then
  [ -f build/default/build.ninja ] || cmake --preset default
  cmake --build --preset default --target stubwell
fi
program=$root/$build/ui/stubwell
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Kept next to the program for reading.
log=$root/$build/memcheck.log
rm -f "$log"

# Everything that needs the display runs inside xvfb-run; openbox gives the
# windows focus the way a desktop would, so the keys reach them.
cat >"$work/session.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
program=$1 log=$2 root=$3
openbox >/dev/null 2>&1 &
wm=$!
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --fullpath-after="$root/" \
  --child-silent-after-fork=yes --log-file="$log" "$program" &
app=$!
fail() { echo "memcheck: $*" >&2; kill "$app" 2>/dev/null || true; kill "$wm" 2>/dev/null || true; exit 3; }

# Qt under valgrind takes a while to put its window up.
window=$(timeout 300 xdotool search --sync --onlyvisible --name 'Stubwell Prize') \
  || fail "the window did not appear"
window=${window%%$'\n'*}
timeout 30 xdotool windowactivate --sync "$window" || fail "could not activate the window"
xdotool key --clearmodifiers b
notice=$(timeout 120 xdotool search --sync --onlyvisible --name '^Information$') \
  || fail "the farewell notice did not appear"
notice=${notice%%$'\n'*}
timeout 30 xdotool windowactivate --sync "$notice" || true
xdotool key --clearmodifiers Return
for _ in $(seq 300); do
  kill -0 "$app" 2>/dev/null || break
  sleep 1
done
kill -0 "$app" 2>/dev/null && fail "the program did not end after its farewell"
wait "$app" || fail "the program ended with status $?"
kill "$wm" 2>/dev/null || true
EOF
chmod +x "$work/session.sh"

echo "Running $program under valgrind on a virtual display..."
xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' "$work/session.sh" "$program" "$log" "$root"

# Each loss record and each error is a block of lines ending with an empty
# "==pid== " line. A block is ours when its innermost frame that is neither
# the allocator nor a system header inlined into the caller names a file in
# core/ or ui/: every stack passes through main(), so any frame of ours
# anywhere in it would blame us for what Qt keeps.
ours=$(awk '
  function flush() { if (block != "" && keep && mine) print block "\n"; block = ""; keep = 0; mine = 0; decided = 0 }
  /==[0-9]+== *$/ { flush(); next }
  {
    line = $0
    sub(/^==[0-9]+== /, "", line)
    if (block == "")
      keep = (line ~ /are definitely lost in loss record/) ||
             (line ~ /^(Invalid (read|write|free)|Mismatched free|Conditional jump|Use of uninitialised|Syscall param|Source and destination overlap)/)
    block = block (block == "" ? "" : "\n") line
    if (!decided && line ~ /^ +(at|by) 0x[0-9A-F]+: /) {
      if (line ~ /\((in )?\/usr\/libexec\/valgrind\/|vg_replace_|\(in [^)]*libstdc\+\+|\(new_opv?\.cc:|\(\/usr\/include\//)
        next
      decided = 1
      mine = line ~ /\((core|ui)\/[^:)]+:[0-9]+\)$/
    }
  }
  END { flush() }
' "$log")

echo "--- valgrind summary (full log: $log)"
sed -n 's/^==[0-9]*== //; /LEAK SUMMARY/,/suppressed:/p; /ERROR SUMMARY/p' "$log"
if [ -n "$ours" ]; then
  echo "--- reports from core/ or ui/"
  echo "$ours"
  echo "memcheck: FAILED: $(grep -c 'are definitely lost\|^Invalid\|^Mismatched\|^Conditional jump\|^Use of uninitialised\|^Syscall param\|^Source and destination' <<<"$ours") report(s) in our code"
  exit 1
fi
echo "memcheck: no definite leak or memory error in our code"
