#!/usr/bin/env python3
"""Runs every test program of a build once as a whole: all its tests in one process.

CTest runs each GoogleTest case in a process of its own, so a test that leans on
state an earlier test left behind (a library kept loaded, a static flag, a file)
passes there and fails for whoever runs the program by hand. This script runs
each program the way a developer would, with the environment and working folder
CTest gives it, and lists the programs that fail.

    scripts/run-test-programs.py BUILD_DIR [-L LABEL_REGEX] [-j JOBS]

Tests that are not GoogleTest cases (a conformance runner, a check script) run
once each as CTest would run them, their skip code counting as a pass. The
longest runs start first. Exit code 0 when every program passed, 1 otherwise.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import time


def programs(build_dir, label):
    args = ["ctest", "--test-dir", build_dir, "--show-only=json-v1"]
    if label:
        args += ["-L", label]
    info = json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)
    seen = {}
    for test in info.get("tests", []):
        command = test.get("command") or []
        # GoogleTest cases carry their own filter; the program runs once without it.
        base = [a for a in command if not a.startswith("--gtest_filter=")
                and a != "--gtest_also_run_disabled_tests"]
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        workdir = props.get("WORKING_DIRECTORY", build_dir)
        env = props.get("ENVIRONMENT", [])
        timeout = float(props.get("TIMEOUT", 300))
        whole = len(base) < len(command)
        key = (tuple(base), workdir, tuple(env))
        entry = seen.setdefault(key, {"command": base, "workdir": workdir, "env": env,
                                      "name": test.get("name", ""),
                                      "timeout": 0.0, "cases": 0, "whole": whole,
                                      "skip": int(props.get("SKIP_RETURN_CODE", -1000))})
        entry["timeout"] += timeout
        entry["cases"] += 1
    # A runner of its own first (they are the long ones), then the programs
    # with the most tests: the last to start are the quick ones.
    return sorted(seen.values(), key=lambda e: (e["whole"], -e["cases"]))


def run(program):
    env = dict(os.environ)
    for item in program["env"]:
        name, _, value = item.partition("=")
        env[name] = value
    start = time.monotonic()
    try:
        done = subprocess.run(program["command"], cwd=program["workdir"], env=env,
                              capture_output=True, text=True, errors="replace",
                              timeout=min(program["timeout"], 1800))
        output = done.stdout[-6000:] + done.stderr[-4000:]
        return program, done.returncode, output, time.monotonic() - start
    except subprocess.TimeoutExpired:
        return program, -1, "timed out", time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("-L", dest="label", default="")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count() or 2)
    opts = parser.parse_args()

    found = programs(opts.build_dir, opts.label)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        for program, code, output, seconds in pool.map(run, found):
            name = next(a for a in program["command"] if not a.startswith("/usr/bin/env")
                        and "=" not in a)
            if not program["whole"]:
                name = program["name"] or name
            if code == 0 or code == program["skip"]:
                what = f"{program['cases']} tests" if program["whole"] else "skipped" if code else "run"
                print(f"passed  {os.path.basename(name)} ({what}, {seconds:.0f} s)", flush=True)
            else:
                print(f"FAILED  {os.path.basename(name)} (exit {code}, {seconds:.0f} s)", flush=True)
                failed.append((name, output))
    for name, output in failed:
        print(f"\n===== {name}\n{output}")
    print(f"\n{len(found) - len(failed)} of {len(found)} test programs passed as one process")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
