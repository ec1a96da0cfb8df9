#!/usr/bin/env python3
"""The html method's entity references against Python's table of HTML 4.01.

Writes every character from U+00A0 to U+2666 by the html method with the
encoding iso-8859-1, where each becomes a reference, and checks that the
named ones are exactly html.entities.codepoint2name without quot, amp, lt
and gt, and the others decimal references.

usage: html_entities.py XSLTRUN
"""
import html.entities
import os
import re
import subprocess
import sys
import tempfile

FIRST, LAST = 0xA0, 0x2666


def main(xsltrun):
    want = {cp: name for cp, name in html.entities.codepoint2name.items()
            if name not in ("quot", "amp", "lt", "gt")}
    with tempfile.TemporaryDirectory() as folder:
        xsl = os.path.join(folder, "s.xsl")
        with open(xsl, "w", encoding="utf-8") as f:
            f.write('<xsl:stylesheet version="1.0" '
                    'xmlns:xsl="http://www.w3.org/1999/XSL/Transform">'
                    '<xsl:output method="html" encoding="iso-8859-1"/>'
                    '<xsl:template match="/"><p>')
            f.write("".join("&#%d;" % cp for cp in range(FIRST, LAST + 1)))
            f.write("</p></xsl:template></xsl:stylesheet>")
        src = os.path.join(folder, "s.xml")
        with open(src, "w", encoding="utf-8") as f:
            f.write("<doc/>")
        out = subprocess.run([xsltrun, xsl, src], capture_output=True, check=True).stdout
    body = re.search(rb"<p>(.*)</p>", out, re.S).group(1).decode("ascii")
    refs = re.findall(r"&(#?\w+);", body)
    if "".join("&%s;" % r for r in refs) != body or len(refs) != LAST - FIRST + 1:
        print("not one reference for each character")
        return 1
    got = {}
    for cp, ref in zip(range(FIRST, LAST + 1), refs):
        if ref.startswith("#"):
            if int(ref[1:]) != cp:
                print("U+%04X written as &%s;" % (cp, ref))
                return 1
        else:
            got[cp] = ref
    if got != want:
        for cp in sorted(set(got) | set(want)):
            if got.get(cp) != want.get(cp):
                print("U+%04X: %s, want %s" % (cp, got.get(cp), want.get(cp)))
        return 1
    print("%d entity names as in HTML 4.01" % len(got))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
