#!/usr/bin/env python3
"""Differential check of the SAX reader against Python's xml.sax (expat).

Every well-formed XML 1.0 document of the W3C conformance suite (types valid and invalid)
is parsed by both, with namespaces on and with namespaces off, neither reading external
entities nor the external DTD subset. Both callback streams are printed in one form and
compared. The form leaves out what the two readers report differently by design:
qualified names and attribute types (Python gives neither), the order of attributes
(compared sorted), the way character data is cut into calls (adjacent calls are joined),
prefix arguments are compared after their first colon, and skippedEntity calls are left
out on both sides: Python reports none for the external entities and the external subset
it does not read, the reader reports each ("name", "%name", "[dtd]").

The remaining intended differences are listed per case in sax_differential_differences.txt
("ID mode reason", mode "ns" or "nons"). The check fails on any other difference, and on
a listed case that no longer differs.

With --not-wf it instead parses the suite's not-wf documents (namespaces off, external
entities read) and the invalid ones with validation: each not-wf document must fail with
exactly one report, a fatalError (mode "notwf" of the list names the cases whose code the
library classes as an error), each invalid one must fail with exactly one error or warning
report, apart from the cases listed in the document loader's deviation list.

    sax_differential.py SAXEVENTS [--suite XMLCONF.xml] [--not-wf] [-v]
Exit 0 on success, 1 on a difference, 77 when the suite is absent.
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET
import xml.sax
import xml.sax.handler
from io import StringIO

HERE = os.path.dirname(os.path.abspath(__file__))
XML_BASE = "{http://www.w3.org/XML/1998/namespace}base"


def esc(s):
    return (s or "").replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def suite_cases(suite):
    """(id, type, path) of the XML 1.0 cases of the suite."""
    root_dir = os.path.dirname(suite)
    with open(suite, encoding="utf-8") as f:
        text = f.read()
    import re
    entities = dict(re.findall(r'<!ENTITY\s+(\S+)\s+SYSTEM\s+"([^"]+)"', text))
    body = text[text.index("<TESTSUITE"):]
    cases = []
    for base, content in re.findall(r'<TESTCASES[^>]*?xml:base="([^"]*)"[^>]*>(.*?)</TESTCASES>', body, re.S):
        for name in re.findall(r"&([\w.-]+);", content):
            sub = os.path.join(root_dir, entities[name])
            with open(sub, encoding="utf-8") as f:
                content_text = f.read()
            # A sub-suite file is an external entity: a text declaration and any number
            # of elements.
            content_text = re.sub(r"^\s*<\?xml[^>]*\?>", "", content_text)
            content_text = re.sub(r"<!DOCTYPE[^>\[]*(\[.*?\])?\s*>", "", content_text, flags=re.S)
            tree = ET.ElementTree(ET.fromstring("<R>" + content_text + "</R>"))

            def walk(el, b):
                b = b + el.get(XML_BASE, "")
                if el.tag == "TEST":
                    cases.append((el, os.path.join(root_dir, base + b + el.get("URI"))))
                for c in el:
                    walk(c, b)
            walk(tree.getroot(), "")
    out = []
    for t, path in cases:
        if t.get("VERSION") == "1.1":
            continue
        rec = t.get("RECOMMENDATION", "")
        if rec and (not rec.startswith("XML1.") or rec == "XML1.1"):
            continue
        ed = t.get("EDITION", "")
        if ed and not any(d in ed for d in "1234"):
            continue
        if not os.path.exists(path) and "eduni/namespaces/misc/" in path:
            continue
        out.append((t.get("ID"), t.get("TYPE"), path))
    return out


class Printer(xml.sax.handler.ContentHandler, xml.sax.handler.DTDHandler):
    def __init__(self, ns):
        self.ns = ns
        self.lines = []

    def startDocument(self):
        self.lines.append("startDocument")

    def endDocument(self):
        self.lines.append("endDocument")

    def startPrefixMapping(self, prefix, uri):
        self.lines.append("startPrefixMapping\t%s\t%s" % (esc(prefix), esc(uri)))

    def endPrefixMapping(self, prefix):
        self.lines.append("endPrefixMapping\t%s" % esc(prefix))

    def startElementNS(self, name, qname, attrs):
        items = sorted("%s|%s=%s" % (esc(u), esc(l), esc(v)) for (u, l), v in attrs.items())
        self.lines.append("\t".join(["startElement", esc(name[0]), esc(name[1])] + items))

    def endElementNS(self, name, qname):
        self.lines.append("endElement\t%s\t%s" % (esc(name[0]), esc(name[1])))

    def startElement(self, name, attrs):
        items = sorted("%s=%s" % (esc(k), esc(v)) for k, v in attrs.items())
        self.lines.append("\t".join(["startElement", esc(name)] + items))

    def endElement(self, name):
        self.lines.append("endElement\t%s" % esc(name))

    def characters(self, content):
        self.lines.append("characters\t" + esc(content))

    def ignorableWhitespace(self, content):
        self.lines.append("ignorableWhitespace\t" + esc(content))

    def processingInstruction(self, target, data):
        self.lines.append("processingInstruction\t%s\t%s" % (esc(target), esc(data)))

    def skippedEntity(self, name):
        pass

    def notationDecl(self, name, publicId, systemId):
        self.lines.append("notationDecl\t%s\t%s\t%s" % (esc(name), esc(publicId), esc(systemId)))

    def unparsedEntityDecl(self, name, publicId, systemId, ndata):
        self.lines.append("unparsedEntityDecl\t%s\t%s\t%s\t%s" % (esc(name), esc(publicId), esc(systemId), esc(ndata)))


def python_stream(path, ns):
    p = Printer(ns)
    parser = xml.sax.make_parser()
    parser.setFeature(xml.sax.handler.feature_namespaces, ns)
    parser.setContentHandler(p)
    parser.setDTDHandler(p)
    try:
        parser.parse(path)
    except xml.sax.SAXException:
        return ["failed"]
    return join_text(p.lines)


def join_text(lines):
    out = []
    for line in lines:
        if line.startswith("characters\t") and out and out[-1].startswith("characters\t"):
            out[-1] += line[len("characters\t"):]
        else:
            out.append(line)
    return out


def run_batch(saxevents, options, paths):
    """{path: (exit code, lines)} of one saxevents run over all paths."""
    r = subprocess.run([saxevents] + options + ["--batch"], input="\n".join(paths).encode("utf-8"),
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    results = {}
    current = []
    it = iter(paths)
    for line in r.stdout.decode("utf-8", "replace").split("\n"):
        if line.startswith("#end\t"):
            results[next(it)] = (int(line[5:]), current)
            current = []
        else:
            current.append(line)
    # A run that ended early leaves the rest as failures of their own kind.
    for path in it:
        results[path] = (99, ["saxevents ended early"])
    return results


def ours_stream(result, ns):
    rc, lines = result
    if rc != 0:
        return ["failed"]
    out = []
    for line in lines:
        f = line.split("\t")
        if f[0] == "startElement":
            attrs = []
            for a in f[4:]:
                uri, name, qname, _type, value = a.split("|", 4)
                if ns:
                    attrs.append("%s|%s=%s" % (uri, name.split(":", 1)[-1], value))
                else:
                    attrs.append("%s=%s" % (qname, value))
            head = ["startElement", f[1], f[2]] if ns else ["startElement", f[3]]
            out.append("\t".join(head + sorted(attrs)))
        elif f[0] == "endElement":
            out.append("\t".join(["endElement", f[1], f[2]] if ns else ["endElement", f[3]]))
        elif f[0] != "skippedEntity":
            out.append(line)
    return join_text(out)


def read_list(path):
    listed = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 2)
            listed[(parts[0], parts[1])] = parts[2] if len(parts) > 2 else ""
    return listed


def differential(saxevents, cases, verbose):
    listed = read_list(os.path.join(HERE, "sax_differential_differences.txt"))
    bad = 0
    compared = 0
    wf = [c for c in cases if c[1] in ("valid", "invalid")]
    paths = [c[2] for c in wf]
    runs = {True: run_batch(saxevents, ["-g", "-e"], paths),
            False: run_batch(saxevents, ["-g", "-e", "-n"], paths)}
    for cid, ctype, path in wf:
        for ns in (True, False):
            mode = "ns" if ns else "nons"
            py = python_stream(path, ns)
            ours = ours_stream(runs[ns][path], ns)
            compared += 1
            differs = py != ours
            if differs and (cid, mode) not in listed:
                bad += 1
                print("DIFFERS %s %s %s" % (cid, mode, path))
                if verbose:
                    import difflib
                    for d in difflib.unified_diff(py, ours, "python", "ours", lineterm="", n=1):
                        print("   ", d)
            elif not differs and (cid, mode) in listed:
                bad += 1
                print("NO LONGER DIFFERS %s %s (remove it from the list)" % (cid, mode))
    print("%d streams compared, %d unexpected" % (compared, bad))
    return bad


def not_wf(saxevents, cases, verbose):
    listed = read_list(os.path.join(HERE, "sax_differential_differences.txt"))
    deviations = set()
    dev_file = os.path.join(HERE, "..", "..", "..", "dom", "tools", "xmlconf_loader_deviations.txt")
    with open(dev_file, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                deviations.add(line.split()[0])
    bad = 0
    todo = [c for c in cases if c[0] not in deviations]
    notwf = run_batch(saxevents, ["-n"], [c[2] for c in todo if c[1] == "not-wf"])
    invalid = run_batch(saxevents, ["-n", "-v"], [c[2] for c in todo if c[1] == "invalid"])

    def reports(lines, classes):
        return [l.split("\t")[0] for l in lines if l.split("\t")[0] in classes]
    for cid, ctype, path in todo:
        if ctype == "not-wf":
            rc, lines = notwf[path]
            kinds = reports(lines, ("fatalError", "error", "warning"))
            expected = ["error"] if (cid, "notwf") in listed else ["fatalError"]
            if rc != 1 or kinds != expected:
                bad += 1
                print("NOT-WF %s rc=%d reports=%s" % (cid, rc, kinds))
        elif ctype == "invalid":
            rc, lines = invalid[path]
            errors = reports(lines, ("error", "warning"))
            if rc != 1 or len(errors) != 1:
                bad += 1
                print("INVALID %s rc=%d reports=%s" % (cid, rc, errors))
    print("not-wf and invalid cases: %d unexpected" % bad)
    return bad


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    saxevents = args[0]
    suite = os.path.join(os.environ.get("ORVANE_SOURCE_DIR", "."), "..", "shared", "testdata", "xmlconf", "xmlconf.xml")
    if "--suite" in args:
        suite = args[args.index("--suite") + 1]
    if not os.path.exists(suite):
        print("suite absent: " + suite)
        return 77
    cases = suite_cases(suite)
    verbose = "-v" in args
    if "--not-wf" in args:
        return 1 if not_wf(saxevents, cases, verbose) else 0
    return 1 if differential(saxevents, cases, verbose) else 0


if __name__ == "__main__":
    sys.exit(main())
