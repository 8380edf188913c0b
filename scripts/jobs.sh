#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The number of parallel jobs a build or test run may use: JOBS when it is
# given (JOBS=2 ./test.sh), every core otherwise. A JOBS that is not a
# whole number of at least 1 is refused, so that a typing error does not
# quietly start the build on every core.
set -euo pipefail
jobs=${JOBS:-$(nproc)}
case $jobs in
  '' | *[!0-9]* | 0*)
    echo "JOBS must be a whole number of at least 1, not '$jobs'" >&2
    exit 2
    ;;
esac
echo "$jobs"
