#!/usr/bin/env python3
"""XML data input speed: recshift -B beside xsltproc.

Converts one generated XML file of N records of 10 items (9 elements and an
attribute) to CSV by layout with `recshift -B`, and the same file with
xsltproc and a stylesheet writing the same CSV, in one run; checks that both
outputs are equal and prints both times and the ratio.

usage: bench_convxml.py <comreg> <domcom2.so> <recshift> <work folder> [records]
"""
import os
import shutil
import subprocess
import sys
import time

ITEMS = ["C%d" % k for k in range(9)]

STYLESHEET = """<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text" encoding="Shift_JIS"/>
<xsl:template match="/">
<xsl:for-each select="/ROWS/R">
<xsl:value-of select="@ID"/>%s<xsl:text>&#10;</xsl:text>
</xsl:for-each>
</xsl:template>
</xsl:stylesheet>
""" % "".join(',<xsl:value-of select="%s"/>' % c for c in ITEMS)


def layout():
    item = ",M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,"
    lines = ["LAYOUT-VER=7", "LAYOUT-NAME=ROWS", "RECORD-NAME=R", "IN-DTYPE=XML",
             "OUT-DTYPE=CSV", "IN-RECLENG=0", "OUT-RECLENG=0", "LAYOUT-COUNT=1",
             "MLAYOUT-NAME=ONE", "COMP-CONDITION=NONE", "COMP-MIN=", "COMP-MAX=",
             "MIN-RECLENG=0", "MOUT-RECLENG=0", "ITEM-COUNT=10", "ITEM=0;ID" + item + "A"]
    lines += ["ITEM=0;%s%s" % (c, item) for c in ITEMS]
    return "\r\n".join(lines) + "\r\n"


JOB = "\r\n".join([
    "CONTROL-VER=3", "FILECV-MODE=DATA", "LAYOUT-FILE=rows.lay", "ERR-FILE=job.err",
    "ERR-MAX=100", "IN-CODE=SJIS", "IN-FNAME=rows.xml", "IN-RATTR=VREC", "IN-RDLM=CRLF",
    "IN-RECL=0", "IN-DTYPE=XML", "IN-FTYPE=BINARY", "OUT-CODE=SJIS", "OUT-FNAME=ours.csv",
    "OUT-RATTR=VREC", "OUT-RECL=0", "OUT-RDLM=LF", "OUT-DTYPE=CSV", "OUT-FTYPE=BINARY",
    "OUT-CSV-DLMT=2C", "OUT-CSV-QUOT=22",
]) + "\r\n"


def main():
    comreg, server, recshift, work = sys.argv[1:5]
    records = int(sys.argv[5]) if len(sys.argv) > 5 else 100000
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "registry"))
    os.makedirs(os.path.join(work, "tmp"))
    env = dict(os.environ, ORVANE_REGISTRY=os.path.join(work, "registry"),
               TMPDIR=os.path.join(work, "tmp"))
    subprocess.run([comreg, "register", server], env=env, check=True, capture_output=True)
    with open(os.path.join(work, "rows.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ROWS>\n')
        for n in range(records):
            f.write('<R ID="%d">%s</R>\n' % (n, "".join(
                "<%s>v%d-%d\u3042</%s>" % (c, n, k, c) for k, c in enumerate(ITEMS))))
        f.write("</ROWS>\n")
    with open(os.path.join(work, "rows.lay"), "w", encoding="ascii", newline="") as f:
        f.write(layout())
    with open(os.path.join(work, "job.cif"), "w", encoding="ascii", newline="") as f:
        f.write(JOB)
    with open(os.path.join(work, "rows.xsl"), "w", encoding="ascii") as f:
        f.write(STYLESHEET)

    start = time.perf_counter()
    ours = subprocess.run([recshift, "-B", "job.cif"], cwd=work, env=env, capture_output=True)
    ours_time = time.perf_counter() - start
    start = time.perf_counter()
    with open(os.path.join(work, "peer.csv"), "wb") as out:
        peer = subprocess.run(["xsltproc", "rows.xsl", "rows.xml"], cwd=work, stdout=out)
    peer_time = time.perf_counter() - start
    if ours.returncode != 0 or peer.returncode != 0:
        print("failed: recshift %d, xsltproc %d" % (ours.returncode, peer.returncode))
        return 1
    with open(os.path.join(work, "ours.csv"), "rb") as a, open(os.path.join(work, "peer.csv"), "rb") as b:
        same = a.read() == b.read()
    print("%d records of 10 items to CSV" % records)
    print("recshift -B  %8.3f s" % ours_time)
    print("xsltproc     %8.3f s" % peer_time)
    print("ratio        %8.2f (goal: 2 or less)" % (ours_time / peer_time))
    print("outputs equal: %s" % ("yes" if same else "NO"))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
