/*
 * Serves two jobs around the record data. The first keeps slot headers in the work file and the
 * records in memory in step: WriteDeleteMarks carries lengths and statuses to the file,
 * ReadSlotStatuses brings statuses back. The second writes generation control files:
 * GenerationItems picks the labels, MakeGenerationHeader gathers paths and layout numbers from the
 * context, and WriteGenerationFile lays both out as fixed binary fields. Failures come back as
 * nonzero codes.
 */
#include "editor/recordops.h"

#include <algorithm>
#include <cstring>

#include "layanalyze/layanalyze.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace editor {

namespace {

bool OpenSlots(plat::File& f, const std::string& path, bool write) {
    return f.open(path, write ? plat::Access::kReadWrite : plat::Access::kRead,
                  plat::Share::kDenyWrite, plat::Disposition::kOpenExisting);
}

int CheckRange(const ClWorkFile& wf, uint32_t first, uint32_t last) {
    // Record numbers start at 1 and last is inclusive, so an empty list fails here for whatever
    // range is asked.
    if (first == 0 || last < first || last > wf.RecordCount()) return kOutOfRange;
    if (wf.GetWorkFileName().empty()) return 501;
    return 0;
}

}  // namespace

// Rewrites the headers of modified records and leaves the record bytes in the slots alone. The
// modified flags are cleared after the file has closed without error, so a failed run leaves them
// set and can be repeated.
int WriteDeleteMarks(ClWorkFile& wf, ClRecordList& list, uint32_t first, uint32_t last) {
    if (const int rc = CheckRange(wf, first, last)) return rc;
    plat::File f;
    if (!OpenSlots(f, wf.GetWorkFileName(), true)) return 502;
    const uint32_t S = wf.SlotSize();
    unsigned char header[kSlotHeaderSize];
    std::vector<ClRecord*> written;
    for (uint32_t r = first; r <= last; ++r) {
        ClRecord* rec = list.GetByNo(static_cast<int>(r));
        if (!rec || !rec->modified) continue;
        const int64_t at = ClWorkFile::SlotPosition(r, S);
        // The header is read first because the fields not set below have to go back as they were.
        if (f.seek(at) < 0 || !f.read_exact(header, kSlotHeaderSize)) return 503;
        SlotHeader h = GetSlotHeader(header);
        h.length = static_cast<uint32_t>(rec->recordLength);
        // A record marked deleted keeps the other bits its slot carries.
        h.status = rec->status == kStatusDelete ? (h.status | kStatusDelete)
                                                : static_cast<uint32_t>(rec->status);
        PutSlotHeader(header, h);
        // The read moved the file position past the header, so it is set back before the write.
        if (f.seek(at) < 0) return 503;
        if (!f.write(header, kSlotHeaderSize)) return plat::last_error() == 112 ? 505 : 504;
        written.push_back(rec);
    }
    if (!f.close()) return 504;
    for (ClRecord* rec : written) rec->modified = 0;
    return 0;
}

int ReadSlotStatuses(ClWorkFile& wf, ClRecordList& list, uint32_t first, uint32_t last) {
    if (const int rc = CheckRange(wf, first, last)) return rc;
    plat::File f;
    if (!OpenSlots(f, wf.GetWorkFileName(), false)) return 502;
    const uint32_t S = wf.SlotSize();
    unsigned char header[kSlotHeaderSize];
    for (uint32_t r = first; r <= last; ++r) {
        ClRecord* rec = list.GetByNo(static_cast<int>(r));
        if (!rec) continue;
        if (f.seek(ClWorkFile::SlotPosition(r, S)) < 0 || !f.read_exact(header, kSlotHeaderSize))
            return 503;
        rec->status = static_cast<int>(GetSlotHeader(header).status);
        // The status now equals the one in the slot, so there is nothing left to write for this
        // record.
        rec->modified = 0;
    }
    return 0;
}

}  // namespace editor

// Generation control files.

