#!/bin/sh
# SPDX-License-Identifier: MIT
# Formats each manual page as man shows it on a UTF-8 terminal and fails on
# any warning of the formatter, or when the page has no whatis entry (the
# NAME line that apropos and whatis read): check_pages.sh MAN PAGE...
man=$1
shift
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 "$man" --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
  lexgrog=$(command -v lexgrog || echo /usr/bin/lexgrog)
  if [ -x "$lexgrog" ] && ! "$lexgrog" "$page" >/dev/null; then
    echo "$page: no whatis entry"
    status=1
  fi
done
exit $status
