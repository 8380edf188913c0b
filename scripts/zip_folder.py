#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs a folder into a zip that is the same bytes wherever and whenever
it is made: its members in order of their paths, at the top of the zip
(no folder around them), each with the time of SOURCE_DATE_EPOCH (the
commit's) and the mode 644 or 755, no owner.

    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) zip_folder.py FOLDER ZIP

Exit status: 0, or 1 with the reason on standard error.
"""

import argparse
import os
import sys
import time
import zipfile
from pathlib import Path


class ZipError(Exception):
    pass


def member_time(environment):
    """The members' time: SOURCE_DATE_EPOCH's, as a zip keeps it."""
    if "SOURCE_DATE_EPOCH" not in environment:
        raise ZipError("SOURCE_DATE_EPOCH is not set")
    try:
        epoch = int(environment["SOURCE_DATE_EPOCH"])
    except ValueError:
        raise ZipError(f"SOURCE_DATE_EPOCH is not a number of seconds: {environment['SOURCE_DATE_EPOCH']!r}") from None
    # A zip's times are local times without a zone, in steps of two seconds,
    # from 1980 on.
    return time.gmtime(max(epoch, 315532800))[:6]


def files_of(folder):
    """The folder's files, in order of their paths."""
    files = sorted(path for path in folder.rglob("*") if path.is_file())
    if not files:
        raise ZipError(f"{folder} holds no file")
    return files


def write_zip(archive, folder, files, date_time):
    with zipfile.ZipFile(archive, "w") as packed:
        for path in files:
            member = zipfile.ZipInfo(path.relative_to(folder).as_posix(), date_time)
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            member.external_attr = (0o100000 | mode) << 16
            member.create_system = 3
            member.compress_type = zipfile.ZIP_DEFLATED
            packed.writestr(member, path.read_bytes(), compresslevel=9)


def main(arguments):
    parser = argparse.ArgumentParser(description="Packs a folder into a zip of the same bytes wherever it is made.")
    parser.add_argument("folder", type=Path, help="the folder whose files the zip holds")
    parser.add_argument("archive", type=Path, help="the zip to write")
    options = parser.parse_args(arguments)
    try:
        date_time = member_time(os.environ)
        files = files_of(options.folder)
        write_zip(options.archive, options.folder, files, date_time)
    except (OSError, ZipError) as error:
        print(f"zip_folder.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
