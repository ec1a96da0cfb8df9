// COBOL copy text and DTD lines, and how the text files are written.
#include "textout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "layout_test_support.h"
#include "platform/files.h"
#include "resstr.h"

namespace hvl {
namespace {

using TextOutTest = hvltest::LayoutTest;

// Joined by a bar, a record that takes two lines can be compared with one expected string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "|") + line;
    return out;
}

// Level n becomes COBOL level 3 + 2n, indented two more columns per level: 0 gives 03, 1 gives 05
// and 6 gives 15. A record without an attribute is a group and gets no PIC clause.
TEST_F(TextOutTest, CobolLinesOfEveryAttribute) {
    struct Case {
        CobolCopyRecord record;  // level, repeat, name, sign, attribute, length, digits, decimals
        const char* line;
    };
    // The picture comes from different fields by attribute. P, Z, B and 5 use digits less
    // decimals, so 7 digits with 2 decimals give 9(5)V9(2). N and Y halve the byte length and drop
    // the remainder, so 7 bytes give N(3). S and L ignore the digits and go by length: 2 bytes
    // give 9(5), 4 bytes 9(10). M, V and C of length 0 still give X(1), as a count of 0 would not
    // be valid COBOL. Sign T adds no clause because a trailing sign is COBOL's default.
    const Case cases[] = {
        {{0, 0, "NAME", "", "X", 10, 0, 0}, "         03 NAME PIC X(10)."},
        {{1, 0, "AMT", "S", "P", 4, 7, 2}, "           05 AMT PIC S9(5)V9(2) PACKED-DECIMAL."},
        {{0, 0, "N", "LS", "Z", 5, 4, 0}, "         03 N PIC S9(4) SIGN LEADING SEPARATE."},
        {{0, 0, "N", "TS", "Z", 5, 4, 0}, "         03 N PIC S9(4) SIGN TRAILING SEPARATE."},
        {{0, 0, "N", "L", "Z", 4, 4, 0}, "         03 N PIC S9(4) SIGN LEADING."},
        {{0, 0, "N", "T", "Z", 4, 4, 0}, "         03 N PIC S9(4)."},
        {{0, 0, "B2", "S", "B", 4, 9, 0}, "         03 B2 PIC S9(9) BINARY."},
        {{0, 0, "C5", "", "5", 2, 4, 0}, "         03 C5 PIC 9(4) COMP-5."},
        {{0, 0, "K", "", "N", 20, 0, 0}, "         03 K PIC N(10)."},
        {{0, 0, "K", "", "Y", 7, 0, 0}, "         03 K PIC N(3)."},
        {{2, 5, "TBL", "", "", 0, 0, 0}, "             07 TBL OCCURS 5."},
        {{0, 0, "GRP", "", "", 0, 0, 0}, "         03 GRP."},
        {{0, 0, "S1", "", "S", 2, 9, 0}, "         03 S1 PIC 9(5)."},
        {{0, 0, "S2", "S", "S", 2, 9, 0}, "         03 S2 PIC S9(5)."},
        {{0, 0, "L1", "", "L", 4, 3, 0}, "         03 L1 PIC 9(10)."},
        {{0, 0, "L2", "S", "L", 4, 3, 0}, "         03 L2 PIC S9(10)."},
        {{0, 0, "M0", "", "M", 0, 0, 0}, "         03 M0 PIC X(1)."},
        {{0, 0, "V0", "", "V", 0, 0, 0}, "         03 V0 PIC X(1)."},
        {{0, 0, "C0", "", "C", 0, 0, 0}, "         03 C0 PIC X(1)."},
        {{0, 0, "R3", "", "R", 3, 0, 0}, "         03 R3 PIC X(3)."},
        // A count of 1 repeats nothing: an ordinary item or group.
        {{0, 1, "ONE", "", "X", 3, 0, 0}, "         03 ONE PIC X(3)."},
        {{0, 1, "G1", "", "", 0, 0, 0}, "         03 G1."},
        // Past column 72 the clauses go on in area B.
        {{
             6,
             0,
             "A-VERY-LONG-DATA-NAME-OF-THIRTY",
             "S",
             "P",
             8,
             15,
             2,
         },
         "                     15 A-VERY-LONG-DATA-NAME-OF-THIRTY PIC S9(13)V9(2)|"
         "                         PACKED-DECIMAL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto lines = CobolCopyLines(c.record);
        EXPECT_EQ(Joined(lines), c.line);
        // Fixed-form COBOL ends its program text at column 72; what stands beyond would be dropped
        // by a compiler.
        for (const std::string& line : lines) EXPECT_LE(line.size(), 72u);
    }
    // Even without a name the line keeps its level number and the closing period.
    EXPECT_EQ(CobolRecordLine(""), "       01 .");
    EXPECT_EQ(CobolRecordLine("REC"), "       01 REC.");
}

// The tag decides the form of the declaration: N wraps it in a comment, A on a leaf makes an
// attribute list, and E gives EMPTY, but a group that has children keeps its content model despite
// E. Without children or a tag the content is (#PCDATA).
TEST_F(TextOutTest, DtdDeclarations) {
    struct Case {
        XmlTagDtdRecord record;  // kind, leaf, level, element, attribute, tag, children
        const char* text;
    };
    // Children are joined by commas, except when #PCDATA comes first with others after it: XML
    // allows mixed content only as (#PCDATA|A|B)*. Occurrence marks such as + and * are already
    // part of the child strings and pass through unchanged.
    const Case cases[] = {
        {{0, 0, 0, "REC", "", "", {"A", "B"}}, "<!ELEMENT   REC   (A,B)>"},
        {{0, 0, 0, "REC", "", "", {}}, "<!ELEMENT   REC   (#PCDATA)>"},
        {{0, 0, 1, "G", "", "E", {"X"}}, "<!ELEMENT   G   (X)>"},
        {{0, 0, 1, "G", "", "E", {}}, "<!ELEMENT   G   EMPTY>"},
        {{0, 0, 0, "REC", "", "", {"#PCDATA", "A", "B"}}, "<!ELEMENT   REC   (#PCDATA|A|B)*>"},
        {{0, 0, 0, "REC", "", "", {"#PCDATA"}}, "<!ELEMENT   REC   (#PCDATA)>"},
        {{0, 0, -1, "FILE", "", "", {"REC*"}}, "<!ELEMENT   FILE   (REC*)>"},
        {{0, 0, 1, "G", "", "N", {"X", "Y"}}, "<!-- ELEMENT   G   (X,Y) -->"},
        {{0, 0, 1, "G", "", "N", {}}, "<!-- ELEMENT   G   (#PCDATA) -->"},
        {{1, 0, 1, "LINES", "", "", {"ITEM"}}, "<!ELEMENT   LINES   (ITEM)>"},
        {{1, 0, 1, "LINES", "", "", {"X", "Y"}}, "<!ELEMENT   LINES   (X,Y)>"},
        {{0, 0, 0, "REC", "", "", {"LINES+", "(A,B)+"}}, "<!ELEMENT   REC   (LINES+,(A,B)+)>"},
        {{1, 0, 1, "LINES", "", "", {}}, "<!ELEMENT   LINES   (#PCDATA)>"},
        {{1, 0, 1, "LINES", "", "N", {"ITEM"}}, "<!-- ELEMENT   LINES   (ITEM) -->"},
        {{1, 0, 1, "LINES", "", "N", {"X", "Y"}}, "<!-- ELEMENT   LINES   (X,Y) -->"},
        {{1, 0, 1, "LINES", "", "E", {}}, "<!ELEMENT   LINES   EMPTY>"},
        {{2, 1, 1, "REC", "ID", "A", {}}, "<!ATTLIST   REC   ID   CDATA #IMPLIED>"},
        {{2, 1, 1, "A", "", "E", {}}, "<!ELEMENT   A   EMPTY>"},
        {{2, 1, 1, "A", "", "", {}}, "<!ELEMENT   A   (#PCDATA)>"},
    };
    for (const Case& c : cases) EXPECT_EQ(DtdText(c.record), c.text);
}

// The steps share t.txt: the first write puts A and B there, and each failure after it must leave
// that text in place.
TEST_F(TextOutTest, TextFilesReplaceTheirTargetOnlyWhenComplete) {
    EXPECT_EQ(WriteTextLines(nullptr, {"A", "B"}, Path("t.txt")), 0);
    EXPECT_EQ(ReadFile(Path("t.txt")), "A\r\nB\r\n");

    // A failed write leaves the old file as it was and says so.
    plat::fault::fail_write_after(2);
    EXPECT_EQ(WriteTextLines(nullptr, {"NEW1", "NEW2"}, Path("t.txt")), -1);
    plat::fault::clear();
    EXPECT_EQ(LastText(), "Cannot create the file.\nThere may be insufficient free disk space.\n" +
                              Path("t.txt"));
    EXPECT_EQ(ReadFile(Path("t.txt")), "A\r\nB\r\n");

    // A read-only target is named and kept.
    for (auto [error, message] : {std::pair{5u, IDS_READ_ONLY_FILE}, {32u, IDS_BUSY_FILE}}) {
        // Error 5 stands for access denied and has to give the read-only message; 32, a sharing
        // violation, gives the busy one.
        plat::fault::fail_open(Path("t.txt"), error);
        EXPECT_EQ(WriteTextLines(nullptr, {"C"}, Path("t.txt")), -1);
        plat::fault::clear();
        EXPECT_EQ(LastText(), FormatResString(message, Path("t.txt")));
        EXPECT_EQ(ReadFile(Path("t.txt")), "A\r\nB\r\n");
    }

    // A file that cannot be made is reported too.
    EXPECT_EQ(WriteTextLines(nullptr, {"C"}, Path("no/such/t.txt")), -1);
    EXPECT_EQ(LastText(), FormatResString(IDS_CANNOT_CREATE_FILE, Path("no/such/t.txt")));
    EXPECT_EQ(WriteTextLines(nullptr, {"C"}, ""), -1);

    // The writers consume their lists on every path.
    CobolCopyList list;
    CHVLCommonInfo::SetCobolCopyLayAttInf(0, 0, "F", "X", "", 2, 0, 0, list);
    // The empty path makes the write fail, yet the list is empty afterwards: to try again, a
    // caller has to build the records anew.
    EXPECT_EQ(WriteCobolCopy(nullptr, list, "", "REC"), -1);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace hvl
