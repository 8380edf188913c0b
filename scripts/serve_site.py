#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the web page to a classroom: the site's folder over HTTP, to
every phone and laptop that reaches this machine.

scripts/web.sh --serve runs it on the built site (build/web); the site
zip carries the same file as serve.py, which serves the folder it lies in:

    python3 serve.py [--bind ADDRESS] [--port N] [--timeout SECONDS] [SITE]

A browser that accepts gzip gets each text file compressed, about a
quarter of the size: what makes the first prompt come quickly over a slow
phone link. Each file is read, and compressed, once, when it is first
asked for, and kept in memory until it changes. Every answer carries the headers a host
should send: the page's own Content-Security-Policy with frame-ancestors
'none' added (a policy in a meta element cannot forbid framing) and
X-Content-Type-Options: nosniff. Only files inside SITE are served, not
what a link inside it leads to outside; there are no folder listings.

One loop holds every connection, without a thread each, and gives each a
time limit for each request it sends, so that clients that stay idle,
send slowly or leave hold no one else up. Python 3.9 or later, its
standard library alone.
"""

import argparse
import collections
import errno
import gzip
import http.server
import io
import ipaddress
import os
import re
import selectors
import socket
import struct
import sys
import time
import urllib.parse
from pathlib import Path

try:
    import fcntl
except ImportError:  # Windows
    fcntl = None
try:
    import resource
except ImportError:  # Windows
    resource = None

# Connections waiting to be accepted: a class connecting at once fits.
LISTEN_QUEUE = 1024
# Each connection holds a file and up to MOST_HEAD_BYTES; past this many, a
# new one is closed at once rather than the machine's memory exhausted.
# select(), which Windows has alone, watches at most 512 sockets there.
MOST_CONNECTIONS = 500 if selectors.DefaultSelector is selectors.SelectSelector else 4096
# A request's head longer than this is refused; its request line alone may
# take all of it.
MOST_HEAD_BYTES = 65536
# A reply has this long to go out, time for a large file over a slow link.
SEND_SECONDS = 60
# Files up to this size are kept in memory, compressed or not; larger ones
# are read from disk as they go out, as they are.
MOST_KEPT_BYTES = 16 * 1024 * 1024
# All files kept take at most this much; a larger folder starts over.
MOST_KEPT_IN_ALL = 256 * 1024 * 1024
# How often connections past their time are closed.
SWEEP_SECONDS = 0.25

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".md": "text/plain; charset=utf-8",
    ".py": "text/plain; charset=utf-8",
    ".cpp": "text/plain; charset=utf-8",
    ".h": "text/plain; charset=utf-8",
}
# Files named so are text whatever follows the name: LICENSE, COPYING.LESSER.
TEXT_NAMES = re.compile(r"(LICEN[CS]E|COPYING|NOTICE|AUTHORS|README)\b", re.IGNORECASE)
COMPRESSIBLE_TYPES = ("application/json", "application/manifest+json", "application/wasm", "image/svg+xml")
# The site's service worker (web/node/offline.mjs) fetches the site's files
# to keep them; the page's policy allows a page no fetch, so the worker has
# a policy of its own.
WORKER = "service-worker.js"
WORKER_POLICY = "default-src 'none'; connect-src 'self'"
# A quality value as HTTP writes it: 0 to 1 with at most three decimals.
QUALITY = re.compile(r"0(\.[0-9]{0,3})?|1(\.0{0,3})?")
DECIMAL = re.compile(r"[0-9]+")


def page_policy(index):
    """The Content-Security-Policy that index.html states in its meta element."""
    try:
        text = index.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as error:
        sys.exit(f"{program_name()}: cannot read {index}: {error}")
    match = re.search(r'<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"', text, re.IGNORECASE)
    if not match:
        sys.exit(f"{program_name()}: {index} states no Content-Security-Policy")
    return match.group(1).strip().rstrip(";")


def content_type(file):
    if file.suffix.lower() in TYPES:
        return TYPES[file.suffix.lower()]
    if TEXT_NAMES.match(file.name):
        return "text/plain; charset=utf-8"
    return "application/octet-stream"


def compressible(type_name):
    return type_name.startswith("text/") or type_name in COMPRESSIBLE_TYPES


def coding_qualities(header):
    """Each content coding an Accept-Encoding header names, with its
    quality; one whose quality is not a quality value counts as 0."""
    qualities = {}
    for item in header.split(","):
        name, *parameters = item.split(";")
        quality = 1.0
        for parameter in parameters:
            key, _, value = parameter.partition("=")
            if key.strip().lower() == "q":
                quality = float(value.strip()) if QUALITY.fullmatch(value.strip()) else 0.0
        if name.strip():
            qualities[name.strip().lower()] = quality
    return qualities


def accepts_gzip(header):
    """Whether an Accept-Encoding header accepts gzip: named with a quality
    above 0, or left to "*" with one."""
    qualities = coding_qualities(header)
    for name in ("gzip", "x-gzip", "*"):
        if name in qualities:
            return qualities[name] > 0
    return False


def body_refusal(headers):
    """The status that refuses a request's body (a GET has nothing to send),
    or None for a request without one."""
    lengths = [value.strip() for value in headers.get_all("Content-Length", [])]
    if not all(DECIMAL.fullmatch(length) for length in lengths):
        return 400
    if headers.get("Transfer-Encoding") is not None or any(int(length) > 0 for length in lengths):
        return 413
    return None


class KeptFile:
    """A file's content as it was when read, and compressed once asked for."""

    def __init__(self, stamp, content):
        self.stamp = stamp
        self.content = content
        self.packed = None
        self.packed_yet = False

    def compressed(self):
        """The content compressed, or None where that is not smaller."""
        if not self.packed_yet:
            packed = gzip.compress(self.content, compresslevel=9, mtime=0)
            self.packed = packed if len(packed) < len(self.content) else None
            self.packed_yet = True
        return self.packed


