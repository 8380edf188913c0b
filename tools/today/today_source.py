#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A program's source as today's programmer writes it: the C++ library's own
streams instead of the console layer, int instead of the 16-bit integer,
plain float arithmetic instead of the extended real, and the code page's
letters as the UTF-8 letters of today's source.

The build compiles the result against the C++ library alone (bin/today/),
so that a run of today's tools can be put beside the old one. Every rule
below knows one form of the programs' sources; a source that still holds
anything of the console layer afterwards is refused, naming the line, so
that a new form fails the build instead of building something else.

Usage: today_source.py SOURCE OUTPUT
"""

import argparse
import os
import re
import sys

# The 16-bit integer of the old machine is today's int. An enumeration
# whose underlying type was fixed to 16 bits gets the default type.
INTEGER_RULES = [
    (re.compile(r"\benum\s+(\w+)\s*:\s*std::int16_t\b"), r"enum \1"),
    (re.compile(r"\bstd::int16_t\b"), "int"),
]

STREAM_RULES = [
    (re.compile(r'^#include "console/console\.h"$', re.MULTILINE), "#include <iostream>"),
    (re.compile(r"\busing namespace console;"), "using namespace std;"),
    (re.compile(r"\bconsole::"), "std::"),
]

# An operand simple enough to stand without parentheses: a name, a member
# of a record, a number.
SIMPLE_OPERAND = r"[A-Za-z_][\w.]*|\d+(?:\.\d*)?"
EXTENDED_OPERAND = re.compile(r"\bextended\((" + SIMPLE_OPERAND + r")\)")
# "x = (expression).to_float();": the store of an expression worked out in
# the extended real; today it is the expression itself, in float.
STORED_EXTENDED = re.compile(r"= \(([^;]*)\)\.to_float\(\);")

# A code-page letter written as a hex escape ("\x84"), and literals that the
# old source split only so that the escape ends before the next letter.
CODE_PAGE_ESCAPE = re.compile(r"\\x([89a-fA-F][0-9a-fA-F])(?![0-9a-fA-F])")
# Any escape of the upper half, also one that runs on into more hex digits.
UPPER_HALF_ESCAPE = re.compile(r"\\x0*[89a-fA-F][0-9a-fA-F]")
SPLIT_LITERAL = re.compile(r'("(?:[^"\\\n]|\\.)*)"\s*"')

# What none of today's sources may hold any longer, outside comments and
# literals.
CONSOLE_LEFT = re.compile(r"\bconsole\b|\bextended\b|\bto_float\b|\bint16_t\b")


class UnknownForm(Exception):
    pass


def code_page_letters(literal):
    """The code page's escapes of one literal as UTF-8 letters."""
    return CODE_PAGE_ESCAPE.sub(lambda m: bytes([int(m.group(1), 16)]).decode("cp437"), literal)


def without_code_page_escapes(text):
    """Every string literal with its code-page letters, and the pieces that
    were split after such a letter joined again."""
    literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
    changed = []

    def replace(match):
        new = code_page_letters(match.group(0))
        if new != match.group(0):
            changed.append(match.start())
        return new

    text = literal.sub(replace, text)
    if not changed:
        return text
    # A piece that now ends in a letter of the code page's upper half and is
    # followed by another piece is one text, as today's programmer writes it.
    while True:
        joined = SPLIT_LITERAL.sub(lambda m: m.group(1) if ord(m.group(1)[-1]) > 0x7F else m.group(0), text)
        if joined == text:
            return joined
        text = joined


def without_extended(lines):
    """The expressions of the extended real in plain float. A comment right
    above such an expression speaks of the old arithmetic and is dropped."""
    result = []
    for line in lines:
        if "extended(" in line or ".to_float()" in line:
            line = STORED_EXTENDED.sub(lambda m: "= " + EXTENDED_OPERAND.sub(r"\1", m.group(1)) + ";", line)
            while result and result[-1].lstrip().startswith("//"):
                result.pop()
        result.append(line)
    return result


def code_of(line):
    """A line without its comment and its literals, for the final check."""
    line = re.sub(r'"(?:[^"\\\n]|\\.)*"', '""', line)
    line = re.sub(r"'(?:[^'\\\n]|\\.)*'", "''", line)
    return line.split("//", 1)[0]


def today_source(text, name="source"):
    """The whole transformation of one source text; UnknownForm when
    anything of the console layer is left."""
    for pattern, replacement in STREAM_RULES + INTEGER_RULES:
        text = pattern.sub(replacement, text)
    text = without_code_page_escapes(text)
    lines = without_extended(text.split("\n"))
    for number, line in enumerate(lines, start=1):
        if CONSOLE_LEFT.search(code_of(line)) or UPPER_HALF_ESCAPE.search(line):
            raise UnknownForm(f"{name}:{number}: a form that today_source.py does not know: {line.strip()}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source")
    parser.add_argument("output")
    arguments = parser.parse_args()
    with open(arguments.source, encoding="utf-8") as source:
        text = source.read()
    try:
        result = today_source(text, arguments.source)
    except UnknownForm as error:
        print(f"today_source.py: {error}", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(arguments.output)), exist_ok=True)
    with open(arguments.output, "w", encoding="utf-8") as output:
        output.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
