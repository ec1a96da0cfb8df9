// Whole process beside whole process: the helpers the benchmarks share to run
// our program and its peer as the same kind of thing, on one core, in
// alternated rounds, keeping each run's exit code and outputs so that a ratio
// is printed only when both sides succeeded and did the same work.
//
// Page policy: "installed" runs a program as it is; "equal" gives it
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, so that a glibc-malloc peer takes
// transparent huge pages as our document memory does.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sidebyside {

inline constexpr const char* kEqualPagePolicy = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";

// Pins this process (and so every program it runs) to one processor: the last
// one it may use, or `cpu` when that is not negative. Returns the processor,
// -1 when pinning failed.
inline int pinToOneCore(int cpu = -1) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
    if (cpu < 0) {
        for (int k = CPU_SETSIZE - 1; k >= 0; --k) {
            if (CPU_ISSET(k, &allowed)) {
                cpu = k;
                break;
            }
        }
    }
    if (cpu < 0) return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

// The command line's arguments after the program's name, but "--cpu N", which sets *cpu
// (left as it is when the option is absent).
inline std::vector<std::string> argumentsBesideCpu(int argc, char** argv, int* cpu) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--cpu" && i + 1 < argc)
            *cpu = std::atoi(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    return args;
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One run of a program: how it ended and what it cost.
struct Run {
    int exitCode = -1;  // -1: did not start or did not exit normally
    double seconds = 0;
    double cpuSeconds = 0;
    long faults = 0;  // minor + major page faults
    long peakKb = 0;
    std::string out, err;
};

inline double cpuOf(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs argv (found on PATH when it has no "/") in folder `cwd` (unchanged when
// empty), with `env` ("NAME=value") added, and equal page policy when asked;
// standard output and error are kept (through files in `scratch`, a folder).
inline Run runProcess(const std::vector<std::string>& argv, const std::string& scratch,
                      const std::string& cwd = {}, const std::vector<std::string>& env = {},
                      bool equalPagePolicy = false) {
    Run r;
    const std::string outPath = scratch + "/.run.out", errPath = scratch + "/.run.err";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        if (equalPagePolicy) putenv(const_cast<char*>(kEqualPagePolicy));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = cpuOf(usage);
    r.faults = usage.ru_minflt + usage.ru_majflt;
    r.peakKb = usage.ru_maxrss;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

// The runs of one side: best and median elapsed time, fewest page faults.
struct Side {
    std::vector<double> seconds;
    std::vector<double> cpu;
    long faults = -1;
    long peakKb = 0;
    int failures = 0;
    std::string firstFailure;

    void add(const Run& r, bool ok, const std::string& why = {}) {
        if (!ok) {
            if (failures++ == 0) firstFailure = why;
            return;
        }
        seconds.push_back(r.seconds);
        cpu.push_back(r.cpuSeconds);
        faults = faults < 0 ? r.faults : std::min(faults, r.faults);
        peakKb = std::max(peakKb, r.peakKb);
    }
    bool ok() const { return failures == 0 && !seconds.empty(); }
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double best() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }
    double middle() const { return median(seconds); }
    double cpuMiddle() const { return median(cpu); }
};

// "name  best x ms  median y ms  cpu z ms  faults n  peak k KB" or its failure.
inline void printSide(const char* name, const Side& s) {
    if (s.failures > 0) {
        std::printf("  %-34s FAILED %d time(s): %s\n", name, s.failures, s.firstFailure.c_str());
        return;
    }
    std::printf("  %-34s best %8.2f ms  median %8.2f ms  processor %7.2f ms  %6ld page faults"
                "  peak %7ld KB\n",
                name, s.best() * 1e3, s.middle() * 1e3, s.cpuMiddle() * 1e3, s.faults, s.peakKb);
}

// The ratio peer / ours of the medians (above 1: ours is faster), printed only
// when both sides succeeded every time and did the same work.
inline void printRatio(const char* what, const Side& ours, const Side& peer, bool sameWork,
                       const char* peerName) {
    if (!ours.ok() || !peer.ok()) {
        std::printf("  %s: no ratio, a side failed\n", what);
    } else if (!sameWork) {
        std::printf("  %s: no ratio, the two sides' outputs differ\n", what);
    } else {
        std::printf("  %s: ratio (%s time / ours) %.2f median, %.2f best; page faults ours / %s"
                    " %.2f\n",
                    what, peerName, peer.middle() / ours.middle(), peer.best() / ours.best(),
                    peerName,
                    static_cast<double>(ours.faults) / static_cast<double>(std::max(1L, peer.faults)));
    }
}

}  // namespace sidebyside
