// The record range of Setup Print Page without a window: its check when the
// page is left and what OK stores into the document's print settings.
#pragma once

#include "editor/document.h"

namespace editor {

// 0 when records first..last (last 0: to the end) can be printed, else the
// detail of message group 50 the page refuses with (shown as 50, -detail):
// 1 the last record before the first, 2 the first past the records, 5 no
// record in the range that is not deleted while deleted records are left
// out.
int CheckPrintRange(const ClRecordList& records, long first, long last, bool printDeleted);

// Stores the range; it counts as given once it differs from the range the
// page showed (the whole file when none was given).
void StorePrintRange(PrintSettings& settings, int recordCount, long first, long last);

}  // namespace editor
