#!/usr/bin/env python3
"""Conformance runner: transforms every case of the XSLT test data with xsltrun.

A case is NAME.xsl with its source NAME.xml, run in its folder, and its
expected result: NAME.out, or NAME.ref (one tag or word a line) when there is
no .out; NAME.err instead means the run must fail. NAME.stand.out is a case
of its own: NAME.xml holds its stylesheet (xsltrun --embedded NAME.xml
NAME.xml). XML results compare canonically (both sides through
xml.etree.ElementTree.canonicalize) and must be well-formed (xmllint
--noout); other results compare as text with white space runs made one space.

deviations.txt lists the cases whose result is known to differ on purpose,
not-yet.txt those that need parts of the processor that are still to come
(the html method).
A listed case that passes is reported so that its entry can go.

Prints pass, deviation, not-yet and fail counts per folder; exits 1 on any
failure, 0 otherwise.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))


def read_list(name):
    entries = {}
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            case, _, reason = line.partition(" ")
            entries[case] = reason.strip()
    return entries


def strip_declaration(data):
    return re.sub(r"^\s*<\?xml[^>]*\?>", "", data, count=1)


def canonical(data):
    """The canonical form of an XML text, or None when it is not well-formed."""
    try:
        return ET.canonicalize(xml_data=strip_declaration(data).strip())
    except ET.ParseError:
        return None


def normalised(data):
    return " ".join(strip_declaration(data).split())


def ref_tokens(data):
    return re.findall(r"<[^>]+>|[^\s<]+", strip_declaration(data))


def decode(data):
    head = data[:200]
    m = re.match(rb'\s*<\?xml[^>]*encoding=["\']([A-Za-z0-9._-]+)', head)
    for enc in ([m.group(1).decode()] if m else []) + ["utf-8", "latin-1"]:
        try:
            return data.decode(enc)
        except (LookupError, UnicodeDecodeError):
            continue
    return data.decode("latin-1")


def well_formed(path):
    if not shutil.which("xmllint"):
        return True
    return subprocess.run(["xmllint", "--noout", path], capture_output=True).returncode == 0


def cases(folder):
    names = sorted(os.listdir(folder))
    for name in names:
        if name.endswith(".xsl"):
            base = name[:-4]
            if not os.path.exists(os.path.join(folder, base + ".xml")):
                continue
            for ext in (".out", ".ref", ".err"):
                if os.path.exists(os.path.join(folder, base + ext)):
                    yield base, [base + ".xsl", base + ".xml"], base + ext
                    break
        elif name.endswith(".stand.out"):
            base = name[: -len(".stand.out")]
            if os.path.exists(os.path.join(folder, base + ".xml")):
                yield base + ".stand", ["--embedded", base + ".xml", base + ".xml"], name


def run_case(xsltrun, folder, args, expected_name, timeout, scratch):
    result = os.path.join(scratch, "result")
    try:
        proc = subprocess.run([xsltrun, "-o", result] + args, cwd=folder,
                              capture_output=True, timeout=timeout)
        code = proc.returncode
        stderr = proc.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return False, "timed out"
    try:
        if expected_name.endswith(".err"):
            return code != 0, "exit %d" % code
        if code != 0:
            return False, "exit %d: %s" % (code, stderr.strip()[:300])
        with open(result, "rb") as f:
            got = decode(f.read())
        with open(os.path.join(folder, expected_name), "rb") as f:
            want = decode(f.read())
        if expected_name.endswith(".ref"):
            ok = ref_tokens(got) == [l.strip() for l in want.splitlines() if l.strip()]
            return ok, "" if ok else "differs from .ref"
        want_c = canonical(want)
        if want_c is not None:
            got_c = canonical(got)
            if got_c is None or not well_formed(result):
                return False, "result is not well-formed"
            return got_c == want_c, "" if got_c == want_c else "differs (canonical)"
        ok = normalised(got) == normalised(want)
        return ok, "" if ok else "differs (text)"
    finally:
        if os.path.exists(result):
            os.remove(result)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--xsltrun", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--folders", default="REC,namespaces,documents,XSLTMark")
    p.add_argument("--timeout", type=float, default=120)
    p.add_argument("-v", "--verbose", action="store_true")
    a = p.parse_args()
    if not os.path.isdir(a.data):
        print("no test data at", a.data)
        return 77
    xsltrun = os.path.abspath(a.xsltrun)
    scratch = tempfile.mkdtemp(prefix="xslt-conformance-")
    deviations = read_list("deviations.txt")
    not_yet = read_list("not-yet.txt")
    failed = 0
    for folder_name in a.folders.split(","):
        folder = os.path.join(a.data, folder_name)
        if not os.path.isdir(folder):
            continue
        counts = {"pass": 0, "deviation": 0, "not-yet": 0, "fail": 0}
        for case, args, expected in cases(folder):
            key = folder_name + "/" + case
            ok, why = run_case(xsltrun, folder, args, expected, a.timeout, scratch)
            if key in deviations or key in not_yet:
                kind = "deviation" if key in deviations else "not-yet"
                if ok:
                    print("%s: passes, its %s entry can go" % (key, kind))
                    counts["pass"] += 1
                else:
                    counts[kind] += 1
                    if a.verbose:
                        print("%s: %s (%s)" % (key, kind, why))
                continue
            if ok:
                counts["pass"] += 1
            else:
                counts["fail"] += 1
                print("FAIL %s: %s" % (key, why))
        failed += counts["fail"]
        print("%-12s pass %3d  deviation %3d  not-yet %3d  fail %3d" % (
            folder_name, counts["pass"], counts["deviation"], counts["not-yet"], counts["fail"]))
    shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
