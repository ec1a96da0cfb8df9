#!/usr/bin/env python3
"""Expected bytes of a plain record file after the editor's edits.

Reads a list of descriptions of edits (JSON) and writes, for each, the bytes the data file
must hold after it is saved. The model works on whole records as a user
sees them, independently of how the editor merges update files:

  {"data": path, "out": path, "L": record length, "mode": "update"|"add",
   "first": first byte (1-based, optional), "last": last byte (0 = end),
   "edits": [{"op": "update", "src": n, "val": hex}, {"op": "delete", "src": n},
             {"op": "insert", "after": n, "val": hex}, {"op": "add", "val": hex}]}

Records are the read range cut into L-byte pieces (the last may be short);
at most 100,000 are read, the rest stay as they are after them. Inserted
records after the last record read and added records go to the end of the
file; when there are any, a short last record is padded with zero bytes and
the last of them keeps the short length, so the file's length stays a
multiple of L plus the same remainder.
"""
import json
import sys

LIMIT = 100000


def main():
    for spec in json.load(open(sys.argv[1])):
        expect(spec)


def expect(spec):
    data = open(spec["data"], "rb").read()
    L = spec["L"]
    edits = spec["edits"]
    if spec["mode"] == "add":
        lead, recs, beyond, after = data, [], [], b""
    else:
        start = spec.get("first", 1) - 1
        end = spec.get("last", 0) or len(data)
        lead, body, after = data[:start], data[start:end], data[end:]
        recs = [body[i:i + L] for i in range(0, len(body), L)]
        recs, beyond = recs[:LIMIT], recs[LIMIT:]
    capped = bool(beyond)
    n = len(recs)
    rem = len(recs[-1]) % L if recs and not capped else 0
    tail_rem = len(beyond[-1]) % L if beyond else 0

    kept = list(recs)
    inserted = {}
    appended = []
    for e in edits:
        val = bytes.fromhex(e.get("val", ""))
        if e["op"] == "update":
            kept[e["src"] - 1] = val
        elif e["op"] == "delete":
            kept[e["src"] - 1] = None
        elif e["op"] == "insert" and (e["after"] < n or (capped and e["after"] == n)):
            inserted.setdefault(e["after"], []).append(val)
        else:
            appended.append(val)

    def full(r):
        return r + b"\0" * (L - len(r))

    seq = list(inserted.get(0, []))
    for i, r in enumerate(kept):
        if r is not None:
            seq.append(r)
        seq += inserted.get(i + 1, [])
    out = bytearray(lead)
    for r in seq:
        out += full(r)
    if rem and not appended and kept and kept[-1] is not None:
        # The short last record stays short when nothing follows it.
        del out[len(out) - (L - rem):]
    for r in beyond:
        out += full(r) if appended else r
    out += after
    last_rem = tail_rem if capped else rem
    for i, r in enumerate(appended):
        out += r[:last_rem] if (i == len(appended) - 1 and last_rem) else full(r)
    open(spec["out"], "wb").write(bytes(out))


if __name__ == "__main__":
    main()
