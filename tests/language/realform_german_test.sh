#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# realform in German: for a table of texts, the explanation in the German
# locale holds the German labels and the same numbers, in the same order,
# as the English one (no decimal comma anywhere), within the width; the
# usage and the errors in German; the language chosen by LANGUAGE, LC_ALL,
# LC_MESSAGES and LANG as gettext chooses it; the catalogue found beside
# the executable's folder.
# Usage: realform_german_test.sh REALFORM [EMULATOR...]
set -u
realform=$1
shift
emulator=("$@")
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The German locale is there, or nothing here would prove anything.
"$here/in_german.sh" true || exit 1

# english|german ARGUMENT...: realform in that language, its output in
# $work/LANGUAGE.out and .err, its status in $status.
english() {
  env -u LANGUAGE LC_ALL=C "${emulator[@]}" "$realform" "$@" >"$work/english.out" 2>"$work/english.err"
  status=$?
}
german() {
  "$here/in_german.sh" "${emulator[@]}" "$realform" "$@" >"$work/german.out" 2>"$work/german.err"
  status=$?
}

# The numbers of a text: every run of digits with the points between
# them, one a line.
numbers() { grep -oE '[0-9]+(\.[0-9]+)*' "$1"; }

# Each case: the arguments, the texts explained by the real or the
# integer reading rule, or as the bits of a value.
cases=(
  "217.55" "0.0001" "6.65" "99999.99" "16777216" "1e39" "-3.5" "12abc" "abc" "12.5e" "-0" "1e-45"
  "3.4028235e38" "0.5" "123456789012345678901234567890"
  "-i 010" "-i 09" "-i 0x1A" "-i 70000" "-i -70000" "-i abc"
  "-b 0x43598ccd" "-b 0x7f800000" "-b -i 0xffff"
)
for case in "${cases[@]}"; do
  read -ra arguments <<<"$case"
  english -w 1000 "${arguments[@]}"
  english_status=$status
  german -w 1000 "${arguments[@]}"
  [ "$status" -eq "$english_status" ] || fail "$case: status $status in German, $english_status in English"
  cmp -s <(numbers "$work/english.out") <(numbers "$work/german.out") ||
    { fail "$case: other numbers in German:"; diff <(numbers "$work/english.out") <(numbers "$work/german.out") | head; }
  ! cmp -s "$work/english.out" "$work/german.out" || fail "$case: the same text in German as in English"
  # The labels of the steps: German ones, and no English one left.
  for label in Reading=Gelesen Stored=Gespeichert "Real form=Ausgabeform" Printed=Ausgabe; do
    if grep -q "^${label%=*} " "$work/english.out" && ! grep -q "^${label#*=} " "$work/german.out"; then
      fail "$case: no line labelled ${label#*=}"
    fi
  done
  if grep -qE '^(Reading|Stored|Real form|Printed) ' "$work/german.out"; then
    fail "$case: an English label in German:"
    cat "$work/german.out"
  fi
  [ ! -s "$work/german.err" ] || fail "$case: standard error: $(cat "$work/german.err")"
  # Within 80 columns, and 40, though a German letter takes two bytes.
  for width in 80 40; do
    german -w "$width" "${arguments[@]}"
    widest=$(LC_ALL=de_DE.UTF-8 wc -L <"$work/german.out")
    [ "$widest" -le "$width" ] || fail "$case: a line of $widest columns at --width $width"
  done
done

