#!/usr/bin/env python3
"""Serves a built web version of Skyvane with the content types browsers insist on (game.wasm as application/wasm),
gzip-compressed for browsers that accept it (the program, its data and the page; pictures are sent as they are).

Usage: serve.py SITE_DIR [--host 127.0.0.1] [--port 8080] [--quiet]

It listens on 127.0.0.1 unless told otherwise: only this machine can reach it. To play on a phone on the same
network, bind this machine's own address on purpose (--host 192.168.1.20, or --host 0.0.0.0 for every interface)
and open http://<that address>:<port>/ on the phone. With --port 0 a free port is chosen. The line
"serving http://HOST:PORT/" is printed once the server listens, so scripts can wait for it.
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
    ".css": "text/css",
}


# Worth compressing: text and the program's own formats. PNG is compressed already.
COMPRESSIBLE = {".wasm", ".js", ".data", ".html", ".webmanifest", ".json", ".css", ".txt", ".svg"}


class CompressedFiles:
    """Gzipped bodies kept in memory, made once per file version (path, size and change time)."""

    def __init__(self):
        self._lock = threading.Lock()
        self._bodies = {}

    def get(self, path):
        stat = os.stat(path)
        key = (path, stat.st_size, stat.st_mtime_ns)
        with self._lock:
            body = self._bodies.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=9, mtime=0)
            with self._lock:
                for old in [k for k in self._bodies if k[0] == path]:
                    del self._bodies[old]
                self._bodies[key] = body
        return body


def accepts_gzip(header):
    """Whether an Accept-Encoding value allows gzip (q=0 refuses it)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() in ("gzip", "*"):
            q = params.strip()
            if q.startswith("q="):
                try:
                    return float(q[2:]) > 0
                except ValueError:
                    return False
            return True
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False
    compressed = CompressedFiles()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if self.path.split("?", 1)[0].endswith("/") and os.path.isfile(index):
                path = index
        ext = os.path.splitext(path)[1].lower()
        if not os.path.isfile(path) or ext not in COMPRESSIBLE or not accepts_gzip(self.headers.get("Accept-Encoding")):
            return super().send_head()
        try:
            body = self.compressed.get(path)
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        # A fresh build must reach the browser at once; nothing here is worth a stale copy.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        # Whether a response is compressed depends on what the browser accepts.
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    allow_reuse_address = True
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that stops a download (a reload, a page that gave up) is not a server fault.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: {args.site} has no index.html (build it with scripts/build-web)")
    Handler.quiet = args.quiet
    handler = functools.partial(Handler, directory=args.site)
    with Server((args.host, args.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"serving http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
