// Sequential, line sequential and relative files: the bytes GnuCOBOL writes
// and reads, the Unicode line forms, and the statuses of misuse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "rfm_client.h"

using namespace rfmtest;

namespace {

// The same code as 'D' in the case table further down: units of two bytes, low byte first, after
// the mark FF FE.
constexpr std::uint8_t kUtf16 = 'D';

// Compiles and runs a COBOL program in dir; returns its standard output.
bool runCobol(const std::string& dir, const std::string& source, std::string* output) {
    spit(dir + "/p.cob", source);
    // The chain stops at its first failure, so false means a failed compile or a non-zero exit of
    // the program. Compiler messages stay in cobc.err, which the callers print, and p.out takes
    // both output streams of the program.
    std::string cmd = "cd '" + dir + "' && cobc -x -o p p.cob 2>cobc.err && ./p > p.out 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    *output = slurp(dir + "/p.out");
    return true;
}

// Only this path counts: with cobc installed elsewhere the COBOL tests skip.
bool haveCobol() {
    return ::access("/usr/bin/cobc", X_OK) == 0;
}

const char* kWriter = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. P.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FIXF ASSIGN TO "fix.dat" ORGANIZATION SEQUENTIAL.
           SELECT VARF ASSIGN TO "var.dat" ORGANIZATION SEQUENTIAL.
           SELECT LSF ASSIGN TO "ls.dat" ORGANIZATION LINE SEQUENTIAL.
           SELECT RELF ASSIGN TO "rel.dat" ORGANIZATION RELATIVE
               ACCESS RANDOM RELATIVE KEY RK.
       DATA DIVISION.
       FILE SECTION.
       FD FIXF.
       01 FR PIC X(10).
       FD VARF RECORD VARYING 1 TO 20 DEPENDING ON VL.
       01 VR PIC X(20).
       FD LSF.
       01 LR PIC X(10).
       FD RELF.
       01 RR PIC X(6).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       01 RK PIC 9(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT FIXF VARF LSF RELF.
           MOVE "FIRST" TO FR WRITE FR.
           MOVE "0123456789" TO FR WRITE FR.
           MOVE "ABC" TO VR MOVE 3 TO VL WRITE VR.
           MOVE "HELLO WORLD XY" TO VR MOVE 14 TO VL WRITE VR.
           MOVE "AB  " TO LR WRITE LR.
           MOVE SPACES TO LR WRITE LR.
           MOVE "0123456789" TO LR WRITE LR.
           MOVE 2 TO RK MOVE "REC2" TO RR WRITE RR.
           MOVE 4 TO RK MOVE "REC4XX" TO RR WRITE RR.
           CLOSE FIXF VARF LSF RELF.
           STOP RUN.
)";

// Shows each record between brackets, which makes the padding visible. EOFF goes back to N between
// the loops; otherwise the second loop would end before its first READ.
const char* kReader = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. P.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FIXF ASSIGN TO "ofix.dat" ORGANIZATION SEQUENTIAL.
           SELECT LSF ASSIGN TO "ols.dat" ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD FIXF.
       01 FR PIC X(10).
       FD LSF.
       01 LR PIC X(10).
       WORKING-STORAGE SECTION.
       01 EOFF PIC X VALUE "N".
       PROCEDURE DIVISION.
           OPEN INPUT FIXF LSF.
           PERFORM UNTIL EOFF = "Y"
               READ FIXF AT END MOVE "Y" TO EOFF
                   NOT AT END DISPLAY "F[" FR "]" END-READ
           END-PERFORM.
           MOVE "N" TO EOFF.
           PERFORM UNTIL EOFF = "Y"
               READ LSF AT END MOVE "Y" TO EOFF
                   NOT AT END DISPLAY "L[" LR "]" END-READ
           END-PERFORM.
           CLOSE FIXF LSF.
           STOP RUN.
)";

// One file that kWriter makes, with its records in the form a read returns them: padded to max
// unless the length is variable.
struct Written {
    std::string file;
    Org org;
    std::uint32_t max;
    bool variable;
    std::vector<std::string> records;
    // Empty for the sequential files, which the test takes as the sign to write without a number.
    std::vector<int> numbers;  // relative record numbers
};

// ABC in var.dat keeps its length of 3, whereas FIRST in fix.dat comes back as 10 characters. The
// blank record of ls.dat checks that a line without text still reads as a record of 10 spaces.
const std::vector<Written> kCobolFiles = {
    {"fix.dat", Org::Sequential, 10, false, {"FIRST     ", "0123456789"}, {}},
    {"var.dat", Org::Sequential, 20, true, {"ABC", "HELLO WORLD XY"}, {}},
    {"ls.dat", Org::LineSequential, 10, false, {"AB        ", "          ", "0123456789"}, {}},
    {"rel.dat", Org::Relative, 6, false, {"REC2  ", "REC4XX"}, {2, 4}},
};

