// Indexed files: our file manager against GnuCOBOL's (Berkeley DB on Debian).
//
// Workload, the same on both sides, for each record count n: n records of 100
// bytes whose 10-digit prime key is (i * 7919 + 13) mod n, written in that
// scattered order; then every record read by key in key order; then the whole
// file read sequentially. Our side goes through rtfileman's eight entry
// points, loaded by name the way the record-access library loads them. The
// COBOL side is compiled with cobc when the benchmark runs and timed as a
// whole process. Each side runs in a child process of its own, so that its
// peak memory (the child's maximum resident size) is its own.
//
//   rtfileman_bench [records...]      (default: 200000 2000000 5000000)
//   RTFILEMAN_BENCH_NO_COBOL=1 leaves out the GnuCOBOL side;
//   RTFILEMAN_BENCH_RUNS=k runs each side k times (the fastest run is shown,
//   and the largest peak).
//
// Prints one line per size (seconds per phase, microseconds per record, the
// processor seconds and peak memory of our side, file size; GnuCOBOL's time,
// cost per record, processor seconds and peak memory; the ratios of time, of
// processor time and of memory) and the goals: GnuCOBOL's time against ours
// at each size, and our peak memory. On a busy machine the processor seconds
// say more than the elapsed ones.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/module.h"
#include "rtfileman/rtfileman.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRecordLength = 100;

struct Entries {
    decltype(&InitFileManager) init;
    decltype(&TermFileManager) term;
    decltype(&InitReqMsgBuild) build;
    decltype(&BldNumParm) num;
    decltype(&BldStrParm) str;
    decltype(&FileManager) manager;
    decltype(&InitMsgScan) scan;
    decltype(&ScanParmType) parm;
};

class Session {
  public:
    explicit Session(const Entries& e) : e_(e), buffer_(2947) { session_ = e_.init(); }
    ~Session() { e_.term(session_); }

    // One request; returns the status byte (0 = success).
    // The parameter lists are the caller's own (no copies per request, as a
    // program calling the entry points builds its messages in place).
    int request(std::initializer_list<std::pair<int, std::int32_t>> numbers,
                std::initializer_list<std::pair<int, std::string_view>> strings, void* area,
                std::uint32_t* fileId = nullptr) {
        e_.build(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()));
        for (auto& [id, v] : numbers) e_.num(id, v);
        for (auto& [id, s] : strings) e_.str(id, static_cast<std::uint32_t>(s.size()), s.data());
        if (e_.manager(session_, area, buffer_.data(), static_cast<std::uint32_t>(buffer_.size()),
                       0))
            return 0xA1;
        if (!e_.scan(buffer_.data(), 2, static_cast<std::uint32_t>(buffer_.size()))) return 0xA1;
        std::uint8_t data[8];
        std::uint32_t len = sizeof data, type = 0;
        if (!e_.parm(1, &len, data, &type)) return 0xA1;
        if (type != 0) return data[0];
        if (fileId) {
            len = sizeof data;
            if (!e_.parm(5, &len, data, &type) || len != 4) return 0xA1;
            std::memcpy(fileId, data, 4);
        }
        return 0;
    }

  private:
    const Entries& e_;
    std::vector<std::uint8_t> buffer_;
    std::int32_t session_ = 0;
};

// n as the key's 10 digits (as COBOL moves a number to a PIC 9(10) item).
void putKey(char* out, long n) {
    for (int i = 9; i >= 0; --i, n /= 10) out[i] = static_cast<char>('0' + n % 10);
}

void fillRecord(char* area, long n) {
    // The letters from the (n + 10)th on, round the alphabet.
    static const std::string letters = [] {
        std::string s;
        while (s.size() < 26 + kRecordLength) s += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        return s;
    }();
    putKey(area, n);
    std::memcpy(area + 10, letters.data() + (n + 10) % 26, kRecordLength - 10);
}

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

