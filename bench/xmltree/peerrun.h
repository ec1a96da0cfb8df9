// Running a benchmark's peer (or a mode of the benchmark itself) as a command, with the
// memory page policy of our document memory or as the peer is installed, and counting the
// instructions a command executes.
//
// Page policy: our document memory is mapped in 2 MB pages; libxml2 and expat take their
// memory from glibc malloc in 4 KiB pages, and on a virtual machine the first write to a
// fresh 4 KiB page costs far more than the work done in it. Run "at equal page policy", a
// peer gets GLIBC_TUNABLES=glibc.malloc.hugetlb=1 (malloc asks for transparent huge pages
// too), so both sides are measured on the same kind of page.
//
// Instructions: this machine offers no hardware counters to perf, so instructions are
// counted by callgrind (valgrind) on a smaller input; -1 when valgrind is missing.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace benchpeer {

struct Figure {
    double seconds = -1;  // elapsed (or what the command reported), -1 when it failed
    double cpuSeconds = -1;
    long peakKb = 0;
};

// The setting given to a glibc-malloc peer run at our page policy.
inline constexpr const char* kEqualPagePolicy = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";

inline double cpuOf(const struct rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The path of the running program (to run one of its own modes as a command).
inline std::string selfPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Runs command through /bin/sh, its output discarded unless reportsTime: then the command
// prints the seconds of its own measured work on standard output, and that is the time
// (else the elapsed time of the whole command). equalPagePolicy: see above.
inline Figure runCommand(const std::string& command, bool equalPagePolicy,
                         bool reportsTime = false) {
    Figure f;
    int fds[2] = {-1, -1};
    if (reportsTime && pipe(fds) != 0) return f;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return f;
    if (pid == 0) {
        if (equalPagePolicy) putenv(const_cast<char*>(kEqualPagePolicy));
        std::string line = "exec " + command + (reportsTime ? " 2>/dev/null" : " >/dev/null 2>&1");
        if (reportsTime) {
            close(fds[0]);
            dup2(fds[1], 1);
            close(fds[1]);
        }
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string out;
    if (reportsTime) {
        close(fds[1]);
        char buf[256];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return f;
    f.seconds =
        reportsTime
            ? std::atof(out.c_str())
            : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.cpuSeconds = cpuOf(usage);
    f.peakKb = usage.ru_maxrss;
    return f;
}

// The best elapsed time of runs runs of command; -1 when it cannot be run.
inline double bestTime(const std::string& command, bool equalPagePolicy, int runs = 3) {
    double best = -1;
    for (int round = 0; round < runs; ++round) {
        const Figure f = runCommand(command, equalPagePolicy);
        if (f.seconds < 0) return -1;
        if (best < 0 || f.seconds < best) best = f.seconds;
    }
    return best;
}

// The instructions command executes (its first word is the program, run under callgrind);
// -1 when it cannot be counted.
inline long long instructions(const std::string& command) {
    char log[] = "/tmp/benchpeer_callgrind_XXXXXX";
    const int fd = mkstemp(log);
    if (fd < 0) return -1;
    close(fd);
    const std::string line =
        "valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file=" + std::string(log) +
        " " + command;
    const Figure run = runCommand(line, false);
    long long count = -1;
    if (run.seconds >= 0) {
        if (std::FILE* f = std::fopen(log, "r")) {
            char text[512];
            while (std::fgets(text, sizeof text, f)) {
                const char* at = std::strstr(text, "Collected :");
                if (at) count = std::atoll(at + 11);
            }
            std::fclose(f);
        }
    }
    std::remove(log);
    return count;
}

// One line of instruction counts: ours, the peer's and their ratio.
inline void printInstructions(const char* what, long long ours, long long peer,
                              const char* peerName) {
    if (ours < 0 || peer < 0) {
        std::printf("%-26s instructions: not counted (valgrind missing or a run failed)\n", what);
        return;
    }
    std::printf("%-26s instructions: ours %8.1f M | %s %8.1f M | ratio %.2f\n", what,
                static_cast<double>(ours) / 1e6, peerName, static_cast<double>(peer) / 1e6,
                static_cast<double>(ours) / static_cast<double>(peer));
}

}  // namespace benchpeer