// Each file goes both ways: what COBOL wrote is read, then the same records are written through
// the client and the two files compared byte for byte. That catches differences in headers,
// padding and line ends which reading back alone would hide.
TEST(CobolFiles, WhatGnuCobolWritesReadsBackAndWeWriteTheSameBytes) {
    if (!haveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    std::string dir = tempFolder("cobw");
    std::string out;
    ASSERT_TRUE(runCobol(dir, kWriter, &out)) << slurp(dir + "/cobc.err");
    Client c;
    for (const Written& w : kCobolFiles) {
        SCOPED_TRACE(w.file);
        Reply o = c.open(dir + "/" + w.file, w.org, kInput, w.max, w.variable);
        ASSERT_TRUE(o.ok());
        std::vector<char> area(w.max);
        for (std::size_t i = 0; i < w.records.size(); ++i) {
            Reply r = c.readNext(o.fileId, area.data());
            ASSERT_TRUE(r.ok()) << std::hex << int(r.status);
            EXPECT_EQ(std::string(area.data(), r.length), w.records[i]);
            // In rel.dat the first read passes the empty slot 1 and reports 2, and the second
            // passes slot 3 and reports 4.
            if (!w.numbers.empty()) {
                EXPECT_EQ(r.number, w.numbers[i]);
            }
        }
        // 0x10 is the status of a read past the last record, so a surplus record would show up
        // here.
        EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
        ASSERT_TRUE(c.close(o.fileId).ok());

        // The same records written by us give the same bytes.
        std::string ours = dir + "/ours_" + w.file;
        o = c.open(ours, w.org, kOutput, w.max, w.variable, 0, {}, 0, true);
        ASSERT_TRUE(o.ok());
        for (std::size_t i = 0; i < w.records.size(); ++i) {
            // A copy, because write() and request() take a non-const area and the table is const.
            std::string rec = w.records[i];
            if (w.numbers.empty()) {
                ASSERT_TRUE(c.write(o.fileId, rec.data(), static_cast<int>(rec.size())).ok());
            } else {
                // Writing by number leaves slots 1 and 3 empty, as the COBOL program did; a plain
                // write would take the slot after the last one used.
                ASSERT_TRUE(
                    c.request(14, o.fileId, rec.data(), static_cast<int>(rec.size()), w.numbers[i])
                        .ok());
            }
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
        EXPECT_EQ(slurp(ours), slurp(dir + "/" + w.file));
    }
}

// The opposite direction: kReader reads files made through the client, so the names ofix.dat and
// ols.dat and the length 10 have to match its SELECT and FD entries.
TEST(CobolFiles, GnuCobolReadsWhatWeWrite) {
    if (!haveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    std::string dir = tempFolder("cobr");
    Client c;
    Reply o = c.open(dir + "/ofix.dat", Org::Sequential, kOutput, 10);
    ASSERT_TRUE(o.ok());
    std::string a = "ALPHA     ", b = "BETA  9999";
    c.write(o.fileId, a.data(), 10);
    c.write(o.fileId, b.data(), 10);
    ASSERT_TRUE(c.close(o.fileId).ok());
    o = c.open(dir + "/ols.dat", Org::LineSequential, kOutput, 10);
    ASSERT_TRUE(o.ok());
    // The second line is sent with length 1. COBOL fills its field of 10 characters, so the X is
    // shown with nine spaces after it.
    std::string l1 = "LINE ONE  ", l2 = "X";
    c.write(o.fileId, l1.data(), 10);
    c.write(o.fileId, l2.data(), 1);
    // Both files are closed before the COBOL program runs, so it reads finished files.
    ASSERT_TRUE(c.close(o.fileId).ok());
    std::string out;
    ASSERT_TRUE(runCobol(dir, kReader, &out)) << slurp(dir + "/cobc.err");
    EXPECT_EQ(out, "F[ALPHA     ]\nF[BETA  9999]\nL[LINE ONE  ]\nL[X         ]\n");
}

struct UnicodeCase {
    std::uint8_t code;
    std::string bom, a, lf;  // "a" and LF in the form's code units
};

TEST(LineSequential, UnicodeFormsWriteTheirMarkAndLineEnds) {
    // Strings with NUL bytes are given a length, since the constructor from a plain literal stops
    // at the first NUL. 'D' and 0x84 have units of 2 bytes, 'E' and 0x85 units of 4, in each pair
    // low byte first and then high byte first; 6 is UTF-8.
    const std::vector<UnicodeCase> cases = {
        {'D', "\xFF\xFE", std::string("a\0", 2), std::string("\n\0", 2)},
        {0x84, "\xFE\xFF", std::string("\0a", 2), std::string("\0\n", 2)},
        {'E', std::string("\xFF\xFE\0\0", 4), std::string("a\0\0\0", 4),
         std::string("\n\0\0\0", 4)},
        {0x85, std::string("\0\0\xFE\xFF", 4), std::string("\0\0\0a", 4),
         std::string("\0\0\0\n", 4)},
        {6, "\xEF\xBB\xBF", "a", "\n"},
    };
    std::string dir = tempFolder("uni");
    Client c;
    for (const UnicodeCase& u : cases) {
        SCOPED_TRACE(int(u.code));
        std::string path = dir + "/u" + std::to_string(u.code);
        // The width of a code unit in bytes. Lengths passed to the client are in bytes, so a
        // maximum of 8 * w leaves room for eight units.
        std::size_t w = u.a.size();
        std::string rec = u.a + u.a;  // "aa"
        Reply o = c.open(path, Org::LineSequential, kOutput, 8 * w, true, 0, {}, u.code);
        ASSERT_TRUE(o.ok());
        ASSERT_TRUE(c.write(o.fileId, rec.data(), static_cast<int>(rec.size())).ok());
        ASSERT_TRUE(c.write(o.fileId, rec.data(), static_cast<int>(w)).ok());
        std::string odd = "abc";
        // Three bytes are not a whole number of 2-byte or 4-byte units, so the write is refused
        // with 0x97. With units of one byte there is no such case.
        if (w > 1) {
            EXPECT_EQ(c.write(o.fileId, odd.data(), 3).status, 0x97);
        }
        ASSERT_TRUE(c.close(o.fileId).ok());
        // For 'D' this is the mark FF FE, then "aa", LF, "a" and LF in two-byte units, 12 bytes
        // together. The comparison also shows that the refused write left nothing behind.
        EXPECT_EQ(slurp(path), u.bom + rec + u.lf + u.a + u.lf);

        // CR LF line ends read as LF ones.
        std::string cr = u.lf;
        // Only the byte that holds the LF is changed, so cr is one CR in the same width and byte
        // order.
        for (char& ch : cr)
            if (ch == '\n') ch = '\r';
        spit(path, u.bom + rec + cr + u.lf + u.a + u.lf);
        o = c.open(path, Org::LineSequential, kInput, 8 * w, true, 0, {}, u.code);
        ASSERT_TRUE(o.ok());
        std::vector<char> area(8 * w);
        Reply r = c.readNext(o.fileId, area.data());
        ASSERT_TRUE(r.ok());
        // Neither the mark nor the CR belongs to the record: for 'D' the length here is 4.
        EXPECT_EQ(std::string(area.data(), r.length), rec);
        r = c.readNext(o.fileId, area.data());
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(std::string(area.data(), r.length), u.a);
        EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
        c.close(o.fileId);
    }
    // An empty file written in place gets its mark first.
    spit(dir + "/empty", "");
    Reply e = c.open(dir + "/empty", Org::LineSequential, kUpdate, 8, true, 0, {}, 'D');
    ASSERT_TRUE(e.ok());
    std::string a("a\0", 2);
    ASSERT_TRUE(c.write(e.fileId, a.data(), 2).ok());
    ASSERT_TRUE(c.close(e.fileId).ok());
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // so an "a" written directly after \xFE would become part of it.
    EXPECT_EQ(slurp(dir + "/empty"), std::string("\xFF\xFE"
                                                 "a\0\n\0",
                                                 6));
    // A file without the form's mark is not of that form.
    spit(dir + "/plain", "abc\n");
    EXPECT_EQ(c.open(dir + "/plain", Org::LineSequential, kInput, 8, true, 0, {}, 'D').status,
              0x39);
}

TEST(LineSequential, LongLinesAreCutAndRewriteKeepsTheLine) {
    std::string dir = tempFolder("lsl");
    // Three lines for three cases: one longer than the record and ended by CR LF, one shorter than
    // it, and a last one with no line end.
    spit(dir + "/f", "0123456789ABCDEF\r\nshort\nlast");
    Client c;
    Reply o = c.open(dir + "/f", Org::LineSequential, kUpdate, 10);
    ASSERT_TRUE(o.ok());
    std::vector<char> area(10);
    Reply r = c.readNext(o.fileId, area.data());
    EXPECT_EQ(std::string(area.data(), r.length), "0123456789");
    // The rest of the first line, ABCDEF, is dropped and does not come as a record of its own.
    // This read is therefore at the second line, filled from 5 characters to 10.
    r = c.readNext(o.fileId, area.data());
    EXPECT_EQ(std::string(area.data(), r.length), "short     ");
    std::string longer = "much longer";
    // A rewrite has to fit into the line's five bytes on disk. These ten characters end in no
    // spaces that could be left off, so they get 0x44, and the line stays current for the next
    // attempt.
    EXPECT_EQ(c.request(12, o.fileId, longer.data(), 10).status, 0x44);
    std::string shorter = "ok        ";
    // Here only two characters are not trailing spaces, so the record fits, and the line is filled
    // to its five bytes again.
    EXPECT_TRUE(c.request(12, o.fileId, shorter.data(), 10).ok());
    r = c.readNext(o.fileId, area.data());
    EXPECT_EQ(std::string(area.data(), r.length), "last      ");
    ASSERT_TRUE(c.close(o.fileId).ok());
    // The first line still has its tail and CR LF, since cutting it on reading changes nothing on
    // disk, and the last line still has no line end.
    EXPECT_EQ(slurp(dir + "/f"), "0123456789ABCDEF\r\nok   \nlast");
    // A record holding a line end would split into two: refused.
    o = c.open(dir + "/g", Org::LineSequential, kOutput, 10);
    std::string bad = "ab\ncd";
    EXPECT_EQ(c.write(o.fileId, bad.data(), 5).status, 0x97);
    c.close(o.fileId);
}

// The lengths i * 7 % 23 run through 0 to 22 and every third line ends in CR LF, so lines and
// their ends fall at many different offsets. The plain file comes to 24,662 bytes, the UTF-16 one
// to twice that plus its mark.
TEST(LineSequential, LinesAcrossPageBoundaries) {
    std::string dir = tempFolder("lsp");
    Client c;
    for (std::uint8_t code : {std::uint8_t{0}, kUtf16}) {
        SCOPED_TRACE(int(code));
        const std::size_t unit = code ? 2 : 1;
        std::vector<std::string> lines;
        std::string bytes = code ? std::string("\xFF\xFE", 2) : "";
        for (int i = 0; i < 2000; ++i) {
            std::string line(static_cast<std::size_t>(i * 7 % 23), static_cast<char>('a' + i % 26));
            lines.push_back(line);
            for (char ch : line + (i % 3 ? "\n" : "\r\n")) {
                // A zero byte after each character gives UTF-16 with the low byte first, which is
                // enough because the text is plain ASCII.
                bytes += ch;
                if (code) bytes += '\0';
            }
        }
        spit(dir + "/f", bytes);
        // Room for 40 characters against a longest line of 22, so no line is cut and each length
        // can be compared exactly.
        Reply o = c.open(dir + "/f", Org::LineSequential, kInput,
                         static_cast<std::uint32_t>(40 * unit), true, 0, {}, code);
        ASSERT_TRUE(o.ok());
        std::vector<char> area(40 * unit);
        for (const std::string& line : lines) {
            Reply r = c.readNext(o.fileId, area.data());
            ASSERT_TRUE(r.ok());
            ASSERT_EQ(static_cast<std::size_t>(r.length), line.size() * unit);
            // Steps by code unit, so in UTF-16 it compares the low bytes, which hold the letters.
            for (std::size_t i = 0; i < line.size(); ++i) ASSERT_EQ(area[i * unit], line[i]);
        }
        EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
        c.close(o.fileId);
    }
}

TEST(Sequential, RewriteAndDamagedRecords) {
    std::string dir = tempFolder("seq");
    Client c;
    // Variable length: a rewrite keeps the record's length.
    Reply o = c.open(dir + "/v", Org::Sequential, kOutput, 20, true);
    std::string a = "abcdef", b = "xyz";
    c.write(o.fileId, a.data(), 6);
    c.write(o.fileId, b.data(), 3);
    // One byte above the maximum of 20. The record is refused, and the file compared further down
    // holds no trace of it.
    EXPECT_EQ(c.write(o.fileId, a.data(), 21).status, 0x44);
    ASSERT_TRUE(c.close(o.fileId).ok());
    o = c.open(dir + "/v", Org::Sequential, kUpdate, 20, true);
    std::vector<char> area(20);
    ASSERT_TRUE(c.readNext(o.fileId, area.data()).ok());
    // The record just read has 6 bytes, so a rewrite with 3 is refused. It stays the current
    // record, and the rewrite with 6 bytes then works.
    EXPECT_EQ(c.request(12, o.fileId, b.data(), 3).status, 0x44);
    std::string a2 = "ABCDEF";
    EXPECT_TRUE(c.request(12, o.fileId, a2.data(), 6).ok());
    EXPECT_EQ(c.request(12, o.fileId, a2.data(), 6).status, 0x43);  // no record read since
    EXPECT_EQ(c.request(6, o.fileId, area.data()).status, 0x90);    // no delete here
    ASSERT_TRUE(c.close(o.fileId).ok());
    // Each record follows a header of four bytes: its length in two bytes, high byte first, and
    // two zeros. That makes 4 + 6 + 4 + 3 = 17.
    EXPECT_EQ(slurp(dir + "/v"), std::string("\0\6\0\0ABCDEF\0\3\0\0xyz", 17));

    // Damaged files: a length above the maximum, a record cut short.
    const std::vector<std::pair<std::string, bool>> damaged = {
        {std::string("\0\6\0\0ABCDEF\0\x30\0\0xyz", 17), true},
        {std::string("\0\6\0\0ABC", 7), true},
    };
    for (auto& [bytes, variable] : damaged) {
        spit(dir + "/d", bytes);
        o = c.open(dir + "/d", Org::Sequential, kInput, 10, variable);
        ASSERT_TRUE(o.ok());
        Reply r = c.readNext(o.fileId, area.data());
        // The first sample breaks at its second record, whose length 0x30 is 48 against a maximum
        // of 10. The second breaks at its first record, with 3 of the 6 announced bytes present.
        // The extra read lets one check cover both.
        if (r.ok()) r = c.readNext(o.fileId, area.data());
        EXPECT_EQ(r.status, 0x98);
        c.close(o.fileId);
    }
}

// A file read from start to end leaves the pages it passed behind; the
// records rewritten on the way (every third one, some across page
// boundaries, in pages also passed) all reach the file.
TEST(Sequential, RewritesOnTheWayThroughAFileAllReachIt) {
    const std::string dir = tempFolder("passed");
    struct Case {
        const char* what;
        Org org;
        bool variable;
    };
    const Case cases[] = {
        {"fixed length", Org::Sequential, false},
        {"variable length", Org::Sequential, true},
        {"line sequential", Org::LineSequential, true},
    };
    constexpr std::uint32_t kMax = 100;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        std::vector<std::string> records;
        std::string before, after;
        for (int i = 0; i < 600; ++i) {
            // 37 and 100 share no factor, so the lengths pass through all values from 1 to 100: 1,
            // 38, 75, 12 and so on.
            const std::size_t n = t.variable ? 1 + (i * 37) % kMax : kMax;
            std::string rec(n, static_cast<char>('a' + i % 26));
            // A changed record has the same letters in upper case and the same length, so it fits
            // exactly where the old one was.
            std::string changed =
                i % 3 == 0 ? std::string(n, static_cast<char>('A' + i % 26)) : rec;
            records.push_back(rec);
            auto put = [&](std::string* out, const std::string& r) {
                if (t.org == Org::LineSequential) {
                    *out += r + "\n";
                } else {
                    // The header that variable-length records carry; a length of at most 100 needs
                    // only its low length byte.
                    if (t.variable) *out += std::string{'\0', static_cast<char>(n), '\0', '\0'};
                    *out += r;
                }
            };
            put(&before, rec);
            put(&after, changed);
        }
        // The line file is the smallest of the three: six rounds of 5,050 bytes and 600 line ends
        // make 30,900, against 28,672 here.
        ASSERT_GT(before.size(), 7u * 4096);  // pages enough to pass some
        spit(dir + "/f", before);
        Client c;
        Reply o = c.open(dir + "/f", t.org, kUpdate, kMax, t.variable);
        ASSERT_TRUE(o.ok());
        std::vector<char> area(kMax);
        for (std::size_t i = 0; i < records.size(); ++i) {
            Reply r = c.readNext(o.fileId, area.data());
            ASSERT_TRUE(r.ok()) << i;
            ASSERT_EQ(std::string(area.data(), records[i].size()), records[i]) << i;
            // A rewrite applies to the record just read, so it has to come before the next read,
            // and that read must still go on with the following record.
            if (i % 3 != 0) continue;
            std::string changed(records[i].size(), static_cast<char>('A' + i % 26));
            EXPECT_TRUE(
                c.request(12, o.fileId, changed.data(), static_cast<std::int32_t>(changed.size()))
                    .ok())
                << i;
        }
        EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
        ASSERT_TRUE(c.close(o.fileId).ok());
        // Compared after the close, when the rewrites in pages left behind long before must be on
        // disk too, and the records between them unchanged.
        EXPECT_EQ(slurp(dir + "/f"), after);
    }
}

// A fixed-length file whose last record is shorter than the others (a file
// GnuCOBOL reads, giving that record with status 04): the record comes with
// the length it has, filled up with spaces, and then the end of the file.
TEST(Sequential, AShortLastRecordIsDeliveredFilledWithSpaces) {
    std::string dir = tempFolder("short");
    Client c;
    // Thirteen bytes make one full record and a rest of 3.
    spit(dir + "/s", "0123456789012");
    Reply o = c.open(dir + "/s", Org::Sequential, kInput, 10);
    ASSERT_TRUE(o.ok());
    // The stars would show any byte the first read leaves alone. The second read uses the same
    // area, so the 3456789 left from the first record has to be overwritten with spaces.
    std::vector<char> area(10, '*');
    Reply r = c.readNext(o.fileId, area.data());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.length, 10);
    EXPECT_EQ(std::string(area.data(), 10), "0123456789");
    r = c.readNext(o.fileId, area.data());
    ASSERT_TRUE(r.ok());
    // The length is that of the bytes in the file, although the area is filled to 10, so a caller
    // can recognize the short record by it.
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(std::string(area.data(), 10), "012       ");
    EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
    c.close(o.fileId);
    // Opened for update, the short record cannot be rewritten at full length.
    o = c.open(dir + "/s", Org::Sequential, kUpdate, 10);
    ASSERT_TRUE(o.ok());
    ASSERT_TRUE(c.readNext(o.fileId, area.data()).ok());
    ASSERT_TRUE(c.readNext(o.fileId, area.data()).ok());
    // Ten bytes would make the file longer than its 13, so the rewrite gets 0x44 and the
    // comparison at the end finds the file as it was.
    EXPECT_EQ(c.request(12, o.fileId, area.data(), 10).status, 0x44);
    ASSERT_TRUE(c.close(o.fileId).ok());
    EXPECT_EQ(slurp(dir + "/s"), "0123456789012");
}

// The statuses for slots are 0x22 for writing to one already filled, 0x23 for reading or rewriting
// an empty one and 0x24 for a number no slot can have.
TEST(Relative, SlotsAndStatuses) {
    std::string dir = tempFolder("rel");
    Client c;
    Reply o = c.open(dir + "/r", Org::Relative, kOutput, 8, true, 0, {}, 0, true);
    ASSERT_TRUE(o.ok());
    std::string r3 = "three", r7 = "seven!!";
    EXPECT_TRUE(c.request(14, o.fileId, r3.data(), 5, 3).ok());
    EXPECT_TRUE(c.request(14, o.fileId, r7.data(), 7, 7).ok());
    EXPECT_EQ(c.request(14, o.fileId, r7.data(), 7, 7).status, 0x22);
    // Slots count from 1. The 0 does reach the file manager, because request() leaves out only
    // negative numbers.
    Reply z = c.request(14, o.fileId, r7.data(), 7, 0);
    EXPECT_EQ(z.status, 0x24);
    EXPECT_EQ(z.sub, 1);
    // Without a number the record goes into the slot after the highest one used, 7, and the reply
    // names the slot it got.
    Reply w = c.write(o.fileId, r3.data(), 5);
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(w.number, 8);
    ASSERT_TRUE(c.close(o.fileId).ok());
    // With a maximum of 8 bytes a slot takes 16, whether empty or filled, so slot n starts at (n -
    // 1) * 16 and eight slots make 128 bytes.
    EXPECT_EQ(slurp(dir + "/r").size(), 8u * 16);

    o = c.open(dir + "/r", Org::Relative, kUpdate, 8, true);
    ASSERT_TRUE(o.ok());
    std::vector<char> area(8);
    // Slots 1 and 2 were never written, so the first read passes over them.
    Reply r = c.readNext(o.fileId, area.data());
    EXPECT_EQ(r.number, 3);
    EXPECT_EQ(std::string(area.data(), r.length), "three");
    EXPECT_TRUE(c.request(6, o.fileId, area.data()).ok());  // delete slot 3
    // Deleting slot 3 does not disturb the read position: the next read goes on from there and
    // finds 7.
    EXPECT_EQ(c.readNext(o.fileId, area.data()).number, 7);
    EXPECT_EQ(c.request(9, o.fileId, area.data(), -1, 3).status, 0x23);
    EXPECT_EQ(c.request(11, o.fileId, r3.data(), 5, 4).status, 0x23);
    // The record in slot 7 may shrink from 7 bytes to 5, because a slot's size does not depend on
    // its record. In a sequential file of variable length such a rewrite is refused.
    EXPECT_TRUE(c.request(11, o.fileId, r3.data(), 5, 7).ok());
    EXPECT_TRUE(c.request(8, o.fileId, area.data(), -1, 4, -1, 2).ok());  // start at 4 or after
    r = c.readNext(o.fileId, area.data());
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(std::string(area.data(), r.length), "three");
    EXPECT_EQ(c.readNext(o.fileId, area.data()).number, 8);
    EXPECT_EQ(c.readNext(o.fileId, area.data()).status, 0x10);
    ASSERT_TRUE(c.close(o.fileId).ok());
    // A slot length above the maximum is damage.
    std::string bytes = slurp(dir + "/r");
    // Offset 112 is the start of slot 8, where its length begins; 0x7F is 127 against a maximum of
    // 8.
    bytes[7 * 16] = 0x7F;
    spit(dir + "/r", bytes);
    o = c.open(dir + "/r", Org::Relative, kInput, 8, true);
    EXPECT_EQ(c.request(9, o.fileId, area.data(), -1, 8).status, 0x98);
    c.close(o.fileId);
    // A file whose size does not fit the slot size was written with another length.
    EXPECT_EQ(c.open(dir + "/r", Org::Relative, kInput, 9).status, 0x39);
}

// A record written far beyond the others: sequential reads and starts find
// it across the empty slots between, whether the slots are still in the
// cache of the open that wrote them or in the sparse file on disk.
TEST(Relative, ARecordFarBeyondTheOthers) {
    std::string path = tempFolder("relfar") + "/r";
    constexpr int kFar = 50000000;
    Client c;
    // The file is created and closed empty first, so that the writes, the start and the reads
    // below can share one open for update.
    Reply o = c.open(path, Org::Relative, kOutput, 8, false, 0, {}, 0, true);
    ASSERT_TRUE(o.ok());
    ASSERT_TRUE(c.close(o.fileId).ok());
    std::vector<char> area(8);
    // Reads on from the current position until a status other than 0 comes, so a caller that has
    // moved about in the file has to start it at the right place first.
    auto numbers = [&](std::uint32_t id) {
        std::vector<int> seen;
        for (Reply r = c.readNext(id, area.data()); r.ok(); r = c.readNext(id, area.data()))
            seen.push_back(r.number);
        return seen;
    };
    o = c.open(path, Org::Relative, kUpdate, 8);
    ASSERT_TRUE(o.ok());
    std::string rec = "12345678";
    // Record 3 is written after the far one to show that the order of writing does not matter:
    // reads go by slot number.
    for (int n : {1, 2, kFar, 3}) ASSERT_TRUE(c.request(14, o.fileId, rec.data(), 8, n).ok()) << n;
    // Relation 2 means at or after, so this puts the position at record 1, whatever the writes did
    // to it.
    ASSERT_TRUE(c.request(8, o.fileId, area.data(), -1, 1, -1, 2).ok());
    EXPECT_EQ(numbers(o.fileId), (std::vector<int>{1, 2, 3, kFar}));
    // Code 5 deletes by number, without a read first. Record 3 is then missing from the list after
    // the file is opened again.
    ASSERT_TRUE(c.request(5, o.fileId, area.data(), -1, 3).ok());
    ASSERT_TRUE(c.close(o.fileId).ok());
    o = c.open(path, Org::Relative, kInput, 8);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(numbers(o.fileId), (std::vector<int>{1, 2, kFar}));
    ASSERT_TRUE(c.request(8, o.fileId, area.data(), -1, 2, -1, 1).ok());  // after 2
    Reply r = c.readNext(o.fileId, area.data());
    // Relation 1 leaves out 2 itself and record 3 is deleted, so the start has to cross all the
    // empty slots up to the far record.
    EXPECT_EQ(r.number, kFar);
    // There is no record at or beyond kFar + 1. A start that finds nothing gives 0x23, not the
    // 0x10 of a read at the end.
    EXPECT_EQ(c.request(8, o.fileId, area.data(), -1, kFar + 1, -1, 2).status, 0x23);
    c.close(o.fileId);
}

// A new file grows in large pieces written whole: what it has after the
// close is its own size, and a record far beyond the others leaves the
// space between them a hole.
TEST(NewFiles, EndAtTheirSizeAndKeepTheirHoles) {
    const std::string dir = tempFolder("grow");
    Client c;
    Reply o = c.open(dir + "/seq", Org::Sequential, kOutput, 1000, false, 0, {}, 0, true);
    ASSERT_TRUE(o.ok());
    std::string fill(1000, ' ');
    for (int i = 0; i < 1500; ++i) {  // into a third piece, which it does not fill
        // The numbers 1000 to 2499 all have four digits, so each replacement keeps the record at
        // 1000 bytes while marking it with its place.
        fill.replace(0, 4, std::to_string(1000 + i));
        ASSERT_TRUE(c.write(o.fileId, fill.data(), 1000).ok()) << i;
    }
    ASSERT_TRUE(c.close(o.fileId).ok());
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/seq").c_str(), &st), 0);
    // 1500 records of 1000 bytes and nothing after them: the unused part of the last piece must
    // not remain in the file.
    EXPECT_EQ(st.st_size, 1500000);
    o = c.open(dir + "/seq", Org::Sequential, kInput, 1000);
    ASSERT_TRUE(o.ok());
    std::vector<char> area(1000);
    int count = 0;
    Reply r;
    // Because count goes up only after a good read has been checked, it is the index of the record
    // in r inside the body and the number of good reads at the end.
    for (r = c.readNext(o.fileId, area.data()); r.ok();
         r = c.readNext(o.fileId, area.data()), ++count)
        ASSERT_EQ(std::string(area.data(), 4), std::to_string(1000 + count));
    EXPECT_EQ(r.status, 0x10);
    EXPECT_EQ(count, 1500);
    c.close(o.fileId);

    constexpr int kFar = 50000000;
    o = c.open(dir + "/rel", Org::Relative, kOutput, 8, false, 0, {}, 0, true);
    ASSERT_TRUE(o.ok());
    std::string rec = "12345678";
    for (int n : {1, 2, kFar}) ASSERT_TRUE(c.request(14, o.fileId, rec.data(), 8, n).ok()) << n;
    ASSERT_TRUE(c.close(o.fileId).ok());
    ASSERT_EQ(::stat((dir + "/rel").c_str(), &st), 0);
    // The size spans more than 400,000,000 bytes. st_blocks counts units of 512 bytes really
    // allocated, and those must stay under 4 MiB, which needs a file system that can keep holes.
    EXPECT_GT(st.st_size, std::int64_t{kFar} * 8);
    EXPECT_LT(st.st_blocks * 512, std::int64_t{4} << 20);  // two pieces at most
    o = c.open(dir + "/rel", Org::Relative, kInput, 8);
    ASSERT_TRUE(o.ok());
    std::vector<int> seen;
    for (r = c.readNext(o.fileId, area.data()); r.ok(); r = c.readNext(o.fileId, area.data()))
        seen.push_back(r.number);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, kFar}));
    c.close(o.fileId);
}

