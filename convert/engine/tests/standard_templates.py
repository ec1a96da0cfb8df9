#!/usr/bin/env python3
"""XML output with the product's standard template, by `recshift -B`.

A job that asks for the standard template ("OUT-XML-DTEMP=YES") takes the
template of its output code from the product folder (HKLM `Product_Directory`,
here the build's program folder): each output must begin with that file's
bytes, be read by xmllint in the encoding the template names, and
give back the values of the input. A product folder without the templates
fails with exit code 3.

usage: standard_templates.py <recshift> <program folder> <work folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.dom.minidom as minidom

LAYOUT = "\r\n".join([
    "LAYOUT-VER=7", "LAYOUT-NAME=ORDERS", "RECORD-NAME=ORDER", "IN-DTYPE=CSV",
    "OUT-DTYPE=XML", "IN-RECLENG=0", "OUT-RECLENG=0", "LAYOUT-COUNT=1",
    "MLAYOUT-NAME=ONE", "COMP-CONDITION=NONE", "COMP-MIN=", "COMP-MAX=",
    "MIN-RECLENG=0", "MOUT-RECLENG=0", "ITEM-COUNT=2",
    "ITEM=0;ID,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
    "ITEM=0;NAME,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
]) + "\r\n"

JOB = "\r\n".join([
    "CONTROL-VER=3", "FILECV-MODE=DATA", "LAYOUT-FILE=orders.lay", "ERR-FILE=job.err",
    "ERR-MAX=100", "IN-CODE=%s", "IN-FNAME=in.csv", "IN-RATTR=VREC", "IN-RDLM=CRLF",
    "IN-RECL=0", "IN-DTYPE=CSV", "IN-FTYPE=BINARY", "IN-CSV-DLMT=2C", "IN-CSV-QUOT=22",
    "OUT-CODE=%s", "OUT-FNAME=%s", "OUT-RATTR=VREC", "OUT-RECL=0", "OUT-RDLM=CRLF",
    "OUT-DTYPE=XML", "OUT-FTYPE=BINARY", "OUT-XML-DTEMP=YES",
]) + "\r\n"

# Input and output code words, template file, Python codec of the output, input rows (ASCII and, where the code has
# them, Japanese characters).
CASES = [
    # CP932's own characters (circled one 0x8740, roman numeral one 0x8754) that a
    # strict Shift_JIS reader refuses.
    ("SJIS", "SJIS", "ASCII.xml", "cp932", [("1", "abc"), ("2", "\u65e5\u672c"),
                                            ("3", "\u2460\u2160")]),
    ("SJIS", "EUC", "EUC.xml", "euc_jp", [("1", "abc"), ("2", "\u65e5\u672c")]),
    ("SJIS", "UTF8", "UTF8.xml", "utf-8", [("1", "abc"), ("2", "x&y")]),
    ("Latin1", "Latin1", "Latin1.xml", "latin-1", [("1", "abc"), ("2", "\u00e9t\u00e9")]),
]


def registry(work, folder):
    reg = os.path.join(work, "registry")
    os.makedirs(reg, exist_ok=True)
    with open(os.path.join(reg, "HKLM.reg"), "w", encoding="ascii", newline="") as f:
        f.write("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Vantrel\\ORVANE\\KW-HALVEX_32]\r\n"
                "\"Product_Directory\"=\"%s/\"\r\n" % folder)
    return reg


def run(recshift, work, reg, job):
    env = dict(os.environ, ORVANE_REGISTRY=reg, TMPDIR=os.path.join(work, "tmp"))
    return subprocess.run([recshift, "-B", job], cwd=work, env=env, capture_output=True,
                          timeout=300).returncode


def main():
    recshift, programs, base = sys.argv[1:4]
    # A folder of this run's own beside the named one, so that two runs of the
    # test (two ctest runs over one build tree) never remove each other's files.
    parent = os.path.dirname(os.path.abspath(base))
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=os.path.basename(base) + ".", dir=parent)
    os.makedirs(os.path.join(work, "tmp"))
    reg = registry(work, programs)
    with open(os.path.join(work, "orders.lay"), "w", encoding="ascii", newline="") as f:
        f.write(LAYOUT)
    failures = []
    for inword, word, template, codec, rows in CASES:
        with open(os.path.join(work, "in.csv"), "wb") as f:
            text = "".join('"%s","%s"\r\n' % r for r in rows)
            f.write(text.encode("latin-1" if inword == "Latin1" else "cp932"))
        out = "out-%s.xml" % word
        job = "job-%s.cif" % word
        with open(os.path.join(work, job), "w", encoding="ascii", newline="") as f:
            f.write(JOB % (inword, word, out))
        code = run(recshift, work, reg, job)
        if code != 0:
            failures.append("%s: exit code %d" % (word, code))
            continue
        with open(os.path.join(programs, template), "rb") as f:
            head = f.read()
        with open(os.path.join(work, out), "rb") as f:
            data = f.read()
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        if not head.startswith(b"<?xml") or not data.startswith(head):
            failures.append("%s: the output does not begin with %s" % (word, template))
            continue
        # The declaration must name the encoding of the bytes: xmllint reads
        # the file by it; Python's parser is given the decoded text.
        if shutil.which("xmllint") and subprocess.run(
                ["xmllint", "--noout", os.path.join(work, out)],
                capture_output=True).returncode != 0:
            failures.append("%s: xmllint does not read the output" % word)
        dom = minidom.parseString(data[len(head):].decode(codec))
        got = [(r.getElementsByTagName("ID")[0].firstChild.data,
                r.getElementsByTagName("NAME")[0].firstChild.data)
               for r in dom.documentElement.getElementsByTagName("ORDER")]
        if got != rows:
            failures.append("%s: read back %r, want %r" % (word, got, rows))
        if dom.documentElement.tagName != "ORDERS":
            failures.append("%s: root %s" % (word, dom.documentElement.tagName))

    # A product folder without the templates: the run fails (exit code 3).
    empty = os.path.join(work, "empty")
    os.makedirs(empty)
    reg = registry(work, empty)
    os.remove(os.path.join(work, "out-SJIS.xml"))
    code = run(recshift, work, reg, "job-SJIS.cif")
    if code != 3:
        failures.append("missing template: exit code %d" % code)

    print("%d codes converted" % len(CASES))
    for f in failures:
        print(f)
    if failures:
        print("the files are kept in %s" % work)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
