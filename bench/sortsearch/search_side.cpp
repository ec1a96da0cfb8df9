// search_side FOLDER: the record editor's search as a whole process, for
// search_bench. The document is set up as the editor sets it up when a data
// file is open (the layout's labels from FOLDER/DATA.RDC, the work file
// FOLDER/WT.DT1 and its record list), then one forward search from record 1
// for "NEEDLE" in the item NAME runs through the editor's search engine.
// Prints the number of the record found as eight digits (what the GnuCOBOL
// peer prints); exit code 0 when found, 1 when not, 2 when the set-up fails.
#include <cstdio>
#include <string>

#include "ascii_tables.h"
#include "editor/document.h"
#include "layanalyze/layanalyze.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: search_side FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = doc.Context();
    if (!editorbench::BuildAsciiTables(ctx)) return 2;
    ctx->organization = ORG_SEQUENTIAL;
    ctx->viewMode = VIEW_MODE_TABLE;
    ctx->recordLength = ctx->layoutRecordLength = 200;
    if (LGOpnAna(ctx, (dir + "/DATA.RDC").c_str(), 0) != 0) {
        std::fprintf(stderr, "the layout cannot be read\n");
        return 2;
    }
    doc.labels.BuildFromAnalysis(ctx);
    doc.workFile.SetWorkFileName(dir + "/WT.DT1");
    const editor::ClLabel* name = doc.labels.FindByName("NAME");
    if (!name || doc.workFile.Setup(ctx) != 0 || doc.workFile.BuildRecordList(doc.records) != 0) {
        std::fprintf(stderr, "the work file cannot be opened\n");
        LGTrmAna(ctx);
        return 2;
    }
    editor::ClSearch& s = doc.search;
    s.SetMethod(1);
    s.SetSearchData(6, "NEEDLE");
    s.SetDataKind(1);
    s.SetBackward(0);
    s.SetNewSearch(1);
    s.SetSearchItem(*name);
    doc.gridCurrentRecord = 1;
    doc.gridCurrentItem = 1;
    const int rc = s.Search();
    LGTrmAna(ctx);
    if (rc != 0) {
        std::printf("not found (%d)\n", rc);
        return 1;
    }
    std::printf("%08d\n", doc.gridCurrentRecord);
    return 0;
}