const char* kCobol = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. BENCH.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT IDX ASSIGN TO "gnucobol.idx" ORGANIZATION INDEXED
               ACCESS DYNAMIC RECORD KEY IK.
       DATA DIVISION.
       FILE SECTION.
       FD IDX.
       01 IR.
          05 IK PIC 9(10).
          05 IDATA PIC X(90).
       WORKING-STORAGE SECTION.
       01 N PIC 9(9) COMP VALUE @N@.
       01 I PIC 9(9) COMP.
       01 C PIC 9(9) COMP VALUE 0.
       01 EOFF PIC X VALUE "N".
       PROCEDURE DIVISION.
           OPEN OUTPUT IDX.
           PERFORM VARYING I FROM 0 BY 1 UNTIL I >= N
               COMPUTE IK = FUNCTION MOD(I * 7919 + 13, N)
               MOVE ALL "X" TO IDATA
               WRITE IR INVALID KEY DISPLAY "DUP" END-WRITE
           END-PERFORM.
           CLOSE IDX.
           OPEN INPUT IDX.
           PERFORM VARYING I FROM 0 BY 1 UNTIL I >= N
               MOVE I TO IK
               READ IDX KEY IS IK INVALID KEY DISPLAY "MISS" END-READ
           END-PERFORM.
           MOVE 0 TO IK.
           START IDX KEY IS NOT LESS THAN IK.
           PERFORM UNTIL EOFF = "Y"
               READ IDX NEXT AT END MOVE "Y" TO EOFF
                   NOT AT END ADD 1 TO C END-READ
           END-PERFORM.
           CLOSE IDX.
           IF C NOT = N DISPLAY "COUNT " C END-IF.
           STOP RUN.
)";

struct OurRun {
    double phase[3] = {0, 0, 0};
    double total() const { return phase[0] + phase[1] + phase[2]; }
    std::uintmax_t size = 0;
    bool ok = false;
    double cpu = 0;     // processor seconds (user and system)
    double peakMb = 0;  // the most memory the process held
};

// What a child process used: its processor seconds and peak memory.
struct ChildUse {
    bool ok = false;
    double cpu = 0, peakMb = 0;
};

// Waits for a child; its use of the machine, ok when it exited with 0.
ChildUse waitChild(pid_t pid) {
    ChildUse use;
    int status = 0;
    struct rusage u {};
    if (::wait4(pid, &status, 0, &u) != pid) return use;
    use.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    use.cpu =
        u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    use.peakMb = u.ru_maxrss / 1024.0;
    return use;
}

// Our side of the workload on n records in dir.
OurRun runOurs(const Entries& e, long n, const fs::path& dir) {
    OurRun run;
    const std::string ours = (dir / "ours.idx").string();
    std::vector<char> area(kRecordLength);
    const std::string keys = {10, 0, 0, 0};  // one component: length 10 at position 0
    char wanted[10];
    auto open = [&](Session& s, std::uint8_t mode, std::uint32_t* id) {
        std::string attr = {static_cast<char>(0x80), static_cast<char>(mode), 0x08};
        return s.request(
            {{0, 1}, {3, 6}, {19, 2}, {9, kRecordLength}, {10, kRecordLength}, {36, 2}},
            {{6, ours}, {22, attr}, {18, keys}}, nullptr, id);
    };
    auto close = [&](Session& s, std::uint32_t id) {
        return s.request({{0, 3}, {21, 1}}, {{5, std::string(reinterpret_cast<char*>(&id), 4)}},
                         nullptr);
    };
    Session s(e);
    std::uint32_t id = 0;
    auto t0 = Clock::now();
    if (open(s, 0xE6, &id) != 0) return std::fprintf(stderr, "create failed\n"), run;
    const std::string fid(reinterpret_cast<char*>(&id), 4);
    for (long i = 0; i < n; ++i) {
        fillRecord(area.data(), (i * 7919 + 13) % n);
        if (s.request({{0, 14}, {30, kRecordLength}, {37, 2}}, {{5, fid}}, area.data()) != 0)
            return std::fprintf(stderr, "write %ld failed\n", i), run;
    }
    if (close(s, id) != 0) return std::fprintf(stderr, "close failed\n"), run;
    auto t1 = Clock::now();
    if (open(s, 0xC9, &id) != 0) return std::fprintf(stderr, "open failed\n"), run;
    const std::string fid2(reinterpret_cast<char*>(&id), 4);
    const std::string selector = {0, 0, 0, 10};
    for (long i = 0; i < n; ++i) {
        putKey(wanted, i);
        std::memcpy(area.data(), wanted, 10);
        if (s.request({{0, 9}, {25, 128}, {37, 2}, {36, 2}}, {{5, fid2}, {32, selector}},
                      area.data()) != 0 ||
            std::memcmp(area.data(), wanted, 10) != 0)
            return std::fprintf(stderr, "read by key %ld failed\n", i), run;
    }
    auto t2 = Clock::now();
    // Sequential reading from the start: open again.
    close(s, id);
    if (open(s, 0xC9, &id) != 0) return std::fprintf(stderr, "open failed\n"), run;
    const std::string fid3(reinterpret_cast<char*>(&id), 4);
    long count = 0;
    while (s.request({{0, 10}, {25, 128}, {37, 2}}, {{5, fid3}}, area.data()) == 0) ++count;
    close(s, id);
    auto t3 = Clock::now();
    if (count != n) return std::fprintf(stderr, "sequential read gave %ld records\n", count), run;
    run.phase[0] = seconds(t0, t1);
    run.phase[1] = seconds(t1, t2);
    run.phase[2] = seconds(t2, t3);
    run.size = fs::file_size(ours);
    fs::remove(ours);
    run.ok = true;
    return run;
}

