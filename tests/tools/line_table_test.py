#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/line_table/line_table.py: the program's files found however the
compiler names them, and a table that names none of them refused.

The listings in listings/ are llvm-dwarfdump --debug-line of distsum's
DWARF, cut to its own unit and one of the C library's, as the web build
makes them: from the absolute source folder, with the folder mapped away
(-ffile-prefix-map, as a release builds), from a folder whose name has
letters outside ASCII (which the listing writes as octal escapes), and
with the names relative to the compilation folder.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.normpath(os.path.join(HERE, "..", ".."))
TOOL = os.path.join(REPOSITORY, "tools", "line_table", "line_table.py")
sys.path.insert(0, os.path.dirname(TOOL))
import line_table  # noqa: E402

DISTSUM = ["programs/distance/distsum.cpp", "programs/distance/distance.h"]
LISTINGS = ["absolute", "prefix_map", "escaped", "relative"]


def listing(name):
    with open(os.path.join(HERE, "listings", f"{name}.txt"), encoding="utf-8") as f:
        return f.read()


def module(code):
    """A WebAssembly module of a type section and a code section of the bytes."""
    return b"\0asm\x01\0\0\0" + bytes([1, 1, 0]) + bytes([10, len(code)]) + code


CODE = bytes(range(40))
# The code section's contents start after the header, the type section and
# the code section's id and size.
CODE_START = 8 + 3 + 2


class ProgramFilesFound(unittest.TestCase):
    def test_every_naming_gives_the_same_table(self):
        expected = line_table.line_table(module(CODE), module(CODE), listing("absolute"), REPOSITORY)
        self.assertEqual(expected["files"], DISTSUM)
        # main's first row: address 0x13, distsum.cpp line 8.
        self.assertEqual(expected["ranges"][:4], [CODE_START + 0x13, 0, 8, 0])
        for name in LISTINGS:
            with self.subTest(name):
                table = line_table.line_table(module(CODE), module(CODE), listing(name), REPOSITORY)
                self.assertEqual(table, expected)

    def test_code_of_other_files_is_no_statement(self):
        table = line_table.line_table(module(CODE), module(CODE), listing("absolute"), REPOSITORY)
        rows = [table["ranges"][at : at + 4] for at in range(0, len(table["ranges"]), 4)]
        # distsum's unit ends at 0x308; the C library's _Exit.c follows.
        self.assertIn([CODE_START + 0x308, -1, 0, 0], rows)
        self.assertEqual([row for row in rows if row[0] >= CODE_START + 0x308 and row[1] != -1], [])

    def test_which_paths_are_the_programs(self):
        cases = [
            ("/home/user/demos/programs/distance/distsum.cpp", "programs/distance/distsum.cpp"),
            ("./source/german-datatype-demos-1.0/programs/distance/distance.h", "programs/distance/distance.h"),
            ("../../programs/distance/distsum.cpp", "programs/distance/distsum.cpp"),
            ("/home/programs/demos/programs/distance/distsum.cpp", "programs/distance/distsum.cpp"),
            # Not the program's: a console header, a file of another
            # programs folder, a file that the source root does not hold.
            ("/home/user/demos/console/streams.h", None),
            ("/elsewhere/programs/other.cpp", None),
            ("programs/distance/missing.cpp", None),
            ("system/lib/libc/musl/src/exit/_Exit.c", None),
        ]
        for path, expected in cases:
            with self.subTest(path):
                self.assertEqual(line_table.program_file(path, REPOSITORY), expected)

    def test_escapes_decoded(self):
        cases = [
            (r"/home/j\303\274rgen \303\234", "/home/jürgen Ü"),
            (r"a\\b", "a\\b"),
            (r"say \"so\"", 'say "so"'),
            ("plain/path.cpp", "plain/path.cpp"),
            ("ends in \\", "ends in \\"),
        ]
        for text, expected in cases:
            with self.subTest(text):
                self.assertEqual(line_table.decoded(text), expected)


class TablesRefused(unittest.TestCase):
    def test_no_program_file_is_refused(self):
        # The C library's unit alone.
        library_only = listing("absolute").split("debug_line[0x00000324]")[1]
        with self.assertRaisesRegex(line_table.TableError, "names none of the program's files"):
            line_table.line_table(module(CODE), module(CODE), library_only, REPOSITORY)

    def test_other_source_root_is_refused_naming_the_files(self):
        with tempfile.TemporaryDirectory() as root:
            with self.assertRaisesRegex(line_table.TableError, "/home/user/german-datatype-demos/programs/distance"):
                line_table.line_table(module(CODE), module(CODE), listing("absolute"), root)

    def test_other_code_is_refused(self):
        with self.assertRaisesRegex(line_table.TableError, "code differs"):
            line_table.line_table(module(CODE), module(CODE[1:]), listing("absolute"), REPOSITORY)


class CommandLine(unittest.TestCase):
    """The tool as the build runs it, with a stand-in for llvm-dwarfdump
    that prints a saved listing."""

    def run_tool(self, folder, listing_text):
        listing_file = os.path.join(folder, "listing.txt")
        with open(listing_file, "w", encoding="utf-8") as f:
            f.write(listing_text)
        dwarfdump = os.path.join(folder, "dwarfdump")
        with open(dwarfdump, "w") as f:
            f.write(f"#!/bin/sh\ncat '{listing_file}'\n")
        os.chmod(dwarfdump, 0o755)
        for name in ("distsum.wasm", "distsum.debug.wasm"):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(module(CODE))
        output = os.path.join(folder, "distsum.lines.json")
        command = [sys.executable, TOOL, *(os.path.join(folder, n) for n in ("distsum.wasm", "distsum.debug.wasm"))]
        result = subprocess.run(
            [*command, REPOSITORY, output],
            capture_output=True,
            text=True,
            env={**os.environ, "LLVM_DWARFDUMP": dwarfdump},
        )
        return result, output

    def test_table_written(self):
        with tempfile.TemporaryDirectory() as folder:
            result, output = self.run_tool(folder, listing("prefix_map"))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(output, encoding="utf-8") as f:
                self.assertEqual(json.load(f)["files"], DISTSUM)

    def test_empty_table_fails_the_build_naming_the_program(self):
        with tempfile.TemporaryDirectory() as folder:
            result, output = self.run_tool(folder, listing("absolute").split("debug_line[0x00000324]")[1])
            self.assertEqual(result.returncode, 1)
            self.assertIn("line_table.py: distsum: the line table names none", result.stderr)
            self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
