#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs a folder into a zip that is the same bytes wherever and whenever
it is made: its members in order of their paths, at the top of the zip
(no folder around them), each with the time of SOURCE_DATE_EPOCH (the
commit's) and the mode 644 or 755, no owner.

Usage: zip_folder.py FOLDER ZIP
"""

import os
import sys
import time
import zipfile
from pathlib import Path


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    folder, archive = Path(sys.argv[1]), Path(sys.argv[2])
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("zip_folder.py: SOURCE_DATE_EPOCH is not set")
    # A zip's times are local times without a zone, in steps of two seconds,
    # from 1980 on.
    moment = max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800)
    date_time = time.gmtime(moment)[:6]
    files = sorted(path for path in folder.rglob("*") if path.is_file())
    if not files:
        sys.exit(f"zip_folder.py: {folder} holds no file")
    with zipfile.ZipFile(archive, "w") as packed:
        for path in files:
            member = zipfile.ZipInfo(path.relative_to(folder).as_posix(), date_time)
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            member.external_attr = (0o100000 | mode) << 16
            member.create_system = 3
            member.compress_type = zipfile.ZIP_DEFLATED
            packed.writestr(member, path.read_bytes(), compresslevel=9)


if __name__ == "__main__":
    main()
