#!/usr/bin/env python3
"""Writes NAME.gz (gzip -9) and NAME.br (brotli, when the brotli command is
installed) beside every file of the site worth compressing, for a server
that sends them with a Content-Encoding header (scripts/serve.py does).

    compress.py SITE_DIR
"""
import gzip
import os
import shutil
import subprocess
import sys

KINDS = (".html", ".js", ".wasm", ".data", ".json", ".css", ".svg")


def fresh(target, source):
    return os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    site = sys.argv[1]
    brotli = shutil.which("brotli")
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path) or not name.endswith(KINDS):
            continue
        if not fresh(path + ".gz", path):
            with open(path, "rb") as f:
                body = f.read()
            with open(path + ".gz", "wb") as out:
                out.write(gzip.compress(body, compresslevel=9, mtime=0))
        if brotli and not fresh(path + ".br", path):
            # The data files are PNG and Ogg, compressed already: the best
            # quality would take minutes to win a few bytes on them.
            quality = "5" if name.endswith(".data") else "11"
            subprocess.run([brotli, "-f", "-q", quality, "-o", path + ".br", path], check=True)
            # brotli gives the copy its original's time, cut to the second:
            # it would look older than the original to a server that checks.
            os.utime(path + ".br")
    return 0


if __name__ == "__main__":
    sys.exit(main())
