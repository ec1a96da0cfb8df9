#!/usr/bin/env python3
"""XML data input speed: recshift -B beside xsltproc.

Converts one generated XML file of N records of 10 items (9 elements and an
attribute) to CSV by layout with `recshift -B`, and the same file with
xsltproc and a stylesheet writing the same CSV, in one run; checks that both
outputs are equal and prints both times and the ratio. xsltproc runs again at
our page policy (glibc malloc given huge pages, as our document memory has:
GLIBC_TUNABLES=glibc.malloc.hugetlb=1), and the instructions of both sides are
counted by callgrind (valgrind) on a tenth of the records.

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


EQUAL_PAGE_POLICY = {"GLIBC_TUNABLES": "glibc.malloc.hugetlb=1"}


def job(in_name, out_name):
    return "\r\n".join([
        "CONTROL-VER=3", "FILECV-MODE=DATA", "LAYOUT-FILE=rows.lay", "ERR-FILE=job.err",
        "ERR-MAX=100", "IN-CODE=SJIS", "IN-FNAME=" + in_name, "IN-RATTR=VREC", "IN-RDLM=CRLF",
        "IN-RECL=0", "IN-DTYPE=XML", "IN-FTYPE=BINARY", "OUT-CODE=SJIS", "OUT-FNAME=" + out_name,
        "OUT-RATTR=VREC", "OUT-RECL=0", "OUT-RDLM=LF", "OUT-DTYPE=CSV", "OUT-FTYPE=BINARY",
        "OUT-CSV-DLMT=2C", "OUT-CSV-QUOT=22",
    ]) + "\r\n"


def write_rows(path, records):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ROWS>\n')
        for n in range(records):
            f.write('<R ID="%d">%s</R>\n' % (n, "".join(
                "<%s>v%d-%d\u3042</%s>" % (c, n, k, c) for k, c in enumerate(ITEMS))))
        f.write("</ROWS>\n")


def instructions(command, work, env, stdout=subprocess.DEVNULL):
    """The instructions command executes, counted by callgrind; None when not counted."""
    log = os.path.join(work, "callgrind.log")
    try:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                              "--log-file=" + log] + command, cwd=work, env=env, stdout=stdout,
                             stderr=subprocess.DEVNULL)
    except OSError:
        return None
    if run.returncode != 0:
        return None
    with open(log) as f:
        for line in f:
            if "Collected :" in line:
                return int(line.split("Collected :")[1])
    return None


def xsltproc(work, env, output):
    start = time.perf_counter()
    with open(os.path.join(work, output), "wb") as out:
        run = subprocess.run(["xsltproc", "rows.xsl", "rows.xml"], cwd=work, env=env, stdout=out)
    return run.returncode, time.perf_counter() - start


def main():
    comreg, server, recshift, work = sys.argv[1:5]
    records = int(sys.argv[5]) if len(sys.argv) > 5 else 100000
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "registry"))
    os.makedirs(os.path.join(work, "tmp"))
    env = dict(os.environ, ORVANE_REGISTRY=os.path.join(work, "registry"),
               TMPDIR=os.path.join(work, "tmp"))
    subprocess.run([comreg, "register", server], env=env, check=True, capture_output=True)
    write_rows(os.path.join(work, "rows.xml"), records)
    write_rows(os.path.join(work, "small.xml"), max(1, records // 10))
    with open(os.path.join(work, "rows.lay"), "w", encoding="ascii", newline="") as f:
        f.write(layout())
    with open(os.path.join(work, "job.cif"), "w", encoding="ascii", newline="") as f:
        f.write(job("rows.xml", "ours.csv"))
    with open(os.path.join(work, "small.cif"), "w", encoding="ascii", newline="") as f:
        f.write(job("small.xml", "small.csv"))
    with open(os.path.join(work, "rows.xsl"), "w", encoding="ascii") as f:
        f.write(STYLESHEET)

    start = time.perf_counter()
    ours = subprocess.run([recshift, "-B", "job.cif"], cwd=work, env=env, capture_output=True)
    ours_time = time.perf_counter() - start
    peer_code, peer_time = xsltproc(work, env, "peer.csv")
    equal_code, equal_time = xsltproc(work, dict(env, **EQUAL_PAGE_POLICY), "peer_equal.csv")
    if ours.returncode != 0 or peer_code != 0 or equal_code != 0:
        print("failed: recshift %d, xsltproc %d, %d" % (ours.returncode, peer_code, equal_code))
        return 1
    with open(os.path.join(work, "ours.csv"), "rb") as a, open(os.path.join(work, "peer.csv"), "rb") as b:
        same = a.read() == b.read()
    print("%d records of 10 items to CSV" % records)
    print("recshift -B  %8.3f s" % ours_time)
    print("xsltproc     %8.3f s  as installed" % peer_time)
    print("ratio        %8.2f (goal: 2 or less)" % (ours_time / peer_time))
    print("xsltproc     %8.3f s  at equal page policy (%s)" % (
        equal_time, "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"))
    print("ratio        %8.2f" % (ours_time / equal_time))
    print("outputs equal: %s" % ("yes" if same else "NO"))
    mine = instructions([recshift, "-B", "small.cif"], work, env)
    with open(os.path.join(work, "small_peer.csv"), "wb") as out:
        theirs = instructions(["xsltproc", "rows.xsl", "small.xml"], work, env, out)
    if mine is None or theirs is None:
        print("instructions: not counted (valgrind missing or a run failed)")
    else:
        print("instructions (callgrind, %d records): recshift -B %.1f M, xsltproc %.1f M, "
              "ratio %.2f" % (max(1, records // 10), mine / 1e6, theirs / 1e6, mine / theirs))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