# The plain answer in German: at most three lines at 80 columns, and the
# first says whether the float held the number exactly.
answers=(
  "217.55" "217.55 passt nicht genau in einen float" "6.5" "Ein float hält 6.5 genau."
  "0.1" "0.1 passt nicht genau" "16777216" "Ein float hält 16777216 genau." "1e-04" "1e-04 passt nicht genau"
  "123456789" "123456789 passt nicht genau" "99999.99" "99999.99 passt nicht genau"
  "3.402823e+38" "3.402823e+38 passt nicht genau" "1e39" "1e39 liegt außerhalb des float-Bereichs"
  "-0" "Ein float hält -0 genau" "12abc" "Der Lesevorgang nimmt 12, \"abc\" bleibt"
)
for ((i = 0; i < ${#answers[@]}; i += 2)); do
  german --brief "${answers[i]}"
  [ "$(wc -l <"$work/german.out")" -le 3 ] || fail "${answers[i]}: a plain answer of more than three lines: $(cat "$work/german.out")"
  case $(head -n 1 "$work/german.out") in
    "${answers[i + 1]}"*) ;;
    *) fail "${answers[i]}: the plain answer begins otherwise: $(cat "$work/german.out")" ;;
  esac
done
german --brief 217.55
tr '\n' ' ' <"$work/german.out" | grep -q 'heute würde `cout` 217.55 ausgeben.' || fail "217.55: today's cout not said: $(cat "$work/german.out")"

german 217.55
grep -q '^Ausgabeform ' "$work/german.out" || fail "217.55: no line labelled Ausgabeform"
grep -q '%g: 217.55; ' "$work/german.out" || fail "217.55: the %g form not as the C library writes it in C"

german --help
[ "$status" -eq 0 ] && grep -q '^Aufruf: realform' "$work/german.out" && grep -q '^Exit-Status: ' "$work/german.out" ||
  fail "--help in German: status $status: $(head -n 3 "$work/german.out")"
german --frobnicate
[ "$status" -eq 2 ] && grep -q '^realform: unbekannte Option "--frobnicate"' "$work/german.err" ||
  fail "an unknown option in German: status $status: $(cat "$work/german.err")"
german -w 30 1
[ "$status" -eq 2 ] && grep -q '^realform: die Breite muss eine Zahl von 40 bis 1000 sein' "$work/german.err" ||
  fail "a wrong width in German: status $status: $(cat "$work/german.err")"

# Which variable decides, as in every command that gettext translates:
# LANGUAGE before the others, but not in the C locale; LC_ALL before
# LC_MESSAGES before LANG. Each row: the environment, then the language.
choices=(
  "LANG=de_DE.UTF-8" german
  "LC_ALL=de_DE.UTF-8" german
  "LANG=C LC_MESSAGES=de_DE.UTF-8" german
  "LANG=de_DE.UTF-8 LC_MESSAGES=C" english
  "LANG=de_DE.UTF-8 LC_ALL=C" english
  "LC_ALL=C LANGUAGE=de" english
  "LANG=de_DE.UTF-8 LANGUAGE=en" english
  "LANG=C.UTF-8 LANGUAGE=de" german
  "LANG=C.UTF-8 LANGUAGE=fr:de" german
)
for ((i = 0; i < ${#choices[@]}; i += 2)); do
  read -ra variables <<<"${choices[i]}"
  env -i PATH="$PATH" "${variables[@]}" "${emulator[@]}" "$realform" 217.55 >"$work/chosen.out" 2>&1
  if grep -q '^Gespeichert' "$work/chosen.out"; then chosen=german; else chosen=english; fi
  [ "$chosen" = "${choices[i + 1]}" ] || fail "${choices[i]}: $chosen, not ${choices[i + 1]}"
done

# The catalogues beside the executable's folder: a copy of realform in a
# folder of its own speaks German only with share/locale beside its bin/.
mkdir -p "$work/prefix/bin"
cp "$realform" "$work/prefix/bin/realform"
"$here/in_german.sh" "${emulator[@]}" "$work/prefix/bin/realform" 217.55 >"$work/moved.out" 2>&1
grep -q '^Stored' "$work/moved.out" || fail "a copy without catalogues beside it: not in English"
catalogue=$(dirname "$realform")/../share/locale/de/LC_MESSAGES/realform.mo
mkdir -p "$work/prefix/share/locale/de/LC_MESSAGES"
cp "$catalogue" "$work/prefix/share/locale/de/LC_MESSAGES/"
"$here/in_german.sh" "${emulator[@]}" "$work/prefix/bin/realform" 217.55 >"$work/moved.out" 2>&1
grep -q '^Gespeichert' "$work/moved.out" || fail "a copy with its catalogues beside it: not in German"

# The German manual page shows what realform prints for 217.55 in German
# (GERMAN_REALFORM_PAGE names the page built from the catalogue).
if [ -n "${GERMAN_REALFORM_PAGE:-}" ]; then
  german 217.55
  # From the comment that begins the output to the end of the example (po4a
  # moves the comment that ends it), without the command and the comments.
  sed -n '/^\.\\" The output of realform 217.55 begins\./,/^\.EE$/p' "$GERMAN_REALFORM_PAGE" |
    sed '1,2d;$d' | sed '/^\.\\"/d; s/\\-/-/g; s/\\e/\\/g' >"$work/page"
  [ -s "$work/page" ] || fail "the German manual page has no example of realform 217.55"
  cmp -s "$work/page" "$work/german.out" ||
    fail "the German manual page's example is not what realform prints: $(diff "$work/page" "$work/german.out")"
fi

echo "realform in German: ${#cases[@]} texts, $((${#choices[@]} / 2)) choices of the language, $failures failures"
[ $failures -eq 0 ]
