#!/usr/bin/env python3
"""Checks regions of a PNG screenshot, with nothing beyond Python's standard library.

usage: png_check.py FILE CHECK...
Each CHECK is one argument of space-separated words; coordinates are pixels
from the top-left, boxes are x0 y0 x1 y1 with x1 and y1 excluded:
  "size W H"                                  the picture is W x H
  "mean NAME x0 y0 x1 y1 R G B TOL"           the box's mean colour is within TOL of (R, G, B) on every channel
  "count NAME x0 y0 x1 y1 R0 R1 G0 G1 B0 B1 MIN"
                                              at least MIN pixels of the box have R0<=r<=R1, G0<=g<=G1, B0<=b<=B1
  "most NAME x0 y0 x1 y1 R0 R1 G0 G1 B0 B1 MAX"
                                              at most MAX such pixels
Prints one line per check and exits 1 when any fails.
"""
import struct
import sys
import zlib


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("no IHDR")
    width, height, depth, color, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(color)
    if depth != 8 or channels is None or interlace:
        raise ValueError("only 8-bit RGB/RGBA, non-interlaced PNGs")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError("bad filter %d in row %d" % (kind, y))
        rows.append(line)
        prev = line
    return width, height, channels, rows


def pixels(picture, x0, y0, x1, y1):
    width, height, channels, rows = picture
    for y in range(max(0, y0), min(height, y1)):
        row = rows[y]
        for x in range(max(0, x0), min(width, x1)):
            i = x * channels
            yield row[i], row[i + 1], row[i + 2]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    try:
        picture = load(sys.argv[1])
    except (OSError, ValueError, zlib.error) as e:
        print("FAIL cannot read %s: %s" % (sys.argv[1], e))
        return 1
    failed = 0
    for check in sys.argv[2:]:
        words = check.split()
        kind, args = words[0], words[1:]
        if kind == "size":
            w, h = map(int, args)
            ok = (picture[0], picture[1]) == (w, h)
            line = "size %dx%d (want %dx%d)" % (picture[0], picture[1], w, h)
        elif kind == "mean":
            name = args[0]
            x0, y0, x1, y1, r, g, b, tol = map(int, args[1:])
            sums, n = [0, 0, 0], 0
            for p in pixels(picture, x0, y0, x1, y1):
                sums[0] += p[0]
                sums[1] += p[1]
                sums[2] += p[2]
                n += 1
            mean = [s / n for s in sums] if n else [float("nan")] * 3
            ok = n > 0 and all(abs(m - want) <= tol for m, want in zip(mean, (r, g, b)))
            line = "mean %s = (%.0f, %.0f, %.0f), want (%d, %d, %d) +-%d" % (name, *mean, r, g, b, tol)
        elif kind in ("count", "most"):
            name = args[0]
            x0, y0, x1, y1, r0, r1, g0, g1, b0, b1, limit = map(int, args[1:])
            n = sum(1 for r, g, b in pixels(picture, x0, y0, x1, y1)
                    if r0 <= r <= r1 and g0 <= g <= g1 and b0 <= b <= b1)
            ok = n >= limit if kind == "count" else n <= limit
            line = "%s %s = %d pixels, want %s %d" % (kind, name, n, ">=" if kind == "count" else "<=", limit)
        else:
            ok, line = False, "unknown check: " + check
        print(("ok   " if ok else "FAIL ") + line)
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
