#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""programs/programs.txt is the one list of programs: every other place
that names the programs must agree with it.

    python3 tests/programs/program_list_test.py SOURCE_DIR [BUILT_PROGRAM...]
    python3 tests/programs/program_list_test.py --self-check SOURCE_DIR

Checks the list's own form; the README's table (name, folder and what it
shows, in the list's order); the user's guide's table (the names, in
order); each program's source, FOLDER/NAME.cpp, and no source of a
program that is not listed; each program's manual page, man/NAME.1.in,
and no page of a program that is not listed; the programs that CMake
built from the list, when given; the programs of the benchmarks' typical
inputs and of the model's differential test; the package's description,
which names each program; and the count of programs where the README, the
user's guide, the package and the overview page write it as a word.
Prints each disagreement and exits with status 1 if there is one.

--self-check breaks a copy of those files in each way that the checks must
find, one at a time, and fails when a check stays silent.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

NUMBER_WORDS = [
    "zero",
    "one",
    "two",
    "three",
    "four",
    "five",
    "six",
    "seven",
    "eight",
    "nine",
    "ten",
    "eleven",
    "twelve",
    "thirteen",
    "fourteen",
    "fifteen",
    "sixteen",
    "seventeen",
    "eighteen",
    "nineteen",
    "twenty",
]
# The commands that have a manual page but are not programs of the list.
OTHER_PAGES = {"realform"}


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def read_list(root, faults):
    """The list's entries as (name, folder, what it shows)."""
    entries = []
    for number, line in enumerate(read(root, "programs/programs.txt").split("\n"), 1):
        if line == "" or line.startswith("#"):
            continue
        fields = line.split("\t")
        if (
            len(fields) != 3
            or not re.fullmatch(r"[a-z0-9_]+", fields[0])
            or not re.fullmatch(r"[a-z0-9_]+", fields[1])
            or fields[2].strip() != fields[2]
            or not fields[2]
        ):
            faults.append(f"programs/programs.txt:{number}: not NAME<TAB>FOLDER<TAB>WHAT IT SHOWS: {line!r}")
            continue
        entries.append(tuple(fields))
    names = [name for name, _, _ in entries]
    for name in sorted({n for n in names if names.count(n) > 1}):
        faults.append(f"programs/programs.txt: {name} listed more than once")
    return entries


def table_rows(text, header):
    """The rows of the Markdown table under the header line, as lists of cells."""
    lines = text.split("\n")
    if header not in lines:
        return None
    rows = []
    for line in lines[lines.index(header) + 2 :]:
        if not line.startswith("|"):
            break
        rows.append([cell.strip() for cell in line.strip("|").split("|")])
    return rows


def compare(faults, where, expected, found):
    """Each row where found differs from expected, told by its number."""

    def shown(row):
        return "nothing" if row is None else " | ".join(row) if isinstance(row, list) else row

    for i in range(max(len(expected), len(found))):
        e = expected[i] if i < len(expected) else None
        f = found[i] if i < len(found) else None
        if e != f:
            faults.append(f"{where}, row {i + 1}: {shown(f)}, where the list gives {shown(e)}")


def check_readme(root, entries, faults):
    rows = table_rows(read(root, "README.md"), "| program | folder | what it shows |")
    if rows is None:
        faults.append("README.md: no table of the programs")
        return
    expected = [[f"`{name}`", f"`programs/{folder}/`", what] for name, folder, what in entries]
    compare(faults, "README.md's table", expected, rows)


def check_user_guide(root, entries, faults):
    rows = table_rows(read(root, "docs/user-guide.md"), "| program | what it shows |")
    if rows is None:
        faults.append("docs/user-guide.md: no table of the programs")
        return
    names = [row[0].strip("`") for row in rows if row[0].strip("`") not in OTHER_PAGES]
    compare(faults, "docs/user-guide.md's table", [name for name, _, _ in entries], names)


def check_sources(root, entries, faults):
    sources = {f"programs/{folder}/{name}.cpp" for name, folder, _ in entries}
    for source in sorted(sources):
        if not os.path.isfile(os.path.join(root, source)):
            faults.append(f"{source}: listed, but there is no such source")
    present = {os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "programs", "*", "*.cpp"))}
    for source in sorted(present - sources):
        faults.append(f"{source}: a program's source that the list does not name")


def check_pages(root, entries, faults):
    names = {name for name, _, _ in entries}
    for name in sorted(names):
        if not os.path.isfile(os.path.join(root, "man", f"{name}.1.in")):
            faults.append(f"man/{name}.1.in: listed, but there is no such manual page")
    pages = {os.path.basename(p)[: -len(".1.in")] for p in glob.glob(os.path.join(root, "man", "*.1.in"))}
    for page in sorted(pages - names - OTHER_PAGES):
        faults.append(f"man/{page}.1.in: a manual page of a program that the list does not name")


def check_named_elsewhere(root, entries, faults):
    names = {name for name, _, _ in entries}
    for line in read(root, "bench/typical_inputs").split("\n"):
        if line and not line.startswith("#") and line.split()[0] not in names:
            faults.append(f"bench/typical_inputs: {line.split()[0]} is not a listed program")
    modelled = subprocess.run(
        [sys.executable, os.path.join(root, "tests/oracle/differential.py"), "--list"],
        capture_output=True,
        text=True,
        check=True,
    ).stdout.split()
    for name in modelled:
        if name not in names:
            faults.append(f"tests/oracle/differential.py --list: {name} is not a listed program")
    control = read(root, "debian/control")
    description = control[control.index("Description:") :]
    for name, _, _ in entries:
        if not re.search(rf"\b{name}\b", description):
            faults.append(f"debian/control: the description does not name {name}")


