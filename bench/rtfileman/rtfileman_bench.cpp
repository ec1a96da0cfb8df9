// Indexed files: our file manager against GnuCOBOL's (Berkeley DB on Debian).
//
// Workload, the same on both sides, for each record count n: n records of 100
// bytes whose 10-digit prime key is (i * 7919 + 13) mod n, written in that
// scattered order; then every record read by key in key order; then the whole
// file read sequentially. Our side goes through rtfileman's eight entry
// points, loaded by name the way the record-access library loads them. The
// COBOL side is compiled with cobc when the benchmark runs. Each side runs in
// a child process of its own (its peak memory is then its own) and times its
// own three phases inside it with the same monotonic clock (the COBOL program
// calls clock_gettime), so that the phases compare like with like; the whole
// child process is timed as well. GnuCOBOL runs as installed and at our page
// policy; the sides take turns going first. GnuCOBOL's run counts only when it
// exited with 0, found every key and read every record in sequence: otherwise
// it is shown as failed, with no ratio.
//
//   rtfileman_bench [records...]      (default: 200000 2000000 5000000)
//   RTFILEMAN_BENCH_NO_COBOL=1 leaves out the GnuCOBOL side;
//   RTFILEMAN_BENCH_RUNS=k runs each side k times (the fastest run is shown,
//   and the largest peak).
//
// Prints, per size, a table of the phases (write, keyed reads, sequential
// reads), their sum, the whole process, processor seconds and peak memory for
// ours and both GnuCOBOL runs with the ratios; and the goals: keyed and
// sequential reads each at least 3 times GnuCOBOL, our peak at most 64 MB.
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
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/module.h"
#include "rtfileman/rtfileman.h"
#include "sidebyside.h"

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
       01 FOUND PIC 9(9) COMP VALUE 0.
       01 CLOCKS.
          05 CLK OCCURS 4.
             10 CLK-SEC USAGE BINARY-DOUBLE.
             10 CLK-NSEC USAGE BINARY-DOUBLE.
       01 P PIC 9 COMP.
       01 NS USAGE BINARY-DOUBLE.
       01 SHOW PIC -(18)9.
       PROCEDURE DIVISION.
           CALL "clock_gettime" USING BY VALUE 1 BY REFERENCE CLK(1).
           OPEN OUTPUT IDX.
           PERFORM VARYING I FROM 0 BY 1 UNTIL I >= N
               COMPUTE IK = FUNCTION MOD(I * 7919 + 13, N)
               MOVE ALL "X" TO IDATA
               WRITE IR INVALID KEY DISPLAY "DUP" END-WRITE
           END-PERFORM.
           CLOSE IDX.
           CALL "clock_gettime" USING BY VALUE 1 BY REFERENCE CLK(2).
           OPEN INPUT IDX.
           PERFORM VARYING I FROM 0 BY 1 UNTIL I >= N
               MOVE I TO IK
               READ IDX KEY IS IK INVALID KEY DISPLAY "MISS"
                   NOT INVALID KEY IF IK = I ADD 1 TO FOUND END-IF
               END-READ
           END-PERFORM.
           CALL "clock_gettime" USING BY VALUE 1 BY REFERENCE CLK(3).
           CLOSE IDX.
           OPEN INPUT IDX.
           MOVE 0 TO IK.
           START IDX KEY IS NOT LESS THAN IK.
           PERFORM UNTIL EOFF = "Y"
               READ IDX NEXT AT END MOVE "Y" TO EOFF
                   NOT AT END ADD 1 TO C END-READ
           END-PERFORM.
           CLOSE IDX.
           CALL "clock_gettime" USING BY VALUE 1 BY REFERENCE CLK(4).
           PERFORM VARYING P FROM 1 BY 1 UNTIL P > 3
               COMPUTE NS = (CLK-SEC(P + 1) - CLK-SEC(P)) * 1000000000
                   + CLK-NSEC(P + 1) - CLK-NSEC(P)
               MOVE NS TO SHOW
               DISPLAY "PHASE " FUNCTION TRIM(SHOW)
           END-PERFORM.
           MOVE FOUND TO SHOW.
           DISPLAY "FOUND " FUNCTION TRIM(SHOW).
           MOVE C TO SHOW.
           DISPLAY "NEXT " FUNCTION TRIM(SHOW).
           STOP RUN.
)";

