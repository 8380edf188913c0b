#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A catalogue is complete when it passes msgfmt's checks and, brought up to
# date with what it translates, holds nothing untranslated and nothing
# fuzzy. The catalogue itself is left as it is: the refresh is made on a
# copy.
#   catalogue_complete.sh po CATALOGUE TEMPLATE
#       a gettext catalogue against its template, made afresh by xgettext
#       (the template given is the one xgettext has just written)
#   catalogue_complete.sh po4a CONFIG
#       the catalogues of a po4a configuration, refreshed by po4a from the
#       documents the configuration names (run in its folder)
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# check CATALOGUE NAME: msgfmt's checks and its statistics, which must
# name every message translated and nothing else.
check() {
  local statistics
  if ! statistics=$(msgfmt --check --statistics -o /dev/null "$1" 2>&1); then
    printf '%s: msgfmt --check fails:\n%s\n' "$2" "$statistics"
    status=1
  elif grep -q -e untranslated -e fuzzy <<<"$statistics"; then
    printf '%s: not complete: %s\n' "$2" "$statistics"
    # The messages that want a translator.
    { msgattrib --untranslated "$1"; msgattrib --only-fuzzy "$1"; } 2>/dev/null |
      grep -v -e '^msgid ""$' -e '^msgstr ""$' -e '^"' | grep -A1 '^msgid' | head -n 40
    status=1
  else
    printf '%s: %s\n' "$2" "$statistics"
  fi
}

case $1 in
  po)
    catalogue=$2 template=$3
    check "$catalogue" "$catalogue"
    msgmerge --quiet --force-po --no-fuzzy-matching -o "$work/merged.po" "$catalogue" "$template" || exit 1
    check "$work/merged.po" "$catalogue, merged with $template"
    ;;
  po4a)
    config=$2
    # The configuration's catalogues, copied, and a configuration that
    # names the copies.
    paths=$(sed -n 's/^\[po4a_paths\] //p' "$config")
    pot=${paths%% *}
    po=${paths#* }
    po=${po#*:}
    cp "$pot" "$work/template.pot"
    for language in $(sed -n 's/^\[po4a_langs\] //p' "$config"); do
      cp "${po//\$lang/$language}" "$work/$language.po"
      check "$work/$language.po" "${po//\$lang/$language}"
    done
    sed "s|^\[po4a_paths\] .*|[po4a_paths] $work/template.pot \$lang:$work/\$lang.po|" "$config" >"$work/po4a.cfg"
    po4a --no-translations --porefs file --wrap-po no "$work/po4a.cfg" >"$work/po4a.log" 2>&1 ||
      { cat "$work/po4a.log"; exit 1; }
    for language in $(sed -n 's/^\[po4a_langs\] //p' "$config"); do
      check "$work/$language.po" "${po//\$lang/$language}, brought up to date with the pages"
    done
    ;;
  *)
    echo "usage: catalogue_complete.sh po CATALOGUE TEMPLATE | po4a CONFIG" >&2
    exit 2
    ;;
esac
exit $status
