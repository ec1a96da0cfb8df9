// Keyword files and the layout-definition file.
#include "hvcommon/layfile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hvcommon/message.h"
#include "internal.h"

namespace {

// Reads and writes layout definitions as KEY=value lines, using the table below to turn keywords
// into numbers and back. Reading runs in layers: a raw line is split at "=", its key is looked up
// and its value converted by kind, then the two file readers act on the keyword number. ITEM lines
// hold comma fields that are split again at ";", and the parse and format functions mirror each
// other. The readers keep state across lines, so the version, the counts and the layout names must
// come before the lines that depend on them. Writers emit that same order and go through a
// temporary file.
const HVKeywordEntry kLayoutKeywords[] = {
    {HV_KEY_LAYOUT_VER, "LAYOUT-VER", HV_KIND_NUMBER, {}},
    {HV_KEY_LAYOUT_NAME, "LAYOUT-NAME", HV_KIND_TEXT, {}},
    {HV_KEY_RECORD_NAME, "RECORD-NAME", HV_KIND_TEXT, {}},
    {HV_KEY_IN_DTYPE, "IN-DTYPE", HV_KIND_CHOICE, {{"DATA", 0}, {"CSV", 1}, {"XML", 2}}},
    {HV_KEY_OUT_DTYPE, "OUT-DTYPE", HV_KIND_CHOICE, {{"DATA", 0}, {"CSV", 1}, {"XML", 2}}},
    {HV_KEY_IN_RECLENG, "IN-RECLENG", HV_KIND_NUMBER, {}},
    {HV_KEY_OUT_RECLENG, "OUT-RECLENG", HV_KIND_NUMBER, {}},
    {HV_KEY_IN_NULLDSP, "IN-NULLDSP", HV_KIND_CHOICE, {{"YES", 1}, {"NO", 0}}},
    {HV_KEY_OUT_NULLDSP, "OUT-NULLDSP", HV_KIND_CHOICE, {{"YES", 1}, {"NO", 0}}},
    {HV_KEY_IN_EUCKANA, "IN-EUCKANA", HV_KIND_CHOICE, {{"JIS8", 1}, {"EUC", 0}}},
    {HV_KEY_OUT_EUCKANA, "OUT-EUCKANA", HV_KIND_CHOICE, {{"JIS8", 1}, {"EUC", 0}}},
    {HV_KEY_IN_NONREVERSE, "IN-NONREVERSE", HV_KIND_CHOICE, {{"YES", 1}, {"NO", 0}}},
    {HV_KEY_OUT_NONREVERSE, "OUT-NONREVERSE", HV_KIND_CHOICE, {{"YES", 1}, {"NO", 0}}},
    {HV_KEY_IN_NULLEND, "IN-NULLEND", HV_KIND_CHOICE, {{"YES", 1}, {"NO", 0}}},
    {HV_KEY_ITEM_COUNT, "ITEM-COUNT", HV_KIND_NUMBER, {}},
    {HV_KEY_ITEM, "ITEM", HV_KIND_TEXT, {}},
    {HV_KEY_LAYOUT_COUNT, "LAYOUT-COUNT", HV_KIND_NUMBER, {}},
    {HV_KEY_MLAYOUT_NAME, "MLAYOUT-NAME", HV_KIND_TEXT, {}},
    {HV_KEY_COMP_CONDITION, "COMP-CONDITION", HV_KIND_TEXT, {}},
    {HV_KEY_COMP_MIN, "COMP-MIN", HV_KIND_TEXT, {}},
    {HV_KEY_COMP_MAX, "COMP-MAX", HV_KIND_TEXT, {}},
    {HV_KEY_MIN_RECLENG, "MIN-RECLENG", HV_KIND_NUMBER, {}},
    {HV_KEY_MOUT_RECLENG, "MOUT-RECLENG", HV_KIND_NUMBER, {}},
    {0, "", 0, {}},
};

// Item limit for files of a version below 2, which may hold ITEM lines with no ITEM-COUNT before
// them. It is a limit and not an allocation, because ItemRoom grows the array as lines arrive. An
// ITEM-COUNT line still replaces it.
constexpr int32_t kOldestItemCount = 300;
constexpr const char* kNotLayoutFile = "This file is not layout definition file.";

// Walks to the closing entry, whose number is 0, so a table without that entry would be overrun. A
// number that is not in the table, 0 included, gives nullptr.
const HVKeywordEntry* FindKeyword(const HVKeywordEntry* table, int32_t number) {
    for (const HVKeywordEntry* e = table; e->number != 0; ++e) {
        if (e->number == number) return e;
    }
    return nullptr;
}

// A number field: five digits at most. A longer run of digits is an error, any
// other text reads as 0.
bool ReadNumber(const char* text, int32_t* value) {
    int32_t valid = 0;
    *value = HVStrToNum(text, &valid);
    // When the conversion rejects the text, the rest decides between an overlong number and
    // ordinary text. "123456" has six digits and nothing after them, so it fails; "123456x" and
    // "abc" are accepted.
    if (valid) return true;
    const char* p = text;
    while (*p == ' ') ++p;
    int digits = 0;
    while (p[digits] >= '0' && p[digits] <= '9') ++digits;
    const char* rest = p + digits;
    while (*rest == ' ') ++rest;
    // Blanks on either side of the digits do not hide an overlong number: " 123456 " is still
    // refused.
    return !(digits > 5 && *rest == '\0');
}

// The tests run left to right and stop at the first mismatch, so a line shorter than three
// characters is not read past its end. The fourth character must end the word: "REM note" is a
// remark, while "REMARK=1" and "REM=1" are ordinary key lines.
bool StartsWithRem(const char* line) {
    return (line[0] == 'r' || line[0] == 'R') && (line[1] == 'e' || line[1] == 'E') &&
           (line[2] == 'm' || line[2] == 'M') &&
           (line[3] == ' ' || line[3] == '\t' || line[3] == '\0');
}

// "This file is not layout definition file." is shown with the converter caption
// and the exclamation icon (logged in batch mode), outside the message table.
void ShowNotLayoutFile(void* hwnd) {
    HVBatchInfo* batch = HVGetBatchInfo();
    if (batch->batchFlag) {
        HVWriteLog(kNotLayoutFile);
        return;
    }
    hvcommon::ShowBox(hwnd, kNotLayoutFile, HV_MB_ICONEXCLAMATION);
}

// Shows message 202 with the offending line rebuilt as keyword=value, so the user can find it in
// the file.
void ReportContents(void* hwnd, const char* keyword, const char* value) {
    std::string extra = std::string(keyword) + "=" + value;
    HVMessageBox(hwnd, 202, extra.c_str());
}

// Inverse of the kSigns table in HVParseItemAttr, where a sign is the word's index plus 1. The two
// must change together, or a saved layout reads back with another sign. Any other value gives an
// empty word, which parses back to 0.
const char* SignWord(int32_t sign) {
    switch (sign) {
        case 1:
            return "S";
        case 2:
            return "L";
        case 3:
            return "T";
        case 4:
            return "LS";
        case 5:
            return "TS";
        default:
            return "";
    }
}

bool IsNumericLetter(char c) {
    // strchr also finds the terminating zero of its string, so without the second test an item
    // with no attribute letter would count as numeric.
    return std::strchr("ZPB5VDSL", c) != nullptr && c != '\0';
}

// Levels of the oldest format, derived from the group item counts of the
// repetition lines.
void DeriveLevels(tagLAYITEM* items, int32_t count) {
    // depth is the number of groups open at this point, and counters[i] holds how many plain items
    // group i still expects. With a group of 3 followed directly by a group of 2, the counters are
    // 3,2; the next items make them 2,1, then 1,0, which closes the inner group, then 0, which
    // closes the outer one. The two repetition lines get levels 0 and 1.
    int depth = 0;
    int32_t counters[HV_MAX_LEVEL] = {};
    for (int32_t k = 0; k < count; ++k) {
        tagLAYITEM& item = items[k];
        if (item.repetitions > 0) {
            item.level = static_cast<int16_t>(depth);
            // At the deepest level the line still gets its level, but its group is not tracked,
            // which keeps the index inside counters.
            if (depth < HV_MAX_LEVEL) {
                counters[depth] = item.groupItems;
                ++depth;
            }
        } else {
            // A plain item counts against each open group, not just the innermost, so an outer
            // group's item count must include the items of the groups inside it. The plain item's
            // own level is left as it was read.
            for (int i = depth - 1; i >= 0; --i) {
                if (--counters[i] < 1) --depth;
            }
            if (depth < 0) depth = 0;
        }
    }
}

struct EntryState {
    int32_t read = 0;      // ITEM lines read
    int32_t capacity = 0;  // the item count announced when the first ITEM line came
    int32_t room = 0;      // items the array holds so far
};

// Makes room for item number index in an item array that may hold up to limit
// items. The array grows with the ITEM lines actually read, so a file that
// announces a large count with few lines costs no more than its lines.
bool ItemRoom(void* hwnd, tagLAYITEM** items, int32_t index, int32_t* room, int32_t limit) {
    if (*items != nullptr && index < *room) return true;
    // The first request is for 64 items and later ones double the room, cut to limit. With a limit
    // of 300 the sizes run 64, 128, 256, 300. The sum is done in 64 bits so that doubling a large
    // room cannot overflow.
    int64_t want = *room < 1 ? 64 : int64_t{*room} * 2;
    if (want > limit) want = limit;
    if (want <= index) want = int64_t{index} + 1;
    size_t size = sizeof(tagLAYITEM) * static_cast<size_t>(want);
    void* grown =
        *items == nullptr ? HVGlobalAlloc(hwnd, size) : HVGlobalReAlloc(hwnd, *items, size);
    // On failure the old pointer and room stay in place, so the caller still owns the items read
    // so far and can free them.
    if (grown == nullptr) return false;
    *items = static_cast<tagLAYITEM*>(grown);
    *room = static_cast<int32_t>(want);
    return true;
}

// Keeps the value of a keyword that describes a layout as a whole (names,
// data types, lengths, display forms) in layout; false for any other keyword.
bool ReadHeaderKey(tagLAYOUT* layout, int32_t number, const char* text, int32_t value) {
    // Both file readers call this before their own switch, so these keywords are accepted wherever
    // they stand after the version line. A choice word that was not recognised arrives here as 0.
    switch (number) {
        case HV_KEY_LAYOUT_NAME:
            HVCopyText(layout->layoutName, sizeof layout->layoutName, text);
            return true;
        case HV_KEY_RECORD_NAME:
            HVCopyText(layout->recordName, sizeof layout->recordName, text);
            return true;
        case HV_KEY_IN_DTYPE:
            layout->inDataType = value;
            return true;
        case HV_KEY_OUT_DTYPE:
            layout->outDataType = value;
            return true;
        case HV_KEY_IN_RECLENG:
            layout->inRecLength = value;
            return true;
        case HV_KEY_OUT_RECLENG:
            layout->outRecLength = value;
            return true;
        case HV_KEY_IN_NULLDSP:
            layout->inNullDisplay = value;
            return true;
        case HV_KEY_OUT_NULLDSP:
            layout->outNullDisplay = value;
            return true;
        case HV_KEY_IN_EUCKANA:
            layout->inEucKana = value;
            return true;
        case HV_KEY_OUT_EUCKANA:
            layout->outEucKana = value;
            return true;
        case HV_KEY_IN_NONREVERSE:
            layout->inNonReverse = value;
            return true;
        case HV_KEY_OUT_NONREVERSE:
            layout->outNonReverse = value;
            return true;
        case HV_KEY_IN_NULLEND:
            layout->inNullEnd = value;
            return true;
        default:
            return false;
    }
}

// Reads an ITEM line into the next item of layout; false when the line
// fails, with the reason shown.
bool ReadItem(void* hwnd, tagLAYOUT* layout, EntryState* st, const char* text, bool oldest) {
    // The limit is the announced item count, but once the array exists it cannot rise above the
    // count in force at the first ITEM line. With 10 announced first, a later ITEM-COUNT of 20
    // leaves the limit at 10, while one of 5 lowers it to 5. An ITEM line while the count is still
    // 0 fails at once.
    int32_t limit = layout->itemCount;
    if (layout->items != nullptr && st->capacity < limit) limit = st->capacity;
    if (st->read >= limit) {
        // A layout cut short is no layout to convert with.
        HVMessageBox(hwnd, 201, nullptr);
        return false;
    }
    // Must be set before ItemRoom, since the array being null is what marks the first ITEM line.
    if (layout->items == nullptr) st->capacity = layout->itemCount;
    if (!ItemRoom(hwnd, &layout->items, st->read, &st->room, limit)) return false;
    if (HVParseItemLine(text, &layout->items[st->read], oldest) != 0) {
        ReportContents(hwnd, "ITEM", text);
        return false;
    }
    // Counted only after the line parsed, so read is the number of complete items; the readers
    // later store it as the layout's item count.
    ++st->read;
    return true;
}

// Writes a layout-definition file through a temporary file beside it, which
// replaces the target (keeping its permissions) only when the whole file was
// written; a read-only target is not replaced.
template <typename Body>
int SaveFile(void* hwnd, const char* path, Body body) {
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, path);
    // An empty path, or one that does not fit the block with its terminator, is refused here.
    // Going on with a shortened path would write to a different file. The block is filled by hand
    // because no file call has failed yet.
    if (path[0] == '\0' || std::strlen(path) >= sizeof file.path) {
        HVCopyText(file.failedCall, sizeof file.failedCall, "CreateFile");
        file.errorCode = 161;
        HVFileError(hwnd, &file);
        return -1;
    }
    if (hvcommon::BeginSave(&file) != 0) {
        HVFileError(hwnd, &file);
        return -1;
    }
    int result = body(&file);
    // EndSave runs whether or not the body succeeded, and is told which, so the temporary file is
    // dealt with in both cases. Its own failure is reported only when the body succeeded; a
    // failure of the body keeps its result and gets no second message here.
    if (hvcommon::EndSave(&file, result == 0) != 0 && result == 0) {
        HVFileError(hwnd, &file);
        result = -1;
    }
    return result;
}

