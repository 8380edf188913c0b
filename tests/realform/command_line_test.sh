#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The realform command run as a user runs it: several numbers, lines of
# standard input, a text that holds no number, the options (a bad one
# escaped), the plain answer, --brief and --bits, the integer reading, a
# line of a megabyte, and output that cannot be written. The faults of its
# surroundings are in faults_test.cpp.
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

# A bad option's text on standard error as the explanations quote a text:
# no escape sequence of it reaches the terminal.
escape=$(printf '\033')
for word in "--width=${escape}[2J" "--${escape}]0;title"; do
  run "$word" 217.55
  expect "the option $word" 2
  if grep -q "$escape" "$work/err"; then
    fail "the option $word: an escape byte on standard error"
  fi
  grep -q '\\x1b' "$work/err" || fail "the option $word: standard error: $(cat "$work/err")"
done

# The plain answer first, then a blank line and the steps; --brief alone.
run 217.55
first=$(head -n 2 "$work/out")
[ "$(sed -n 3p "$work/out")" = "" ] || fail "the plain answer: no blank line after two lines: $(cat "$work/out")"
case $first in
  "217.55 does not fit a float exactly; the nearest float is 217.5500030517578125."*"written 217.550003; today's \`cout\` would print 217.55.") ;;
  *) fail "the plain answer: $first" ;;
esac
run --brief 217.55 99999.99
expect "--brief" 0 'the nearest float is 217.5500030517578125.' '' 'not rounded up as the addend, a double,'
grep -q 'Real form' "$work/out" && fail "--brief: the steps are there: $(cat "$work/out")"

# A value as a program holds it, by its bits: no Reading.
run --bits 0x4b800000 0x3aa1d132
expect "--bits" 0 'The float with the bits 0x4b800000 is 16777216 exactly.' 'The float with the bits 0x4b800000' \
  'Printed    1.677722e+07' 'The float with the bits 0x3aa1d132 is 0.00123456702567636966705322265625' 'Printed    0.001235'
grep -q '^Reading' "$work/out" && fail "--bits: a Reading section: $(cat "$work/out")"
run -b -i 0xffff 0x7fff 8000
expect "--bits --integer" 0 'The 16-bit integer with the bits 0xffff is -1.' 'Printed    -1' 'Printed    32767' \
  'Printed    -32768'
run --bits 0x7f800000 0x1234567890 nonsense
expect "--bits that are no float's" 1 'The bits 0x7f800000 hold an infinity'
grep -q 'not the bits of a float (0xHHHHHHHH): "0x1234567890"' "$work/err" &&
  grep -q 'not the bits of a float (0xHHHHHHHH): "nonsense"' "$work/err" ||
  fail "--bits that are no float's: standard error: $(cat "$work/err")"
printf '0x43598ccd\n' >"$work/input"
run --bits --brief
expect "--bits of standard input" 0 'The float with the bits 0x43598ccd is 217.5500030517578125 exactly.'
: >"$work/input"

# Narrower lines asked for: the same explanation in lines that fit, the
# width written with any number of leading zeros; a width that is no
# number from 40 to 1000 is refused.
for width in "-w 40" "--width 57" "--width=120" "--width=0000000057"; do
  # shellcheck disable=SC2086
  run $width 217.55 1e39
  expect "lines of $width" 0 '"217.55" as a real' 'Printed    217.550003' 'Printed    3.402823e+38'
  columns=${width##*[ =]}
  long=$(awk -v w="$columns" 'length > w' "$work/out" | head -3)
  [ -z "$long" ] || fail "lines of $width: lines wider than $columns columns: $long"
done
for width in "-w 39" "--width=1001" "--width abc" "-w" "-w +57" "-w 57x" "-w 99999999999999999999999"; do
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

# Standard input comes in reads of 4096 bytes: a carriage return that
# ends one read goes with the line feed at the start of the next, and stays
# a byte of the line where none follows.
{ printf '%4095s\r\n' 5; printf '%4095s\rx\n' 6.5; } >"$work/input"
run
expect "a carriage return at the end of a read" 0 '(4095 bytes) as a real' 'Printed    5' \
  '6.5\rx" (4097 bytes) as a real' 'leaves "\rx" for the next read' 'Printed    6.5'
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
