#!/usr/bin/env python3
"""Reference check of the XML input library against Python's xml.dom.minidom.

Generates XML files (nested and repeated groups, attributes, mixed content,
CDATA, comments, processing instructions, entity and character references;
UTF-8 and Shift_JIS), reads them with convxml through a small dump program,
and compares every record's values (status, kind, text) with what minidom
gives by the same rule: the value of an element is the data of the text
nodes below it, in document order, CDATA excluded; an attribute is read on
the enclosing element.

usage: minidom_reference.py <convxml_dump> <work folder>
(each run works in a new folder beside the named one, removed when it passes)
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import xml.dom.minidom as minidom

ELEMENT, ATTRIBUTE, EMPTY, NONE = 0, 1, 2, 3

# (level, name, repetitions, kind); levels below the record from 0.
LAYOUT = [
    (0, "ID", 0, ELEMENT),
    (0, "kind", 0, ATTRIBUTE),
    (0, "G", 3, ELEMENT),
    (1, "n", 0, ATTRIBUTE),
    (1, "V", 0, ELEMENT),
    (1, "S", 2, ELEMENT),
    (2, "W", 0, ELEMENT),
    (2, "w", 0, ATTRIBUTE),
    (1, "U", 0, NONE),
    (0, "MIX", 0, ELEMENT),
    (0, "H", 1, ELEMENT),
    (1, "HV", 0, ELEMENT),
    (0, "E", 0, EMPTY),
    (0, "MISSING", 0, ELEMENT),
]

WORDS = ["abc", "x y", "  ", "\u3042\u3044", "\u65e5\u672c\u8a9e", "1&2", "<>", "\u30ab\u30ca", "q\"'"]


def item_line(level, name, reps, kind):
    mark = {ELEMENT: "", ATTRIBUTE: "A", EMPTY: "E", NONE: "N"}[kind]
    if reps:
        return "%d;%s;%d,,,,,,%s" % (level, name, reps, mark)
    return "%d;%s,M;;0;0;0;0;,X;;1;4;0;0;,;;;;,;,,%s" % (level, name, mark)


def layout_text():
    lines = ["LAYOUT-VER=7", "LAYOUT-NAME=ROOT", "RECORD-NAME=R", "IN-DTYPE=XML",
             "OUT-DTYPE=CSV", "IN-RECLENG=0", "OUT-RECLENG=0", "LAYOUT-COUNT=1",
             "MLAYOUT-NAME=ONE", "COMP-CONDITION=NONE", "COMP-MIN=", "COMP-MAX=",
             "MIN-RECLENG=0", "MOUT-RECLENG=0", "ITEM-COUNT=%d" % len(LAYOUT)]
    lines += ["ITEM=" + item_line(*item) for item in LAYOUT]
    return "\r\n".join(lines) + "\r\n"


def esc(text, attr=False):
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return text.replace('"', "&quot;") if attr else text


def mixed(rng):
    """Content with every kind of node that may stand in an element."""
    parts = []
    for _ in range(rng.randint(0, 5)):
        pick = rng.randint(0, 7)
        word = rng.choice(WORDS)
        if pick == 0:
            parts.append("<![CDATA[%s]]>" % word.replace("]]>", ""))
        elif pick == 1:
            parts.append("<!--%s-->" % word.replace("-", ""))
        elif pick == 2:
            parts.append("<?pi %s?>" % esc(word).replace("?", ""))
        elif pick == 3:
            parts.append("&#x%x;&#%d;" % (ord(rng.choice("Az\u3042")), ord(rng.choice("B\u65e5"))))
        elif pick == 4:
            parts.append("&ent;")
        elif pick == 5:
            parts.append("<i>%s<b>%s</b></i>" % (esc(word), esc(rng.choice(WORDS))))
        else:
            parts.append(esc(word))
    return "".join(parts)


def attr(rng, name):
    return ' %s="%s"' % (name, esc(rng.choice(WORDS), True)) if rng.random() < 0.7 else ""


def record(rng):
    out = ["<R%s>" % attr(rng, "kind")]
    if rng.random() < 0.9:
        out.append("<ID>%s</ID>" % mixed(rng))
    for _ in range(rng.randint(0, 4)):
        out.append("<G%s>" % attr(rng, "n"))
        if rng.random() < 0.8:
            out.append("<V>%s</V>" % mixed(rng))
        for _ in range(rng.randint(0, 3)):
            out.append("<S><W%s>%s</W></S>" % (attr(rng, "w"), mixed(rng)))
        if rng.random() < 0.5:
            out.append(mixed(rng))  # G's own text: the value of the unmapped U
        out.append("<U>u</U></G>")
    out.append("<MIX>%s</MIX>" % mixed(rng))
    if rng.random() < 0.5:
        out.append("<H><HV>%s</HV></H>" % mixed(rng))
    out.append("<E>%s</E>" % mixed(rng))
    out.append("</R>")
    return "".join(out)


def document(rng, encoding):
    body = "".join(record(rng) + ("<other>o</other>" if rng.random() < 0.2 else "")
                   for _ in range(rng.randint(1, 12)))
    return ('<?xml version="1.0" encoding="%s"?>\n<!DOCTYPE ROOT [<!ENTITY ent "e&#x3048;">]>\n'
            "<ROOT>%s</ROOT>\n" % (encoding, body))


# --- the rule, over minidom ---

def text_of(node):
    out = []
    for child in node.childNodes:
        if child.nodeType == child.TEXT_NODE:
            out.append(child.data)
        elif child.nodeType in (child.ELEMENT_NODE, child.ENTITY_REFERENCE_NODE):
            out.append(text_of(child))
    return "".join(out)


# Per element, the place among its children of the child an item was found
# at last (or of the last node an unmapped item's text took).
LAST_PLACE = {}


def nth_child(parent, name, n):
    if parent is None:
        return None
    found = [c for c in parent.childNodes if c.nodeType == c.ELEMENT_NODE and c.tagName == name]
    if len(found) < n:
        return None
    LAST_PLACE[id(parent)] = parent.childNodes.index(found[n - 1])
    return found[n - 1]


def unmapped_value(parent):
    """The parent's own text after the child last found, up to its next element."""
    if parent is None:
        return (1, -1, "")
    k = LAST_PLACE.get(id(parent), -1) + 1
    nodes = parent.childNodes
    out = []
    while k < len(nodes) and nodes[k].nodeType != nodes[k].ELEMENT_NODE:
        if nodes[k].nodeType == nodes[k].TEXT_NODE:
            out.append(nodes[k].data)
        elif nodes[k].nodeType == nodes[k].ENTITY_REFERENCE_NODE:
            out.append(text_of(nodes[k]))
        k += 1
    if k > 0:
        LAST_PLACE[id(parent)] = k - 1
    text = "".join(out)
    return (0, 0, text) if text.strip(" \t\r\n") else (1, -1, "")


