#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The statements of a program's WebAssembly, for the web page's record.

    line_table.py MODULE DEBUG_MODULE SOURCE_ROOT OUTPUT

Reads the DWARF that the build puts beside the module (-gseparate-dwarf)
and writes, as JSON, which statement of the program's own sources (the
files under SOURCE_ROOT/programs/) each stretch of the module's code
belongs to:

    {"files": ["programs/distance/distsum.cpp", ...],
     "ranges": [offset, file, line, column, offset, file, line, column, ...]}

An offset is counted from the start of the module, as a browser's stack
frames give it ("wasm-function[7]:0x2d1"); a range lasts to the next
offset; the column is where the operation's operator or name begins (0
when the compiler gives none), and a file of -1 marks code that is no
statement of the program's (the console's, the C library's). Code inlined
from a console header into a function of the program (cout << endl)
belongs to the program's line before it, the statement it was inlined into.

The compiler names a source as it was given and as the build maps it: an
absolute path, a path relative to the compilation folder, a folder mapped
away (-ffile-prefix-map, "./source/NAME-VERSION/programs/..."); and
llvm-dwarfdump writes a byte outside ASCII as an octal escape. A path is
the program's when, from one of its folders named "programs" on, it names
a file of SOURCE_ROOT/programs/, however the part before it reads.

Exit status: 0, or 1 with the reason on standard error, among them a
table that names none of the program's files (the page could then name
no statement at all).
"""
import argparse
import json
import os
import re
import subprocess
import sys

CODE_SECTION = 10
PROGRAMS = "programs"
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
SIMPLE_ESCAPES = {"\\": b"\\", '"': b'"', "n": b"\n", "t": b"\t", "r": b"\r"}


class TableError(Exception):
    pass


def leb128(data, at):
    value, shift = 0, 0
    while True:
        if at >= len(data):
            raise TableError("a number runs past the end of the module")
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def code_section(data):
    """Where the code section's contents start in the module, and the
    contents themselves."""
    if data[:4] != b"\0asm":
        raise TableError("not a WebAssembly module")
    at = 8
    while at < len(data):
        section = data[at]
        size, start = leb128(data, at + 1)
        if section == CODE_SECTION:
            return start, data[start : start + size]
        at = start + size
    raise TableError("the module has no code")


def decoded(text):
    """A string as llvm-dwarfdump quotes it, its escapes undone: a byte
    outside ASCII is written as three octal digits (\\303\\274 for ü)."""
    value = bytearray()
    i = 0
    while i < len(text):
        if text[i] != "\\" or i + 1 == len(text):
            value += text[i].encode()
            i += 1
        elif re.fullmatch(r"[0-7]{3}", text[i + 1 : i + 4]):
            value.append(int(text[i + 1 : i + 4], 8))
            i += 4
        else:
            value += SIMPLE_ESCAPES.get(text[i + 1], text[i : i + 2].encode())
            i += 2
    return value.decode("utf-8", errors="surrogateescape")


def last_quoted(line):
    """The last quoted string of a line of the listing, decoded: DWARF 5
    writes where a string is kept before it (.debug_line_str[0x..] = "...")."""
    found = QUOTED.findall(line)
    return decoded(found[-1]) if found else ""


def line_sequences(listing):
    """Each sequence of the listing's line tables (llvm-dwarfdump
    --debug-line), as its rows: the code address, the source file's path,
    the line and column, and whether the row ends the sequence (the first
    address after its code)."""
    sequences = [[]]
    directories, files = {}, {}
    number, name = None, ""
    for line in listing.splitlines():
        line = line.strip()
        if line.startswith("debug_line["):
            directories, files = {}, {}
        elif line.startswith("include_directories["):
            directories[int(line.split("[")[1].split("]")[0])] = last_quoted(line)
        elif line.startswith("file_names["):
            number = int(line.split("[")[1].split("]")[0])
        elif line.startswith("name: "):
            name = last_quoted(line)
        elif line.startswith("dir_index: "):
            # Index 0 of DWARF 4 is the compilation folder, which the table
            # does not list: the name stays relative to it.
            directory = directories.get(int(line.split()[1]), "")
            files[number] = os.path.normpath(os.path.join(directory, name))
        elif line.startswith("0x"):
            fields = line.split()
            ends = "end_sequence" in fields
            sequences[-1].append(
                (int(fields[0], 16), files.get(int(fields[3]), ""), int(fields[1]), int(fields[2]), ends)
            )
            if ends:
                sequences.append([])
    # Code that the linker left out keeps its line table, at addresses from
    # 0, over the code that is there: such sequences are dropped. Code that
    # is there never starts at 0, where the code section's count of
    # functions is.
    return [rows for rows in sequences if rows and rows[0][0] > 0]


def program_file(path, source_root):
    """The path of the program's file, relative to the source root
    ("programs/distance/distance.h"), that a path of the DWARF names, or
    None for a file that is not the program's."""
    parts = path.replace("\\", "/").split("/")
    for at in range(len(parts) - 1, -1, -1):
        if parts[at] != PROGRAMS:
            continue
        relative = "/".join(parts[at:])
        if os.path.isfile(os.path.join(source_root, relative)):
            return relative
    return None