// The cache memory of a closed file serves the files opened after it: a
// page that the new file never wrote reads as empty, never as bytes the
// closed file left there.
TEST(Relative, ANewFileSeesNothingOfTheLastFilesCache) {
    std::string dir = tempFolder("relreuse");
    // One Client for both files, so the second is opened in the session whose cache the first has
    // filled.
    Client c;
    Reply o = c.open(dir + "/big", Org::Sequential, kOutput, 1000, false, 0, {}, 0, true);
    ASSERT_TRUE(o.ok());
    std::string fill(1000, 'X');
    // Three million bytes of X fill many cache pages with something that cannot pass for empty
    // slots.
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(c.write(o.fileId, fill.data(), 1000).ok()) << i;
    ASSERT_TRUE(c.close(o.fileId).ok());

    o = c.open(dir + "/r", Org::Relative, kOutput, 8, false, 0, {}, 0, true);
    ASSERT_TRUE(o.ok());
    std::string rec = "12345678";
    // Slots 2 to 999 are never written. Leftover bytes there would appear as extra record numbers,
    // or end the loop below with a status other than 0x10.
    for (int n : {1, 1000}) ASSERT_TRUE(c.request(14, o.fileId, rec.data(), 8, n).ok()) << n;
    ASSERT_TRUE(c.close(o.fileId).ok());
    o = c.open(dir + "/r", Org::Relative, kInput, 8);
    ASSERT_TRUE(o.ok());
    std::vector<char> area(8);
    std::vector<int> seen;
    Reply r;
    for (r = c.readNext(o.fileId, area.data()); r.ok(); r = c.readNext(o.fileId, area.data()))
        seen.push_back(r.number);
    EXPECT_EQ(r.status, 0x10);
    EXPECT_EQ(seen, (std::vector<int>{1, 1000}));
    c.close(o.fileId);
}