def value(node, kind):
    if node is None:
        return (1, -1, "")
    if kind == EMPTY:
        return (2, 2, "")
    text = text_of(node)
    return (0, 0, text) if text else (2, -1, "")


def expected_items(items, parent, out):
    k = 0
    while k < len(items):
        level, name, reps, kind = items[k]
        end = k + 1
        while end < len(items) and items[end][0] > level:
            end += 1
        below = items[k + 1:end]
        if kind == NONE and reps == 0:
            out.append((name,) + unmapped_value(parent))
        elif kind == NONE:
            out.append((name, 1, -1, ""))
        elif kind == ATTRIBUTE:
            if parent is None:
                out.append((name, 1, -1, ""))
            else:
                a = parent.getAttribute(name)
                out.append((name, 0, 1, a) if a else (name, 2, -1, ""))
        elif reps >= 2:
            for n in range(1, reps + 1):
                node = nth_child(parent, name, n)
                out.append((name,) + value(node, kind))
                expected_items(below, node, out)
        else:
            node = nth_child(parent, name, 1)
            out.append((name,) + value(node, kind))
            expected_items(below, node, out)
        k = end if (reps >= 2 or kind not in (NONE, ATTRIBUTE)) else k + 1


def expected(path, encoding):
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.decode(encoding)
    # minidom reads str; the declaration's encoding is dropped with it.
    text = text.replace('encoding="%s"' % ("Shift_JIS" if encoding == "shift_jis" else "UTF-8"), "", 1)
    dom = minidom.parseString(text)
    root = dom.documentElement
    records = [c for c in root.childNodes if c.nodeType == c.ELEMENT_NODE and c.tagName == "R"]
    result = []
    LAST_PLACE.clear()
    for rec in records:
        values = [("R",) + value(rec, ELEMENT)]
        expected_items(LAYOUT, rec, values)
        result.append(values)
    return result


def actual(dump, work, layout, path):
    run = subprocess.run([dump, os.path.join(work, "registry"), layout, path],
                         capture_output=True, timeout=120)
    if run.returncode != 0:
        raise SystemExit("%s: dump failed: %r %r" % (path, run.stdout[-300:], run.stderr[-300:]))
    records = {}
    for line in run.stdout.decode("ascii").splitlines()[1:]:
        rec, name, status, kind, hexed = line.split("\t")
        value = bytes.fromhex(hexed).decode("cp932")
        records.setdefault(int(rec), []).append((name, int(status), int(kind), value))
    return [records[k] for k in sorted(records)]


def main():
    dump, base = sys.argv[1], sys.argv[2]
    # A folder of this run's own beside the named one, so that two runs of the
    # test (two ctest runs over one build tree) never remove each other's files.
    parent = os.path.dirname(os.path.abspath(base))
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=os.path.basename(base) + ".", dir=parent)
    os.makedirs(os.path.join(work, "registry"))
    layout = os.path.join(work, "job.lay")
    with open(layout, "w", encoding="ascii", newline="") as f:
        f.write(layout_text())
    rng = random.Random(45)
    failures = 0
    checked = 0
    for number in range(40):
        encoding = "shift_jis" if number % 2 else "utf-8"
        name = "Shift_JIS" if number % 2 else "UTF-8"
        path = os.path.join(work, "doc%02d.xml" % number)
        with open(path, "wb") as f:
            f.write(document(rng, name).encode(encoding))
        want = expected(path, encoding)
        got = actual(dump, work, layout, path)
        if want != got:
            failures += 1
            print("%s differs" % path)
            for w, g in zip(want, got):
                for a, b in zip(w, g):
                    if a != b:
                        print("  want %r\n  got  %r" % (a, b))
                        break
            if len(want) != len(got):
                print("  records: want %d, got %d" % (len(want), len(got)))
        checked += sum(len(r) for r in want)
    print("%d documents, %d values compared, %d documents differ" % (40, checked, failures))
    if failures:
        print("the documents are kept in %s" % work)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
