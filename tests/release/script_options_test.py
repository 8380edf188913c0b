#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The scripts' own arguments: JOBS as scripts/jobs.sh reads it for every
build script, and the options of scripts/web.sh, each refused before
anything is built or installed."""

import os
import subprocess
import unittest
from pathlib import Path

TREE = Path(__file__).resolve().parents[2]


def run(command, jobs=None):
    environment = {key: value for key, value in os.environ.items() if key != "JOBS"}
    if jobs is not None:
        environment["JOBS"] = jobs
    return subprocess.run(command, cwd=TREE, capture_output=True, text=True, env=environment, timeout=60)


class JobsTest(unittest.TestCase):
    def test_the_number_given_or_every_core(self):
        every_core = str(len(os.sched_getaffinity(0)))
        for jobs, wanted in [(None, every_core), ("", every_core), ("1", "1"), ("3", "3"), ("64", "64")]:
            with self.subTest(jobs=jobs):
                result = run(["scripts/jobs.sh"], jobs)
                self.assertEqual((result.returncode, result.stdout.strip()), (0, wanted))

    def test_refused_before_anything_is_built(self):
        commands = [["scripts/jobs.sh"], ["./test.sh"], ["./run.sh", "distsum"], ["scripts/verify.sh", "clang"]]
        for command in commands:
            for jobs in ["0", "two", "2.5", "-1", "03", "4 "]:
                with self.subTest(command=command, jobs=jobs):
                    result = run(command, jobs)
                    self.assertEqual(result.returncode, 2)
                    self.assertIn("JOBS must be a whole number of at least 1", result.stderr)
                    self.assertEqual(result.stdout, "")


class WebOptionsTest(unittest.TestCase):
    def test_bad_options_refused_with_the_usage(self):
        for options in [
            ["--port"],
            ["--serve", "--port", "0"],
            ["--serve", "--port", "65536"],
            ["--serve", "--port", "80x"],
            ["--serve", "--port="],
            ["--serve", "--bind"],
            ["--serve", "--bind="],
            ["--serve", "--frob"],
            ["distsum"],
        ]:
            with self.subTest(options=options):
                result = run(["scripts/web.sh", *options])
                self.assertEqual(result.returncode, 2)
                self.assertIn("usage: scripts/web.sh [--serve [--bind ADDRESS] [--port N]]", result.stderr)


if __name__ == "__main__":
    unittest.main()
