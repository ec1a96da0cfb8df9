#!/usr/bin/env python3
"""XML data files converted to CSV by `recshift -B`, checked with Python.

Three generated XML files (UTF-8 and Shift_JIS; attributes, a repeated group,
mixed content, CDATA, references) go by a wildcard into one CSV file; Python's
csv module reads it back and every field must equal what minidom gives by the
rule of the XML input (the data of the text nodes below the element, CDATA
excluded; the attribute of the enclosing element). Then a malformed input
ends with exit code 3 and message 1002 in the log, and leaves no output.
Last, the error file of a conversion to EBCDIC places each error at the byte
of its character in the item's text (UTF-8 and UTF-16 documents).

usage: batch_recshift.py <comreg> <domcom2.so> <recshift> <work folder>
"""
import csv
import io
import os
import random
import shutil
import subprocess
import sys
import tempfile
import xml.dom.minidom as minidom

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from minidom_reference import nth_child as nth, text_of  # noqa: E402

LAYOUT = "\r\n".join([
    "LAYOUT-VER=7", "LAYOUT-NAME=ORDERS", "RECORD-NAME=ORDER", "IN-DTYPE=XML",
    "OUT-DTYPE=CSV", "IN-RECLENG=0", "OUT-RECLENG=0", "LAYOUT-COUNT=1",
    "MLAYOUT-NAME=ONE", "COMP-CONDITION=NONE", "COMP-MIN=", "COMP-MAX=",
    "MIN-RECLENG=0", "MOUT-RECLENG=0", "ITEM-COUNT=5",
    "ITEM=0;ID,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
    "ITEM=0;KIND,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,A",
    "ITEM=0;G;2,,,,,,",
    "ITEM=1;V,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
    "ITEM=0;NAME,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
]) + "\r\n"

JOB = "\r\n".join([
    "CONTROL-VER=3", "FILECV-MODE=DATA", "LAYOUT-FILE=orders.lay", "ERR-FILE=job.err",
    "ERR-MAX=100", "IN-CODE=SJIS", "IN-FNAME=%s", "IN-RATTR=VREC", "IN-RDLM=CRLF", "IN-RECL=0",
    "IN-DTYPE=XML", "IN-FTYPE=BINARY", "OUT-CODE=SJIS", "OUT-FNAME=%s", "OUT-RATTR=VREC",
    "OUT-RECL=0", "OUT-RDLM=LF", "OUT-DTYPE=CSV", "OUT-FTYPE=BINARY", "OUT-CSV-DLMT=2C",
    "OUT-CSV-QUOT=22",
]) + "\r\n"

# Folders as users name them: letters outside CP932, blanks, an emoji.
FOLDERS = ["\u00e9 \u00fc", "\u30c7\u30fc\u30bf dir", "D\u00e4t\u00e4 o.xml",
           "Donn\u00e9es \U0001f600"]

WORDS = ["abc", "x y", "\u3042\u3044", "\u65e5\u672c", "1-2", "Q", "\u30ab\u30ca"]


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def content(rng):
    parts = []
    for _ in range(rng.randint(0, 4)):
        word = rng.choice(WORDS)
        parts.append(rng.choice([esc(word), "<![CDATA[%s]]>" % word, "<!--c-->",
                                 "<b>%s</b>" % esc(word), "&#x%x;" % ord(word[0])]))
    return "".join(parts)


def document(rng, encoding):
    records = []
    for _ in range(rng.randint(1, 30)):
        kind = ' KIND="%s"' % esc(rng.choice(WORDS)) if rng.random() < 0.7 else ""
        groups = "".join("<G><V>%s</V></G>" % content(rng) for _ in range(rng.randint(0, 3)))
        records.append("<ORDER%s><ID>%s</ID>%s<NAME>%s</NAME></ORDER>"
                       % (kind, content(rng), groups, content(rng)))
    return '<?xml version="1.0" encoding="%s"?>\n<ORDERS>\n%s\n</ORDERS>\n' % (
        encoding, "\n".join(records))


def expected_rows(text):
    dom = minidom.parseString(text)
    rows = []
    for rec in dom.documentElement.getElementsByTagName("ORDER"):
        ident = nth(rec, "ID", 1)
        row = [text_of(ident) if ident is not None else "", rec.getAttribute("KIND")]
        for n in (1, 2):
            v = nth(nth(rec, "G", n), "V", 1)
            row.append(text_of(v) if v is not None else "")
        name = nth(rec, "NAME", 1)
        row.append(text_of(name) if name is not None else "")
        rows.append(row)
    return rows


def run(recshift, work, job, where=None):
    """recshift -B job in the folder where (work by default) with work's registry."""
    env = dict(os.environ, ORVANE_REGISTRY=os.path.join(work, "registry"),
               TMPDIR=os.path.join(work, "tmp"))
    done = subprocess.run([recshift, "-B", job], cwd=where or work, env=env,
                          capture_output=True, timeout=300)
    return done.returncode


