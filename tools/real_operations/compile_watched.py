#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compiles a program's source for the web page with each of its real
operations watched: the compiler launcher of the web build's programs.

WebAssembly keeps no floating-point flags, so an overflow, a division by
zero or an invalid operation of a program's own arithmetic would show only
when its result is written. For the page's record of the run, each
addition, subtraction, multiplication and division of floats and doubles
in the program's code is followed by a call of the console's
console_real_result_float or console_real_result_double (the result, the
two operands, which operation), at the operation's own source location,
which records the operation that first gives an infinity or a NaN.

The launcher is given the compiler's command. It compiles the source to
LLVM's text form with the same options, adds the calls, and compiles that
to the object file the command names.

Usage (as CXX_COMPILER_LAUNCHER): compile_watched.py COMPILER ARGUMENT...
"""
import os
import re
import subprocess
import sys

OPERATIONS = {"fadd": 0, "fsub": 1, "fmul": 2, "fdiv": 3}
OPERATION = re.compile(
    r"^(\s*)(%[-\w.$]+) = (fadd|fsub|fmul|fdiv) (float|double) ([^,]+), ([^,]+), (!dbg ![0-9]+)$"
)
WATCHERS = {"float": "console_real_result_float", "double": "console_real_result_double"}


def watched(text):
    """The module's text with a call after each real operation that has a
    source location."""
    lines = []
    for line in text.split("\n"):
        lines.append(line)
        found = OPERATION.match(line)
        if not found:
            continue
        indent, result, operation, kind, left, right, location = found.groups()
        watcher = WATCHERS[kind]
        lines.append(
            f"{indent}call void @{watcher}({kind} {result}, {kind} {left}, {kind} {right}, "
            f"i32 {OPERATIONS[operation]}), {location}"
        )
    for kind, watcher in WATCHERS.items():
        lines.append(f"declare void @{watcher}({kind}, {kind}, {kind}, i32)")
    return "\n".join(lines) + "\n"


def main():
    command = sys.argv[1:]
    if "-o" not in command or "-c" not in command:
        sys.exit(subprocess.call(command))
    output = command[command.index("-o") + 1]
    text_form = output + ".ll"
    watched_form = output + ".watched.ll"
    to_text = command[:]
    to_text[to_text.index("-o") + 1] = text_form
    to_text[to_text.index("-c")] = "-S"
    to_text.append("-emit-llvm")
    if subprocess.call(to_text) != 0:
        sys.exit(1)
    with open(text_form) as f:
        text = f.read()
    with open(watched_form, "w") as f:
        f.write(watched(text))
    # The text form needs none of the source's options, only those of the
    # code made from it.
    code_options = [a for a in command[1:] if re.match(r"-(O|g|m|f)", a)]
    sys.exit(subprocess.call([command[0], *code_options, "-c", watched_form, "-o", output]))


if __name__ == "__main__":
    main()
