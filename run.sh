#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the programs and starts one: ./run.sh distsum
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-distsum}
scripts/setup.sh programs
cmake -S . -B build/run -DBUILD_TESTING=OFF >/dev/null
cmake --build build/run --parallel "$(nproc)" --target "$program" >/dev/null
exec build/run/bin/"$program"
