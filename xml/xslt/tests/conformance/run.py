#!/usr/bin/env python3
"""Conformance runner: transforms every case of the XSLT test data with xsltrun.

A case is NAME.xsl with its source NAME.xml, run in its folder, and its
expected result: NAME.out, or NAME.ref (one tag or word a line) when there is
no .out; NAME.err instead means the run must fail. NAME.stand.out is a case
of its own: NAME.xml holds its stylesheet (xsltrun --embedded NAME.xml
NAME.xml). XML results compare canonically (both sides through
xml.etree.ElementTree.canonicalize) and must be well-formed (xmllint
--noout); other results compare as text with white space runs made one space.

Some XSLTMark cases have no source of their own: SOURCES names the file they
read, or "db:N" for the db table of N rows, which tools/makedb.py writes into
a scratch folder; STYLESHEETS names the stylesheet of a case that has none of
its own. PEER_CASES have no expected result: theirs is xsltproc's on the same
files (skipped when xsltproc is not installed; both failing is a pass).
EXIT_CODES gives the exit code a failing case must end with; its .err lines
then must appear on standard error (but xsltproc's closing "no result for").
Results that begin with an html element compare as html events (see
HtmlEvents) and must parse with xmllint --html; a deviation that names the
META element must differ in nothing else, one that names XPath numbers in
nothing but digits beyond the 15th significant one. Other results that are no XML
compare as text with <a></a> taken as <a/>.

deviations.txt lists the cases whose result is known to differ on purpose,
not-yet.txt those that need parts of the processor that are still to come.
A listed case that passes is reported so that its entry can go.

Prints pass, deviation, not-yet and fail counts per folder; exits 1 on any
failure, 0 otherwise.

With --beside-xsltproc every case instead runs through xsltrun and xsltproc
on the same files and the results are compared the same way (both failing
is equal); the cases whose results differ are listed. A difference must be
named in xsltproc-differences.txt (with the part of the processor and why);
exits 77 when xsltproc is not installed.
"""
import argparse
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools"))
import makedb  # noqa: E402

# Sources of the cases that have none named after them, by folder.
SOURCES = {
    "XSLTMark": {
        "alphabetize": "db:100", "avts": "db:100", "creation": "db:100",
        "dbonerow": "db:1000", "dbtail": "db:100", "decoy": "db:100",
        "encrypt": "db:100", "functions": "db:100", "patterns": "db:100",
        "prettyprint": "db:100", "stringsort": "db:1000", "identity": "db:1000",
        "dbhtml": "db:100", "attsets": "chart.xml", "total": "chart.xml",
        "backwards": "game.xml", "reverser": "gettysburg.xml",
        "xslbench2": "xslbenchdream.xml", "xslbench3": "xslbenchdream.xml",
        "summarize": "queens.xsl", "find": "breadth.xml", "tower2": "tower.xml",
    },
}
STYLESHEETS = {"XSLTMark": {"breadth": "find.xsl", "depth": "find.xsl"}}
PEER_CASES = {"XSLTMark": {"find", "tower2", "dbhtml"}}
EXIT_CODES = {"documents/message": 10}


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
    """White-space runs made one space, <a></a> written <a/>."""
    text = " ".join(strip_declaration(data).split())
    return re.sub(r"<([^\s>/!?]+)((?:\s[^>]*?)?)></\1>", r"<\1\2/>", text)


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


def source_of(folder_name, base, folder, scratch):
    """The source of a case (a generated db table in scratch), None when it has none."""
    named = SOURCES.get(folder_name, {}).get(base, base + ".xml")
    if base.startswith("dbsql") and base[5:].isdigit():
        named = "db:" + base[5:]
    if named.startswith("db:"):
        return makedb.write_db(int(named[3:]), scratch)
    return named if os.path.exists(os.path.join(folder, named)) else None


