#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The classroom server (scripts/serve_site.py) on a small site of its own:
compressed answers where the browser accepts them, the types, the hosting
headers, nothing from outside the site, the address and port it is given,
Ctrl-C."""

import gzip
import http.client
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SERVER = Path(__file__).resolve().parents[2] / "scripts" / "serve_site.py"
POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; base-uri 'none'"
INDEX = f'<!DOCTYPE html><meta http-equiv="Content-Security-Policy" content="{POLICY}"><p>page</p>'.encode()
SCRIPT = b"console.log('the programs');\n" * 200
MODULE = b"\0asm\1\0\0\0" + bytes(range(256))


def make_site(folder):
    """A site and its compressed copy, as scripts/web.sh makes them; the
    module has no compressed copy, and a file beside the site must stay
    out of reach."""
    site, compressed = folder / "web", folder / "web-gzip"
    for name, content, packed in [
        ("index.html", INDEX, True),
        ("programs/distsum.js", SCRIPT, True),
        ("module.wasm", MODULE, False),
    ]:
        for root, data in [(site, content), (compressed, gzip.compress(content, mtime=0))]:
            if root is compressed and not packed:
                continue
            file = root / (name + (".gz" if root is compressed else ""))
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_bytes(data)
    (folder / "secret.txt").write_text("not the site's\n")
    return site, compressed


def free_port(address):
    with socket.socket() as probe:
        probe.bind((address, 0))
        return probe.getsockname()[1]


class Server:
    """serve_site.py started on ADDRESS and PORT, with the lines it printed
    before serving."""

    def __init__(self, site, compressed, address, port):
        self.process = subprocess.Popen(
            [sys.executable, str(SERVER), str(site), str(compressed), address, str(port)],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
        )
        self.lines = []
        while not self.lines or self.lines[-1] != "Ctrl-C stops it.":
            line = self.process.stdout.readline()
            if not line:
                raise AssertionError(f"the server ended: {self.lines}")
            self.lines.append(line.rstrip("\n"))
        self.urls = [line.strip() for line in self.lines if line.startswith("  http://")]

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        rest = self.process.communicate(timeout=10)[0]
        return self.process.returncode, rest


def get(address, port, path, headers=None):
    connection = http.client.HTTPConnection(address, port, timeout=10)
    connection.request("GET", path, headers=headers or {})
    response = connection.getresponse()
    body = response.read()
    connection.close()
    return response, body


class ServeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.site, cls.compressed = make_site(Path(cls.folder.name))
        cls.port = free_port("127.0.0.1")
        cls.server = Server(cls.site, cls.compressed, "127.0.0.1", cls.port)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def test_answers(self):
        # path, Accept-Encoding, type, whether gzip, the content
        cases = [
            ("/programs/distsum.js", "gzip, deflate, br", "text/javascript; charset=utf-8", True, SCRIPT),
            ("/programs/distsum.js", "deflate", "text/javascript; charset=utf-8", False, SCRIPT),
            ("/programs/distsum.js", "gzip;q=0", "text/javascript; charset=utf-8", False, SCRIPT),
            ("/programs/distsum.js", "br;q=1.0, gzip;q=0.5", "text/javascript; charset=utf-8", True, SCRIPT),
            ("/programs/distsum.js", "*", "text/javascript; charset=utf-8", True, SCRIPT),
            ("/programs/distsum.js?program=distsum", "", "text/javascript; charset=utf-8", False, SCRIPT),
            ("/", "gzip", "text/html; charset=utf-8", True, INDEX),
            ("/index.html?program=distsum&input=5%0A", "", "text/html; charset=utf-8", False, INDEX),
            ("/module.wasm", "gzip", "application/wasm", False, MODULE),
        ]
        for path, encoding, content_type, compressed, content in cases:
            with self.subTest(path=path, encoding=encoding):
                response, body = get("127.0.0.1", self.port, path, {"Accept-Encoding": encoding})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), content_type)
                self.assertEqual(response.getheader("Content-Encoding"), "gzip" if compressed else None)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(gzip.decompress(body) if compressed else body, content)
                if compressed:
                    self.assertLess(len(body), len(content))

    def test_an_unchanged_file_asked_again(self):
        for encoding in ["gzip", ""]:
            with self.subTest(encoding=encoding):
                first, body = get("127.0.0.1", self.port, "/programs/distsum.js", {"Accept-Encoding": encoding})
                tag = first.getheader("ETag")
                again, rest = get(
                    "127.0.0.1", self.port, "/programs/distsum.js", {"Accept-Encoding": encoding, "If-None-Match": tag}
                )
                self.assertEqual((again.status, rest, again.getheader("ETag")), (304, b"", tag))
                other, body_again = get(
                    "127.0.0.1", self.port, "/programs/distsum.js", {"Accept-Encoding": encoding, "If-None-Match": '"0-0"'}
                )
                self.assertEqual((other.status, body_again), (200, body))
        plain = get("127.0.0.1", self.port, "/programs/distsum.js")[0].getheader("ETag")
        packed = get("127.0.0.1", self.port, "/programs/distsum.js", {"Accept-Encoding": "gzip"})[0].getheader("ETag")
        self.assertNotEqual(plain, packed)

    def test_hosting_headers_on_every_answer(self):
        for path in ["/", "/programs/distsum.js", "/module.wasm", "/missing.js"]:
            with self.subTest(path=path):
                response, _ = get("127.0.0.1", self.port, path)
                self.assertEqual(response.getheader("Content-Security-Policy"), f"{POLICY}; frame-ancestors 'none'")
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")

    def test_nothing_outside_the_site(self):
        for path in [
            "/../secret.txt",
            "/%2e%2e/secret.txt",
            "/programs/..%2f..%2fsecret.txt",
            "/programs/..\\..\\secret.txt",
            "/missing.js",
            "/programs",
            "/index.html%00.js",
        ]:
            with self.subTest(path=path):
                response, body = get("127.0.0.1", self.port, path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"not the site's", body)

    def test_prints_the_address_to_open(self):
        self.assertEqual(self.server.urls, [f"http://127.0.0.1:{self.port}/"])


class BindTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.site, self.compressed = make_site(Path(self.folder.name))

    def tearDown(self):
        self.folder.cleanup()

    def test_the_address_given_only(self):
        # 127.0.0.2 is a loopback address of its own on Linux.
        port = free_port("127.0.0.2")
        server = Server(self.site, self.compressed, "127.0.0.2", port)
        try:
            self.assertEqual(server.urls, [f"http://127.0.0.2:{port}/"])
            self.assertEqual(get("127.0.0.2", port, "/")[0].status, 200)
            with self.assertRaises(ConnectionRefusedError):
                get("127.0.0.1", port, "/")
        finally:
            server.stop()

    def test_every_address_of_the_machine(self):
        port = free_port("0.0.0.0")
        server = Server(self.site, self.compressed, "0.0.0.0", port)
        try:
            self.assertIn(f"http://127.0.0.1:{port}/", server.urls)
            for url in server.urls:
                with self.subTest(url=url):
                    host = re.match(r"http://([^:/]+):", url).group(1)
                    self.assertEqual(get(host, port, "/")[0].status, 200)
        finally:
            server.stop()

    def test_ctrl_c_stops_it(self):
        server = Server(self.site, self.compressed, "127.0.0.1", free_port("127.0.0.1"))
        status, rest = server.stop()
        self.assertEqual(status, 0)
        self.assertIn("stopped", rest)
        self.assertNotIn("Traceback", rest)

    def test_a_port_in_use_is_said(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            result = subprocess.run(
                [sys.executable, str(SERVER), str(self.site), str(self.compressed), "127.0.0.1", str(port)],
                capture_output=True,
                text=True,
                timeout=10,
                env=dict(os.environ),
            )
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"cannot listen on 127.0.0.1 port {port}", result.stderr)
        self.assertNotIn("Traceback", result.stderr)


if __name__ == "__main__":
    unittest.main()
