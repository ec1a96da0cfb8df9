#!/usr/bin/env python3
"""XSLT speed: xsltrun beside xsltproc on scaled XSLTMark inputs.

The cases that read the db table run on tables of 10,000 and 100,000 rows;
the others on their source with the content of its document element
repeated until the file is about as large as the 10,000-row table. Where
xsltproc fails on the scaled input (a recursion deeper than it allows) or
needs longer than --limit seconds, the table has a tenth of the rows; a
source whose repeated content fails is repeated as a whole inside a new
document element (column "repeat": w and the count), then an eighth of the
repeats. Each case runs first once through both programs, whose results must
be equal (compared as the conformance runner compares them: canonical XML,
html events or normalised text); then the programs take turns --runs times
(each going first in turn), xsltproc both as installed and at our page
policy (GLIBC_TUNABLES=glibc.malloc.hugetlb=1: glibc malloc given huge
pages, as our document memory has), and with --baseline an earlier build of
xsltrun as a fourth side (a before and after in one run). Every run writes
its result to standard output, kept in a file and compared with that side's
first result: both programs do the same work (xsltrun -o would add a
durable save, a sync of the file and its folder, that xsltproc -o does not
make). Everything runs on one processor.

Prints each side's best and median wall-clock time and the ratios of the
medians, peer / ours (above 1: ours is faster), and the totals and
geometric means over the cases whose results are equal and whose every run
succeeded; a case whose results differ or where a run failed is shown
without a ratio. The first row, "tiny", is start-up: a stylesheet of one
template over a document of one element, run --tiny times a side.

Four cases differ from xsltproc on purpose and count as equal when they
differ only in the way KNOWN_DIFFERENCES states (marked "*", explained below
the totals): html and xslbench1 in the META element the html method writes
after head,
metric in the digits of numbers beyond the 15th, number in the minus signs of
format-number().

usage: bench_xslt.py --xsltrun PATH --data XSLTMARK-FOLDER --work FOLDER
                     [--baseline EARLIER-XSLTRUN] [--runs 3] [--tiny 41]
                     [--limit 20] [--rows 10000,100000] [CASE...]
"""
import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "xml", "xslt", "tests", "conformance"))
import run  # noqa: E402  (the conformance runner: sources, comparison)

makedb = run.makedb


EQUAL_PAGE_POLICY = {"GLIBC_TUNABLES": "glibc.malloc.hugetlb=1"}


def timed(command, cwd, timeout, equal=False, out=None):
    """(seconds, exit code); None for the seconds when it ran out of time.
    equal: at our page policy; out: the file that gets standard output
    (else it is dropped). The wait blocks in waitpid: subprocess's own
    timeout polls with sleeps of up to 50 ms, which rounded every time up to
    the next 50 ms step; a timer kills a run that goes on too long."""
    env = dict(os.environ, **EQUAL_PAGE_POLICY) if equal else None
    sink = open(out, "wb") if out else subprocess.DEVNULL
    try:
        start = time.perf_counter()
        proc = subprocess.Popen(command, cwd=cwd, stdout=sink,
                                stderr=subprocess.DEVNULL, env=env)
        killer = threading.Timer(timeout, proc.kill)
        killer.start()
        try:
            code = proc.wait()
        finally:
            killer.cancel()
        seconds = time.perf_counter() - start
    finally:
        if out:
            sink.close()
    if seconds >= timeout and code < 0:
        return None, -1
    return seconds, code


def same_bytes(a, b):
    with open(a, "rb") as x, open(b, "rb") as y:
        return x.read() == y.read()


