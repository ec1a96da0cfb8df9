// editor_side open|save FOLDER: the record editor's document as a whole
// process, for editor_bench, over FOLDER/DATA.DAT (sequential, records of
// 200 bytes) with its layout FOLDER/DATA.RDC and its own registry
// FOLDER/reg.
//
//   open  the record-access library reads the file into the work file, the
//         labels come from the layout analysis, the record list is built and
//         the first 128 records get their cells;
//   save  the same open, then 1,000 records updated and one inserted, written
//         back and the data file rebuilt with a backup.
//
// Prints the number of records read (open) or in the saved file (save);
// exit code 0 on success, 1 on a failure (with its message on standard
// error).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ascii_tables.h"
#include "editor/document.h"
#include "editor/itemvalues.h"
#include "layanalyze/layanalyze.h"
#include "platform/registry.h"
#include "recio/recio.h"

namespace {

int Fail(tagDATAFILE_INF* ctx, const char* what, int rc) {
    std::fprintf(stderr, "%s failed: %d %s\n", what, rc, ctx ? ctx->messageText : "");
    return 1;
}

// 1,000 updates spread over the file and one insertion after record 1.
void Edit(editor::CMainDoc& doc, int count) {
    tagDATAFILE_INF* ctx = doc.Context();
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i * (count / 1000);
        doc.workFile.ReadRecord(static_cast<uint32_t>(n), &doc.labels, &doc.records);
        editor::ClRecord* r = doc.records.GetByNo(n);
        editor::SetItemValue(ctx, "-777", *doc.labels.GetByNo(2), *r->cells.FindByItemNo(2));
        r->status |= editor::kStatusUpdate;
        r->modified = 1;
        doc.workFile.RewriteRecords(static_cast<uint32_t>(n), &doc.labels, &doc.records, true);
    }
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
    doc.records.firstHeld = 1;
    doc.records.lastHeld = 128;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "open") != 0 && std::strcmp(argv[1], "save") != 0)) {
        std::fprintf(stderr, "usage: editor_side open|save FOLDER\n");
        return 1;
    }
    const bool save = std::strcmp(argv[1], "save") == 0;
    const std::string dir = argv[2];
    plat::registry_set_folder(dir + "/reg");
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = doc.Context();
    if (!editorbench::BuildAsciiTables(ctx)) return Fail(nullptr, "code tables", 0);
    std::strcpy(ctx->recentFolder1, dir.c_str());
    std::strcpy(ctx->recentFile1, "DATA.DAT");
    std::strcpy(ctx->workFolder, dir.c_str());
    std::strcpy(ctx->backupFolder, dir.c_str());
    ctx->organization = ORG_SEQUENTIAL;
    ctx->viewMode = VIEW_MODE_TABLE;
    ctx->recordLength = ctx->layoutRecordLength = 200;
    ctx->BackupFlag = 1;
    const std::string data = dir + "/DATA.DAT", work = dir + "/WT2026Dec14120000.DT1";
    if (LGOpnAna(ctx, (dir + "/DATA.RDC").c_str(), 0) != 0 || LICobInit(ctx) != 0)
        return Fail(ctx, "set-up", 0);
    const int read = LICobRead(ctx, 1 << 5, 1, 0, 200, 0, data.c_str(), work.c_str());
    if (read < 0) return Fail(ctx, "read", read);
    doc.labels.BuildFromAnalysis(ctx);
    doc.workFile.SetWorkFileName(work);
    doc.workFile.Setup(ctx);
    doc.workFile.BuildRecordList(doc.records);
    doc.workFile.ReadWorkFile(1, 128, &doc.labels, &doc.records);
    int rc = 0;
    if (save) {
        Edit(doc, read);
        rc = doc.SaveData();
        if (rc == 0) rc = doc.DataFileSave();
    }
    LICobTerm(ctx);
    if (rc != 0) return Fail(ctx, "save", rc);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(data, ec);
    std::printf("%d\n", save ? static_cast<int>(bytes / 200) : read);
    return 0;
}
