// Analyzer pass 1 copies a file definition (COPY member OF RECSRC) through
// the loader and the access library, from definitions in each code set; the
// record text it generates compiles inside a program (cobc -fsyntax-only).
#include <cstdio>

#include "testsupport/shell.h"
#include "testsupport/ffd_fixture.h"
#include "testsupport/pass1_fixture.h"

using namespace ffdtest;

namespace {

// Texts of the definition in the file's code set (0 host, 1 EUC, 3 Shift_JIS).
std::string T(int code, const std::string& ascii) {
    // EUC and Shift_JIS both keep letters, digits and the hyphen at their ASCII values, so only
    // the host code needs a conversion.
    return code == 0 ? Ebcdic(ascii) : ascii;
}

// Builds one item record with an empty long name; the EX record added after it supplies that. The
// default sign 0x40 is an EBCDIC blank, meaning unsigned, and callers pass 0xE2, an EBCDIC S, for
// a signed item. An occurs of 0 yields no OCCURS clause.
Rec Named(int code, const char* kind, const std::string& shortName, int depth, int type, int digits,
          int length, int decimals = 0, int sign = 0x40, int occurs = 0) {
    // The type letter goes through Ebc whatever the code set is, as the sign byte is an EBCDIC
    // value too; only the names follow code.
    Rec r = Item(kind, NameField(code, ""), Text8(code, shortName), 0, length, Ebc(type), depth,
                 digits);
    r.u8(34, sign).u8(35, decimals).be16(58, occurs);
    return r;
}

// The order of the records carries meaning: a name text belongs to the record added just before
// it, so a new item must go in together with its own EX record.
std::string CustomerDefinition(int code) {
    Definition d;
    // The record length of 36 is the sum of the storage below: 6 for the key, 20 for the name, 4
    // for the amount and 3 x 2 for the counts. ALTNAME adds nothing because it overlays NAME.
    d.add(Hd('L')).add(Fl(code, 1, NameField(code, ""), Text8(code, "CUSTREC"), 36));
    d.add(NameText("EX", 1, T(code, "CUSTOMER-RECORD")));
    d.add(Named(code, "IG", "CUSTKEY", 1, 'G', 0, 6));
    d.add(NameText("EX", 1, T(code, "CUSTOMER-KEY")));
    d.add(Named(code, "IT", "CUSTNO", 2, 'Z', 6, 6, 0, 0xE2));
    d.add(NameText("EX", 1, T(code, "CUSTOMER-NUMBER")));
    d.add(Named(code, "IT", "NAME", 1, 'X', 20, 20));
    d.add(NameText("EX", 1, T(code, "CUSTOMER-NAME")));
    Rec alt = Named(code, "RT", "ALTNAME", 1, 'X', 20, 20);
    // The redefined item is given twice: its short name here in the RT record, and its long name
    // in the ET record that follows. The expected REDEFINES clause shows the long one.
    alt.put(84, Text8(code, "NAME"));
    d.add(alt).add(NameText("EX", 1, T(code, "ALT-NAME")));
    d.add(NameText("ET", 1, T(code, "CUSTOMER-NAME")));
    // Seven packed digits and a sign fill 8 half bytes, hence length 4; with 2 decimals the
    // picture becomes S9(5)V9(2).
    d.add(Named(code, "IT", "AMOUNT", 1, 'P', 7, 4, 2, 0xE2));
    d.add(NameText("EX", 1, T(code, "AMOUNT")));
    d.add(Named(code, "IT", "CNT", 1, 'B', 4, 2, 0, 0x40, 3));
    d.add(NameText("EX", 1, T(code, "COUNTS")));
    d.add(En()).zeroFill(512);
    return d.bytes;
}

// The member's text out of the marked source, as plain COBOL words.
std::string RecordText(const std::string& marked) {
    std::string m = Squeeze(marked);
    // The copied text lies between the marker of the library file and the next file2 marker.
    // Without either one the result is empty, which the callers see as a mismatch with the
    // expected text.
    size_t a = m.find("{file \"@lib/");
    size_t b = m.find("{file2");
    if (a == std::string::npos || b == std::string::npos) return "";
    a = m.find("} ", a) + 2;
    std::string t = m.substr(a, b - a);
    for (const char* marker : {"{ Pic ", " }"}) {
        // Searches again from the start after each erase, until no occurrence of the marker is
        // left.
        for (size_t p; (p = t.find(marker)) != std::string::npos;) t.erase(p, std::strlen(marker));
    }
    return t;
}

// Wraps the text in a minimal program and lets cobc check its syntax. The log receives the
// compiler's messages and then the whole program, so a failed expectation shows both.
bool Compiles(const fs::path& dir, const std::string& text, std::string* log) {
    std::string program =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. T.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n";
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.front() == ' ') line.erase(0, 1);
        // Fixed format reserves columns 1 to 7 for the sequence number and indicator, so each line
        // is moved to start in column 8, whatever its indentation was.
        if (!line.empty()) program += "       " + line + "\n";
    }
    program += "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    WriteAll(dir / "t.cbl", program);
    std::string cmd = "cobc -fsyntax-only -fixed " + testsupport::ShellQuote((dir / "t.cbl").string()) + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) *log += buf;
    *log += program;
    return pclose(p) == 0;
}