TEST(Messages, BadMessagesAreRefused) {
    Client c;
    std::vector<std::uint8_t> buf(64, 0);
    // Not a request message, a request for an unknown session, a reply too small.
    EXPECT_NE(FileManager(c.session(), nullptr, buf.data(), 64, 0), 0);
    // From here the message is well formed, so the next refusal comes from the session number
    // alone.
    InitReqMsgBuild(buf.data(), 64);
    BldNumParm(0, 16);
    EXPECT_NE(FileManager(987654, nullptr, buf.data(), 64, 0), 0);
    EXPECT_EQ(BldStrParm(6, 100, std::string(100, 'x').data()), 0);  // does not fit
    // Byte 4 is the lowest byte of the message's used length, which at 200 is more than the 64
    // bytes passed along.
    buf[4] = 200;                                                    // length beyond the buffer
    EXPECT_NE(FileManager(c.session(), nullptr, buf.data(), 64, 0), 0);
    EXPECT_EQ(InitMsgScan(buf.data(), 2, 64), 0);
    // The refused scan leaves nothing to search, so looking up a parameter has to answer 0 as
    // well.
    std::uint32_t len = 4, type = 0;
    std::uint8_t data[4];
    EXPECT_EQ(ScanParmType(1, &len, data, &type), 0);
    // A file id that was never handed out.
    std::vector<char> area(10);
    // This client has opened no file yet, so no id can be valid; 0x42 is the status for a file
    // that is not open.
    EXPECT_EQ(c.readNext(4242, area.data()).status, 0x42);
    // A name that is a folder, a missing file.
    EXPECT_EQ(c.open("/tmp", Org::Sequential, kInput, 10).status, 0x35);
    EXPECT_EQ(c.open("/nonexistent/x", Org::Sequential, kInput, 10).status, 0x35);
}

