#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in the German locale, de_DE.UTF-8, that a German reader
# has; fails when the system has no such locale, where the run would
# prove nothing (scripts/setup.sh tests generates it; the Debian build
# makes its own, named by LOCPATH).
# Usage: in_german.sh COMMAND [ARGUMENT...]
if [ "$(LC_ALL=de_DE.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ]; then
  echo "in_german.sh: the system has no locale de_DE.UTF-8 (scripts/setup.sh tests generates it)"
  exit 1
fi
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
unset LANGUAGE
exec "$@"