class SiteFiles:
    """The files of SITE, each kept in memory while its time and size stay
    the same: a class asking for the same few files reads and compresses
    each once."""

    def __init__(self, site):
        self.site = site
        self.kept = {}
        self.kept_bytes = 0

    def find(self, target):
        """The file that a request's target names, or None where it is not
        a file inside the site."""
        path = urllib.parse.unquote(target.partition("?")[0].partition("#")[0])
        parts = [part for part in path.split("/") if part not in ("", ".")]
        if any(part == ".." or "\\" in part or "\0" in part for part in parts):
            return None
        try:
            file = self.site.joinpath(*parts).resolve()
            if file.is_dir():
                file = (file / "index.html").resolve()
            inside = file.is_relative_to(self.site) and file.is_file()
        except (OSError, ValueError, RuntimeError):
            # A name too long, or links that lead round in a circle.
            return None
        return file if inside else None

    def content(self, file, opened, status):
        """The KeptFile of FILE, read from OPENED where it changed."""
        stamp = (status.st_mtime_ns, status.st_size)
        kept = self.kept.get(file)
        if kept is None or kept.stamp != stamp:
            if kept is not None:
                self.kept_bytes -= len(kept.content)
            if self.kept_bytes + status.st_size > MOST_KEPT_IN_ALL:
                # A folder larger than the memory it should take: the files
                # kept are let go rather than memory run out.
                self.kept.clear()
                self.kept_bytes = 0
            kept = KeptFile(stamp, opened.read(status.st_size))
            self.kept[file] = kept
            self.kept_bytes += len(kept.content)
        return kept