// The first occurrence of a parameter counts, in a request of any size: a
// close whose file id comes twice closes the file the first one names.
TEST(Messages, ARequestIsReadFromEachParametersFirstOccurrence) {
    const std::string dir = tempFolder("firstparm");
    struct Case {
        const char* what;
        bool realIdFirst;
        std::uint32_t filler;  // bytes of an unused parameter before the ids
        std::uint8_t status;   // of the close (0: closed)
    };
    const Case cases[] = {
        {"the open file's id first", true, 0, 0},
        {"an unknown id first", false, 0, 0x42},
        {"after a large parameter, the open file's id first", true, 1500, 0},
        {"after a large parameter, an unknown id first", false, 1500, 0x42},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        Client c;
        Reply o = c.open(dir + "/f.dat", Org::Sequential, kOutput, 10);
        ASSERT_TRUE(o.ok());
        // Built here because close() sends a single id, while these requests need two in a chosen
        // order.
        auto id = [](std::uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                               static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        };
        std::vector<std::pair<int, std::string>> strings;
        // The filler stands before both ids, so a lookup has to step over it to reach the first.
        // Its 1500 bytes still fit the 2947-byte buffer in send().
        if (t.filler) strings.push_back({200, std::string(t.filler, 'x')});
        strings.push_back({5, id(t.realIdFirst ? o.fileId : 4242)});
        strings.push_back({5, id(t.realIdFirst ? 4242 : o.fileId)});
        Reply r = c.send({{0, 3}, {21, 1}}, strings, nullptr);
        // Without this check a missing reply would pass for a successful close, because status
        // starts at 0.
        ASSERT_TRUE(r.delivered);
        EXPECT_EQ(r.status, t.status);
        // When the unknown id came first the file must still be open, and closing it now proves
        // that.
        if (t.status != 0) {
            EXPECT_TRUE(c.close(o.fileId).ok());
        }
    }
}

