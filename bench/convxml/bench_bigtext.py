#!/usr/bin/env python3
"""XML input of conversions on one huge text, beside the DOM loader alone.

One record whose element holds SIZE megabytes of text (256 by default) is
converted to CSV by `recshift -B` (the XML input road: the DOM server's load,
then the record walk), and the same document is loaded by `convxml_domload`
(the DOM server's load alone, as the input road makes it). Both are whole
processes on the same core, run in turn (ours, the loader, ours, ...), best
of ROUNDS each; time and peak memory (maximum resident set) of each side are
printed with the ratios. Goals: speed at least half the loader's (time ratio
at most 2), memory at most twice the loader's. The conversion must end with
exit code 1 (the value overflows its CSV field) and its CSV line hold the
value's beginning, or no ratio is printed.

usage: bench_bigtext.py <comreg> <domcom2.so> <recshift> <convxml_domload> <work>
                        [size in MB] [rounds]
"""
import os
import shutil
import subprocess
import sys
import time

LAYOUT = "\r\n".join([
    "LAYOUT-VER=7", "LAYOUT-NAME=ROWS", "RECORD-NAME=R", "IN-DTYPE=XML", "OUT-DTYPE=CSV",
    "IN-RECLENG=0", "OUT-RECLENG=0", "LAYOUT-COUNT=1", "MLAYOUT-NAME=ONE",
    "COMP-CONDITION=NONE", "COMP-MIN=", "COMP-MAX=", "MIN-RECLENG=0", "MOUT-RECLENG=0",
    "ITEM-COUNT=2", "ITEM=0;ID,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
    "ITEM=0;TEXT,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,",
]) + "\r\n"

JOB = "\r\n".join([
    "CONTROL-VER=3", "FILECV-MODE=DATA", "LAYOUT-FILE=big.lay", "ERR-FILE=job.err",
    "ERR-MAX=100", "IN-CODE=SJIS", "IN-FNAME=big.xml", "IN-RATTR=VREC", "IN-RDLM=CRLF",
    "IN-RECL=0", "IN-DTYPE=XML", "IN-FTYPE=BINARY", "OUT-CODE=SJIS", "OUT-FNAME=big.csv",
    "OUT-RATTR=VREC", "OUT-RECL=0", "OUT-RDLM=LF", "OUT-DTYPE=CSV", "OUT-FTYPE=BINARY",
    "OUT-CSV-DLMT=2C",
]) + "\r\n"

CHUNK = ("abcdefghijklmnopqrstuvwxyz0123456789" * 30)[:1000]


def run(command, work, env):
    """(exit code, seconds, peak resident set in MB) of one whole process."""
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, cwd=work, env=env, stdout=null, stderr=null)
        _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    return os.waitstatus_to_exitcode(status), seconds, usage.ru_maxrss / 1024.0


def main():
    comreg, server, recshift, domload, work = (os.path.abspath(a) for a in sys.argv[1:6])
    size = int(sys.argv[6]) if len(sys.argv) > 6 else 256
    rounds = int(sys.argv[7]) if len(sys.argv) > 7 else 3
    shutil.rmtree(work, ignore_errors=True)
    registry = os.path.join(work, "registry")
    os.makedirs(registry)
    os.makedirs(os.path.join(work, "tmp"))
    env = dict(os.environ, ORVANE_REGISTRY=registry, TMPDIR=os.path.join(work, "tmp"))
    subprocess.run([comreg, "register", server], env=env, check=True, capture_output=True)
    with open(os.path.join(work, "big.lay"), "w", encoding="ascii", newline="") as f:
        f.write(LAYOUT)
    with open(os.path.join(work, "job.cif"), "w", encoding="ascii", newline="") as f:
        f.write(JOB)
    with open(os.path.join(work, "big.xml"), "w", encoding="ascii", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ROWS><R><ID>1</ID><TEXT>')
        for _ in range(size * 1024 * 1024 // len(CHUNK)):
            f.write(CHUNK)
        f.write("</TEXT></R></ROWS>\n")
    doc_mb = os.path.getsize(os.path.join(work, "big.xml")) / 1048576.0

    # Pin both sides to one core.
    core = sorted(os.sched_getaffinity(0))[0]
    taskset = ["taskset", "-c", str(core)] if shutil.which("taskset") else []
    ours_cmd = taskset + [recshift, "-B", "job.cif"]
    peer_cmd = taskset + [domload, registry, "big.xml"]
    ours, peer = [], []
    for _ in range(rounds):
        csv = os.path.join(work, "big.csv")
        if os.path.exists(csv):
            os.remove(csv)
        ours.append(run(ours_cmd, work, env))
        peer.append(run(peer_cmd, work, env))
    # The value is longer than a CSV field takes: exit code 1, one area overflow.
    if any(r[0] != 1 for r in ours) or any(r[0] != 0 for r in peer):
        print("failed: recshift -B exit codes %s, convxml_domload exit codes %s"
              % ([r[0] for r in ours], [r[0] for r in peer]))
        return 1
    with open(os.path.join(work, "big.csv"), "rb") as f:
        line = f.read()
    text = (CHUNK * (65534 // len(CHUNK) + 1)).encode("ascii")
    if len(line) < 32770 or line != b"1," + text[:len(line) - 3] + b"\n":
        print("failed: the CSV line is not the value's beginning (%d bytes)" % len(line))
        return 1
    best_ours = min(r[1] for r in ours)
    best_peer = min(r[1] for r in peer)
    mem_ours = min(r[2] for r in ours)
    mem_peer = min(r[2] for r in peer)
    print("one element of %.0f MB of text (document %.1f MB), best of %d, core %d" % (
        size, doc_mb, rounds, core))
    print("recshift -B (XML input)  %8.2f s  %8.0f MB" % (best_ours, mem_ours))
    print("DOM loader alone         %8.2f s  %8.0f MB" % (best_peer, mem_peer))
    print("time ratio   %6.2f (goal: 2 or less)" % (best_ours / best_peer))
    print("memory ratio %6.2f (goal: 2 or less)" % (mem_ours / mem_peer))
    return 0


if __name__ == "__main__":
    sys.exit(main())
