#!/usr/bin/env python3
"""XSLT speed: xsltrun beside xsltproc on scaled XSLTMark inputs.

The cases that read the db table run on tables of 10,000 and 100,000 rows;
the others on their source with the content of its document element
repeated until the file is about as large as the 10,000-row table. Where
xsltproc fails on the scaled input (a recursion deeper than it allows) or
needs longer than --limit seconds, the table has a tenth of the rows; a
source whose repeated content fails is repeated as a whole inside a new
document element (column "repeat": w and the count), then an eighth of the
repeats. Each case
runs first once through both programs, whose results must be equal (compared
as the conformance runner compares them: canonical XML, html events or
normalised text); then the programs take turns --runs times (each going
first every other run) and each one's best wall-clock time counts, xsltproc
both as installed and at our page policy (GLIBC_TUNABLES=glibc.malloc.hugetlb=1:
glibc malloc given huge pages, as our document memory has). Everything runs
on one processor. Prints each case's times and ratios (ours / xsltproc's;
below 1 is faster), and the totals and geometric means over the cases whose
results are equal and whose every run succeeded; a case whose results differ
or where a run failed is shown without a ratio.

Four cases differ from xsltproc on purpose and count as equal when they
differ only in the way KNOWN_DIFFERENCES states (marked "*", explained below
the totals): html and xslbench1 in the META element the html method writes
after head,
metric in the digits of numbers beyond the 15th, number in the minus signs of
format-number().

usage: bench_xslt.py --xsltrun PATH --data XSLTMARK-FOLDER --work FOLDER
                     [--runs 3] [--limit 20] [--rows 10000,100000] [CASE...]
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


def timed(command, cwd, timeout, equal=False):
    """(seconds, exit code); None for the seconds when it ran out of time.
    equal: at our page policy. The wait blocks in waitpid: subprocess's own
    timeout polls with sleeps of up to 50 ms, which rounded every time up to
    the next 50 ms step; a timer kills a run that goes on too long."""
    env = dict(os.environ, **EQUAL_PAGE_POLICY) if equal else None
    start = time.perf_counter()
    proc = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=env)
    killer = threading.Timer(timeout, proc.kill)
    killer.start()
    try:
        code = proc.wait()
    finally:
        killer.cancel()
    seconds = time.perf_counter() - start
    if seconds >= timeout and code < 0:
        return None, -1
    return seconds, code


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


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--xsltrun", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--limit", type=float, default=20)
    p.add_argument("--rows", default="10000,100000")
    p.add_argument("cases", nargs="*")
    a = p.parse_args()
    xsltproc = shutil.which("xsltproc")
    if xsltproc is None:
        print("xsltproc is not installed")
        return 1
    xsltrun = os.path.abspath(a.xsltrun)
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

    ours_out = os.path.join(a.work, "ours.out")
    theirs_out = os.path.join(a.work, "theirs.out")
    print("best of %d alternated runs on processor %d; ratio = ours / xsltproc (below 1 is "
          "faster); equal = xsltproc at our page policy" % (a.runs, cpu))
    print("%-20s %7s %10s %10s %7s %10s %7s" % ("case", "repeat", "xsltrun", "xsltproc",
                                                "ratio", "equal", "ratio"))
    total_ours = total_theirs = total_equal = 0.0
    logs = []  # (log ratio as installed, log ratio at equal page policy) of counted cases
    slow = []
    known = []  # cases equal only by their known difference
    for base, stylesheet, source, n, times in jobs:
        # Scale down while xsltproc fails (recursion deeper than it allows)
        # or needs longer than the limit; a source whose repeated content
        # fails (a number that grows with it) is repeated as a whole.
        wrap = wrapped = False
        first = times
        while True:
            if n is not None:
                label, scaled = "%s/%d" % (base, n), makedb.write_db(n, a.work)
            else:
                label, scaled = base, repeated(source, times, a.work, wrap)
            t, code = timed([xsltproc, "-o", theirs_out, stylesheet, scaled], a.data, a.limit)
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
            print("%-20s xsltproc %s" % (label, "ran out of time" if t is None else
                                         "fails (exit %d)" % code))
            continue
        t2, code = timed([xsltrun, "-o", ours_out, stylesheet, scaled], a.data, a.limit * 10)
        if t2 is None or code != 0:
            print("%-20s xsltrun %s" % (label, "ran out of time" if t2 is None else
                                        "fails (exit %d)" % code))
            continue
        ok, why, listed = equal_results(base, scaled, ours_out, theirs_out)
        if listed:
            known.append(base)
        # The timed runs: the three take turns, each going first in turn; a
        # run that fails or runs out of time fails its side.
        sides = [("ours", [xsltrun, "-o", ours_out, stylesheet, scaled], False),
                 ("xsltproc", [xsltproc, "-o", theirs_out, stylesheet, scaled], False),
                 ("equal", [xsltproc, "-o", theirs_out, stylesheet, scaled], True)]
        best = {name: None for name, _, _ in sides}
        failed = set()
        for r in range(a.runs):
            for k in range(len(sides)):
                name, command, equal = sides[(r + k) % len(sides)]
                t3, code3 = timed(command, a.data, a.limit * 10, equal)
                if t3 is None or code3 != 0:
                    failed.add(name)
                elif best[name] is None or t3 < best[name]:
                    best[name] = t3
        repeat = "" if n is not None else "%s%d" % ("w" if wrap else "", times)
        shown = label + ("*" if listed else "")
        if failed or not ok:
            print("%-20s %7s %s" % (shown, repeat, "no ratio: " + (
                "results differ: " + why if not ok else
                "a run failed (%s)" % ", ".join(sorted(failed)))))
            continue
        ratio = best["ours"] / best["xsltproc"]
        ratio_equal = best["ours"] / best["equal"]
        print("%-20s %7s %9.3fs %9.3fs %7.2f %9.3fs %7.2f" % (
            shown, repeat, best["ours"], best["xsltproc"], ratio, best["equal"], ratio_equal))
        total_ours += best["ours"]
        total_theirs += best["xsltproc"]
        total_equal += best["equal"]
        logs.append((math.log(ratio), math.log(ratio_equal)))
        if ratio > 1.5:
            slow.append(label)
    print("%-20s %7s %9.3fs %9.3fs %7.2f %9.3fs %7.2f" % (
        "total", "", total_ours, total_theirs, total_ours / total_theirs if total_theirs else 0,
        total_equal, total_ours / total_equal if total_equal else 0))
    if logs:
        print("%-20s %7s %10s %10s %7.2f %10s %7.2f  (over %d cases)" % (
            "geometric mean", "", "", "", math.exp(sum(x for x, _ in logs) / len(logs)), "",
            math.exp(sum(y for _, y in logs) / len(logs)), len(logs)))
    if slow:
        print("slower than 1.5 times xsltproc:", " ".join(slow))
    for base in dict.fromkeys(known):
        print("* %s: %s" % (base, KNOWN_DIFFERENCES[base][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
