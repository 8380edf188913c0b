#!/bin/sh
# SPDX-License-Identifier: MIT
# Formats each manual page as man shows it on a UTF-8 terminal and fails on
# any warning of the formatter, when the page has no whatis entry (the NAME
# line that apropos and whatis read), or when whatis would cut that entry
# on an 80-column terminal: check_pages.sh MAN PAGE...
man=$1
shift
status=0
lexgrog=$(command -v lexgrog || echo /usr/bin/lexgrog)
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 "$man" --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
  [ -x "$lexgrog" ] || continue
  if ! entry=$("$lexgrog" "$page"); then
    echo "$page: no whatis entry"
    status=1
    continue
  fi
  # whatis writes "NAME (SECTION)", padded to 20 columns, " - " and the
  # description, and cuts what does not fit the terminal.
  section=${page##*.}
  line=$(printf '%s\n' "$entry" | sed 's/^[^"]*"\(.*\)"$/\1/' |
    awk -v s="$section" '{ i = index($0, " - "); printf "%-20s - %s", substr($0, 1, i - 1) " (" s ")", substr($0, i + 3) }')
  if [ ${#line} -gt 80 ]; then
    echo "$page: whatis cuts its entry at 80 columns: $line"
    status=1
  fi
done
exit $status
