#!/usr/bin/env python3
"""Writes SITE_DIR/vexmire.json: the size and CRC-32 of the first screens'
data file (vexmire.data, which the link writes), which the page checks
before it starts the game (web/boot.js). The later files carry theirs in
vexmire-later.json (web/pack.py).

    seal.py SITE_DIR
"""
import json
import os
import sys
import zlib

SEALED = ("vexmire.data",)


def crc32_of(path):
    crc = 0
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            crc = zlib.crc32(block, crc)
    return crc


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    site = sys.argv[1]
    seal = {}
    for name in SEALED:
        path = os.path.join(site, name)
        seal[name] = {"size": os.path.getsize(path), "crc32": crc32_of(path)}
    with open(os.path.join(site, "vexmire.json"), "w") as f:
        json.dump(seal, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
