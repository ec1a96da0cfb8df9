#!/usr/bin/env python3
"""Fuzz campaigns run to a plateau (the build of scripts/fuzz.sh build).

  scripts/fuzz-plateau.py TARGET...

Each target runs in turn on a free core until it has run FZ_MIN seconds (900)
and none of its processes has found a new edge for FZ_QUIET seconds (600), or
FZ_MAXT seconds (5400) have passed. Free cores with no target waiting go to the
running target that found an edge most recently (at most FZ_MAXW processes,
3). The cores are those in the file FZ_CORESFILE (default
build/fuzz/plateau/cores, one line "0 1 2 ..."; every core when there is none), read again every few seconds,
so cores can be given or taken back during a campaign. FZ_TIMEOUT is libFuzzer's
-timeout (10); FZ_DEADLINE an epoch time at which everything stops.
Logs, the running status and one line of JSON a target (results.jsonl) are
written to build/fuzz/plateau/. What the runs found stays in build/fuzz/work/
TARGET; findings go to build/fuzz/findings/TARGET/.
"""
import json, os, re, signal, subprocess, sys, threading, time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
B = REPO + "/build/fuzz"
OUT = B + "/plateau"
MIN = int(os.environ.get("FZ_MIN", 900))
QUIET = int(os.environ.get("FZ_QUIET", 600))
MAXT = int(os.environ.get("FZ_MAXT", 5400))
MAXW = int(os.environ.get("FZ_MAXW", 3))
DEADLINE = float(os.environ.get("FZ_DEADLINE", "0"))  # epoch; stop everything then

LINE = re.compile(r'#(\d+)\s+(INITED|NEW|REDUCE|pulse|RELOAD)\s+cov: (\d+) ft: (\d+)')


def folder_of(t):
    for sub in ("conv", "ana", "xml"):
        if os.path.isdir(f"{REPO}/fuzz/{sub}/corpus/{t}"):
            return f"{REPO}/fuzz/{sub}"
    raise SystemExit("no target " + t)


