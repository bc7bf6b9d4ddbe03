#!/usr/bin/env python3
"""Splits the generated Resources/ for the browser page.

    pack.py RESOURCES FIRST_LIST FIRST_DIR SITE_DIR

The files the first screens need (listed in FIRST_LIST, relative to
Resources/) are mirrored into FIRST_DIR/Resources, which the link packs into
vexmire.data: the page waits for those before the game starts. Every other
file goes, in the order the player needs them (the battles' pictures, their
sounds, then the battle music), into SITE_DIR/vexmire-later.data, with its
index SITE_DIR/vexmire-later.json: [path, start, end, CRC-32] per file (the
page checks each file before it hands it over). The page
fetches that after the first frame and hands each file to the game as soon
as its last byte has come.
"""
import json
import os
import shutil
import sys
import zlib

# Later files, by the folder they start with: the first wins.
LATER_ORDER = ["Graphics/", "SFX/", "Music/"]


def read_list(path):
    names = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.append(line)
    return names


def all_files(root):
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def later_rank(name):
    for i, prefix in enumerate(LATER_ORDER):
        if name.startswith(prefix):
            return (i, name)
    return (len(LATER_ORDER), name)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    resources, first_list, first_dir, site = sys.argv[1:]
    first = set(read_list(first_list))
    files = all_files(resources)
    # The first files, mirrored (kept in step: stale ones go).
    mirror = os.path.join(first_dir, "Resources")
    wanted = set()
    for name in files:
        if name not in first:
            continue
        wanted.add(name)
        source, target = os.path.join(resources, name), os.path.join(mirror, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if (not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source)
                or os.path.getsize(target) != os.path.getsize(source)):
            shutil.copy2(source, target)
    if os.path.isdir(mirror):
        for name in all_files(mirror):
            if name not in wanted:
                os.remove(os.path.join(mirror, name))
    # The rest, one after the other.
    later = sorted((n for n in files if n not in first), key=later_rank)
    data = bytearray()
    index = []
    for name in later:
        with open(os.path.join(resources, name), "rb") as f:
            body = f.read()
        index.append(["Resources/" + name, len(data), len(data) + len(body), zlib.crc32(body)])
        data += body
    os.makedirs(site, exist_ok=True)
    write_if_changed(os.path.join(site, "vexmire-later.data"), bytes(data))
    write_if_changed(os.path.join(site, "vexmire-later.json"),
                     json.dumps({"size": len(data), "files": index}, indent=0).encode())
    print("pack.py: %d files for the first screens, %d (%.2f MB) after them"
          % (len(wanted), len(later), len(data) / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
