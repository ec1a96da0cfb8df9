// What the editor benchmarks share: the data file of COBOL records of 200
// bytes (ID 9(8), AMT S9(9) COMP-3, NAME X(187)), its layout, the GnuCOBOL
// program (-O2) that copies it record by record, and the clocks.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "testsupport/infofile.h"

namespace editorbench {

inline double Seconds(std::chrono::steady_clock::time_point a,
                      std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// User and system CPU seconds used so far by this process (or by its waited-for
// children): on a loaded machine these vary far less than the elapsed time.
inline double CpuSeconds(int who) {
    rusage u{};
    ::getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline constexpr const char* kCopy = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. COPYF.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT I ASSIGN TO "DATA.DAT" ORGANIZATION SEQUENTIAL.
           SELECT O ASSIGN TO "COPY.DAT" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD I.
       01 IR PIC X(200).
       FD O.
       01 ORR PIC X(200).
       WORKING-STORAGE SECTION.
       01 EOF PIC X VALUE 'N'.
       PROCEDURE DIVISION.
           OPEN INPUT I OUTPUT O.
           PERFORM UNTIL EOF = 'Y'
             READ I AT END MOVE 'Y' TO EOF
             NOT AT END WRITE ORR FROM IR
             END-READ
           END-PERFORM.
           CLOSE I O.
           STOP RUN.
)";

// The data file of count records.
inline void WriteDataFile(const std::string& path, int count) {
    std::ofstream out(path, std::ios::binary);
    std::string rec(200, ' ');
    for (int i = 1; i <= count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "%08d", i % 100000000);
        std::memcpy(rec.data(), id, 8);
        rec[8] = 0x00, rec[9] = 0x00, rec[10] = 0x00, rec[11] = 0x12, rec[12] = 0x3C;
        std::memcpy(&rec[13], "NAME OF RECORD", 14);
        out.write(rec.data(), 200);
    }
}

// Its layout: the record and its three items.
inline infofile::Record DataLayout() {
    return {200,
            {{1, 1, "R", ' ', 'F', false, true, 0, 200, 0, 200},
             {2, 5, "ID", ' ', 'Q', false, false, 0, 8, 0, 8},
             {3, 5, "AMT", 'S', 'W', false, false, 0, 9, 8, 5},
             {4, 5, "NAME", ' ', 'B', false, false, 0, 187, 13, 187}},
            {}};
}

// GnuCOBOL copying DATA.DAT of dir record by record (compiled first, not
// timed): elapsed and CPU seconds, both -1 without cobc or when it fails.
inline void TimeCobolCopy(const std::string& dir, double* seconds, double* cpu) {
    *seconds = *cpu = -1;
    if (std::system("command -v cobc >/dev/null 2>&1") != 0) return;
    std::ofstream(dir + "/copyf.cob") << kCopy;
    const std::string cd = "cd '" + dir + "' && ";
    if (std::system((cd + "cobc -x -O2 -o copyf copyf.cob").c_str()) != 0) return;
    const double c0 = CpuSeconds(RUSAGE_CHILDREN);
    const auto a = std::chrono::steady_clock::now();
    const int rc = std::system((cd + "./copyf").c_str());
    const auto b = std::chrono::steady_clock::now();
    if (rc == 0) *seconds = Seconds(a, b), *cpu = CpuSeconds(RUSAGE_CHILDREN) - c0;
}

}  // namespace editorbench
