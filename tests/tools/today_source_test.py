#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/today/today_source.py: each form of the programs' sources made into
today's C++, and a form that it does not know refused, naming its line."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "today", "today_source.py")
sys.path.insert(0, os.path.dirname(TOOL))
import today_source  # noqa: E402

# Each form: a line of a program's source, and today's line.
FORMS = [
    ("the console's header", '#include "console/console.h"', "#include <iostream>"),
    ("another header kept", '#include "distance.h"', '#include "distance.h"'),
    ("the console's names", "using namespace console;", "using namespace std;"),
    ("a qualified name", "console::cout << console::endl;", "std::cout << std::endl;"),
    ("a 16-bit field", "    std::int16_t feet;", "    int feet;"),
    ("a 16-bit loop counter", "for (std::int16_t j = 0; j < n; j++)", "for (int j = 0; j < n; j++)"),
    ("a 16-bit enumeration", "enum days : std::int16_t { Sun, Mon };", "enum days { Sun, Mon };"),
    ("code-page letters", 'cout << "Gr\\x94\\xe1";', 'cout << "Größ";'),
    ("a letter before a split", 'cout << "fl\\x84"\n            "che";', 'cout << "fläche";'),
    ("a split kept after ASCII", 'cout << "a"\n  "b";', 'cout << "a"\n  "b";'),
    ("an escape of ASCII kept", 'cout << "\\x41\\n";', 'cout << "\\x41\\n";'),
    (
        "the extended real stored",
        "l = (extended(d.feet) + extended(d.inches) / extended(12)).to_float();",
        "l = d.feet + d.inches / 12;",
    ),
    (
        "its comment dropped",
        "    // Worked out in extended precision.\n    x = (extended(a) * extended(2.5)).to_float();",
        "    x = a * 2.5;",
    ),
    ("a word in a comment kept", "int x;  // not a console", "int x;  // not a console"),
]

# Sources that hold a form the tool does not know, and the line it names.
UNKNOWN = [
    ("an operand with an operation", "x = (extended(a + b) * extended(2)).to_float();", 1),
    ("extended not stored", "cout << extended(a);", 1),
    ("a console name of another kind", "\nconsole_flush();\nint y = console ;", 3),
    ("a hex escape running on", 'cout << "\\x84c";', 1),
    ("another 16-bit type", "std::uint16_t n;", None),
]


class Forms(unittest.TestCase):
    def test_each_form(self):
        for name, source, today in FORMS:
            with self.subTest(name):
                self.assertEqual(today_source.today_source(source), today)

    def test_unknown_forms_refused_with_their_line(self):
        for name, source, line in UNKNOWN:
            with self.subTest(name):
                if line is None:
                    # Left as it is: today's compiler knows std::uint16_t.
                    self.assertEqual(today_source.today_source(source), source)
                    continue
                with self.assertRaises(today_source.UnknownForm) as raised:
                    today_source.today_source(source, "p.cpp")
                self.assertIn(f"p.cpp:{line}:", str(raised.exception))


class CommandLine(unittest.TestCase):
    def run_tool(self, text):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "p.cpp")
            output = os.path.join(folder, "made", "p.cpp")
            with open(source, "w", encoding="utf-8") as file:
                file.write(text)
            result = subprocess.run([sys.executable, TOOL, source, output], capture_output=True, text=True)
            made = None
            if os.path.exists(output):
                with open(output, encoding="utf-8") as file:
                    made = file.read()
            return result, made

    def test_writes_today_source_into_a_new_folder(self):
        result, made = self.run_tool("using namespace console;\n")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(made, "using namespace std;\n")

    def test_unknown_form_fails_and_writes_nothing(self):
        result, made = self.run_tool("cout << extended(a);\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("p.cpp:1:", result.stderr)
        self.assertIsNone(made)


if __name__ == "__main__":
    unittest.main()
