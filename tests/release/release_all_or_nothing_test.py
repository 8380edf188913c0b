#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""scripts/release.sh all or nothing: a release that fails leaves dist/
empty, never the files of an earlier release or a part of this one; and a
second release.sh in the same tree while one runs says so and stops,
changing nothing."""

import fcntl
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

TREE = Path(__file__).resolve().parents[2]
RELEASE = TREE / "scripts" / "release.sh"
# What dist/ of an earlier release holds: a set that looks complete.
EARLIER_RELEASE = [
    "SHA256SUMS",
    "release-note.md",
    "german-datatype-demos-1.0.tar.gz",
    "german-datatype-demos-1.0-win64.zip",
    "german-datatype-demos-1.0-site.zip",
    "german-datatype-demos_1.0_amd64.deb",
    "german-datatype-demos-dbgsym_1.0_amd64.deb",
]


def put_earlier_release(tree):
    (tree / "dist").mkdir(parents=True)
    for name in EARLIER_RELEASE:
        (tree / "dist" / name).write_text("an earlier release\n")


def path_without_emscripten(farm):
    """PATH with every folder as it is but those holding Emscripten's
    commands, which are given as a folder of links to all their other
    commands."""
    folders = []
    for folder in os.environ["PATH"].split(os.pathsep):
        if not (Path(folder) / "emcc").exists():
            folders.append(folder)
            continue
        copy = farm / str(len(folders))
        copy.mkdir(parents=True)
        for command in Path(folder).iterdir():
            if command.name.startswith("em") and "emscripten" in str(command.resolve()):
                continue
            (copy / command.name).symlink_to(command)
        folders.append(str(copy))
    return os.pathsep.join(folders)


class LockTest(unittest.TestCase):
    def test_a_second_run_says_so_and_stops(self):
        with tempfile.TemporaryDirectory() as work:
            # release.sh alone in a tree of its own: should the lock not
            # hold, it would stop on the missing scripts, with another
            # message.
            tree = Path(work) / "Jürgen Ü"
            (tree / "scripts").mkdir(parents=True)
            shutil.copy(RELEASE, tree / "scripts" / "release.sh")
            (tree / "build").mkdir()
            put_earlier_release(tree)
            with open(tree / "build" / "release.lock", "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                result = subprocess.run(
                    ["bash", tree / "scripts" / "release.sh"], capture_output=True, text=True, timeout=60
                )
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("another release is being made in this tree", result.stderr)
            self.assertEqual(sorted(os.listdir(tree / "dist")), sorted(EARLIER_RELEASE))
            self.assertEqual(sorted(os.listdir(tree / "build")), ["release.lock"])


@unittest.skipUnless((TREE / ".git").exists(), "not a git work tree: no commit to clone")
class MissingToolTest(unittest.TestCase):
    def test_dist_is_left_empty(self):
        with tempfile.TemporaryDirectory() as work:
            clone = Path(work) / "Jürgen Ü" / "clone"
            subprocess.run(["git", "clone", "-q", "--no-local", TREE, clone], check=True, timeout=120)
            # Nothing installed: a tool that is missing stays missing.
            (clone / "scripts" / "setup.sh").write_text("#!/bin/sh\nexit 0\n")
            subprocess.run(
                [
                    "git",
                    "-C",
                    clone,
                    "-c",
                    "user.name=test",
                    "-c",
                    "user.email=test@localhost",
                    "commit",
                    "-q",
                    "-a",
                    "-m",
                    "setup.sh installs nothing",
                ],
                check=True,
            )
            put_earlier_release(clone)
            environment = dict(os.environ, PATH=path_without_emscripten(Path(work) / "path"), JOBS="1")
            result = subprocess.run(
                ["bash", clone / "scripts" / "release.sh"], capture_output=True, text=True, env=environment, timeout=240
            )
            self.assertNotEqual(result.returncode, 0, result.stdout)
            self.assertIn("release.sh: the web page failed", result.stderr)
            self.assertIn("emcmake", result.stderr)
            self.assertEqual(os.listdir(clone / "dist"), [])


if __name__ == "__main__":
    unittest.main()