// Reads of files taking turns in one session (more files than the requests
// a session keeps): the messages differ only in the file id, and each read
// gets the next record of its own file.
TEST(Messages, ReadsOfFilesTakingTurnsEachGetTheirOwnRecords) {
    const std::string dir = tempFolder("turns");
    Client c;
    // The second round writes files 0 and 1 anew, which works because the first round closes all
    // its ids.
    for (int files : {2, 6}) {
        SCOPED_TRACE(files);
        std::vector<std::uint32_t> ids;
        std::string want;
        for (int f = 0; f < files; ++f) {
            const std::string name = dir + "/" + std::to_string(f);
            // For file 0 this is a1a2a3: three records of 2 bytes, each naming its file and its
            // turn.
            spit(name, std::string{char('a' + f), '1', char('a' + f), '2', char('a' + f), '3'});
            Reply o = c.open(name, Org::Sequential, kInput, 2);
            ASSERT_TRUE(o.ok());
            ids.push_back(o.fileId);
        }
        // With two files the expected text is a1b1a2b2a3b3, the order of the reads below.
        for (char n : {'1', '2', '3'})
            for (int f = 0; f < files; ++f) want += std::string{char('a' + f), n};
        std::string got;
        char area[2];
        for (int i = 0; i < 3 * files; ++i) {
            // i % files picks the files in turn. A read answered from another file's position
            // would put a wrong letter or digit into got.
            ASSERT_TRUE(c.readNext(ids[static_cast<std::size_t>(i % files)], area).ok()) << i;
            got.append(area, 2);
        }
        EXPECT_EQ(got, want);
        for (std::uint32_t id : ids) {
            EXPECT_EQ(c.readNext(id, area).status, 0x10);
            c.close(id);
        }
    }
}

