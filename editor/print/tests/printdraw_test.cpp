// Drawing pages of a print job, read back from a recording device as lines
// of character cells.
#include <gtest/gtest.h>

#include "print_fixture.h"

namespace {

using prtest::Item;

// Draws single pages from hand-built records and compares them with text, so that a layout error
// shows up as shifted characters. A test sets the print options, builds items, records and cells,
// marks the held records with Hold and calls PrintPage. That lays the job out, draws one page and
// returns the lines Screen rebuilds from the recorded text calls. Screen divides by the job's line
// height, so a layout has to come before it. Underlines and vertical lines are not part of that
// text; tests check them in device units through dev.lines.
class Draw : public prtest::PrintFixture {
  protected:
    // Lays the job out on a sheet and draws page p of records first..last
    // as they are held now; the page as text lines.
    std::vector<std::string> PrintPage(int columns, int lines, int p) {
        Sheet(columns, lines);
        // Emptied first, so that a second call in one test does not start from the column pages of
        // the first.
        job.pageList.RemoveAll();
        job.SetPageLayout(dev, info);
        EXPECT_EQ(job.error, 0);
        dev.Clear();
        info.page = p;
        // Marks page p as loaded already, so that OnPrint draws the records held in memory with
        // the cells the test gave them.
        job.loadedPage = p;
        job.OnPrint(dev, info);
        return Screen();
    }
    std::vector<std::string> Screen() const {
        std::vector<std::string> out;
        const int lh = job.lineHeight;
        for (const auto& t : dev.texts) {
            EXPECT_EQ(t.advance, dev.cell.width);
            EXPECT_EQ(t.x % dev.cell.width, 0);
            EXPECT_EQ(t.y % lh, 0);
            const size_t line = static_cast<size_t>(-t.y / lh);
            const size_t col = static_cast<size_t>(t.x / dev.cell.width);
            // Lines skipped on the way stay empty strings, which is why the blank line under the
            // headings is expected as "".
            if (out.size() <= line) out.resize(line + 1);
            std::string& s = out[line];
            // Pads with blanks up to the end of this text. Where two texts overlap, the one drawn
            // later replaces the earlier one.
            if (s.size() < col + t.bytes.size()) s.resize(col + t.bytes.size(), ' ');
            s.replace(col, t.bytes.size(), t.bytes);
        }
        return out;
    }
    void Hold(int first, int last) {
        doc.records.firstHeld = first;
        doc.records.lastHeld = last;
    }
};

TEST_F(Draw, StandardPageShowsHeadingsNumbersStatusAndEndMarks) {
    Items({{"NAME", 'X', 5, 5}, {"C", 'X', 3, 3}});
    Records(6);
    // Bits as the page shows them: 1 Delete, 2 Insert, 4 Update, 8 Add, 16 Error. Records 2 and 3
    // carry two bits to fix the precedence: 1 | 8 prints Delete and 8 | 4 prints Add.
    const int statuses[] = {0, 1 | 8, 8 | 4, 2, 4, 16};
    for (int n = 1; n <= 6; ++n) {
        doc.records.GetByNo(n)->status = statuses[n - 1];
        Cells(n, {"hello", "abc"});
    }
    doc.print.PrnDelRecFlg = 1;
    Hold(1, 6);
    const std::vector<std::string> page = PrintPage(40, 20, 1);
    const std::vector<std::string> expected = {
        "Item    Status NAME   C",     "",
        "000001         hello  abc<!", "000002  Delete hello  abc<!",
        "000003  Add    hello  abc<!", "000004  Insert hello  abc<!",
        "000005  Update hello  abc<!", "000006  Error  hello  abc<!",
    };
    EXPECT_EQ(page, expected);

    // Deleted records are left out unless they are asked for.
    doc.print.PrnDelRecFlg = 0;
    // Seven lines now: headings, a blank line and five records. Record 3 moves up to index 3 but
    // keeps its own number, so numbers are not reassigned when a record is left out.
    const std::vector<std::string> live = PrintPage(40, 20, 1);
    ASSERT_EQ(live.size(), 7u);
    EXPECT_EQ(live[3], "000003  Add    hello  abc<!");
}

TEST_F(Draw, MissingCellsAndHexadecimalLines) {
    Items({{"K1", 'K', 4, 2}, {"X1", 'X', 2, 2}});
    Records(2);
    Cells(1, {"1234", "AB"});
    doc.records.GetByNo(2)->cells.Clear();  // no cells: "<!" in place of the values
    doc.print.PrnHexFlg = 1;
    Hold(1, 2);
    const std::vector<std::string> page = PrintPage(40, 20, 1);
    // Each record takes three lines: the text, then the high and the low half of each byte. "AB"
    // is 41 42, so 44 stands over 12. The K item gets dashes over its display width of 4 instead
    // of digits, and the record without cells still takes its three lines.
    const std::vector<std::string> expected = {
        "Item    Status K1    X1",   "",
        "000001         1234  AB<!", "               ----  44<!",
        "               ----  12<!", "000002         <!",
        "               <!",         "               <!",
    };
    EXPECT_EQ(page, expected);
}

TEST_F(Draw, DoubleByteCharacterAtACutPrintsWholeOnTheLeftPage) {
    // Six double-byte characters (12 bytes) on sheets of 20 columns: the
    // first sheet has 5 columns after the left block, one byte short of the
    // third character.
    doc.print.PrnStatusSet = 1;
    const std::string kanji = "\x88\x9f\x88\xa0\x88\xa1\x88\xa2\x88\xa3\x88\xa4";
    Items({{"N", 'X', 12, 12}});
    Records(1);
    Cells(1, {kanji});
    Hold(1, 1);
    job.itemCount = 1;
    std::vector<std::string> page = PrintPage(20, 20, 1);
    ASSERT_EQ(job.pageList.GetCount(), 2);
    ASSERT_EQ(page.size(), 3u);
    // The left block takes 15 of the 20 columns and the cut falls after byte 5, the first half of
    // the third character. The left sheet prints that character whole, six bytes in all, one
    // column past the sheet width.
    EXPECT_EQ(page[2], "000001         " + kanji.substr(0, 6));
    // The second sheet begins at the cut byte: a blank, then the rest.
    page = PrintPage(20, 20, 2);
    ASSERT_EQ(page.size(), 3u);
    // The left block is 8 columns here, without the status. The part starts at byte 6, the second
    // half of a character already printed, so a blank keeps its column and the text goes on with
    // byte 7.
    EXPECT_EQ(page[2], "000001   " + kanji.substr(6) + "<!");
}

TEST_F(Draw, FooterCarriesPageNumberAndCodeSet) {
    struct Case {
        int code, eucJis8, org, lsqnType, endian, hexOrder;
        const char* text;
    };
    doc.print.PrnHeadFlg = 1;
    Items({{"A", 'X', 5, 5}});
    Records(3);
    for (int n = 1; n <= 3; ++n) Cells(n, {"aaaaa"});
    for (const Case& c : {Case{2, 0, 1, 0, 0, 0, "EBCDIC"}, Case{0, 0, 1, 0, 0, 0, "ASCII"},
                          Case{1, 1, 1, 0, 0, 0, "EUC/JIS8"}, Case{1, 0, 1, 0, 0, 0, "EUC"},
                          Case{3, 0, 2, 0, 1, 0, "Unicode/UCS2LE/Big Endian"},
                          Case{3, 0, 2, 1, 0, 1, "Unicode/UTF8/Little Endian"},
                          Case{3, 0, 1, 0, 0, 0, "UnicodeBE/Big Endian"}}) {
        SCOPED_TRACE(c.text);
        // The last part of the Unicode texts follows HexInterface and not Ucs2EndianMode: endian 1
        // with hexOrder 0 gives "UCS2LE/Big Endian".
        ctx()->InCodeMode = c.code;
        ctx()->EucJis8Mode = c.eucJis8;
        ctx()->organization = c.org;
        ctx()->LsqnUnicodeType = c.lsqnType;
        ctx()->Ucs2EndianMode = c.endian;
        ctx()->HexInterface = c.hexOrder;
        // One record a page (header, headings, one line, footer): page 3.
        Hold(3, 3);
        const std::vector<std::string> page = PrintPage(80, 7, 3);
        ASSERT_EQ(page.size(), 7u);
        const std::string code = c.text;
        // The footer starts in the middle of the 80 columns and the code set ends at the right
        // edge. For "EBCDIC" that is 5 + 29 + 6 = 40 characters.
        const std::string footer = "- 3 -" + std::string(40 - 5 - code.size(), ' ') + code;
        EXPECT_EQ(page[6], std::string(40, ' ') + footer);
    }
}

TEST_F(Draw, HeaderNamesTheFileTextDateAndTime) {
    doc.print.PrnHeadFlg = 1;
    doc.print.PrnHeadStringSet = 1;
    std::strcpy(doc.print.PrnHeadString, "Monthly");
    Items({{"A", 'X', 5, 5}});
    Records(1);
    Cells(1, {"aaaaa"});
    Hold(1, 1);
    job.startTime = 0;
    Sheet(80, 20);
    job.SetPageLayout(dev, info);
    info.page = job.loadedPage = 1;
    // Set after the layout, since the stamp is read when the page is drawn. The expected text goes
    // through localtime_r as well, so the test holds in any time zone.
    job.startTime = 1700000000;  // 2023-11-14 22:13:20 UTC
    job.OnPrint(dev, info);
    const std::vector<std::string> page = Screen();
    char stamp[40];
    std::tm tm{};
    const std::time_t t = job.startTime;
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d  %H:%M:%S", &tm);
    EXPECT_EQ(page[0], std::string("DATA.DAT  Monthly  ") + stamp);
    // Cut to the line, never inside a character.
    doc.print.PrnFilenameSet = doc.print.PrnDateSet = doc.print.PrnTimeSet = 0;
    // 20 letters and one double-byte character make 22 bytes for a line of 21. Cutting at 21 would
    // leave half a character, so both of its bytes are dropped.
    std::strcpy(doc.print.PrnHeadString, "abcdefghijklmnopqrst\x88\x9f");
    dev.Clear();
    Sheet(21, 20);
    job.pageList.RemoveAll();
    job.SetPageLayout(dev, info);
    job.OnPrint(dev, info);
    EXPECT_EQ(Screen()[0], "abcdefghijklmnopqrst");
}

TEST_F(Draw, DumpFormatScaleLineAndEndMark) {
    doc.print.PrnDevideMode = 0;
    doc.print.PrnHexFlg = 1;
    Items({{"A", 'X', 5, 5}, {"B", 'X', 7, 7}});
    Records(1);
    Cells(1, {"ABCDE", "fghijkl"});
    Hold(1, 1);
    // The display text of the line comes from the context's code tables.
    job.itemCount = 2;
    Sheet(40, 20);
    job.pageList.RemoveAll();
    job.SetPageLayout(dev, info);
    info.page = job.loadedPage = 1;
    dev.Clear();
    job.OnPrint(dev, info);
    const std::vector<std::string> page = Screen();
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[0], "        0         10        20        30");
    EXPECT_EQ(page[1].substr(0, 8), "000001  ");
    EXPECT_EQ(page[1].substr(page[1].size() - 2), "<!");
    // Bytes 41 to 45 and 66 to 6C: the high halves are five 4s and seven 6s, the low halves run
    // from 1 to C. Both items form one run without a gap.
    EXPECT_EQ(page[2], "        444446666666<!");
    EXPECT_EQ(page[3], "        123456789ABC<!");
    // Vertical lines at every tenth byte from below the scale.
    ASSERT_EQ(dev.lines.size(), 4u);
    EXPECT_EQ(dev.lines[0].x1, 80);
    EXPECT_EQ(dev.lines[0].y2, -15);
    EXPECT_EQ(dev.lines[0].y1, -20 * 15);
}

