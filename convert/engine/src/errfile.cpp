// The conversion error file: a text report of a run's conversion errors, by
// character code, by item and record by record. Lines end CR LF and are cut
// at 310 characters. The first input of a job creates the file; later inputs
// append their reports after an empty line.
//
//   *** Vesna Converter conversion error file ***
//   Default folder : <CURRENT-DIR>
//   Input file : <IN-FNAME>
//   Layout definition file : <LAYOUT-FILE>          (data mode)
//   Conversion error count : <total>
//   [Code conversion error] Count in (), (*) for more than 100
//   41( 2),42( *)                                   (11 codes a line)
//   8140( 1)                                        (8 codes a line)
//   <empty line>
//   [Error items] Item No:Item name:Attribute(More than 100 errors)   (data mode)
//   3:NAME:N( 1)
//   <empty line>
//   [Error details] Record number-Position  Error contents Item No:Item name:Attribute
//   7-21 Code conversion error (0x8140) 3:NAME:N
//   9-0 External entity not read (&name;)           (XML input: its text is
//                                                    not read, the record has none)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "hvcommon/message.h"
#include "run.h"

namespace convcore {

namespace {

// Two of these texts are printf formats with one %s, for the hex code and the entity name; the
// others hold no conversion. WriteErrorFile passes the others through "%s", so a new kind that
// carries an argument needs its own branch there. An unknown kind gives an empty text.
const char* KindText(uint8_t kind) {
    switch (kind) {
        case kErrCode:
            return "Code conversion error (0x%s)";
        case kErrNumeric:
            return "Numeric error";
        case kErrSign:
            return "Sign error";
        case kErrOverflow:
            return "Area overflow";
        case kErrMask:
            return "Mask Option - Data check error.";
        case kErrEntity:
            return "External entity not read (&%s;)";
        default:
            return "";
    }
}

}  // namespace

// Returns 0, or -1 once the failure has been shown to the job's owner. It only reads the counters
// and entries that the run left in work, so it must be called after the input has been converted
// and before they are reset.
int WriteErrorFile(HVConvInfo* job, HVRunWork* work, int firstFile) {
    RunState& run = Run();
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    // With errors going to stderr, job->errFile may be empty, and firstFile has no effect: nothing
    // is created or appended, and no separating line is written.
    const bool toStderr = HVGetBatchInfo()->errorsToStderr == 1;
    if (toStderr) {
        HVCopyText(file.path, sizeof file.path, "stderr");
        if (HVOpenStdHandle(&file, HV_STD_ERROR) != 0) {
            HVFileError(job->owner, &file);
            return -1;
        }
    } else {
        if (job->errFile[0] == '\0') {
            HVMessageBox(job->owner, 221, nullptr);
            return -1;
        }
        HVCopyText(file.path, sizeof file.path, job->errFile);
        int r = firstFile ? HVCreateWrite(&file) : HVOpenAppend(&file);
        if (r != 0) {
            HVFileError(job->owner, &file);
            return -1;
        }
    }
    bool ok = true;
    // After the first failed write the later calls do nothing. The sections below can therefore
    // run on without checks, and the failure is reported once, at the end.
    auto line = [&](const std::string& text) {
        if (ok && HVWriteLine(&file, text.c_str()) != 0) ok = false;
    };
    char buffer[400];
    const bool dataMode = job->fileMode == 0;
    if (!firstFile && !toStderr) line("");
    line("*** Vesna Converter conversion error file ***");
    std::snprintf(buffer, sizeof buffer, "Default folder : %s ", job->currentDir);
    line(buffer);
    std::snprintf(buffer, sizeof buffer, "Input file : %s ", job->in.fileName);
    line(buffer);
    if (dataMode) {
        std::snprintf(buffer, sizeof buffer, "Layout definition file : %s", job->layoutFile);
        line(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "Conversion error count : %d",
                  static_cast<int>(run.totalErrors));
    line(buffer);

    // The heading and its closing empty line appear only if at least one single-byte or
    // double-byte code has a count.
    bool anyCode = false;
    for (uint8_t c : work->sbErrors) anyCode |= c != 0;
    for (uint8_t c : work->dbErrors) anyCode |= c != 0;
    if (anyCode) {
        line("[Code conversion error] Count in (), (*) for more than 100");
        std::string text;
        int onLine = 0;
        for (int b = 0; b < 256; ++b) {
            int n = work->sbErrors[b];
            if (n == 0) continue;
            // Two digits are the width of the count, so 99 still prints as a number and 100 or
            // more as an asterisk: 41(99), then 41( *).
            if (n >= 100) {
                std::snprintf(buffer, sizeof buffer, "%02X( *)", b);
            } else {
                std::snprintf(buffer, sizeof buffer, "%02X(%2d)", b, n);
            }
            if (onLine > 0) text += ",";
            text += buffer;
            // Eleven entries of 6 characters and ten commas make a line of 76 characters. The
            // comma is put before an entry, so a full line does not end in one.
            if (++onLine == 11) {
                line(text);
                text.clear();
                onLine = 0;
            }
        }
        // Writes the last, partly filled line. After exactly 11 or 22 codes onLine is 0 here, and
        // no stray empty line comes out.
        if (onLine > 0) line(text);
        text.clear();
        onLine = 0;
        int entries = 0;
        bool more = false;
        // The index is the double-byte code itself, first byte high, so bytes 81 40 are counted at
        // 0x8140.
        for (size_t b = 0; b < 65536; ++b) {
            int n = work->dbErrors[b];
            if (n == 0) continue;
            // Tested after the zero counts are skipped, so "(Continue)" means that a 1000th code
            // really exists. With exactly 999 codes the list ends without it, after 124 full lines
            // and one of 7 codes.
            if (entries == 999) {
                more = true;
                break;
            }
            ++entries;
            if (n >= 100) {
                std::snprintf(buffer, sizeof buffer, "%04X( *)", static_cast<unsigned>(b));
            } else {
                std::snprintf(buffer, sizeof buffer, "%04X(%2d)", static_cast<unsigned>(b), n);
            }
            if (onLine > 0) text += ",";
            text += buffer;
            if (++onLine == 8) {
                line(text);
                text.clear();
                onLine = 0;
            }
        }
        if (onLine > 0) line(text);
        if (more) line("(Continue)");
        line("");
    }
    // Builds "3:NAME:N" from a layout index counted from 0 and an item number counted from 1. A
    // pair outside the job's layouts gives an empty text, so callers need not check first. An
    // attribute of 0 prints as a blank.
    auto itemPart = [&](int16_t layoutIndex, int16_t itemNumber) -> std::string {
        if (itemNumber <= 0 || layoutIndex < 0 || layoutIndex >= job->mlayout.count) return "";
        const tagLAYOUT& l = job->mlayout.entries[layoutIndex].layout;
        if (itemNumber > l.itemCount) return "";
        const tagLAYITEM& it = l.items[itemNumber - 1];
        char name[HV_NAME_SIZE];
        HVCopyField(name, sizeof name, it.name, sizeof it.name);
        char text[HV_NAME_SIZE + 32];
        std::snprintf(text, sizeof text, "%d:%s:%c", itemNumber, name,
                      it.in.attribute ? it.in.attribute : ' ');
        return text;
    };
    if (dataMode) {
        line("[Error items] Item No:Item name:Attribute(More than 100 errors)");
        int lines = 0;
        bool stop = false;
        // The break at the limit leaves only the inner loop; stop ends this one too, so
        // "(Continue)" is written once.
        for (int32_t e = 0; e < job->mlayout.count && !stop; ++e) {
            const tagLAYOUT& l = job->mlayout.entries[e].layout;
            // The counters of all layouts lie in one array. If firstItem[1] is 3, the second item
            // of layout 1 (k = 1) has counter 4. Without the table the offset is 0.
            const int32_t first = job->mlayout.firstItem ? job->mlayout.firstItem[e] : 0;
            for (int32_t k = 0; k < l.itemCount; ++k) {
                size_t counter = static_cast<size_t>(first + k);
                // An item beyond the end of the counter array is treated as having no errors.
                if (counter >= work->itemErrors.size() || work->itemErrors[counter] == 0) continue;
                if (lines == 999) {
                    line("(Continue)");
                    stop = true;
                    break;
                }
                ++lines;
                int n = work->itemErrors[counter];
                std::string text = itemPart(static_cast<int16_t>(e), static_cast<int16_t>(k + 1));
                if (n >= 100) {
                    text += "(*)";
                } else {
                    std::snprintf(buffer, sizeof buffer, "(%2d)", n);
                    text += buffer;
                }
                line(text);
            }
        }
        line("");
    }
    if (work->stored > 0) {
        line(dataMode ? "[Error details] Record number-Position  Error contents Item No:Item "
                        "name:Attribute"
                      : "[Error details] Record number-Position  Error contents");
        // The loop is held to both the stored count and the vector's real size, so a count larger
        // than the vector cannot index past its end.
        const int32_t count =
            std::min<int32_t>(work->stored, static_cast<int32_t>(work->entries.size()));
        for (int32_t k = 0; k < count; ++k) {
            const HVErrorEntry& e = work->entries[static_cast<size_t>(k)];
            char kind[320];
            if (e.kind == kErrCode) {
                // Two digits for each byte of the code and the closing zero; codeLength must not
                // exceed the size of the code array.
                char hex[2 * sizeof e.code + 1];  // a four-byte UTF-8 character too
                HVBytesToHex(e.codeLength, e.code, hex);
                std::snprintf(kind, sizeof kind, KindText(e.kind), hex);
            } else if (e.kind == kErrEntity) {
                // For an entity error the four code bytes are no character but an index into
                // entityNames, lowest byte first: 2C 01 00 00 is 0x012C, entry 300. An index past
                // the end prints an empty name.
                const size_t place = static_cast<size_t>(e.code[0]) | size_t{e.code[1]} << 8 |
                                     size_t{e.code[2]} << 16 | size_t{e.code[3]} << 24;
                const char* name =
                    place < work->entityNames.size() ? work->entityNames[place].c_str() : "";
                std::snprintf(kind, sizeof kind, KindText(e.kind), name);
            } else {
                std::snprintf(kind, sizeof kind, "%s", KindText(e.kind));
            }
            // kind holds at most 319 characters, a longer entity name being cut, so two numbers of
            // up to 11 characters and the separators still fit in buffer.
            std::snprintf(buffer, sizeof buffer, "%d-%d %s ", e.record, e.position, kind);
            // Item 0 marks an error that belongs to no item. The item part is joined as a string,
            // so the size of buffer does not limit it.
            line(std::string(buffer) + (e.item != 0 ? itemPart(e.layout, e.item) : ""));
        }
    }
    if (toStderr) {
        // For stderr only the writes decide the result; that of the close is not used.
        if (!ok) HVFileError(job->owner, &file);
        HVCloseFile(&file);
        return ok ? 0 : -1;
    }
    if (!ok) {
        HVFileError(job->owner, &file);
        HVCloseFile(&file);
        return -1;
    }
    // A failed close makes the whole report fail, because buffered lines may reach the disk only
    // at this point.
    if (HVCloseFile(&file) != 0) {
        HVFileError(job->owner, &file);
        return -1;
    }
    return 0;
}

}  // namespace convcore
