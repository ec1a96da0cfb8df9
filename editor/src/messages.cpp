/*
 * Builds numbered message texts and shows them. A group and a detail are folded into one number,
 * the text for it is looked up in a sorted catalogue, prefixed with the number and cut to its
 * destination between double-byte characters. GetMessageText leaves the result in the context, and
 * ShowMessage passes that same buffer to the platform's message box. FormatMessageText follows the
 * same path but fills a placeholder and returns a string.
 */
#include "editor/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/message.h"
#include "platform/message_kind.h"

namespace editor {

namespace {

// ShowMessage hands its kind to the platform unchanged, so the two sets of values have to stay
// equal.
static_assert(static_cast<int>(kMessageInfo) == plat::kKindInformation &&
              static_cast<int>(kMessagePlain) == plat::kKindPlain &&
              static_cast<int>(kMessageWarning) == plat::kKindWarning &&
              static_cast<int>(kMessageError) == plat::kKindError);

struct Entry {
    int number;
    const char* text;
};

// The entries must ascend by number, because CatalogueText finds them by binary search.
constexpr Entry kCatalogue[] = {
#include "catalogue.inc"
};

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Bytes of text that fit into max bytes without splitting a double-byte character.
std::size_t CutLength(std::string_view text, std::size_t max) {
    // What fits is copied whole: a path's UTF-8 bytes are not CP932
    // characters, and stepping through them would drop a last byte.
    if (text.size() <= max) return text.size();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > max || i + step > text.size()) break;
        i += step;
    }
    return i;
}

std::string Prefixed(const tagDATAFILE_INF* ctx, int number, std::string_view text) {
    std::string out;
    // Without a context the number is shown, the same as with messageNumbersOff at 0.
    if (!ctx || ctx->messageNumbersOff == 0) out = std::to_string(number) + ":";
    out += text;
    return out;
}

}  // namespace

const char* CatalogueText(int number) {
    const auto* end = std::end(kCatalogue);
    const auto* it = std::lower_bound(std::begin(kCatalogue), end, number,
                                      [](const Entry& e, int n) { return e.number < n; });
    return it != end && it->number == number ? it->text : nullptr;
}

void CopyCut(char* buffer, std::size_t size, std::string_view text) {
    if (!buffer || size == 0) return;
    std::memset(buffer, 0, size);
    // Stopping at size - 1 leaves the last zero from the memset as the terminator.
    std::memcpy(buffer, text.data(), CutLength(text, size - 1));
}

void GetMessageText(tagDATAFILE_INF* ctx, int group, int detail) {
    if (!ctx) return;
    // Group 3 with detail 12 or -12 gives 3012; details from 1000 up would run into the next
    // group's numbers.
    const int number = group * 1000 + std::abs(detail);
    const char* text = CatalogueText(number);
    CopyCut(ctx->messageText, sizeof ctx->messageText, Prefixed(ctx, number, text ? text : ""));
}

int ShowMessage(tagDATAFILE_INF* ctx, int group, int detail, int kind) {
    // Stands in for a null context, so that the text still has a buffer to land in.
    tagDATAFILE_INF own{};
    tagDATAFILE_INF* c = ctx ? ctx : &own;
    GetMessageText(c, group, detail);
    // The editor's catalogue has no questions: kinds 1 to 4 only.
    if (kind > kMessageError) return 0;
    return plat::message_box_of_kind(nullptr, c->messageText, kApplicationTitle, kind);
}

std::string FormatMessageText(tagDATAFILE_INF* ctx, int group, int detail, std::string_view arg) {
    const int number = group * 1000 + std::abs(detail);
    const char* text = CatalogueText(number);
    std::string body = text ? text : "";
    // One placeholder is filled at most, and the order of this list, not the position in the text,
    // decides which.
    for (std::string_view ph : {"%ld", "%d", "%s"}) {
        const auto at = body.find(ph);
        if (at != std::string::npos) {
            body.replace(at, ph.size(), arg);
            break;
        }
    }
    const std::string full = Prefixed(ctx, number, body);
    return full.substr(0, CutLength(full, 255));
}

}  // namespace editor
