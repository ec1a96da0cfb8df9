/*
 * Checks the folders, files, record layouts and keys used with a data file, and turns the settings
 * of an LFTestcaseInfo into display texts, context fields and a ConditionSource. The checks that
 * take a context return 1 to go on and 0 after showing a warning, whereas CheckInfoLimits returns
 * 0 for acceptable settings and a message number otherwise. InfoToContext copies lengths and codes
 * without checking their ranges, so that job rests with CheckInfoLimits. The two Unicode checks
 * read the layouts through DataItems, which decides what items count.
 */
#include "select/fileinfo.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "layanalyze/layanalyze.h"
#include "platform/files.h"
#include "platform/message.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPathMax = 255;
// Leaves 16 characters for a slash and a name before a path in the work folder reaches kPathMax.
constexpr std::size_t kWorkFolderMax = 239;

// Returns 0 so that a check can show its warning and fail in one statement.
int Refuse(tagDATAFILE_INF* ctx, int group, int detail) {
    ShowMessage(ctx, group, detail, kMessageWarning);
    return 0;
}

// A null area becomes an empty string, which the folder checks refuse like an unset folder.
std::string Text(const char* area) {
    return area ? std::string(area) : std::string();
}

// A folder that takes new files and whose path has an allowed form.
bool FolderUsable(const std::string& folder) {
    return CheckFolderWritable(folder) != 0 && CheckPathSyntax(folder) == 0;
}

// The read-only attribute (no write permission for the owner, which holds
// for every user, the superuser too), or a file this user cannot write.
bool ReadOnly(const std::string& path) {
    const std::uint32_t attributes = plat::file_attributes(path);
    return (attributes != plat::kInvalidAttributes && (attributes & plat::kAttrReadOnly)) ||
           ::access(path.c_str(), W_OK) != 0 || CheckWriteFile(path) != 0;
}

// One data item of a layout as the checks see it.
struct DataItem {
    const LGItem* item;
    // Kept beside the item because an expanded occurrence has its own offset, which may differ
    // from item->offset.
    int offset;
};

// The data items of a layout that are not excluded and whose elementary
// mark is one of marks. With an item selection, the selected items, found
// by their numbers (which have gaps); otherwise the expanded list when the
// layout has one (each occurrence at its own offset), else the plain list.
std::vector<DataItem> DataItems(const LGRecordLayout* layout, const char* marks) {
    std::vector<DataItem> out;
    if (!layout) return out;
    auto wanted = [marks](const LGItem* it, char mark) {
        // The test for a zero mark is needed because strchr also finds the terminator, so an unset
        // mark would otherwise match.
        return it && it->excluded != '1' && mark && std::strchr(marks, mark);
    };
    auto* searched = const_cast<LGRecordLayout*>(layout);
    if (layout->selectedCount > 0 && layout->selected) {
        for (int i = 0; i < layout->selectedCount; ++i) {
            const std::int32_t number = layout->selected[i];
            // With expandedSelected the selected numbers are looked up among the expanded items,
            // otherwise among the plain ones. A number that finds nothing is skipped silently.
            if (layout->expandedSelected) {
                const LGExpandedItem* e = LGFindExpanded(searched, number);
                if (e && wanted(e->item, e->elementary)) out.push_back({e->item, e->offset});
            } else {
                const LGItem* it = LGFindItem(searched, number);
                if (wanted(it, it ? it->elementary : 0)) out.push_back({it, it->offset});
            }
        }
    } else if (layout->expanded) {
        for (const LGExpandedItem* e = layout->expanded; e; e = e->next)
            if (wanted(e->item, e->elementary)) out.push_back({e->item, e->offset});
    } else {
        for (const LGItem* it = layout->items; it; it = it->next)
            if (wanted(it, it->elementary)) out.push_back({it, it->offset});
    }
    return out;
}

bool IsNational(const LGItem* item) {
    return item->attribute == 'I' || item->attribute == 'J';
}

std::string Endian(const tagDATAFILE_INF& ctx) {
    return ctx.Ucs2EndianMode ? "LE" : "BE";
}

}  // namespace

