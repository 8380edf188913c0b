#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds one program, showing the build as it runs, and starts it:
#   ./run.sh distsum
# Without a name, or with a name that is not a program's, it lists the
# programs and exits with status 2.
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-}
programs=$(scripts/programs.sh)
if [ -z "$program" ] || ! cut -f1 <<<"$programs" | grep -qxF -- "$program"; then
  [ -z "$program" ] || echo "run.sh: no program named '$program'" >&2
  echo "Usage: ./run.sh NAME, where NAME is one of:" >&2
  while IFS=$'\t' read -r name description; do
    printf '  %-12s %s\n' "$name" "$description" >&2
  done <<<"$programs"
  exit 2
fi
scripts/setup.sh programs
# The build shows on standard error, so that standard output is the program's alone.
cmake -S . -B build/run -DBUILD_TESTING=OFF >&2
cmake --build build/run --parallel "$(nproc)" --target "$program" >&2
exec build/run/bin/"$program"