// Runs pass 1 on a program that copies the member from its FILELIB folder.
class CopyTest : public Pass1Test {
  protected:
    // The member name has to match in three places: the .FFD file name, the COPY statement, and
    // through FILELIB the folder in which RECSRC is looked up.
    PassRun CopyMember(const std::string& member, const std::string& definition) {
        WriteAll(dir / "lib" / (member + ".FFD"), definition);
        WriteAll(dir / "src.cbl",
                 Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. D.", " DATA DIVISION.",
                        "     COPY " + member + " OF RECSRC."}));
        fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX),FILELIB(" + (dir / "lib").string() + ")\"");
        return Run(dir / "src.cbl", &prof);
    }
};

TEST_F(CopyTest, CopyOfRecordSourceFromRealDefinitions) {
    // The loader answers -7 when its folder holds no access library, so the link must exist before
    // pass 1 runs.
    fs::create_symlink(bin / "ffdaccess.so", install / "ffdaccess.so");
    bool haveCobc = std::system("cobc --version > /dev/null 2>&1") == 0;
    // One expectation serves all three code sets, since the generated text must not depend on the
    // definition's encoding. Levels are the item depth plus one: CUSTNO at depth 2 becomes level
    // 03 under the record's 01.
    const char* expect =
        "01 CUSTOMER-RECORD . \n 02 CUSTOMER-KEY . \n 03 CUSTOMER-NUMBER \n PIC S9(6) . \n 02 "
        "CUSTOMER-NAME \n PIC X(20) . \n 02 ALT-NAME REDEFINES CUSTOMER-NAME \n PIC X(20) . \n 02 "
        "AMOUNT \n PIC S9(5)V9(2) USAGE PACKED-DECIMAL . \n 02 COUNTS \n PIC 9(4) USAGE COMP "
        "OCCURS 3 . \n \n ";
    for (int code : {0, 1, 3}) {
        SCOPED_TRACE(code);
        fs::remove_all(dir / "lib");
        PassRun r = CopyMember("CUSTREC", CustomerDefinition(code));
        EXPECT_EQ(r.status, 0) << r.errors;
        std::string text = RecordText(r.marked);
        EXPECT_EQ(text, expect) << r.marked;
        // Without cobc only the compile step is dropped; the text comparison above has already run
        // for this code set.
        if (!haveCobc) {
            std::printf("cobc is not at hand: the record text is not compiled\n");
            continue;
        }
        std::string log;
        EXPECT_TRUE(Compiles(dir, text, &log)) << log;
    }
}

TEST_F(CopyTest, CopyOfRecordSourceFromANewGenerationDefinition) {
    fs::create_symlink(bin / "ffdaccess.so", install / "ffdaccess.so");
    // An empty long name makes the short one appear in the text, as with NAME. ALT has the same
    // offset 6 and length 20 as NAME and is expected as its REDEFINES.
    const std::vector<ItemSpec> items = {
        {"CUSTNO", "CUSTOMER-NUMBER", 0, 6, 33, 1, 6},
        {"NAME", "", 6, 20, 145, 1, 20},
        {"ALT", "", 6, 20, 145, 1, 20, 0, 2},
    };
    PassRun r = CopyMember("NEWREC", NewGen(items).bytes);
    EXPECT_EQ(r.status, 0) << r.errors;
    std::string text = RecordText(r.marked);
    EXPECT_EQ(text,
              "01 CUSTHDR . \n 01 CUSTOMER-RECORD . \n 02 CUSTOMER-NUMBER \n PIC 9(6) . \n 02 "
              "NAME \n PIC X(20) . \n 02 ALT REDEFINES NAME \n PIC X(20) . \n \n ")
        << r.marked;
    if (std::system("cobc --version > /dev/null 2>&1") != 0) return;
    // Pass 1 writes the file's own group (the definition's FL record, which
    // owns no items) as a level-01 line without a PICTURE; the record
    // descriptions behind it compile.
    std::string records = text.substr(text.find("01 CUSTOMER-RECORD"));
    std::string log;
    EXPECT_TRUE(Compiles(dir, records, &log)) << log;
}

}  // namespace
