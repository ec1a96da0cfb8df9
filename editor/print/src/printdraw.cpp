// Drawing one page of a print job on its grid of character cells.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "hvcommon/fileio.h"
#include "itemconv/codeconv.h"
#include "print/printjob.h"

namespace editor {

namespace {

// Upper bound in bytes of a joined dump line; DumpLine also keeps below the size of the record
// buffer.
constexpr size_t kDumpLineLimit = 32770;

// The format must take exactly one int; a result longer than 31 characters is cut.
std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The words fit the seven cells that RecordColumns reserves, leaving at least one blank. The bits
// are tested in order, so a record flagged both deleted and updated shows "Delete".
const char* StatusWord(int status) {
    if (status == 0) return "      ";
    if (status & kStatusDelete) return "Delete";
    if (status & kStatusAdd) return "Add   ";
    if (status & kStatusInsert) return "Insert";
    if (status & kStatusUpdate) return "Update";
    return "Error";
}

// The text laid over blanks of length bytes.
std::string OverBlanks(std::string text, size_t length) {
    // Text already longer than length is returned whole, not cut.
    if (text.size() < length) text.append(length - text.size(), ' ');
    return text;
}

}  // namespace

// Scans from the start because a second byte may itself lie in the lead range. The bytes 83 83
// form one whole character and give 0; 83 alone gives 1.
int ClPrintJob::IsLeadByteCut(const std::string& text) {
    bool lead = false;
    for (const unsigned char b : text) {
        if (lead)
            lead = false;
        else
            lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    }
    return lead ? 1 : 0;
}

// Using cellWidth as the advance keeps byte k of a text k cells to the right of atX, which the
// column arithmetic in this file relies on. Empty text makes no device call.
void ClPrintJob::DrawFixedPitch(PrintDevice& dc, int atX, int atY, const std::string& text) {
    if (text.empty()) return;
    dc.TextOut(atX, atY, text, cellWidth);
}

// Loads the page's records, picks the column page and draws from the top down. The drawing steps
// share x and y: the header, heading or scale and records each leave y where the next one starts,
// so their order matters.
void ClPrintJob::OnPrint(PrintDevice& dc, PrintInfo& info) {
    if (error) return;
    if (!GetPrintSellData(info)) {
        info.continuePrinting = false;
        return;
    }
    dc.SetWindowOrigin(originX, originY);
    x = y = 0;
    dc.SelectFont(doc_.printLogFont);
    // Column pages repeat in a cycle. With columnPages 3, pages 1, 2, 3 and 4 give r 1, 2, 3 and
    // 1. With no column pages r stays 0, GetAt returns null and nothing is drawn.
    int r = columnPages ? info.page % columnPages : 0;
    if (r == 0) r = columnPages;
    firstColumnPage = r == 1 ? 1 : 0;
    const ClPrintpage* entry = pageList.GetAt(r);
    if (!entry) return;
    const PrintSettings& ps = doc_.print;
    if (ps.PrnHeadFlg) PrintHeader(dc);
    if (Standard()) {
        PrintItemHeading(dc, *entry);
        // Must be taken after the heading has moved y to the first record line and before the
        // records move it on; the underline pass starts from here.
        underlineY = y + cellHeight / 5;
        PrintItemRecords(dc, *entry, true);
    } else {
        PrintScale(dc, *entry);
        underlineY = y + cellHeight / 5;
        PrintDumpRecords(dc, *entry, true);
        PrintScaleLines(dc, *entry);
    }
    if (ps.PrnHeadFlg) PrintFooter(dc, info);
    // The underlines are a second walk over the same records with draw false, which moves
    // underlineY instead of y.
    if (ps.PrnLineFlg) {
        if (Standard())
            PrintItemRecords(dc, *entry, false);
        else
            PrintDumpRecords(dc, *entry, false);
    }
}

// Joins the chosen parts into one line at the top. It uses up two lines even when no part is
// chosen, and PrintScaleLines counts on that.
void ClPrintJob::PrintHeader(PrintDevice& dc) {
    const PrintSettings& ps = doc_.print;
    const tagDATAFILE_INF* ctx = doc_.Context();
    std::string text;
    if (ps.PrnFilenameSet) text += std::string(ctx->recentFile1) + "  ";
    if (ps.PrnHeadStringSet)
        text += std::string(ps.PrnHeadString, strnlen(ps.PrnHeadString, sizeof ps.PrnHeadString)) +
                "  ";
    char stamp[32];
    std::tm tm{};
    // The stamp is made from startTime, not from the clock, so pages drawn with the same startTime
    // show the same time.
    localtime_r(&startTime, &tm);
    if (ps.PrnDateSet && std::strftime(stamp, sizeof stamp, "%Y/%m/%d", &tm))
        text += std::string(stamp) + "  ";
    if (ps.PrnTimeSet && std::strftime(stamp, sizeof stamp, "%H:%M:%S", &tm)) text += stamp;
    if (text.size() > columnsPerLine) {
        text.resize(columnsPerLine);
        // Never half a character at the cut.
        if (IsLeadByteCut(text)) text.pop_back();
    }
    DrawFixedPitch(dc, x, y, text);
    y -= 2 * lineHeight;
}

// Fills the right half of the last line: the page number starts at the middle column and the code
// name ends at the right edge. With 80 columns, "- 5 -" and "EBCDIC" get 40 - 5 - 6 = 29 blanks
// between them. If both do not fit in the half, they follow each other without blanks.
void ClPrintJob::PrintFooter(PrintDevice& dc, const PrintInfo& info) {
    const PrintSettings& ps = doc_.print;
    const tagDATAFILE_INF* ctx = doc_.Context();
    const std::string a = ps.PrnPageNoSet ? "- " + std::to_string(info.page) + " -" : "";
    std::string b;
    if (ps.PrnCodeSet) {
        const char* order = ctx->Ucs2EndianMode == 0 ? "BE" : "LE";
        switch (ctx->InCodeMode) {
            case 0:
                b = "ASCII";
                break;
            case 1:
                b = ctx->EucJis8Mode ? "EUC/JIS8" : "EUC";
                break;
            case 2:
                b = "EBCDIC";
                break;
            case 3:
                if (ctx->organization == ORG_LINE_SEQUENTIAL)
                    b = ctx->LsqnUnicodeType == 0 ? std::string("Unicode/UCS2") + order
                                                  : "Unicode/UTF8";
                else
                    b = std::string("Unicode") + order;
                b += ctx->HexInterface == 0 ? "/Big Endian" : "/Little Endian";
                break;
            default:
                break;
        }
    }
    const size_t half = columnsPerLine / 2;
    std::string blanks;
    if (half > a.size() + b.size()) blanks.assign(half - a.size() - b.size(), ' ');
    // Placed from linesPerPage rather than y, so the footer stays on the last line however few
    // records were drawn.
    DrawFixedPitch(dc, static_cast<int>(half) * cellWidth,
                   -static_cast<int>(linesPerPage - 1) * lineHeight, a + blanks + b);
}

// Draws up to three lines (name, description, offset) over the item columns, then leaves one blank
// line. Returns 0 when a label is missing; the headings before it are already drawn and y still
// moves on.
int ClPrintJob::PrintItemHeading(PrintDevice& dc, const ClPrintpage& entry) {
    const PrintSettings& ps = doc_.print;
    const int desc = ShowDescription() ? 1 : 0, off = ShowOffset() ? 1 : 0;
    // The offset line moves up into the description's place when descriptions are hidden.
    const int nameY = y, descY = y - lineHeight, offY = y - (1 + desc) * lineHeight;
    x = 0;
    auto leftHeadings = [&] {
        DrawFixedPitch(dc, 0, nameY, "Item  ");
        if (desc) DrawFixedPitch(dc, 0, descY, "Desc  ");
        if (off) DrawFixedPitch(dc, 0, offY, "Offset");
        x += 8 * cellWidth;
    };
    // These conditions and the widths 8 and 7 must match RecordColumns, or the headings no longer
    // stand over their values.
    if (firstColumnPage) {
        if (ps.PrnRecNoSet) leftHeadings();
        if (ps.PrnStatusSet) {
            DrawFixedPitch(dc, x, nameY, "Status");
            x += 7 * cellWidth;
        }
    } else if (ps.PrnRecNoSet && ps.PrnRecNoAllSet == 0) {
        leftHeadings();
    }
    int result = 1;
    const int first = static_cast<int>(entry.GetFirstItem());
    const int last = static_cast<int>(entry.GetLastItem());
    const int n = static_cast<int>(itemCount);
    for (int i = first; i <= last; ++i) {
        const ClLabel* label = doc_.printLabels.GetByNo(i);
        if (!label) {
            result = 0;
            break;
        }
        const int w = ItemWidth(i);
        PrintCellText(false, dc, entry, i, n, nameY, label->name);
        if (desc) PrintCellText(false, dc, entry, i, n, descY, label->typeText);
        // byteOffset counts from 0, the printed offset from 1.
        if (off) PrintCellText(false, dc, entry, i, n, offY, Format(" %d", label->byteOffset + 1));
        const int start = static_cast<int>(entry.GetStartColumn());
        // Two blank cells separate items. An item continued from the page before has only w -
        // start + 1 columns left: with w 20 and start 11 that is 10, plus 2 makes 12, which is w -
        // start + 3.
        x += (i == first && start ? w - start + 3 : w + 2) * cellWidth;
    }
    y -= (2 + desc + off) * lineHeight;
    return result;
}

// Gives the cell columns of the scale marks, ten apart, and in *first the number of the first
// mark. PrintScale and PrintScaleLines both use it, so numbers and vertical lines coincide.
std::vector<int> ClPrintJob::ScaleColumns(const ClPrintpage& entry, int* first) const {
    const PrintSettings& ps = doc_.print;
    const int relative = static_cast<int>(relativeWidth);
    int left = 0;
    if (firstColumnPage)
        left = (ps.PrnRecNoSet ? 8 : 0) + relative;
    else if (ps.PrnRecNoSet && ps.PrnRecNoAllSet == 0)
        left = 8;
    int s = static_cast<int>(entry.GetStartColumn());
    // Start columns also count the relativeWidth columns in front of the record's data; the scale
    // numbers only the data.
    if (s && relative) s -= relative;
    int d = 0;
    *first = 0;
    // A continued page begins at the next multiple of ten. With start 73 and no relative width,
    // rem is 2, d is 8 and *first is 80, so the mark stands 8 cells in from the left edge.
    if (s) {
        const int rem = (s - 1) % 10;
        d = rem ? 10 - rem : 0;
        *first = d + s - 1;
    }
    std::vector<int> columns;
    // With 80 columns, left 8 and d 8 this is 64 / 10 + 1 = 7 marks, in columns 16 to 76.
    const int count = (static_cast<int>(columnsPerLine) - (left + d)) / 10 + 1;
    for (int k = 0; k < count && left + d + 10 * k >= 0; ++k) columns.push_back(left + d + 10 * k);
    return columns;
}

void ClPrintJob::PrintScale(PrintDevice& dc, const ClPrintpage& entry) {
    int number = 0;
    const std::vector<int> columns = ScaleColumns(entry, &number);
    for (size_t k = 0; k < columns.size(); ++k)
        DrawFixedPitch(dc, columns[k] * cellWidth, y,
                       std::to_string(number + 10 * static_cast<int>(k)));
    y -= lineHeight;
}

// The lines run from below the scale to the bottom of the record area. With a header the top lies
// three lines down (two for the header, one for the scale) and the bottom stops above the footer
// line.
void ClPrintJob::PrintScaleLines(PrintDevice& dc, const ClPrintpage& entry) {
    int number = 0;
    const int lines = static_cast<int>(linesPerPage);
    const bool head = doc_.print.PrnHeadFlg != 0;
    const int bottom = -(head ? lines - 1 : lines) * lineHeight;
    const int top = -(head ? 3 : 1) * lineHeight;
    for (const int column : ScaleColumns(entry, &number))
        dc.Line(column * cellWidth, bottom, column * cellWidth, top);
}

// The record number and status columns of a record's line; the number of
// items the record prints.
int ClPrintJob::RecordColumns(PrintDevice& dc, const ClRecord& r, bool draw, bool status) {
    const PrintSettings& ps = doc_.print;
    // With record format 1 the number of items depends on this record's length; otherwise each
    // record has all itemCount items.
    const int n =
        doc_.GetRecFormat() == 1 ? CountPrintItems(r.recordLength) : static_cast<int>(itemCount);
    x = 0;
    auto number = [&] {
        if (draw) DrawFixedPitch(dc, x, y, Format("%06d", r.recordNo));
        // x moves on even when nothing is drawn, so the underline pass starts its items at the
        // same x as the text pass.
        x += 8 * cellWidth;
    };
    if (firstColumnPage) {
        if (ps.PrnRecNoSet) number();
        if (status && ps.PrnStatusSet) {
            if (draw) DrawFixedPitch(dc, x, y, StatusWord(r.status));
            x += 7 * cellWidth;
        }
    } else if (ps.PrnRecNoSet && ps.PrnRecNoAllSet == 0) {
        number();
    }
    return n;
}

// Walks the held records once per pass. With draw it prints values and hex lines and moves y;
// without it strokes underlines and moves underlineY. Both passes must skip the same records and
// advance x alike, or lines and text drift apart. Returns 0 if a held record cannot be fetched.
int ClPrintJob::PrintItemRecords(PrintDevice& dc, const ClPrintpage& entry, bool draw) {
    const bool hex = doc_.print.PrnHexFlg != 0;
    const int step = (hex ? 3 : 1) * lineHeight;
    // Moves from just above the first line to just above the next one. With cellHeight 10,
    // lineHeight 15 and the first line at -45, underlineY starts at -43 and becomes -58, while the
    // next line begins at -60.
    if (!draw) underlineY -= lineHeight;
    const ClRecordList& records = doc_.records;
    const bool relativeFile = doc_.GetFileOrg() == ORG_RELATIVE;
    const int first = static_cast<int>(entry.GetFirstItem());
    const int last = static_cast<int>(entry.GetLastItem());
    for (int rn = records.firstHeld; rn >= 1 && rn <= records.lastHeld; ++rn) {
        const ClRecord* r = records.GetByNo(rn);
        if (!r) return 0;
        // A skipped record takes up no line in either pass.
        if (!PrintsRecord(*r)) continue;
        const int n = RecordColumns(dc, *r, draw, true);
        // A record without the page's first item shows only the end mark, on the hex lines too.
        if (draw && firstColumnPage && !r->cells.GetByNo(first)) {
            DrawFixedPitch(dc, x, y, "<!");
            if (hex) {
                DrawFixedPitch(dc, x, y - lineHeight, "<!");
                DrawFixedPitch(dc, x, y - 2 * lineHeight, "<!");
            }
        }
        for (int i = first; i <= last && i <= n; ++i) {
            const ClLabel* label = doc_.printLabels.GetByNo(i);
            if (!label) break;
            const ClSellData* cell = r->cells.GetByNo(i);
            // Only the text pass needs the cell; underlines take their width from the label.
            if (draw && !cell) break;
            const bool relativeItem = relativeFile && i == 1 && firstColumnPage;
            const bool cut = i == n && lastItemCut;
            int bytes = label->byteLength;
            // An item running past the record's end counts only the bytes that exist: in a record
            // of 100 bytes, 10 bytes at offset 95 become 5. An item wholly past the end gets 0.
            if (!label->isRelativeNo && label->byteOffset + bytes > r->recordLength)
                bytes = std::max(r->recordLength - label->byteOffset, 0);
            if (draw) {
                std::string value = cell->GetDispText() ? cell->GetDispText() : "";
                // The last item is padded to its full width, or to the record's remaining bytes
                // when it is cut, so that the end mark shows where the record ends and not where
                // its text does.
                if (i == n)
                    value = OverBlanks(
                        value,
                        static_cast<size_t>(std::max(
                            cut ? r->recordLength - label->byteOffset : label->dispLength, 0)));
                PrintCellText(true, dc, entry, i, n, y, value);
                if (hex) {
                    MakeHexLines(cell, label, entry, nullptr, bytes, n, i);
                    // Clearing the lines also drops their end mark, so nothing is drawn below this
                    // item; the underline pass leaves it out as well.
                    if (relativeItem) hexUpper.clear(), hexLower.clear();
                    PrintHexText(dc, entry, i, n, y - lineHeight, hexUpper);
                    PrintHexText(dc, entry, i, n, y - 2 * lineHeight, hexLower);
                }
            } else if (!relativeItem) {
                PrintUnderline(dc, entry, i, underlineY, label->dispLength);
                // Goes under the second hex line. A 'K' item's hex lines are dashes as wide as its
                // display text, so its underline uses that width instead of the byte count.
                if (hex)
                    PrintUnderline(dc, entry, i, underlineY - 2 * lineHeight,
                                   label->attribute == 'K' ? label->dispLength : bytes);
            }
            const int w = ItemWidth(i);
            const int start = static_cast<int>(entry.GetStartColumn());
            x += (i == first && start ? w - start + 3 : w + 2) * cellWidth;
        }
        (draw ? y : underlineY) -= step;
    }
    return 1;
}

// Joins the raw bytes of items 1 to n into one line. It ends early at a missing cell or label, or
// at the limit.
std::string ClPrintJob::DumpLine(const ClRecord& r, int n) {
    std::string line;
    const size_t limit = std::min(kDumpLineLimit, size_t{DATAFILE_RECORD_BUFFER_SIZE - 1});
    for (int j = 1; j <= n; ++j) {
        const ClSellData* cell = r.cells.GetByNo(j);
        const ClLabel* label = doc_.printLabels.GetByNo(j);
        if (!cell || !label) break;
        int count = label->byteLength;
        if (j == n && lastItemCut) count = std::max(r.recordLength - label->byteOffset, 0);
        std::string bytes(cell->GetOrgData() ? cell->GetOrgData() : "",
                          static_cast<size_t>(std::min(count, cell->GetOrgLength())));
        // A cell holding fewer bytes than its item is filled with blanks, so the items after it
        // keep their place in the line.
        bytes.resize(static_cast<size_t>(count), ' ');
        line += bytes;
        if (line.size() >= limit) {
            line.resize(limit);
            break;
        }
    }
    return line;
}

// Treats each record as one long text that the page's start column and width cut into slices. The
// two passes work as in PrintItemRecords, but there is no status column.
int ClPrintJob::PrintDumpRecords(PrintDevice& dc, const ClPrintpage& entry, bool draw) {
    const bool hex = doc_.print.PrnHexFlg != 0;
    const int step = (hex ? 3 : 1) * lineHeight;
    if (!draw) underlineY -= lineHeight;
    const ClRecordList& records = doc_.records;
    const int i = static_cast<int>(entry.GetFirstItem());
    tagDATAFILE_INF* ctx = doc_.Context();
    for (int rn = records.firstHeld; rn >= 1 && rn <= records.lastHeld; ++rn) {
        const ClRecord* r = records.GetByNo(rn);
        if (!r) return 0;
        if (!PrintsRecord(*r)) continue;
        const int n = RecordColumns(dc, *r, draw, false);
        // A record that ends before this page's first column leaves its line empty, yet still uses
        // it up, so records stay level across the column pages. With start 145 and no relative
        // width, a record of 100 bytes is blank here.
        if (entry.GetStartColumn() <= static_cast<uint32_t>(r->recordLength) + relativeWidth) {
            const std::string line = DumpLine(*r, n);
            if (draw) {
                // A temporary 'B' label covering the whole line lets FileToDisp convert it in one
                // call.
                ClLabel text;
                text.attribute = 'B';
                text.byteLength = text.digits = text.dispLength = static_cast<int>(line.size());
                std::memset(ctx->recordBuffer, 0, DATAFILE_RECORD_BUFFER_SIZE);
                // One byte less than the buffer, which was just zeroed. The conversion writes into
                // the document's shared record buffer, so its earlier contents are lost.
                int32_t capacity = DATAFILE_RECORD_BUFFER_SIZE - 1;
                std::string shown;
                if (!line.empty() &&
                    FileToDisp(ctx, text, line.data(), static_cast<int>(line.size()),
                               ctx->recordBuffer, &capacity) == 0)
                    shown.assign(ctx->recordBuffer,
                                 strnlen(ctx->recordBuffer, DATAFILE_RECORD_BUFFER_SIZE - 1));
                // Forced to one column per byte so that text and hex digits line up; a failed
                // conversion prints blanks.
                shown = OverBlanks(shown, line.size());
                shown.resize(line.size());
                PrintCellText(true, dc, entry, i, n, y, shown);
                if (hex) {
                    MakeHexLines(nullptr, nullptr, entry, &line, static_cast<int>(line.size()), n,
                                 i);
                    // The relative columns have no hex digits. They are overwritten with blanks
                    // rather than removed, so the digits after them stay under their bytes.
                    if (firstColumnPage && relativeWidth) {
                        for (std::string* h : {&hexUpper, &hexLower})
                            std::fill_n(h->begin(), std::min<size_t>(relativeWidth, h->size()),
                                        ' ');
                    }
                    PrintHexText(dc, entry, i, n, y - lineHeight, hexUpper);
                    PrintHexText(dc, entry, i, n, y - 2 * lineHeight, hexLower);
                }
            } else {
                PrintUnderline(dc, entry, i, hex ? underlineY - 2 * lineHeight : underlineY,
                               static_cast<int>(line.size()));
            }
        }
        (draw ? y : underlineY) -= step;
    }
    return 1;
}

// Draws the part of an item's text that belongs on this page at x, without moving x. The start
// column applies to the page's first item and the part width to its last; when both are the same
// item, both apply.
void ClPrintJob::PrintCellText(bool value, PrintDevice& dc, const ClPrintpage& entry, int i, int n,
                               int atY, const std::string& text) {
    const size_t len = text.size();
    const size_t s = entry.GetStartColumn();
    size_t q = entry.GetPartWidth();
    const bool single = entry.GetFirstItem() == entry.GetLastItem();
    // Without a part width a lone item is still limited to one line's columns.
    if (single && q == 0) q = columnsPerLine;
    // Bytes from..from+count, one more when the cut would split a character.
    auto front = [&](size_t from, size_t count, bool* toEnd) {
        size_t end = std::min(len, from + count);
        // For "AB" and a double-byte character, a count of 3 would end on the lead byte, so 4
        // bytes are printed. The next page starts at column 4, where leadFix replaces the second
        // byte with a blank.
        if (end < len && IsLeadByteCut(text.substr(0, end))) ++end;
        *toEnd = end >= len;
        return from < end ? text.substr(from, end - from) : std::string();
    };
    // A character cut at the start of this page was printed whole on the
    // page before: its second byte becomes a blank.
    auto leadFix = [&](std::string part) {
        if (s > 1 && !part.empty() && IsLeadByteCut(text.substr(0, s - 1))) part[0] = ' ';
        return part;
    };
    std::string part;
    bool toEnd = true;
    if (single) {
        if (s) {
            if (s - 1 < len) part = leadFix(front(s - 1, q, &toEnd));
        } else {
            part = front(0, q, &toEnd);
        }
    } else if (static_cast<uint32_t>(i) == entry.GetFirstItem()) {
        if (!s)
            part = text;
        else if (s - 1 < len)
            part = leadFix(text.substr(s - 1));
    } else if (static_cast<uint32_t>(i) == entry.GetLastItem()) {
        part = q ? front(0, q, &toEnd) : text;
    } else {
        part = text;
    }
    // Only record values get the end mark, and only on the page holding the end of the last item;
    // toEnd stays true where the text runs on uncut.
    if (value && i >= n && toEnd && !part.empty()) part += "<!";
    DrawFixedPitch(dc, x, atY, part);
}

// Fills hexUpper and hexLower with the first and second hex digit of each byte, so byte 41 shows 4
// above 1 in a single column. Item layout passes a cell and its label, dump layout passes the
// joined bytes with both null. The result stays in the members until the next call and must be
// printed before it.
void ClPrintJob::MakeHexLines(const ClSellData* cell, const ClLabel* label,
                              const ClPrintpage& entry, const std::string* bytes, int count, int n,
                              int i) {
    hexUpper.clear();
    hexLower.clear();
    const tagDATAFILE_INF* ctx = doc_.Context();
    if (cell && label && label->attribute == 'K') {
        hexUpper.assign(static_cast<size_t>(std::max(label->dispLength, 0)), '-');
        hexLower = hexUpper;
    } else {
        std::string data;
        if (cell && cell->GetOrgData())
            data.assign(cell->GetOrgData(),
                        static_cast<size_t>(std::min(count, cell->GetOrgLength())));
        else if (bytes)
            data = bytes->substr(0, static_cast<size_t>(std::max(count, 0)));
        // Swaps each byte pair when the data's byte order differs from the one chosen for hex, so
        // 30 42 is shown as 42 30. An odd last byte stays in place.
        if (cell && label && (label->attribute == 'I' || label->attribute == 'J') &&
            ctx->InCodeMode == 3 && ctx->Ucs2EndianMode != ctx->HexInterface) {
            for (size_t k = 0; k + 1 < data.size(); k += 2) std::swap(data[k], data[k + 1]);
        }
        std::string hex(data.size() * 2 + 1, '\0');
        HVBytesToHex(static_cast<int32_t>(data.size()),
                     reinterpret_cast<const unsigned char*>(data.data()), hex.data());
        for (size_t k = 0; k < data.size(); ++k) {
            hexUpper += hex[2 * k];
            hexLower += hex[2 * k + 1];
        }
    }
    bool reachesEnd = true;
    // A lone item is sliced here, since PrintHexText cuts only pages with several items. With 80
    // columns, a reserve of 8 and start 73, digits 73 to 144 fit; an item of 100 bytes then
    // reaches its end.
    if (entry.GetFirstItem() == entry.GetLastItem()) {
        const size_t s = entry.GetStartColumn();
        const size_t from = s ? s - 1 : 0;
        const size_t room =
            static_cast<size_t>(std::max(static_cast<int>(columnsPerLine) - PageReserve(), 0));
        const size_t len = hexUpper.size();
        reachesEnd = from + room >= len;
        hexUpper = from < len ? hexUpper.substr(from, room) : std::string();
        hexLower = from < len ? hexLower.substr(from, room) : std::string();
    }
    // With several items on the page the last one is marked even if it continues on the next page;
    // PrintHexText then cuts the mark off.
    const bool mark = !cell && !label
                          ? reachesEnd
                          : i >= n && (entry.GetFirstItem() != entry.GetLastItem() || reachesEnd);
    if (mark) {
        hexUpper += "<!";
        hexLower += "<!";
    }
}

// Expects a line from MakeHexLines, whose last two characters are the end mark when i is the last
// item.
void ClPrintJob::PrintHexText(PrintDevice& dc, const ClPrintpage& entry, int i, int n, int atY,
                              const std::string& line) {
    const size_t len = line.size();
    const size_t s = entry.GetStartColumn();
    const size_t q = entry.GetPartWidth();
    const size_t mark = i >= n ? 2 : 0;
    std::string part = line;
    if (entry.GetFirstItem() != entry.GetLastItem()) {
        if (static_cast<uint32_t>(i) == entry.GetFirstItem()) {
            // Draws nothing if only the mark would remain: with start 11 and 10 digits plus the
            // mark, 10 + 2 is not below 12.
            if (s) part = s - 1 + mark < len ? line.substr(s - 1) : std::string();
        } else if (static_cast<uint32_t>(i) == entry.GetLastItem()) {
            // The part width counts digits without the mark. If it covers all of them (width 10,
            // length 12) the line is kept whole with its mark; width 6 leaves six digits.
            if (q && !(mark && q + mark == len)) part = line.substr(0, std::min(q, len));
        }
    }
    DrawFixedPitch(dc, x, atY, part);
}

void ClPrintJob::PrintUnderline(PrintDevice& dc, const ClPrintpage& entry, int i, int atY,
                                int length) {
    const int s = static_cast<int>(entry.GetStartColumn());
    const int q = static_cast<int>(entry.GetPartWidth());
    int visible = length;
    // Columns left from the start column on: length 20 and start 11 leave 10. Zero or less means
    // the item ended on an earlier page, and no line is drawn.
    const int rest = s ? length - s + 1 : length;
    if (entry.GetFirstItem() == entry.GetLastItem())
        visible = q ? std::min(q, rest) : rest;
    else if (static_cast<uint32_t>(i) == entry.GetFirstItem())
        visible = rest;
    else if (static_cast<uint32_t>(i) == entry.GetLastItem())
        visible = q ? std::min(q, length) : length;
    if (visible <= 0) return;
    int from = x;
    // In the dump layout the line skips the relative columns. Only its left end moves; the right
    // end is still counted from x.
    if (!Standard() && firstColumnPage && relativeWidth)
        from += static_cast<int>(relativeWidth) * cellWidth;
    dc.Line(from, atY, x + visible * cellWidth, atY);
}

}  // namespace editor
