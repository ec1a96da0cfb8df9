#!/usr/bin/env python3
"""Reference sort of fixed-length records by one key, by Python's own
arithmetic: python3 sort_oracle.py INPUT OUTPUT RECLEN POS LEN TYPE ORDER
[INPUT OUTPUT ...] (TYPE and ORDER in hexadecimal; one run sorts each group). Writes the records in Python's stable sort
order of the key's value (reverse=True for order 20 keeps equal keys in
input order too)."""
import struct
import sys


def zoned_negative(b):
    return (b & 0xF0) in (0x50, 0x70, 0xD0)


def digits_value(ds):
    v = 0
    for d in ds:
        v = v * 10 + min(d & 0x0F, 9)
    return v


def value(kind, key):
    if kind in (0xA1, 0xC1):
        return key
    if kind in (0xA2, 0xA5):
        v = digits_value(key)
        return -v if zoned_negative(key[-1] if kind == 0xA2 else key[0]) else v
    if kind == 0xA3:
        v = digits_value(key[1:])
        return -v if key[0] == ord("-") else v
    if kind == 0xA4:
        v = digits_value(key[:-1])
        return -v if key[-1] == ord("-") else v
    if kind == 0xC5:
        nibbles = []
        for b in key:
            nibbles += [b >> 4, b & 0x0F]
        v = 0
        for d in nibbles[:-1]:
            v = v * 10 + min(d, 9)
        return -v if nibbles[-1] in (0x0B, 0x0D) else v
    if kind == 0xC6:
        return int.from_bytes(key, "big")
    if kind == 0xC2:
        return int.from_bytes(key, "big", signed=True)
    if kind == 0xAD:
        return int.from_bytes(key, "little")
    if kind == 0xC7:
        return int.from_bytes(key, "little", signed=True)
    if kind == 0xC3:
        return struct.unpack("<f" if len(key) == 4 else "<d", key)[0]
    raise SystemExit("unknown key type %x" % kind)


def sort_one(src, dst, reclen, pos, length, kind, order):
    reclen, pos, length = int(reclen), int(pos), int(length)
    kind, order = int(kind, 16), int(order, 16)
    data = open(src, "rb").read()
    recs = [data[i:i + reclen] for i in range(0, len(data) - reclen + 1, reclen)]
    recs.sort(key=lambda r: value(kind, r[pos:pos + length]), reverse=(order == 0x20))
    open(dst, "wb").write(b"".join(recs))


args = sys.argv[1:]
for at in range(0, len(args) - 6, 7):
    sort_one(*args[at:at + 7])
