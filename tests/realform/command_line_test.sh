#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The realform command run as a user runs it: several numbers, lines of
# standard input, a text that holds no number, the options, the integer
# reading, a line of a megabyte, and output that cannot be written.
# Usage: command_line_test.sh REALFORM [EMULATOR...]
# (Windows programs write CR LF line ends: the output is taken without the
# carriage returns.)
set -u
realform=$1
shift
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# run [ARGUMENT...]: realform with its standard input from $work/input
# (empty unless a case wrote it) and its output to $work/out and
# $work/err, or to $stdout when that is set; the status in $status.
run() {
  "${emulator[@]}" "$realform" "$@" <"$work/input" >"${stdout:-$work/out.raw}" 2>"$work/err.raw"
  status=$?
  tr -d '\r' <"$work/out.raw" >"$work/out" 2>/dev/null || : >"$work/out"
  tr -d '\r' <"$work/err.raw" >"$work/err"
}

# expect WHAT STATUS [TEXT...]: the last run ended with STATUS and its
# output holds each TEXT, in this order.
expect() {
  local what=$1 expected=$2 rest
  shift 2
  [ "$status" -eq "$expected" ] || fail "$what: status $status, not $expected ($(head -c 300 "$work/err"))"
  rest=$(cat "$work/out")
  for text in "$@"; do
    case $rest in
      *"$text"*) rest=${rest#*"$text"} ;;
      *) fail "$what: no \"$text\" (in this order) in:"; cat "$work/out"; return ;;
    esac
  done
}

: >"$work/input"
run 217.55 6.5
expect "two numbers" 0 '"217.55" as a real' 'Printed    217.550003' '"6.5" as a real' 'Printed    6.5'
[ -s "$work/err" ] && fail "two numbers: standard error: $(cat "$work/err")"

run -3.5
expect "a negative number as it is typed" 0 'Printed    -3.5'
run -- -3.5 -i
expect "a negative number after --, where -i is a number too" 1 'Printed    -3.5' '"-i" as a real' 'no number'

run 12.5e abc 6.5
expect "texts without a number, then one with" 1 'the exponent mark is followed by no digit' \
  'leaves "abc" unread' 'Printed    6.5'

printf '217.55\r\n12abc\n\n1e39' >"$work/input"
run
expect "the lines of standard input" 1 'Printed    217.550003' 'leaves "abc" for the next read' \
  'takes nothing: the text is empty' '1 * 10^39, beyond the range' 'Printed    3.402823e+38'
printf '0.0001\n' >"$work/input"
run
expect "one line of standard input" 0 'Printed    1e-04'
: >"$work/input"

run -i 010 09 0x1A 70000
expect "the integer reading" 0 'Printed    8' 'takes "0", leaves "9" for the next read' 'Printed    0' \
  'Printed    26' 'Printed    4464'
printf -- '-70000\n' >"$work/input"
run --integer
expect "the integer reading of standard input" 0 'Printed    -4464'
: >"$work/input"

run --help
expect "--help" 0 'Usage: realform' '--integer' 'Exit status'
run --version
expect "--version" 0
[ "$(cat "$work/out")" = "realform (german-datatype-demos) 1.0" ] || fail "--version: $(cat "$work/out")"
run --frobnicate 217.55
expect "an unknown option" 2
[ -s "$work/out" ] && fail "an unknown option: standard output: $(cat "$work/out")"
grep -q 'unknown option "--frobnicate"' "$work/err" && grep -q '^Usage: realform' "$work/err" ||
  fail "an unknown option: standard error: $(cat "$work/err")"

# Narrower lines asked for: the same explanation in lines that fit; a
# width that is no number from 40 to 1000 is refused.
for width in "-w 40" "--width 57" "--width=120"; do
  # shellcheck disable=SC2086
  run $width 217.55 1e39
  expect "lines of $width" 0 '"217.55" as a real' 'Printed    217.550003' 'Printed    3.402823e+38'
  columns=${width##*[ =]}
  long=$(awk -v w="$columns" 'length > w' "$work/out" | head -3)
  [ -z "$long" ] || fail "lines of $width: lines wider than $columns columns: $long"
done
for width in "-w 39" "--width=1001" "--width abc" "-w"; do
  # shellcheck disable=SC2086
  run 217.55 $width
  expect "the width $width" 2
  [ -s "$work/out" ] && fail "the width $width: standard output: $(cat "$work/out")"
  grep -q 'the width must be a number from 40 to 1000' "$work/err" ||
    fail "the width $width: standard error: $(cat "$work/err")"
done

# A megabyte of digits on one line, and a megabyte of blanks before a
# number: each explained, in lines that fit.
{ head -c 1048576 /dev/zero | tr '\0' '7'; echo; head -c 1048576 /dev/zero | tr '\0' ' '; echo 5; } >"$work/input"
run
expect "lines of a megabyte" 0 '(1048576 bytes), the whole' 'beyond the range' 'Printed    3.402823e+38' \
  '(1048577 bytes), the whole' 'Printed    5'
long=$(awk 'length > 80' "$work/out" | head -3)
[ -z "$long" ] || fail "lines of a megabyte: lines wider than 80 columns: $long"
: >"$work/input"

if [ -w /dev/full ]; then
  stdout=/dev/full run 217.55
  : >"$work/out.raw"
  expect "output to a full device" 1
  grep -q '^realform: write error: No space left on device$' "$work/err" ||
    fail "output to a full device: standard error: $(cat "$work/err")"
else
  echo "skipped: output to a full device: there is no /dev/full"
fi

# The manual page shows what realform prints for 217.55.
page=$(dirname "$0")/../../man/realform.1.in
run 217.55
sed -n '/^\.\\" The output of realform 217.55 begins\./,/^\.\\" The output of realform 217.55 ends\./p' "$page" |
  sed '1,2d;$d' | sed 's/\\-/-/g; s/\\e/\\/g' >"$work/page"
cmp -s "$work/page" "$work/out" || fail "the manual page's example is not what realform prints: $(diff "$work/page" "$work/out")"

[ $failures -eq 0 ] || exit 1
echo "every case passed"
