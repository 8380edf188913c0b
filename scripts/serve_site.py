#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the built web page to a classroom: scripts/web.sh --serve.

Usage: serve_site.py SITE COMPRESSED ADDRESS PORT

SITE is the built site (build/web), COMPRESSED the same files compressed
with gzip at build time (build/web-gzip, each as NAME.gz). A browser that
accepts gzip gets the compressed file, which is about a quarter of the
size: what makes the first prompt come quickly over a slow phone link.
Every answer carries the headers a host should send: the page's own
Content-Security-Policy with frame-ancestors 'none' added (a policy in a
meta element cannot forbid framing) and X-Content-Type-Options: nosniff.
Only files inside SITE are served; there are no folder listings.
"""

import fcntl
import http.server
import ipaddress
import re
import socket
import struct
import sys
import urllib.parse
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".cpp": "text/plain; charset=utf-8",
    ".h": "text/plain; charset=utf-8",
}


def page_policy(index):
    """The Content-Security-Policy that index.html states in its meta element."""
    match = re.search(
        r'<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"',
        index.read_text(encoding="utf-8"),
        re.IGNORECASE,
    )
    if not match:
        sys.exit(f"serve_site.py: {index} states no Content-Security-Policy")
    return match.group(1).strip().rstrip(";")


def accepts_gzip(header):
    """Whether an Accept-Encoding header accepts gzip (not with q=0)."""
    for item in header.split(","):
        name, _, parameters = item.partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        quality = re.search(r"q\s*=\s*([0-9.]+)", parameters)
        try:
            if quality is None or float(quality.group(1)) > 0:
                return True
        except ValueError:
            pass
    return False


def make_handler(site, compressed, policy):
    class SiteHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def version_string(self):
            return "german-datatype-demos"

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def file_asked_for(self):
            """The file of SITE that the request names, or None."""
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            parts = [part for part in path.split("/") if part not in ("", ".")]
            if any(part == ".." or "\\" in part or "\0" in part for part in parts):
                return None
            file = site.joinpath(*parts)
            if file.is_dir():
                file = file / "index.html"
            return file if file.is_file() else None

        def answer(self, with_body):
            file = self.file_asked_for()
            if file is None:
                self.send_error(404)
                return
            relative = file.relative_to(site)
            packed = compressed.joinpath(*relative.parts[:-1], relative.name + ".gz")
            use_gzip = packed.is_file() and accepts_gzip(self.headers.get("Accept-Encoding", ""))
            sent = packed if use_gzip else file
            # A page loaded again asks whether each file changed: a rebuilt
            # site is fetched anew, an unchanged one answered in a few bytes.
            status = sent.stat()
            tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}{"-gzip" if use_gzip else ""}"'
            unchanged = tag in [item.strip() for item in self.headers.get("If-None-Match", "").split(",")]
            body = b"" if unchanged else sent.read_bytes()
            self.send_response(304 if unchanged else 200)
            self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
            if use_gzip:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            if not unchanged:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def end_headers(self):
            self.send_header("Content-Security-Policy", f"{policy}; frame-ancestors 'none'")
            self.send_header("X-Content-Type-Options", "nosniff")
            super().end_headers()

        def log_message(self, format, *args):
            pass

    return SiteHandler


def interface_addresses():
    """The IPv4 addresses of the machine's interfaces, loopback last."""
    found = []
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        for _, name in socket.if_nameindex():
            request = struct.pack("256s", name.encode()[:15])
            try:
                reply = fcntl.ioctl(probe.fileno(), 0x8915, request)  # SIOCGIFADDR
            except OSError:
                continue
            found.append(socket.inet_ntoa(reply[20:24]))
    return sorted(set(found), key=lambda address: (address.startswith("127."), address))


def addresses_to_open(bound, port):
    if bound in ("0.0.0.0", "::"):
        hosts = interface_addresses() or ["127.0.0.1"]
    else:
        hosts = [bound]
    return [f"http://[{host}]:{port}/" if ":" in host else f"http://{host}:{port}/" for host in hosts]


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[1])
    site, compressed = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    address, port = sys.argv[3], int(sys.argv[4])
    try:
        family = socket.AF_INET6 if ipaddress.ip_address(address).version == 6 else socket.AF_INET
    except ValueError:
        sys.exit(f"serve_site.py: {address} is not an IP address")
    SiteServer.address_family = family
    try:
        server = SiteServer((address, port), make_handler(site, compressed, page_policy(site / "index.html")))
    except OSError as error:
        sys.exit(f"serve_site.py: cannot listen on {address} port {port}: {error.strerror}")
    # Ctrl-C may come as soon as the addresses are out.
    try:
        print(f"Serving {sys.argv[1]}; open in a browser:", flush=True)
        for url in addresses_to_open(address, server.server_address[1]):
            print(f"  {url}", flush=True)
        print("Ctrl-C stops it.", flush=True)
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nstopped", flush=True)
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