def make_exchange(files, policy):
    """The class that answers one request's head, with FILES and POLICY."""

    class Exchange(http.server.BaseHTTPRequestHandler):
        """The standard library's rules for reading a request and writing
        its answer, applied to a head already in memory: the handler reads
        and writes bytes here, never the socket, and leaves the body to
        the loop as body or rest_of_file."""

        protocol_version = "HTTP/1.1"
        # A malformed request line is answered with a status line too: no
        # client speaks HTTP/0.9, which has none.
        default_request_version = "HTTP/1.0"

        def __init__(self, head):
            # Not the handler's own start, which would serve a socket.
            self.rfile = io.BytesIO(head)
            self.wfile = io.BytesIO()
            self.close_connection = True
            self.body = None
            self.rest_of_file = None
            self.policy = f"{policy}; frame-ancestors 'none'"

        def answer(self, complete):
            """Answers the head; one that went on too long is refused."""
            if complete or b"\n" not in self.rfile.getvalue():
                # A request line too long is the standard library's to refuse.
                self.handle_one_request()
            else:
                self.command, self.requestline = "", ""
                self.request_version = self.default_request_version
                self.send_error(431)

        def version_string(self):
            return "german-datatype-demos"

        def do_GET(self):
            self.reply(with_body=True)

        def do_HEAD(self):
            self.reply(with_body=False)

        def reply(self, with_body):
            refusal = body_refusal(self.headers)
            if refusal is not None:
                self.send_error(refusal)
                return
            target = self.path if self.path.startswith("/") else urllib.parse.urlsplit(self.path).path
            file = files.find(target)
            try:
                opened = file.open("rb") if file is not None else None
            except OSError:
                opened = None
            if opened is None:
                self.send_error(404)
                return
            status = os.fstat(opened.fileno())
            if status.st_size > MOST_KEPT_BYTES:
                self.send_large_file(file, opened, status, with_body)
                return
            with opened:
                kept = files.content(file, opened, status)
            self.send_kept_file(file, kept, status, with_body)

        def send_kept_file(self, file, kept, status, with_body):
            packed = None
            if compressible(content_type(file)) and accepts_gzip(self.headers.get("Accept-Encoding", "")):
                packed = kept.compressed()
            body = kept.content if packed is None else packed
            if self.send_file_head(file, status, len(body), packed is not None) and with_body:
                self.body = body

        def send_large_file(self, file, opened, status, with_body):
            if self.send_file_head(file, status, status.st_size, False) and with_body:
                self.rest_of_file = (opened, status.st_size)
            else:
                opened.close()

        def send_file_head(self, file, status, length, packed):
            """The head of a reply with FILE; whether the body follows, which
            it does not for a client that has the file unchanged."""
            # A page loaded again asks whether each file changed: a rebuilt
            # site is fetched anew, an unchanged one answered in a few bytes.
            tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-gzip" if packed else ""}"'
            unchanged = tag in [item.strip() for item in self.headers.get("If-None-Match", "").split(",")]
            self.send_response(304 if unchanged else 200)
            if file == files.site / WORKER:
                self.policy = WORKER_POLICY
            self.send_header("Content-Type", content_type(file))
            if packed:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            if not unchanged:
                self.send_header("Content-Length", str(length))
            self.end_headers()
            return not unchanged

        def end_headers(self):
            self.send_header("Content-Security-Policy", self.policy)
            self.send_header("X-Content-Type-Options", "nosniff")
            super().end_headers()

        def log_message(self, format, *args):
            pass

    return Exchange


def head_length(received):
    """How many bytes of RECEIVED the first request's head takes, and
    whether it is complete: up to the empty line that ends it, or
    MOST_HEAD_BYTES + 1 of a head that goes on too long; None while it is
    still coming."""
    if received.startswith(b"\n") or received.startswith(b"\r\n"):
        return received.index(b"\n") + 1, True
    ends = []
    for end in (b"\n\r\n", b"\n\n"):
        found = received.find(end)
        if found >= 0:
            ends.append(found + len(end))
    if ends and min(ends) <= MOST_HEAD_BYTES:
        return min(ends), True
    if len(received) > MOST_HEAD_BYTES:
        return MOST_HEAD_BYTES + 1, False
    return None


