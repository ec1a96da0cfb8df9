// Record editor: open and save of a sequential COBOL file of 100,000 records
// of 200 bytes, beside GnuCOBOL copying the same file record by record.
//
//   editor_bench [records]
//
// Open: the record-access library reads the file into the work file, the
// labels come from the layout analysis, the record list is built and the
// first 128 records get their cells. Save: 1,000 records updated and one
// inserted (made beforehand, not timed) are written back and the data file
// is rebuilt with a backup. The COBOL program is compiled with cobc -O2 when
// the benchmark runs; its copy is timed alone.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ascii_tables.h"
#include "cobol_copy.h"
#include "editor/document.h"
#include "editor/itemvalues.h"
#include "layanalyze/layanalyze.h"
#include "platform/registry.h"
#include "recio/recio.h"
#include "testsupport/infofile.h"

using editorbench::CpuSeconds;
using editorbench::Seconds;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string dir = "/tmp/editor_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/reg");
    plat::registry_set_folder(dir + "/reg");
    {
        plat::RegKey key;
        plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
        plat::reg_set_string(key, "RTS_Product_Directory", bin);
    }
    editorbench::WriteDataFile(dir + "/DATA.DAT", count);
    double cobol = -1, cobolCpu = -1;
    editorbench::TimeCobolCopy(dir, &cobol, &cobolCpu);

    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = doc.Context();
    if (!editorbench::BuildAsciiTables(ctx)) {
        std::fprintf(stderr, "code tables failed\n");
        return 1;
    }
    std::strcpy(ctx->recentFolder1, dir.c_str());
    std::strcpy(ctx->recentFile1, "DATA.DAT");
    std::strcpy(ctx->workFolder, dir.c_str());
    std::strcpy(ctx->backupFolder, dir.c_str());
    ctx->organization = ORG_SEQUENTIAL;
    ctx->viewMode = VIEW_MODE_TABLE;
    ctx->recordLength = ctx->layoutRecordLength = 200;
    ctx->BackupFlag = 1;
    const infofile::Record layout = editorbench::DataLayout();
    std::ofstream(dir + "/DATA.RDC", std::ios::binary) << infofile::Build({layout});
    const std::string data = dir + "/DATA.DAT", work = dir + "/WT2026Dec14120000.DT1";

    const double oc1 = CpuSeconds(RUSAGE_SELF);
    const auto o1 = std::chrono::steady_clock::now();
    if (LGOpnAna(ctx, (dir + "/DATA.RDC").c_str(), 0) != 0 || LICobInit(ctx) != 0) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    const int read = LICobRead(ctx, 1 << 5, 1, 0, 200, 0, data.c_str(), work.c_str());
    const auto o15 = std::chrono::steady_clock::now();
    doc.labels.BuildFromAnalysis(ctx);
    doc.workFile.SetWorkFileName(work);
    doc.workFile.Setup(ctx);
    doc.workFile.BuildRecordList(doc.records);
    doc.workFile.ReadWorkFile(1, 128, &doc.labels, &doc.records);
    const auto o2 = std::chrono::steady_clock::now();
    const double openCpu = CpuSeconds(RUSAGE_SELF) - oc1;
    if (read != count) {
        std::fprintf(stderr, "read %d records: %s\n", read, ctx->messageText);
        return 1;
    }

    // 1,000 updates spread over the file and one insertion, not timed.
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i * (count / 1000);
        doc.workFile.ReadRecord(static_cast<uint32_t>(n), &doc.labels, &doc.records);
        editor::ClRecord* r = doc.records.GetByNo(n);
        editor::SetItemValue(ctx, "-777", *doc.labels.GetByNo(2), *r->cells.FindByItemNo(2));
        r->status |= editor::kStatusUpdate;
        r->modified = 1;
        doc.workFile.RewriteRecords(static_cast<uint32_t>(n), &doc.labels, &doc.records, true);
    }
    {
        auto rec = std::make_unique<editor::ClRecord>();
        rec->inserted = 1;
        rec->status = editor::kStatusInsert;
        rec->recordLength = 200;
        for (int i = 1; i <= doc.labels.Count(); ++i) {
            auto cell = std::make_unique<editor::ClSellData>();
            cell->itemNo = i;
            editor::SetItemValue(ctx, i == 3 ? "NEW" : "5", *doc.labels.GetByNo(i), *cell);
            rec->cells.Append(std::move(cell));
        }
        std::fill(doc.workFile.SlotBuffer().begin(), doc.workFile.SlotBuffer().end(), 0);
        rec->recordNo = 2;
        doc.records.Insert(1, std::move(rec));
        for (int i = 3; i <= doc.records.Count(); ++i) doc.records.GetByNo(i)->recordNo = i;
        doc.workFile.WriteWorkFile(2, &doc.labels, &doc.records, true);
    }
    doc.records.firstHeld = 1;
    doc.records.lastHeld = 128;

    const double sc1 = CpuSeconds(RUSAGE_SELF);
    const auto s1 = std::chrono::steady_clock::now();
    int rc = doc.SaveData();
    if (rc == 0) rc = doc.DataFileSave();
    const auto s2 = std::chrono::steady_clock::now();
    const double saveCpu = CpuSeconds(RUSAGE_SELF) - sc1;
    LICobTerm(ctx);
    if (rc != 0) {
        std::fprintf(stderr, "save failed: %d %s\n", rc, ctx->messageText);
        return 1;
    }
    const double open = Seconds(o1, o2), save = Seconds(s1, s2);
    std::printf("records %d of 200 bytes\n", count);
    if (cobol > 0) {
        std::printf("GnuCOBOL copy  %8.3f s\n", cobol);
        std::printf(
            "editor open    %8.3f s   ratio %.2f (goal 1.5; reading into the work file %.3f s)\n",
            open, open / cobol, Seconds(o1, o15));
        std::printf("editor save    %8.3f s   ratio %.2f (goal 2.5)\n", save, save / cobol);
        if (cobolCpu > 0)
            std::printf(
                "CPU seconds    copy %.3f, open %.3f (ratio %.2f), save %.3f (ratio %.2f)\n",
                cobolCpu, openCpu, openCpu / cobolCpu, saveCpu, saveCpu / cobolCpu);
    } else {
        std::printf("GnuCOBOL copy  not run (no cobc)\n");
        std::printf("editor open    %8.3f s\neditor save    %8.3f s\n", open, save);
    }
    std::filesystem::remove_all(dir);
    plat::registry_set_folder("");
    return 0;
}
