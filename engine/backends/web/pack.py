#!/usr/bin/env python3
"""Packs the packaged files into the page's packages, as packages.txt sorts them.

    pack.py RESOURCES PACKAGES_TXT OUT_DIR

Writes OUT_DIR/NAME.pack for every package named in PACKAGES_TXT: "MFPK", the index's length
(4 bytes, little endian), the index as JSON ([[name, bytes], ...]) and the files' bytes in the
index's order (the web platform unpacks it into its resources folder). Only plain files at the
top of RESOURCES are packed. Prints one line a package: its name, files and bytes.
"""
import fnmatch
import json
import os
import struct
import sys


def read_rules(path):
    rules = []  # (package, pattern), in the file's order
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 2:
                sys.exit("%s:%d: a package name and at least one pattern" % (path, number))
            rules += [(words[0], p) for p in words[1:]]
    return rules


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    resources, rules_file, out = sys.argv[1:]
    rules = read_rules(rules_file)
    packages = {}
    for package, _ in rules:
        if package != "-":
            packages.setdefault(package, [])
    for name in sorted(os.listdir(resources)):
        if not os.path.isfile(os.path.join(resources, name)):
            continue
        for package, pattern in rules:
            if fnmatch.fnmatchcase(name, pattern):
                if package != "-":
                    packages[package].append(name)
                break
    os.makedirs(out, exist_ok=True)
    for package, names in packages.items():
        index, data = [], []
        for name in names:
            with open(os.path.join(resources, name), "rb") as f:
                data.append(f.read())
            index.append([name, len(data[-1])])
        head = json.dumps(index, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        target = os.path.join(out, package + ".pack")
        with open(target + ".tmp", "wb") as f:
            f.write(b"MFPK" + struct.pack("<I", len(head)) + head)
            for d in data:
                f.write(d)
        os.replace(target + ".tmp", target)
        print("%s %d files %d bytes" % (package, len(names), os.path.getsize(target)))


if __name__ == "__main__":
    main()
