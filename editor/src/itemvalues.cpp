/*
 * Converts item values between their bytes in a record and the text shown for them, choosing the
 * converter by the label's attribute letter. SetItemValue is the full path for typed text:
 * TypedToFile makes the bytes and settles the sign zones, and FileToDisp turns them back into the
 * text to show. Both forms then go into the cell, and PutBitItem can merge a bit item's bytes into
 * a record. Converter codes are zero or negative until MapConvError makes message numbers of them.
 */
#include "editor/itemvalues.h"

#include <cstring>
#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "platform/codepage.h"

namespace editor {

namespace {

bool IsCharLetter(int c) {
    return (c >= 'A' && c <= 'G') || c == 'I' || c == 'J';
}
bool IsNumberLetter(int c) {
    return c == 'H' || (c >= 'K' && c <= 'Z');
}

// The place of a signed zoned item's sign zone: its first byte for a
// leading sign, its last for a trailing one; -1 for any other item.
int SignZonePlace(const ClLabel& label, int length) {
    if (label.signChar != 'S' || length <= 0) return -1;
    if (label.attribute == 'M') return 0;
    if (label.attribute == 'N' || label.attribute == 'Q') return length - 1;
    return -1;
}

// True for digits in GnuCOBOL's ASCII zones: 0x3 everywhere but the sign
// place, which holds 0x3 (positive) or 0x7 (negative).
bool HasGnuCobolZones(const unsigned char* bytes, int length, int place) {
    for (int i = 0; i < length; ++i) {
        const int zone = bytes[i] & 0xF0;
        if ((bytes[i] & 0x0F) > 9 || (zone != 0x30 && (i != place || zone != 0x70)))
            return false;
    }
    return true;
}

// The suite's ASCII sign zones (0x4 positive, 0x5 negative) at the sign
// place and 0x3 elsewhere.
bool HasSuiteZones(const unsigned char* bytes, int length, int place) {
    for (int i = 0; i < length; ++i) {
        const int zone = bytes[i] & 0xF0;
        if ((bytes[i] & 0x0F) > 9 || (i == place ? zone != 0x40 && zone != 0x50 : zone != 0x30))
            return false;
    }
    return true;
}

}  // namespace

// Tells the zone style from the bytes alone. For a three-byte trailing sign, 31 32 73 is
// GnuCOBOL's -123 and 31 32 53 the suite's; 31 32 33 counts as GnuCOBOL's +123. Bytes of another
// length than the label's, or with any other zone, give kUnknown.
SignZones StoredSignZones(const ClLabel& label, const char* bytes, int length) {
    const int place = SignZonePlace(label, label.byteLength);
    if (place < 0 || !bytes || length != label.byteLength) return SignZones::kUnknown;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (HasGnuCobolZones(b, length, place)) return SignZones::kGnuCobol;
    if (HasSuiteZones(b, length, place)) return SignZones::kSuite;
    return SignZones::kUnknown;
}

// Rewrites only the sign byte and keeps its digit: 0x43 becomes 0x33 and 0x53 becomes 0x73. Other
// zones stay as they are, so a second call changes nothing.
void UseGnuCobolZones(const ClLabel& label, char* bytes, int length) {
    const int place = SignZonePlace(label, label.byteLength);
    if (place < 0 || length < label.byteLength) return;
    // The converter writes ASCII zones 0x4 (positive) and 0x5 (negative).
    auto& sign = reinterpret_cast<unsigned char&>(bytes[place]);
    if ((sign & 0xF0) == 0x40) sign = static_cast<unsigned char>(0x30 | (sign & 0x0F));
    if ((sign & 0xF0) == 0x50) sign = static_cast<unsigned char>(0x70 | (sign & 0x0F));
}

int FileToDisp(tagDATAFILE_INF* ctx, const ClLabel& label, const char* bytes, int length,
               char* text, int32_t* textLength) {
    const char letter = static_cast<char>(label.attribute);
    // Character items are converted over the label's own byteLength, whatever length is passed;
    // only the number branch uses length.
    if (IsCharLetter(label.attribute))
        return LHOrgToDisp(ctx, label.byteLength, bytes, textLength, text, letter);
    if (IsNumberLetter(label.attribute))
        return LHNumberToChar(ctx, length, bytes, textLength, text,
                              static_cast<char>(label.signChar), letter, label.digits, label.scale,
                              label.bitOffset);
    // A letter in neither group has no converter; MapConvError turns this code into 420.
    return -20;
}

int DispToFile(tagDATAFILE_INF* ctx, const ClLabel& label, const char* text, int textLength,
               char* bytes, int capacity) {
    const char letter = static_cast<char>(label.attribute);
    if (IsCharLetter(label.attribute)) {
        if (ctx->InCodeMode == CODE_MODE_UNICODE && (letter == 'I' || letter == 'J')) {
            std::u16string wide;
            try {
                wide = plat::to_utf16(std::string_view(text, static_cast<size_t>(textLength)));
            } catch (...) {
                return -31;
            }
            // UTF-16 takes two bytes a unit, so 5 units need 10 bytes and a capacity of 8 is
            // refused here, before the converter writes anything.
            if (2 * static_cast<int64_t>(wide.size()) > capacity) return -31;
        }
        return LHDispToOrg(ctx, capacity, bytes, textLength, text, letter);
    }
    if (IsNumberLetter(label.attribute))
        return LHCharToNumber(ctx, capacity, bytes, textLength, text,
                              static_cast<char>(label.signChar), letter, label.digits, label.scale,
                              label.bitOffset);
    return -20;
}

int TypedToFile(tagDATAFILE_INF* ctx, const ClLabel& label, const char* text, int textLength,
                const ClSellData* stored, char* bytes, int capacity, SignZones fileZones) {
    const int rc = DispToFile(ctx, label, text, textLength, bytes, capacity);
    if (rc != 0) return rc;
    // The value being replaced decides the sign style, so an edited item keeps its own; fileZones
    // counts only when the old bytes do not tell, and if that is unknown too the converter's zones
    // stay.
    SignZones zones = stored ? StoredSignZones(label, stored->GetOrgData(), stored->GetOrgLength())
                             : SignZones::kUnknown;
    if (zones == SignZones::kUnknown) zones = fileZones;
    if (zones == SignZones::kGnuCobol) UseGnuCobolZones(label, bytes, capacity);
    return 0;
}

int SetItemValue(tagDATAFILE_INF* ctx, const char* text, const ClLabel& label, ClSellData& cell,
                 SignZones fileZones) {
    const int n = label.FileBytes();
    std::vector<char> work(static_cast<size_t>(n) + 2, 0);
    // The cell's old bytes are still needed here for their sign zones, so the cell is changed only
    // after both conversions succeed; on failure it keeps its old value.
    int rc = TypedToFile(ctx, label, text, static_cast<int>(std::strlen(text)), &cell, work.data(),
                         n, fileZones);
    if (rc != 0) return MapConvError(rc);
    // recordBuffer serves as scratch space, so whatever the caller had in it is lost. Clearing it
    // also ends the text with a zero.
    std::memset(ctx->recordBuffer, 0, DATAFILE_RECORD_BUFFER_SIZE);
    int32_t capacity = DATAFILE_RECORD_BUFFER_SIZE;
    rc = FileToDisp(ctx, label, work.data(), n, ctx->recordBuffer, &capacity);
    if (rc != 0) return MapConvError(rc);
    // The display text kept is the one the stored file form gives.
    const int shown =
        static_cast<int>(strnlen(ctx->recordBuffer, static_cast<size_t>(label.dispLength)));
    cell.SetDispData(ctx->recordBuffer, label.dispLength > 0
                                            ? shown
                                            : static_cast<int>(std::strlen(ctx->recordBuffer)));
    cell.SetOrgData(work.data(), n);
    cell.errorFlag = 0;
    return 0;
}

// Copies just the item's own bits, leaving its neighbours in the same bytes alone. The cell's
// bytes hold the bits at the same bitOffset as the record. With bitOffset 6 and digits 4 the masks
// are 0x02 and 0x01, then 0x80 and 0x40 in the next byte.
int PutBitItem(const ClLabel& label, const ClSellData& cell, unsigned char* data) {
    const auto* src = reinterpret_cast<const unsigned char*>(cell.GetOrgData());
    if (!src) return 0;
    unsigned char* dst = data + label.byteOffset;
    int b = label.bitOffset;
    for (int i = 0; i < label.digits; ++i) {
        const unsigned char mask = static_cast<unsigned char>(0x80 >> b);
        if (*src & mask)
            *dst |= mask;
        else
            *dst &= static_cast<unsigned char>(~mask);
        if (++b == 8) {
            b = 0;
            ++src;
            ++dst;
        }
    }
    return 0;
}

// Subtracting the negative code gives the number: -1 becomes 401 and -31 becomes 431. Anything not
// listed falls to 420, even 0, so success must be ruled out before the call.
int MapConvError(int code) {
    if ((code >= -10 && code <= -1) || code == -30 || code == -31 || code == -39 || code == -99)
        return 400 - code;
    return 420;
}

int IsConvError(int number) {
    return number >= 401 && number <= 499 ? 1 : 0;
}

}  // namespace editor
