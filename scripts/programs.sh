#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lists the ten programs in the order of the build, each with the one-line
# description of its manual page: NAME<TAB>DESCRIPTION, one a line.
set -euo pipefail
cd "$(dirname "$0")/.."
for folder in $(sed -n 's/^add_subdirectory(\([a-z]*\))$/\1/p' programs/CMakeLists.txt); do
  for program in $(sed -n 's/^add_program(\([a-z]*\) .*/\1/p' "programs/$folder/CMakeLists.txt"); do
    description=$(sed -n '/^\.SH NAME$/{n;s/^[a-z]* \\- //p;q}' "man/$program.1.in")
    printf '%s\t%s\n' "$program" "$description"
  done
done