int WriteItems(void* hwnd, HVFileBlock* file, const tagLAYOUT& l) {
    // A layout without an item array writes no ITEM lines, whatever its itemCount says.
    // WrittenItemCount applies the same rule to the announced count.
    if (l.items == nullptr) return 0;
    char line[HV_MAX_FIELDS * HV_FIELD_SIZE];
    for (int32_t k = 0; k < l.itemCount; ++k) {
        HVFormatItemLine(&l.items[k], line);
        if (HVWriteKeywordLine(hwnd, file, kLayoutKeywords, HV_KEY_ITEM, line, 0) != 0) return -1;
    }
    return 0;
}

// An ITEM line is split at "," and ";" and each field is cut at its first
// blank, so an item name holding one of them would read back as another
// layout. Such a name is refused before anything is written: message 204
// naming the file and the item.
bool RefuseUnwritableNames(void* hwnd, const char* path, const tagLAYOUT& l) {
    if (l.items == nullptr) return false;
    for (int32_t k = 0; k < l.itemCount; ++k) {
        char name[HV_NAME_SIZE];
        HVCopyField(name, sizeof name, l.items[k].name, sizeof l.items[k].name);
        if (std::strpbrk(name, " ,;") == nullptr) continue;
        std::string extra = std::string(path) + "\nThe item name \"" + name +
                            "\" holds a blank, \",\" or \";\", which the file cannot keep.";
        HVMessageBox(hwnd, 204, extra.c_str());
        return true;
    }
    return false;
}

