#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page into build/web/: the ten programs as WebAssembly
# (Emscripten, in build/wasm/), xterm.js and Prism from npm, the page and
# the programs' sources. Any static host serves the folder as it is, and it
# works opened straight from the disk too.
# Usage: scripts/web.sh            build the site
#        scripts/web.sh --serve [--bind ADDRESS] [--port N]
#            build it and serve it (scripts/serve_site.py, which the site
#            carries as serve.py), with the files compressed where the
#            browser accepts it, at http://127.0.0.1:8000/ unless told
#            otherwise; --bind 0.0.0.0 serves every address of the machine
#            (a classroom's phones on the same network), and the addresses
#            to open are printed. Ctrl-C stops it.
# The build says nothing when it succeeds; when it fails, its log
# (build/web.log) is shown. JOBS=N builds with N parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: scripts/web.sh [--serve [--bind ADDRESS] [--port N]]" >&2
  exit 2
}
serve=false
bind=127.0.0.1
port=8000
while [ $# -gt 0 ]; do
  case $1 in
    --serve) serve=true ;;
    --port | --bind)
      [ $# -ge 2 ] || usage
      if [ "$1" = --port ]; then port=$2; else bind=$2; fi
      shift
      ;;
    --port=*) port=${1#--port=} ;;
    --bind=*) bind=${1#--bind=} ;;
    *) usage ;;
  esac
  shift
done
case $port in
  '' | *[!0-9]*) usage ;;
esac
[ "$port" -ge 1 ] && [ "$port" -le 65535 ] || usage
[ -n "$bind" ] || usage
# Emscripten's optimiser holds much memory per job: six at most unless JOBS
# says otherwise.
jobs=$(JOBS=${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))} scripts/jobs.sh)
scripts/setup.sh web
# Emscripten's own tools find Debian's node packages there.
export NODE_PATH=/usr/share/nodejs
mkdir -p build
log=build/web.log
if ! {
  # Today's programs named, so that a build folder made before they were
  # part of the page makes them too.
  emcmake cmake -S . -B build/wasm -DBUILD_TESTING=OFF -DTODAY_PROGRAMS=ON -DWARNINGS_AS_ERRORS=ON &&
    cmake --build build/wasm --parallel "$jobs" &&
    # Only what the site needs; the browser test installs its own packages.
    (cd web && npm ci --omit=dev --prefer-offline --no-audit --no-fund --loglevel=error) &&
    node web/node/build_site.mjs build/wasm/bin build/web
} >"$log" 2>&1; then
  cat "$log" >&2
  echo "web.sh: the build failed (its log: $log)" >&2
  exit 1
fi
if $serve; then
  exec python3 scripts/serve_site.py --bind "$bind" --port "$port" build/web
fi