// Splits the path into choice before the first check, so the names are filled in even on refusal.
// A file that does not exist yet is accepted with newFile 1 and writable 1, once its folder has
// passed.
int CheckDataFilePath(tagDATAFILE_INF* ctx, const std::string& path, DataFileChoice* choice) {
    choice->fullPath = path;
    const std::size_t slash = path.rfind('/');
    choice->fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    choice->folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    choice->writable = 1;
    if (path.size() > kPathMax) return Refuse(ctx, 41, 32);
    if (!CheckFolderNotFull(choice->folder)) return Refuse(ctx, 20, 30);
    if (!CheckFolderWritable(choice->folder)) return Refuse(ctx, 41, 61);
    choice->newFile = 1;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return 1;
    if (fs::is_directory(status) || choice->fileName.empty() || choice->fileName[0] == '.')
        return Refuse(ctx, 41, 1);
    const int readable = CheckReadFile(path);
    // A file that cannot be read is refused as the file it is, not its folder.
    if (readable != 0 && readable != -104) return Refuse(ctx, 41, 66);
    // Cleared before the -104 refusal, so newFile is 0 there, while the refusals just above leave
    // it at 1.
    choice->newFile = 0;
    if (readable == -104) return Refuse(ctx, 41, 26);
    // A read-only file is accepted; only writable tells the caller about it.
    if (ReadOnly(path)) choice->writable = 0;
    return 1;
}

int CheckInfoFolder(tagDATAFILE_INF* ctx, const std::string& fileName) {
    const std::string folder = Text(ctx->testCasePath);
    // The 1 stands for the slash: a folder of 200 characters takes a name of up to 54, giving 255.
    if (folder.size() + 1 + fileName.size() > kPathMax) return Refuse(ctx, 41, 2);
    if (folder.empty() || !FolderUsable(folder)) return Refuse(ctx, 41, 10);
    if (!CheckFolderNotFull(folder)) return Refuse(ctx, 20, 30);
    return 1;
}

int CheckWorkFolder(tagDATAFILE_INF* ctx) {
    const std::string folder = Text(ctx->workFolder);
    if (folder.size() > kWorkFolderMax) return Refuse(ctx, 41, 3);
    if (folder.empty() || !FolderUsable(folder)) return Refuse(ctx, 41, 11);
    if (!CheckFolderNotFull(folder)) return Refuse(ctx, 20, 30);
    return 1;
}

int CheckBackupFile(tagDATAFILE_INF* ctx, const std::string& fileName) {
    // Without the backup setting nothing is checked, not even the folder.
    if (ctx->BackupFlag != 1) return 1;
    const std::string folder = Text(ctx->backupFolder);
    const std::string backup = folder + "/" + fileName + ".bak";
    if (backup.size() > kPathMax) return Refuse(ctx, 41, 51);
    if (folder.empty() || !FolderUsable(folder)) return Refuse(ctx, 41, 49);
    if (!CheckFolderNotFull(folder)) return Refuse(ctx, 20, 30);
    std::error_code ec;
    if (!fs::exists(backup, ec)) return 1;
    const int readable = CheckReadFile(backup);
    // Unlike in CheckDataFilePath, -104 is not refused at this point; ReadOnly decides about such
    // a file.
    if (readable != 0 && readable != -104) return Refuse(ctx, 41, 67);
    if (ReadOnly(backup)) return Refuse(ctx, 41, 68);
    return 1;
}

std::string OrganizationText(std::uint8_t organization) {
    switch (organization) {
        case '1':
            return "Sequential";
        case '2':
            return "Line sequential";
        case '3':
            return "Indexed";
        case '4':
            return "Relative";
        default:
            return "";
    }
}

std::string RecordFormText(std::uint8_t recordForm) {
    return recordForm == '1' ? "Fixed length" : recordForm == '2' ? "Variable length" : "";
}

std::string BinaryOptionText(std::uint8_t option) {
    return option == '2' ? "BYTE" : "WORD";
}

std::string SourceKindText(int kind) {
    switch (kind) {
        case 1:
            return "TRZ Include";
        case 2:
            return "File Definition";
        case 3:
            return "Layout Definition";
        default:
            return "COBOL Libraries";
    }
}

// The byte order is added only for two-byte Unicode. The unicodeType argument counts only for line
// sequential files ('2'): code set 3 with organization '3' and Ucs2EndianMode set gives
// "UnicodeLE" whatever the type.
std::string CodeText(const LFTestcaseInfo& info, const tagDATAFILE_INF& ctx, int unicodeType) {
    switch (info.further[kInfoCodeSet]) {
        case 0:
            return "ASCII";
        case 1:
            return info.further[kInfoEucJis8] ? "EUC/JIS8" : "EUC";
        case 2:
            return "EBCDIC";
        case 3:
            if (info.settings[kInfoOrganization] != '2') return "Unicode" + Endian(ctx);
            return unicodeType == 1 ? "Unicode/UTF8" : "Unicode/UCS2" + Endian(ctx);
        default:
            return "";
    }
}

