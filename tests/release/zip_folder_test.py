#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The release's zips (scripts/zip_folder.py): the same bytes from the same
files whatever their times, modes beyond the executable bit, or the order
the file system lists them in; members in order at the top, with the
commit's time."""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

ZIP_FOLDER = Path(__file__).resolve().parents[2] / "scripts" / "zip_folder.py"
FILES = {
    "index.html": b"<!DOCTYPE html>\n",
    "programs/distsum.js": b"// distsum\n" * 100,
    "bin/distsum.exe": b"MZ" + bytes(range(256)),
    "README.txt": b"German datatype demos\r\n",
}
COMMIT_TIME = 1798214400  # 2026-12-25 16:00:00 UTC


def make_folder(root, order, mtime, mode):
    for name in order:
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(FILES[name])
        path.chmod(0o755 if name.endswith(".exe") else mode)
        os.utime(path, (mtime, mtime))
    return root


def zip_folder(folder, archive, epoch=COMMIT_TIME):
    environment = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
    if epoch is not None:
        environment["SOURCE_DATE_EPOCH"] = str(epoch)
    return subprocess.run(
        [sys.executable, str(ZIP_FOLDER), str(folder), str(archive)],
        capture_output=True,
        text=True,
        env=environment,
        timeout=60,
    )


class ZipFolderTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.root = Path(self.work.name)

    def tearDown(self):
        self.work.cleanup()

    def test_the_same_bytes_from_other_times_modes_and_orders(self):
        first = make_folder(self.root / "a", list(FILES), 1000000000, 0o644)
        second = make_folder(self.root / "the second" / "b", list(reversed(FILES)), 1700000000, 0o600)
        for folder, archive in [(first, "a.zip"), (second, "b.zip")]:
            self.assertEqual(zip_folder(folder, self.root / archive).returncode, 0)
        self.assertEqual((self.root / "a.zip").read_bytes(), (self.root / "b.zip").read_bytes())

    def test_members_in_order_at_the_top_with_the_commit_time(self):
        folder = make_folder(self.root / "site", list(FILES), 1000000000, 0o644)
        self.assertEqual(zip_folder(folder, self.root / "site.zip").returncode, 0)
        with zipfile.ZipFile(self.root / "site.zip") as packed:
            members = packed.infolist()
            self.assertEqual([member.filename for member in members], sorted(FILES))
            for member in members:
                with self.subTest(member=member.filename):
                    self.assertEqual(packed.read(member), FILES[member.filename])
                    self.assertEqual(member.date_time, (2026, 12, 25, 16, 0, 0))
                    mode = 0o755 if member.filename.endswith(".exe") else 0o644
                    self.assertEqual(member.external_attr >> 16, 0o100000 | mode)
                    self.assertEqual(member.extra, b"")

    def test_refuses_without_a_date_or_files(self):
        folder = make_folder(self.root / "site", list(FILES), 1000000000, 0o644)
        (self.root / "empty").mkdir()
        for folder, epoch, message in [
            (folder, None, "SOURCE_DATE_EPOCH is not set"),
            (folder, "yesterday", "SOURCE_DATE_EPOCH is not a number of seconds"),
            (self.root / "empty", COMMIT_TIME, "holds no file"),
        ]:
            with self.subTest(message=message):
                result = zip_folder(folder, self.root / "out.zip", epoch)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
