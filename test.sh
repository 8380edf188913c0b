#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything, warnings as errors, and runs every test: ./test.sh
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh tests
cmake -S . -B build/check -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/check --parallel "$(nproc)"
ctest --test-dir build/check --output-on-failure --parallel "$(nproc)"