class Connection:
    """One client's connection: the bytes received and not yet answered,
    the reply still going out, and the time by which the request being
    waited for, or the reply, must be done."""

    def __init__(self, connection, address, deadline):
        self.socket = connection
        self.address = address
        self.deadline = deadline
        self.received = bytearray()
        self.outgoing = collections.deque()
        self.rest_of_file = None
        self.replying = False
        self.close_when_sent = False
        self.watching = selectors.EVENT_READ

    def send_some(self):
        """Sends what the socket takes now; whether the reply is all out."""
        while True:
            if not self.outgoing and self.rest_of_file is not None:
                self.read_more_of_file()
            if not self.outgoing:
                return True
            piece = self.outgoing[0]
            try:
                sent = self.socket.send(piece)
            except BlockingIOError:
                return False
            if sent < len(piece):
                self.outgoing[0] = piece[sent:]
                return False
            self.outgoing.popleft()

    def read_more_of_file(self):
        opened, left = self.rest_of_file
        chunk = opened.read(min(left, 1 << 16))
        left -= len(chunk)
        if chunk and left > 0:
            self.rest_of_file = (opened, left)
        else:
            opened.close()
            self.rest_of_file = None
            if left > 0:
                # The file shrank since its length was sent: only a new
                # connection can tell the client so.
                self.close_when_sent = True
        if chunk:
            self.outgoing.append(memoryview(chunk))

    def close(self):
        if self.rest_of_file is not None:
            self.rest_of_file[0].close()
            self.rest_of_file = None
        self.socket.close()


