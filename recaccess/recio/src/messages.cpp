// Status messages of the run time, and record selection by condition.
#include <algorithm>
#include <cstring>
#include <string>

#include "itemconv/itemconv.h"
#include "recio/cobfile.h"
#include "recio/recio.h"

namespace {

struct StatusText {
    std::uint8_t sub;
    std::uint8_t status;
    const char* text;
};

// Sorted by status; the lookup takes the first entry of a status and looks
// among that status's entries for the sub-code.
const StatusText kStatusTable[] = {
    {0x00, 0x00, ""},
    {0x00, 0x10, "End of File."},
    {0x00, 0x21, "Error in primary key sequence."},
    {0x00, 0x22, "Duplicate key value."},
    {0x00, 0x23, "Cannot find the specified record."},
    {0x00, 0x24, "Insufficient output area."},
    {0x01, 0x24, "Record number of Relative file is zero."},
    {0x02, 0x24, "File creation limit exceeded."},
    {0x00, 0x30, "Physical error."},
    {0x00, 0x35, "Cannot save the file."},
    {0x00, 0x37, "Unsupported function."},
    {0x07, 0x37, "Read only file."},
    {0x00, 0x38, "CLOSE LOCK executed on this file."},
    {0x00, 0x39, "File attribute mismatch."},
    {0x01, 0x39, "File attribute mismatch. (File organization)"},
    {0x02, 0x39, "File attribute mismatch. (Minimum record length)"},
    {0x03, 0x39, "File attribute mismatch. (Maximum record length)"},
    {0x04, 0x39, "File attribute mismatch. (Minimum block length)"},
    {0x05, 0x39, "File attribute mismatch. (Maximum block length)"},
    {0x06, 0x39, "File attribute mismatch. (Record separation)"},
    {0x07, 0x39, "File attribute mismatch. (Code set)"},
    {0x08, 0x39, "File attribute mismatch. (Sequential)"},
    {0x09, 0x39, "File attribute mismatch. (Record attribute)"},
    {0x0A, 0x39, "File attribute mismatch. (Embedded characters)"},
    {0x00, 0x43, "Error in previous command."},
    {0x00, 0x90, "System error."},
    {0x01, 0x90, "Command inconsistent with OPEN access."},
    {0x04, 0x90, "Command inconsistent with file organization."},
    {0x05, 0x90, "File truncate command conflicts with other users."},
    {0x06, 0x90, "Server session denied."},
    {0x07, 0x90, "Invalid command in exclusive read only file."},
    {0x08, 0x90, "Not supported command at access procedure."},
    {0x00, 0x92, "Cannot close the file."},
    {0x01, 0x92, "Multiple options not allowed."},
    {0x00, 0x93, "Exclusive error has occurred."},
    {0x02, 0x93, "File is being used by another program."},
    {0x06, 0x93, "File already exists."},
    {0x00, 0x94, "Cannot open because of internal errors in access parameter specifications."},
    {0x21, 0x94, "Invalid file organization."},
    {0x22, 0x94, "Invalid minimum record length."},
    {0x23, 0x94, "Invalid maximum record length."},
    {0x24, 0x94, "Invalid minimum block length."},
    {0x25, 0x94, "Invalid maximum block length."},
    {0x26, 0x94, "Invalid record separation."},
    {0x27, 0x94, "Invalid code set."},
    {0x28, 0x94, "Invalid sequential reference."},
    {0x29, 0x94, "Invalid record attributes."},
    {0x2A, 0x94, "Invalid embedded characters."},
    {0x60, 0x94, "Cannot open due to insufficient memory."},
    {0x61, 0x94, "Cannot open due to insufficient area."},
    {0x63, 0x94, "OPEN WITH LOCK is not supported."},
    {0x00, 0x96, "File location is not defined currently."},
    {0x00, 0x97, ""},
    {0x01, 0x97, "Unrecognized characters in the line sequential file record."},
    {0x02, 0x97, "Unrecognized characters in the code set."},
    {0x03, 0x97, "Insufficient record area."},
    {0x04, 0x97, "Excess record area."},
    {0x07, 0x97, "Record length mismatch."},
    {0x00, 0x98, "Invalid file structure."},
    {0x00, 0x99, "Record is being used by another program."},
    {0x00, 0xA0, "System error."},
    {0x01, 0xA0, "Memory allocation error."},
    {0x02, 0xA0, "File does not exist or access denied."},
    {0x03, 0xA0, "File open error."},
    {0x04, 0xA0, "File read error."},
    {0x05, 0xA0, "File I/O error."},
    {0x10, 0xA0, "Error in loading COBOL run time system. "},
    {0x20, 0xA0, "Access denied."},
    {0x00, 0xA1, "COBOL run time interface error."},
    {0x00, 0xA2, "Program error."},
    {0x00, 0xA3, "Cannot identify as indexed file"},
    {0xFF, 0xFF, nullptr},
};

const char* statusText(std::uint32_t word) {
    const std::uint8_t status = static_cast<std::uint8_t>(word >> 24);
    const std::uint8_t sub = static_cast<std::uint8_t>(word >> 16);
    for (const StatusText* e = kStatusTable; e->text; ++e) {
        if (e->status != status) continue;
        if (sub != 0)
            for (const StatusText* f = e; f->text && f->status == status; ++f)
                if (f->sub == sub) return f->text;
        return e->text;
    }
    return "";
}

bool isCharacterLetter(char c) {
    return (c >= 'A' && c <= 'G') || c == 'I' || c == 'J';
}

// One condition against the record; -1 when it rejects the record outright.
int evaluate(tagDATAFILE_INF* ctx, const LICobCondition& c, std::int32_t recordLength,
             const char* record) {
    if (c.offset < 0 || c.length <= 0 || c.offset > recordLength ||
        c.length > recordLength - c.offset)
        return 0;
    const char* item = record + c.offset;
    if (isCharacterLetter(c.letter)) {
        if (c.op == LICOB_OP_LEADING) {
            if (c.leadingLength < 0 || c.leadingLength > c.length ||
                c.leadingLength > static_cast<std::int32_t>(sizeof c.text))
                return 0;
            return std::memcmp(item, c.text, static_cast<std::size_t>(c.leadingLength)) == 0 ? 1
                                                                                             : 0;
        }
        if (c.op == LICOB_OP_COMPLETE) {
            // The whole item, up to its first NUL, against the whole value.
            const void* nul = std::memchr(item, '\0', static_cast<std::size_t>(c.length));
            std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - item)
                                : static_cast<std::size_t>(c.length);
            std::size_t textLength = strnlen(c.text, sizeof c.text);
            return n == textLength && std::memcmp(item, c.text, n) == 0 ? 1 : 0;
        }
        return -1;
    }
    // Numeric items: fixed-width display text with its sign first.
    char copy[68];
    std::int32_t n = c.length > 68 ? 64 : c.length;
    std::memcpy(copy, item, static_cast<std::size_t>(n));
    char text[128] = {};
    std::int32_t textLength = sizeof text - 1;
    const std::int32_t zeroSuppress = ctx->ZeroSuppress;
    ctx->ZeroSuppress = 0;
    std::int32_t r = LHNumberToChar(ctx, n, copy, &textLength, text, c.sign, c.letter, c.digits,
                                    c.decimals, c.bitOffset);
    ctx->ZeroSuppress = zeroSuppress;
    if (r != 0) return 0;
    std::size_t width =
        static_cast<std::size_t>(std::max(0, std::min<std::int32_t>(c.numberLength, 64)));
    int cmp = std::memcmp(text, c.numberText, width);
    const bool valueNegative = c.numberText[0] == '-';
    const bool itemNegative = text[0] == '-';
    if (valueNegative != itemNegative) {
        // Signs differ: the negative one is the smaller, whatever the digits say.
        bool itemSmaller = itemNegative;
        switch (c.op) {
            case LICOB_OP_NE:
                return 1;
            case LICOB_OP_LT:
            case LICOB_OP_LE:
                return itemSmaller ? 1 : 0;
            case LICOB_OP_GT:
            case LICOB_OP_GE:
                return itemSmaller ? 0 : 1;
            default:
                return 0;
        }
    }
    if (valueNegative) cmp = -cmp;  // larger digits, smaller number
    switch (c.op) {
        case LICOB_OP_EQ:
            return cmp == 0;
        case LICOB_OP_NE:
            return cmp != 0;
        case LICOB_OP_GT:
            return cmp > 0;
        case LICOB_OP_GE:
            return cmp >= 0;
        case LICOB_OP_LT:
            return cmp < 0;
        case LICOB_OP_LE:
            return cmp <= 0;
        default:
            return 0;
    }
}

}  // namespace

