#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real reading against every float: each finite float's nine-digit
# form, and the exact halfway points between neighbours with and without a
# non-zero digit far below them: scripts/readfloats.sh [--windows] [--threads N]
# With --windows the Windows build (mingw-w64) reads them, under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --windows ]; then
  shift
  scripts/setup.sh verify
  dir=build/readfloats-windows
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -Wno-dev --no-warn-unused-cli \
    --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" --target readfloats >/dev/null
  exec scripts/wine.sh "$dir/wineprefix" "$dir/bin/readfloats.exe" --all "$@"
fi
scripts/setup.sh tests
cmake -S . -B build/readfloats -DCMAKE_BUILD_TYPE=Release -Wno-dev >/dev/null
cmake --build build/readfloats --parallel "$(nproc)" --target readfloats >/dev/null
exec build/readfloats/bin/readfloats --all "$@"
