#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The classroom server (scripts/serve_site.py) on a small site of its own:
compressed answers where the browser accepts them, the types, the hosting
headers, nothing from outside the site, malformed requests and bodies
answered, requests sent together, clients that do not read, leave, stay
idle or send slowly, the address and port it is given, its own folder as
serve.py, Ctrl-C and failures."""

import gzip
import http.client
import re
import resource
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

SERVER = Path(__file__).resolve().parents[2] / "scripts" / "serve_site.py"
POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; base-uri 'none'"
INDEX = f'<!DOCTYPE html><meta http-equiv="Content-Security-Policy" content="{POLICY}"><p>page</p>'.encode()
SCRIPT = b"console.log('the programs');\n" * 200
MODULE = b"\0asm\1\0\0\0" + bytes(range(256))
MANIFEST = b'{"name": "Ten German console programs", "icons": []}\n' + b" " * 400
WORKER = b"self.addEventListener('fetch', () => {});\n" * 20


LICENCE = b"Permission is hereby granted, free of charge, to any person\n" * 20
# Larger than a socket's buffers, and not made smaller by gzip.
LARGE = bytes((index * 7919 + index // 251) % 256 for index in range(4 << 20))
# Larger than the server keeps in memory: read from disk as it goes out.
HUGE = bytes(range(256)) * (68 << 10) + b"end"


def make_site(folder):
    """A site as scripts/web.sh builds it, with licence files, a large file,
    and beside it a folder that must stay out of reach, also through a link
    inside the site that leads there."""
    site = folder / "web"
    for name, content in [
        ("index.html", INDEX),
        ("programs/distsum.js", SCRIPT),
        ("module.wasm", MODULE),
        ("manifest.webmanifest", MANIFEST),
        ("service-worker.js", WORKER),
        ("programs/service-worker.js", WORKER),
        ("xterm/LICENSE", LICENCE),
        ("prism/COPYING", LICENCE),
        ("LICENSE.txt", LICENCE),
        ("large.png", LARGE),
    ]:
        file = site / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)
    (folder / "private").mkdir()
    (folder / "private" / "secret.txt").write_text("not the site's\n")
    (folder / "secret.txt").write_text("not the site's\n")
    (site / "outside").symlink_to(folder / "private")
    (site / "secret-link.txt").symlink_to(folder / "secret.txt")
    (site / "programs" / "inside.js").symlink_to(site / "programs" / "distsum.js")
    return site


def free_port(address):
    with socket.socket() as probe:
        probe.bind((address, 0))
        return probe.getsockname()[1]


def open_file_limit(soft):
    """For a child process: the soft limit on open files set to SOFT."""

    def set_limit():
        resource.setrlimit(resource.RLIMIT_NOFILE, (soft, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))

    return set_limit


def seconds_until_closed(connection, trickle):
    """How long the server keeps CONNECTION open, up to 5 s, while the
    client sends nothing or, where TRICKLE says, a request's byte every
    0.2 s (each read waits less than the time limit)."""
    request = iter(b"GET / HTTP/1.1\r\n" + b"Accept: */*\r\n" * 100)
    connection.settimeout(0.2)
    start = time.monotonic()
    while time.monotonic() - start < 5:
        try:
            if connection.recv(1 << 16) == b"":
                break
        except socket.timeout:
            pass
        except ConnectionResetError:
            break
        try:
            if trickle:
                connection.send(bytes([next(request)]))
        except OSError:
            break
    return time.monotonic() - start


class Server:
    """The server started on SITE with OPTIONS, run as PROGRAM, with the
    lines it printed before serving."""

    def __init__(self, site, *options, program=SERVER, open_files=None):
        self.process = subprocess.Popen(
            [sys.executable, str(program), *[str(option) for option in options], *([str(site)] if site else [])],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            preexec_fn=open_file_limit(open_files) if open_files else None,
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


def exchange(port, request, wait=10):
    """The bytes the server sends for REQUEST until it closes the connection."""
    with socket.create_connection(("127.0.0.1", port), timeout=wait) as connection:
        connection.sendall(request)
        received = b""
        while chunk := connection.recv(1 << 16):
            received += chunk
        return received


class ServeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.site = make_site(Path(cls.folder.name))
        (cls.site / "huge.bin").write_bytes(HUGE)
        cls.port = free_port("127.0.0.1")
        cls.server = Server(cls.site, "--port", cls.port)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def test_answers(self):
        # path, Accept-Encoding, type, whether gzip, the content
        script = "text/javascript; charset=utf-8"
        text = "text/plain; charset=utf-8"
        cases = [
            ("/programs/distsum.js", "gzip, deflate, br", script, True, SCRIPT),
            ("/programs/distsum.js", "deflate", script, False, SCRIPT),
            ("/programs/distsum.js", "gzip;q=0", script, False, SCRIPT),
            ("/programs/distsum.js", "gzip;Q=0", script, False, SCRIPT),
            ("/programs/distsum.js", "gzip; q=0.0", script, False, SCRIPT),
            ("/programs/distsum.js", "GZIP;q=0.000", script, False, SCRIPT),
            ("/programs/distsum.js", "gzip;q=0.001", script, True, SCRIPT),
            ("/programs/distsum.js", "gzip;q=2", script, False, SCRIPT),
            ("/programs/distsum.js", "gzip;q=0, *", script, False, SCRIPT),
            ("/programs/distsum.js", "*;q=0", script, False, SCRIPT),
            ("/programs/distsum.js", "x-gzip", script, True, SCRIPT),
            ("/programs/distsum.js", "br;q=1.0, gzip;q=0.5", script, True, SCRIPT),
            ("/programs/distsum.js", "*", script, True, SCRIPT),
            ("/programs/distsum.js?program=distsum", "", script, False, SCRIPT),
            ("/programs/inside.js", "", script, False, SCRIPT),
            ("/", "gzip", "text/html; charset=utf-8", True, INDEX),
            ("/index.html?program=distsum&input=5%0A", "", "text/html; charset=utf-8", False, INDEX),
            # gzip would not make it smaller
            ("/module.wasm", "gzip", "application/wasm", False, MODULE),
            ("/manifest.webmanifest", "gzip", "application/manifest+json", True, MANIFEST),
            ("/service-worker.js", "", script, False, WORKER),
            ("/xterm/LICENSE", "", text, False, LICENCE),
            ("/prism/COPYING", "gzip", text, True, LICENCE),
            ("/LICENSE.txt", "", text, False, LICENCE),
            ("/large.png", "gzip", "image/png", False, LARGE),
            ("/huge.bin", "gzip", "application/octet-stream", False, HUGE),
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
                    "127.0.0.1",
                    self.port,
                    "/programs/distsum.js",
                    {"Accept-Encoding": encoding, "If-None-Match": '"0-0"'},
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

    def test_the_worker_policy(self):
        """The site's service worker may fetch the site's files, which the
        page's policy allows no script; a file of that name elsewhere in
        the site has the page's policy."""
        for path, expected in [
            ("/service-worker.js", "default-src 'none'; connect-src 'self'"),
            ("/service-worker.js?v=2", "default-src 'none'; connect-src 'self'"),
            ("/programs/service-worker.js", f"{POLICY}; frame-ancestors 'none'"),
            ("/missing-worker.js", f"{POLICY}; frame-ancestors 'none'"),
        ]:
            with self.subTest(path=path):
                response, _ = get("127.0.0.1", self.port, path)
                self.assertEqual(response.getheader("Content-Security-Policy"), expected)

    def test_nothing_outside_the_site(self):
        for path in [
            "/../secret.txt",
            "/%2e%2e/secret.txt",
            "/programs/..%2f..%2fsecret.txt",
            "/programs/..\\..\\secret.txt",
            "/outside/secret.txt",
            "/secret-link.txt",
            "//secret.txt",
            "/missing.js",
            "/programs",
            "/index.html%00.js",
            "/" + "a" * 300,
            "/programs/" + "b" * 300 + "/distsum.js",
        ]:
            with self.subTest(path=path):
                response, body = get("127.0.0.1", self.port, path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"not the site's", body)

    def test_malformed_requests_answered(self):
        # request, the status line's code
        cases = [
            (b"GARBAGE\r\n\r\n", b"400"),
            (b"GET / HTTP/9.x\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1 more\r\n\r\n", b"400"),
            (b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\n\r\n", b"414"),
            (b"\xff\xfe / HTTP/1.1\r\n\r\n", b"501"),
            (b"GET / HTTP/1.1\r\nContent-Length: many\r\n\r\n", b"400"),
            # A head over 64 KiB, in fewer lines than the most headers allowed.
            (b"GET / HTTP/1.1\r\n" + (b"X-Long: " + b"a" * 800 + b"\r\n") * 90 + b"\r\n", b"431"),
        ]
        for request, code in cases:
            with self.subTest(request=request[:40]):
                reply = exchange(self.port, request)
                self.assertEqual(reply.split(b" ")[:2], [b"HTTP/1.1", code])
                self.assertIn(b"\r\nX-Content-Type-Options: nosniff\r\n", reply)

    def test_a_body_is_refused_not_taken_for_a_request(self):
        smuggled = b"GET /LICENSE.txt HTTP/1.1\r\n\r\n"
        for framing in [f"Content-Length: {len(smuggled)}", "Transfer-Encoding: chunked"]:
            with self.subTest(framing=framing):
                reply = exchange(self.port, f"GET / HTTP/1.1\r\n{framing}\r\n\r\n".encode() + smuggled)
                self.assertTrue(reply.startswith(b"HTTP/1.1 413 "), reply[:80])
                self.assertEqual(reply.count(b"HTTP/1.1 "), 1)
                self.assertIn(b"\r\nConnection: close\r\n", reply)

    def test_requests_sent_together_answered_in_turn(self):
        reply = exchange(
            self.port,
            b"GET /programs/distsum.js HTTP/1.1\r\n\r\n"
            b"HEAD /huge.bin HTTP/1.1\r\n\r\n"
            b"GET /xterm/LICENSE HTTP/1.1\r\n\r\n"
            b"GET /missing.js HTTP/1.1\r\nConnection: close\r\n\r\n",
        )
        statuses = re.findall(rb"^HTTP/1.1 ([0-9]+) ", reply, re.MULTILINE)
        self.assertEqual(statuses, [b"200", b"200", b"200", b"404"])
        self.assertIn(b"\r\nContent-Length: %d\r\n" % len(HUGE), reply)
        self.assertIn(SCRIPT + b"HTTP/1.1 200 ", reply)
        self.assertIn(LICENCE + b"HTTP/1.1 404 ", reply)

    def test_a_client_that_does_not_read_holds_no_one_up(self):
        for path in ["/large.png", "/huge.bin"]:
            with self.subTest(path=path), socket.create_connection(("127.0.0.1", self.port)) as stalled:
                # Its reply fills the socket's buffers and waits there.
                stalled.sendall(f"GET {path} HTTP/1.1\r\n\r\n".encode())
                time.sleep(0.2)
                response, body = get("127.0.0.1", self.port, "/xterm/LICENSE")
                self.assertEqual((response.status, body), (200, LICENCE))

    def test_files_on_one_connection_each_at_once(self):
        # The small-packet delay would hold each reply after the first about 40 ms.
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            for path in ["/", "/programs/distsum.js", "/xterm/LICENSE", "/module.wasm"]:
                with self.subTest(path=path):
                    start = time.monotonic()
                    connection.request("GET", path)
                    response = connection.getresponse()
                    response.read()
                    self.assertEqual(response.status, 200)
                    self.assertLess(time.monotonic() - start, 0.03)
        finally:
            connection.close()

    def test_prints_the_address_to_open(self):
        self.assertEqual(self.server.urls, [f"http://127.0.0.1:{self.port}/"])


class OneServerTest(unittest.TestCase):
    """Cases that need a server of their own."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.site = make_site(Path(self.folder.name))

    def tearDown(self):
        self.folder.cleanup()

    def test_the_address_given_only(self):
        # 127.0.0.2 is a loopback address of its own on Linux.
        port = free_port("127.0.0.2")
        server = Server(self.site, "--bind", "127.0.0.2", "--port", port)
        try:
            self.assertEqual(server.urls, [f"http://127.0.0.2:{port}/"])
            self.assertEqual(get("127.0.0.2", port, "/")[0].status, 200)
            with self.assertRaises(ConnectionRefusedError):
                get("127.0.0.1", port, "/")
        finally:
            server.stop()

    def test_every_address_of_the_machine(self):
        port = free_port("0.0.0.0")
        server = Server(self.site, "--bind", "0.0.0.0", "--port", port)
        try:
            self.assertIn(f"http://127.0.0.1:{port}/", server.urls)
            for url in server.urls:
                with self.subTest(url=url):
                    host = re.match(r"http://([^:/]+):", url).group(1)
                    self.assertEqual(get(host, port, "/")[0].status, 200)
        finally:
            server.stop()

    def test_ctrl_c_stops_it(self):
        server = Server(self.site, "--port", free_port("127.0.0.1"))
        status, rest = server.stop()
        self.assertEqual((status, rest), (130, "\nstopped\n"))

    def test_clients_that_leave_mid_download_print_nothing(self):
        port = free_port("127.0.0.1")
        server = Server(self.site, "--port", port)
        try:
            for linger in [False, True] * 10:
                with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
                    if linger:
                        # Closed with a reset rather than a goodbye.
                        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    connection.sendall(b"GET /large.png HTTP/1.1\r\n\r\n")
                    connection.recv(1 << 16)
            self.assertEqual(get("127.0.0.1", port, "/")[0].status, 200)
        finally:
            status, rest = server.stop()
        self.assertEqual((status, rest), (130, "\nstopped\n"))

    def test_slow_or_idle_clients_cut_off(self):
        port = free_port("127.0.0.1")
        server = Server(self.site, "--port", port, "--timeout", 1)
        try:
            for trickle in [False, True]:
                with self.subTest(trickle=trickle), socket.create_connection(("127.0.0.1", port)) as connection:
                    self.assertLess(seconds_until_closed(connection, trickle), 2)
        finally:
            status, rest = server.stop()
        self.assertEqual((status, rest), (130, "\nstopped\n"))

    def test_the_open_file_limit_raised(self):
        server = Server(self.site, "--port", free_port("127.0.0.1"), open_files=256)
        try:
            limits = Path(f"/proc/{server.process.pid}/limits").read_text()
            soft = int(re.search(r"^Max open files\s+(\d+)", limits, re.MULTILINE).group(1))
            self.assertGreater(soft, 1024 + 200)
        finally:
            server.stop()

    def test_its_own_folder_as_serve_py(self):
        shutil.copy(SERVER, self.site / "serve.py")
        port = free_port("127.0.0.1")
        server = Server(None, "--port", port, program=self.site / "serve.py")
        try:
            response, body = get("127.0.0.1", port, "/programs/distsum.js", {"Accept-Encoding": "gzip"})
            self.assertEqual((response.status, gzip.decompress(body)), (200, SCRIPT))
            self.assertEqual(get("127.0.0.1", port, "/serve.py")[1], SERVER.read_bytes())
        finally:
            server.stop()

    def test_failures_are_said(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            # options, exit status, what it says
            cases = [
                (["--port", port, self.site], 1, f"cannot listen on 127.0.0.1 port {port}"),
                (["--port", 0, self.site / "programs"], 1, "index.html"),
                (["--bind", "localhost", self.site], 2, "localhost is not an IP address"),
                (["--port", "80x", self.site], 2, "80x is not a port number"),
                (["--timeout", "0", self.site], 2, "0 is not a number of seconds"),
            ]
            for options, status, said in cases:
                with self.subTest(options=options):
                    result = subprocess.run(
                        [sys.executable, str(SERVER), *[str(option) for option in options]],
                        capture_output=True,
                        text=True,
                        timeout=10,
                    )
                    self.assertEqual(result.returncode, status)
                    self.assertIn(said, result.stderr)
                    self.assertNotIn("Traceback", result.stderr)


if __name__ == "__main__":
    unittest.main()
