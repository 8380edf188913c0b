#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks beyond ./test.sh, each in its own build directory:
#   clang     every test, built with Clang (warnings as errors)
#   aarch64   cross build, every test under qemu-user
#   i686      cross build, every test on this machine
#   sanitize  every test with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      each libFuzzer target for FUZZ_SECONDS (default 45) from its corpus
#   web       the web page (scripts/web.sh) in headless Chromium: every program
#             case typed on its terminal against the same case run natively on
#             a terminal
# Usage: scripts/verify.sh [stage...]   (no stage: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh verify
jobs=$(nproc)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(clang aarch64 i686 sanitize fuzz web)

build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "build/$dir" -DWARNINGS_AS_ERRORS=ON "$@" >/dev/null
  cmake --build "build/$dir" --parallel "$jobs" >/dev/null
  ctest --test-dir "build/$dir" --output-on-failure --parallel "$jobs"
}

for stage in "${stages[@]}"; do
  echo "== $stage"
  case $stage in
    clang)
      CXX=clang++-14 build_and_test clang
      ;;
    aarch64 | i686)
      build_and_test "$stage" --toolchain "cmake/toolchains/$stage-linux-gnu.cmake"
      ;;
    sanitize)
      build_and_test sanitize -DSANITIZE=ON
      ;;
    fuzz)
      CXX=clang++-14 cmake -S . -B build/fuzz -DFUZZ=ON -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
      cmake --build build/fuzz --parallel "$jobs" >/dev/null
      for corpus in tests/fuzz/corpus/*/; do
        target=$(basename "$corpus")
        found=build/fuzz/found/$target
        mkdir -p "$found"
        # New inputs go to the build directory; the committed corpus is only read.
        if ! build/fuzz/bin/"${target}_fuzz" -max_total_time="${FUZZ_SECONDS:-45}" -timeout=10 \
            -artifact_prefix=build/fuzz/ "$found" "$corpus" >"build/fuzz/$target.log" 2>&1; then
          tail -n 40 "build/fuzz/$target.log"
          echo "fuzz: $target failed"
          exit 1
        fi
        echo "fuzz: $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "build/fuzz/$target.log")"
      done
      ;;
    web)
      scripts/setup.sh web-test
      scripts/web.sh
      # The expected screens: every case run natively on a pseudo-terminal.
      cmake -S . -B build/web-native -DWARNINGS_AS_ERRORS=ON >/dev/null
      cmake --build build/web-native --parallel "$jobs" --target terminal_screens >/dev/null
      build/web-native/bin/terminal_screens build/web-native/bin >build/web-native/screens.json
      node tests/web/browser_test.mjs build/web build/web-native/screens.json build/web-test
      echo "web: a run's screenshot in build/web-test/distsum.png"
      ;;
    *)
      echo "unknown stage: $stage" >&2
      exit 2
      ;;
  esac
done