def cases(folder_name, folder, scratch):
    """(case, xsltrun arguments or None when the source is missing, expected
    file or None for a peer case)."""
    names = sorted(os.listdir(folder))
    bases = sorted({n[:-4] for n in names if n.endswith(".xsl")} |
                   set(STYLESHEETS.get(folder_name, {})))
    for base in bases:
        expected = None
        for ext in (".out", ".ref", ".err"):
            if os.path.exists(os.path.join(folder, base + ext)):
                expected = base + ext
                break
        peer = base in PEER_CASES.get(folder_name, ())
        if expected is None and not peer:
            continue  # a module of another stylesheet
        source = source_of(folder_name, base, folder, scratch)
        stylesheet = STYLESHEETS.get(folder_name, {}).get(base, base + ".xsl")
        yield base, [stylesheet, source] if source else None, expected
    for name in names:
        if name.endswith(".stand.out"):
            base = name[: -len(".stand.out")]
            if os.path.exists(os.path.join(folder, base + ".xml")):
                yield base + ".stand", ["--embedded", base + ".xml", base + ".xml"], name


VOID_ELEMENTS = {"area", "base", "basefont", "br", "col", "frame", "hr", "img", "input",
                 "isindex", "link", "meta", "param"}


def is_html(data):
    """An html result: no XML declaration, the first element html."""
    return re.match(r"(\s|<!DOCTYPE[^>]*>|<!--.*?-->)*<html[\s>]", data, re.I | re.S) is not None


def attribute_value(name, value):
    """A minimized attribute is valued by its name; %-escapes in URIs are decoded."""
    if value is None:
        return name
    return urllib.parse.unquote(value) if name in ("href", "src") else value


class HtmlEvents(html.parser.HTMLParser):
    """The events of an html text with the freedoms of html taken out: names
    in lower case, attributes sorted (a minimized one valued by its name),
    white-space runs in text and comments made one space (white-space-only
    text dropped), character references replaced, %-escapes in href and src
    decoded, no end tags of empty elements."""

    def __init__(self, data):
        super().__init__(convert_charrefs=True)
        self.events = []
        self.text = ""
        self.feed(data)
        self.close()
        self.flush()

    def flush(self):
        text = " ".join(self.text.split())
        if text:
            self.events.append(("text", text))
        self.text = ""

    def handle_starttag(self, tag, attrs):
        self.flush()
        self.events.append(("start", tag, tuple(sorted((k, attribute_value(k, v))
                                                       for k, v in attrs))))

    def handle_endtag(self, tag):
        if tag not in VOID_ELEMENTS:
            self.flush()
            self.events.append(("end", tag))

    def handle_data(self, data):
        self.text += data

    def handle_comment(self, data):
        self.flush()
        self.events.append(("comment", " ".join(data.split())))

    def handle_pi(self, data):
        self.flush()
        self.events.append(("pi", data))

    def handle_decl(self, decl):
        self.flush()
        self.events.append(("decl", " ".join(decl.split())))


ONLY_META = "differs only in the META element"


def without_meta(events):
    """The events without the meta elements that name the character set."""
    return [e for e in events if not (e[0] == "start" and e[1] == "meta" and any(
        k == "charset" or (k == "http-equiv" and v.lower() == "content-type")
        for k, v in e[2]))]


def without_meta_tag(data):
    return re.sub(r"<meta\s+http-equiv=[\"']Content-Type[\"'][^>]*>", "", data, flags=re.I)


def html_parses(path):
    if not shutil.which("xmllint"):
        return True
    return subprocess.run(["xmllint", "--html", "--noout", path],
                          capture_output=True).returncode == 0


ONLY_DIGITS = "differs only in digits beyond the 15th significant one"


def to_15_digits(data):
    """The text with every decimal fraction rounded to 15 significant digits."""
    return re.sub(r"\d+\.\d+", lambda m: "%.15g" % float(m.group()), data)


