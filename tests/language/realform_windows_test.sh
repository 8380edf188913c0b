#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# realform on Windows in the reader's language, from the catalogues it
# carries: for a table of texts, the Windows realform writes in German the
# same bytes as the Linux realform in its German locale, and in English
# the same as the Linux one in English, each line with CR LF; its errors
# in German too; the language chosen by LANGUAGE, LC_ALL, LC_MESSAGES and
# LANG as on Linux.
# Usage: realform_windows_test.sh LINUX_REALFORM WINDOWS_REALFORM EMULATOR...
set -u
linux=$1
windows=$2
shift 2
emulator=("$@")
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The German locale is there, or the Linux side would not be German.
"$here/in_german.sh" true || exit 1

# Each line of a Windows output ends in CR LF.
check_line_ends() {
  if grep -q $'[^\r]$' "$1" || grep -q '^$' "$1"; then
    fail "$2: a line of $(basename "$1") without CR LF"
  fi
}

cases=("217.55" "--brief 217.55" "1e39" "12abc" "-i 010" "-b 0x7f800000" "--help" "--frobnicate" "-w 30 1")
for case in "${cases[@]}"; do
  read -ra arguments <<<"$case"
  "$here/in_german.sh" "$linux" "${arguments[@]}" >"$work/linux.de.out" 2>"$work/linux.de.err"
  linux_status=$?
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 "${emulator[@]}" "$windows" "${arguments[@]}" \
    >"$work/windows.de.out" 2>"$work/windows.de.err"
  [ $? -eq $linux_status ] || fail "$case: another status in German on Windows than on Linux ($linux_status)"
  check_line_ends "$work/windows.de.out" "$case"
  cmp -s <(tr -d '\r' <"$work/windows.de.out") "$work/linux.de.out" ||
    fail "$case: other bytes in German: $(diff <(tr -d '\r' <"$work/windows.de.out") "$work/linux.de.out" | head)"
  cmp -s <(tr -d '\r' <"$work/windows.de.err") "$work/linux.de.err" ||
    fail "$case: another message in German: $(cat "$work/windows.de.err")"

  env -u LANGUAGE LC_ALL=C "$linux" "${arguments[@]}" >"$work/linux.en.out" 2>"$work/linux.en.err"
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "${emulator[@]}" "$windows" "${arguments[@]}" \
    >"$work/windows.en.out" 2>"$work/windows.en.err"
  check_line_ends "$work/windows.en.out" "$case"
  cmp -s <(tr -d '\r' <"$work/windows.en.out") "$work/linux.en.out" ||
    fail "$case: other bytes in English: $(diff <(tr -d '\r' <"$work/windows.en.out") "$work/linux.en.out" | head)"
  cmp -s <(tr -d '\r' <"$work/windows.en.err") "$work/linux.en.err" ||
    fail "$case: another message in English: $(cat "$work/windows.en.err")"
done
LANG=de_DE.UTF-8 "${emulator[@]}" "$windows" 217.55 2>/dev/null | grep -q '^Gespeichert ' ||
  fail "217.55 with LANG=de_DE.UTF-8: no line labelled Gespeichert"

# Which variable decides, as on Linux. Each row: the environment, then
# the language.
choices=(
  "LC_ALL=de_DE.UTF-8" german
  "LANG=C LC_MESSAGES=de_DE.UTF-8" german
  "LANG=de_DE.UTF-8 LC_MESSAGES=C" english
  "LANG=de_DE.UTF-8 LC_ALL=C" english
  "LC_ALL=C LANGUAGE=de" english
  "LANG=de_DE.UTF-8 LANGUAGE=en" english
  "LANG=C.UTF-8 LANGUAGE=fr:de" german
)
for ((i = 0; i < ${#choices[@]}; i += 2)); do
  read -ra variables <<<"${choices[i]}"
  env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${variables[@]}" "${emulator[@]}" "$windows" 217.55 \
    >"$work/chosen.out" 2>&1
  if grep -q '^Gespeichert' "$work/chosen.out"; then chosen=german; else chosen=english; fi
  [ "$chosen" = "${choices[i + 1]}" ] || fail "${choices[i]}: $chosen, not ${choices[i + 1]}"
done

echo "realform on Windows: ${#cases[@]} texts in both languages, $((${#choices[@]} / 2)) choices of the language," \
  "$failures failures"
[ $failures -eq 0 ]
