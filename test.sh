#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything, warnings as errors, and runs every test: ./test.sh
# (JOBS=N ./test.sh uses N parallel jobs instead of one per core.)
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(scripts/jobs.sh)
scripts/setup.sh tests
cmake -S . -B build/check -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/check --parallel "$jobs"
ctest --test-dir build/check --output-on-failure --parallel "$jobs"
