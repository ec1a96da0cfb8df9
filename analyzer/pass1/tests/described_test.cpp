// Members of the two described libraries: file definitions (RECSRC) read
// through the described-file loader, forms (SCRSRC) through the form reader.
#include "testsupport/pass1_fixture.h"

namespace {

struct Case {
    const char* name;
    // Must begin with "COPY " in exactly that form, since the loop cuts off five characters to
    // find the member's name.
    const char* copy;  // the COPY statement
    const char* definition;
    // Extra profile text, handed to Profile as its first argument; empty in cases that need none.
    const char* other;
    int status;
    // Null where the COPY is refused and there is no member text to compare.
    const char* expect;  // squeezed text of the member between its records
    const char* errors;
};

// Cuts out what lies between the end of the member's {file record and the next {file2 record. If
// either is absent the whole squeezed text comes back, so a failed comparison shows what was
// written. The search has one space after "file" where EnterRecord writes two, because it runs on
// squeezed text.
std::string MemberText(const std::string& text) {
    std::string marked = Squeeze(text);
    size_t a = marked.find("{file \"@lib/");
    size_t b = marked.find("{file2");
    if (a == std::string::npos || b == std::string::npos) return marked;
    a = marked.find("} ", a) + 2;
    return marked.substr(a, b - a);
}

}  // namespace

TEST_F(Pass1Test, FileDefinitionRecordText) {
    fs::remove(install / "formrec.so");
    fs::create_symlink(bin / "fake_formrec.so", install / "formrec.so");
    fs::create_symlink(bin / "fake_ffdaccess.so", install / "ffdaccess.so");
    // The digits before the decimal point are the total less the decimals: AMOUNT has 7 with 2
    // decimals and gives S9(5)V9(2), D3 has 3 with 3 and gives SV9(3) with no integer part, and P0
    // has 7 with none and gives S9(7).
    const Case cases[] = {
        {"record format and alphanumeric item", "COPY CUSTREC OF RECSRC.",
         "HD X\nFL CUSTREC\nIT NAME 1 X _ 20 0 20 0 0\nEN\n", "", 0,
         "01 CUSTREC . \n 02 NAME \n PIC { Pic X(20) } . \n \n ", ""},
        {"packed, binary and floating items", "COPY R2 OF RECSRC.",
         "HD X\nFL R2\nIT AMOUNT 1 P S 7 2 4 0 0\nIT CNT 1 B _ 4 0 2 3 1\nIT FL 1 F _ 0 0 8 0 0\n"
         "EN\n",
         "", 0,
         "01 R2 . \n 02 AMOUNT \n PIC { Pic S9(5)V9(2) } USAGE PACKED-DECIMAL . \n 02 CNT \n PIC "
         "{ Pic 9(4) } USAGE COMP-5 OCCURS 3 . \n 02 FL \n USAGE COMP-2 . \n \n ",
         ""},
        {"long names and redefinition", "COPY R3 OF RECSRC.",
         "HD X\nFL R3\nIT A 1 X _ 2 0 2 0 0\nEX LONG-A\nRT B 1 X _ 2 0 2 0 0 A\nET LONG-A\nEN\n",
         "", 0,
         "01 R3 . \n 02 LONG-A \n PIC { Pic X(2) } . \n 02 B REDEFINES LONG-A \n PIC { Pic X(2) } "
         ". \n \n ",
         ""},
        {"short names with ITEMNAME ANK", "COPY R3 OF RECSRC.",
         "HD X\nFL R3\nIT A 1 X _ 2 0 2 0 0\nEX LONG-A\nEN\n", "ITEMNAME=ANK\r\n", 0,
         "01 R3 . \n 02 A \n PIC { Pic X(2) } . \n \n ", ""},
        {"JOINING a prefix to data names", "COPY R4 OF RECSRC JOINING XY AS PREFIX.",
         "HD X\nFL REC-A\nIT FILLER 1 X _ 2 0 2 0 0\nIT F2 1 X _ 2 0 2 10 0\nEN\n", "", 0,
         "01 XY-REC-A . \n 02 FILLER \n PIC { Pic X(2) } . \n 02 XY-F2 \n PIC { Pic X(2) } OCCURS "
         "10 . \n \n ",
         ""},
        {"JOINING data names that are keywords of the pass",
         "COPY R4 OF RECSRC JOINING XY AS PREFIX.",
         "HD X\nFL R2\nIT ID 1 X _ 1 0 1 0 0\nIT PREFIX 1 X _ 1 0 1 0 0\n"
         "IT SUFFIX 1 X _ 1 0 1 0 0\nIT NAME 1 X _ 1 0 1 0 0\nEN\n",
         "", 0,
         "01 XY-R2 . \n 02 XY-ID \n PIC { Pic X(1) } . \n 02 XY-PREFIX \n PIC { Pic X(1) } . "
         "\n 02 XY-SUFFIX \n PIC { Pic X(1) } . \n 02 XY-NAME \n PIC { Pic X(1) } . \n \n ",
         ""},
        {"decimals as many as the digits, none at all, and a second record format",
         "COPY R8 OF RECSRC.",
         "HD X\nFL R8\nIT D3 1 Z S 3 3 3 0 0\nIT P0 1 P S 7 0 4 0 0\nFL R9\nIT N 1 X _ 1 0 1 0 0\n"
         "EN\n",
         "", 0,
         "01 R8 . \n 02 D3 \n PIC { Pic SV9(3) } . \n 02 P0 \n PIC { Pic S9(7) } USAGE "
         "PACKED-DECIMAL . \n 01 R9 . \n 02 N \n PIC { Pic X(1) } . \n \n ",
         ""},
        {"a definition of kind B is refused", "COPY R5 OF RECSRC.", "HD B\nFL R5\nEN\n", "", 3,
         nullptr, "@src.cbl (4): Incomplete descriptor specified.\n"},
        {"not a file definition", "COPY R6 OF RECSRC.", "NOTFFD\n", "", 3, nullptr,
         "@src.cbl (4): Cannot find file.\n"},
        {"JOINING outside the described libraries", "COPY R7 JOINING XY AS PREFIX.", "", "", 3,
         nullptr, "@src.cbl (4): Error in COPY statement. Or period is missing.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Member names such as R3 and R4 occur in more than one case, so files of the case before
        // must not remain.
        fs::remove_all(dir / "lib");
        // Takes the name out of the statement: "COPY CUSTREC OF RECSRC." loses its first five
        // characters and is cut at the next space or period, which leaves CUSTREC.
        std::string member = c.copy + 5;
        member = member.substr(0, member.find_first_of(" ."));
        WriteAll(dir / "lib" / (member + ".FFD"), c.definition);
        // An ordinary member of the same name lies in the same directory, which -I names as well.
        // If the pass took it instead of the definition, PLAIN would turn up in the text.
        WriteAll(dir / "lib" / (member + ".CBL"), Fixed({" 01 PLAIN PIC X."}));
        // The COPY statement is the fourth line, which is the (4) in the expected messages.
        WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. D.",
                                         " DATA DIVISION.", std::string("     ") + c.copy}));
        // Starts each case without the messages of the one before, as r.errors is compared in
        // full.
        fs::remove(dir / "err.txt");
        fs::path prof = Profile(c.other, "-WC,\"SRF(FIX,FIX),FILELIB(" + (dir / "lib").string() +
                                             ")\" -I" + (dir / "lib").string());
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, c.status);
        if (c.expect) {
            EXPECT_EQ(Squeeze(MemberText(r.marked)), c.expect);
        }
        // Checked for the good cases too, where the expected text is empty and any message fails
        // the test.
        EXPECT_EQ(r.errors, c.errors);
    }
}