struct OurRun {
    double phase[3] = {0, 0, 0};
    double total() const { return phase[0] + phase[1] + phase[2]; }
    std::uintmax_t size = 0;
    bool ok = false;
    double cpu = 0;     // processor seconds (user and system)
    double peakMb = 0;  // the most memory the process held
    double whole = 0;   // the child process from fork to exit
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

// GnuCOBOL's side: the phases it timed itself (the same clock and the same
// boundaries as ours), the whole process, and the records it found by key and
// read in sequence.
struct CobolRun {
    double phase[3] = {0, 0, 0};
    double total() const { return phase[0] + phase[1] + phase[2]; }
    double whole = 0;
    double cpu = 0;
    double peakMb = 0;
    long found = -1, next = -1;
    bool ok = false;
    std::string failure;
};

// Compiles GnuCOBOL's side for n records in dir; false when cobc fails.
bool compileCobol(long n, const fs::path& dir) {
    std::string source = kCobol;
    source.replace(source.find("@N@"), 3, std::to_string(n));
    std::ofstream(dir / "bench.cob") << source;
    std::string cd = "cd '" + dir.string() + "' && ";
    return std::system((cd + "rm -f gnucobol.idx* && cobc -x -O2 -o bench bench.cob").c_str()) == 0;
}

// GnuCOBOL's side, compiled for n records, run once in dir (at our page
// policy when equalPages); ok when it exited with 0, found every key and read
// every record in sequence, and said nothing else.
CobolRun runCobol(const fs::path& dir, long n, bool equalPages) {
    CobolRun run;
    std::fflush(stdout);
    const sidebyside::Run r =
        sidebyside::runProcess({"./bench"}, dir.string(), dir.string(), {}, equalPages);
    std::system(("cd '" + dir.string() + "' && rm -f gnucobol.idx*").c_str());
    run.whole = r.seconds;
    run.cpu = r.cpuSeconds;
    run.peakMb = r.peakKb / 1024.0;
    int phases = 0;
    bool other = false;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("PHASE ", 0) == 0 && phases < 3) {
            run.phase[phases++] = std::atof(line.c_str() + 6) / 1e9;
        } else if (line.rfind("FOUND ", 0) == 0) {
            run.found = std::atol(line.c_str() + 6);
        } else if (line.rfind("NEXT ", 0) == 0) {
            run.next = std::atol(line.c_str() + 5);
        } else {
            other = true;
        }
    }
    run.ok = r.exitCode == 0 && phases == 3 && run.found == n && run.next == n && !other;
    if (!run.ok)
        run.failure = "exit code " + std::to_string(r.exitCode) + ", found " +
                      std::to_string(run.found) + ", read in sequence " +
                      std::to_string(run.next) + " of " + std::to_string(n) + ": " + r.out +
                      r.err;
    return run;
}

