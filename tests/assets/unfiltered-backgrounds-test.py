#!/usr/bin/env python3
"""make-pictures stores a background's rows unfiltered with its pixels unchanged.

    unfiltered-backgrounds-test.py MAKE_PICTURES WORKDIR

A table of pictures, each written as a PNG whose rows take every PNG filter in
turn (None, Sub, Up, Average, Paeth, with pixels that make each one work),
by the filtering in this file, not by the code under test. make-pictures'
store_unfiltered must leave a background (a whole 768x1024 frame) with only
unfiltered rows and exactly the pixels written, and a smaller picture as it
was, and so a background that unfiltered rows would make much larger.
"""
import importlib.machinery
import os
import struct
import sys
import types
import zlib


def load(path):
    loader = importlib.machinery.SourceFileLoader("make_pictures", path)
    mod = types.ModuleType("make_pictures")
    mod.__file__ = path
    loader.exec_module(mod)
    return mod


def pixels(w, h, samples, noisy):
    """Flat patches and gradients, as a drawing has them; or noise, which
    compresses far worse unfiltered."""
    out = bytearray()
    x = 1
    for y in range(h):
        for i in range(w * samples):
            if noisy:
                x = (x * 1103515245 + 12345) & 0x7FFFFFFF
                out.append(((i * 3 + y * 5) + (x >> 16) % 9) & 255)
            elif (i // (samples * 48) + y // 64) % 2:
                out.append((i // samples + y) & 255)
            else:
                out.append(((i // (samples * 48)) * 37 + (y // 64) * 59 + i % samples * 80) & 255)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filtered(px, w, h, samples):
    stride = w * samples
    out = bytearray()
    prior = bytes(stride)
    for y in range(h):
        row = px[y * stride:(y + 1) * stride]
        kind = y % 5
        out.append(kind)
        for i in range(stride):
            a = row[i - samples] if i >= samples else 0
            b = prior[i]
            c = prior[i - samples] if i >= samples else 0
            pred = (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]
            out.append((row[i] - pred) & 255)
        prior = row
    return bytes(out)


def png(w, h, colour, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    at, ihdr, idat = 8, None, b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", data[at + 8:at + 8 + n])
        elif kind == b"IDAT":
            idat += data[at + 8:at + 8 + n]
        at += 12 + n
    return data, ihdr, zlib.decompress(idat)


def main(argv):
    make_pictures, work = argv[1], argv[2]
    mp = load(make_pictures)
    os.makedirs(work, exist_ok=True)
    fails = 0
    # name | width | height | colour type (2 RGB, 6 RGBA) | noise | rows unfiltered after
    cases = [
        ("background-rgb", 768, 1024, 2, False, True),
        ("background-rgba", 768, 1024, 6, False, True),
        ("noisy-background", 768, 1024, 2, True, False),
        ("button", 130, 130, 6, False, False),
    ]
    for name, w, h, colour, noisy, unfiltered in cases:
        samples = 3 if colour == 2 else 4
        px = pixels(w, h, samples, noisy)
        path = os.path.join(work, name + ".png")
        written = png(w, h, colour, filtered(px, w, h, samples))
        with open(path, "wb") as f:
            f.write(written)
        problem = mp.store_unfiltered(path)
        data, ihdr, raw = read(path)
        stride = w * samples + 1
        kinds = {raw[y * stride] for y in range(h)}
        problems = [problem] if problem else []
        if ihdr != (w, h, 8, colour, 0, 0, 0):
            problems.append("header %r" % (ihdr,))
        if unfiltered:
            if kinds != {0}:
                problems.append("row filters %s" % sorted(kinds))
            elif b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(h)) != px:
                problems.append("pixels changed")
        elif data != written:
            problems.append("rewritten")
        if problems:
            print("FAIL %s: %s" % (name, "; ".join(problems)))
            fails += 1
    print("unfiltered backgrounds: %d passed, %d failed" % (len(cases) - fails, fails))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
