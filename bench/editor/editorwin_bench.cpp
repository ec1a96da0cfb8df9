// Record editor window: time from a key to the painted frame, offscreen, on
// work files of growing size (records of 200 bytes, twenty items).
//
//   editorwin_bench [records ...]      (default: 1000 10000 100000)
//
// Table format: Page Down and Ctrl+End on the grid's vertical scroll bar
// (Ctrl+Home, untimed, between the Ctrl+End presses). Record format: F8, the
// next record: the record editor commits, the next record becomes current
// (its cells read when it lies outside the held window) and the frame
// redisplays. Each press is timed from sending the key to the end of the
// paint it causes. The goal: median within one 60 Hz frame (16.7 ms), worst
// within 50 ms, at every size: the cost of a move does not grow with the
// file. There is no peer program to run beside it; the figures are ours.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ascii_tables.h"
#include "editor/document.h"
#include "layanalyze/layanalyze.h"
#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "testsupport/infofile.h"

namespace {

constexpr int kItems = 20, kItemLength = 10, kRecordLength = kItems * kItemLength;

infofile::Record Layout() {
    infofile::Record layout{
        kRecordLength, {{1, 1, "R", ' ', 'F', false, true, 0, 200, 0, 200}}, {}};
    for (int i = 0; i < kItems; ++i) {
        const bool numeric = i % 2 == 0;
        layout.items.push_back({i + 2, 5, "ITEM-" + std::to_string(i + 1), ' ', numeric ? 'Q' : 'B',
                                false, false, 0, kItemLength, i * kItemLength, kItemLength});
    }
    return layout;
}

struct Figures {
    double median = 0, worst = 0;
};

Figures Summarize(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Sends the key and lets the window paint what it caused; milliseconds.
double Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const auto a = std::chrono::steady_clock::now();
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    const auto b = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A window over the data file in the given format, shown and active.
std::unique_ptr<editor::CMainFrame> OpenWindow(const std::string& dir, int records, int mode) {
    auto frame = std::make_unique<editor::CMainFrame>();
    editor::CMainDoc& doc = frame->Document();
    tagDATAFILE_INF* ctx = doc.Context();
    if (!editorbench::BuildAsciiTables(ctx)) return nullptr;
    std::strcpy(ctx->recentFolder1, dir.c_str());
    std::strcpy(ctx->recentFile1, "DATA.DAT");
    std::strcpy(ctx->workFolder, dir.c_str());
    ctx->viewMode = mode;
    ctx->organization = ORG_SEQUENTIAL;
    ctx->EDITMODE = EDIT_MODE_UPDATE;
    ctx->AccessMode = 1;
    if (LGOpnAna(ctx, (dir + "/DATA.RDC").c_str(), 0) != 0) return nullptr;
    ctx->recordLength = ctx->layoutRecordLength = kRecordLength;
    editor::DataFileParams p;
    p.dataFile = doc.DataPath();
    p.backupFolder = dir;
    p.recordLength = kRecordLength;
    const std::string work = dir + "/WT2026Dec15090000.DT1";
    std::filesystem::remove(work);
    if (doc.binaryIO.SetParams(&p) != 0 || doc.binaryIO.Open() != 0 ||
        doc.binaryIO.ReadRecords(work) < 0 || doc.labels.BuildFromAnalysis(ctx) != 0)
        return nullptr;
    doc.workFile.SetWorkFileName(work);
    if (doc.workFile.Setup(ctx) != 0 || doc.workFile.BuildRecordList(doc.records) != 0)
        return nullptr;
    // The held window as opening sets it: 131,072 bytes of slots, at least
    // 100 records.
    doc.records.heldCount = std::min(std::max(131072 / (kRecordLength + 20), 100), records);
    doc.CalcColumnWidths();
    doc.layoutPending = 1;
    if (mode == VIEW_MODE_RECORD) {
        if (doc.LoadData(1, doc.records.heldCount) != 0) return nullptr;
        doc.records.SetCurrentNo(1);
    } else {
        frame->CreateInputBar();
    }
    frame->CreateRecBar();
    frame->resize(1200, 800);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    if (!QTest::qWaitForWindowActive(frame.get())) return nullptr;
    frame->RefreshViews();
    if (const editor::ClRecord* rec = doc.records.GetCurrentRecord()) frame->UpdateRecBar(*rec);
    QApplication::processEvents();
    return frame;
}

// The next record, as the Next Record command moves in record format.
void NextRecord(editor::CMainFrame& frame) {
    editor::CMainDoc& doc = frame.Document();
    if (frame.CommitRecord(0) != 0) return;
    const int next = doc.records.currentNo + 1;
    if (next > doc.records.Count()) return;
    if (next > doc.records.lastHeld) {
        doc.ReleaseRecords(doc.records.firstHeld, 0);
        doc.LoadData(next, std::min(next + doc.records.heldCount - 1, doc.records.Count()));
    }
    doc.records.SetCurrentNo(next);
    frame.DataView()->RecordEditor()->SetItemNo(0);
    frame.RefreshViews();
    if (const editor::ClRecord* rec = doc.records.GetCurrentRecord()) frame.UpdateRecBar(*rec);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    plat::qtest::application();
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/editorwin_bench." +
                            std::to_string(QCoreApplication::applicationPid());
    std::filesystem::create_directories(dir + "/reg");
    plat::registry_set_folder(dir + "/reg");
    std::ofstream(dir + "/DATA.RDC", std::ios::binary) << infofile::Build({Layout()});

    std::printf("%10s  %-22s %10s %10s   goal: median <= 16.7 ms, worst <= 50 ms\n", "records",
                "move", "median ms", "worst ms");
    bool met = true;
    for (int n : sizes) {
        {
            std::ofstream data(dir + "/DATA.DAT", std::ios::binary);
            std::string record(kRecordLength, ' ');
            for (int r = 1; r <= n; ++r) {
                for (int i = 0; i < kItems; ++i) {
                    char item[16];
                    std::snprintf(item, sizeof item, i % 2 == 0 ? "%010d" : "V%09d", r);
                    std::memcpy(&record[static_cast<size_t>(i * kItemLength)], item, kItemLength);
                }
                data << record;
            }
        }
        auto report = [&](const char* move, const Figures& f) {
            std::printf("%10d  %-22s %10.2f %10.2f\n", n, move, f.median, f.worst);
            met = met && f.median <= 16.7 && f.worst <= 50;
        };
        {
            auto frame = OpenWindow(dir, n, VIEW_MODE_TABLE);
            if (!frame) {
                std::fprintf(stderr, "opening %d records failed\n", n);
                return 1;
            }
            QScrollBar* bar = frame->DataView()->verticalScrollBar();
            std::vector<double> pageDown, end;
            for (int i = 0; i < 200 && frame->Document().records.lastShown < n; ++i)
                pageDown.push_back(Press(bar, Qt::Key_PageDown));
            for (int i = 0; i < 20; ++i) {
                Press(bar, Qt::Key_Home, Qt::ControlModifier);
                end.push_back(Press(bar, Qt::Key_End, Qt::ControlModifier));
            }
            if (frame->Document().records.lastShown != n)
                std::fprintf(stderr, "Ctrl+End did not reach the last record\n");
            report("table Page Down", Summarize(pageDown));
            report("table Ctrl+End", Summarize(end));
        }
        {
            auto frame = OpenWindow(dir, n, VIEW_MODE_RECORD);
            if (!frame) {
                std::fprintf(stderr, "opening %d records failed\n", n);
                return 1;
            }
            QObject::connect(frame.get(), &editor::CMainFrame::command, frame.get(),
                             [&frame](int id) {
                                 if (id == 32794) NextRecord(*frame);
                             });
            std::vector<double> next;
            // Past the held window too, so the reads of a new window count.
            const int moves = std::min(n - 1, 2 * frame->Document().records.heldCount + 50);
            for (int i = 0; i < moves; ++i) next.push_back(Press(frame.get(), Qt::Key_F8));
            if (frame->Document().records.currentNo != moves + 1)
                std::fprintf(stderr, "F8 moved to record %d, not %d\n",
                             frame->Document().records.currentNo, moves + 1);
            report("record F8 next record", Summarize(next));
        }
    }
    plat::registry_set_folder("");
    std::filesystem::remove_all(dir);
    std::printf("goal %s\n", met ? "met" : "not met");
    return 0;
}