struct CobolRun {
    double seconds = -1;  // negative: failed
    double cpu = 0;
    double peakMb = 0;
};

// Compiles GnuCOBOL's side for n records in dir; false when cobc fails.
bool compileCobol(long n, const fs::path& dir) {
    std::string source = kCobol;
    source.replace(source.find("@N@"), 3, std::to_string(n));
    std::ofstream(dir / "bench.cob") << source;
    std::string cd = "cd '" + dir.string() + "' && ";
    return std::system((cd + "rm -f gnucobol.idx* && cobc -x -O2 -o bench bench.cob").c_str()) == 0;
}

// GnuCOBOL's side, compiled for n records, run once in dir.
CobolRun runCobol(const fs::path& dir) {
    CobolRun run;
    std::fflush(stdout);
    auto c0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        if (::chdir(dir.c_str()) == 0) ::execl("./bench", "bench", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const ChildUse use = waitChild(pid);
    auto c1 = Clock::now();
    std::system(("cd '" + dir.string() + "' && rm -f gnucobol.idx*").c_str());
    if (use.ok) run = {seconds(c0, c1), use.cpu, use.peakMb};
    return run;
}

// Our side in a child process of its own (its peak memory is then its own).
OurRun runOursApart(const Entries& e, long n, const fs::path& dir) {
    int fds[2];
    OurRun run;
    if (::pipe(fds) != 0) return run;
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        ::close(fds[0]);
        const OurRun done = runOurs(e, n, dir);
        const bool sent = ::write(fds[1], &done, sizeof done) == sizeof done;
        ::_exit(sent && done.ok ? 0 : 1);
    }
    ::close(fds[1]);
    const bool got = ::read(fds[0], &run, sizeof run) == sizeof run;
    ::close(fds[0]);
    const ChildUse use = waitChild(pid);
    run.ok = got && use.ok && run.ok;
    run.cpu = use.cpu;
    run.peakMb = use.peakMb;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {200000, 2000000, 5000000};
    for (long n : sizes)
        if (n <= 0 || n > 10000000 || n % 7919 == 0) {
            std::fprintf(stderr, "usage: rtfileman_bench [records...] (each 1 to 10,000,000)\n");
            return 2;
        }
    plat::Module module;
    if (!module.load("rtfileman.dll")) {
        std::fprintf(stderr, "cannot load rtfileman: %s\n", module.error_text().c_str());
        return 1;
    }
    Entries e{module.entry<decltype(&InitFileManager)>("InitFileManager"),
              module.entry<decltype(&TermFileManager)>("TermFileManager"),
              module.entry<decltype(&InitReqMsgBuild)>("InitReqMsgBuild"),
              module.entry<decltype(&BldNumParm)>("BldNumParm"),
              module.entry<decltype(&BldStrParm)>("BldStrParm"),
              module.entry<decltype(&FileManager)>("FileManager"),
              module.entry<decltype(&InitMsgScan)>("InitMsgScan"),
              module.entry<decltype(&ScanParmType)>("ScanParmType")};
    if (!e.init || !e.term || !e.build || !e.num || !e.str || !e.manager || !e.scan || !e.parm) {
        std::fprintf(stderr, "rtfileman lacks an entry point\n");
        return 1;
    }
    const bool haveCobol = !std::getenv("RTFILEMAN_BENCH_NO_COBOL") &&
                           std::system("command -v cobc >/dev/null 2>&1") == 0;
    fs::path dir = fs::temp_directory_path() / ("rtfileman_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);

    const char* runsText = std::getenv("RTFILEMAN_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 1);

    std::printf(
        "%d-byte records, 10-byte prime key; seconds per phase, microseconds per record, "
        "peak memory in MB; fastest of %d run(s) each side\n",
        kRecordLength, runs);
    std::printf("%10s %7s %7s %7s %7s %7s %7s %7s %7s | %8s %7s %7s %7s | %7s %7s %8s\n", "records",
                "write", "by key", "next", "total", "us/rec", "cpu s", "file MB", "peak",
                "GnuCOBOL", "us/rec", "cpu s", "peak", "time x", "cpu x", "memory x");
    std::vector<double> perRecord;
    double worstRatio = 0, worstPeak = 0;
    int status = 0;
    for (long n : sizes) {
        OurRun ours;
        double oursPeak = 0;
        double oursCpu = 0;
        for (int i = 0; i < runs; ++i) {
            OurRun run = runOursApart(e, n, dir);
            if (!run.ok) {
                ours = run;
                break;
            }
            oursPeak = std::max(oursPeak, run.peakMb);
            oursCpu = i == 0 ? run.cpu : std::min(oursCpu, run.cpu);
            if (i == 0 || run.total() < ours.total()) ours = run;
        }
        if (!ours.ok) {
            std::fprintf(stderr, "our side failed at %ld records\n", n);
            status = 1;
            break;
        }
        const double us = ours.total() / n * 1e6;
        perRecord.push_back(us);
        worstPeak = std::max(worstPeak, oursPeak);
        std::printf("%10ld %7.3f %7.3f %7.3f %7.3f %7.2f %7.3f %7.1f %7.1f |", n, ours.phase[0],
                    ours.phase[1], ours.phase[2], ours.total(), us, oursCpu, ours.size / 1e6,
                    oursPeak);
        CobolRun cobol;
        if (haveCobol && compileCobol(n, dir)) {
            for (int i = 0; i < runs; ++i) {
                CobolRun run = runCobol(dir);
                if (run.seconds < 0) {
                    cobol = run;
                    break;
                }
                const double peak = std::max(cobol.peakMb, run.peakMb);
                const double cpu = i == 0 ? run.cpu : std::min(cobol.cpu, run.cpu);
                if (i == 0 || run.seconds < cobol.seconds) cobol = run;
                cobol.peakMb = peak;
                cobol.cpu = cpu;
            }
        }
        if (cobol.seconds > 0) {
            const double ratio = cobol.seconds / ours.total();
            worstRatio = worstRatio == 0 ? ratio : std::min(worstRatio, ratio);
            std::printf(" %8.3f %7.2f %7.3f %7.1f | %7.2f %7.2f %8.2f\n", cobol.seconds,
                        cobol.seconds / n * 1e6, cobol.cpu, cobol.peakMb, ratio,
                        cobol.cpu / oursCpu, oursPeak / cobol.peakMb);
        } else {
            std::printf(" %8s %7s %7s %7s | %7s %7s %8s\n", haveCobol ? "failed" : "no cobc", "-",
                        "-", "-", "-", "-", "-");
        }
        std::fflush(stdout);
    }
    if (perRecord.size() >= 2)
        std::printf("cost per record at %ld against %ld records: %.2f\n",
                    sizes[perRecord.size() - 1], sizes[0], perRecord.back() / perRecord.front());
    if (worstRatio > 0)
        std::printf(
            "time x, cpu x = GnuCOBOL/ours; time x lowest %.2f (goal: at least 3 at every "
            "size)\n",
            worstRatio);
    std::printf("memory x = ours/GnuCOBOL; our largest peak %.1f MB (goal: at most 64 MB)\n",
                worstPeak);
    fs::remove_all(dir);
    return status;
}
