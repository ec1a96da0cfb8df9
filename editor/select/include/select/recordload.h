// Copying the chosen records of a data file into a new work file, the
// editor's private copy that the views edit ("WT%Y%b%d%H%M%S.DT1" in the
// work folder: a 20-byte slot header and the record per record).
//
// LoadCobolRecords reads through the record-access library (LICobRead, or
// LICobUniRead for a Unicode line-sequential file); LoadBinaryRecords
// through the document's plain-file reader. Both show the count for
// confirmation (except in Add mode), warn with 41046 and set the
// document's over-limit flag beyond 100,000 records, and leave the data
// file open. They return 1, or 0 after showing the failure; a failed or
// cancelled load leaves no work file behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/document.h"
#include "setup/infoblock.h"

namespace editor {

// Largest plain file the reader takes.
inline constexpr std::int64_t kBinaryFileMax = 2147483647;

struct LoadRequest {
    const LFTestcaseInfo* info = nullptr;  // organisation, record form, maximum length
    std::string dataPath;
    int editModeIndex = 0;  // 0 update, 1 view, 2 add
    int rangeKind = 0;      // 0 all, 1 selection (the context's range), 2 data condition
    int newFile = 0;
    int writable = 1;
    // Answers the extraction confirmation: true to go on. The caller's
    // window asks it (Select Data File: the extraction confirmation
    // dialog); without it the load goes on.
    std::function<bool(std::int32_t count)> confirm;
};

// The open-mode byte of a COBOL read: organisation '1' 0, '2' 1, '3' 4,
// '4' 2; 0x08 large-file access; 0x10 variable records; 0x20 View, 0x60
// Update and Add.
std::uint8_t CobolOpenMode(std::uint8_t organization, std::uint8_t recordForm, int editModeIndex,
                           int largeFile);
// Large-file access: only sequential and line-sequential files; in View
// mode when the run time supports it, in Update and Add mode when the
// GBFileSize setting is 1.
int UseLargeFileAccess(const tagDATAFILE_INF& ctx, std::uint8_t organization, int editModeIndex);

int LoadCobolRecords(CMainDoc* doc, const LoadRequest& request);
int LoadBinaryRecords(CMainDoc* doc, const LoadRequest& request);

}  // namespace editor