TEST_F(Draw, RelativeNumberStandsBeforeTheScaleInTheDumpFormat) {
    ctx()->organization = ORG_RELATIVE;
    doc.print.PrnDevideMode = 0;
    doc.print.PrnHexFlg = 1;
    doc.print.PrnLineFlg = 1;
    Items({{"REL", 'Q', 5, 5}, {"A", 'X', 5, 5}});
    doc.printLabels.GetByNo(1)->isRelativeNo = 1;
    Records(1);
    Cells(1, {"00042", "ABCDE"});
    Hold(1, 1);
    job.relativeWidth = 5;
    const std::vector<std::string> page = PrintPage(40, 20, 1);
    ASSERT_GE(page.size(), 4u);
    // The byte positions count the data, after the relative number.
    EXPECT_EQ(page[0], "             0         10        20");
    // Data starts at column 13, after 8 columns of record number and 5 of relative number. The
    // relative number has no digits in the hexadecimal lines.
    EXPECT_EQ(page[2], "             44444<!");
    EXPECT_EQ(page[3], "             12345<!");
    // The underline starts after the relative number too.
    ASSERT_EQ(dev.lines.size(), 3u + 1u);
    // Three vertical lines (bytes 0, 10 and 20 in the 27 columns left) come first and the
    // underline last. It covers the five data bytes, 130 to 180.
    EXPECT_EQ(dev.lines.back().x1, 130);
    EXPECT_EQ(dev.lines.back().x2, 180);
}

