/*
 * Checks a chosen record range and stores it in the print settings, where 0 as the last record
 * stands for the end of the list.
 */
#include "print/printrange.h"

namespace editor {

int CheckPrintRange(const ClRecordList& records, long first, long last, bool printDeleted) {
    const int count = records.Count();
    if (last != 0 && first > last) return 1;
    if (first > count) return 2;
    if (printDeleted) return 0;
    const long end = last == 0 || last > count ? count : last;
    // One live record is enough; 5 means that the range holds deleted records only.
    for (long n = first; n <= end; ++n) {
        const ClRecord* r = records.GetByNo(static_cast<int>(n));
        if (r && !(r->status & kStatusDelete)) return 0;
    }
    return 5;
}

void StorePrintRange(PrintSettings& settings, int recordCount, long first, long last) {
    const int shownFirst = settings.rangeGiven ? settings.firstRecord : 1;
    const int shownLast = settings.rangeGiven ? settings.lastRecord : recordCount;
    // An untouched range leaves the flag alone, so OnPreparePrinting can still take all records.
    if (first != shownFirst || last != shownLast) settings.rangeGiven = 1;
    settings.firstRecord = static_cast<int>(first);
    settings.lastRecord = static_cast<int>(last);
}

}  // namespace editor