def repeated(source, times, work, wrap=False):
    """The source with its document element's content repeated, or with wrap
    the document element itself repeated inside a new one."""
    with open(source, "rb") as f:
        data = f.read()
    head = re.search(rb"<([A-Za-z_][^\s/>]*)[^>]*(?<!/)>", re.sub(
        rb"<\?.*?\?>|<!--.*?-->|<!DOCTYPE[^\[>]*(\[.*?\])?\s*>", lambda m: b" " * len(m.group(0)),
        data, flags=re.S))
    tail = data.rfind(b"</")
    if head is None or tail < head.end():
        return source
    path = os.path.join(work, "%s.%s%d" % (os.path.basename(source), "w" if wrap else "x", times))
    if not os.path.exists(path):
        with open(path, "wb") as f:
            if wrap:
                end = data.find(b">", tail) + 1
                f.write(b"<repeated>" + data[head.start():end] * times + b"</repeated>\n")
            else:
                f.write(data[:head.end()] + data[head.end():tail] * times + data[tail:])
    return path


def read_text(path):
    with open(path, "rb") as f:
        return run.decode(f.read())


def format_number_signs(ours, theirs, source):
    """True when the lines of the number case differ only in minus signs: one
    moved inside its line, or, in the lines of a source number that is
    negative zero, any of them. Each source number gives a block of lines from
    the one that begins with "ONE "."""
    zeros = [math.copysign(1, float(v)) < 0 and float(v) == 0
             for v in re.findall(r"<number>([^<]*)</number>", read_text(source))]
    a, b = ours.split("\n"), theirs.split("\n")
    if len(a) != len(b):
        return False
    block = -1
    for x, y in zip(a, b):
        if x.startswith("ONE "):
            block += 1
        if x == y:
            continue
        if x.replace("-", "") != y.replace("-", "") or block >= len(zeros) or \
                (x.count("-") != y.count("-") and not zeros[block]):
            return False
    return True


# Cases whose results differ from xsltproc's on purpose: a rule that tells
# that difference from any other, and why it is there.
def differs_only(kind):
    """A rule: the results differ in nothing but what the runner calls kind."""
    return lambda ours, theirs, source: run.compare(ours, read_text(ours), theirs,
                                                    False)[1] == kind


KNOWN_DIFFERENCES = {
    "html": (differs_only(run.ONLY_META),
             "html method: only the META element after head differs: it names the "
             "encoding as the stylesheet spells it, utf-8 where it gives none (xsltproc "
             "writes UTF-8)"),
    "xslbench1": (differs_only(run.ONLY_META),
                  "html method: only the META element after head differs: it is written "
                  "there also where the stylesheet writes its own (xsltproc replaces that one)"),
    "metric": (differs_only(run.ONLY_DIGITS),
               "numbers equal to 15 significant digits: ours are written with the digits "
               "that tell the double apart (XPath 1.0 string()), xsltproc rounds to about 15 "
               "(95012.3884199 for the double 95012.38841989999)"),
    "number": (lambda ours, theirs, source:
               format_number_signs(read_text(ours), theirs, source),
               "format-number() lines equal but for minus signs: without a negative "
               "sub-pattern ours puts the minus sign after the prefix (%-7777777.78, "
               "xsltproc -%7777777.78), and negative zero is negative to ours (ONE -00, "
               "SEVEN 0 with '-0;0'; xsltproc 00 and -0)"),
}


def equal_results(base, source, ours, theirs):
    """(equal, why, listed): listed when equal only by the case's known difference."""
    with open(ours, "rb") as a, open(theirs, "rb") as b:
        if a.read() == b.read():
            return True, "", False
    ok, why = run.compare(ours, read_text(ours), read_text(theirs), False)
    if not ok and base in KNOWN_DIFFERENCES and \
            KNOWN_DIFFERENCES[base][0](ours, read_text(theirs), source):
        return True, "", True
    return ok, why, False


TINY_STYLESHEET = """<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/"><out><xsl:value-of select="a"/></out></xsl:template>
</xsl:stylesheet>
"""


