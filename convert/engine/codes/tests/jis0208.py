#!/usr/bin/env python3
"""Prints every JIS X 0208 character as its EUC-JP, Shift_JIS and JIS codes
(hex, one character a line), as Python's codecs give them."""
import sys

out = []
for b1 in range(0xA1, 0xFF):
    for b2 in range(0xA1, 0xFF):
        euc = bytes([b1, b2])
        try:
            ch = euc.decode("euc_jp")
            sjis = ch.encode("shift_jis")
            jis = ch.encode("iso2022_jp")
        except UnicodeError:
            continue
        if len(ch) != 1 or len(sjis) != 2 or not jis.startswith(b"\x1b$B"):
            continue
        out.append("%s %s %s" % (euc.hex().upper(), sjis.hex().upper(), jis[3:5].hex().upper()))
sys.stdout.write("\n".join(out) + "\n")