// Gives the count to announce in ITEM-COUNT, so that it agrees with the number of lines WriteItems
// produces.
int32_t WrittenItemCount(const tagLAYOUT& l) {
    return l.items == nullptr ? 0 : l.itemCount;
}

}  // namespace

extern "C" {

// Hands out the table itself and not a copy. HVReadKeywordLine compares table addresses to choose
// its error message, so a copied table would be treated as some other keyword file.
const HVKeywordEntry* HVGetLayoutKeywords() {
    return kLayoutKeywords;
}

// Writes the keywords numbered from the version up to last, in number order. Passing
// HV_KEY_IN_NULLEND leaves out the item count; HV_KEY_ITEM_COUNT includes it. Returns -1 at the
// first line that fails.
int HVWriteLayoutHeader(void* hwnd, HVFileBlock* file, const tagLAYOUT* layout, int32_t version,
                        int32_t last) {
    const HVKeywordEntry* t = kLayoutKeywords;
    const tagLAYOUT& l = *layout;
    // Indexed by keyword number, so the order here must follow the HV_KEY_ constants: the version
    // is at index 1 and the item count at 15. Indexes 2 and 3 belong to the two names, which are
    // passed as text, so they hold 0. last must not go beyond the final element.
    const int32_t numbers[] = {0,
                               version,
                               0,
                               0,
                               l.inDataType,
                               l.outDataType,
                               l.inRecLength,
                               l.outRecLength,
                               l.inNullDisplay,
                               l.outNullDisplay,
                               l.inEucKana,
                               l.outEucKana,
                               l.inNonReverse,
                               l.outNonReverse,
                               l.inNullEnd,
                               l.itemCount};
    for (int32_t k = HV_KEY_LAYOUT_VER; k <= last; ++k) {
        const char* text = k == HV_KEY_LAYOUT_NAME   ? l.layoutName
                           : k == HV_KEY_RECORD_NAME ? l.recordName
                                                     : nullptr;
        // Declared inside the loop body because text points at it until the line has been written.
        char name[HV_NAME_SIZE];
        if (text) {
            HVCopyField(name, sizeof name, text, HV_NAME_SIZE);
            text = name;
        }
        if (HVWriteKeywordLine(hwnd, file, t, k, text, numbers[k]) != 0) return -1;
    }
    return 0;
}

// Returns 0 with a pair, 1 at the end of the file and -1 after showing an error. key must have
// room for a whole line and value for HV_MAX_VALUE characters, since both are filled with strcpy.
// Nothing is trimmed, so a blank before "=" becomes part of the key.
int HVReadKeyValueLine(void* hwnd, HVFileBlock* file, char* key, char* value) {
    char line[HV_MAX_LINE + 1];
    key[0] = '\0';
    value[0] = '\0';
    for (;;) {
        int r = HVReadLine(file, line);
        if (r == 1) return 1;
        if (r != 0) {
            HVFileError(hwnd, file);
            return -1;
        }
        // Blank lines, section headings, lines without a key and remarks are passed over. The next
        // test does the same for lines with no "=", so stray text does not stop a read.
        if (line[0] == '\0' || line[0] == '[' || line[0] == '=' || StartsWithRem(line)) continue;
        // The split is at the first "=", so a value may contain more of them: "A=B=C" gives key
        // "A" and value "B=C".
        char* eq = std::strchr(line, '=');
        if (eq == nullptr) continue;
        // Refused before either string is copied, so key and value are still empty. The block's
        // error code is not set here, which lets the file readers tell this case from a read
        // error.
        if (std::strlen(eq + 1) >= HV_MAX_VALUE) {
            HVMessageBox(hwnd, 222, file->path);
            return -1;
        }
        *eq = '\0';
        std::strcpy(key, line);
        std::strcpy(value, eq + 1);
        return 0;
    }
}

// Returns the next line whose keyword is in table, with the result in text or value according to
// its kind. Results are 0, 1 and -1 as in HVReadKeyValueLine. On -1, number tells the cases apart:
// 0 means the line itself could not be read, a keyword number means that keyword's value was
// refused. Both file readers depend on this.
int HVReadKeywordLine(void* hwnd, HVFileBlock* file, const HVKeywordEntry* table, int32_t* number,
                      char* text, int32_t* value) {
    *number = 0;
    text[0] = '\0';
    *value = 0;
    char key[HV_MAX_LINE + 1];
    char val[HV_MAX_LINE + 1];
    for (;;) {
        int r = HVReadKeyValueLine(hwnd, file, key, val);
        if (r != 0) return r;
        const HVKeywordEntry* entry = nullptr;
        for (const HVKeywordEntry* e = table; e->number != 0; ++e) {
            // The comparison is case-sensitive and covers at most HV_KEYWORD_SIZE characters. The
            // length test keeps a longer key from matching on its first characters alone.
            if (std::strncmp(e->keyword, key, HV_KEYWORD_SIZE) == 0 &&
                std::strlen(key) < HV_KEYWORD_SIZE) {
                entry = e;
                break;
            }
        }
        // Unknown keywords are skipped without a message, so a file may carry keys this table does
        // not know.
        if (entry == nullptr) continue;
        *number = entry->number;
        switch (entry->kind) {
            case HV_KIND_CHOICE:
                for (const HVKeywordChoice& c : entry->choices) {
                    // An empty word marks the end of the choices in use. A value that matches none
                    // of them leaves 0: "IN-DTYPE=XML" gives 2, while "IN-DTYPE=xml" gives 0, the
                    // same as DATA.
                    if (c.word[0] == '\0') break;
                    if (std::strncmp(c.word, val, HV_KEYWORD_SIZE) == 0 &&
                        std::strlen(val) < HV_KEYWORD_SIZE) {
                        *value = c.value;
                        break;
                    }
                }
                break;
            case HV_KIND_TEXT:
                // text must hold HV_MAX_VALUE characters; HVReadKeyValueLine has already refused
                // longer values.
                std::strcpy(text, val);
                break;
            case HV_KIND_NUMBER:
                if (!ReadNumber(val, value)) {
                    // A number of more than five digits is refused, not read as 0.
                    *value = 0;
                    // For the layout table the message quotes the bad line; for another table it
                    // names the file.
                    if (table == kLayoutKeywords) {
                        ReportContents(hwnd, key, val);
                    } else {
                        HVMessageBox(hwnd, 222, file->path);
                    }
                    return -1;
                }
                break;
            default:
                break;
        }
        return 0;
    }
}

int HVWriteKeyValueLine(void* hwnd, HVFileBlock* file, int section, const char* key,
                        const char* value) {
    std::string line;
    // A section heading uses key alone and ignores value. The reader skips such lines, so they do
    // not come back as pairs.
    if (section) {
        line = "[" + std::string(key ? key : "") + "]";
    } else {
        line = std::string(key ? key : "") + "=" + (value ? value : "");
    }
    if (HVWriteLine(file, line.c_str()) != 0) {
        HVFileError(hwnd, file);
        return -1;
    }
    return 0;
}

int HVWriteKeywordLine(void* hwnd, HVFileBlock* file, const HVKeywordEntry* table, int32_t number,
                       const char* text, int32_t value) {
    const HVKeywordEntry* entry = FindKeyword(table, number);
    // A number that is not in the table fails without a message, unlike a write error, which
    // HVWriteKeyValueLine reports.
    if (entry == nullptr) return -1;
    char keyword[HV_KEYWORD_SIZE + 1];
    HVCopyText(keyword, sizeof keyword, entry->keyword);
    char buffer[32] = "";
    const char* out = buffer;
    switch (entry->kind) {
        case HV_KIND_CHOICE:
            // A value with no matching word leaves the buffer empty, and the line is written as
            // "KEY=". The reader turns that back into 0.
            for (const HVKeywordChoice& c : entry->choices) {
                if (c.word[0] == '\0') break;
                if (c.value == value) {
                    HVCopyText(buffer, sizeof buffer, c.word);
                    break;
                }
            }
            break;
        case HV_KIND_TEXT:
            out = text ? text : "";
            break;
        case HV_KIND_NUMBER:
            std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(value));
            break;
        default:
            break;
    }
    return HVWriteKeyValueLine(hwnd, file, 0, keyword, out);
}