// A reply is scanned as a whole: a parameter is found by its first
// occurrence, and a reply damaged anywhere gives nothing.
TEST(Messages, AReplyIsScannedAsAWhole) {
    // Builds a reply by hand: R, M, the kind 2 and a zero, then the total length in four bytes,
    // low byte first, then the parameters. The length is filled in last, when all parts are there;
    // a single status makes 14 bytes.
    auto reply = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> b = {'R', 'M', 2, 0, 0, 0, 0, 0};
        for (const auto& p : parts) b.insert(b.end(), p.begin(), p.end());
        const auto used = static_cast<std::uint32_t>(b.size());
        for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(used >> (8 * i));
        return b;
    };
    // A parameter is its number, its type, the value's length in two bytes with the low byte
    // first, and the value. This one is parameter 1 of type 2 with 2 bytes, the status 0x23 and a
    // second byte of 0.
    const std::vector<std::uint8_t> status23 = {1, 2, 2, 0, 0x23, 0};
    const std::vector<std::uint8_t> status35 = {1, 2, 2, 0, 0x35, 0};
    const std::vector<std::uint8_t> cutShort = {30, 2, 9, 0, 1, 2};   // 9 bytes announced, 2 there
    // Type 1 is a number and takes four bytes, so a length of 2 is wrong even though both bytes
    // are present.
    const std::vector<std::uint8_t> badNumber = {30, 1, 2, 0, 1, 2};  // a number of 2 bytes
    struct Case {
        const char* what;
        std::vector<std::uint8_t> message;
        std::uint8_t scanned;  // InitMsgScan's answer
        std::uint8_t found;    // ScanParmType's answer for parameter 1
        std::uint8_t status;   // the status byte found
    } cases[] = {
        {"one status", reply({status23}), 1, 1, 0x23},
        {"two statuses: the first counts", reply({status23, status35}), 1, 1, 0x23},
        {"a value cut short after the status", reply({status23, cutShort}), 0, 0, 0},
        {"a number of the wrong length after the status", reply({status23, badNumber}), 0, 0, 0},
    };
    for (Case& t : cases) {
        SCOPED_TRACE(t.what);
        const auto size = static_cast<std::uint32_t>(t.message.size());
        // In the last two replies the status comes first and is intact, yet the scan refuses them:
        // damage further on takes the earlier values with it.
        EXPECT_EQ(InitMsgScan(t.message.data(), 2, size), t.scanned);
        std::uint8_t data[8] = {};
        std::uint32_t length = sizeof data, type = 0;
        EXPECT_EQ(ScanParmType(1, &length, data, &type), t.found);
        if (t.found) {
            EXPECT_EQ(type, 2u);
            EXPECT_EQ(data[0], t.status);
        }
    }
}

}  // namespace
