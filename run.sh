#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds one program and starts it:
#   ./run.sh distsum
#   ./run.sh realform 217.55     (realform, with its arguments)
#   ./run.sh realform            (realform on each line typed; it says so)
# The build says nothing when it succeeds, so that the first thing on the
# screen is the program's; a build that fails shows its whole log (kept in
# build/run.log). Without a name, or with a name that is not a program's,
# it lists the programs and exits with status 2. JOBS=N ./run.sh NAME
# builds with N parallel jobs instead of one per core.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(scripts/jobs.sh)
program=${1:-}
[ $# -eq 0 ] || shift
programs=$(scripts/programs.sh)
programs+=$'\n'"realform"$'\t'$(sed -n '/^\.SH NAME$/{n;s/^[a-z]* \\- //p;q}' man/realform.1.in)
if [ -z "$program" ] || ! cut -f1 <<<"$programs" | grep -qxF -- "$program"; then
  [ -z "$program" ] || echo "run.sh: no program named '$program'" >&2
  echo "Usage: ./run.sh NAME, where NAME is one of:" >&2
  while IFS=$'\t' read -r name description; do
    printf '  %-12s %s\n' "$name" "$description" >&2
  done <<<"$programs"
  exit 2
fi
# On a fresh machine this installs the compiler and CMake first, and says so.
scripts/setup.sh programs
mkdir -p build
log=build/run.log
if ! { cmake -S . -B build/run -DBUILD_TESTING=OFF &&
       cmake --build build/run --parallel "$jobs" --target "$program"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (its log: $log)" >&2
  exit 1
fi
exec build/run/bin/"$program" "$@"
