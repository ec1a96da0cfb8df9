#!/usr/bin/env python3
"""Reference answers for the search engine's tests, by Python's own decoding.

python3 search_oracle.py WORKFILE SLOTSIZE RECLEN REQUEST ANSWER

REQUEST lines (fields separated by tabs, bytes as hexadecimal):
  item NUMBER OFFSET LENGTH LETTER SIGN DATA(0/1)   the label list, in order
  text HEXPATTERN MATCHCASE ITEMS                   ITEMS: "all" or a number
  value ITEM OP NUMBER                               OP: = > >= < <=
  hex HEXPATTERN ITEMS
  replace ITEM MODE HEXPATTERN HEXWITH MATCHCASE OUTPUT
                                         the work file after Replace All (MODE text or hex)
For each query but replace, ANSWER gets one line of the (record, item) pairs
that hold a match, in record order and item order within a record."""
import sys


def main():
    work, slot, reclen, request, answer = sys.argv[1:6]
    slot, reclen = int(slot), int(reclen)
    data = open(work, "rb").read()
    slots = [bytearray(data[i:i + slot]) for i in range(0, len(data) - slot + 1, slot)]
    items = []
    out = []
    for line in open(request, encoding="utf-8", errors="surrogateescape").read().splitlines():
        f = line.split("\t")
        if f[0] == "item":
            items.append(dict(no=int(f[1]), off=int(f[2]), len=int(f[3]), letter=f[4],
                              sign=f[5], data=f[6] == "1"))
        elif f[0] == "text":
            out.append(text_query(slots, items, bytes.fromhex(f[1]), f[2] == "1", f[3], reclen))
        elif f[0] == "value":
            out.append(value_query(slots, items, int(f[1]), f[2], int(f[3])))
        elif f[0] == "hex":
            out.append(hex_query(slots, items, bytes.fromhex(f[1]), f[2], reclen))
        elif f[0] == "replace":
            replace(slots, items, int(f[1]), f[2] == "hex", bytes.fromhex(f[3]),
                    bytes.fromhex(f[4]), f[5] == "1", f[6])
    open(answer, "w").write("".join(" ".join("%d,%d" % m for m in q) + "\n" for q in out))


def chosen(items, which, n, reclen):
    if which != "all":
        return [it for it in items if it["no"] == int(which)]
    picked = []
    for it in items:
        if it["len"] < n:
            continue
        if it["off"] > reclen:
            break
        picked.append(it)
    return picked


def item_bytes(s, it):
    return bytes(s[20 + it["off"]:20 + it["off"] + it["len"]])


def text_matches(text, pattern, match_case):
    n = len(pattern)
    for s in range(len(text) - n + 1):
        ok = True
        for a, b in zip(text[s:s + n], pattern):
            if a == b:
                continue
            if not match_case and b.isascii() and b.isalpha() and a == b.swapcase():
                continue
            ok = False
            break
        if ok:
            return True
    return False


def text_query(slots, items, pattern, match_case, which, reclen):
    p = pattern.decode("cp932")
    found = []
    for r, s in enumerate(slots, 1):
        for it in chosen(items, which, len(pattern), reclen):
            if not it["data"] or it["letter"] not in "ABCDEFGIJ":
                continue
            t = item_bytes(s, it).rstrip(b"\0").decode("cp932")
            if text_matches(t, p, match_case):
                found.append((r, it["no"]))
    return found


def number(it, b):
    letter, signed = it["letter"], it["sign"] == "S"
    if letter in "NQ":
        v = int("".join(str(x & 0x0F) for x in b))
        return -v if signed and (b[-1] & 0xF0) == 0x70 else v
    if letter == "R":
        nib = [x for y in b for x in (y >> 4, y & 0x0F)]
        v = int("".join(map(str, nib[:-1])))
        return -v if nib[-1] == 0x0D else v
    if letter == "H":
        return int.from_bytes(b, "little", signed=signed)
    if letter == "S":
        return int.from_bytes(b, "big", signed=signed)
    raise SystemExit("no number for " + letter)


def value_query(slots, items, no, op, v):
    it = next(i for i in items if i["no"] == no)
    test = {"=": lambda x: x == v, ">": lambda x: x > v, ">=": lambda x: x >= v,
            "<": lambda x: x < v, "<=": lambda x: x <= v}[op]
    return [(r, no) for r, s in enumerate(slots, 1) if test(number(it, item_bytes(s, it)))]


def hex_query(slots, items, pattern, which, reclen):
    found = []
    for r, s in enumerate(slots, 1):
        actual = int.from_bytes(s[0:4], "little")
        for it in chosen(items, which, len(pattern), reclen):
            end = min(it["off"] + it["len"], actual)
            if pattern in bytes(s[20 + it["off"]:20 + end]):
                found.append((r, it["no"]))
    return found


def replace(slots, items, no, raw, pattern, with_, match_case, output):
    it = next(i for i in items if i["no"] == no)
    p, w = (None, None) if raw else (pattern.decode("cp932"), with_.decode("cp932"))
    for s in slots:
        b = item_bytes(s, it)
        if raw:
            t, changed, at = bytearray(b), False, 0
            while at <= len(t) - len(pattern):
                if bytes(t[at:at + len(pattern)]) == pattern:
                    t[at:at + len(pattern)] = with_
                    at += len(pattern)
                    changed = True
                else:
                    at += 1
            new = bytes(t)
        else:
            text = b.rstrip(b"\0").decode("cp932")
            res, at, changed = "", 0, False
            while at < len(text):
                if text_matches(text[at:at + len(p)], p, match_case) and len(text) - at >= len(p):
                    res += w
                    at += len(p)
                    changed = True
                else:
                    res += text[at]
                    at += 1
            new = res.encode("cp932").ljust(len(b), b"\0")
        if changed:
            s[20 + it["off"]:20 + it["off"] + it["len"]] = new
            s[16] |= 4
    open(output, "wb").write(b"".join(bytes(s) for s in slots))


main()
