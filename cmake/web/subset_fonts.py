#!/usr/bin/env python3
"""Cuts fonts down to the characters the program can draw.

The characters are those of every text in the texts file, the non-ASCII
characters of the program's sources (its own strings, such as language names),
and printable ASCII (numbers, scores, the frame-rate meter). A font keeps those
of them it has, with its kerning and hinting.

  subset_fonts.py --pyftsubset PATH --texts texts.json --sources src --out DIR
                  --font SOURCE:FACE:NAME [--font ...]
"""
import argparse
import json
import os
import subprocess
import sys


def texts_characters(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    chars = set()
    for entry in data.get("texts", []):
        for text in (entry.get("text") or {}).values():
            if isinstance(text, str):
                chars.update(text)
    return chars


def source_characters(folder):
    chars = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    chars.update(c for c in f.read() if ord(c) > 127)
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pyftsubset", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", action="append", required=True)
    args = parser.parse_args()

    chars = texts_characters(args.texts) | source_characters(args.sources)
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars -= {"\n", "\r", "\t"}
    os.makedirs(args.out, exist_ok=True)
    listing = os.path.join(args.out, "characters.txt")
    with open(listing, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))

    for spec in args.font:
        source, face, name = spec.rsplit(":", 2)
        out = os.path.join(args.out, name)
        cmd = [args.pyftsubset, source, "--font-number=" + face, "--text-file=" + listing,
               "--output-file=" + out, "--layout-features=*", "--notdef-outline", "--name-IDs=*"]
        if subprocess.call(cmd) != 0 or not os.path.isfile(out):
            sys.exit("subset_fonts: could not cut " + source)
        print("subset_fonts: %s -> %s (%d bytes)" % (source, out, os.path.getsize(out)))


if __name__ == "__main__":
    main()
