#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine in the given prefix, which is made on
# first use (once, however many runs start together): no display, none of
# wine's own messages, nothing written to the home folder.
# Usage: scripts/wine.sh PREFIX [PROGRAM [ARGUMENT...]]
# (without a program it only makes the prefix)
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No mono or gecko: their installers would ask on a display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine || command -v wine64)
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      "$wine" wineboot --init >/dev/null 2>&1 </dev/null
      # wineboot returns before the registry is written out.
      WINEPREFIX="$prefix" wineserver --wait
    fi
  ) 9>"$prefix.lock"
fi
[ $# -eq 0 ] || exec "$wine" "$@"
