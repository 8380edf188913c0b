#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a tracked source is out of style, and names each such file:
# the C++ by .clang-format, the JavaScript, CSS and HTML by Prettier
# (.prettierrc), the Python by black (pyproject.toml).
# scripts/check_format.sh --fix rewrites them all instead.
# Usage: scripts/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
fix=no
case ${1:-} in
  "") ;;
  --fix) fix=yes ;;
  *)
    echo "usage: scripts/check_format.sh [--fix]" >&2
    exit 2
    ;;
esac

missing() {
  echo "check_format: no $1 (scripts/setup.sh tests installs it)" >&2
  exit 1
}
clang_format=$(command -v clang-format-14 || command -v clang-format) || missing clang-format
prettier=tools/format/node_modules/.bin/prettier
[ -x "$prettier" ] || missing "Prettier in tools/format/node_modules"
command -v black >/dev/null || missing black

# The tracked files of these patterns that are there. Not ours to style:
# the fuzzing corpus and the translations; what npm installs and what a
# build writes is never tracked.
tracked() {
  git ls-files -- "$@" ':(exclude)tests/fuzz/corpus/**' ':(exclude)po/**' | while IFS= read -r file; do
    [ -f "$file" ] && printf '%s\n' "$file"
  done
}
mapfile -t cpp < <(tracked '*.cpp' '*.h')
mapfile -t web < <(tracked '*.js' '*.mjs' '*.css' '*.html')
mapfile -t python < <(tracked '*.py')

if [ $fix = yes ]; then
  [ ${#cpp[@]} -eq 0 ] || "$clang_format" -i "${cpp[@]}"
  [ ${#web[@]} -eq 0 ] || "$prettier" --write --log-level warn -- "${web[@]}"
  [ ${#python[@]} -eq 0 ] || black --quiet -- "${python[@]}"
  exit 0
fi

status=0
out_of_style() {
  echo "check_format: $1 does not follow $2 (scripts/check_format.sh --fix)" >&2
  status=1
}
# A formatter that fails for another reason than a file out of style (a
# file it cannot parse) fails the check with its own message.
failed() {
  echo "$2" >&2
  echo "check_format: $1 failed" >&2
  exit 1
}

for file in "${cpp[@]}"; do
  "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1 || out_of_style "$file" .clang-format
done

if [ ${#web[@]} -gt 0 ]; then
  # Status 1: files out of style, listed one a line.
  result=0
  listed=$("$prettier" --list-different -- "${web[@]}" 2>&1) || result=$?
  [ $result -le 1 ] || failed Prettier "$listed"
  while IFS= read -r file; do
    [ -z "$file" ] || out_of_style "$file" .prettierrc
  done <<<"$listed"
fi

if [ ${#python[@]} -gt 0 ]; then
  # Status 1: files out of style, each in a line "would reformat FILE".
  result=0
  listed=$(black --check -- "${python[@]}" 2>&1) || result=$?
  [ $result -le 1 ] || failed black "$listed"
  while IFS= read -r file; do
    out_of_style "$file" "pyproject.toml's [tool.black]"
  done < <(sed -n 's/^would reformat //p' <<<"$listed" | sort)
fi

[ $status -ne 0 ] ||
  echo "check_format: ${#cpp[@]} C++, ${#web[@]} JavaScript, CSS and HTML, and ${#python[@]} Python sources follow their style"
exit $status