void InfoToContext(const LFTestcaseInfo& info, tagDATAFILE_INF* ctx) {
    ctx->layoutRecordLength = info.recordLength;
    const std::uint8_t org = info.settings[kInfoOrganization];
    // Settings are digit characters, so '3' becomes 3. An unknown organization or record form
    // leaves the context value as it was.
    if (org >= '1' && org <= '4') ctx->organization = org - '0';
    if (info.settings[kInfoRecordForm] == '1') ctx->recordFormat = 0;
    if (info.settings[kInfoRecordForm] == '2') ctx->recordFormat = 1;
    ctx->recordLength = info.setting556;
    ctx->minRecordLength = info.setting836;
    ctx->InCodeMode = info.further[kInfoCodeSet];
    ctx->EucJis8Mode = info.further[kInfoEucJis8];
    // The order must follow the code set numbers 0 to 3, since the code set is the index.
    const char* keywords[] = {ctx->sjisKeyword, ctx->eucKeyword, ctx->kvfKeyword, ctx->ucs2Keyword};
    const int set = info.further[kInfoCodeSet];
    // Copies a fixed 20 bytes, terminator or not, so both areas must be that long.
    // MakeContextConverters reads inKeyword with the same limit.
    if (ctx->inKeyword && set >= 0 && set <= 3 && keywords[set])
        std::memcpy(ctx->inKeyword, keywords[set], 20);
}

// A nonzero result packs group and detail as ShowJoinedMessages splits them: 41036 is group 41,
// detail 36.
int CheckInfoLimits(const LFTestcaseInfo& info) {
    constexpr std::int32_t kLongest = 32760;
    const std::int32_t maximum = info.setting556, minimum = info.setting836;
    // Tested first, because the range test below would report the same excess as 41036.
    if (maximum > kLongest) return 76004;
    const auto within = [](std::int32_t v, std::int32_t low, std::int32_t high) {
        return v >= low && v <= high;
    };
    const bool damaged =
        !within(maximum, 0, kLongest) || !within(minimum, 0, kLongest) ||
        (maximum > 0 && minimum > maximum) || !within(info.recordLength, 0, kLongest) ||
        !within(info.further[kInfoCodeSet], 0, 3) || !within(info.further[kInfoEucJis8], 0, 1) ||
        !within(info.further[kInfoRangeKind], 0, 2) ||
        !within(info.further[kInfoUnicodeType], 0, 1) || info.tableCount < 0 ||
        (info.tableCount > 0 && !info.table);
    if (damaged) return 41036;
    for (int i = 0; i < info.tableCount; ++i) {
        const std::uint8_t* part = info.table + 6 * i;
        // Each table entry takes 6 bytes and starts with two little-endian 16-bit numbers whose
        // sum is the end. Bytes 2C 01 0A 00 give 300 + 10 = 310, which is refused when the maximum
        // is 300; a maximum of 0 switches this test off.
        const int end = (part[0] | (part[1] << 8)) + (part[2] | (part[3] << 8));
        if (maximum > 0 && end > maximum) return 41036;
    }
    if (info.further[kInfoRangeKind] == 1) {
        const std::int32_t first = info.further[kInfoRangeFirst],
                           last = info.further[kInfoRangeLast];
        // A last value of 0 leaves the range open: 5 to 0 passes, 5 to 4 gives 47001.
        if (first < 1 || last < 0 || (last != 0 && last < first)) return 47001;
    }
    return 0;
}

// A key may span several entries: kKeySamePart says the next entry continues the same key, and an
// entry without kKeyMore ends the list. If only the first of three entries has kKeySamePart, they
// belong to keys 0, 0 and 1. One part with kKeyDuplicates marks its whole key.
void SetKeyDuplicateFlags(const LICobKeyEntry* keys, int count, tagDATAFILE_INF* ctx) {
    if (!keys || count <= 0) return;
    int flags[DATAFILE_KEY_COUNT] = {};
    int key = 0;
    for (int i = 0; i < count && key < DATAFILE_KEY_COUNT; ++i) {
        const auto* part = reinterpret_cast<const std::uint8_t*>(&keys[i]);
        const std::uint8_t f = part[4];
        if (f & kKeyDuplicates) flags[key] = 1;
        if (!(f & kKeySamePart)) ++key;
        if (!(f & kKeyMore)) break;
    }
    // Written for every key slot, so flags from an earlier file are cleared. With no keys the
    // early return leaves them untouched.
    for (int k = 0; k < DATAFILE_KEY_COUNT; ++k) ctx->keyDuplicates[k] = flags[k];
}