// Our side in a child process of its own (its peak memory is then its own).
OurRun runOursApart(const Entries& e, long n, const fs::path& dir) {
    int fds[2];
    OurRun run;
    if (::pipe(fds) != 0) return run;
    std::fflush(stdout);
    const auto start = Clock::now();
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
    run.whole = seconds(start, Clock::now());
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
    const int cpu = sidebyside::pinToOneCore();

    std::printf(
        "%d-byte records, 10-byte prime key; seconds per phase, each side timing its own phases"
        " inside its process with the same clock, and the whole process; fastest of %d"
        " alternated run(s) each side, on processor %d; GnuCOBOL as installed and at our page"
        " policy (%s)\n",
        kRecordLength, runs, cpu, sidebyside::kEqualPagePolicy);
    double worstKeyed = 0, worstNext = 0, worstPeak = 0;
    int status = 0;
    for (long n : sizes) {
        OurRun ours;
        double oursPeak = 0, oursCpu = 0;
        CobolRun cobol[2];  // installed, equal page policy
        double cobolPeak[2] = {0, 0}, cobolCpu[2] = {0, 0};
        const bool cobolBuilt = haveCobol && compileCobol(n, dir);
        bool failed = false;
        for (int i = 0; i < runs && !failed; ++i) {
            // Each side goes first in turn.
            for (int turn = 0; turn < 3; ++turn) {
                const int who = (i + turn) % 3;
                if (who == 0) {
                    OurRun run = runOursApart(e, n, dir);
                    if (!run.ok) {
                        ours = run;
                        failed = true;
                        break;
                    }
                    oursPeak = std::max(oursPeak, run.peakMb);
                    oursCpu = i == 0 ? run.cpu : std::min(oursCpu, run.cpu);
                    if (i == 0 || run.total() < ours.total()) ours = run;
                } else if (cobolBuilt) {
                    const int k = who - 1;
                    if (i > 0 && !cobol[k].ok) continue;
                    CobolRun run = runCobol(dir, n, k == 1);
                    if (!run.ok) {
                        cobol[k] = run;
                        continue;
                    }
                    cobolPeak[k] = std::max(cobolPeak[k], run.peakMb);
                    cobolCpu[k] = i == 0 ? run.cpu : std::min(cobolCpu[k], run.cpu);
                    if (i == 0 || run.total() < cobol[k].total()) cobol[k] = run;
                }
            }
        }
        if (!ours.ok) {
            std::fprintf(stderr, "our side failed at %ld records\n", n);
            status = 1;
            break;
        }
        worstPeak = std::max(worstPeak, oursPeak);
        std::printf("\n%ld records, file %.1f MB\n", n, ours.size / 1e6);
        std::printf("  %-22s %10s", "", "ours");
        const char* const names[2] = {"GnuCOBOL installed", "GnuCOBOL equal pages"};
        for (int k = 0; k < 2; ++k) std::printf(" | %20s %7s", names[k], "ratio");
        std::printf("\n");
        auto row = [&](const char* what, double our, double peer0, double peer1, bool perRecord,
                       bool lowerIsOurs) {
            const double scale = perRecord ? 1e6 / n : 1.0;
            std::printf("  %-22s %10.3f", what, our * scale);
            const double peer[2] = {peer0, peer1};
            for (int k = 0; k < 2; ++k) {
                if (!cobolBuilt) {
                    std::printf(" | %20s %7s", "no cobc", "-");
                } else if (!cobol[k].ok) {
                    std::printf(" | %20s %7s", "failed", "-");
                } else {
                    std::printf(" | %20.3f %7.2f", peer[k] * scale,
                                lowerIsOurs ? our / peer[k] : peer[k] / our);
                }
            }
            std::printf("\n");
        };
        row("write s", ours.phase[0], cobol[0].phase[0], cobol[1].phase[0], false, false);
        row("keyed reads s", ours.phase[1], cobol[0].phase[1], cobol[1].phase[1], false, false);
        row("sequential reads s", ours.phase[2], cobol[0].phase[2], cobol[1].phase[2], false,
            false);
        row("all phases s", ours.total(), cobol[0].total(), cobol[1].total(), false, false);
        row("all phases us/record", ours.total(), cobol[0].total(), cobol[1].total(), true, false);
        row("whole process s", ours.whole, cobol[0].whole, cobol[1].whole, false, false);
        row("processor s", oursCpu, cobolCpu[0], cobolCpu[1], false, false);
        row("peak MB (ours/peer)", oursPeak, cobolPeak[0], cobolPeak[1], false, true);
        for (int k = 0; k < 2; ++k) {
            if (cobolBuilt && !cobol[k].ok) {
                std::printf("  %s failed, no ratio: %s\n", names[k], cobol[k].failure.c_str());
                status = 1;
            } else if (cobolBuilt) {
                const double keyed = cobol[k].phase[1] / ours.phase[1];
                const double next = cobol[k].phase[2] / ours.phase[2];
                worstKeyed = worstKeyed == 0 ? keyed : std::min(worstKeyed, keyed);
                worstNext = worstNext == 0 ? next : std::min(worstNext, next);
            }
        }
        std::fflush(stdout);
    }
    std::printf("\nratio = GnuCOBOL/ours (time), ours/GnuCOBOL (memory)\n");
    if (worstKeyed > 0)
        std::printf("lowest ratio: keyed reads %.2f, sequential reads %.2f (goal: each at least 3"
                    " at 5,000,000 records)\n",
                    worstKeyed, worstNext);
    std::printf("our largest peak %.1f MB (goal: at most 64 MB)\n", worstPeak);
    fs::remove_all(dir);
    return status;
}
