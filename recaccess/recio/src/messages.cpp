// Status messages of the run time, and record selection by condition.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "recio/cobfile.h"
#include "recio/recio.h"

namespace {

bool isCharacterLetter(char c) {
    return (c >= 'A' && c <= 'G') || c == 'I' || c == 'J';
}

// Bytes of the value's file form kept in a condition record.
constexpr std::size_t kStoredValue = 64;

// The value of a character condition in the item's file form, over the whole
// item. The condition record keeps only its first 64 bytes; for a longer item
// the rest is made again from the typed value (the editor's own conversion),
// or, without code tables, taken as the padding spaces that follow a value of
// at most 64 characters.
std::vector<char> wholeValue(tagDATAFILE_INF* ctx, const tagSELECT_COND& c, std::size_t length) {
    std::vector<char> value(length, ' ');
    const std::size_t stored = std::min(length, kStoredValue);
    std::memcpy(value.data(), c.fileValue, stored);
    if (length <= kStoredValue) return value;
    std::vector<char> again(length, '\0');
    const std::int32_t kept = ctx->convertedLength;
    const std::int32_t r =
        LHDispToOrg(ctx, static_cast<std::int32_t>(length), again.data(),
                    static_cast<std::int32_t>(strnlen(c.valueText, sizeof c.valueText)),
                    c.valueText, static_cast<char>(c.letter));
    ctx->convertedLength = kept;
    if (r == 0 && std::memcmp(again.data(), c.fileValue, stored) == 0) value.swap(again);
    return value;
}

// One condition against the record; -1 when it rejects the record outright.
int evaluate(tagDATAFILE_INF* ctx, const tagSELECT_COND& c, std::int32_t recordLength,
             const char* record) {
    if (c.offset < 0 || c.length <= 0 || c.offset > recordLength ||
        c.length > recordLength - c.offset)
        return 0;
    const char* item = record + c.offset;
    const std::size_t length = static_cast<std::size_t>(c.length);
    const char letter = static_cast<char>(c.letter);
    if (isCharacterLetter(letter)) {
        if (c.op == LICOB_OP_LEADING) {
            if (c.fileValueLength < 0 || c.fileValueLength > c.length) return 0;
            const std::size_t n = static_cast<std::size_t>(c.fileValueLength);
            if (n <= kStoredValue) return std::memcmp(item, c.fileValue, n) == 0 ? 1 : 0;
            return std::memcmp(item, wholeValue(ctx, c, length).data(), n) == 0 ? 1 : 0;
        }
        if (c.op == LICOB_OP_COMPLETE) {
            // The whole item, up to its first NUL, against the whole value.
            const void* nul = std::memchr(item, '\0', length);
            std::size_t n =
                nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - item) : length;
            std::vector<char> value = wholeValue(ctx, c, length);
            const void* end = std::memchr(value.data(), '\0', length);
            std::size_t v =
                end ? static_cast<std::size_t>(static_cast<const char*>(end) - value.data())
                    : length;
            return n == v && std::memcmp(item, value.data(), n) == 0 ? 1 : 0;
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
    std::int32_t r = LHNumberToChar(ctx, n, copy, &textLength, text, static_cast<char>(c.sign),
                                    letter, c.digits2, c.decimals, c.bitStart);
    ctx->ZeroSuppress = zeroSuppress;
    if (r != 0) return 0;
    std::size_t width =
        static_cast<std::size_t>(std::max(0, std::min<std::int32_t>(c.compareLength, 64)));
    int cmp = std::memcmp(text, c.compareText, width);
    const bool valueNegative = c.compareText[0] == '-';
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
    const char* text = cobfile::StatusText(word);
    std::strncpy(ctx->messageText, text, sizeof ctx->messageText - 1);
    return *text ? -99 : 0;
}

int32_t LICobSelect(tagDATAFILE_INF* ctx, int32_t recordLength, const char* record) try {
    auto* block = static_cast<const tagSELECT_HEAD*>(ctx->conditionBlock);
    auto* entries = static_cast<const tagSELECT_COND*>(ctx->conditionEntries);
    if (ctx->rangeMode != RANGE_CONDITION || !block || block->count <= 0 || !entries) return 1;
    const int count = std::min(block->count, LICOB_MAX_CONDITIONS);
    int result = 1;
    for (int i = 0; i < count; ++i) {
        const tagSELECT_COND& c = entries[i];
        if (i > 0 && c.link != 1 && result == 1) return 1;  // OR with a true left side
        int r = evaluate(ctx, c, recordLength, record);
        if (r < 0) return 0;
        if (i == 0)
            result = r;
        else if (c.link == 1)
            result = result && r;
        else
            result = r;
    }
    return result;
} catch (const std::bad_alloc&) {
    return -1;
}

}  // extern "C"