TEST_F(Draw, UnderlinesFollowTheValuesOnEachSheet) {
    doc.print.PrnLineFlg = 1;
    doc.print.PrnStatusSet = 0;
    Items({{"A", 'X', 5, 5}, {"W", 'X', 30, 30}});
    Records(1);
    Cells(1, {"aaaaa", std::string(30, 'w')});
    Hold(1, 1);
    PrintPage(30, 20, 1);
    // Sheet 1: A at 8 (5 columns), W from 15 over the 15 columns left.
    ASSERT_EQ(job.pageList.GetCount(), 2);
    ASSERT_EQ(dev.lines.size(), 2u);
    EXPECT_EQ(dev.lines[0].x1, 80);
    EXPECT_EQ(dev.lines[0].x2, 130);
    EXPECT_EQ(dev.lines[1].x1, 150);
    EXPECT_EQ(dev.lines[1].x2, 300);
    // The record is on the third line, whose foot is at -45. A fifth of the cell height, 12 / 5 =
    // 2, lifts the underline to -43.
    const int underlineY = -2 * 15 + 12 / 5 - 15;
    EXPECT_EQ(dev.lines[0].y1, underlineY);
    PrintPage(30, 20, 2);
    ASSERT_EQ(dev.lines.size(), 1u);
    EXPECT_EQ(dev.lines[0].x1, 80);
    // The 15 columns of W that did not fit on sheet 1, now starting right after the record number.
    EXPECT_EQ(dev.lines[0].x2, 80 + 15 * 10);
}

}  // namespace
