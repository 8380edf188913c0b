#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real reading against every float: each finite float's nine-digit
# form, and the exact halfway points between neighbours with and without a
# non-zero digit far below them: scripts/readfloats.sh [--threads N]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh tests
cmake -S . -B build/readfloats -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/readfloats --parallel "$(nproc)" --target readfloats >/dev/null
exec build/readfloats/bin/readfloats --all "$@"
