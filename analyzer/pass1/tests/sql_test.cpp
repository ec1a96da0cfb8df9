// EXEC SQL blocks: the SQL text keeps its source columns and lines, the
// END-EXEC that closes a block is found outside comments and strings, and
// what follows END-EXEC is read as COBOL again.
#include "testsupport/pass1_fixture.h"

namespace {

// The marked source with each block's hexadecimal text replaced by "#", and
// the decoded texts in order.
struct Decoded {
    std::string marked;
    // One entry for each block that has a marker. A block that is not analysed leaves no marker
    // and so adds no entry here.
    std::vector<std::string> sql;
};

// Works through the marked source block by block. For { Exec-sql "4142" } it stores the text AB
// and leaves { Exec-sql "#" } in the marked copy. The marker is searched for with single blanks,
// so the source has to be squeezed first.
Decoded DecodeSql(const std::string& marked) {
    Decoded d;
    const std::string open = "{ Exec-sql \"";
    size_t from = 0;
    for (;;) {
        size_t p = marked.find(open, from);
        if (p == std::string::npos) break;
        size_t h = p + open.size();
        size_t e = marked.find('"', h);
        // Without a closing quote the search stops before from moves, so the marker and its digits
        // reach the marked copy as they stand.
        if (e == std::string::npos) break;
        std::string text;
        // Two digits make one byte. The test i + 1 < e keeps the pair in front of the quote, so an
        // odd last digit is left out.
        for (size_t i = h; i + 1 < e; i += 2) {
            text += static_cast<char>(std::stoi(marked.substr(i, 2), nullptr, 16));
        }
        d.sql.push_back(text);
        d.marked += marked.substr(from, h - from) + "#";
        // Going on from the quote, not from behind it, copies the closing quote with the next
        // stretch of source.
        from = e;
    }
    d.marked += marked.substr(from);
    return d;
}

// Counts line ends, not lines: a last line without a line end adds nothing.
size_t Lines(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

struct SqlCase {
    const char* name;
    std::vector<std::string> lines;  // after the two header lines and the division
    // Has to be the pointer kProc or kData of the test itself, because the loop compares it by
    // address and not by text.
    const char* division;            // " DATA DIVISION." or " PROCEDURE DIVISION."
    const char* options;             // "Other Options" keys
    // In the table, 0 goes with no message, 4 with the invalid indicator and 3 with the missing
    // END-EXEC.
    int status;
    std::vector<std::string> sql;  // decoded SQL texts
    // Null when the source is not to be looked at. The case then ends after the checks of status
    // and errors.
    const char* marked;            // squeezed marked source after the division header
    const char* errors;
};

}  // namespace

TEST_F(Pass1Test, SqlBlocksTable) {
    const char* kProc = " PROCEDURE DIVISION.";
    const char* kData = " DATA DIVISION.";
    // The blanks in front of an SQL text stand for the columns taken up by what precedes it. In "
    // EXEC SQL SELECT A" these are 5 blanks, 8 characters of EXEC SQL and 1 blank, so 14. For the
    // second block on one line they are 39, because the first block up to its END-EXEC counts too.
    const SqlCase cases[] = {
        {"leading blanks of every line are kept, from the indicator column on",
         {"     EXEC SQL SELECT A", "         INTO :B", "       FROM T END-EXEC.",
          "     STOP RUN."},
         kProc,
         "",
         0,
         {"              SELECT A\n         INTO :B\n       FROM T "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n\n STOP RUN . \n",
         ""},
        {"a comment line inside the block is a bare line end; a continuation keeps its hyphen",
         {"     EXEC SQL SELECT 'AB", "*    a comment", "-    'CD' FROM T", "     END-EXEC.",
          "     STOP RUN."},
         kProc,
         "",
         0,
         {"              SELECT 'AB\n\n-    'CD' FROM T\n     "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n\n\n STOP RUN . \n",
         ""},
        {"EXEC SQL alone on its line, blank lines before the SQL text",
         {"     EXEC SQL", "", "", "         COMMIT", "     END-EXEC", "     STOP RUN."},
         kProc,
         "",
         0,
         {"\n\n\n         COMMIT\n     "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC \n\n\n\n\n STOP RUN . \n",
         ""},
        {"the whole block on one line, with COBOL after END-EXEC",
         {"     EXEC SQL COMMIT END-EXEC. MOVE 1 TO A.", "     STOP RUN."},
         kProc,
         "",
         0,
         {"              COMMIT "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . MOVE 1 TO A . \n STOP RUN . \n",
         ""},
        {"two blocks on one line",
         {"     EXEC SQL COMMIT END-EXEC EXEC SQL ROLLBACK END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {std::string(14, ' ') + "COMMIT ", std::string(39, ' ') + "ROLLBACK "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC EXEC SQL { Exec-sql \"#\" } END-EXEC . \n STOP RUN "
         ". \n",
         ""},
        {"END-EXEC on its own line, the next line read as COBOL",
         {"     EXEC SQL", "         COMMIT", "     END-EXEC", "     MOVE 1 TO A.",
          "     STOP RUN."},
         kProc,
         "",
         0,
         {"\n         COMMIT\n     "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC \n\n\n MOVE 1 TO A . \n STOP RUN . \n",
         ""},
        {"END-EXEC continued over a line",
         {"     EXEC SQL COMMIT END-", "-    EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {"              COMMIT "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n STOP RUN . \n",
         ""},
        {"END-EXEC inside a string continued on the next line does not close the block",
         {"     EXEC SQL SELECT 'X END-EXEC", "-    'Y' FROM T END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {"              SELECT 'X END-EXEC\n-    'Y' FROM T "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n STOP RUN . \n",
         ""},
        {"an SQL comment is cut and blanks before a line end are dropped",
         {"     EXEC SQL SELECT A   -- the key", "       FROM T END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {"              SELECT A\n       FROM T "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n STOP RUN . \n",
         ""},
        {"braces and tildes in the SQL text are their own bytes",
         {"     EXEC SQL SELECT '{~}' FROM T END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {"              SELECT '{~}' FROM T "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n STOP RUN . \n",
         ""},
        {"an invalid indicator inside the block is reported and read as a blank",
         {"     EXEC SQL SELECT A", "#      FROM T END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         4,
         {"              SELECT A\n       FROM T "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n STOP RUN . \n",
         "@src.cbl (6): Character in indicator area is invalid. Space assumed.\n"},
        {"unanalysed SQL leaves only its line ends in the data division",
         {"     EXEC SQL DECLARE C CURSOR", "       FOR SELECT A FROM T END-EXEC.", " 01 A PIC X."},
         kData,
         "UNANLZSQL=SQL\r\n",
         0,
         {},
         "\n\n 01 A PIC { Pic X } . \n",
         ""},
        {"EXEC ORACLE is never analysed",
         {"     EXEC ORACLE OPTION (X) END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {},
         " CONTINUE . \n STOP RUN . \n",
         ""},
        {"DCSQL is analysed in the data division only",
         {"     EXEC DCSQL COMMIT END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {},
         " CONTINUE . \n STOP RUN . \n",
         ""},
        {"EXEC in area A: the marker is not part of the SQL text",
         {" EXEC SQL SELECT A", "    FROM T END-EXEC.", "     STOP RUN."},
         kProc,
         "",
         0,
         {std::string(10, ' ') + "SELECT A\n    FROM T "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n\n STOP RUN . \n",
         ""},
        {"end-exec in small letters closes the block and is written folded",
         {"     exec sql commit end-exec.", "     STOP RUN."},
         kProc,
         "",
         0,
         {std::string(14, ' ') + "commit "},
         " EXEC SQL { Exec-sql \"#\" } END-EXEC . \n STOP RUN . \n",
         ""},
        {"a block that reaches the end of the source",
         {"     EXEC SQL SELECT A", "       FROM T"},
         kProc,
         "",
         3,
         {},
         nullptr,
         "@src.cbl (7): Cannot find END-EXEC.\n"},
    };
    // Each case writes its own src.cbl over the one before, so the cases share a directory but not
    // a source.
    for (const SqlCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. S1.",
                                          c.division};
        if (c.division == kProc) lines.push_back(" P.");
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        WriteAll(dir / "src.cbl", Fixed(lines));
        // Takes away the messages of the case before. Where there is no such file, as in the first
        // case, the call does nothing.
        fs::remove(dir / "err.txt");
        fs::path prof = Profile(c.options, "-WC,\"SRF(FIX,FIX)\"");
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, c.status) << r.errors;
        EXPECT_EQ(r.errors, c.errors);
        if (!c.marked) continue;
        // The text stands one blank after the group's opening word, where
        // pass 2 takes it from.
        for (size_t p = r.marked.find("Exec-sql"); p != std::string::npos;
             p = r.marked.find("Exec-sql", p + 1))
            EXPECT_EQ(r.marked.compare(p + 8, 2, " \""), 0) << r.marked;
        // The SQL text is still hexadecimal while the source is squeezed, so its own runs of
        // blanks come through to d.sql unchanged and its columns can be compared exactly.
        Decoded d = DecodeSql(Squeeze(r.marked));
        EXPECT_EQ(d.sql, c.sql);
        // One output line per source line, the file record's line included.
        EXPECT_EQ(Lines(r.marked), lines.size() + 1);
        // The comparison starts behind the last header line, the paragraph or the data division,
        // so the cases need not repeat what the headers turn into.
        std::string head = c.division == kProc ? "{Par-h} P . \n" : "DATA DIVISION . \n";
        const std::string& m = d.marked;
        size_t p = m.find(head);
        // A missing header ends the whole test, not just this case, since the position is needed
        // for the substring below.
        ASSERT_NE(p, std::string::npos) << m;
        // The substring runs to the end of the source, so surplus output after the expected text
        // fails too.
        EXPECT_EQ(m.substr(p + head.size()), c.marked);
    }
}

// A block inside a copy member: the lines after it are read from the member,
// and the including source goes on after the member ends.
TEST_F(Pass1Test, SqlBlockInCopyMember) {
    // The block takes three lines of the member and the MOVE the fourth, which shows that reading
    // goes on inside the member after END-EXEC.
    WriteAll(dir / "lib" / "SQLMEM.CBL",
             Fixed({"     EXEC SQL", "         COMMIT", "     END-EXEC", "     MOVE 1 TO A."}));
    WriteAll(dir / "src.cbl",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. S2.", " PROCEDURE DIVISION.", " P.",
                    "     COPY SQLMEM.", "     STOP RUN."}));
    // The -I option names the directory in which COPY SQLMEM has to find the member.
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\" -I" + (dir / "lib").string());
    PassRun r = Run(dir / "src.cbl", &prof);
    ASSERT_EQ(r.status, 0) << r.errors;
    Decoded d = DecodeSql(Squeeze(r.marked));
    // Nothing follows EXEC SQL on its line, so the text opens with a bare line end. It closes with
    // the 5 blanks in front of END-EXEC.
    EXPECT_EQ(d.sql, std::vector<std::string>{"\n         COMMIT\n     "});
    // The three line ends after END-EXEC belong to the member's first three lines. The number 5 in
    // the file2 record is the line of the COPY statement in src.cbl.
    EXPECT_NE(d.marked.find("{file \"@lib/SQLMEM.CBL\" 1 } EXEC SQL { Exec-sql \"#\" } "
                            "END-EXEC \n\n\n MOVE 1 TO A . \n \n {file2 \"@src.cbl\" 5 }"),
              std::string::npos)
        << d.marked;
}