class SiteServer:
    """Every connection held by one loop, without a thread each: it
    accepts, gathers each request's head, answers it from files kept in
    memory, and sends the reply as far as the socket takes it, the rest as
    the socket becomes writable. An idle connection takes about 1.4 KiB
    and holds no one else up."""

    def __init__(self, listener, exchange, request_seconds):
        self.listener = listener
        self.exchange = exchange
        self.request_seconds = request_seconds
        self.connections = set()
        self.selector = selectors.DefaultSelector()
        self.selector.register(listener, selectors.EVENT_READ)
        self.accepting = True

    @property
    def port(self):
        return self.listener.getsockname()[1]

    def serve_forever(self):
        next_sweep = time.monotonic() + SWEEP_SECONDS
        while True:
            # The pause also lets Ctrl-C through on Windows, where a wait in
            # select() is not interrupted by it.
            for key, _ in self.ready(max(0.0, next_sweep - time.monotonic())):
                if key.data is None:
                    self.accept()
                else:
                    self.carry_on(key.data)
            if time.monotonic() >= next_sweep:
                self.close_overdue()
                self.resume_accepting()
                next_sweep = time.monotonic() + SWEEP_SECONDS

    def ready(self, timeout):
        """The sockets ready within TIMEOUT seconds; a plain pause while none
        is watched, which select() on Windows refuses."""
        if not self.selector.get_map():
            time.sleep(timeout)
            return []
        return self.selector.select(timeout)

    def accept(self):
        """Takes every connection waiting in the listen queue."""
        while True:
            try:
                connection, address = self.listener.accept()
            except BlockingIOError:
                return
            except OSError as error:
                if error.errno in (errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM):
                    # Out of files, the connection stays in the queue and the
                    # loop would spin on it: the queue waits for the next sweep.
                    self.selector.unregister(self.listener)
                    self.accepting = False
                    return
                # A client that left before it was accepted.
                continue
            if len(self.connections) >= MOST_CONNECTIONS:
                connection.close()
            else:
                self.hold(connection, address)

    def hold(self, connection, address):
        try:
            connection.setblocking(False)
            # Head and body go in separate sends; the small-packet delay
            # would hold the body back until the client acknowledges the head.
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        except OSError:
            # Reset before it was set up.
            connection.close()
            return
        client = Connection(connection, address, time.monotonic() + self.request_seconds)
        self.connections.add(client)
        self.selector.register(connection, selectors.EVENT_READ, client)

    def resume_accepting(self):
        if not self.accepting:
            self.selector.register(self.listener, selectors.EVENT_READ)
            self.accepting = True

    def carry_on(self, client):
        """Takes the client's next step, reporting what fails other than the
        connection itself."""
        try:
            if not client.replying:
                self.receive(client)
            self.serve_connection(client)
        except OSError:
            # A client that leaves or resets is no fault of the server's.
            self.close(client)
        except Exception as error:
            print(f"{program_name()}: {client.address[0]}: {error!r}", file=sys.stderr, flush=True)
            self.close(client)

    def receive(self, client):
        try:
            chunk = client.socket.recv(1 << 16)
        except BlockingIOError:
            return
        if not chunk:
            raise ConnectionResetError("the client left")
        client.received += chunk

    def serve_connection(self, client):
        """Sends the reply going out, and answers each request already
        received after it, until the socket takes no more or the client
        has more to send."""
        while client in self.connections:
            if client.replying:
                if not client.send_some():
                    self.watch(client, selectors.EVENT_WRITE)
                    return
                client.replying = False
                if client.close_when_sent:
                    self.close(client)
                    return
                # The time for the next request runs from here, idle time included.
                client.deadline = time.monotonic() + self.request_seconds
            if not self.answer_next(client):
                self.watch(client, selectors.EVENT_READ)
                return

    def answer_next(self, client):
        """Answers the first request received, where its head is all there;
        whether it was."""
        found = head_length(client.received)
        if found is None:
            return False
        length, complete = found
        exchange = self.exchange(bytes(client.received[:length]))
        del client.received[:length]
        exchange.answer(complete)
        client.outgoing.append(memoryview(exchange.wfile.getvalue()))
        if exchange.body is not None:
            client.outgoing.append(memoryview(exchange.body))
        client.rest_of_file = exchange.rest_of_file
        client.close_when_sent = exchange.close_connection
        client.replying = True
        client.deadline = time.monotonic() + SEND_SECONDS
        return True

    def watch(self, client, events):
        if client.watching != events:
            self.selector.modify(client.socket, events, client)
            client.watching = events

    def close(self, client):
        if client in self.connections:
            self.connections.remove(client)
            self.selector.unregister(client.socket)
            client.close()

    def close_overdue(self):
        """Closes each connection past its time: a client that stays idle or
        sends its request slowly, byte by byte, is cut off alike."""
        now = time.monotonic()
        for client in [client for client in self.connections if client.deadline <= now]:
            self.close(client)

    def server_close(self):
        for client in list(self.connections):
            self.close(client)
        self.selector.close()
        self.listener.close()


def program_name():
    return Path(sys.argv[0]).name


def raise_open_file_limit():
    """The soft limit on open files raised towards the hard one, as far as
    MOST_CONNECTIONS needs: the usual 1,024 would not hold idle
    connections and a class at once."""
    if resource is None:
        return
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = MOST_CONNECTIONS + 256
    if hard != resource.RLIM_INFINITY:
        wanted = min(wanted, hard)
    if soft != resource.RLIM_INFINITY and soft < wanted:
        try:
            resource.setrlimit(resource.RLIMIT_NOFILE, (wanted, hard))
        except (ValueError, OSError):
            pass


def linux_interface_addresses():
    """The IPv4 address of each interface, as Linux tells them."""
    found = []
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        for _, name in socket.if_nameindex():
            request = struct.pack("256s", name.encode()[:15])
            try:
                reply = fcntl.ioctl(probe.fileno(), 0x8915, request)  # SIOCGIFADDR
            except OSError:
                continue
            found.append(socket.inet_ntoa(reply[20:24]))
    return found


