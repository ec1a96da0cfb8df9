#!/usr/bin/env python3
"""XML data input speed: recshift -B beside xsltproc, whole processes.

Converts one generated XML file of N records of 10 items (9 elements and an
attribute) to CSV by layout with `recshift -B`, and the same file with
xsltproc and a stylesheet writing the same CSV. Both sides run as whole
processes on one core, in alternated rounds (each side first every other
round); xsltproc runs as installed and again at our page policy (glibc malloc
given huge pages, as our document memory has:
GLIBC_TUNABLES=glibc.malloc.hugetlb=1). Every run's exit code is checked and
its CSV compared byte for byte with the first run of xsltproc; best and
median of each side are printed with the ratios (xsltproc time / ours), and
no ratio when a side failed or the outputs differ; the peak memory (maximum
resident set) of each side is printed beside its times. The instructions of both
sides are counted by callgrind (valgrind) on a tenth of the records.

Goal: our time at most 1.5 times xsltproc's (ratio at least 0.67), best and
median.

usage: bench_convxml.py <comreg> <domcom2.so> <recshift> <work folder>
                        [records] [--rounds N] [--cpu N]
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


def run(command, work, env, output):
    """(exit code, seconds, peak resident set in MB) of one whole process, its
    standard output to output."""
    start = time.perf_counter()
    with open(os.path.join(work, output), "wb") as out:
        process = subprocess.Popen(command, cwd=work, env=env, stdout=out,
                                   stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
    return (os.waitstatus_to_exitcode(status), time.perf_counter() - start,
            usage.ru_maxrss / 1024.0)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def options(argv):
    """Positional arguments and the --rounds and --cpu values."""
    positional, rounds, cpu = [], 5, None
    k = 0
    while k < len(argv):
        if argv[k] in ("--rounds", "--cpu") and k + 1 < len(argv):
            if argv[k] == "--rounds":
                rounds = max(1, int(argv[k + 1]))
            else:
                cpu = int(argv[k + 1])
            k += 2
        else:
            positional.append(argv[k])
            k += 1
    return positional, rounds, cpu


def median(values):
    return sorted(values)[len(values) // 2]


def main():
    positional, rounds, cpu = options(sys.argv[1:])
    comreg, server, recshift, work = positional[:4]
    records = int(positional[4]) if len(positional) > 4 else 100000
    # Pin this process, and so both sides, to one core (the last allowed one by default).
    core = cpu if cpu is not None else max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {core})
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

    equal_env = dict(env, **EQUAL_PAGE_POLICY)
    sides = {
        "ours": ([recshift, "-B", "job.cif", "-F"], env, "ours.csv", "ours.log"),
        "peer": (["xsltproc", "rows.xsl", "rows.xml"], env, "peer.csv", "peer.csv"),
        "equal": (["xsltproc", "rows.xsl", "rows.xml"], equal_env, "equal.csv", "equal.csv"),
    }
    times = {name: [] for name in sides}
    peaks = {name: 0.0 for name in sides}
    failures = {name: [] for name in sides}
    # An untimed run of each side first: xsltproc's output is the reference.
    reference = None
    for name in ("peer", "ours"):
        command, side_env, csv, stdout = sides[name]
        code, _, _ = run(command, work, side_env, stdout)
        if code == 0 and name == "peer":
            reference = read(os.path.join(work, csv))
    for round_number in range(rounds):
        order = ["ours", "peer", "equal"] if round_number % 2 == 0 else ["peer", "equal", "ours"]
        for name in order:
            command, side_env, csv, stdout = sides[name]
            if os.path.exists(os.path.join(work, csv)):
                os.remove(os.path.join(work, csv))
            code, seconds, peak = run(command, work, side_env, stdout)
            peaks[name] = max(peaks[name], peak)
            output = read(os.path.join(work, csv)) if os.path.exists(os.path.join(work, csv)) else None
            if code != 0 or output is None:
                failures[name].append("exit %d" % code)
            elif output != reference:
                failures[name].append("output differs from xsltproc's")
            else:
                times[name].append(seconds)
    same = reference is not None and not any(
        "differs" in why for name in sides for why in failures[name])

    print("%d records of 10 items to CSV, %d alternated rounds, core %d, whole processes" % (
        records, rounds, core))
    labels = {"ours": "recshift -B", "peer": "xsltproc (installed)",
              "equal": "xsltproc (equal page policy)"}
    for name in sides:
        if failures[name] or not times[name]:
            print("  %-30s FAILED: %s" % (labels[name], ", ".join(failures[name]) or "no run"))
        else:
            print("  %-30s best %8.3f s  median %8.3f s  peak memory %6.1f MB" % (
                labels[name], min(times[name]), median(times[name]), peaks[name]))
    ok = not failures["ours"] and times["ours"]
    for name in ("peer", "equal"):
        if not same:
            print("  %s: no ratio, the outputs differ" % labels[name])
        elif not ok or failures[name] or not times[name]:
            print("  %s: no ratio, a side failed" % labels[name])
        else:
            best = min(times[name]) / min(times["ours"])
            middle = median(times[name]) / median(times["ours"])
            print("  ratio (%s time / ours) %.2f median, %.2f best; ours takes %.2f / %.2f"
                  " times its time (goal: 1.5 or less)" % (labels[name], middle, best,
                                                         1 / middle, 1 / best))
    mine = instructions([recshift, "-B", "small.cif", "-F"], work, env)
    with open(os.path.join(work, "small_peer.csv"), "wb") as out:
        theirs = instructions(["xsltproc", "rows.xsl", "small.xml"], work, env, out)
    if mine is None or theirs is None:
        print("instructions: not counted (valgrind missing or a run failed)")
    else:
        print("instructions (callgrind, %d records): recshift -B %.1f M, xsltproc %.1f M, "
              "ratio %.2f" % (max(1, records // 10), mine / 1e6, theirs / 1e6, mine / theirs))
    return 0 if ok and same else 1


if __name__ == "__main__":
    sys.exit(main())
