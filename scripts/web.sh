#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page into build/web/: the ten programs as WebAssembly
# (Emscripten, in build/wasm/), xterm.js from npm, the page and the
# programs' sources. Any static host serves the folder as it is.
# Usage: scripts/web.sh            build the site
#        scripts/web.sh --serve    build it and serve it at http://localhost:8000/
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
case ${1:-} in
  --serve) serve=true ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
esac
scripts/setup.sh web
# Emscripten's own tools find Debian's node packages there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/wasm --parallel "$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null
if [ ! -d web/node_modules/@xterm/xterm ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node web/build_site.mjs build/wasm/bin build/web
if $serve; then
  echo "serving build/web at http://localhost:8000/ (Ctrl-C ends)"
  cd build/web
  exec python3 -m http.server 8000
fi
