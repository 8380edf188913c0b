#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks beyond ./test.sh, each in its own build directory:
#   clang     every test, built with Clang (warnings as errors)
#   aarch64   cross build, every test under qemu-user
#   s390x     cross build (big-endian), every test under qemu-user
#   riscv64   cross build, every test under qemu-user
#   i686      cross build, every test on this machine
#   sanitize  every test with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      each libFuzzer target for FUZZ_SECONDS (default 45) from its corpus,
#             JOBS of them at once
#   package   the Debian package built from a clean copy of the tree, checked
#             by lintian, its contents listed, installed, run and removed
#   web       the web page (scripts/web.sh) in headless Chromium: every program
#             case typed on its terminal against the same case run natively on
#             a terminal; the page in German and English; a worksheet made,
#             answered in fresh profiles and printed (its pages as PNG in
#             build/web-test/sheet); the classroom server under a class's
#             load, on 127.0.0.1
#   release   scripts/release.sh on two clean clones of the commit, in two
#             folders: every file there, SHA256SUMS right, the same bytes
#             twice; the Windows zip's listing, the site zip opened from the
#             disk in headless Chromium, the workflows validated, and the
#             classroom server of scripts/web.sh --serve asked for the page
#   windows   cross build for Windows x64: the unit tests under wine, then the
#             program tests and the model's comparison run by a Linux build
#             of the harness against the .exe files; the plain configure,
#             the install and the zip package
# Usage: scripts/verify.sh [stage...]   (no stage: all of them)
#        JOBS=N scripts/verify.sh ...   (N parallel jobs, not one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(scripts/jobs.sh)
scripts/setup.sh verify
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(clang aarch64 s390x riscv64 i686 windows sanitize fuzz package web release)

build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "build/$dir" -DWARNINGS_AS_ERRORS=ON "$@" >/dev/null
  cmake --build "build/$dir" --parallel "$jobs" >/dev/null
  ctest --test-dir "build/$dir" --output-on-failure --parallel "$jobs"
  show_skipped "$dir"
}

# The reason of every test or case that was skipped, from the last run's log.
show_skipped() {
  local log=build/$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  grep -h -A1 ': Skipped$' "$log" | grep -v -e ': Skipped$' -e '^--$' | sort | uniq -c | sed 's/^/skipped: /' || true
  grep -h '^\[ skipped  \]' "$log" | sort | uniq -c | sed 's/^/skipped: /' || true
  # Runs an emulator failed to start, started once more.
  grep -h -e '^\[ restart  \]' -e '^restarted:' "$log" | sort | uniq -c | sed 's/^/restarted: /' || true
}

