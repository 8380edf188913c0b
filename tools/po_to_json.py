#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A gettext catalogue as a JSON object of its translations, for the web page.

    python3 tools/po_to_json.py po/de.po -o realform.de.json
    python3 tools/po_to_json.py po/de.po            (the JSON on standard output)

The object maps each message of the catalogue, as realform writes it in
English, to its translation: {"Reading": "Gelesen", ...}. So the page can
show realform's explanation in German from the same catalogue the command
uses, made at build time, without gettext in the browser.

Only messages that a reader would see are taken: not the header, not a
message without a translation, not a fuzzy one (a translation that no
longer fits its message; realform shows the English one then too), and
not an obsolete one (#~). A message with a context (msgctxt) or plural
forms is refused, since one English text could then have two
translations: the page has no way to tell them apart.

The keys are sorted and the JSON is written as UTF-8, so that the same
catalogue always gives the same bytes. Exit status: 0, or 1 with the
reason on standard error when the catalogue cannot be read.
"""

import argparse
import json
import sys

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


class CatalogueError(Exception):
    pass


def unquote(text, where):
    """The value of one quoted string of a catalogue line, its escapes undone."""
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogueError(f"{where}: a quoted string was expected, not {text!r}")
    value = []
    i = 1
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text) - 1 or text[i + 1] not in ESCAPES:
                raise CatalogueError(f"{where}: an unknown escape in {text!r}")
            value.append(ESCAPES[text[i + 1]])
            i += 2
        elif c == '"':
            raise CatalogueError(f"{where}: a quote inside {text!r} is not escaped")
        else:
            value.append(c)
            i += 1
    return "".join(value)


def entries(lines, name):
    """Each entry of the catalogue as (flags, fields, line number), fields by keyword."""
    flags, fields, keyword, start = set(), {}, None, 0
    for number, line in enumerate(lines, 1):
        where = f"{name}:{number}"
        line = line.rstrip("\r\n")
        if not line.strip():
            if fields:
                yield flags, fields, start
            flags, fields, keyword = set(), {}, None
            continue
        if line.startswith("#~"):
            # An obsolete entry: kept by msgmerge for translators, shown to nobody.
            keyword = None
            continue
        if line.startswith("#,"):
            flags.update(flag.strip() for flag in line[2:].split(","))
            continue
        if line.startswith("#"):
            continue
        if line.startswith('"'):
            if keyword is None:
                raise CatalogueError(f"{where}: a string continues no keyword")
            fields[keyword] += unquote(line, where)
            continue
        keyword, _, rest = line.partition(" ")
        if keyword not in ("msgid", "msgstr", "msgctxt", "msgid_plural") and not keyword.startswith("msgstr["):
            raise CatalogueError(f"{where}: an unknown keyword {keyword!r}")
        if keyword == "msgid" and fields:
            # An entry that no blank line ended.
            yield flags, fields, start
            flags, fields = set(), {}
        if not fields:
            start = number
        if keyword in fields:
            raise CatalogueError(f"{where}: {keyword} twice in one entry")
        fields[keyword] = unquote(rest, where)
    if fields:
        yield flags, fields, start


def translations(text, name="catalogue"):
    """The catalogue's shown translations, by their English message."""
    result = {}
    for flags, fields, start in entries(text.splitlines(), name):
        where = f"{name}:{start}"
        if "msgctxt" in fields or "msgid_plural" in fields:
            raise CatalogueError(f"{where}: a message with a context or plural forms cannot be a key")
        if "msgid" not in fields or "msgstr" not in fields:
            raise CatalogueError(f"{where}: an entry without msgid or msgstr")
        message, translation = fields["msgid"], fields["msgstr"]
        if message == "" or translation == "" or "fuzzy" in flags:
            continue
        if message in result:
            raise CatalogueError(f"{where}: the message {message!r} twice")
        result[message] = translation
    return result


def main(arguments):
    parser = argparse.ArgumentParser(description="A gettext catalogue as a JSON object {message: translation}.")
    parser.add_argument("catalogue", help="the .po file")
    parser.add_argument("-o", "--output", help="the JSON file to write (standard output unless given)")
    options = parser.parse_args(arguments)
    try:
        with open(options.catalogue, encoding="utf-8") as file:
            text = file.read()
        data = json.dumps(translations(text, options.catalogue), ensure_ascii=False, sort_keys=True, indent=0)
    except (OSError, UnicodeDecodeError, CatalogueError) as error:
        print(f"po_to_json.py: {error}", file=sys.stderr)
        return 1
    try:
        if options.output:
            with open(options.output, "w", encoding="utf-8", newline="\n") as file:
                file.write(data + "\n")
        else:
            sys.stdout.write(data + "\n")
            sys.stdout.flush()
    except OSError as error:
        print(f"po_to_json.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
