// The record editor as a user starts it: the real `recbench DATA.DAT`
// program, from its exec to its first painted screen of the records of a
// COBOL file of 100,000 records of 200 bytes, beside GnuCOBOL copying the
// same file record by record as a whole process (with equal page policy).
// Also the time from exec to the first paint of the Select Data File dialog
// (goal: under 0.3 s).
//
//   recbench_bench [records] [rounds] [program]
//
// (program: another build of recbench to time, by default the one beside
// this benchmark).
//
// Both sides are whole processes started by fork and exec from this one,
// on one core (the lowest of this process's affinity, which the children
// and the X server started here inherit), in alternating order, best and median of
// the rounds; a warm-up run of each side comes first and is not counted. The
// clock starts just before the fork. The program writes its paint stamps
// (CLOCK_MONOTONIC) into a pipe named by RECBENCH_START_STAMPS, and
// RECBENCH_SELECT_ANSWER=ok answers Select Data File with Enter once it has
// been painted, as a user does; nothing else of the program is replaced. A
// run counts only when the program showed every record of the file and the
// copy ended with exit code 0 and a copy of the file's size; otherwise no
// ratio is printed.
//
// The program needs an X server: DISPLAY's, or an Xvfb started here when
// DISPLAY is unset. Without either the benchmark says so and gives no ratio.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../common/sidebyside.h"
#include "cobol_copy.h"
#include "editor/document.h"
#include "editor/fileutil.h"
#include "platform/registry.h"
#include "select/selectfiledlg.h"
#include "datasetupdlg.h"

extern char** environ;

