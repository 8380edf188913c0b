#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a tracked C++ source does not follow .clang-format, and names
# each such file; scripts/check_format.sh --fix rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format) || {
  echo "check_format: no clang-format (scripts/setup.sh tests installs it)" >&2
  exit 1
}
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${sources[@]}"
  exit 0
fi
status=0
for source in "${sources[@]}"; do
  if ! "$format" --dry-run --Werror "$source" >/dev/null 2>&1; then
    echo "check_format: $source does not follow .clang-format (scripts/check_format.sh --fix)" >&2
    status=1
  fi
done
[ $status -ne 0 ] || echo "check_format: ${#sources[@]} sources follow .clang-format"
exit $status
