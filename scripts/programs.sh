#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lists the programs of programs/programs.txt, the one list, in its order,
# each with the one-line description of its manual page:
# NAME<TAB>DESCRIPTION, one a line.
set -euo pipefail
cd "$(dirname "$0")/.."
while IFS=$'\t' read -r program _; do
  description=$(sed -n '/^\.SH NAME$/{n;s/^[a-z0-9_]* \\- //p;q}' "man/$program.1.in")
  printf '%s\t%s\n' "$program" "$description"
done < <(grep -v -E '^(#|$)' programs/programs.txt)
