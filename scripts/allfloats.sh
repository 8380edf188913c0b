#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every finite float through the real form, compared with the long double
# steps on x86, and the digest of all the forms checked against the one in
# docs/verification.md: scripts/allfloats.sh [--threads N]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh tests
cmake -S . -B build/allfloats -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/allfloats --parallel "$(nproc)" --target allfloats >/dev/null
exec build/allfloats/bin/allfloats --all --expect 4c5e67fb543ca706 "$@"
