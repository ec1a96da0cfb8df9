// search_bench [records] [rounds]: the record editor's search finding a text
// in the NAME item of the last of the records (a forward search from record
// 1 over the work file), beside a GnuCOBOL program (-O2) that reads the same
// records from the data file and INSPECTs NAME for the text.
//
// Both sides are whole processes on one core (the last of this process's
// affinity), alternated round by round after a warm-up run of each:
// `search_side` sets the editor's document up over the work file (layout,
// labels, record list) and runs the search engine; the COBOL program
// opens, reads and INSPECTs. The COBOL program runs with equal page policy
// (its heap on large pages, as the editor's record list is). Both print the
// number of the record found; a ratio (COBOL time / ours) is printed only
// when both sides succeeded every time and found the same record.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/sidebyside.h"
#include "cobol_copy.h"
#include "testsupport/infofile.h"

namespace {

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

// The data file and the same records as work-file slots (a 20-byte header
// with the record's length, then its bytes).
void WriteFiles(const std::string& dir, int count) {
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
    std::ofstream(dir + "/DATA.RDC", std::ios::binary)
        << infofile::Build({editorbench::DataLayout()});
}

// The record number a side printed ("00100000"), empty when it printed none.
std::string Found(const sidebyside::Run& r) {
    std::string s = r.out;
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s.size() == 8 && s.find_first_not_of("0123456789") == std::string::npos ? s : "";
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    const int core = sidebyside::pinToOneCore();
    const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string dir = "/tmp/search_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    WriteFiles(dir, count);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08d", count % 100000000);

    const bool haveCobol = std::system("command -v cobc >/dev/null 2>&1") == 0 && [&] {
        std::ofstream(dir + "/findf.cob") << kInspect;
        return std::system(("cd '" + dir + "' && cobc -x -O2 -o findf findf.cob").c_str()) == 0;
    }();
    const std::vector<std::string> ours = {bin + "/search_side", dir};
    const std::vector<std::string> peer = {dir + "/findf"};
    sidebyside::Side oursSide, peerSide;
    bool sameWork = true;
    std::string oursFound, peerFound;
    auto runOurs = [&](bool counted) {
        const sidebyside::Run r = sidebyside::runProcess(ours, dir, dir);
        oursFound = Found(r);
        const bool ok = r.exitCode == 0 && oursFound == expected;
        if (counted)
            oursSide.add(r, ok, "exit " + std::to_string(r.exitCode) + ": " + r.out + r.err);
    };
    auto runPeer = [&](bool counted) {
        const sidebyside::Run r = sidebyside::runProcess(peer, dir, dir, {}, true);
        peerFound = Found(r);
        const bool ok = r.exitCode == 0 && !peerFound.empty();
        if (counted)
            peerSide.add(r, ok, "exit " + std::to_string(r.exitCode) + ": " + r.out + r.err);
        if (ok && peerFound != oursFound) sameWork = false;
    };
    runOurs(false);
    if (haveCobol) runPeer(false);
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            runOurs(true);
            if (haveCobol) runPeer(true);
        } else {
            if (haveCobol) runPeer(true);
            runOurs(true);
        }
    }
    std::printf(
        "records %d of 200 bytes, the text in the last record's NAME; core %d, %d rounds"
        " alternated, whole processes\n",
        count, core, rounds);
    sidebyside::printSide("editor search (search_side)", oursSide);
    if (!haveCobol) {
        std::printf("  GnuCOBOL: not run (no cobc); no ratio\n");
    } else {
        sidebyside::printSide("GnuCOBOL -O2 read + INSPECT", peerSide);
        std::printf("  found: ours %s, GnuCOBOL %s\n", oursFound.c_str(), peerFound.c_str());
        sidebyside::printRatio("search", oursSide, peerSide, sameWork, "GnuCOBOL");
    }
    std::filesystem::remove_all(dir);
    return oursSide.ok() && (!haveCobol || (peerSide.ok() && sameWork)) ? 0 : 1;
}
