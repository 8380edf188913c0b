#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""gettext catalogues as a C++ table of their translations, for a build without gettext.

    python3 tools/po_to_cpp.py -o carried_catalogues.cpp po/de.po [po/LANGUAGE.po...]

Windows has no gettext: realform carries its catalogues in the program
instead, made at build time from the same po files. Each catalogue's
language is its file's name (de.po is "de"). The messages taken are the
ones the web page takes (tools/po_to_json.py reads the catalogue): each
English message with its shown translation, sorted by their bytes as
strcmp orders them, so that the program finds one by a binary search
(tools/realform/carried_catalogue.h). Every byte beyond printable ASCII
is written as an octal escape: the table is the same whatever the
compiler's idea of the source's characters.

The same catalogues always give the same bytes. Exit status: 0, or 1
with the reason on standard error when a catalogue cannot be read.
"""

import argparse
import os
import sys

import po_to_json


def quoted(text):
    """A C++ string literal of the UTF-8 bytes of the text."""
    pieces = []
    for byte in text.encode("utf-8"):
        if byte in (ord('"'), ord("\\")):
            pieces.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F and byte != ord("?"):
            # "?" is escaped too, so that no "??" can ever read as a trigraph.
            pieces.append(chr(byte))
        else:
            pieces.append(f"\\{byte:03o}")
    return '"' + "".join(pieces) + '"'


def language_of(path):
    """The catalogue's language, from its file's name: po/de.po is "de"."""
    name = os.path.basename(path)
    language, suffix = os.path.splitext(name)
    if suffix != ".po" or not language or not language.replace("_", "").isalnum():
        raise po_to_json.CatalogueError(f"{path}: not named LANGUAGE.po")
    return language


def table(catalogues):
    """The C++ source: for each (language, translations) its sorted entries, then the list of all."""
    lines = [
        "// SPDX-License-Identifier: MIT",
        "// Made by tools/po_to_cpp.py from realform's catalogues at build time.",
        '#include "tools/realform/carried_catalogue.h"',
        "",
        "namespace realform {",
        "namespace {",
        "",
    ]
    for language, translations in catalogues:
        lines.append(f"const catalogue_entry entries_{language}[] = {{")
        for message in sorted(translations, key=lambda m: m.encode("utf-8")):
            lines.append(f"    {{{quoted(message)},")
            lines.append(f"     {quoted(translations[message])}}},")
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("const carried_catalogue carried_catalogues[] = {")
    for language, _ in catalogues:
        lines.append(
            f"    {{{quoted(language)}, entries_{language}, sizeof entries_{language} / sizeof(catalogue_entry)}},"
        )
    lines.append("};")
    lines.append(f"const std::size_t carried_catalogue_count = {len(catalogues)};")
    lines.append("")
    lines.append("}  // namespace realform")
    return "\n".join(lines) + "\n"


def main(arguments):
    parser = argparse.ArgumentParser(description="gettext catalogues as a C++ table {message, translation}.")
    parser.add_argument("catalogues", nargs="+", help="the .po files, each named LANGUAGE.po")
    parser.add_argument("-o", "--output", required=True, help="the C++ source to write")
    options = parser.parse_args(arguments)
    try:
        catalogues = []
        for path in options.catalogues:
            language = language_of(path)
            if any(language == known for known, _ in catalogues):
                raise po_to_json.CatalogueError(f"{path}: the language {language} twice")
            with open(path, encoding="utf-8") as file:
                translations = po_to_json.translations(file.read(), path)
            if not translations:
                raise po_to_json.CatalogueError(f"{path}: no translation at all")
            catalogues.append((language, translations))
        source = table(catalogues)
    except (OSError, UnicodeDecodeError, po_to_json.CatalogueError) as error:
        print(f"po_to_cpp.py: {error}", file=sys.stderr)
        return 1
    try:
        # Written whole or not at all: a build stopped halfway leaves no
        # table that looks finished.
        partial = options.output + ".partial"
        with open(partial, "w", encoding="ascii", newline="\n") as file:
            file.write(source)
        os.replace(partial, options.output)
    except OSError as error:
        print(f"po_to_cpp.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
