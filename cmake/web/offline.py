#!/usr/bin/env python3
"""Writes the page's service worker from its template: the build's files with
their SHA-256, and the build's version, a hash over all of them, in place of
@FILES@ and @VERSION@."""
import argparse
import hashlib
import json
import os
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True)
    parser.add_argument("--dir", required=True, help="the folder the files are in")
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="+", help="the files the page needs, relative to --dir")
    args = parser.parse_args()

    files = {}
    for name in args.files:
        try:
            with open(os.path.join(args.dir, name), "rb") as f:
                files[name] = hashlib.sha256(f.read()).hexdigest()
        except OSError as e:
            sys.exit("offline.py: %s: %s" % (name, e))
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(args.template, encoding="utf-8") as f:
        text = f.read()
    for mark in ("@FILES@", "@VERSION@"):
        if mark not in text:
            sys.exit("offline.py: the template has no " + mark)
    text = text.replace("@FILES@", json.dumps(files, indent=2, sort_keys=True)).replace("@VERSION@", version)
    temp = args.out + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temp, args.out)


if __name__ == "__main__":
    main()
