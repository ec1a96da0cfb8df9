// The information file of a data file whose layout source is a
// layout-definition file: ClLayout reads and checks the file (laydef.h),
// checks it against the editor's limits and writes the test-case file of
// one record layout: a record item for the whole record, then one item per
// ITEM line (input side only; items whose input attribute is '-' are left
// out, leaving a gap in the item numbers).
//
// Calling order: ReadLayout; set testCasePath and defaultItemName;
// WriteTestcase. Results: 1 success, else the negative codes below, whose
// texts are the editor's messages 76000 + |code|.
#pragma once

#include <string>
#include <vector>

#include "hvcommon/layout.h"
#include "setup/infoblock.h"

namespace editor {

enum LayoutResult {
    kLayoutReadFailed = -1,  // the reader or the check failed (message shown)
    kLayoutNotData = -2,     // IN-DTYPE is not DATA
    kLayoutNoInput = -3,     // input record length 0
    kLayoutTooLong = -4,     // input record length above 32760
    kLayoutNoMemory = -5,
    kLayoutDiskFull = -6,
    kLayoutTooManyItems = -7,  // more than 9998 items
    kLayoutCannotCreate = -8,  // the test-case file cannot be created
    kLayoutWriteFailed = -9,   // a write failed (not a full disk)
};

class ClLayout {
  public:
    ClLayout();
    ~ClLayout();
    ClLayout(const ClLayout&) = delete;
    ClLayout& operator=(const ClLayout&) = delete;

    std::string testCasePath;     // information-files folder
    std::string defaultItemName;  // prefix of unnamed repetition lines

    // Reads block->sourceFolder/block->firstName; on success the block's
    // layout record length is the input record length.
    int ReadLayout(LFTestcaseInfo* block, void* owner);
    // Writes testCasePath/block->testCaseName; a failed write leaves no
    // file behind.
    int WriteTestcase(LFTestcaseInfo* block, void* owner);
    void FreeLayout();
    void ClearItem();

    const tagLAYOUT& Layout() const { return layout_; }

  private:
    tagLAYOUT layout_;
    std::vector<unsigned char> header_, count_, item_;
};

}  // namespace editor
