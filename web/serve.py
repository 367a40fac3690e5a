#!/usr/bin/env python3
"""Serves a built web version of Skyvane with the content types browsers insist on (game.wasm as application/wasm).

Usage: serve.py SITE_DIR [--host 127.0.0.1] [--port 8080] [--quiet]

It listens on 127.0.0.1 unless told otherwise: only this machine can reach it. To play on a phone on the same
network, bind this machine's own address on purpose (--host 192.168.1.20, or --host 0.0.0.0 for every interface)
and open http://<that address>:<port>/ on the phone. With --port 0 a free port is chosen. The line
"serving http://HOST:PORT/" is printed once the server listens, so scripts can wait for it.
"""
import argparse
import functools
import http.server
import os
import sys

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


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False

    def end_headers(self):
        # A fresh build must reach the browser at once; nothing here is worth a stale copy.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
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