namespace editor {

namespace {

// Stores the value low byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0.
void Put32(std::vector<unsigned char>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] =
            static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

// Copies text into a zero-ended field of size bytes: at most limit bytes,
// never ending inside a double-byte character.
void PutText(std::vector<unsigned char>& b, size_t at, size_t size, const std::string& text,
             size_t limit) {
    size_t n = 0;
    // One byte of the field is held back for the ending zero, which the caller's zero-filled
    // buffer already supplies.
    const size_t most = std::min(limit, size - 1);
    while (n < text.size()) {
        const auto c = static_cast<unsigned char>(text[n]);
        const size_t width = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        if (n + width > most || n + width > text.size()) break;
        n += width;
    }
    std::memcpy(b.data() + at, text.data(), n);
}

}  // namespace

// The two tables run in parallel, so a letter added to one needs its code at the same place in the
// other. 'M' stands at index 7 and gives 13. Letters outside the table give 0.
int GenerationAttributeCode(int letter) {
    static const char kLetters[] = "ABCDEFGMNOPQRSTWXY";
    static const int kCodes[] = {1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 20, 21, 19, 22, 25};
    // strchr also finds the string's own terminator, so a letter of 0 would index past the last
    // code.
    if (letter == 0) return 0;
    const char* at = std::strchr(kLetters, letter);
    return at ? kCodes[at - kLetters] : 0;
}

// Picks the labels a generation file lists, in label order. The relative number, excluded labels
// and groups are passed over. With describe set, an item also needs an attribute code.
std::vector<const ClLabel*> GenerationItems(const ClLabelList& labels, int recordLength,
                                            bool describe) {
    std::vector<const ClLabel*> items;
    for (int no = 1; no <= labels.Count(); ++no) {
        const ClLabel* l = labels.GetByNo(no);
        if (l->isRelativeNo || l->excluded) continue;
        if (!l->isDataItem) continue;
        // The first data item that runs past the record ends the list, even if a later one would
        // fit.
        if (describe && l->byteOffset + l->byteLength > recordLength) break;
        const bool national = l->attribute == 'I' || l->attribute == 'J';
        // 'I' and 'J' have no code in the table, so they are let through by name, and just for the
        // short form.
        if (GenerationAttributeCode(l->attribute) == 0 && (describe || !national)) continue;
        items.push_back(l);
    }
    return items;
}

// The file is a header of 1020 bytes followed by one entry per item, 136 bytes when described and
// 4 otherwise. Two described items make 1020 + 272 = 1292 bytes. Everything is built in memory
// first, so the file is written in one call.
int WriteGenerationFile(const std::string& path, const GenerationHeader& header,
                        const std::vector<const ClLabel*>& items, bool describe) {
    std::vector<unsigned char> bytes(1020, 0);
    Put32(bytes, 0, header.word0);
    Put32(bytes, 4, 1);
    Put32(bytes, 8, 1);
    Put32(bytes, 12, header.formatCount);
    Put32(bytes, 16, header.formatIndex);
    Put32(bytes, 20, static_cast<int32_t>(items.size()));
    PutText(bytes, 24, 256, header.companion, 255);
    PutText(bytes, 280, 256, header.format, 255);
    PutText(bytes, 536, 256, header.workFolder, 255);
    for (const ClLabel* l : items) {
        // Entries are addressed by offset rather than by pointer, because the resize may move the
        // buffer. New bytes start as zeros, which ends the texts and fills the gaps between
        // fields.
        const size_t at = bytes.size();
        bytes.resize(at + (describe ? 136 : 4), 0);
        Put32(bytes, at, l->itemId);
        if (!describe) continue;
        PutText(bytes, at + 4, 64, l->name, 62);
        PutText(bytes, at + 68, 28, l->typeText, 27);
        Put32(bytes, at + 96, GenerationAttributeCode(l->attribute));
        Put32(bytes, at + 100, l->signChar == 'S' ? 1 : 0);
        Put32(bytes, at + 104, l->dispLength);
        Put32(bytes, at + 108, l->digits);
        Put32(bytes, at + 112, l->scale);
        Put32(bytes, at + 120, 1);
    }
    plat::File f;
    if (!f.open(path, plat::Access::kWrite, plat::Share::kDenyWrite,
                plat::Disposition::kCreateAlways))
        return 502;
    const bool ok = f.write(bytes.data(), bytes.size());
    // close stands first in the test so that it runs even after a failed write. A file that was
    // not completed is deleted rather than left behind.
    if (!(f.close() && ok)) {
        plat::delete_file(path);
        return 505;
    }
    return 0;
}

std::string InFolder(const char* folder, const std::string& name) {
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

std::string GenerationBase(const tagDATAFILE_INF* ctx) {
    const std::string name = ctx->testCaseFileName ? ctx->testCaseFileName : "";
    // Drops the last four characters, taken as the extension: "CASE.TST" gives "CASE". A shorter
    // name gives an empty base.
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string GeneratedLogPath(const tagDATAFILE_INF* ctx) {
    return InFolder(ctx->workFolder, "~" + GenerationBase(ctx) + ".log");
}

GenerationHeader MakeGenerationHeader(const tagDATAFILE_INF* ctx, int32_t word0) {
    GenerationHeader h;
    h.word0 = word0;
    // Without an analysis table the two layout numbers keep the values a new header starts with.
    if (const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable)) {
        h.formatCount = table->layoutCount;
        h.formatIndex = table->layoutIndex;
    }
    h.companion = InFolder(ctx->workFolder, "~" + GenerationBase(ctx) + ".CSV");
    h.format = InFolder(ctx->testCasePath, GenerationBase(ctx) + ".LDF");
    h.workFolder = ctx->workFolder ? ctx->workFolder : "";
    return h;
}

}  // namespace editor
