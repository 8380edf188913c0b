#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The classroom server (scripts/serve_site.py) under a class's load, on
127.0.0.1 alone: 1,024 idle connections held open (the usual limit on open
files, which the server is started with) while 200 clients fetch the page
at once, then a class of 60 clients fetching 4 files each on a connection
of its own. Every request must be answered within a second, and the idle
connections must still be open at the end.

Usage: serve_load_test.py [SITE]
SITE is a built site (build/web); without it, a small site of its own.
Exits 77 where the machine's limit on open files leaves no room for the
test's own connections."""

import re
import resource
import selectors
import socket
import statistics
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from serve_site_test import INDEX, Server, free_port  # noqa: E402

ADDRESS = "127.0.0.1"
IDLE_CONNECTIONS = 1024
CROWD = 200
CLASS = 60
FILES = ["/", "/start.js", "/programs/distsum.js", "/style.css"]
MOST_SECONDS = 1.0
# Every client gives up after this long, so that the test ends by itself.
CLIENT_SECONDS = 10


def make_site(folder):
    """The files a phone fetches first, in the sizes of the built site."""
    for name, content in [
        ("index.html", INDEX),
        ("programs.js", b"(globalThis.consolePage ??= {}).programs = [];\n" * 30),
        ("programs/distsum.js", b"consolePage.carried['programs/distsum.js'] = { wasm: 'AGFzbQEAAAAB' };\n" * 8000),
        ("style.css", b"body { margin: 0; font-family: sans-serif; }\n" * 180),
    ]:
        file = folder / name.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)
    return folder


def room_for_connections():
    """Whether this process may open its own idle connections and clients."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = IDLE_CONNECTIONS + CROWD + CLASS + 256
    if hard != resource.RLIM_INFINITY and hard < wanted:
        return False
    if soft != resource.RLIM_INFINITY and soft < wanted:
        resource.setrlimit(resource.RLIMIT_NOFILE, (wanted, hard))
    return True


class Client:
    """One client's connection, asking for PATHS one after the other; the
    seconds each took (from its request, the first from the connection's
    start), or a problem as text in place of a time."""

    def __init__(self, port, paths):
        self.paths = list(paths)
        self.times = []
        self.received = b""
        self.start = time.monotonic()
        self.connection = socket.socket()
        self.connection.setblocking(False)
        self.connection.connect_ex((ADDRESS, port))
        self.asking = False

    def request(self):
        path = self.paths[len(self.times)]
        self.connection.sendall(f"GET {path} HTTP/1.1\r\nHost: {ADDRESS}\r\nAccept-Encoding: gzip\r\n\r\n".encode())
        self.asking = True

    def read(self):
        """Whether the client is done."""
        chunk = self.connection.recv(1 << 18)
        if not chunk:
            self.times.append(f"{self.paths[len(self.times)]}: the connection closed")
            return True
        self.received += chunk
        head, found, body = self.received.partition(b"\r\n\r\n")
        if not found:
            return False
        length = int(re.search(rb"\r\ncontent-length: *([0-9]+)", head, re.IGNORECASE).group(1))
        if len(body) < length:
            return False
        path = self.paths[len(self.times)]
        status = head.split(b" ")[1]
        self.times.append(time.monotonic() - self.start if status == b"200" else f"{path}: {status.decode()}")
        self.received = body[length:]
        self.start = time.monotonic()
        self.asking = False
        return len(self.times) == len(self.paths)


def clients_at_once(port, count, paths):
    """Every time that COUNT clients, started together, each took for PATHS:
    all driven from one thread, so that the clients' own threads do not
    take turns in the time measured."""
    clients = [Client(port, paths) for _ in range(count)]
    waiting = selectors.DefaultSelector()
    for client in clients:
        waiting.register(client.connection, selectors.EVENT_WRITE, client)
    deadline = time.monotonic() + CLIENT_SECONDS
    while waiting.get_map() and time.monotonic() < deadline:
        for key, _ in waiting.select(timeout=0.1):
            client = key.data
            try:
                if not client.asking:
                    client.request()
                    waiting.modify(client.connection, selectors.EVENT_READ, client)
                elif client.read():
                    waiting.unregister(client.connection)
                elif not client.asking:
                    waiting.modify(client.connection, selectors.EVENT_WRITE, client)
            except OSError as error:
                client.times.append(f"{paths}: {error!r}")
                waiting.unregister(client.connection)
    for client in clients:
        if len(client.times) < len(paths) and not any(isinstance(taken, str) for taken in client.times):
            client.times.append(f"{paths}: no answer within {CLIENT_SECONDS} s")
        client.connection.close()
    return [taken for client in clients for taken in client.times]


def summary(what, times):
    """A line on TIMES, and the problems among them."""
    problems = [taken for taken in times if isinstance(taken, str)]
    problems += [f"{taken:.3f} s" for taken in times if not isinstance(taken, str) and taken > MOST_SECONDS]
    seconds = [taken for taken in times if not isinstance(taken, str)]
    line = f"load: {what}: {len(times)} requests"
    if seconds:
        line += f", median {statistics.median(seconds) * 1000:.1f} ms, slowest {max(seconds) * 1000:.1f} ms"
    return line, problems


def still_open(connections):
    """How many of CONNECTIONS the server has not closed."""
    count = 0
    for connection in connections:
        connection.setblocking(False)
        try:
            count += connection.recv(1) != b""
        except BlockingIOError:
            count += 1
        except OSError:
            pass
    return count


def run_load(site):
    """The problems seen, after printing what was measured."""
    port = free_port(ADDRESS)
    # The idle connections last the whole test: none is closed for its time.
    server = Server(site, "--port", port, "--timeout", 120, open_files=1024)
    idle = []
    try:
        idle = [socket.create_connection((ADDRESS, port), timeout=CLIENT_SECONDS) for _ in range(IDLE_CONNECTIONS)]
        problems = []
        for what, count, paths in [
            (f"{CROWD} clients at once fetch the page beside {IDLE_CONNECTIONS} idle connections", CROWD, ["/"]),
            (f"a class of {CLASS} fetch {len(FILES)} files each", CLASS, FILES),
        ]:
            line, found = summary(what, clients_at_once(port, count, paths))
            print(line, flush=True)
            problems += found
        held = still_open(idle)
        if held != IDLE_CONNECTIONS:
            problems.append(f"only {held} of the {IDLE_CONNECTIONS} idle connections still open")
    finally:
        for connection in idle:
            connection.close()
        status, rest = server.stop()
    if (status, rest) != (130, "\nstopped\n"):
        problems.append(f"the server ended with status {status}, saying {rest!r}")
    return problems


def main():
    if not room_for_connections():
        print("load: skipped, the hard limit on open files is too low for the test's connections")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as folder:
        site = Path(sys.argv[1]) if len(sys.argv) > 1 else make_site(Path(folder))
        problems = run_load(site)
    for problem in problems[:20]:
        print(f"load: {problem}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
