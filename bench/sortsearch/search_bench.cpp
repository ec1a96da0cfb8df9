// search_bench [records]: the search engine finding a text in the NAME item
// of the last of the records (a forward search from record 1 over the work
// file), beside a GnuCOBOL program (-O2) that reads the same records and
// INSPECTs NAME for the text. Prints both times and the ratio.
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
#include "layanalyze/layanalyze.h"
#include "testsupport/infofile.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

const char* kInspect = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. FINDF.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT I ASSIGN TO "DATA.DAT" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD I.
       01 IR.
          05 REC-ID PIC 9(8).
          05 AMT PIC S9(9) COMP-3.
          05 NAME PIC X(187).
       WORKING-STORAGE SECTION.
       01 EOF PIC X VALUE 'N'.
       01 CNT PIC 9(4) COMP.
       01 FOUND PIC 9(8) VALUE 0.
       PROCEDURE DIVISION.
           OPEN INPUT I.
           PERFORM UNTIL EOF = 'Y'
             READ I AT END MOVE 'Y' TO EOF
             NOT AT END
               MOVE 0 TO CNT
               INSPECT NAME TALLYING CNT FOR ALL "NEEDLE"
               IF CNT > 0 MOVE REC-ID TO FOUND MOVE 'Y' TO EOF END-IF
             END-READ
           END-PERFORM.
           CLOSE I.
           DISPLAY FOUND.
           STOP RUN.
)";

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string dir = "/tmp/search_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // The data file and the same records as work-file slots.
    {
        std::ofstream data(dir + "/DATA.DAT", std::ios::binary);
        std::ofstream work(dir + "/WT.DT1", std::ios::binary);
        std::string rec(200, ' ');
        std::string header(20, '\0');
        header[0] = char(200);
        for (int i = 1; i <= count; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "%08d", i % 100000000);
            std::memcpy(rec.data(), id, 8);
            rec[8] = 0x00, rec[9] = 0x00, rec[10] = 0x00, rec[11] = 0x12, rec[12] = 0x3C;
            std::memcpy(&rec[13], i == count ? "NAME OF THE NEEDLE" : "NAME OF A RECORD  ", 18);
            data.write(rec.data(), 200);
            work.write(header.data(), 20);
            work.write(rec.data(), 200);
        }
    }
    double cobol = -1;
    std::string cobolFound;
    if (std::system("command -v cobc >/dev/null 2>&1") == 0) {
        std::ofstream(dir + "/findf.cob") << kInspect;
        const std::string cd = "cd '" + dir + "' && ";
        if (std::system((cd + "cobc -x -O2 -o findf findf.cob").c_str()) == 0) {
            const auto t = std::chrono::steady_clock::now();
            const int rc = std::system((cd + "./findf > found.txt").c_str());
            if (rc == 0) cobol = Seconds(t);
            std::ifstream(dir + "/found.txt") >> cobolFound;
        }
    }

    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = doc.Context();
    if (!editorbench::BuildAsciiTables(ctx)) return 1;
    ctx->organization = ORG_SEQUENTIAL;
    ctx->viewMode = VIEW_MODE_TABLE;
    ctx->recordLength = ctx->layoutRecordLength = 200;
    const infofile::Record layout = editorbench::DataLayout();
    std::ofstream(dir + "/DATA.RDC", std::ios::binary) << infofile::Build({layout});
    if (LGOpnAna(ctx, (dir + "/DATA.RDC").c_str(), 0) != 0) return 1;
    doc.labels.BuildFromAnalysis(ctx);
    doc.workFile.SetWorkFileName(dir + "/WT.DT1");
    doc.workFile.Setup(ctx);
    doc.workFile.BuildRecordList(doc.records);

    editor::ClSearch& s = doc.search;
    const editor::ClLabel* name = doc.labels.FindByName("NAME");
    const auto t = std::chrono::steady_clock::now();
    s.SetMethod(1);
    s.SetSearchData(6, "NEEDLE");
    s.SetDataKind(1);
    s.SetBackward(0);
    s.SetNewSearch(1);
    s.SetSearchItem(*name);
    doc.gridCurrentRecord = 1;
    doc.gridCurrentItem = 1;
    const int rc = s.Search();
    const double ours = Seconds(t);

    std::printf("records %d of 200 bytes, the text in the last record's NAME\n", count);
    std::printf("search engine  %.3f s (found record %d, result %d)\n", ours, doc.gridCurrentRecord,
                rc);
    if (cobol >= 0) {
        std::printf("GnuCOBOL -O2   %.3f s (found record %s)\n", cobol, cobolFound.c_str());
        std::printf("ratio (ours / GnuCOBOL) %.2f\n", ours / cobol);
    } else {
        std::printf("GnuCOBOL       not run (no cobc)\n");
    }
    LGTrmAna(ctx);
    std::filesystem::remove_all(dir);
    return rc == 0 && doc.gridCurrentRecord == count ? 0 : 1;
}