// Fills one side of an item, input or output, from its ";" fields: attribute letter, sign word,
// position, length, digits, decimals, quote mark and an eighth field. Fields beyond the count stay
// 0. Returns -1 when one of the numbers has more than five digits.
int HVParseItemAttr(const HVFieldBlock* fields, tagLAYATTR* part, int oldFormat) {
    std::memset(part, 0, sizeof *part);
    const auto& f = fields->field;
    int32_t n = fields->count;
    if (n > 0) part->attribute = f[0][0];
    if (n > 1) {
        static const char* const kSigns[] = {"S", "L", "T", "LS", "TS"};
        for (int i = 0; i < 5; ++i) {
            if (std::strcmp(f[1], kSigns[i]) == 0) part->sign = i + 1;
        }
    }
    int32_t* numbers[] = {&part->position, &part->length, &part->digits, &part->decimals};
    for (int i = 0; i < 4; ++i) {
        // Fields 2 to 5 map in order to the four pointers above. With "Z;S;10;5;5;0", position is
        // 10, length 5, digits 5 and decimals 0.
        if (n > 2 + i && !ReadNumber(f[2 + i], numbers[i])) return -1;
    }
    if (n > 6 && std::strcmp(f[6], "Y") == 0) {
        // In the oldest format the quote mark is ignored for the numeric attribute letters, so
        // such an item keeps quote at 0.
        if (!(oldFormat && IsNumericLetter(part->attribute))) part->quote = 1;
    }
    // A "B" with "Y" in the eighth field is stored as attribute "5". HVFormatItemAttr then writes
    // the "5" itself and needs no eighth field.
    if (n > 7 && std::strcmp(f[7], "Y") == 0 && part->attribute == 'B') part->attribute = '5';
    return 0;
}