// Returns 0 only when the user cancels. The first part reaching past the layout, such as offset 78
// with length 4 in a layout of 80, asks once; OK marks the keys as not valid and goes on.
int CheckKeyFit(CMainDoc* doc, const LICobKeyEntry* keys, int count, int layoutLength) {
    if (!keys || count <= 0) return 1;
    doc->SetKeysValid(1);
    for (int i = 0; i < count; ++i) {
        const auto* part = reinterpret_cast<const std::uint8_t*>(&keys[i]);
        const int offset = part[0] | (part[1] << 8);
        const int length = part[2] | (part[3] << 8);
        if (offset + length <= layoutLength) continue;
        GetMessageText(doc->Context(), 41, 48);
        if (plat::message_box(nullptr, doc->Context()->messageText, kApplicationTitle,
                              plat::kMbOkCancel | plat::kMbIconInformation) != plat::kIdOk)
            return 0;
        doc->SetKeysValid(0);
        return 1;
    }
    return 1;
}

// Each layout must hold only national items for type 0 and only other items for type 1; a mix is
// refused for both. A layout with no counted items is refused too, as neither flag gets set.
int CheckUnicodeItems(tagDATAFILE_INF* ctx, int unicodeType) {
    const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
    if (!table) return Refuse(ctx, 41, 71);
    for (int l = 0; l < table->layoutCount; ++l) {
        bool national = false, other = false;
        for (const DataItem& d : DataItems(table->layouts[l], "1"))
            (IsNational(d.item) ? national : other) = true;
        if (national && other) return Refuse(ctx, 41, 72);
        if (unicodeType == 0 && !national) return Refuse(ctx, 41, 73);
        if (unicodeType == 1 && !other) return Refuse(ctx, 41, 74);
    }
    return 1;
}

int CheckUnicodeKeys(tagDATAFILE_INF* ctx, LICobKeyEntry* keys, int count, int newFile) {
    const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
    if (!table) return Refuse(ctx, 41, 71);
    if (!keys || count <= 0) return 1;
    // An index outside the table gives a null layout, hence no items, and the first key part is
    // then refused with detail 75.
    const LGRecordLayout* layout = ctx->layoutIndex >= 0 && ctx->layoutIndex < table->layoutCount
                                       ? table->layouts[ctx->layoutIndex]
                                       : nullptr;
    const std::vector<DataItem> items = DataItems(layout, "12");
    for (int i = 0; i < count; ++i) {
        auto* part = reinterpret_cast<std::uint8_t*>(&keys[i]);
        // Only the parts of the first key are checked; the loop ends where the previous part has
        // no kKeySamePart.
        if (i > 0 && !(reinterpret_cast<const std::uint8_t*>(&keys[i - 1])[4] & kKeySamePart))
            break;
        const int offset = part[0] | (part[1] << 8);
        const int length = part[2] | (part[3] << 8);
        const DataItem* match = nullptr;
        for (const DataItem& d : items) {
            // Relies on items coming in ascending offset order: once one starts beyond the key
            // part, no later one can match. Items at the same offset with another length are
            // passed over.
            if (d.offset > offset) return Refuse(ctx, 41, 75);
            if (d.offset != offset || d.item->length != length) continue;
            // In an existing file a part marked national must match a national item. For a new
            // file the mark is set below instead.
            if (!newFile && (part[4] & kKeyNational) && !IsNational(d.item)) continue;
            match = &d;
            break;
        }
        if (!match) return Refuse(ctx, 41, 75);
        // Changes the caller's key array. Parts marked before a later part is refused stay marked.
        if (newFile && IsNational(match->item) && ctx->Ucs2EndianMode) part[4] |= kKeyNational;
    }
    return 1;
}

void ShowJoinedMessages(tagDATAFILE_INF* ctx, int first, int second, const std::string& between,
                        const std::string& after) {
    GetMessageText(ctx, first / 1000, first % 1000);
    // The first text has to be copied out, because the next GetMessageText call overwrites
    // messageText.
    const std::string text = ctx->messageText + between;
    GetMessageText(ctx, second / 1000, second % 1000);
    plat::message_box(nullptr, text + ctx->messageText + after, kApplicationTitle,
                      plat::kMbOk | plat::kMbIconExclamation);
}

// Name fields may fill their arrays without a terminator, so strnlen bounds each copy. CheckHeader
// later compares the layout and code fields set here with the stored header.
ConditionSource ConditionSourceFromInfo(const LFTestcaseInfo& info) {
    ConditionSource s;
    s.layoutSource = std::string(info.firstName, strnlen(info.firstName, sizeof info.firstName));
    s.dataFile = std::string(info.secondName, strnlen(info.secondName, sizeof info.secondName));
    s.libraryCode = info.settings[kInfoLibraryCode];
    s.layoutIndex = info.headerWord816;
    s.layoutWord = info.recordCount;
    s.codeSet = info.further[kInfoCodeSet];
    s.eucJis8 = info.further[kInfoEucJis8];
    s.rangeKind = info.further[kInfoRangeKind];
    s.infoFileName =
        std::string(info.testCaseName, strnlen(info.testCaseName, sizeof info.testCaseName));
    return s;
}

}  // namespace editor
