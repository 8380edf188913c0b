#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The word list's retired German terms appear in no German text.

    python3 tests/language/word_list_test.py SOURCE_DIR
    python3 tests/language/word_list_test.py --self-check

The retired terms are read from docs/words.md itself (the quoted terms of
the first column of its table under "Retired German terms"), so the list
has one home. The German texts are the translations (msgstr) of
po/de.po and man/po/de.po, the German user's guides in docs/, and the
page's German texts: every .js file under web/ whose path names the
German texts (web/texts/texts_de.js; also web/texts_de.js or web/texts/de.js).

A term matches at the start of a word, in any case, with or without a
German ending, and not when a hyphen or a letter follows ("die Fuß" is
caught, "die Fuß-Angabe" is not); "..." in a term stands for a few words.

tests/language/word_list_remaining.txt names the retired terms still
standing in texts that are being rewritten elsewhere, each with the file
and the number of times: those are allowed, exactly so many times, and a
line whose term is gone fails too, so that the list only shrinks.
Exit status: 0, or 1 with every finding on standard output.
"""

import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import po_to_json  # noqa: E402

WORD_LIST = "docs/words.md"
RETIRED_HEADING = "## Retired German terms"
CATALOGUES = ["po/de.po", "man/po/de.po"]
GUIDES = ["docs/user-guide.de.md", "docs/windows-user-guide.de.txt"]
REMAINING = os.path.join(HERE, "word_list_remaining.txt")
# German endings a retired noun or adjective may carry.
ENDINGS = "(?:e|en|n|s|es|er|ern)?"


class Fault(Exception):
    pass


def retired_terms(word_list_text):
    """The quoted terms of the first column of the retired terms' table."""
    if RETIRED_HEADING not in word_list_text:
        raise Fault(f"{WORD_LIST}: no section {RETIRED_HEADING!r}")
    section = word_list_text.split(RETIRED_HEADING, 1)[1].split("\n## ", 1)[0]
    terms = []
    for line in section.splitlines():
        cells = line.split("|")
        if len(cells) > 2:
            terms += re.findall(r"„([^“]+)“", cells[1])
    if not terms:
        raise Fault(f"{WORD_LIST}: no retired term in the section {RETIRED_HEADING!r}")
    return terms


def term_pattern(term):
    words = [re.escape(word) for word in term.split()]
    pattern = r"\s+".join(words).replace(r"\s+\.\.\.\s+", r"\s+(?:\S+\s+){1,4}?")
    return re.compile(r"(?<![\w-])" + pattern + ENDINGS + r"(?![\w-])", re.IGNORECASE)


def catalogue_translations(text, name):
    """Every msgstr of a catalogue but the header, one after another."""
    found = []
    for _, fields, _ in po_to_json.entries(text.splitlines(), name):
        if fields.get("msgid") == "":
            continue
        found += [value for keyword, value in fields.items() if keyword.startswith("msgstr")]
    return "\n\n".join(found)


def german_page_texts(root):
    """The page's German texts, wherever in web/ they are kept."""
    found = []
    for folder, _, names in os.walk(os.path.join(root, "web")):
        if "node_modules" in folder:
            continue
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if re.fullmatch(r"web/(?:.*/)?texts(?:_|/)de\.js", path):
                found.append(path)
    return sorted(found)


def german_texts(root):
    """Each German text of the project as (path, text)."""
    texts = []

    def read(path):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            raise Fault(f"{path}: missing, and it is a German text this test must read")
        with open(full, encoding="utf-8") as file:
            return file.read()

    for path in CATALOGUES:
        texts.append((path, catalogue_translations(read(path), path)))
    for path in GUIDES:
        texts.append((path, read(path)))
    pages = german_page_texts(root)
    if not pages:
        raise Fault("web/: no German texts of the page (web/texts/texts_de.js)")
    for path in pages:
        texts.append((path, read(path)))
    return texts


def findings(root):
    """(path, term) -> how often, for every retired term in a German text."""
    with open(os.path.join(root, WORD_LIST), encoding="utf-8") as file:
        terms = retired_terms(file.read())
    counts = {}
    for path, text in german_texts(root):
        for term in terms:
            number = len(term_pattern(term).findall(text))
            if number:
                counts[(path, term)] = number
    return counts


def remaining(path):
    """(path, term) -> how often, from the list of terms still standing."""
    allowed = {}
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3 or not fields[2].isdigit():
                raise Fault(f"{path}:{number}: not FILE<TAB>TERM<TAB>COUNT: {line!r}")
            allowed[(fields[0], fields[1])] = int(fields[2])
    return allowed