// Parses one ITEM value into item, which is cleared first, so a slot fresh from ItemRoom needs no
// preparation. Returns 0, or -1 for an overlong number, in which case item is partly filled and
// must not be used.
int HVParseItemLine(const char* text, tagLAYITEM* item, int oldFormat) {
    std::memset(item, 0, sizeof *item);
    HVFieldBlock fields;
    HVFieldBlock sub;
    HVSplitFields(text, ',', HV_MAX_FIELDS, &fields);
    // Splits comma field k into sub, replacing what sub held before. A field beyond the end of the
    // line is treated as empty text, so shorter lines leave the later settings at 0.
    auto split = [&](int k) {
        HVSplitFields(k < fields.count ? fields.field[k] : "", ';', HV_MAX_FIELDS, &sub);
    };
    split(0);
    // Two forms of the first field: "R;3;2" is a group of 3 items repeated 2 times, without a name
    // or level, while "1;NAME;5" gives level 1, the name and 5 repetitions. DeriveLevels later
    // supplies the level of the first form in the oldest format.
    if (std::strcmp(sub.field[0], "R") == 0) {
        if (!ReadNumber(sub.field[1], &item->groupItems)) return -1;
        if (!ReadNumber(sub.field[2], &item->repetitions)) return -1;
    } else {
        int32_t level = 0;
        if (!ReadNumber(sub.field[0], &level)) return -1;
        // Five digits allow values up to 99999, more than the 16-bit level can hold, so the value
        // is capped before the cast.
        item->level = static_cast<int16_t>(level > 32767 ? 32767 : level);
        HVCopyText(item->name, sizeof item->name, sub.field[1]);
        if (sub.count > 2 && !ReadNumber(sub.field[2], &item->repetitions)) return -1;
    }
    // A line with repetitions describes a group, so its attributes, flags and mask stay 0. The XML
    // tag after this block is read for both kinds.
    if (item->repetitions == 0) {
        split(1);
        if (HVParseItemAttr(&sub, &item->in, oldFormat) != 0) return -1;
        split(2);
        if (HVParseItemAttr(&sub, &item->out, oldFormat) != 0) return -1;
        split(3);
        int32_t* flags[] = {&item->inputCheck, &item->noConversion, &item->fixedOutput,
                            &item->zeroSuppress};
        for (int i = 0; i < 4; ++i) {
            if (std::strcmp(sub.field[i], "Y") == 0) *flags[i] = 1;
        }
        if (std::strcmp(sub.field[4], "I") == 0) item->nullMode = 1;
        if (std::strcmp(sub.field[4], "N") == 0) item->nullMode = 2;
        split(4);
        if (std::strcmp(sub.field[0], "E") == 0) item->extendFlag = 1;
        unsigned char byte = 0;
        // count goes in as the room available, one byte, and is checked again afterwards, so the
        // byte is taken only when the conversion succeeded and produced something. "E;20" sets the
        // flag and the byte 0x20.
        int32_t count = 1;
        if (sub.field[1][0] != '\0' && HVHexToBytes(sub.field[1], &count, &byte) && count >= 1) {
            item->extendByte = byte;
        }
        split(5);
        item->maskMark = sub.field[0][0];
    }
    split(6);
    char kind = sub.field[0][0];
    // Other letters are dropped and leave xmlTag at 0; the same three are accepted when writing.
    if (kind == 'A' || kind == 'E' || kind == 'N') item->xmlTag = kind;
    return 0;
}

// Lays one side of an item out in the field order HVParseItemAttr expects. The block is cleared
// first, so an attribute of 0 and an unset quote mark come out as empty fields.
void HVFormatItemAttr(const tagLAYATTR* part, HVFieldBlock* fields) {
    std::memset(fields, 0, sizeof *fields);
    fields->count = 7;
    fields->field[0][0] = part->attribute;
    HVCopyText(fields->field[1], HV_FIELD_SIZE, SignWord(part->sign));
    const int32_t numbers[] = {part->position, part->length, part->digits, part->decimals};
    for (int i = 0; i < 4; ++i) {
        std::snprintf(fields->field[2 + i], HV_FIELD_SIZE, "%ld", static_cast<long>(numbers[i]));
    }
    if (part->quote) HVCopyText(fields->field[6], HV_FIELD_SIZE, "Y");
}

// Builds the ITEM value that HVParseItemLine reads. Groups are written with level, name and
// repetitions, never in the "R" form, so a layout from the oldest format is saved with its derived
// levels and without its group item counts. WriteItems supplies HV_MAX_FIELDS * HV_FIELD_SIZE
// characters for text.
void HVFormatItemLine(const tagLAYITEM* item, char* text) {
    HVFieldBlock fields;
    HVFieldBlock sub;
    std::memset(&fields, 0, sizeof fields);
    fields.count = 7;

    std::memset(&sub, 0, sizeof sub);
    std::snprintf(sub.field[0], HV_FIELD_SIZE, "%01d", item->level);
    HVCopyField(sub.field[1], HV_NAME_SIZE, item->name, sizeof item->name);
    sub.count = 2;
    if (item->repetitions > 0) {
        std::snprintf(sub.field[2], HV_FIELD_SIZE, "%ld", static_cast<long>(item->repetitions));
        sub.count = 3;
    }
    HVJoinFields(&sub, ';', fields.field[0]);

    // For a group, fields 1 to 5 stay empty, matching the parser, which does not look at them when
    // repetitions is set.
    if (item->repetitions <= 0) {
        HVFormatItemAttr(&item->in, &sub);
        HVJoinFields(&sub, ';', fields.field[1]);
        HVFormatItemAttr(&item->out, &sub);
        HVJoinFields(&sub, ';', fields.field[2]);

        // sub still holds the output attributes, so it is cleared before single letters are placed
        // in it; otherwise old characters would follow the "Y".
        std::memset(&sub, 0, sizeof sub);
        sub.count = 5;
        const int32_t flags[] = {item->inputCheck, item->noConversion, item->fixedOutput,
                                 item->zeroSuppress};
        for (int i = 0; i < 4; ++i) {
            if (flags[i]) sub.field[i][0] = 'Y';
        }
        if (item->nullMode == 1) sub.field[4][0] = 'I';
        if (item->nullMode == 2) sub.field[4][0] = 'N';
        HVJoinFields(&sub, ';', fields.field[3]);

        std::memset(&sub, 0, sizeof sub);
        sub.count = 2;
        if (item->extendFlag) {
            sub.field[0][0] = 'E';
            // Two hex digits, so the parser gets one whole byte back: a byte of 5 is written as
            // "05".
            std::snprintf(sub.field[1], HV_FIELD_SIZE, "%02x", item->extendByte);
        }
        HVJoinFields(&sub, ';', fields.field[4]);

        fields.field[5][0] = item->maskMark;
    }
    if (item->xmlTag == 'A' || item->xmlTag == 'E' || item->xmlTag == 'N') {
        fields.field[6][0] = item->xmlTag;
    }
    HVJoinFields(&fields, ',', text);
}

