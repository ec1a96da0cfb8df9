/*
 * Runs small COBOL sources through the pass and checks what COPY, INCLUDE, BASIS, REPLACE and EXEC
 * statements turn into, or which error they end in. The tests write the members and the source
 * below the fixture's folder, build a profile with the options, and only then call Run, which
 * hands back the status, the marked text and the errors. Most statements are rows of one table;
 * the later tests vary a single thing, such as the folder name, the case of a file name or a
 * trailing separator. A looping test writes src.cbl anew in every round, because the rounds share
 * that name.
 */
#include <map>

#include "testsupport/pass1_fixture.h"

namespace {

// One row of the table test: what to write to disk, what to add to the profile, and what the run
// must give back. A row with no members still runs with a library folder, only an empty one.
struct Case {
    const char* name;
    // Each element is one source line from the indicator column on, so the number in an error is
    // the position in this list counted from 1: COPY NOSUCH is the fourth element and its error
    // says (4).
    std::vector<std::string> lines;
    // The key is the full file name with its extension, since the choice of extension is itself
    // tested: one row holds both MEMC.COBOL and MEMC and expects the first to be copied.
    std::map<std::string, std::vector<std::string>> members;  // lib/<name>
    // Extra profile text of complete lines, each ended by a carriage return and line feed, or ""
    // for none.
    const char* other;
    // The rows use 0 for a run without errors and 3 for one that ends in an error.
    int status;
    const char* marked;  // squeezed marked source, "@" for the test folder
    // The whole error list, one line feed after each message. An empty string is a demand too: the
    // run must report nothing.
    const char* errors;
};

}  // namespace