# The package is built as a packager builds it, from a copy of the tracked
# files under build/package, so that the .deb and its companions land there.
package() {
  local dir=build/package name version arch source deb changes
  name=$(sed -n 's/^Source: //p' debian/control)
  version=$(dpkg-parsechangelog -S Version)
  arch=$(dpkg --print-architecture)
  source=$dir/$name-$version
  rm -rf "$dir"
  mkdir -p "$source"
  # Tracked files deleted in the work tree are listed too; they stay out.
  git ls-files -z | tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$source"
  if ! (cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
      dpkg-buildpackage -us -uc -b) >"$dir/build.log" 2>&1; then
    tail -n 60 "$dir/build.log"
    echo "package: dpkg-buildpackage failed (build/package/build.log)"
    exit 1
  fi
  deb=$dir/${name}_${version}_$arch.deb
  changes=$dir/${name}_${version}_$arch.changes
  echo "package: built $(basename "$deb") ($(stat -c %s "$deb") bytes)," \
    "Depends: $(dpkg-deb -f "$deb" Depends)"
  lintian --fail-on error,warning "$changes" || { echo "package: lintian found errors or warnings"; exit 1; }
  echo "package: lintian found no error or warning"

  local contents programs commands program missing=0
  contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
  programs=$(scripts/programs.sh | cut -f1)
  # The programs and realform, which explains their numbers.
  commands="$programs realform"
  for program in $commands; do
    for file in "./usr/bin/$program" "./usr/share/man/man1/$program.1.gz" "./usr/share/man/de/man1/$program.1.gz"; do
      grep -qxF "$file" <<<"$contents" || { echo "package: no $file"; missing=1; }
    done
  done
  # The documents for users, in English and in German: the copyright, the
  # user's guide and the overview page; not the developers' README. And
  # realform's messages in German.
  for file in "./usr/share/doc/$name/copyright" "./usr/share/doc/$name/user-guide.md" \
      "./usr/share/doc/$name/user-guide.de.md" "./usr/share/man/man7/$name.7.gz" \
      "./usr/share/man/de/man7/$name.7.gz" ./usr/share/locale/de/LC_MESSAGES/realform.mo; do
    grep -qxF "$file" <<<"$contents" || { echo "package: no $file"; missing=1; }
  done
  if grep -q '/README' <<<"$contents"; then
    echo "package: a README among its files"
    missing=1
  fi
  if [ "$(grep -c '^\./usr/bin/.' <<<"$contents")" -ne "$(wc -w <<<"$commands")" ]; then
    echo "package: /usr/bin holds other files than the programs and realform"
    missing=1
  fi
  [ $missing -eq 0 ] || exit 1
  echo "package: $(wc -w <<<"$programs") programs and realform in /usr/bin, a manual page each," \
    "the overview page and the user's guide, each in English and in German, realform's German messages" \
    "and the copyright"

  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
      echo "package: neither root nor sudo: installing, running and removing skipped"
      return
    fi
    sudo="sudo -n"
  fi
  # Waits for another apt or dpkg on the machine to finish, not failing at once.
  local apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq)
  "${apt[@]}" install "$PWD/$deb" >"$dir/install.log" 2>&1 || { cat "$dir/install.log"; exit 1; }
  local files built input
  files=$(dpkg-query -L "$name")
  built=$source/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/bin
  for program in $programs; do
    # The README's input for each program: the installed program must write
    # what the tested build wrote, and end normally.
    input=$(awk -v p="$program" '$1 == p { print $2 }' bench/typical_inputs)
    printf '%b' "$input" | "$built/$program" >"$dir/$program.expected"
    printf '%b' "$input" | env -i PATH=/usr/bin:/bin "/usr/bin/$program" >"$dir/$program.output" ||
      { echo "package: /usr/bin/$program failed"; exit 1; }
    cmp -s "$dir/$program.expected" "$dir/$program.output" ||
      { echo "package: /usr/bin/$program wrote other bytes than the tested build"; exit 1; }
  done
  env -i PATH=/usr/bin:/bin "$built/realform" 217.55 >"$dir/realform.expected"
  env -i PATH=/usr/bin:/bin /usr/bin/realform 217.55 >"$dir/realform.output" ||
    { echo "package: /usr/bin/realform failed"; exit 1; }
  cmp -s "$dir/realform.expected" "$dir/realform.output" ||
    { echo "package: /usr/bin/realform wrote other bytes than the tested build"; exit 1; }
  for page in roomsize.1 realform.1 "$name.7"; do
    MANPAGER=cat MANWIDTH=80 man "${page%.*}" 2>&1 | grep -q "^$(tr a-z A-Z <<<"${page%.*}")(${page##*.})" ||
      { echo "package: man ${page%.*} shows no page"; exit 1; }
    # The German page, as man -L de shows it to a German reader.
    MANPAGER=cat MANWIDTH=80 man -L de "${page%.*}" 2>&1 | grep -qx BEZEICHNUNG ||
      { echo "package: man -L de ${page%.*} shows no German page"; exit 1; }
  done
  # realform in a German locale: German labels, the same numbers.
  env -i PATH=/usr/bin:/bin LANG=de_DE.UTF-8 /usr/bin/realform 217.55 >"$dir/realform.de.output" ||
    { echo "package: /usr/bin/realform failed in German"; exit 1; }
  grep -q '^Gespeichert ' "$dir/realform.de.output" && grep -q ' 217\.5500030517578125 ' "$dir/realform.de.output" ||
    { echo "package: /usr/bin/realform wrote no German explanation"; cat "$dir/realform.de.output"; exit 1; }
  "${apt[@]}" remove "$name" >>"$dir/install.log" 2>&1 || { cat "$dir/install.log"; exit 1; }
  # Nothing of it stays: no file, and no directory that no other package has.
  local left=()
  while read -r file; do
    if [ "$file" = /. ]; then
      continue
    elif [ -d "$file" ]; then
      dpkg-query -S "$file" >/dev/null 2>&1 || left+=("$file")
    elif [ -e "$file" ]; then
      left+=("$file")
    fi
  done <<<"$files"
  if [ ${#left[@]} -gt 0 ] || dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qv not-installed; then
    echo "package: the removal left ${left[*]:-its status}"
    exit 1
  fi
  echo "package: installed, every program and realform run from /usr/bin, realform in German too," \
    "man roomsize, realform and $name in English and in German, removed leaving nothing"
}

# The reading sample on the WebAssembly build, under node: every read on
# the web page goes through the C library's strtof there.
web_reading_sample() {
  scripts/setup.sh web
  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/wasm-tests -DWARNINGS_AS_ERRORS=ON >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build build/wasm-tests --parallel "$jobs" --target readfloats >/dev/null
  ctest --test-dir build/wasm-tests --output-on-failure -R readfloats_sample
}

# The browser tests' own packages, puppeteer-core among them, from the
# page's lock file; the site is built with only what it needs.
web_test_packages() {
  mkdir -p build/web-test/packages
  cp web/package.json web/package-lock.json build/web-test/packages/
  (cd build/web-test/packages &&
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
}

# The release as the tag's workflow makes it, twice, from clean clones of
# the commit in folders of different names and depths, the second in one
# whose name has a space and letters beyond ASCII, with another umask,
# time zone and language: the same bytes from both is what makes the
# release reproducible.
release() {
  local commit name version dir runs=() file files expected listing
  commit=$(git rev-parse HEAD)
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "release: the work tree has changes; the release is made of commit ${commit:0:12} without them"
  name=$(sed -n 's/^Source: //p' debian/control)
  version=$(dpkg-parsechangelog -S Version)
  rm -rf build/release-check
  local settings=("umask 022; export TZ=UTC LANG=C.UTF-8" "umask 077; export TZ=Pacific/Chatham LANG=de_DE.UTF-8")
  for dir in build/release-check/first "build/release-check/the second/Jürgen Ü/clone"; do
    mkdir -p "$dir"
    (eval "${settings[${#runs[@]}]}" && git clone -q --no-local "$PWD" "$dir" &&
      git -C "$dir" checkout -q --detach "$commit")
    local started=$SECONDS
    if ! (eval "${settings[${#runs[@]}]}" && cd "$dir" && scripts/release.sh) >"$dir.log" 2>&1; then
      tail -n 40 "$dir.log"
      echo "release: scripts/release.sh failed in $dir"
      exit 1
    fi
    echo "release: made in $dir in $((SECONDS - started)) s"
    runs+=("$dir/dist")
  done
  expected="SHA256SUMS release-note.md $name-$version.tar.gz $name-$version-win64.zip $name-$version-site.zip"
  expected+=" ${name}_${version}_$(dpkg --print-architecture).deb ${name}-dbgsym_${version}_$(dpkg --print-architecture).deb"
  files=$(LC_ALL=C ls "${runs[0]}")
  if [ "$(tr ' ' '\n' <<<"$expected" | LC_ALL=C sort)" != "$files" ]; then
    echo "release: dist/ holds $(echo $files), not $expected"
    exit 1
  fi
  (cd "${runs[0]}" && sha256sum --quiet -c SHA256SUMS) || { echo "release: SHA256SUMS does not match"; exit 1; }
  for file in $files; do
    cmp -s "${runs[0]}/$file" "${runs[1]}/$file" || { echo "release: $file differs between the two runs"; exit 1; }
  done
  [ "$(LC_ALL=C ls "${runs[1]}")" = "$files" ] || { echo "release: the second run made other files"; exit 1; }
  echo "release: $(wc -w <<<"$files") files, SHA256SUMS right, the same bytes from both runs"
  # What the README's "Get it" names is what a release holds.
  for file in $(grep -o "\b$name[-_][^ \`]*\.\(zip\|deb\|tar\.gz\)" README.md docs/user-guide.md | cut -d: -f2 | sort -u); do
    [ -f "${runs[0]}/$file" ] || { echo "release: the documents name $file, which the release does not hold"; exit 1; }
  done
  # Explorer's "Extract all" makes the one folder: README.txt and the
  # other documents at the top of the zip, the programs in bin/.
  listing=$(unzip -Z1 "${runs[0]}/$name-$version-win64.zip")
  echo "release: the Windows zip holds $(echo $listing)"
  for file in README.txt user-guide.txt user-guide.de.txt LICENSE.txt bin/distsum.exe bin/realform.exe; do
    grep -qxF "$file" <<<"$listing" || { echo "release: no $file at its place in the Windows zip"; exit 1; }
  done
  if grep -v -E '^(bin/[a-z]+\.exe|README\.txt|user-guide(\.de)?\.txt|LICENSE\.txt)$' <<<"$listing"; then
    echo "release: the Windows zip holds more than the programs in bin/ and the documents"
    exit 1
  fi
  # README.txt's cd line, and the German guide's, name the folder that
  # "Extract all" makes; the guides begin with the byte-order mark of UTF-8.
  for file in README.txt user-guide.de.txt; do
    unzip -p "${runs[0]}/$name-$version-win64.zip" "$file" | grep -qF "\\$name-$version-win64\\bin"$'\r' ||
      { echo "release: $file names no folder $name-$version-win64\\bin"; exit 1; }
  done
  for file in README.txt user-guide.txt user-guide.de.txt; do
    [ "$(unzip -p "${runs[0]}/$name-$version-win64.zip" "$file" | head -c 3 | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
      { echo "release: $file in the Windows zip does not begin with the byte-order mark of UTF-8"; exit 1; }
  done
  scripts/setup.sh web-test
  web_test_packages
  # The classroom server travels in the site, to serve the unpacked zip.
  unzip -Z1 "${runs[0]}/$name-$version-site.zip" | grep -qx serve.py ||
    { echo "release: the site zip holds no serve.py"; exit 1; }
  node tests/web/site_zip_test.mjs "${runs[0]}/$name-$version-site.zip" build/release-check
  # The workflows, by the schema of the forge's workflow files.
  (cd tools/ci && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
  for file in .github/workflows/*.yml; do
    tools/ci/node_modules/.bin/action-validator "$file" || { echo "release: $file is not a valid workflow"; exit 1; }
  done
  echo "release: $(ls .github/workflows/*.yml | wc -l) workflows valid"
  classroom_server
}

# scripts/web.sh --serve on an address and port of its own: the page's
# files compressed and of the right type, the hosting headers sent.
classroom_server() {
  local port server url log=build/release-check/server.log
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.2", 0)); print(s.getsockname()[1])')
  scripts/web.sh --serve --bind 127.0.0.2 --port "$port" >"$log" 2>&1 &
  server=$!
  url=http://127.0.0.2:$port/
  # The site is built first: after the web stage, in seconds.
  for _ in $(seq 1200); do
    grep -qxF "  $url" "$log" && break
    kill -0 "$server" 2>/dev/null || { cat "$log"; echo "release: web.sh --serve ended"; exit 1; }
    sleep 0.5
  done
  if ! python3 - "$url" <<'EOF_PYTHON'; then
import gzip, sys, urllib.request
request = urllib.request.Request(sys.argv[1] + "programs/distsum.js", headers={"Accept-Encoding": "gzip"})
with urllib.request.urlopen(request, timeout=30) as response:
    headers, body = response.headers, response.read()
wanted = {
    "Content-Type": "text/javascript; charset=utf-8",
    "Content-Encoding": "gzip",
    "X-Content-Type-Options": "nosniff",
}
problems = [f"{name}: {headers.get(name)}, not {value}" for name, value in wanted.items() if headers.get(name) != value]
policy = headers.get("Content-Security-Policy", "")
if not (policy.startswith("default-src 'none';") and policy.endswith("; frame-ancestors 'none'")):
    problems.append(f"Content-Security-Policy: {policy}")
with open("build/web/programs/distsum.js", "rb") as site_file:
    if gzip.decompress(body) != site_file.read():
        problems.append("the compressed distsum.js is not the site's")
for problem in problems:
    print(f"release: the server sent {problem}")
sys.exit(1 if problems else 0)
EOF_PYTHON
    kill "$server"
    exit 1
  fi
  # A background job of a script ignores Ctrl-C's signal: ended by TERM.
  kill "$server"
  wait "$server" || true
  echo "release: web.sh --serve on $url sent distsum.js compressed, as text/javascript, with the hosting headers"
}

# The Windows build under wine: the unit tests in a prefix of the stage's
# own, the program tests by a Linux build of the harness against the .exe
# files, then the plain configure a Windows developer would type, its
# install and its zip.
windows() {
  # One prefix for the stage, made before the first run, and one wine
  # server kept for all runs: a server that quits while the next run
  # connects fails that run ("wine client error"). Wine's own services
  # are started here, with nothing of a test's output held open.
  # Not local: the trap that ends the wine server may run after a failure
  # has left this function.
  prefix=$PWD/build/windows/wineprefix
  local plain installed packed program exe
  scripts/wine.sh "$prefix"
  WINEPREFIX=$prefix wineserver --persistent
  trap 'WINEPREFIX=$prefix wineserver --kill || true' EXIT
  scripts/wine.sh "$prefix" wineboot >/dev/null 2>&1 </dev/null
  build_and_test windows --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
  # The Linux harness, built for this machine, runs the Windows programs
  # in the prefix the unit tests made.
  cmake -S . -B build/windows-harness -DWARNINGS_AS_ERRORS=ON \
    -DPROGRAMS_UNDER_TEST_DIR="$PWD/build/windows/bin" -DPROGRAMS_UNDER_TEST_SYSTEM=Windows \
    -DPROGRAMS_UNDER_TEST_EMULATOR="$PWD/scripts/wine.sh;$prefix" >/dev/null
  # And the Linux realform, with its catalogues, to compare the Windows
  # one with in German and in English.
  cmake --build build/windows-harness --parallel "$jobs" --target program_tests realform >/dev/null
  ctest --test-dir build/windows-harness --output-on-failure --parallel "$jobs"
  show_skipped windows-harness
  WINEPREFIX=$prefix wineserver --kill || true
  trap - EXIT
  # The plain configure a Windows developer would type, without tests:
  # it installs the ten programs and packs them with the documents.
  plain=build/windows-plain
  rm -rf "$plain/P" "$plain"/german-datatype-demos-*.zip
  cmake -S . -B "$plain" -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix -DCMAKE_EXE_LINKER_FLAGS=-static -DBUILD_TESTING=OFF \
    -DWARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build "$plain" --parallel "$jobs" >/dev/null
  cmake --install "$plain" --prefix "$plain/P" >/dev/null
  (cd "$plain" && cpack -G ZIP >/dev/null)
  installed=$(ls "$plain/P/bin")
  packed=$(cmake -E tar tf "$plain"/german-datatype-demos-*.zip | sort)
  echo "installed: $(echo $installed)"
  echo "packed: $(echo $packed)"
  for program in $(scripts/programs.sh | cut -f1) realform; do
    [ -f "$plain/P/bin/$program.exe" ] || { echo "windows: $program.exe not installed"; exit 1; }
    grep -qx "bin/$program.exe" <<<"$packed" || { echo "windows: $program.exe not in bin/ of the zip"; exit 1; }
  done
  # No folder around the files: Explorer's "Extract all" makes that one.
  for document in README.txt user-guide.txt user-guide.de.txt LICENSE.txt; do
    grep -qx "$document" <<<"$packed" || { echo "windows: $document not at the top of the zip"; exit 1; }
  done
  # Beside bin/ the documents as text with CR LF line ends, and nothing
  # else: no manual pages.
  local unpacked=$plain/unpacked document zip
  zip=$(echo "$PWD/$plain"/german-datatype-demos-*.zip)
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  (cd "$unpacked" && cmake -E tar xf "$zip")
  for document in README.txt user-guide.txt user-guide.de.txt LICENSE.txt; do
    file=$unpacked/$document
    if grep -q $'[^\r]$' "$file" || [ "$(grep -c $'\r$' "$file")" -ne "$(wc -l <"$file")" ]; then
      echo "windows: $document has lines without CR LF"
      exit 1
    fi
    # Every program named, as a Windows console starts it.
    for program in $(scripts/programs.sh | cut -f1) realform; do
      [ "$document" = LICENSE.txt ] || grep -qw "$program\.exe" "$file" ||
        { echo "windows: $document does not name $program.exe"; exit 1; }
    done
    # The guides in UTF-8 with the byte-order mark, by which Notepad and
    # the console's type know it; the licence in ASCII.
    if [ "$document" = LICENSE.txt ]; then
      if LC_ALL=C grep -n '[^ -~'$'\r'']' "$file"; then
        echo "windows: $document holds bytes beyond ASCII"
        exit 1
      fi
    else
      [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        { echo "windows: $document does not begin with the byte-order mark of UTF-8"; exit 1; }
      iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || { echo "windows: $document is not valid UTF-8"; exit 1; }
    fi
    # Windows commands only, and plain text, not Markdown.
    if grep -n -E '^ *\$ |\<(man|cat|iconv|ls)\>|Ctrl-D|`|\./[a-z]|^#' "$file"; then
      echo "windows: $document shows commands of another system, or Markdown"
      exit 1
    fi
  done
  # The German guide in real letters, and complete on its own: its own cd
  # line names the folder that "Extract all" makes of the zip.
  grep -q '[äöüÄÖÜß]' "$unpacked/user-guide.de.txt" ||
    { echo "windows: user-guide.de.txt has no umlaut and no ß"; exit 1; }
  for document in README.txt user-guide.de.txt; do
    grep -qF "\\$(basename "$zip" .zip)\\bin"$'\r' "$unpacked/$document" ||
      { echo "windows: $document names no folder $(basename "$zip" .zip)\\bin"; exit 1; }
  done
  # README.txt points a German reader to the German guide, which has each
  # section of the English one.
  grep -qw 'user-guide\.de\.txt' "$unpacked/README.txt" ||
    { echo "windows: README.txt does not name user-guide.de.txt"; exit 1; }
  [ "$(grep -c -- $'^---*\r$' "$unpacked/user-guide.de.txt")" -eq "$(grep -c -- $'^---*\r$' "$unpacked/user-guide.txt")" ] ||
    { echo "windows: user-guide.de.txt has other sections than user-guide.txt"; exit 1; }
  if grep -v -E '^bin/$|^bin/[a-z]+\.exe$|^(README|user-guide|user-guide\.de|LICENSE)\.txt$' <<<"$packed"; then
    echo "windows: the zip holds other files than the programs and the documents"
    exit 1
  fi
  # Stripped: no symbol table left in any program.
  for exe in "$unpacked"/bin/*.exe; do
    if x86_64-w64-mingw32-objdump -t "$exe" | grep -q -v -e '^$' -e 'file format' -e '^SYMBOL TABLE:' -e 'no symbols'; then
      echo "windows: $(basename "$exe") in the zip is not stripped"
      exit 1
    fi
  done
  echo "windows: the zip holds the programs, stripped ($(stat -c %s "$unpacked"/bin/distsum.exe) bytes for distsum.exe)," \
    "README.txt, user-guide.txt and user-guide.de.txt in UTF-8 with the byte-order mark, and LICENSE.txt, all with CR LF"
  # The programs and realform need no DLL beyond the system's own.
  for exe in "$plain"/P/bin/*.exe; do
    if x86_64-w64-mingw32-objdump -p "$exe" | grep 'DLL Name' |
        grep -v -i -E 'DLL Name: (kernel32|msvcrt|user32|advapi32|ntdll|api-ms-win-[a-z0-9-]+)\.dll'; then
      echo "windows: $exe needs a DLL of the toolchain"
      exit 1
    fi
  done
  echo "windows: the programs need only kernel32.dll and msvcrt.dll"
}

for stage in "${stages[@]}"; do
  echo "== $stage"
  stage_start=$SECONDS
  case $stage in
    clang)
      CXX=clang++-14 build_and_test clang
      ;;
    aarch64 | s390x | riscv64 | i686)
      build_and_test "$stage" --toolchain "cmake/toolchains/$stage-linux-gnu.cmake"
      ;;
    sanitize)
      build_and_test sanitize -DSANITIZE=ON
      ;;
    fuzz)
      CXX=clang++-14 cmake -S . -B build/fuzz -DFUZZ=ON -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
      cmake --build build/fuzz --parallel "$jobs" >/dev/null
      # JOBS targets at once, one core each; each reports its status in a
      # file, read once all have ended, in the order of the targets.
      targets=()
      for corpus in tests/fuzz/corpus/*/; do
        target=$(basename "$corpus")
        targets+=("$target")
        found=build/fuzz/found/$target
        mkdir -p "$found"
        rm -f "build/fuzz/$target.status"
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
          wait -n || true
        done
        # New inputs go to the build directory; the committed corpus is only read.
        (
          status=0
          build/fuzz/bin/"${target}_fuzz" -max_total_time="${FUZZ_SECONDS:-45}" -timeout=10 \
            -artifact_prefix=build/fuzz/ "$found" "$corpus" >"build/fuzz/$target.log" 2>&1 || status=$?
          echo "$status" >"build/fuzz/$target.status"
        ) &
      done
      wait
      for target in "${targets[@]}"; do
        if [ "$(cat "build/fuzz/$target.status" 2>/dev/null)" != 0 ]; then
          tail -n 40 "build/fuzz/$target.log"
          echo "fuzz: $target failed"
          exit 1
        fi
        echo "fuzz: $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "build/fuzz/$target.log")"
      done
      ;;
    package)
      package
      ;;
    web)
      scripts/setup.sh web-test
      node --test tests/web/page_parts_test.mjs tests/web/trace_words_test.mjs tests/web/sheet_format_test.mjs tests/web/wasm_names_test.mjs
      web_reading_sample
      scripts/web.sh
      # After the site's build, which installs the bundler.
      node --test tests/web/bundle_test.mjs
      # The expected screens: every case run natively on a pseudo-terminal;
      # the expected explanations: the native realform.
      cmake -S . -B build/web-native -DWARNINGS_AS_ERRORS=ON >/dev/null
      # and today's programs, for the view "Today".
      today_targets=$(sed -n 's/^\([a-z0-9_]*\)\t.*/today_\1/p' programs/programs.txt)
      # shellcheck disable=SC2086
      cmake --build build/web-native --parallel "$jobs" --target terminal_screens realform $today_targets >/dev/null
      build/web-native/bin/terminal_screens build/web-native/bin >build/web-native/screens.json
      web_test_packages
      node tests/web/browser_test.mjs build/web build/web-native/screens.json build/web-test build/web-native/bin/realform
      node tests/web/language_test.mjs build/web build/web-native/bin build/web-test/language
      node tests/web/trace_test.mjs build/web build/web-test build/web-native/bin/realform
      node tests/web/guide_test.mjs build/web
      node tests/web/today_test.mjs build/web build/web-native/bin
      node tests/web/offline_test.mjs build/web
      node tests/web/sheet_test.mjs build/web build/web-test/sheet
      python3 tests/release/serve_load_test.py build/web
      echo "web: screenshots of the start page and of a run in build/web-test/"
      ;;
    windows)
      windows
      ;;
    release)
      release
      ;;
    *)
      echo "unknown stage: $stage" >&2
      exit 2
      ;;
  esac
  echo "-- $stage: $((SECONDS - stage_start)) s"
done