// Reads a file of any version up to HV_LAYOUT_VERSION into mlayout. Layout-wide keywords gather in
// header, while current names the entry that ITEM and the per-layout keywords apply to. After a
// successful open the old contents are gone, and any failure while reading leaves mlayout freed
// and returns -1.
int HVReadLayoutFile(void* hwnd, const char* path, tagMLAYOUT* mlayout) {
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, path);
    // A file that cannot be opened leaves the caller's multi-layout as it was.
    if (HVOpenRead(&file) != 0) {
        HVFileError(hwnd, &file);
        return -1;
    }
    HVFreeMLayout(hwnd, mlayout);

    tagLAYOUT header{};
    std::vector<EntryState> state;
    int32_t current = -1;
    bool versionSeen = false;
    bool failed = false;
    bool oneLayout = false;
    bool oldest = false;
    int32_t number = 0;
    int32_t value = 0;
    char text[HV_MAX_VALUE];

    // Older versions have no MLAYOUT-NAME lines, so their single entry is made here: at the
    // version line for the oldest format, at ITEM-COUNT for the others. state grows with it,
    // because ReadItem needs the matching element.
    auto makeSingleEntry = [&]() -> bool {
        if (HVResizeMLayout(hwnd, mlayout, 1) != 0) return false;
        state.resize(1);
        current = 0;
        return true;
    };

    for (;;) {
        int r = HVReadKeywordLine(hwnd, &file, kLayoutKeywords, &number, text, &value);
        if (r == 1) break;
        // A line too long to be read after the version line (already
        // reported) ends the file there: the layouts read so far are kept. A
        // keyword whose number is refused (number set) refuses the file, and
        // so does a read error (reported; its code is in the block): what
        // follows it is not known, so it is no end of the file.
        if (r != 0 && versionSeen && number == 0 && file.errorCode == 0) break;
        if (r != 0) {
            failed = true;
            break;
        }
        if (!versionSeen) {
            // The first recognised keyword must be the version, since it decides how the following
            // lines are understood. Unknown keys before it have already been skipped.
            if (number != HV_KEY_LAYOUT_VER) {
                HVMessageBox(hwnd, 200, nullptr);
                failed = true;
                break;
            }
            versionSeen = true;
            if (value > HV_LAYOUT_VERSION) {
                HVMessageBox(hwnd, 200, nullptr);
                failed = true;
                break;
            }
            oneLayout = value < HV_LAYOUT_VERSION;
            // A version line whose value reads as 0 also falls here and is handled as the oldest
            // format.
            oldest = value < 2;
            if (oldest) {
                if (!makeSingleEntry()) {
                    failed = true;
                    break;
                }
                mlayout->entries[0].layout.itemCount = kOldestItemCount;
            }
            continue;
        }
        // Header keywords go to header even after a layout has started; the loop at the end copies
        // them into the entries.
        if (ReadHeaderKey(&header, number, text, value)) continue;
        tagMLAYOUTITEM* entry = current >= 0 ? &mlayout->entries[current] : nullptr;
        switch (number) {
            case HV_KEY_LAYOUT_VER:
                break;
            case HV_KEY_ITEM_COUNT:
                if (oneLayout && current < 0) {
                    if (!makeSingleEntry()) {
                        failed = true;
                        break;
                    }
                    // The pointer was taken before the entry existed, so it is set again after the
                    // resize.
                    entry = &mlayout->entries[0];
                }
                if (entry) entry->layout.itemCount = value;
                break;
            case HV_KEY_ITEM:
                // An ITEM line before any layout exists is skipped, not treated as an error.
                if (entry == nullptr) break;
                failed = !ReadItem(hwnd, &entry->layout, &state[static_cast<size_t>(current)], text,
                                   oldest);
                break;
            case HV_KEY_LAYOUT_COUNT:
                // Taken only while there are no entries and no current layout, so a repeated
                // LAYOUT-COUNT cannot resize entries that already hold items.
                if (mlayout->count < 1 && current < 0) {
                    if (HVResizeMLayout(hwnd, mlayout, value) != 0) {
                        failed = true;
                        break;
                    }
                    // Sized from the count actually held by mlayout, so the indexes of state and
                    // entries stay in step.
                    state.assign(static_cast<size_t>(mlayout->count), EntryState{});
                }
                break;
            case HV_KEY_MLAYOUT_NAME: {
                // Covers both more names than LAYOUT-COUNT announced and a name with no count
                // before it. With a count of 2, the third name arrives with current at 1 and is
                // refused.
                if (current + 1 >= mlayout->count) {
                    // No room announced for this layout.
                    ReportContents(hwnd, "MLAYOUT-NAME", text);
                    failed = true;
                    break;
                }
                ++current;
                tagMLAYOUTITEM& next = mlayout->entries[current];
                // The structure assignment below would overwrite the entry's own item count and
                // array pointer with the ones in header, so both are saved and put back.
                int32_t keepCount = next.layout.itemCount;
                tagLAYITEM* keepItems = next.layout.items;
                next.layout = header;
                next.layout.itemCount = keepCount;
                next.layout.items = keepItems;
                HVCopyText(next.name, sizeof next.name, text);
                break;
            }
            case HV_KEY_COMP_CONDITION: {
                if (entry == nullptr) break;
                HVFieldBlock f;
                HVSplitFields(text, ',', 4, &f);
                const char* kind = f.count > 0 ? f.field[0] : "";
                entry->condKind = HV_COND_NONE;
                entry->condPosition = 0;
                entry->condLength = 0;
                bool withField = false;
                // Kinds are matched by prefix, and any other word, "NONE" included, leaves
                // HV_COND_NONE. "EQ,10,2" gives position 10 and length 2.
                if (std::strncmp(kind, "EQ", 2) == 0) {
                    entry->condKind = HV_COND_EQ;
                    withField = true;
                } else if (std::strncmp(kind, "NOT", 3) == 0) {
                    entry->condKind = HV_COND_NOT;
                    withField = true;
                } else if (std::strncmp(kind, "OTHER", 5) == 0) {
                    entry->condKind = HV_COND_OTHER;
                }
                if (withField) {
                    if (!ReadNumber(f.field[1], &entry->condPosition) ||
                        !ReadNumber(f.field[2], &entry->condLength)) {
                        ReportContents(hwnd, "COMP-CONDITION", text);
                        failed = true;
                    }
                }
                break;
            }
            case HV_KEY_COMP_MIN:
                if (entry) HVCopyText(entry->minimum, sizeof entry->minimum, text);
                break;
            case HV_KEY_COMP_MAX:
                if (entry) HVCopyText(entry->maximum, sizeof entry->maximum, text);
                break;
            case HV_KEY_MIN_RECLENG:
                // Replaces the record length copied from header at MLAYOUT-NAME. With
                // IN-RECLENG=100 and then MIN-RECLENG=80, this layout ends with 80.
                if (entry) entry->layout.inRecLength = value;
                break;
            case HV_KEY_MOUT_RECLENG:
                if (entry) entry->layout.outRecLength = value;
                break;
            default:
                break;
        }
        // A break inside the switch leaves only the switch, so failed is tested here to leave the
        // read loop.
        if (failed) break;
    }

    if (HVCloseFile(&file) != 0 && !failed) {
        HVFileError(hwnd, &file);
        failed = true;
    }
    // A file with no version line, or with one but no layout after it, is not accepted as a layout
    // file. The message is held back when another error has already been reported.
    if (!failed && (!versionSeen || current < 0)) {
        ShowNotLayoutFile(hwnd);
        failed = true;
    }
    if (failed) {
        HVFreeMLayout(hwnd, mlayout);
        return -1;
    }
    for (int32_t i = 0; i < mlayout->count; ++i) {
        tagLAYOUT& l = mlayout->entries[i].layout;
        // The announced count gives way to the number of items read. Entries that were announced
        // but never named have none: with LAYOUT-COUNT=3 and two names, the third stays with 0
        // items.
        l.itemCount =
            i < static_cast<int32_t>(state.size()) ? state[static_cast<size_t>(i)].read : 0;
        if (l.itemCount == 0) HVFreeLayItems(hwnd, &l);
        // Copied again although MLAYOUT-NAME already copied header, because a header keyword may
        // follow the layout names and single entries were never given a copy.
        std::memcpy(l.layoutName, header.layoutName, sizeof l.layoutName);
        std::memcpy(l.recordName, header.recordName, sizeof l.recordName);
        l.inDataType = header.inDataType;
        l.outDataType = header.outDataType;
        l.inNullDisplay = header.inNullDisplay;
        l.outNullDisplay = header.outNullDisplay;
        l.inEucKana = header.inEucKana;
        l.outEucKana = header.outEucKana;
        l.inNonReverse = header.inNonReverse;
        l.outNonReverse = header.outNonReverse;
        l.inNullEnd = header.inNullEnd;
        // With several layouts each one has its own record lengths from MIN-RECLENG and
        // MOUT-RECLENG, so the header lengths are applied only to single-layout files.
        if (oneLayout) {
            l.inRecLength = header.inRecLength;
            l.outRecLength = header.outRecLength;
        }
        // Runs after itemCount has been corrected, so that only slots filled by ReadItem are
        // visited.
        if (oldest && l.items != nullptr) DeriveLevels(l.items, l.itemCount);
    }
    return HVIndexMLayout(hwnd, mlayout);
}