TEST_F(Pass1Test, LibraryTextTable) {
    const Case cases[] = {
        {"COPY found in the LIB folder, with its lines and the way back",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C1.", " DATA DIVISION.",
          " WORKING-STORAGE SECTION.", "     COPY MEM1.", " 01 B PIC X."},
         {{"MEM1.CBL", {" 01 A PIC X.", " 01 A2 PIC X."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C1 "
         ". "
         "\n {Div-h} DATA DIVISION . \n {Sec-h} WORKING-STORAGE SECTION . \n \n {file "
         "\"@lib/MEM1.CBL\" 1 } 01 A PIC { Pic X } . \n 01 A2 PIC { Pic X } . \n \n {file2 "
         "\"@src.cbl\" 5 } \n 01 B PIC { Pic X } . \n",
         ""},
        {"REPLACING pseudo-text and words",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C2.", " DATA DIVISION.",
          "     COPY MEM2 REPLACING ==AA== BY ==BB== CC BY DD."},
         {{"MEM2.CBL", {" 01 AA PIC X.", " 01 AA-1 PIC X.", " 01 CC PIC X(2)."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C2 "
         ". "
         "\n {Div-h} DATA DIVISION . \n \n {file \"@lib/MEM2.CBL\" 1 } 01 BB PIC { Pic X } . \n 01 "
         "AA-1 PIC { Pic X } . \n 01 DD PIC { Pic X(2) } . \n \n {file2 \"@src.cbl\" 4 } \n",
         ""},
        {"REPLACE until REPLACE OFF",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C3.", " DATA DIVISION.",
          " REPLACE ==XX== BY ==YY==.", " 01 XX PIC X.", " REPLACE OFF.", " 01 XX PIC X."},
         {},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C3 "
         ". "
         "\n {Div-h} DATA DIVISION . \n\n 01 YY PIC { Pic X } . \n\n 01 XX PIC { Pic X } . \n",
         ""},
        {"member not found",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C4.", " DATA DIVISION.", "     COPY NOSUCH."},
         {},
         "",
         3,
         nullptr,
         "@src.cbl (4): Cannot find file.\n"},
        {"member that copies itself",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C5.", " DATA DIVISION.", "     COPY SELF."},
         {{"SELF.CBL", {" 01 A PIC X.", "     COPY SELF."}}},
         "",
         3,
         nullptr,
         "@lib/SELF.CBL (2): Cannot include the same library text in it.\n"},
        {"COPY without its period",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C6.", " DATA DIVISION.", "     COPY MEM6",
          " 01 A PIC X."},
         {{"MEM6.CBL", {" 01 M PIC X."}}},
         "",
         3,
         nullptr,
         "@src.cbl (5): Error in COPY statement. Or period is missing.\n"},
        {"REPLACE without a period",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C7.", " DATA DIVISION.",
          " REPLACE ==A== BY ==B==", " 01 A PIC X."},
         {},
         "",
         3,
         nullptr,
         "@src.cbl (5): Error in REPLACE statement. Or period is missing.\n"},
        {"COPY=No leaves the statement in the text",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C8.", " DATA DIVISION.",
          "     COPY MEM8 REPLACING ==A== BY ==B==."},
         {},
         "COPY=No\r\n",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C8 "
         ". "
         "\n {Div-h} DATA DIVISION . \n COPY MEM8 REPLACING ==A== BY ==B== . \n",
         ""},
        {"EXEC SQL written in hexadecimal with its lines kept",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C9.", " PROCEDURE DIVISION.", " P.",
          "     EXEC SQL SELECT A", "       FROM T END-EXEC.", "     STOP RUN."},
         {},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C9 "
         ". "
         "\n {Div-h} PROCEDURE DIVISION . \n {Par-h} P . \n EXEC SQL { Exec-sql "
         "\"202020202020202020202020202053454C45435420410A"
         "2020202020202046524F4D205420\" } END-EXEC . \n\n STOP RUN . \n",
         ""},
        {"END-EXEC in an SQL comment or string does not close the block",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C19.", " DATA DIVISION.",
          "     EXEC SQL SELECT * -- END-EXEC", "       FROM T WHERE X = 'END-EXEC'",
          "     END-EXEC. 01 A PIC X."},
         {},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C19 . \n {Div-h} DATA DIVISION . \n EXEC SQL { Exec-sql "
         "\"202020202020202020202020202053454C454354202A0A2020202020202046524F4D20"
         "542057484552452058203D2027454E442D45584543270A2020202020\" } END-EXEC . \n\n 01 A PIC { "
         "Pic X } . "
         "\n",
         ""},
        {"SQL lines and END-EXEC in area A",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C20.", " PROCEDURE DIVISION.", " P.",
          "     EXEC SQL", " COMMIT", " END-EXEC.", "     STOP RUN."},
         {},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C20 . \n {Div-h} PROCEDURE DIVISION . \n {Par-h} P . \n EXEC SQL { Exec-sql "
         "\"0A20434F4D4D49540A20\" } END-EXEC . \n\n\n STOP RUN . \n",
         ""},
        {"unanalysed SQL becomes CONTINUE in the procedure division",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C10.", " PROCEDURE DIVISION.", " P.",
          "     EXEC SQL SELECT A", "       FROM T END-EXEC.", "     STOP RUN."},
         {},
         "UNANLZSQL=SQL\r\n",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C10 "
         ". \n {Div-h} PROCEDURE DIVISION . \n {Par-h} P . \n CONTINUE . \n\n STOP RUN . \n",
         ""},
        {"EXEC SQL without END-EXEC",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C11.", " PROCEDURE DIVISION.", " P.",
          "     EXEC SQL SELECT A"},
         {},
         "",
         3,
         nullptr,
         "@src.cbl (6): Cannot find END-EXEC.\n"},
        {"EXEC of another kind",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C12.", " PROCEDURE DIVISION.", " P.",
          "     EXEC CICS RETURN END-EXEC."},
         {},
         "",
         3,
         nullptr,
         "@src.cbl (5): Error in word after EXEC.\n"},
        {"DISJOINING exchanges a suffix",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C15.", " DATA DIVISION.",
          "     COPY DJ DISJOINING OLD JOINING NEW AS SUFFIX."},
         {{"DJ.CBL", {" 01 A-OLD PIC X.", " 01 AOLD PIC X."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C15 . \n {Div-h} DATA DIVISION . \n \n {file \"@lib/DJ.CBL\" 1 } 01 A-NEW PIC { Pic X } "
         ". \n 01 AOLD PIC { Pic X } . \n \n {file2 \"@src.cbl\" 4 } \n",
         ""},
        {"DISJOINING words of different classes",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C16.", " DATA DIVISION.",
          "     COPY DJ DISJOINING OLD JOINING \x82\xa0 AS SUFFIX."},
         {{"DJ.CBL", {" 01 A-OLD PIC X."}}},
         "",
         3,
         nullptr,
         "@src.cbl (4): Error in DISJOINING phrase.\n"},
        {"INCLUDE of a literal name keeps it as the display name",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C17.", " DATA DIVISION.",
          "     INCLUDE \"lib/INC.TXT\"."},
         {{"INC.TXT", {" 01 I PIC X."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C17 . \n {Div-h} DATA DIVISION . \n \n {file \"@lib/INC.TXT\" 1 \"lib/INC.TXT\" } 01 I "
         "PIC { Pic X } . \n \n {file2 \"@src.cbl\" 4 } \n",
         ""},
        {"BASIS line before the program",
         {" BASIS DJ", " IDENTIFICATION DIVISION.", " PROGRAM-ID. C18."},
         {{"DJ.CBL", {" 01 A PIC X."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } \n \n {file \"@lib/DJ.CBL\" 1 } 01 A PIC { Pic X } . \n \n "
         "{file2 \"@src.cbl\" 2 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C18 . "
         "\n",
         ""},
        {"the names .CBL, .COB and .COBOL are tried in turn, never the bare name",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C21.", " DATA DIVISION.", "     COPY MEMC."},
         {{"MEMC.COBOL", {" 01 A PIC X."}}, {"MEMC", {" 01 Z PIC X."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . C21 "
         ". "
         "\n {Div-h} DATA DIVISION . \n \n {file \"@lib/MEMC.COBOL\" 1 } 01 A PIC { Pic X } . \n "
         "\n "
         "{file2 \"@src.cbl\" 4 } \n",
         ""},
        {"COPY OF a library named in the profile",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C13.", " DATA DIVISION.",
          "     COPY MEM13 OF MYLIB."},
         {{"MEM13.CBL", {" 01 M PIC X."}}},
         "",
         0,
         nullptr,
         ""},
        {"COPY OF a library the profile does not name",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C14.", " DATA DIVISION.",
          "     COPY MEM13 OF OTHER."},
         {{"MEM13.CBL", {" 01 M PIC X."}}},
         "",
         3,
         nullptr,
         "@src.cbl (4): Cannot find file.\n"},
        {"REPLACING matches whole text-words only, across blanks and lines",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C22.", " DATA DIVISION.",
          "     COPY MEM22 REPLACING ==A== BY ==B== ==P  Q== BY ==R==",
          "         ==W== BY ==== ==;== BY ==Z==."},
         {{"MEM22.CBL",
           {" 01 A PIC X.", " 01 A-1 REDEFINES A(1).", " 01 E VALUE A.B.", " 01 P", "     Q.",
            " 01 V W VALUE 1."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C22 . \n {Div-h} DATA DIVISION . \n\n \n {file \"@lib/MEM22.CBL\" 1 } 01 B PIC { Pic X "
         "} . \n 01 A-1 REDEFINES B ( 1 ) . \n 01 E VALUE A . B . \n 01 R \n . \n 01 V VALUE 1 . "
         "\n \n {file2 \"@src.cbl\" 5 } \n",
         ""},
        {"COPY REPLACING does not re-examine its own replacement, REPLACE does",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C23.", " DATA DIVISION.",
          " REPLACE ==K== BY ==L==.", "     COPY MEM23 REPLACING ==A== BY ==A A K==."},
         {{"MEM23.CBL", {" 01 A PIC X."}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C23 . \n {Div-h} DATA DIVISION . \n\n \n {file \"@lib/MEM23.CBL\" 1 } 01 A A L PIC { "
         "Pic X } . \n \n {file2 \"@src.cbl\" 5 } \n",
         ""},
        {"a member ending without a period before a paragraph header: no period assumed",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. C24.", " PROCEDURE DIVISION.", " P1.",
          "     COPY MEM24.", " P2.", "     STOP RUN."},
         {{"MEM24.CBL", {"     DISPLAY X"}}},
         "",
         0,
         " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
         "C24 . \n {Div-h} PROCEDURE DIVISION . \n {Par-h} P1 . \n \n {file \"@lib/MEM24.CBL\" 1 } "
         "DISPLAY X \n \n {file2 \"@src.cbl\" 5 } \n {Par-h} P2 . \n STOP RUN . \n",
         ""},
    };
    // All rows share one folder and the same file names, so the start of the loop body must clear
    // what the previous row left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A member left from an earlier row could satisfy a COPY that must fail. DJ.CBL, for one,
        // is written by three rows with different contents.
        fs::remove_all(dir / "lib");
        // The folder must exist even when the row writes no member, so that "Cannot find file"
        // comes from searching an empty folder and not from a bad option.
        fs::create_directories(dir / "lib");
        for (const auto& [name, lines] : c.members) WriteAll(dir / "lib" / name, Fixed(lines));
        WriteAll(dir / "src.cbl", Fixed(c.lines));
        // Takes away the list of the previous row, so that its messages cannot be mistaken for
        // those of this run.
        fs::remove(dir / "err.txt");
        // MYLIB gets two folders, the first of which does not exist, so COPY MEM13 OF MYLIB
        // succeeds only if the search goes on to the second. The same folder is also given with
        // -I, yet COPY MEM13 OF OTHER must fail: a library name the profile lacks does not fall
        // back to the -I folders.
        fs::path prof = Profile(c.other, "-WC,\"SRF(FIX,FIX)\" -I" + (dir / "lib").string(),
                                "MYLIB=/nonexistent;" + (dir / "lib").string() + "/\r\n");
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, c.status);
        // A null text leaves the output uncompared. The rows with status 3 use it, and so does the
        // MYLIB row, where finding the member without an error is the whole point.
        if (c.marked) {
            // Squeeze makes the text comparable across machines and spacings: the expected strings
            // have "@" where the test folder stands and single blanks between words.
            EXPECT_EQ(Squeeze(r.marked), c.marked);
        }
        // Compared for every row, also the successful ones, so an unexpected message fails the
        // test even when the status is right.
        EXPECT_EQ(r.errors, c.errors);
    }
}

// A LIB folder whose name holds a double-byte character with '[' as its
// second byte (0x81 0x5B, the long-vowel mark): the option text runs to the
// next section, and the whole name reaches the folder list.
TEST_F(Pass1Test, LibFolderWithBracketAsSecondByte) {
    // The first name has the bracket byte, the second is the same name without that character, and
    // the third is plain ASCII. If only the first fails, the bracket byte is the cause; if the
    // second fails as well, double-byte names in general are.
    for (const char* name : {"lib\x83\x66\x81\x5B\x83\x5E", "lib\x83\x66\x83\x5E", "libA"}) {
        SCOPED_TRACE(name);
        // Each name gets a folder of its own, so a member from an earlier round cannot be found by
        // mistake.
        const fs::path lib = dir / name;
        WriteAll(lib / "MEMB.CBL", Fixed({" 01 M-ITEM PIC X(4)."}));
        WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. LB.",
                                         " DATA DIVISION.", " WORKING-STORAGE SECTION.",
                                         "     COPY MEMB."}));
        fs::remove(dir / "err.txt");
        // The folder name is the last thing in the options, so a name cut short at the bracket
        // byte would leave a folder that does not exist, and the COPY would fail.
        fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\" -I" + lib.string());
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, 0) << r.errors;
        // M-ITEM stands only in the member and nowhere in src.cbl, so finding it proves that the
        // text was copied.
        EXPECT_NE(r.marked.find("M-ITEM"), std::string::npos) << r.marked;
    }
}

// A member whose name or extension differs from the COPY only in the case
// of its letters is found, under the name its folder holds.
TEST_F(Pass1Test, MemberNamesAreFoundWithoutCase) {
    // The three members differ from the COPY in different ways: MEM2.CBL matches exactly, MEM1.cbl
    // differs in the extension, and mem3.Cob differs in both parts and needs the second extension,
    // .COB.
    const fs::path lib = dir / "lib";
    WriteAll(lib / "MEM2.CBL", Fixed({" 01 M2 PIC X."}));
    WriteAll(lib / "MEM1.cbl", Fixed({" 01 M1 PIC X."}));
    WriteAll(lib / "mem3.Cob", Fixed({" 01 M3 PIC X."}));
    WriteAll(dir / "src.cbl",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. A.", " DATA DIVISION.",
                    " WORKING-STORAGE SECTION.", "     COPY MEM2.", "     COPY MEM1.",
                    "     COPY MEM3."}));
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\" -I" + lib.string());
    PassRun r = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(r.status, 0) << r.errors;
    // The record must spell the name as the folder has it, not as the search built it. A record
    // with MEM1.CBL would mean that the tried name was written down instead of the one found.
    for (const char* record : {"{file \"@lib/MEM2.CBL\" 1 }", "{file \"@lib/MEM1.cbl\" 1 }",
                               "{file \"@lib/mem3.Cob\" 1 }"})
        EXPECT_NE(Squeeze(r.marked).find(record), std::string::npos) << record << "\n" << r.marked;
}

// The same for a source named by a relative path with a folder part, run
// from the folder above it: the members beside the source are found, named
// by a word or by a literal.
TEST_F(Pass1Test, MemberNamesWithoutCaseBesideARelativeSource) {
    // The members lie in the same folder as the source, and their names differ in case from both
    // COPY statements: mem1 against MEM1.cbl, and 'Mem2.cbl' against mem2.CBL.
    WriteAll(dir / "case" / "MEM1.cbl", Fixed({" 01 M1 PIC X."}));
    WriteAll(dir / "case" / "mem2.CBL", Fixed({" 01 M2 PIC X."}));
    WriteAll(dir / "case" / "a.cbl",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. A.", " DATA DIVISION.",
                    " WORKING-STORAGE SECTION.", "     COPY mem1.", "     COPY 'Mem2.cbl'."}));
    // No -I option here, so the folder of the source is the only place where the members can be
    // found.
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\"");
    // The current folder belongs to the whole process. It is put back right after Run, before the
    // checks, so that the tests that follow start from the folder they expect.
    const fs::path was = fs::current_path();
    fs::current_path(dir);
    PassRun r = Run("case/a.cbl", &prof);
    fs::current_path(was);
    EXPECT_EQ(r.status, 0) << r.errors;
    // The paths stay relative, with no "@" in front. Only the COPY with a literal carries a third
    // field, the name as the literal spelled it; the COPY with a plain word has none.
    for (const char* record :
         {"{file \"case/MEM1.cbl\" 1 }", "{file \"case/mem2.CBL\" 1 \"Mem2.cbl\" }"})
        EXPECT_NE(Squeeze(r.marked).find(record), std::string::npos) << record << "\n" << r.marked;
}

