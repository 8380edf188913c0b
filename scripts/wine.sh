#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine in the given prefix, which is made on
# first use (once, however many runs start together): no display, none of
# wine's own messages, nothing written to the home folder.
# Usage: scripts/wine.sh PREFIX [PROGRAM [ARGUMENT...]]
# (without a program it only makes the prefix)
set -eu
# Wine takes only an absolute prefix.
case $1 in
  /*) prefix=$1 ;;
  *) prefix=$PWD/$1 ;;
esac
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No mono or gecko (their installers would ask on a display), and no menu
# entries written into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# Wine keeps its user folders and menus under the home folder: a home of
# the prefix's own keeps them out of the user's.
export HOME="$prefix.home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
mkdir -p "$HOME"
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