TEST_F(Pass1Test, FormDefinitionLines) {
    fs::remove(install / "formrec.so");
    fs::create_symlink(bin / "fake_formrec.so", install / "formrec.so");
    // The form's lines carry numbers in front, 000100 and 000200, which must not appear in the
    // marked source.
    WriteAll(dir / "forms" / "SCR1.PMD", "000100 01 SCREEN-REC.\n000200   05 FLD PIC X(3).\n");
    WriteAll(dir / "src.cbl",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. F.", " DATA DIVISION.",
                    "     COPY SCR1 OF SCRSRC.", "     COPY INCOMPLETE OF SCRSRC."}));
    fs::path prof = Profile("", "-WC,\"SRF(VAR,VAR),FORMLIB(" + (dir / "forms").string() + ")\"");
    // An empty form makes the second COPY fail. The good form before it must still be written in
    // full, while the run as a whole ends with status 3.
    WriteAll(dir / "forms" / "INCOMPLETE.PMD", "");
    PassRun r = Run(dir / "src.cbl", &prof, false, 1);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(Squeeze(r.marked).find("01 SCREEN-REC . \n 05 FLD PIC { Pic X(3) } . \n"),
              std::string::npos)
        << r.marked;
    EXPECT_EQ(r.errors, "@src.cbl (5): Incomplete descriptor specified.\n");

    // An extension entry before a comma that is a leading part of "None",
    // the empty one too, stands for the name without an extension.
    fs::rename(dir / "forms" / "SCR1.PMD", dir / "forms" / "SCR1");
    // Only the good COPY remains, so the runs below can expect status 0.
    WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. F.",
                                     " DATA DIVISION.", "     COPY SCR1 OF SCRSRC."}));
    // The three values try the empty entry, a leading part and the full word. SCR1.PMD no longer
    // exists under that name, so the PMD entry cannot be what finds the form.
    for (const char* ext : {",PMD", "N,PMD", "None"}) {
        SCOPED_TRACE(ext);
        fs::remove(dir / "err.txt");
        prof = Profile("", "-WC,\"SRF(VAR,VAR),FORMLIB(" + (dir / "forms").string() + "),FORMEXT(" +
                               ext + ")\"");
        PassRun n = Run(dir / "src.cbl", &prof, false, 1);
        EXPECT_EQ(n.status, 0) << n.errors;
        EXPECT_NE(Squeeze(n.marked).find("01 SCREEN-REC ."), std::string::npos) << n.marked;
    }
}