// One trailing semicolon or comma of a REPLACING match text is dropped, not
// every one: ==A;;== is the text "A ;", which a lone A does not match.
TEST_F(Pass1Test, OneTrailingSeparatorOfAMatchTextIsDropped) {
    WriteAll(dir / "lib" / "M6.CBL", Fixed({"     MOVE A TO W."}));
    // In the first two rows the separator is dropped, leaving A, and "MOVE A" becomes "MOVE Z". In
    // the third, ";;" loses one semicolon and "A ;" remains; the member has A followed by TO, so
    // nothing matches and A stays.
    const std::pair<const char*, const char*> cases[] = {
        {"==A;==", "MOVE Z TO W"},
        {"==A,==", "MOVE Z TO W"},
        {"==A;;==", "MOVE A TO W"},
    };
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\" -I" + (dir / "lib").string());
    for (const auto& [match, expected] : cases) {
        SCOPED_TRACE(match);
        // Only the match text changes from round to round; the member and the profile are the same
        // for all three.
        WriteAll(dir / "src.cbl",
                 Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. R.", " PROCEDURE DIVISION.",
                        " P.", std::string("     COPY M6 REPLACING ") + match + " BY ==Z==."}));
        PassRun r = Run(dir / "src.cbl", &prof);
        // The errors are printed with the marked text because a rejected REPLACING phrase would
        // also leave the expected words out.
        EXPECT_NE(Squeeze(r.marked).find(expected), std::string::npos) << r.marked << r.errors;
    }
}
