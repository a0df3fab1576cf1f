#!/usr/bin/env bash
# Builds the program and starts it:
#   ./run.sh          the desktop program
#   ./run.sh --web    the browser edition, served on this machine only
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = --web ]; then
  scripts/web.sh
  echo "Serving the page on http://127.0.0.1:8000/ (Ctrl+C stops it)"
  # python3 serves .wasm as application/wasm, which lets browsers compile it
  # while it downloads.
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web 8000
fi
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target stubwell
exec build/default/ui/stubwell