def compare(result, got, want, ref):
    """(equal, why) for our result file and its text against the expected text;
    why is ONLY_META or ONLY_DIGITS when the difference is only that."""
    ok, why = compare_exactly(result, got, want, ref)
    if not ok and why.startswith("differs") and \
            compare_exactly(result, to_15_digits(got), to_15_digits(want), ref)[0]:
        return False, ONLY_DIGITS
    return ok, why


def compare_exactly(result, got, want, ref):
    if ref:
        ok = ref_tokens(got) == [l.strip() for l in want.splitlines() if l.strip()]
        return ok, "" if ok else "differs from .ref"
    if is_html(want):
        if not html_parses(result):
            return False, "xmllint --html rejects the result"
        ours, theirs = HtmlEvents(got).events, HtmlEvents(want).events
        if ours == theirs:
            return True, ""
        if without_meta(ours) == without_meta(theirs):
            return False, ONLY_META
        return False, "differs (html)"
    want_c = canonical(want)
    if want_c is not None:
        got_c = canonical(got)
        if got_c is None or not well_formed(result):
            return False, "result is not well-formed"
        if got_c == want_c:
            return True, ""
        if canonical(without_meta_tag(got)) == canonical(without_meta_tag(want)):
            return False, ONLY_META
        return False, "differs (canonical)"
    ok = normalised(got) == normalised(want)
    return ok, "" if ok else "differs (text)"


def peer_result(folder, args, timeout, scratch):
    """xsltproc's result text for the case, "" when it fails, None without xsltproc."""
    xsltproc = shutil.which("xsltproc")
    if xsltproc is None:
        return None
    out = os.path.join(scratch, "peer")
    # xsltproc follows a document's xml-stylesheet instruction by itself.
    args = [x for x in args if x != "--embedded"]
    try:
        proc = subprocess.run([xsltproc, "-o", out] + args, cwd=folder,
                              capture_output=True, timeout=timeout)
        if proc.returncode != 0:
            return ""
        if not os.path.exists(out):
            return "\n"  # an empty result: xsltproc writes no file
        with open(out, "rb") as f:
            return decode(f.read())
    finally:
        if os.path.exists(out):
            os.remove(out)


def run_case(xsltrun, key, folder, args, expected_name, timeout, scratch):
    """(True, False or None when skipped, why)."""
    if args is None:
        return False, "no source"
    want = None
    if expected_name is None:
        want = peer_result(folder, args, timeout, scratch)
        if want is None:
            return None, "no xsltproc"
    result = os.path.join(scratch, "result")
    try:
        proc = subprocess.run([xsltrun, "-o", result] + args, cwd=folder,
                              capture_output=True, timeout=timeout)
        code = proc.returncode
        stderr = proc.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return False, "timed out"
    try:
        if want == "":
            return code != 0, "xsltproc fails, exit %d" % code
        if expected_name is not None and expected_name.endswith(".err"):
            if key not in EXIT_CODES:
                return code != 0, "exit %d" % code
            if code != EXIT_CODES[key]:
                return False, "exit %d, not %d" % (code, EXIT_CODES[key])
            with open(os.path.join(folder, expected_name), encoding="utf-8") as f:
                lines = [l.strip() for l in f if l.strip()]
            missing = [l for l in lines if not l.startswith("no result for") and l not in stderr]
            return not missing, "not on standard error: %s" % "; ".join(missing)
        if code != 0:
            return False, "exit %d: %s" % (code, stderr.strip()[:300])
        with open(result, "rb") as f:
            got = decode(f.read())
        if want is None:
            with open(os.path.join(folder, expected_name), "rb") as f:
                want = decode(f.read())
        return compare(result, got, want,
                       expected_name is not None and expected_name.endswith(".ref"))
    finally:
        if os.path.exists(result):
            os.remove(result)