namespace {

long long NowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double CpuOf(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A child process: argv run in folder with extra environment entries; -1
// when it could not be started.
pid_t Start(const std::vector<std::string>& argv, const std::string& folder,
            const std::vector<std::string>& extraEnv, int keepFd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& x : extraEnv) {
        const std::string name = x.substr(0, x.find('=') + 1);
        std::erase_if(env, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
        env.push_back(x);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// An X server for the program: DISPLAY's, or an Xvfb started here.
struct XServer {
    pid_t pid = -1;
    std::string display;
    std::string why;  // why there is none
    bool Open() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display = d;
            return true;
        }
        std::string xvfb;
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
            if (::access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) {
                xvfb = std::string(dir) + "/Xvfb";
                break;
            }
        if (xvfb.empty()) {
            why = "DISPLAY is unset and Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid = Start({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"},
                    "/", {}, fds[1]);
        ::close(fds[1]);
        std::string number;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (pid < 0 || number.empty()) {
            why = "Xvfb did not start";
            return false;
        }
        display = ":" + number;
        return true;
    }
    ~XServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

struct Outcome {
    bool ok = false;
    double dialog = -1, records = -1;  // seconds from the fork
    double cpu = -1;                   // processor seconds (user and system)
    long peakKb = 0;
    std::string why;
};

// One start of the program, ended once its records are painted.
Outcome RunRecbench(const std::string& program, const std::string& dir, const std::string& file,
                    const std::string& display, int count) {
    Outcome out;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return out;
    const long long t0 = NowNs();
    const pid_t pid = Start({program, file}, dir,
                            {"DISPLAY=" + display,
                             "RECBENCH_START_STAMPS=/dev/fd/" + std::to_string(fds[1]),
                             "RECBENCH_SELECT_ANSWER=ok"},
                            fds[1]);
    ::close(fds[1]);
    std::string text;
    char buffer[256];
    pollfd p{fds[0], POLLIN, 0};
    while (text.find("records ") == std::string::npos && ::poll(&p, 1, 60000) > 0) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    // The user would close the window now; the benchmark ends the program.
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage u{};
    ::wait4(pid, &status, 0, &u);
    out.peakKb = u.ru_maxrss;
    out.cpu = CpuOf(u);
    long long dialogNs = 0, recordsNs = 0;
    int shown = 0;
    if (const size_t at = text.find("dialog "); at != std::string::npos)
        dialogNs = std::atoll(text.c_str() + at + 7);
    if (const size_t at = text.find("records "); at != std::string::npos)
        std::sscanf(text.c_str() + at + 8, "%lld %d", &recordsNs, &shown);
    if (dialogNs > 0) out.dialog = static_cast<double>(dialogNs - t0) / 1e9;
    if (recordsNs > 0) out.records = static_cast<double>(recordsNs - t0) / 1e9;
    out.ok = dialogNs > 0 && recordsNs > 0 && shown == count;
    if (!out.ok)
        out.why = (recordsNs == 0 ? "no screen of records was painted"
                                  : "the screen showed " + std::to_string(shown) + " records") +
                  " (stamps: " + text + ")";
    // The killed program's work files, so that the next start finds none to
    // clear away.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("WT", 0) == 0) std::filesystem::remove(e.path());
    return out;
}

// One run of the GnuCOBOL copy as a whole process.
Outcome RunCopy(const std::string& dir, std::uintmax_t bytes) {
    Outcome out;
    std::filesystem::remove(dir + "/COPY.DAT");
    const long long t0 = NowNs();
    // Equal page policy: the copy's heap may take large pages, as the
    // editor's record list does.
    const pid_t pid = Start({dir + "/copyf"}, dir, {sidebyside::kEqualPagePolicy});
    int status = 0;
    rusage u{};
    ::wait4(pid, &status, 0, &u);
    out.records = static_cast<double>(NowNs() - t0) / 1e9;
    out.peakKb = u.ru_maxrss;
    out.cpu = CpuOf(u);
    std::error_code ec;
    out.ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             std::filesystem::file_size(dir + "/COPY.DAT", ec) == bytes;
    if (!out.ok) out.why = "the copy failed (status " + std::to_string(status) + ")";
    return out;
}

template <typename T>
T* Control(QWidget* window, int id) {
    return window->findChild<T*>(QString::number(id));
}

// Not timed, in a process of its own, offscreen: the information file of
// DATA.DAT ("DATA.DAT.RBX") as a user makes it once, through Data File
// Setup with the layout definition DATA.lay, sequential, fixed 200 bytes.
int Prepare(int argc, char** argv, const std::string& dir) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    editor::CMainDoc doc;
    doc.LoadSettings();
    editor::ClSelectFileDlg dialog(&doc);
    dialog.fullPath = dir + "/DATA.DAT";
    dialog.runSetup = [&](editor::ClDataSetupDlg& s) {
        s.chooseFile = [&](const std::string&, const std::string&, const std::string&) {
            return std::optional<std::string>(dir + "/DATA.lay");
        };
        if (!s.OnInitDialog()) return int(QDialog::Rejected);
        Control<QPushButton>(&s, 1035)->click();
        auto* organization = Control<QComboBox>(&s, 1341);
        organization->setCurrentIndex(0);
        emit organization->activated(0);
        Control<QRadioButton>(&s, 1342)->click();
        Control<QLineEdit>(&s, 1344)->setText("200");
        Control<QPushButton>(&s, 1)->click();
        return s.result();
    };
    dialog.confirmExtraction = [](std::int32_t) { return true; };
    if (dialog.OnInitDialog() != 1) return 1;
    dialog.show();
    Control<QPushButton>(&dialog, 1)->click();
    const bool ok = dialog.result() == QDialog::Accepted &&
                    std::filesystem::exists(dir + "/DATA.DAT.RBX");
    LICobTerm(doc.Context());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--prepare") == 0) return Prepare(argc, argv, argv[2]);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // One core for everything started from here.
    cpu_set_t set;
    CPU_ZERO(&set);
    int core = 0;
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        while (core < CPU_SETSIZE && !CPU_ISSET(core, &set)) ++core;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    ::sched_setaffinity(0, sizeof set, &set);

    const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string program = argc > 3 ? std::string(argv[3]) : bin + "/recbench";
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "%s is not built\n", program.c_str());
        return 1;
    }
    const std::string dir = "/tmp/recbench_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/reg");
    // The benchmark's own registry: the program's install folder and the
    // folders it works in, as a user's settings hold them.
    ::setenv("ORVANE_REGISTRY", (dir + "/reg").c_str(), 1);
    {
        plat::RegKey key;
        plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
        plat::reg_set_string(key, "RTS_Product_Directory", bin);
        plat::reg_set_string(key, "RTS_CurrentVersion", "V60L10");
        for (const char* name : {"WorkFolderPath", "TestCasePath", "BackUpFolderPath"})
            editor::SetRegValue(plat::RegRoot::CurrentUser, editor::kSettingsKey,
                                editor::kSettingsSubkey, name, dir);
        // Layouts come from layout definitions.
        editor::SetRegValue(plat::RegRoot::CurrentUser, editor::kSettingsKey,
                            editor::kSettingsSubkey, "CopyFileType", "3");
    }
    editorbench::WriteDataFile(dir + "/DATA.DAT", count);
    // The record's three items (ID, AMT, NAME) as a layout definition.
    std::ofstream(dir + "/DATA.lay", std::ios::binary)
        << "LAYOUT-VER=6\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=3\r\n"
           "ITEM=0;ID,X;;1;8;0;0;,X;;1;8;0;0;,;;;;,;,,\r\n"
           "ITEM=0;AMT,X;;9;5;0;0;,X;;9;5;0;0;,;;;;,;,,\r\n"
           "ITEM=0;NAME,X;;14;187;0;0;,X;;14;187;0;0;,;;;;,;,,\r\n";
    if (std::system(("QT_QPA_PLATFORM=offscreen '" + bin + "/recbench_bench' --prepare '" + dir +
                     "' >'" + dir + "/prepare.log' 2>&1")
                        .c_str()) != 0) {
        std::fprintf(stderr, "the information file of the data file could not be made (%s)\n",
                     (dir + "/prepare.log").c_str());
        return 1;
    }
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("WT", 0) == 0) std::filesystem::remove(e.path());
    const std::uintmax_t bytes = std::filesystem::file_size(dir + "/DATA.DAT");
    const std::string file = dir + "/DATA.DAT";

    int rc = 0;
    XServer x;
    double cobolDummy = -1, cpuDummy = -1;
    editorbench::TimeCobolCopy(dir, &cobolDummy, &cpuDummy);  // compiles copyf
    const bool haveCopy = ::access((dir + "/copyf").c_str(), X_OK) == 0;
    if (!x.Open()) {
        std::printf("no X server for the program: %s; no figures\n", x.why.c_str());
        rc = 1;
    } else {
        // Warm-up: the first start writes the user's settings, as every
        // start but the first finds them.
        Outcome warm = RunRecbench(program, dir, file, x.display, count);
        if (haveCopy) RunCopy(dir, bytes);
        std::vector<Outcome> ours, peer;
        bool failed = !warm.ok;
        std::string why = warm.why;
        for (int r = 0; r < rounds && !failed; ++r) {
            for (int side = 0; side < 2; ++side) {
                const bool oursNow = (side == 0) == (r % 2 == 0);
                if (oursNow) {
                    ours.push_back(RunRecbench(program, dir, file, x.display, count));
                    if (!ours.back().ok) failed = true, why = ours.back().why;
                } else if (haveCopy) {
                    peer.push_back(RunCopy(dir, bytes));
                    if (!peer.back().ok) failed = true, why = peer.back().why;
                }
            }
        }
        double load[1] = {-1};
        ::getloadavg(load, 1);
        std::printf(
            "records %d of 200 bytes, core %d, display %s%s, %d rounds alternated, "
            "best and median of each (load average %.2f)\n",
            count, core, x.display.c_str(), x.pid > 0 ? " (Xvfb started here)" : "", rounds,
            load[0]);
        if (failed) {
            std::printf("a run failed: %s; no ratio\n", why.c_str());
            rc = 1;
        } else {
            auto best = [](const std::vector<Outcome>& v, double Outcome::*field) {
                double b = 1e30;
                for (const Outcome& o : v) b = std::min(b, o.*field);
                return b;
            };
            auto median = [](const std::vector<Outcome>& v, double Outcome::*field) {
                std::vector<double> all;
                for (const Outcome& o : v) all.push_back(o.*field);
                std::sort(all.begin(), all.end());
                return all.empty() ? 0.0 : all[all.size() / 2];
            };
            auto peak = [](const std::vector<Outcome>& v) {
                long m = 0;
                for (const Outcome& o : v) m = std::max(m, o.peakKb);
                return static_cast<double>(m) / 1024.0;
            };
            const double dialog = best(ours, &Outcome::dialog);
            const double records = best(ours, &Outcome::records);
            const double recordsMedian = median(ours, &Outcome::records);
            std::printf("recbench exec to Select Data File painted   %8.3f s  (goal < 0.300 s)\n",
                        dialog);
            std::printf(
                "recbench exec to first screen of records    %8.3f s best  %8.3f s median"
                "  peak %.1f MB\n",
                records, recordsMedian, peak(ours));
            if (haveCopy) {
                const double copy = best(peer, &Outcome::records);
                const double copyMedian = median(peer, &Outcome::records);
                std::printf(
                    "GnuCOBOL copy, whole process                %8.3f s best  %8.3f s median"
                    "  peak %.1f MB\n",
                    copy, copyMedian, peak(peer));
                std::printf(
                    "ratio (copy time / recbench time)           %8.2f best  %8.2f median"
                    "  (goal >= 1)\n",
                    copy / records, copyMedian / recordsMedian);
                std::printf("dialog beside the copy                      %8.2f\n", copy / dialog);
                // Processor time varies far less than elapsed time on a busy
                // machine (the program's runs end when it is killed, right
                // after its records were painted).
                const double oursCpu = median(ours, &Outcome::cpu);
                const double copyCpu = median(peer, &Outcome::cpu);
                std::printf("processor time, median: recbench %.3f s, copy %.3f s, ratio %.2f\n",
                            oursCpu, copyCpu, copyCpu / oursCpu);
            } else {
                std::printf("GnuCOBOL copy: not run (no cobc); no ratio\n");
            }
        }
    }
    if (!std::getenv("RECBENCH_BENCH_KEEP")) std::filesystem::remove_all(dir);
    return rc;
}