def tiny_case(work):
    """(stylesheet, source) of the start-up case, written into work."""
    stylesheet, source = os.path.join(work, "tiny.xsl"), os.path.join(work, "tiny.xml")
    with open(stylesheet, "w") as f:
        f.write(TINY_STYLESHEET)
    with open(source, "w") as f:
        f.write("<a>hello</a>\n")
    return stylesheet, source


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--xsltrun", required=True)
    p.add_argument("--baseline", help="an earlier xsltrun, timed as a further side")
    p.add_argument("--data", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--tiny", type=int, default=41, help="runs a side of the start-up case")
    p.add_argument("--limit", type=float, default=20)
    p.add_argument("--rows", default="10000,100000")
    p.add_argument("cases", nargs="*")
    a = p.parse_args()
    xsltproc = shutil.which("xsltproc")
    if xsltproc is None:
        print("xsltproc is not installed")
        return 1
    xsltrun = os.path.abspath(a.xsltrun)
    baseline = os.path.abspath(a.baseline) if a.baseline else None
    # One processor for both sides (the children inherit it).
    cpu = max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {cpu})
    os.makedirs(a.work, exist_ok=True)
    rows = [int(r) for r in a.rows.split(",") if r]
    target = os.path.getsize(makedb.write_db(rows[0], a.work))
    sources = run.SOURCES["XSLTMark"]
    stylesheets = run.STYLESHEETS["XSLTMark"]
    names = sorted({n[:-4] for n in os.listdir(a.data) if n.endswith(".xsl")} | set(stylesheets))
    jobs = []  # (case, stylesheet, source, rows of a db table or None, repeats or None)
    if not a.cases or "tiny" in a.cases:
        jobs.append(("tiny",) + tiny_case(a.work) + (None, None))
    for base in names:
        if a.cases and base not in a.cases:
            continue
        stylesheet = stylesheets.get(base, base + ".xsl")
        named = sources.get(base, base + ".xml")
        if base.startswith("dbsql") or named.startswith("db:"):
            for n in rows:
                jobs.append((base, stylesheet, None, n, None))
        elif os.path.exists(os.path.join(a.data, named)):
            source = os.path.join(a.data, named)
            times = max(1, round(target / max(1, os.path.getsize(source))))
            jobs.append((base, stylesheet, source, None, times))

    def out_of(side):
        return os.path.join(a.work, side + ".out")

    print("best and median of %d alternated runs (tiny: %d) on processor %d; ratio = peer / "
          "ours of the medians (above 1: ours is faster); equal = xsltproc at our page policy%s"
          % (a.runs, a.tiny, cpu, "; before = " + baseline if baseline else ""))
    head = "%-18s %6s %17s %17s %6s %17s %6s" % ("case", "repeat", "xsltrun best/med",
                                                  "xsltproc best/med", "ratio",
                                                  "equal best/med", "ratio")
    print(head + ("  %17s %6s" % ("before best/med", "ratio") if baseline else ""))
    peers = ["xsltproc", "equal"] + (["before"] if baseline else [])
    totals = {name: 0.0 for name in ["ours"] + peers}
    logs = {name: [] for name in peers}  # log ratios of the counted cases
    known = []  # cases equal only by their known difference
    slower = []  # cases where xsltproc at our page policy is faster
    for base, stylesheet, source, n, times in jobs:
        # Scale down while xsltproc fails (recursion deeper than it allows)
        # or needs longer than the limit; a source whose repeated content
        # fails (a number that grows with it) is repeated as a whole.
        wrap = wrapped = False
        first = times
        while True:
            if base == "tiny":
                label, scaled = base, source
            elif n is not None:
                label, scaled = "%s/%d" % (base, n), makedb.write_db(n, a.work)
            else:
                label, scaled = base, repeated(source, times, a.work, wrap)
            t, code = timed([xsltproc, stylesheet, scaled], a.data, a.limit,
                            out=out_of("xsltproc"))
            if t is not None and code == 0:
                break
            if n is not None and n > 100:
                n //= 10
            elif times is not None and not wrap and not wrapped and t is not None:
                wrap = wrapped = True  # once: the source as it is comes last
                times = first
            elif times is not None and times > 1:
                times = max(1, times // 8)
            elif wrap:
                wrap, times = False, 1  # the source as it is
            else:
                break
        if t is None or code != 0:
            print("%-18s xsltproc %s" % (label, "ran out of time" if t is None else
                                         "fails (exit %d)" % code))
            continue
        t2, code = timed([xsltrun, stylesheet, scaled], a.data, a.limit * 10,
                         out=out_of("ours"))
        if t2 is None or code != 0:
            print("%-18s xsltrun %s" % (label, "ran out of time" if t2 is None else
                                        "fails (exit %d)" % code))
            continue
        ok, why, listed = equal_results(base, scaled, out_of("ours"), out_of("xsltproc"))
        if listed:
            known.append(base)
        # The timed runs: the sides take turns, each going first in turn;
        # each run's result must be the bytes of its program's first result
        # (the before side's, those of ours). A run that fails, runs out of
        # time or writes another result fails its side.
        sides = [("ours", xsltrun, False, "ours"), ("xsltproc", xsltproc, False, "xsltproc"),
                 ("equal", xsltproc, True, "xsltproc")]
        if baseline:
            sides.append(("before", baseline, False, "ours"))
        times_of = {name: [] for name, _, _, _ in sides}
        failed = set()
        runs = a.tiny if base == "tiny" else a.runs
        for r in range(runs):
            for k in range(len(sides)):
                name, program, equal, reference = sides[(r + k) % len(sides)]
                result = os.path.join(a.work, name + ".run")
                t3, code3 = timed([program, stylesheet, scaled], a.data, a.limit * 10, equal,
                                  out=result)
                if t3 is None or code3 != 0 or not same_bytes(result, out_of(reference)):
                    failed.add(name)
                else:
                    times_of[name].append(t3)
        repeat = "" if n is not None or base == "tiny" else "%s%d" % ("w" if wrap else "", times)
        shown = label + ("*" if listed else "")
        if failed or not ok:
            print("%-18s %6s %s" % (shown, repeat, "no ratio: " + (
                "results differ: " + why if not ok else
                "a run failed or wrote another result (%s)" % ", ".join(sorted(failed)))))
            continue
        best = {name: min(v) for name, v in times_of.items()}
        mid = {name: median(v) for name, v in times_of.items()}
        unit, scale = ("ms", 1e3) if base == "tiny" else ("s", 1.0)
        line = "%-18s %6s %17s" % (shown, repeat, "%.3f/%.3f%s" % (
            best["ours"] * scale, mid["ours"] * scale, unit))
        for name in peers:
            ratio = mid[name] / mid["ours"]
            line += "%s%17s %6.2f" % ("  " if name == "before" else " ", "%.3f/%.3f%s" % (
                best[name] * scale, mid[name] * scale, unit), ratio)
            if base != "tiny":
                logs[name].append(math.log(ratio))
        print(line)
        if mid["equal"] < mid["ours"]:
            slower.append(label)
        if base != "tiny":
            for name in totals:
                totals[name] += mid[name]
    if totals["ours"]:
        line = "%-18s %6s %17s" % ("total of medians", "", "%.3fs" % totals["ours"])
        for name in peers:
            line += "%s%17s %6.2f" % ("  " if name == "before" else " ", "%.3fs" % totals[name],
                                      totals[name] / totals["ours"])
        print(line)
    if logs["xsltproc"]:
        line = "%-18s %6s %17s" % ("geometric mean", "", "")
        for name in peers:
            line += "%s%17s %6.2f" % ("  " if name == "before" else " ", "",
                                      math.exp(sum(logs[name]) / len(logs[name])))
        print(line + "  (over %d cases)" % len(logs["xsltproc"]))
    if slower:
        print("slower than xsltproc at our page policy:", " ".join(slower))
    for base in dict.fromkeys(known):
        print("* %s: %s" % (base, KNOWN_DIFFERENCES[base][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
