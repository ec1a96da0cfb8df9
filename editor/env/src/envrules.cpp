/*
 * Holds the checks for folder, backup and width settings and the rules for editing an item as hex
 * text. The checks return 0 or the number of the first message that applies. HexEditText and
 * HexEditBytes are each other's inverse, so a value must pass both with the same swapped flag.
 */
#include "env/envrules.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "editor/fileutil.h"
#include "hvcommon/fileio.h"
#include "itemconv/codeconv.h"

namespace editor {

namespace {

constexpr int kUnicodeCode = 3;
constexpr int kViewModeTable = 3;
constexpr int kEditModeView = 2;

// Swaps in place on the hex text itself, with the length counted in characters. It serves both
// directions.
void SwapUnits(std::string& text) {
    auto* units = reinterpret_cast<uint8_t*>(text.data());
    itemconv::SwapUcs2Bytes(units, units, static_cast<int32_t>(text.size()), 1);
}

}  // namespace

// The caller supplies the numbers for a malformed or relative path and for missing access; the
// root folder has its own, 45031.
int CheckFolderSetting(const std::string& folder, int relative, int access) {
    if (folder.empty() || folder[0] != '/' || CheckPathSyntax(folder) < 0) return relative;
    if (folder.find_first_not_of('/') == std::string::npos) return 45031;
    if (!CheckFolderWritable(folder)) return access;
    // Finds the root under another name, such as a link to it, which the text test above cannot
    // see.
    switch (CheckSameFolder(folder, "/")) {
        case -2:
            return access;
        case -1:
            return 45031;
        default:
            return 0;
    }
}

int CheckFolderPage(const std::string& infoFolder, const std::string& workFolder) {
    // Both empty fields are reported before either folder is examined.
    if (infoFolder.empty()) return 45002;
    if (workFolder.empty()) return 45004;
    if (int m = CheckFolderSetting(infoFolder, 45016, 45001)) return m;
    return CheckFolderSetting(workFolder, 45017, 45003);
}

int CheckBackupPage(bool makeBackups, const std::string& folder) {
    if (!makeBackups) return 0;
    if (folder.empty()) return 45014;
    return CheckFolderSetting(folder, 45015, 45012);
}

int CheckItemWidth(unsigned width) {
    // 0 and widths from 11 pass; 1 to 10 are refused.
    return width != 0 && width < 11 ? 45018 : 0;
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    // The file type is tested too, because folders commonly carry the execute permission.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool HexShowsByteOrder(const tagDATAFILE_INF* ctx, int attribute) {
    return ctx->InCodeMode == kUnicodeCode && (attribute == 'I' || attribute == 'J');
}

bool HexShownSwapped(const tagDATAFILE_INF* ctx, int attribute) {
    // Swapped when exactly one of the two settings is 0: 1 and 0 swap, 0 and 0 do not.
    return HexShowsByteOrder(ctx, attribute) &&
           (ctx->HexInterface == 0) != (ctx->Ucs2EndianMode == 0);
}

std::string HexEditText(const unsigned char* bytes, int length, bool swapped) {
    // Two digits a byte plus the closing zero: the bytes 30 42 become "3042".
    std::vector<char> text(2 * static_cast<std::size_t>(length) + 1);
    HVBytesToHex(length, bytes, text.data());
    std::string shown = text.data();
    if (swapped) SwapUnits(shown);
    return shown;
}

int HexEditBytes(std::string text, int length, bool swapped, unsigned char* out) {
    // Four bytes need exactly eight characters.
    if (text.size() != 2 * static_cast<std::size_t>(length)) return 46002;
    if (swapped) SwapUnits(text);
    std::vector<unsigned char> converted(static_cast<std::size_t>(length) + 1);
    int32_t count = length;
    if (!HVHexToBytes(text.c_str(), &count, converted.data()) || count != length) return 46003;
    // The target is written only after the whole text has converted, so a refused entry leaves it
    // unchanged.
    std::memcpy(out, converted.data(), static_cast<std::size_t>(length));
    return 0;
}

bool HexEditReadOnly(CMainDoc& doc, const ClLabel* label, const ClRecord* record) {
    // Both pointers may be null; the rule that needs one is then passed over.
    return doc.GetEditMode() == kEditModeView || (record && (record->status & kStatusDelete)) ||
           (doc.GetViewMode() == kViewModeTable && label && label->isRelativeNo);
}

}  // namespace editor