def check_counts(root, entries, faults):
    count = NUMBER_WORDS[len(entries)] if len(entries) < len(NUMBER_WORDS) else str(len(entries))
    for path in ["README.md", "docs/user-guide.md", "debian/control", "man/german-datatype-demos.7.in"]:
        for match in re.finditer(r"\b(\w+) (?:small )?(?:German )?console programs", read(root, path)):
            if match.group(1).lower() in NUMBER_WORDS and match.group(1).lower() != count:
                faults.append(f'{path}: "{match.group(0)}", where the list has {count}')


def disagreements(root, built=()):
    faults = []
    entries = read_list(root, faults)
    check_readme(root, entries, faults)
    check_user_guide(root, entries, faults)
    check_sources(root, entries, faults)
    check_pages(root, entries, faults)
    if built:
        compare(faults, "the programs CMake built", [name for name, _, _ in entries], list(built))
    check_named_elsewhere(root, entries, faults)
    check_counts(root, entries, faults)
    return entries, faults


def write(root, path, text):
    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
        f.write(text)


def edit(root, path, old, new):
    text = read(root, path)
    assert old in text, (path, old)
    write(root, path, text.replace(old, new, 1))


def swap_lines(root, path, first, second):
    lines = read(root, path).split("\n")
    i = next(n for n, line in enumerate(lines) if line.startswith(first))
    j = next(n for n, line in enumerate(lines) if line.startswith(second))
    lines[i], lines[j] = lines[j], lines[i]
    write(root, path, "\n".join(lines))


LIST = "programs/programs.txt"
# Each way of breaking the copy, and a part of the fault that must be told.
BREAKAGES = [
    (
        "a description changed in the README",
        lambda r: edit(r, "README.md", "three lines of repeated characters |", "three lines |"),
        "README.md's table",
    ),
    ("a program renamed in the list", lambda r: edit(r, LIST, "itemcopy\tparts", "itemcopyx\tparts"), "no such source"),
    (
        "two programs swapped in the list",
        lambda r: swap_lines(r, LIST, "itemcopy\t", "itemclass\t"),
        "README.md's table",
    ),
    (
        "a program listed without its source, page or rows",
        lambda r: edit(r, LIST, "rulelines\t", "extra\tlines\ta new program\nrulelines\t"),
        "no such manual page",
    ),
    (
        "the count no longer ten",
        lambda r: edit(r, LIST, "rulelines\t", "extra\tlines\ta new program\nrulelines\t"),
        "where the list has eleven",
    ),
    (
        "a source that the list does not name",
        lambda r: write(r, "programs/lines/extra.cpp", ""),
        "programs/lines/extra.cpp: a program's source",
    ),
    (
        "a manual page that the list does not name",
        lambda r: write(r, "man/extra.1.in", ""),
        "man/extra.1.in: a manual page",
    ),
    (
        "a line with blanks instead of tabs",
        lambda r: edit(r, LIST, "weekgap\tweekday\t", "weekgap weekday "),
        "not NAME<TAB>FOLDER",
    ),
    (
        "a program listed twice",
        lambda r: edit(r, LIST, "rulelines\t", "weekgap\tweekday\tagain\nrulelines\t"),
        "listed more than once",
    ),
    (
        "the package's description without a program",
        lambda r: edit(r, "debian/control", "(weekgap)", "(a program)"),
        "does not name weekgap",
    ),
    (
        "the user's guide's rows out of order",
        lambda r: edit(r, "docs/user-guide.md", "| `rulelines` |", "| `rulelinez` |"),
        "docs/user-guide.md's table",
    ),
    (
        "typical input for a program that is not listed",
        lambda r: edit(r, "bench/typical_inputs", "distmethods  ", "distmethodz  "),
        "distmethodz is not a listed",
    ),
]


def self_check(source):
    failures = 0
    for what, breakage, told in BREAKAGES:
        with tempfile.TemporaryDirectory() as root:
            for path in ["programs", "man", "docs", "bench", "debian", "tests/oracle"]:
                shutil.copytree(
                    os.path.join(source, path),
                    os.path.join(root, path),
                    ignore=shutil.ignore_patterns("__pycache__", "*.mjs"),
                )
            shutil.copy(os.path.join(source, "README.md"), root)
            if disagreements(root)[1]:
                print(f"the unbroken copy already disagrees: {disagreements(root)[1]}")
                return 1
            breakage(root)
            faults = disagreements(root)[1]
            if not any(told in fault for fault in faults):
                print(f'not found: {what} (expected "{told}", got {faults})')
                failures += 1
    print(f"{len(BREAKAGES)} breakages, {failures} not found")
    return 1 if failures else 0


def main():
    if sys.argv[1] == "--self-check":
        return self_check(sys.argv[2])
    entries, faults = disagreements(sys.argv[1], sys.argv[2:])
    for fault in faults:
        print(fault)
    print(f"{len(entries)} programs listed, {len(faults)} disagreements")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