def outbound_address():
    """The address this machine's traffic leaves from: a datagram socket
    connected, which sends nothing, to a documentation address."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.connect(("192.0.2.1", 9))
            return [probe.getsockname()[0]]
    except OSError:
        return []


def interface_addresses():
    """The IPv4 addresses of the machine, loopback last."""
    found = []
    if fcntl is not None and sys.platform.startswith("linux"):
        found = linux_interface_addresses()
    if not found:
        found = outbound_address() + ["127.0.0.1"]
    return sorted(set(found), key=lambda address: (address.startswith("127."), address))


def addresses_to_open(bound, port):
    hosts = interface_addresses() if bound in ("0.0.0.0", "::") else [bound]
    return [f"http://[{host}]:{port}/" if ":" in host else f"http://{host}:{port}/" for host in hosts]


def port_number(text):
    if not DECIMAL.fullmatch(text) or not 0 <= int(text) <= 65535:
        raise argparse.ArgumentTypeError(f"{text} is not a port number")
    return int(text)


def seconds(text):
    try:
        value = float(text)
    except ValueError:
        value = 0.0
    if not 0 < value <= 3600:
        raise argparse.ArgumentTypeError(f"{text} is not a number of seconds from 0 to 3600")
    return value


def parse_arguments():
    parser = argparse.ArgumentParser(
        prog=program_name(),
        description="Serves the web page's folder to the browsers that reach this machine. Ctrl-C stops it.",
    )
    parser.add_argument(
        "site",
        nargs="?",
        type=Path,
        default=Path(__file__).resolve().parent,
        help="the site's folder, with index.html at its top (default: the folder this file is in)",
    )
    parser.add_argument(
        "--bind",
        default="127.0.0.1",
        metavar="ADDRESS",
        help="the address to serve; 0.0.0.0 serves every address of the machine (default: 127.0.0.1)",
    )
    parser.add_argument("--port", type=port_number, default=8000, help="the port; 0 takes a free one (default: 8000)")
    parser.add_argument(
        "--timeout",
        type=seconds,
        default=15,
        metavar="SECONDS",
        help="how long a connection may take to send each request, idle time included (default: 15)",
    )
    arguments = parser.parse_args()
    try:
        ipaddress.ip_address(arguments.bind)
    except ValueError:
        parser.error(f"{arguments.bind} is not an IP address")
    return arguments


def listening_socket(bind, port):
    """A socket listening on BIND and PORT, not blocking."""
    family = socket.AF_INET6 if ipaddress.ip_address(bind).version == 6 else socket.AF_INET
    listener = socket.socket(family, socket.SOCK_STREAM)
    try:
        # A port in use by connections of a server stopped just now is free
        # to listen on. On Windows the option would let two servers share it.
        if os.name != "nt":
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((bind, port))
        listener.listen(LISTEN_QUEUE)
        listener.setblocking(False)
    except OSError:
        listener.close()
        raise
    return listener


def open_server(arguments):
    """The server listening on the address and port asked for."""
    site = arguments.site.resolve()
    exchange = make_exchange(SiteFiles(site), page_policy(site / "index.html"))
    raise_open_file_limit()
    try:
        listener = listening_socket(arguments.bind, arguments.port)
    except OSError as error:
        sys.exit(f"{program_name()}: cannot listen on {arguments.bind} port {arguments.port}: {error.strerror}")
    return SiteServer(listener, exchange, arguments.timeout)


def serve(server, arguments):
    """Serves until Ctrl-C, after saying where; the exit status."""
    # Ctrl-C may come as soon as the addresses are out.
    try:
        print(f"Serving {arguments.site}; open in a browser:", flush=True)
        for url in addresses_to_open(arguments.bind, server.port):
            print(f"  {url}", flush=True)
        print("Ctrl-C stops it.", flush=True)
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nstopped", flush=True)
        return 130
    except OSError as error:
        print(f"{program_name()}: {error}", file=sys.stderr, flush=True)
        return 1
    finally:
        server.server_close()
    return 1


def main():
    arguments = parse_arguments()
    sys.exit(serve(open_server(arguments), arguments))


if __name__ == "__main__":
    main()
