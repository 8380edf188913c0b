#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/po_to_json.py: what it takes from a catalogue, what it leaves, what it refuses."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import po_to_json  # noqa: E402

CATALOGUE = r"""# German translations.
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: de\n"

#. type: label
#: tools/realform/explain.cpp
msgid "Reading"
msgstr "Gelesen"

#, c-format
msgid "takes \"%s\", the whole text"
msgstr "nimmt \"%s\", den ganzen Text"

msgid ""
"a text over "
"two lines\n"
msgstr ""
"ein Text über "
"zwei Zeilen\n"

msgid "a backslash \\ and a tab\t"
msgstr "ein Rückstrich \\ und ein Tabulator\t"

#, fuzzy
#| msgid "Stored value"
msgid "Stored"
msgstr "Gespeicherter Wert"

msgid "not yet translated"
msgstr ""

#~ msgid "an old message"
#~ msgstr "eine alte Meldung"
"""


def converted(text):
    return po_to_json.translations(text, "test.po")


class Translations(unittest.TestCase):
    def test_takes_what_a_reader_sees(self):
        self.assertEqual(
            converted(CATALOGUE),
            {
                "Reading": "Gelesen",
                'takes "%s", the whole text': 'nimmt "%s", den ganzen Text',
                "a text over two lines\n": "ein Text über zwei Zeilen\n",
                "a backslash \\ and a tab\t": "ein Rückstrich \\ und ein Tabulator\t",
            },
        )

    def test_an_entry_that_no_blank_line_ends(self):
        text = 'msgid "one"\nmsgstr "eins"\nmsgid "two"\nmsgstr "zwei"'
        self.assertEqual(converted(text), {"one": "eins", "two": "zwei"})

    def test_an_empty_catalogue(self):
        self.assertEqual(converted(""), {})
        self.assertEqual(converted('msgid ""\nmsgstr "Language: de\\n"\n'), {})

    def test_refuses_what_it_cannot_map(self):
        cases = [
            ('msgctxt "label"\nmsgid "Reading"\nmsgstr "Gelesen"\n', "context"),
            ('msgid "a day"\nmsgid_plural "days"\nmsgstr[0] "ein Tag"\nmsgstr[1] "Tage"\n', "plural"),
            ('msgid "one"\nmsgstr "eins"\n\nmsgid "one"\nmsgstr "ein"\n', "twice"),
            ('msgid "one\nmsgstr "eins"\n', "quoted string"),
            ('msgid "one \\q"\nmsgstr "eins"\n', "escape"),
            ('msgid "one" "two"\nmsgstr "eins"\n', "not escaped"),
            ('"one"\n', "continues no keyword"),
            ('msgid "one"\n', "without msgid or msgstr"),
            ('msgid "one"\nmsgstr "eins"\nmsgstr "ein"\n', "twice in one entry"),
            ('message "one"\n', "unknown keyword"),
        ]
        for text, reason in cases:
            with self.subTest(reason=reason):
                with self.assertRaisesRegex(po_to_json.CatalogueError, reason):
                    converted(text)


class ProjectCatalogue(unittest.TestCase):
    def test_realforms_labels_in_german(self):
        catalogue = os.path.join(TOOLS, "..", "po", "de.po")
        with open(catalogue, encoding="utf-8") as file:
            table = po_to_json.translations(file.read(), catalogue)
        labels = {"Reading": "Gelesen", "Stored": "Gespeichert", "Real form": "Ausgabeform", "Printed": "Ausgabe"}
        self.assertEqual({label: table.get(label) for label in labels}, labels)
        # A message with blanks to fill keeps them in its translation.
        for message, translation in table.items():
            self.assertEqual(message.count("%s"), translation.count("%s"), message)


class Command(unittest.TestCase):
    def run_tool(self, *arguments):
        return subprocess.run(
            [sys.executable, os.path.join(TOOLS, "po_to_json.py"), *arguments],
            capture_output=True,
            text=True,
            encoding="utf-8",
        )

    def test_writes_sorted_utf8_json(self):
        with tempfile.TemporaryDirectory() as folder:
            catalogue = os.path.join(folder, "de.po")
            output = os.path.join(folder, "de.json")
            with open(catalogue, "w", encoding="utf-8") as file:
                file.write(CATALOGUE)
            run = self.run_tool(catalogue, "-o", output)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(output, encoding="utf-8") as file:
                text = file.read()
            self.assertIn('"ein Text über zwei Zeilen\\n"', text)
            self.assertEqual(list(json.loads(text)), sorted(converted(CATALOGUE)))
            self.assertEqual(self.run_tool(catalogue).stdout, text)

    def test_a_catalogue_that_cannot_be_read(self):
        with tempfile.TemporaryDirectory() as folder:
            catalogue = os.path.join(folder, "de.po")
            with open(catalogue, "wb") as file:
                file.write(b'msgid "\xff"\nmsgstr "x"\n')
            for path in (catalogue, os.path.join(folder, "missing.po")):
                run = self.run_tool(path, "-o", os.path.join(folder, "out.json"))
                self.assertEqual(run.returncode, 1)
                self.assertTrue(run.stderr.startswith("po_to_json.py: "), run.stderr)
                self.assertFalse(os.path.exists(os.path.join(folder, "out.json")))

    def test_output_that_cannot_be_written(self):
        with tempfile.TemporaryDirectory() as folder:
            catalogue = os.path.join(folder, "de.po")
            with open(catalogue, "w", encoding="utf-8") as file:
                file.write(CATALOGUE)
            run = self.run_tool(catalogue, "-o", os.path.join(folder, "no", "such", "folder.json"))
            self.assertEqual(run.returncode, 1)
            if os.path.exists("/dev/full"):
                with open("/dev/full", "w") as full:
                    run = subprocess.run(
                        [sys.executable, os.path.join(TOOLS, "po_to_json.py"), catalogue],
                        stdout=full,
                        stderr=subprocess.PIPE,
                        text=True,
                    )
                self.assertEqual(run.returncode, 1, "a write to a full disk was reported as success")


if __name__ == "__main__":
    unittest.main()
