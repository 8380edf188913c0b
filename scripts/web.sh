#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page into build/web/: the ten programs as WebAssembly
# (Emscripten, in build/wasm/), xterm.js and Prism from npm, the page and
# the programs' sources. Any static host serves the folder as it is, and it
# works opened straight from the disk too.
# Usage: scripts/web.sh                      build the site
#        scripts/web.sh --serve [--port N]   build it and serve it at
#                                            http://127.0.0.1:N/ (8000 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: scripts/web.sh [--serve [--port N]]" >&2
  exit 2
}
serve=false
port=8000
while [ $# -gt 0 ]; do
  case $1 in
    --serve) serve=true ;;
    --port)
      [ $# -ge 2 ] || usage
      port=$2
      shift
      ;;
    --port=*) port=${1#--port=} ;;
    *) usage ;;
  esac
  shift
done
case $port in
  ''|*[!0-9]*) usage ;;
esac
[ "$port" -ge 1 ] && [ "$port" -le 65535 ] || usage
scripts/setup.sh web
# Emscripten's own tools find Debian's node packages there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/wasm --parallel "$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null
# Only what the site needs; the browser test installs its own packages.
(cd web && npm ci --omit=dev --prefer-offline --no-audit --no-fund --loglevel=error)
node web/build_site.mjs build/wasm/bin build/web
if $serve; then
  echo "serving build/web at http://127.0.0.1:$port/ (Ctrl-C ends)"
  cd build/web
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