extern "C" {

int32_t LICobMsg(tagDATAFILE_INF* ctx) {
    const std::uint32_t word = cobfile::errorWord();
    ctx->lastError = static_cast<std::int32_t>(word);
    std::memset(ctx->messageText, 0, sizeof ctx->messageText);
    const char* text = statusText(word);
    std::strncpy(ctx->messageText, text, sizeof ctx->messageText - 1);
    return *text ? -99 : 0;
}

int32_t LICobSelect(tagDATAFILE_INF* ctx, int32_t recordLength, const char* record) {
    auto* block = static_cast<const LICobConditionBlock*>(ctx->conditionBlock);
    auto* entries = static_cast<const LICobCondition*>(ctx->conditionEntries);
    if (ctx->rangeMode != RANGE_CONDITION || !block || block->count <= 0 || !entries) return 1;
    const int count = std::min(block->count, LICOB_MAX_CONDITIONS);
    int result = 1;
    for (int i = 0; i < count; ++i) {
        const LICobCondition& c = entries[i];
        if (i > 0 && c.connector != 1 && result == 1) return 1;  // OR with a true left side
        int r = evaluate(ctx, c, recordLength, record);
        if (r < 0) return 0;
        if (i == 0)
            result = r;
        else if (c.connector == 1)
            result = result && r;
        else
            result = r;
    }
    return result;
}

}  // extern "C"
