#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the web page to a classroom: the site's folder over HTTP, to
every phone and laptop that reaches this machine.

scripts/web.sh --serve runs it on the built site (build/web); the site
zip carries the same file as serve.py, which serves the folder it lies in:

    python3 serve.py [--bind ADDRESS] [--port N] [--timeout SECONDS] [SITE]

A browser that accepts gzip gets each text file compressed, about a
quarter of the size: what makes the first prompt come quickly over a slow
phone link. Each file is compressed once, when it is first asked for, and
kept in memory until it changes. Every answer carries the headers a host
should send: the page's own Content-Security-Policy with frame-ancestors
'none' added (a policy in a meta element cannot forbid framing) and
X-Content-Type-Options: nosniff. Only files inside SITE are served, not
what a link inside it leads to outside; there are no folder listings.

Each connection has a thread of its own and a time limit for each request
it sends, so that clients that stay idle, send slowly or leave hold no one
else up. Python 3.9 or later, its standard library alone.
"""

import argparse
import errno
import gzip
import http.server
import io
import ipaddress
import os
import re
import socket
import struct
import sys
import threading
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
# Each connection holds a thread and a file; past this many, a new one is
# closed at once rather than the machine's memory exhausted.
MOST_CONNECTIONS = 4096
REPLIES_AT_ONCE = 8
# A reply has this long to go out, time for a large file over a slow link.
SEND_SECONDS = 60
# Files above this size are sent as they are, not compressed in memory.
MOST_COMPRESSED_BYTES = 16 * 1024 * 1024

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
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
COMPRESSIBLE_TYPES = ("application/json", "application/wasm", "image/svg+xml")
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


class CompressedCopies:
    """Each file compressed once, kept while its time and size stay the same."""

    def __init__(self):
        self.copies = {}
        self.lock = threading.Lock()

    def of(self, file, status):
        """The file compressed, or None where that is not smaller or the
        file too large."""
        if status.st_size > MOST_COMPRESSED_BYTES:
            return None
        stamp = (status.st_mtime_ns, status.st_size)
        # One lock for all: a class asking for a file at once compresses it once.
        with self.lock:
            kept = self.copies.get(file)
            if kept is None or kept[0] != stamp:
                content = file.read_bytes()
                packed = gzip.compress(content, compresslevel=9, mtime=0)
                kept = (stamp, packed if len(packed) < len(content) else None)
                self.copies[file] = kept
            return kept[1]


class DeadlineReader(io.RawIOBase):
    """A connection's bytes, each read given only the time left until its
    deadline: a client that sends a request slowly, byte by byte, is cut
    off as surely as one that sends nothing."""

    def __init__(self, connection):
        super().__init__()
        self.connection = connection
        self.deadline = time.monotonic()

    def readable(self):
        return True

    def readinto(self, buffer):
        left = self.deadline - time.monotonic()
        if left <= 0:
            # socket.timeout: what http.server takes for a timeout on 3.9 too.
            raise socket.timeout("the request took too long")
        self.connection.settimeout(left)
        return self.connection.recv_into(buffer)


def body_refusal(headers):
    """The status that refuses a request's body (a GET has nothing to send),
    or None for a request without one."""
    lengths = [value.strip() for value in headers.get_all("Content-Length", [])]
    if not all(DECIMAL.fullmatch(length) for length in lengths):
        return 400
    if headers.get("Transfer-Encoding") is not None or any(int(length) > 0 for length in lengths):
        return 413
    return None


def make_handler(site, policy, request_seconds):
    copies = CompressedCopies()
    # A few replies at a time: more threads taking turns at Python's one
    # lock only slow each other down.
    replying = threading.BoundedSemaphore(REPLIES_AT_ONCE)

    class SiteHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        # A malformed request line is answered with a status line too: no
        # client speaks HTTP/0.9, which has none.
        default_request_version = "HTTP/1.0"
        # Headers and body go in two sends; the small-packet delay would hold
        # the body back until the client acknowledges the headers.
        disable_nagle_algorithm = True

        def version_string(self):
            return "german-datatype-demos"

        def setup(self):
            super().setup()
            self.rfile.close()
            self.reader = DeadlineReader(self.connection)
            self.rfile = io.BufferedReader(self.reader)

        def handle_one_request(self):
            # The time runs from the wait for the request to its last header.
            self.reader.deadline = time.monotonic() + request_seconds
            super().handle_one_request()

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def file_asked_for(self):
            """The file of SITE that the request names, or None."""
            target = self.path if self.path.startswith("/") else urllib.parse.urlsplit(self.path).path
            path = urllib.parse.unquote(target.partition("?")[0].partition("#")[0])
            parts = [part for part in path.split("/") if part not in ("", ".")]
            if any(part == ".." or "\\" in part or "\0" in part for part in parts):
                return None
            try:
                file = site.joinpath(*parts).resolve()
                if file.is_dir():
                    file = (file / "index.html").resolve()
                inside = file.is_relative_to(site) and file.is_file()
            except (OSError, ValueError, RuntimeError):
                # A name too long, or links that lead round in a circle.
                return None
            return file if inside else None

        def answer(self, with_body):
            with replying:
                self.reply(with_body)

        def reply(self, with_body):
            refusal = body_refusal(self.headers)
            if refusal is not None:
                self.send_error(refusal)
                return
            file = self.file_asked_for()
            try:
                opened = file.open("rb") if file is not None else None
            except OSError:
                opened = None
            if opened is None:
                self.send_error(404)
                return
            with opened:
                self.send_file(file, opened, with_body)

        def send_file(self, file, opened, with_body):
            status = os.fstat(opened.fileno())
            type_name = content_type(file)
            packed = None
            if compressible(type_name) and accepts_gzip(self.headers.get("Accept-Encoding", "")):
                packed = copies.of(file, status)
            # A page loaded again asks whether each file changed: a rebuilt
            # site is fetched anew, an unchanged one answered in a few bytes.
            tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-gzip" if packed is not None else ""}"'
            unchanged = tag in [item.strip() for item in self.headers.get("If-None-Match", "").split(",")]
            self.send_response(304 if unchanged else 200)
            self.send_header("Content-Type", type_name)
            if packed is not None:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            if not unchanged:
                self.send_header("Content-Length", str(status.st_size if packed is None else len(packed)))
            self.end_headers()
            if unchanged or not with_body:
                return
            if packed is not None:
                self.wfile.write(packed)
            else:
                self.copy_out(opened, status.st_size)

        def copy_out(self, opened, length):
            while length > 0:
                chunk = opened.read(min(length, 1 << 16))
                if not chunk:
                    # The file shrank since its length was sent: only a new
                    # connection can tell the client so.
                    self.close_connection = True
                    return
                self.wfile.write(chunk)
                length -= len(chunk)

        def end_headers(self):
            self.send_header("Content-Security-Policy", f"{policy}; frame-ancestors 'none'")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.connection.settimeout(SEND_SECONDS)
            super().end_headers()

        def log_message(self, format, *args):
            pass

    return SiteHandler


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = LISTEN_QUEUE

    def __init__(self, address, handler, family):
        self.address_family = family
        self.connection_slots = threading.BoundedSemaphore(MOST_CONNECTIONS)
        super().__init__(address, handler)

    def get_request(self):
        try:
            return super().get_request()
        except OSError as error:
            # Out of files, the connection stays in the queue and the loop
            # would spin on it: a pause, until a connection ends.
            if error.errno in (errno.EMFILE, errno.ENFILE):
                time.sleep(0.05)
            raise

    def process_request(self, request, client_address):
        if not self.connection_slots.acquire(blocking=False):
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.connection_slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.connection_slots.release()

    def handle_error(self, request, client_address):
        # A client that leaves, resets or times out is no fault of the server's.
        error = sys.exc_info()[1]
        if not isinstance(error, OSError):
            print(f"{program_name()}: {client_address[0]}: {error!r}", file=sys.stderr, flush=True)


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


def open_server(arguments):
    """The server listening on the address and port asked for."""
    site = arguments.site.resolve()
    handler = make_handler(site, page_policy(site / "index.html"), arguments.timeout)
    family = socket.AF_INET6 if ipaddress.ip_address(arguments.bind).version == 6 else socket.AF_INET
    raise_open_file_limit()
    try:
        return SiteServer((arguments.bind, arguments.port), handler, family)
    except OSError as error:
        sys.exit(f"{program_name()}: cannot listen on {arguments.bind} port {arguments.port}: {error.strerror}")


def serve(server, arguments):
    """Serves until Ctrl-C, after saying where; the exit status."""
    # Ctrl-C may come as soon as the addresses are out.
    try:
        print(f"Serving {arguments.site}; open in a browser:", flush=True)
        for url in addresses_to_open(arguments.bind, server.server_address[1]):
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