def ours_beside_peer(xsltrun, folder, args, timeout, scratch):
    """(equal, why) for xsltrun's result against xsltproc's on one case."""
    want = peer_result(folder, args, timeout, scratch)
    result = os.path.join(scratch, "result")
    try:
        try:
            proc = subprocess.run([xsltrun, "-o", result] + args, cwd=folder,
                                  capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return False, "xsltrun timed out"
        if proc.returncode != 0 or not os.path.exists(result):
            return want == "", "xsltrun fails, exit %d, xsltproc %s" % (
                proc.returncode, "fails" if want == "" else "succeeds")
        if want == "":
            return False, "xsltproc fails, xsltrun succeeds"
        with open(result, "rb") as f:
            got = decode(f.read())
        return compare(result, got, want, False)
    finally:
        if os.path.exists(result):
            os.remove(result)


def beside_xsltproc(a, xsltrun, scratch):
    """Runs every case through both processors; 1 when a difference is not listed."""
    known = read_list("xsltproc-differences.txt")
    unlisted = 0
    for folder_name in a.folders.split(","):
        folder = os.path.join(a.data, folder_name)
        if not os.path.isdir(folder):
            continue
        counts = {"equal": 0, "listed": 0, "unlisted": 0}
        for case, args, _ in cases(folder_name, folder, scratch):
            if args is None:
                continue
            key = folder_name + "/" + case
            ok, why = ours_beside_peer(xsltrun, folder, args, a.timeout, scratch)
            if ok:
                counts["equal"] += 1
                if key in known:
                    print("%s: equal to xsltproc's, its entry can go" % key)
            elif key in known:
                counts["listed"] += 1
                print("differs %s: %s (%s)" % (key, why, known[key]))
            else:
                counts["unlisted"] += 1
                print("DIFFERS %s: %s (not in xsltproc-differences.txt)" % (key, why))
        unlisted += counts["unlisted"]
        print("%-12s equal %3d  differs %3d (listed) %3d (not listed)" % (
            folder_name, counts["equal"], counts["listed"], counts["unlisted"]))
    return 1 if unlisted else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--xsltrun", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--folders", default="REC,namespaces,documents,XSLTMark")
    p.add_argument("--timeout", type=float, default=120)
    p.add_argument("-v", "--verbose", action="store_true")
    p.add_argument("--beside-xsltproc", action="store_true",
                   help="compare every case with xsltproc's result on the same files")
    a = p.parse_args()
    if not os.path.isdir(a.data):
        print("no test data at", a.data)
        return 77
    xsltrun = os.path.abspath(a.xsltrun)
    if a.beside_xsltproc and shutil.which("xsltproc") is None:
        print("xsltproc is not installed")
        return 77
    scratch = tempfile.mkdtemp(prefix="xslt-conformance-")
    if a.beside_xsltproc:
        try:
            return beside_xsltproc(a, xsltrun, scratch)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
    deviations = read_list("deviations.txt")
    not_yet = read_list("not-yet.txt")
    failed = 0
    for folder_name in a.folders.split(","):
        folder = os.path.join(a.data, folder_name)
        if not os.path.isdir(folder):
            continue
        counts = {"pass": 0, "deviation": 0, "not-yet": 0, "fail": 0, "skipped": 0}
        for case, args, expected in cases(folder_name, folder, scratch):
            key = folder_name + "/" + case
            ok, why = run_case(xsltrun, key, folder, args, expected, a.timeout, scratch)
            if ok is None:
                counts["skipped"] += 1
                print("%s: skipped (%s)" % (key, why))
                continue
            narrow = [(only, what) for only, what in (
                (ONLY_META, "META element"), (ONLY_DIGITS, "XPath numbers"))
                if what in deviations.get(key, "")]
            if narrow and not ok and why != narrow[0][0]:
                counts["fail"] += 1
                print("FAIL %s: %s, not only in %s" % (key, why, narrow[0][1]))
                continue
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
        print("%-12s pass %3d  deviation %3d  not-yet %3d  fail %3d  skipped %d" % (
            folder_name, counts["pass"], counts["deviation"], counts["not-yet"], counts["fail"],
            counts["skipped"]))
    shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
