#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/po_to_cpp.py: the table it writes, its literals, what it refuses."""

import ast
import os
import re
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import po_to_cpp  # noqa: E402

CATALOGUE = r"""msgid ""
msgstr "Language: de\n"

msgid "b"
msgstr "B"

msgid "a \"quoted\" %s"
msgstr "ein \"zitiertes\" %s"

msgid "Z"
msgstr "Zett"

msgid "ärger"
msgstr "Ärger über zwei\nZeilen"

#, fuzzy
msgid "fuzzy"
msgstr "unscharf"
"""


def literal_bytes(literal):
    """The bytes of a C++ string literal as po_to_cpp writes it (its escapes are those of Python's)."""
    return ast.literal_eval("b" + literal)


class Literals(unittest.TestCase):
    def test_every_text_comes_back_as_its_utf8_bytes(self):
        cases = ["", "Gespeichert", 'ein "Zitat"', "a \\ b", "über größere Maße", "zwei\nZeilen\t", "??=", "€"]
        for text in cases:
            with self.subTest(text=text):
                literal = po_to_cpp.quoted(text)
                self.assertEqual(literal_bytes(literal), text.encode("utf-8"))
                # Printable ASCII only, and no trigraph.
                self.assertRegex(literal, r'^"[ -~]*"$')
                self.assertNotIn("??", literal)

    def test_a_letter_is_written_as_octal_escapes(self):
        self.assertEqual(po_to_cpp.quoted("ü"), r'"\303\274"')


class Table(unittest.TestCase):
    def setUp(self):
        self.source = po_to_cpp.table([("de", po_to_cpp.po_to_json.translations(CATALOGUE))])

    def entries(self):
        pairs = re.findall(r'\{("(?:[^"\\]|\\.)*"),\s*("(?:[^"\\]|\\.)*")\}', self.source)
        return [(literal_bytes(m), literal_bytes(t)) for m, t in pairs]

    def test_sorted_by_bytes_as_strcmp_orders_them(self):
        self.assertEqual([m for m, _ in self.entries()], [b"Z", b'a "quoted" %s', b"b", "ärger".encode("utf-8")])

    def test_each_message_with_its_shown_translation(self):
        self.assertEqual(dict(self.entries())["ärger".encode("utf-8")], "Ärger über zwei\nZeilen".encode("utf-8"))
        self.assertNotIn(b"fuzzy", dict(self.entries()))

    def test_lists_each_language(self):
        self.assertIn('{"de", entries_de, sizeof entries_de / sizeof(catalogue_entry)},', self.source)
        self.assertIn("const std::size_t carried_catalogue_count = 1;", self.source)
        self.assertTrue(self.source.startswith("// SPDX-License-Identifier: MIT\n"))


class Command(unittest.TestCase):
    def run_tool(self, *arguments):
        return subprocess.run(
            [sys.executable, os.path.join(TOOLS, "po_to_cpp.py"), *arguments],
            capture_output=True,
            text=True,
            encoding="utf-8",
        )

    def write(self, folder, name, text):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def test_the_same_catalogues_give_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as folder:
            catalogue = self.write(folder, "de.po", CATALOGUE)
            outputs = []
            for name in ("one.cpp", "two.cpp"):
                output = os.path.join(folder, name)
                run = self.run_tool("-o", output, catalogue)
                self.assertEqual(run.returncode, 0, run.stderr)
                with open(output, "rb") as file:
                    outputs.append(file.read())
            self.assertEqual(outputs[0], outputs[1])
            self.assertIn(b"entries_de[]", outputs[0])

    def test_refuses_what_it_cannot_carry(self):
        with tempfile.TemporaryDirectory() as folder:
            good = self.write(folder, "de.po", CATALOGUE)
            other = os.path.join(folder, "other")
            os.mkdir(other)
            cases = [
                ([self.write(folder, "de.txt", CATALOGUE)], "not named LANGUAGE.po"),
                ([self.write(folder, "sr@latin.po", CATALOGUE)], "not named LANGUAGE.po"),
                ([good, self.write(other, "de.po", CATALOGUE)], "the language de twice"),
                ([self.write(folder, "fr.po", 'msgid ""\nmsgstr "Language: fr\\n"\n')], "no translation"),
                ([self.write(folder, "it.po", 'msgid "one\nmsgstr "uno"\n')], "quoted string"),
                ([os.path.join(folder, "missing.po")], "No such file"),
            ]
            for catalogues, reason in cases:
                with self.subTest(reason=reason):
                    output = os.path.join(folder, "table.cpp")
                    run = self.run_tool("-o", output, *catalogues)
                    self.assertEqual(run.returncode, 1)
                    self.assertRegex(run.stderr, "^po_to_cpp.py: .*" + re.escape(reason))
                    self.assertFalse(os.path.exists(output))

    def test_output_that_cannot_be_written(self):
        with tempfile.TemporaryDirectory() as folder:
            catalogue = self.write(folder, "de.po", CATALOGUE)
            run = self.run_tool("-o", os.path.join(folder, "no", "such", "table.cpp"), catalogue)
            self.assertEqual(run.returncode, 1)
            self.assertTrue(run.stderr.startswith("po_to_cpp.py: "), run.stderr)


if __name__ == "__main__":
    unittest.main()
