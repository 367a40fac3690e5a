#!/usr/bin/env python3
"""Writes SITE/sw.js, the service worker of one web build, from web/service-worker.js.in.

Usage: stamp-worker.py TEMPLATE SITE_DIR

The build's name is a digest of every file the site serves, so a changed program, data file, page or icon makes
a new worker (browsers compare the worker's bytes to find an update) and a new offline copy.
"""
import hashlib
import json
import os
import sys


def site_files(site):
    found = []
    for root, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if rel != "sw.js":
                found.append(rel)
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    template_path, site = sys.argv[1], sys.argv[2]
    files = site_files(site)
    if "index.html" not in files:
        sys.exit(f"stamp-worker.py: {site} has no index.html")
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    build = digest.hexdigest()[:16]
    # The page itself is asked for as the app's start address too.
    cached = ["./"] + files
    with open(template_path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(cached))
    out = os.path.join(site, "sw.js")
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".tmp", out)
    print(f"service worker for build {build}: {len(cached)} files")


if __name__ == "__main__":
    main()
