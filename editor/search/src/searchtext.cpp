// The search dialogs' checks of typed texts, without a window (see
// search/searchtext.h).
#include "search/searchtext.h"

#include <utility>

namespace editor {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Empty text succeeds with no bytes. After a bad digit the pairs already decoded stay in bytes:
// "1AG0" returns false and leaves 0x1A, so use the output only on true.
bool HexToBytes(const std::string& text, std::string* bytes) {
    bytes->clear();
    if (text.size() % 2) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes->push_back(char(hi << 4 | lo));
    }
    return true;
}

std::string SwapUcs2Bytes(const std::string& text) {
    std::string out = text;
    // "41004200" becomes "00410042"; a last group of fewer than four characters stays as it is.
    for (size_t i = 0; i + 4 <= out.size(); i += 4) {
        std::swap(out[i], out[i + 2]);
        std::swap(out[i + 1], out[i + 3]);
    }
    return out;
}

bool HasReservedCharacter(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            if (i + 1 < text.size() && b == 0x81 && static_cast<unsigned char>(text[i + 1]) == 0xA1)
                return true;
            // Steps over the trail byte, which may have the value of "_": 0x83 0x5F is one
            // character and must not count as reserved.
            ++i;
        } else if (b == '_') {
            return true;
        }
    }
    return false;
}

bool HexNeedsSwap(const tagDATAFILE_INF* ctx, const ClLabel* label) {
    // The label is tested before its attribute is read, so null gives false.
    return ctx->InCodeMode == CODE_MODE_UNICODE && label &&
           (label->attribute == 'I' || label->attribute == 'J') &&
           (ctx->Ucs2EndianMode != 0) != (ctx->HexInterface != 0);
}

}  // namespace editor