def main():
    comreg, server, recshift, base = sys.argv[1:5]
    # A folder of this run's own beside the named one, so that two runs of the
    # test (two ctest runs over one build tree) never remove each other's files.
    parent = os.path.dirname(os.path.abspath(base))
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=os.path.basename(base) + ".", dir=parent)
    for sub in ("registry", "tmp"):
        os.makedirs(os.path.join(work, sub))
    env = dict(os.environ, ORVANE_REGISTRY=os.path.join(work, "registry"))
    subprocess.run([comreg, "register", server], env=env, check=True, capture_output=True)
    with open(os.path.join(work, "orders.lay"), "w", encoding="ascii", newline="") as f:
        f.write(LAYOUT)

    rng = random.Random(45)
    want = []
    for k, (codec, name) in enumerate([("utf-8", "UTF-8"), ("shift_jis", "Shift_JIS"),
                                       ("utf-8", "UTF-8")]):
        text = document(rng, name)
        with open(os.path.join(work, "in%d.xml" % k), "wb") as f:
            f.write(text.encode(codec))
        want += expected_rows(text.replace('encoding="%s"' % name, "", 1))
    with open(os.path.join(work, "job.cif"), "w", encoding="ascii", newline="") as f:
        f.write(JOB % ("in?.xml", "all.csv"))
    failures = []
    code = run(recshift, work, "job.cif")
    if code != 0:
        failures.append("exit code %d" % code)
    else:
        with open(os.path.join(work, "all.csv"), "rb") as f:
            got = list(csv.reader(io.StringIO(f.read().decode("cp932"), newline="")))
        if got != want:
            failures.append("CSV differs: %d rows, %d expected" % (len(got), len(want)))
            for g, w in zip(got, want):
                if g != w:
                    failures.append("  got  %r\n  want %r" % (g, w))
                    break

    # The same job in folders named in UTF-8: the input's path is the file
    # system's bytes and must reach the XML library as the folder's name.
    for folder in FOLDERS:
        where = os.path.join(work, folder)
        os.makedirs(where)
        for name in ("orders.lay", "in0.xml", "in1.xml", "in2.xml", "job.cif"):
            shutil.copyfile(os.path.join(work, name), os.path.join(where, name))
        code = run(recshift, work, "job.cif", where)
        if code != 0:
            failures.append("in %s: exit code %d" % (folder, code))
            continue
        with open(os.path.join(where, "all.csv"), "rb") as f:
            got = list(csv.reader(io.StringIO(f.read().decode("cp932"), newline="")))
        if got != want:
            failures.append("in %s: CSV differs: %d rows, %d expected"
                            % (folder, len(got), len(want)))

    # A malformed input: exit code 3, message 1002 in the log, no output.
    with open(os.path.join(work, "bad.xml"), "wb") as f:
        f.write(b"<ORDERS><ORDER><ID>1</ID></ORDERS>")
    with open(os.path.join(work, "bad.cif"), "w", encoding="ascii", newline="") as f:
        f.write(JOB % ("bad.xml", "bad.csv"))
    code = run(recshift, work, "bad.cif")
    log = b""
    for root, _, files in os.walk(work):
        for name in files:
            if name.upper() == "RECSHIFT.LOG":
                with open(os.path.join(root, name), "rb") as f:
                    log += f.read()
    if code != 3:
        failures.append("malformed input: exit code %d" % code)
    if b"Error during XML file analysis" not in log or b"Call : OpenXML, Error : -61" not in log:
        failures.append("malformed input: no OpenXML -61 in the log: %r" % log[-400:])
    if os.path.exists(os.path.join(work, "bad.csv")):
        failures.append("malformed input left an output file")

    # The error file of a conversion to EBCDIC, where a line feed and CP932's
    # cent, pound and not signs have no code: each error at the 1-based byte
    # place of its character in the item's text as UTF-8, whatever precedes
    # it (¢ £ ¬ are two bytes there, their CP932 forms three read back), from
    # a UTF-8 and from a UTF-16 document alike.
    cases = [
        ("\u00a2&#10;", ["1-1 (0x8191)", "1-3 (0x0A)"]),
        ("a\u00a3b\u00acc&#10;", ["1-2 (0x8192)", "1-5 (0x81CA)", "1-8 (0x0A)"]),
        ("\uffe0&#10;", ["1-1 (0x8191)", "1-4 (0x0A)"]),
        ("\u00a2\u20ac&#10;", ["1-3 (0xE282AC)", "1-1 (0x8191)", "1-6 (0x0A)"]),
        ("\u65e5\u00ac&#10;", ["1-1 (0x93FA)", "1-4 (0x81CA)", "1-6 (0x0A)"]),
    ]
    records = "".join("<ORDER><NAME>%s</NAME></ORDER>" % text for text, _ in cases)
    want_lines = []
    for number, (_, lines) in enumerate(cases, 1):
        for line in lines:
            place, code = line.split(" ")
            want_lines.append("%d-%s Code conversion error %s 5:NAME:M"
                              % (number, place.split("-")[1], code))
    for codec, name in (("utf-8", "UTF-8"), ("utf-16", "UTF-16")):
        with open(os.path.join(work, "places.xml"), "wb") as f:
            f.write(('<?xml version="1.0" encoding="%s"?><ORDERS>%s</ORDERS>'
                     % (name, records)).encode(codec))
        out = "places-%s.csv" % name
        with open(os.path.join(work, "places.cif"), "w", encoding="ascii", newline="") as f:
            f.write((JOB % ("places.xml", out)).replace("OUT-CODE=SJIS", "OUT-CODE=KVF"))
        code = run(recshift, work, "places.cif")
        if code != 1:
            failures.append("%s error places: exit code %d" % (name, code))
            continue
        with open(os.path.join(work, "job.err"), "rb") as f:
            report = f.read().decode("cp932").split("\r\n")
        got_lines = report[report.index(next(r for r in report if r.startswith(
            "[Error details]"))) + 1:]
        got_lines = [line for line in got_lines if line]
        if got_lines != want_lines:
            failures.append("%s error places differ:\n  got  %r\n  want %r"
                            % (name, got_lines, want_lines))

    print("%d records compared" % len(want))
    for f in failures:
        print(f)
    if failures:
        print("the files are kept in %s" % work)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
