#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing need, where it is missing: a C++
# compiler, CMake, GoogleTest, Python 3 (the independent checks), man
# (the check of the manual pages), clang-format, black, Node.js and npm
# (the sources' style: npm installs Prettier from tools/format's lock
# file), gettext and po4a (realform's German messages and the German
# manual pages), and the German locale in which the tests run realform and
# the programs.
# With verify, also what scripts/verify.sh needs: the aarch64, s390x,
# riscv64 and i686 cross compilers, qemu-user, GoogleTest's source, clang
# with libFuzzer, the mingw-w64 cross compiler for Windows and wine to run
# its programs, and the Debian packaging tools (debhelper, dpkg-dev,
# lintian).
# With web, what the web page needs (scripts/web.sh): Emscripten and npm;
# with web-test, also Chromium for the browser test. With release, what
# scripts/release.sh needs: the packaging tools, the mingw-w64 cross
# compiler, Emscripten and npm, and unzip.
# Usage: scripts/setup.sh [programs|tests|verify|package|bench|web|web-test|release]
set -euo pipefail

what=${1:-tests}
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v c++ >/dev/null || missing+=(g++)
command -v make >/dev/null || missing+=(make)
if [ "$what" = release ]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
  command -v unzip >/dev/null || missing+=(unzip)
  command -v emcc >/dev/null || missing+=(emscripten)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  what=package
fi
if [ "$what" = verify ]; then
  what=package
  # The release stage unpacks the zips it checks.
  command -v unzip >/dev/null || missing+=(unzip)
  command -v aarch64-linux-gnu-g++ >/dev/null || missing+=(g++-aarch64-linux-gnu)
  command -v s390x-linux-gnu-g++ >/dev/null || missing+=(g++-s390x-linux-gnu)
  command -v riscv64-linux-gnu-g++ >/dev/null || missing+=(g++-riscv64-linux-gnu)
  command -v i686-linux-gnu-g++ >/dev/null || missing+=(g++-i686-linux-gnu)
  command -v qemu-aarch64 >/dev/null || missing+=(qemu-user)
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
  # Debian's wine brings wine64 and the wine command that starts it.
  command -v wine >/dev/null || missing+=(wine)
  [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
  command -v clang++-14 >/dev/null || missing+=(clang-14)
  [ -n "$(find /usr/lib/llvm-14/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null)" ] ||
    missing+=(libclang-rt-14-dev)
fi
# package: dpkg-buildpackage, which needs build-essential and the package's
# Build-Depends (those of the tests below), and lintian.
if [ "$what" = package ]; then
  dpkg-query -W -f='${Status}' build-essential 2>/dev/null | grep -q 'ok installed' || missing+=(build-essential)
  command -v dpkg-buildpackage >/dev/null || missing+=(dpkg-dev)
  command -v dh >/dev/null || missing+=(debhelper)
  command -v lintian >/dev/null || missing+=(lintian)
  command -v git >/dev/null || missing+=(git)
  what=tests
fi
if [ "$what" = tests ]; then
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  command -v python3 >/dev/null || missing+=(python3)
  command -v man >/dev/null || missing+=(man-db)
  command -v clang-format-14 >/dev/null || command -v clang-format >/dev/null || missing+=(clang-format)
  command -v black >/dev/null || missing+=(black)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  prettier=yes
  command -v msgfmt >/dev/null || missing+=(gettext)
  command -v po4a >/dev/null || missing+=(po4a)
  command -v locale-gen >/dev/null || missing+=(locales)
  german_locale=yes
fi
# web: Emscripten (it brings clang and binaryen; node runs its tools) and
# npm for the terminal widget; web-test: Chromium, headless, for the test,
# and poppler's pdftoppm, which turns the printed worksheet into pictures.
if [ "$what" = web ] || [ "$what" = web-test ]; then
  command -v emcc >/dev/null || missing+=(emscripten)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  command -v python3 >/dev/null || missing+=(python3)
  if [ "$what" = web-test ]; then
    command -v chromium >/dev/null || missing+=(chromium)
    command -v pdftoppm >/dev/null || missing+=(poppler-utils)
  fi
fi
# bench: what bench/run.sh needs besides a compiler, for the measurements.
if [ "$what" = bench ]; then
  [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
  command -v cc >/dev/null || missing+=(gcc)
  command -v valgrind >/dev/null || missing+=(valgrind)
  command -v strace >/dev/null || missing+=(strace)
  [ -x /usr/bin/time ] || missing+=(time)
  command -v python3 >/dev/null || missing+=(python3)
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Prettier, for scripts/check_format.sh, at the version of its lock file;
# installed again only when the lock file changed since.
if [ "${prettier:-}" = yes ]; then
  format_tools=$(dirname "$0")/../tools/format
  if ! cmp -s "$format_tools/package-lock.json" "$format_tools/node_modules/.package-lock.json.installed"; then
    echo "Installing Prettier in tools/format/node_modules" >&2
    (cd "$format_tools" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
    cp "$format_tools/package-lock.json" "$format_tools/node_modules/.package-lock.json.installed"
  fi
fi
# The German locale, generated as Debian generates its locales: named in
# /etc/locale.gen, so that a later locale-gen keeps it.
if [ "${german_locale:-}" = yes ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8" >&2
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
