// The header and items of the test-case file (see testcase.h).
#include "setup/testcase.h"

#include <cstring>
#include <ctime>

namespace editor {

// Lays out the header and the items of a test-case file as raw bytes at fixed offsets, with the
// low byte of a number first whatever the machine's own order. Texts go in without a terminator,
// so the zeros behind them come from clearing the record beforehand. The header is cleared as it
// is filled, but an item needs ClearTestcaseItem before its fields are put in. The caller supplies
// buffers of the full header or item size.
void PutLe32(unsigned char* at, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
}

void PutLe16(unsigned char* at, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    at[0] = static_cast<unsigned char>(u);
    at[1] = static_cast<unsigned char>(u >> 8);
}

namespace {

void PutText(unsigned char* at, const char* text, std::size_t size) {
    // Copies up to the first zero or size bytes, so a text that fills its field has no terminator.
    std::memcpy(at, text, strnlen(text, size));
}

}  // namespace

void FillTestcaseHeader(const LFTestcaseInfo& block, std::int32_t recordLayouts,
                        unsigned char* header) {
    std::memset(header, 0, kTestcaseHeaderSize);
    PutText(header, "KW-RALDO V50L10", 20);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Ten characters and the terminator fit into the 12 bytes.
    std::strftime(reinterpret_cast<char*>(header + 20), 12, "%Y/%m/%d", &tm);
    PutText(header + 32, block.firstName, LF_NAME_SIZE);
    PutText(header + 288, block.secondName, LF_NAME_SIZE);
    std::memcpy(header + 544, block.settings, 5);
    header[549] = block.settings[kInfoBinaryOption];
    header[550] = block.settings[kInfoSourceKind];
    PutLe32(header + 552, block.recordLength);
    PutLe32(header + 556, block.setting556);
    PutText(header + 560, block.text, LF_NAME_SIZE);
    PutLe32(header + 816, block.headerWord816);
    PutLe32(header + 820, recordLayouts);
    PutLe32(header + 828, block.further[kInfoCodeSet]);
    PutLe32(header + 832, block.further[kInfoEucJis8]);
    PutLe32(header + 836, block.setting836);
    PutLe32(header + 840, block.further[kInfoRangeKind]);
    PutLe32(header + 844, block.further[kInfoRangeFirst]);
    PutLe32(header + 848, block.further[kInfoRangeLast]);
    PutLe32(header + 852, block.further[kInfoUnicodeType]);
}

void ClearTestcaseItem(unsigned char* item) {
    std::memset(item, 0, kTestcaseItemSize);
    // Offsets 76 to 82 start as blanks, not zeros.
    std::memset(item + 76, ' ', 7);
}

void PutTestcaseItemName(unsigned char* item, std::string_view name) {
    // A longer name is cut, and the stored length is that of the cut name.
    const std::size_t n = name.size() < kTestcaseNameSize ? name.size() : kTestcaseNameSize;
    PutLe32(item + 8, static_cast<std::int32_t>(n));
    std::memcpy(item + 12, name.data(), n);
}

}  // namespace editor