def statement_ranges(sequences, code_start, source_root):
    """The line table: the program's files and the ranges of code, each
    with its statement, or with file -1 for code that is no statement of
    the program's."""
    files = []
    ranges = []
    for rows in sorted(sequences):
        # A row of the program's function outside the programs' folder is
        # a console header's code inlined into the statement before it.
        statement = None
        previous = None
        for address, path, line, column, ends in rows:
            if ends:
                statement = None
            elif line > 0 and (relative := program_file(path, source_root)) is not None:
                statement = (relative, line, column)
            if statement == previous and ranges:
                continue
            previous = statement
            if statement is None:
                ranges += [code_start + address, -1, 0, 0]
                continue
            if statement[0] not in files:
                files.append(statement[0])
            ranges += [code_start + address, files.index(statement[0]), statement[1], statement[2]]
    return {"files": files, "ranges": ranges}


def line_table(module, debug_module, listing, source_root):
    """The table of the module from its debug module's listing; refused
    when the two modules' code differs or no row names a program's file."""
    code_start, code = code_section(module)
    _, debug_code = code_section(debug_module)
    # The DWARF describes the module's code only if that code is the same.
    if code != debug_code:
        raise TableError("its code differs from its debug module's")
    sequences = line_sequences(listing)
    table = statement_ranges(sequences, code_start, source_root)
    if not table["files"]:
        # The files in a folder named programs say how the compiler named them.
        named = sorted({path for rows in sequences for _, path, *_ in rows if PROGRAMS in path.split(os.sep)})
        raise TableError(
            f"the line table names none of the program's files under {os.path.join(source_root, PROGRAMS)}; "
            f"the DWARF names {', '.join(named) if named else 'no file in a folder named programs'}"
        )
    return table


def main(arguments):
    parser = argparse.ArgumentParser(description="A program's line table for the web page, from its DWARF.")
    parser.add_argument("module", help="the program's .wasm")
    parser.add_argument("debug_module", help="its DWARF, the .debug.wasm beside it")
    parser.add_argument("source_root", help="the folder that holds programs/")
    parser.add_argument("output", help="the .lines.json to write")
    options = parser.parse_args(arguments)
    dwarfdump = os.environ.get("LLVM_DWARFDUMP", "llvm-dwarfdump")
    program = os.path.basename(options.module).removesuffix(".wasm")
    try:
        with open(options.module, "rb") as f:
            module = f.read()
        with open(options.debug_module, "rb") as f:
            debug_module = f.read()
        listing = subprocess.run(
            [dwarfdump, "--debug-line", options.debug_module], check=True, capture_output=True
        ).stdout.decode("utf-8", errors="surrogateescape")
        table = line_table(module, debug_module, listing, os.path.abspath(options.source_root))
        with open(options.output, "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(table, separators=(",", ":")) + "\n")
    except (OSError, subprocess.CalledProcessError, TableError) as error:
        print(f"line_table.py: {program}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