int HVReadSingleLayoutFile(void* hwnd, const char* path, tagLAYOUT* layout) {
    return HVReadSingleLayoutFileAs(hwnd, path, layout, 0);
}

// Reads a file of a version up to HV_LAYOUT_OLD_VERSION into one layout. With
// HV_READ_VERSION_ANYWHERE the version line may come late, come again or be absent; otherwise it
// must be the first known keyword.
int HVReadSingleLayoutFileAs(void* hwnd, const char* path, tagLAYOUT* layout, int flags) {
    const bool strictLines = (flags & HV_READ_FAIL_ON_BAD_LINE) != 0;
    const bool versionAnywhere = (flags & HV_READ_VERSION_ANYWHERE) != 0;
    // The layout is cleared, not freed, so the caller must release an item array it already holds
    // or its pointer is lost. This happens before the open, so a missing file also leaves the
    // layout empty.
    std::memset(layout, 0, sizeof *layout);
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, path);
    if (HVOpenRead(&file) != 0) {
        HVFileError(hwnd, &file);
        return -1;
    }
    bool versionSeen = false;
    bool failed = false;
    bool oldest = false;
    EntryState st;
    int32_t number = 0;
    int32_t value = 0;
    char text[HV_MAX_VALUE];
    for (;;) {
        int r = HVReadKeywordLine(hwnd, &file, kLayoutKeywords, &number, text, &value);
        if (r == 1) break;
        // A line too long to be read after the version line (already
        // reported) ends the file there: the layouts read so far are kept
        // (with HV_READ_FAIL_ON_BAD_LINE the file fails). A keyword whose
        // number is refused (number set), or a read error, refuses the file.
        if (r != 0 && versionSeen && number == 0 && !strictLines && file.errorCode == 0) break;
        if (r != 0) {
            failed = true;
            break;
        }
        // Without versionAnywhere this block sees only the first keyword, and a later version line
        // falls to the default case below. With it, each version line is checked, and other
        // keywords before the first one go on to normal handling.
        if (!versionSeen || (versionAnywhere && number == HV_KEY_LAYOUT_VER)) {
            if (number == HV_KEY_LAYOUT_VER || !versionAnywhere) {
                if (number != HV_KEY_LAYOUT_VER || value > HV_LAYOUT_OLD_VERSION) {
                    HVMessageBox(hwnd, 200, nullptr);
                    failed = true;
                    break;
                }
                versionSeen = true;
                oldest = value < 2;
                // Here the default limit also replaces an ITEM-COUNT read earlier, which can occur
                // only when the version line may come late.
                if (oldest) layout->itemCount = kOldestItemCount;
                continue;
            }
        }
        if (ReadHeaderKey(layout, number, text, value)) continue;
        switch (number) {
            case HV_KEY_ITEM_COUNT:
                layout->itemCount = value;
                break;
            case HV_KEY_ITEM:
                failed = !ReadItem(hwnd, layout, &st, text, oldest);
                break;
            default:
                break;
        }
        if (failed) break;
    }
    if (HVCloseFile(&file) != 0 && !failed) {
        HVFileError(hwnd, &file);
        failed = true;
    }
    if (!failed && !versionSeen && !versionAnywhere) {
        ShowNotLayoutFile(hwnd);
        failed = true;
    }
    // The items are released on failure, but names and other header values read so far remain in
    // the layout.
    if (failed) {
        HVFreeLayItems(hwnd, layout);
        layout->itemCount = 0;
        return -1;
    }
    layout->itemCount = st.read;
    if (st.read == 0) HVFreeLayItems(hwnd, layout);
    if (oldest && layout->items != nullptr) DeriveLevels(layout->items, layout->itemCount);
    return 0;
}

