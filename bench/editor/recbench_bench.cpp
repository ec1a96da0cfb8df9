// The record editor program from its start to the first painted screen of
// records: `recbench DATA.DAT` on a COBOL file of 100,000 records of 200
// bytes, beside GnuCOBOL copying the same file record by record.
//
//   recbench_bench [records]
//
// The clock starts when main() starts: the application object, the main
// window, the command line, the Select Data File step (answered by the
// benchmark as the dialog answers it: the layout analysed, the file read
// into the work file by the record-access library), the labels, bars and
// first window of records, up to the end of the data view's first paint of
// records in table format. The program has been started once before, without
// a file, so that the user's settings are in the registry as on every start
// but the first. The peak memory is compared with the work file.
// Goals: no slower than the copy; peak memory at most 4 times the work file.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app.h"
#include "ascii_tables.h"
#include "cobol_copy.h"
#include "dataview.h"
#include "editor/document.h"
#include "layanalyze/layanalyze.h"
#include "mainframe.h"
#include "platform/registry.h"
#include "recio/recio.h"
#include "splash.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the end of the first paint of the data view once records are shown.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(editor::CMainDoc& doc) : doc_(doc) {}
    Clock::time_point at{};
    std::function<void()> painted;  // runs when the clock stops
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && at == Clock::time_point{} &&
            doc_.GetViewMode() == VIEW_MODE_TABLE && doc_.records.Count() > 0) {
            QObject::eventFilter(watched, event);
            static_cast<QWidget*>(watched)->removeEventFilter(this);
            // The paint itself runs after the filter: stop the clock then.
            QTimer::singleShot(0, [this] {
                at = Clock::now();
                if (painted) painted();
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    editor::CMainDoc& doc_;
};

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && std::strcmp(argv[1], "--settings-only") == 0) {
        // A start without a file, as every start after the first finds the
        // user's settings in the registry.
        QApplication qt(argc, argv);
        recbench::CMainApp app;
        app.openPage = [](const std::string&) { return true; };
        char* args[] = {argv[0]};
        if (!app.InitInstance(1, args)) return 1;
        if (auto* splash = recbench::ClSplashWnd::Current()) splash->HideSplashScreen();
        QCoreApplication::processEvents();
        app.Frame()->close();
        return 0;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string dir = "/tmp/recbench_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/reg");
    // The benchmark's own registry, for this process and the programs it starts.
    ::setenv("ORVANE_REGISTRY", (dir + "/reg").c_str(), 1);
    {
        plat::RegKey key;
        plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
        plat::reg_set_string(key, "RTS_Product_Directory", bin);
    }
    // Made before the clock that counts: the data file, its layout and the
    // peer's run.
    editorbench::WriteDataFile(dir + "/DATA.DAT", count);
    std::ofstream(dir + "/DATA.RDC", std::ios::binary)
        << infofile::Build({editorbench::DataLayout()});
    double cobol = -1, cobolCpu = -1;
    editorbench::TimeCobolCopy(dir, &cobol, &cobolCpu);
    if (std::system(("'" + bin + "/recbench_bench' --settings-only").c_str()) != 0) {
        std::fprintf(stderr, "the settings start failed\n");
        return 1;
    }
    const double setUp = editorbench::Seconds(start, Clock::now());
    const double cpuBefore = editorbench::CpuSeconds(RUSAGE_SELF);
    const Clock::time_point ours = Clock::now();

    QApplication qt(argc, argv);
    recbench::CMainApp app;
    app.programFolder = dir;
    app.openPage = [](const std::string&) { return true; };
    std::string workPath;
    std::uintmax_t workBytes = 0;
    std::unique_ptr<FirstPaint> watch;
    int selectFailed = 0;
    app.frameCreated = [&](editor::CMainFrame& frame) {
        editor::CMainDoc& doc = frame.Document();
        tagDATAFILE_INF* c = doc.Context();
        std::strcpy(c->workFolder, dir.c_str());
        std::strcpy(c->backupFolder, dir.c_str());
        std::strcpy(c->testCasePath, dir.c_str());
        watch = std::make_unique<FirstPaint>(doc);
        frame.DataView()->installEventFilter(watch.get());
        watch->painted = [&] {
            std::error_code ec;
            workBytes = std::filesystem::file_size(workPath, ec);
        };
        app.Commands()->selectDataFile = [&](editor::CMainFrame& f, const std::string& path,
                                             const std::string& name, int* newFile) {
            tagDATAFILE_INF* ctx = f.Document().Context();
            *newFile = 0;
            std::strcpy(ctx->recentFolder1, dir.c_str());
            std::strcpy(ctx->recentFile1, name.c_str());
            std::strcpy(ctx->testCaseFileName, "DATA.RDC");
            ctx->organization = ORG_SEQUENTIAL;
            ctx->viewMode = VIEW_MODE_TABLE;
            ctx->EDITMODE = EDIT_MODE_UPDATE;
            ctx->recordLength = ctx->layoutRecordLength = 200;
            ctx->BackupFlag = 1;
            std::strcpy(ctx->workFileName, "WT2026Dec15120000.DT1");
            workPath = dir + "/" + ctx->workFileName;
            if (!editorbench::BuildAsciiTables(ctx) ||
                LGOpnAna(ctx, (dir + "/DATA.RDC").c_str(), 0) != 0 || LICobInit(ctx) != 0 ||
                LICobRead(ctx, 1 << 5, 1, 0, 200, 0, path.c_str(), workPath.c_str()) != count) {
                std::fprintf(stderr, "Select Data File failed: %s\n", ctx->messageText);
                selectFailed = 1;
                return 1;
            }
            return 0;
        };
    };
    std::string file = dir + "/DATA.DAT";
    char* args[] = {argv[0], file.data()};
    if (!app.InitInstance(2, args)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    QTimer::singleShot(60000, [] { QCoreApplication::exit(2); });
    if (selectFailed || QApplication::exec() != 0 || watch->at == Clock::time_point{}) {
        std::fprintf(stderr, "no screen of records was painted\n");
        return 1;
    }
    const double seconds = editorbench::Seconds(ours, watch->at);
    const double cpu = editorbench::CpuSeconds(RUSAGE_SELF) - cpuBefore;
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    const double peakMb = static_cast<double>(u.ru_maxrss) / 1024.0;
    const double workMb = static_cast<double>(workBytes) / 1048576.0;

    double load[1] = {-1};
    ::getloadavg(load, 1);
    std::printf("records %d of 200 bytes (set-up %.2f s, not counted; load average %.2f)\n", count,
                setUp, load[0]);
    if (cobol > 0) {
        std::printf("GnuCOBOL copy            %8.3f s  (CPU %.3f s)\n", cobol, cobolCpu);
        std::printf("recbench to first paint  %8.3f s  (CPU %.3f s)  ratio %.2f (goal <= 1)\n",
                    seconds, cpu, seconds / cobol);
    } else {
        std::printf("GnuCOBOL copy            not run (no cobc)\n");
        std::printf("recbench to first paint  %8.3f s  (CPU %.3f s)\n", seconds, cpu);
    }
    std::printf("peak memory %.1f MB, work file %.1f MB: %.2f times (goal <= 4)\n", peakMb, workMb,
                peakMb / workMb);
    LICobTerm(app.Frame()->Document().Context());
    std::filesystem::remove_all(dir);
    return 0;
}