def check(root, remaining_path):
    """Every fault, as lines to print."""
    faults = []
    found = findings(root)
    allowed = remaining(remaining_path)
    for (path, term), number in sorted(found.items()):
        if allowed.get((path, term)) != number:
            faults.append(
                f"{path}: the retired term „{term}“ {number} times"
                + (f" (the list of remaining terms says {allowed[(path, term)]})" if (path, term) in allowed else "")
            )
    for (path, term), number in sorted(allowed.items()):
        if (path, term) not in found:
            faults.append(f"{remaining_path}: „{term}“ is gone from {path}: remove its line")
    return faults


def self_check():
    """The check against small trees, each with one fault or none."""
    word_list = (
        "# Words\n\n## Retired German terms\n\n| retired | say instead |\n|---|---|\n"
        "| „Datensatz“ | die Struktur |\n| „die Fuß“, „tippen Sie ... ein“ | die Fuß-Angabe |\n"
        "\n## Next\n\n| „Unlisted“ | x |\n"
    )
    catalogue = 'msgid ""\nmsgstr "Datensatz im Kopf\\n"\n\nmsgid "Datensatz"\nmsgstr "{}"\n'
    cases = [
        # (what, msgstr, guide, page file, remaining, expected fault or None)
        ("a clean tree", "die Struktur", "Die Fuß-Angabe", "web/texts_de.js", "", None),
        ("a term in a translation", "der Datensatz", "", "web/texts_de.js", "", "„Datensatz“ 1 times"),
        ("a term with an ending", "des Datensatzes", "", "web/texts_de.js", "", "„Datensatz“ 1 times"),
        ("a term at a sentence's start", "", "Die Fuß nehmen 5.", "web/texts_de.js", "", "„die Fuß“ 1 times"),
        ("words between", "", "Tippen Sie die Zahl ein.", "web/texts_de.js", "", "„tippen Sie ... ein“"),
        ("a term inside a word", "Datensatzlos", "antippen Sie es ein", "web/texts_de.js", "", None),
        ("the page's texts moved", "", "", "web/texts/de.js", "", None),
        ("a term in the moved texts", "", "", "web/texts/de.js:Datensatz", "", "web/texts/de.js: the retired term"),
        ("no page texts", "", "", "web/texts_en.js", "", "no German texts of the page"),
        ("a term still listed", "Datensatz", "", "web/texts_de.js", "man/po/de.po\tDatensatz\t1\n", None),
        ("more than listed", "Datensatz, Datensatz", "", "web/texts_de.js", "man/po/de.po\tDatensatz\t1\n", "says 1"),
        ("a listed term gone", "", "", "web/texts_de.js", "man/po/de.po\tDatensatz\t1\n", "remove its line"),
        (
            "a bad line in the list",
            "",
            "",
            "web/texts_de.js",
            "man/po/de.po Datensatz\n",
            "not FILE<TAB>TERM<TAB>COUNT",
        ),
    ]
    failures = 0
    for what, msgstr, guide, page, listed, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            page_path, _, page_text = page.partition(":")
            files = {
                WORD_LIST: word_list,
                "po/de.po": catalogue.format(""),
                "man/po/de.po": catalogue.format(msgstr),
                "docs/user-guide.de.md": guide,
                "docs/windows-user-guide.de.txt": "",
                page_path: f"const texts = {{ a: '{page_text}' }};\n",
            }
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            remaining_path = os.path.join(root, "remaining.txt")
            with open(remaining_path, "w", encoding="utf-8") as file:
                file.write(listed)
            try:
                faults = check(root, remaining_path)
            except Fault as fault:
                faults = [str(fault)]
            if expected is None:
                ok = not faults
            else:
                ok = any(expected in fault for fault in faults)
            if not ok:
                print(f"self-check {what!r}: expected {expected!r}, found {faults}")
                failures += 1
    print(f"word_list self-check: {len(cases)} cases, {failures} failures")
    return 1 if failures else 0


def main(arguments):
    if arguments == ["--self-check"]:
        return self_check()
    if len(arguments) != 1:
        print("usage: word_list_test.py SOURCE_DIR | --self-check", file=sys.stderr)
        return 2
    try:
        faults = check(arguments[0], REMAINING)
    except (Fault, po_to_json.CatalogueError, OSError) as fault:
        faults = [str(fault)]
    for fault in faults:
        print(fault)
    print(f"word_list: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
