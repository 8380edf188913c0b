#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The statements of a program's WebAssembly, for the web page's record.

Reads the DWARF that the build puts beside the module (-gseparate-dwarf)
and writes, as JSON, which statement of the program's own sources (the
files under programs/) each stretch of the module's code belongs to:

    {"files": ["programs/distance/distsum.cpp", ...],
     "ranges": [offset, file, line, column, offset, file, line, column, ...]}

An offset is counted from the start of the module, as a browser's stack
frames give it ("wasm-function[7]:0x2d1"); a range lasts to the next
offset; the column is where the operation's operator or name begins (0
when the compiler gives none), and a file of -1 marks code that is no statement of the program's
(the console's, the C library's). Code inlined from a console header into
a function of the program (cout << endl) belongs to the program's line
before it, the statement it was inlined into.

Usage: line_table.py MODULE DEBUG_MODULE SOURCE_ROOT OUTPUT
"""
import json
import os
import subprocess
import sys

CODE_SECTION = 10


def leb128(data, at):
    value, shift = 0, 0
    while True:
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
        raise ValueError("not a WebAssembly module")
    at = 8
    while at < len(data):
        section, size_at = data[at], at + 1
        size, start = leb128(data, size_at)
        if section == CODE_SECTION:
            return start, data[start : start + size]
        at = start + size
    raise ValueError("the module has no code")


def line_rows(dwarfdump, debug_module):
    """Each sequence of the DWARF line tables, as its rows: the code
    address, the source file's path, the line and column, and whether the row ends
    the sequence (the first address after its code)."""
    listing = subprocess.run(
        [dwarfdump, "--debug-line", debug_module], check=True, capture_output=True, text=True
    ).stdout
    sequences = [[]]
    directories, files = {}, {}
    name = None
    for line in listing.splitlines():
        line = line.strip()
        if line.startswith("debug_line["):
            directories, files = {}, {}
        elif line.startswith("include_directories["):
            index, _, path = line.partition("] = ")
            directories[int(index.split("[")[1])] = path.strip('"')
        elif line.startswith("file_names["):
            number = int(line.split("[")[1].split("]")[0])
        elif line.startswith("name: "):
            name = line[len("name: ") :].strip('"')
        elif line.startswith("dir_index: "):
            directory = directories.get(int(line.split()[1]), "")
            files[number] = os.path.normpath(os.path.join(directory, name))
        elif line.startswith("0x"):
            fields = line.split()
            ends = "end_sequence" in fields
            sequences[-1].append((int(fields[0], 16), files.get(int(fields[3]), ""), int(fields[1]), int(fields[2]), ends))
            if ends:
                sequences.append([])
    # Code that the linker left out keeps its line table, at addresses from
    # 0, over the code that is there: such sequences are dropped. Code that
    # is there never starts at 0, where the code section's count of
    # functions is.
    return [rows for rows in sequences if rows and rows[0][0] > 0]


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: line_table.py MODULE DEBUG_MODULE SOURCE_ROOT OUTPUT")
    module, debug_module, source_root, output = sys.argv[1:]
    dwarfdump = os.environ.get("LLVM_DWARFDUMP", "llvm-dwarfdump")
    with open(module, "rb") as f:
        code_start, code = code_section(f.read())
    with open(debug_module, "rb") as f:
        _, debug_code = code_section(f.read())
    # The DWARF describes the module's code only if that code is the same.
    if code != debug_code:
        sys.exit(f"{module}: its code differs from {debug_module}'s")
    programs_folder = os.path.join(os.path.abspath(source_root), "programs")
    files = []
    ranges = []
    for rows in sorted(line_rows(dwarfdump, debug_module)):
        # A row of the program's function outside the programs' folder is
        # a console header's code inlined into the statement before it.
        statement = None
        previous = None
        for address, path, line, column, ends in rows:
            if ends:
                statement = None
            elif path.startswith(programs_folder + os.sep) and line > 0:
                statement = (os.path.relpath(path, source_root), line, column)
            if statement == previous and ranges:
                continue
            previous = statement
            if statement is None:
                ranges += [code_start + address, -1, 0, 0]
                continue
            if statement[0] not in files:
                files.append(statement[0])
            ranges += [code_start + address, files.index(statement[0]), statement[1], statement[2]]
    with open(output, "w") as f:
        json.dump({"files": files, "ranges": ranges}, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
