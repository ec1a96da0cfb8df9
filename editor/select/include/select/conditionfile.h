// The condition file of a data file (".RDE"): the extraction conditions kept
// from one opening of the data file to the next.
//
// A condition file is exactly 3,992 bytes: the common header tagSELECT_HEAD
// (592 bytes) and always ten tagSELECT_COND records (340 bytes each; those
// not in use are zero), as recio.h lays them out. ClConditionFile opens,
// reads and writes it for the Set Conditions dialog (which is one) and
// keeps the data-file context's header and condition buffers, which the
// record loading evaluates.
//
// Results are 0 or the negative codes of message group 53 (shown with
// ShowMessage(ctx, 53, code, 3)); 302 after a memory shortage that
// was already shown (73003).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "editor/records.h"
#include "platform/files.h"
#include "recaccess/datafile_context.h"
#include "recio/recio.h"

namespace editor {

inline constexpr int kConditionMax = 10;
inline constexpr const char kConditionVersion[] = "RALDO SELECT V50L10";

// The text of a fixed field: up to its NUL, or its whole width when a
// damaged file left it without one.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// What the condition file keeps of the data file's information block, and
// what checks compare against it.
struct ConditionSource {
    std::string layoutSource;   // layout-source file name
    std::string dataFile;       // data-file name without folder
    int32_t libraryCode = ' ';  // '1' ASCII, '2' EUC, '3' Unicode, ' ' not set
    int32_t layoutIndex = 0;
    int32_t layoutWord = 0;  // the word after the layout index
    int32_t codeSet = 0;     // 0 ASCII, 1 EUC, 2 EBCDIC, 3 Unicode
    int32_t eucJis8 = 0;
    int32_t rangeKind = 0;     // 0 all, 1 selection, 2 data condition
    std::string infoFileName;  // the test-case file, in the context's test-case folder
};

class ClConditionFile {
  public:
    ClConditionFile() = default;
    virtual ~ClConditionFile() = default;

    // Set by the owner before any operation.
    tagDATAFILE_INF* context = nullptr;
    const ConditionSource* source = nullptr;

    // 0 with *notFound 1 when the file does not exist; -125 hidden or a
    // folder, -126 read-only, -128 cannot be opened; -127 a version other
    // than "RALDO SELECT V50..." (the file then stays open with its header
    // read); open and read codes as they come. A usable file is closed again.
    int CheckConditionFile(const std::string& path, int* notFound);
    // Mode 0 opens an existing file for reading and writing, any other mode
    // creates it; exclusive. -101 ... -108 by the cause.
    int OpenConditionFile(const std::string& path, int mode);
    // Closes an open file (removing it when it is empty) and frees the
    // context's header and conditions.
    void CloseConditionFile(tagDATAFILE_INF* ctx, const std::string& path);
    int ReadHeader(tagDATAFILE_INF* ctx);
    int ReadConditions(tagDATAFILE_INF* ctx);
    int WriteHeader(tagDATAFILE_INF* ctx);
    int WriteConditions(tagDATAFILE_INF* ctx);
    static void FreeHeader(tagDATAFILE_INF* ctx);
    static void FreeConditions(tagDATAFILE_INF* ctx);
    // -123 no condition while the range kind is 2; -113 the layout source or
    // a word at 544-560 differs from the information block, or a count of
    // conditions outside 0 to 10 (a damaged header); else 0.
    int CheckHeader() const;
    // -123 no condition; -2 an item name not in labels; -124 an item whose
    // label differs from its stored copy; else 0.
    int CheckConditionItems(const ClLabelList& labels) const;

    bool IsOpen() const { return open_; }
    int OpenMode() const { return mode_; }

  protected:
    plat::File file_;
    bool open_ = false;
    int mode_ = 0;
};

// The header and conditions of a context (null when not read).
inline tagSELECT_HEAD* ConditionHeader(tagDATAFILE_INF* ctx) {
    return static_cast<tagSELECT_HEAD*>(ctx->conditionBlock);
}
inline tagSELECT_COND* Conditions(tagDATAFILE_INF* ctx) {
    return static_cast<tagSELECT_COND*>(ctx->conditionEntries);
}

}  // namespace editor