class Target:
    def __init__(self, name):
        self.name = name
        self.procs = []  # (popen, core, thread)
        self.start = time.time()
        self.last_new = self.start
        self.events = []  # (time, gained edges)
        self.cov_start = None
        self.cov_max = 0
        self.lock = threading.Lock()
        self.stopped = False
        self.result = None

    def spawn(self, core):
        f = folder_of(self.name)
        work = f"{B}/work/{self.name}"
        findings = f"{B}/findings/{self.name}"
        os.makedirs(work, exist_ok=True)
        os.makedirs(findings, exist_ok=True)
        d = f"{f}/dict/{self.name}.dict"
        n = len(self.procs)
        cmd = ["taskset", "-c", str(core), f"{B}/bin/{self.name}_fuzzer"]
        if os.path.exists(d):
            cmd.append("-dict=" + d)
        cmd += ["-timeout=" + os.environ.get("FZ_TIMEOUT", "10"), "-rss_limit_mb=2048", f"-artifact_prefix={findings}/",
                "-print_final_stats=1", f"-max_total_time={MAXT}", work, f"{f}/corpus/{self.name}"]
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1")
        self.tag = getattr(self, "tag", time.strftime("%H%M"))
        log = open(f"{OUT}/logs/{self.name}.{self.tag}.{n}.log", "w")
        p = subprocess.Popen(cmd, cwd=REPO, env=env, stdout=log, stderr=subprocess.PIPE,
                             text=True, errors="replace", start_new_session=True)
        th = threading.Thread(target=self.reader, args=(p, log), daemon=True)
        th.start()
        self.procs.append((p, core, th))
        note(f"{self.name}: worker {n} on core {core}")

    def reader(self, p, log):
        own = None
        for line in p.stderr:
            log.write(line)
            log.flush()
            m = LINE.match(line)
            if not m:
                continue
            kind, cov = m.group(2), int(m.group(3))
            now = time.time()
            with self.lock:
                if kind == "INITED" and self.cov_start is None:
                    self.cov_start = cov
                if kind == "NEW" and own is not None and cov > own:
                    self.last_new = now
                    self.events.append((now, cov - own))
                own = cov if own is None else max(own, cov)
                self.cov_max = max(self.cov_max, cov)
        log.close()

    def alive(self):
        return [x for x in self.procs if x[0].poll() is None]

    def quiet_for(self):
        return time.time() - self.last_new

    def gained(self, secs):
        now = time.time()
        with self.lock:
            return sum(g for t, g in self.events if t >= now - secs)

    def stop(self, why):
        if self.stopped:
            return
        self.stopped = True
        for p, _, _ in self.procs:
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGINT)
                except ProcessLookupError:
                    pass
        for p, _, th in self.procs:
            try:
                p.wait(timeout=120)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
            th.join(timeout=10)
        self.finish(why)

    def finish(self, why):
        secs = time.time() - self.start
        runs = 0
        rates = []
        for i in range(len(self.procs)):
            txt = open(f"{OUT}/logs/{self.name}.{self.tag}.{i}.log", errors="replace").read()
            m = re.search(r"stat::number_of_executed_units: (\d+)", txt)
            r = re.search(r"stat::average_exec_per_sec:\s+(\d+)", txt)
            if m:
                runs += int(m.group(1))
            if r:
                rates.append(int(r.group(1)))
        findings = sorted(os.listdir(f"{B}/findings/{self.name}"))
        self.result = dict(target=self.name, why=why, seconds=round(secs), workers=len(self.procs),
                           runs=runs, exec_per_s=rates, cov_start=self.cov_start, cov_end=self.cov_max,
                           last300=self.gained(300), last600=self.gained(600),
                           quiet=round(self.quiet_for()), findings=findings)
        with open(f"{OUT}/results.jsonl", "a") as f:
            f.write(json.dumps(self.result) + "\n")
        note(f"{self.name}: done ({why}) {json.dumps(self.result)}")


def note(s):
    with open(f"{OUT}/orch.log", "a") as f:
        f.write(time.strftime("%H:%M:%S ") + s + "\n")


def cores():
    try:
        return [int(c) for c in open(os.environ.get("FZ_CORESFILE", f"{OUT}/cores")).read().split()]
    except OSError:
        return sorted(os.sched_getaffinity(0))


def main():
    os.makedirs(f"{OUT}/logs", exist_ok=True)
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    queue = sys.argv[1:]
    running = []
    while queue or running:
        for t in list(running):
            alive = t.alive()
            el = time.time() - t.start
            if not alive:
                t.stop("exited")
                running.remove(t)
            elif el >= MIN and t.quiet_for() >= QUIET:
                t.stop("plateau")
                running.remove(t)
            elif el >= MAXT - 5 or (DEADLINE and time.time() >= DEADLINE):
                t.stop("time")
                running.remove(t)
        if DEADLINE and time.time() >= DEADLINE:
            queue.clear()
        used = {c for t in running for _, c, _ in t.alive()}
        free = [c for c in cores() if c not in used]
        for c in free:
            if queue:
                t = Target(queue.pop(0))
                t.spawn(c)
                running.append(t)
            else:
                cand = [t for t in running if len(t.alive()) < MAXW
                        and time.time() - t.start < MAXT - 900]
                if not cand:
                    break
                cand.sort(key=lambda t: t.quiet_for())
                cand[0].spawn(c)
        with open(os.environ.get("FZ_STATUS", f"{OUT}/status"), "w") as f:
            for t in running:
                f.write(f"{t.name:18} {time.time()-t.start:6.0f}s workers={len(t.alive())} "
                        f"cov {t.cov_start}->{t.cov_max} quiet {t.quiet_for():5.0f}s "
                        f"last5m {t.gained(300)}\n")
        time.sleep(5)
    note("all done")


if __name__ == "__main__":
    main()