int HVWriteLayoutFile(void* hwnd, const char* path, const tagMLAYOUT* mlayout) {
    if (mlayout == nullptr || mlayout->count < 1 || mlayout->entries == nullptr) {
        HVMessageBox(hwnd, 204, path);
        return -1;
    }
    // All layouts are checked before SaveFile starts, so a refused name in the last one leaves the
    // target file untouched.
    for (int32_t i = 0; i < mlayout->count; ++i) {
        if (RefuseUnwritableNames(hwnd, path, mlayout->entries[i].layout)) return -1;
    }
    return SaveFile(hwnd, path, [&](HVFileBlock* file) -> int {
        const HVKeywordEntry* t = kLayoutKeywords;
        // The layout-wide values are taken from the first entry alone. The header stops before
        // ITEM-COUNT, because in this version each layout announces its own.
        if (HVWriteLayoutHeader(hwnd, file, &mlayout->entries[0].layout, HV_LAYOUT_VERSION,
                                HV_KEY_IN_NULLEND) != 0)
            return -1;
        if (HVWriteKeywordLine(hwnd, file, t, HV_KEY_LAYOUT_COUNT, nullptr, mlayout->count) != 0)
            return -1;
        for (int32_t i = 0; i < mlayout->count; ++i) {
            const tagMLAYOUTITEM& e = mlayout->entries[i];
            char name[HV_NAME_SIZE];
            char minimum[HV_COMPARE_SIZE];
            char maximum[HV_COMPARE_SIZE];
            HVCopyField(name, sizeof name, e.name, sizeof e.name);
            HVCopyField(minimum, sizeof minimum, e.minimum, sizeof e.minimum);
            HVCopyField(maximum, sizeof maximum, e.maximum, sizeof e.maximum);
            // The longest text, "NOT" with two 11-character numbers, needs 28 characters with its
            // commas and terminator, so it fits.
            char condition[48];
            switch (e.condKind) {
                case HV_COND_EQ:
                    std::snprintf(condition, sizeof condition, "EQ,%d,%d", e.condPosition,
                                  e.condLength);
                    break;
                case HV_COND_NOT:
                    std::snprintf(condition, sizeof condition, "NOT,%d,%d", e.condPosition,
                                  e.condLength);
                    break;
                case HV_COND_OTHER:
                    std::snprintf(condition, sizeof condition, "OTHER");
                    break;
                default:
                    std::snprintf(condition, sizeof condition, "NONE");
                    break;
            }
            // The order matters to the reader: the name opens the entry that the other keywords
            // fill, and ITEM-COUNT must precede the ITEM lines it limits. The chain stops at the
            // first write that fails.
            if (HVWriteKeywordLine(hwnd, file, t, HV_KEY_MLAYOUT_NAME, name, 0) != 0 ||
                HVWriteKeywordLine(hwnd, file, t, HV_KEY_COMP_CONDITION, condition, 0) != 0 ||
                HVWriteKeywordLine(hwnd, file, t, HV_KEY_COMP_MIN, minimum, 0) != 0 ||
                HVWriteKeywordLine(hwnd, file, t, HV_KEY_COMP_MAX, maximum, 0) != 0 ||
                HVWriteKeywordLine(hwnd, file, t, HV_KEY_MIN_RECLENG, nullptr,
                                   e.layout.inRecLength) != 0 ||
                HVWriteKeywordLine(hwnd, file, t, HV_KEY_MOUT_RECLENG, nullptr,
                                   e.layout.outRecLength) != 0 ||
                HVWriteKeywordLine(hwnd, file, t, HV_KEY_ITEM_COUNT, nullptr,
                                   WrittenItemCount(e.layout)) != 0 ||
                WriteItems(hwnd, file, e.layout) != 0) {
                return -1;
            }
        }
        return 0;
    });
}

// Writes the single-layout form, with the item count as the last header line and the ITEM lines
// directly after it. HVReadSingleLayoutFile reads it back.
int HVWriteOldLayoutFile(void* hwnd, const char* path, const tagLAYOUT* layout) {
    if (layout == nullptr) {
        HVMessageBox(hwnd, 204, path);
        return -1;
    }
    if (RefuseUnwritableNames(hwnd, path, *layout)) return -1;
    return SaveFile(hwnd, path, [&](HVFileBlock* file) -> int {
        // Works on a copy because layout is const and its count may need correcting. The copy
        // shares the item array and must not free it.
        tagLAYOUT header = *layout;
        header.itemCount = WrittenItemCount(*layout);
        if (HVWriteLayoutHeader(hwnd, file, &header, HV_LAYOUT_OLD_VERSION, HV_KEY_ITEM_COUNT) != 0)
            return -1;
        return WriteItems(hwnd, file, *layout);
    });
}

}  // extern "C"
