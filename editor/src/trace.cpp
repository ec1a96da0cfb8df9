/*
 * Collects labelled time marks in memory and writes them out as text, one line per mark with the
 * time since the starting mark. AddEntry flags the first mark as the start, and WriteFile takes
 * that mark's counter as the base for those after it. Nothing reaches the disk before WriteFile.
 */
#include "editor/trace.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace editor {

namespace {
constexpr size_t kBufferSize = 3200;
}

// The platform's millisecond tick is the counter: its frequency is 1,000.
ClTraceList::ClTraceList() : frequency_(1000) {}

int ClTraceList::AddEntry(const std::string& label) {
    if (frequency_ == 0) return -5;
    // The start flag is set while started_ is still 0, so it must be tested before the next line
    // changes it.
    entries_.push_back({started_ ? 0 : 1, label, plat::tick_count64()});
    started_ = 1;
    return 0;
}

int ClTraceList::WriteFile(const std::string& path) const {
    plat::File f;
    if (!f.create(path)) return -2;
    std::string buffer;
    uint64_t base = 0;
    auto flush = [&]() {
        if (buffer.empty() || f.write(buffer)) {
            buffer.clear();
            return 0;
        }
        const uint32_t e = plat::last_error();
        // Codes 112 and 39 mean a full disk and give -3; other write errors give -4.
        return e == 112 || e == 39 ? -3 : -4;
    };
    for (const Entry& e : entries_) {
        uint64_t diff = 0;
        if (e.start)
            base = e.counter;
        else
            diff = e.counter - base;
        const uint64_t s = diff / frequency_;
        // The remainder of a second, scaled to milliseconds. At frequency 1,000 a difference of
        // 3,725,042 gives s = 3725 and ms = 42, printed as ",01:02:05:042".
        const uint64_t ms = (diff % frequency_) * 1000 / frequency_;
        char tail[64];
        std::snprintf(tail, sizeof tail, ",%02u:%02u:%02u:%03u\n", static_cast<unsigned>(s / 3600),
                      static_cast<unsigned>((s % 3600) / 60), static_cast<unsigned>(s % 60),
                      static_cast<unsigned>(ms));
        std::string line = e.label;
        // Shorter labels are padded so that the times line up; a longer one is kept whole and
        // moves its time to the right.
        if (line.size() < 36) line.append(36 - line.size(), ' ');
        line += tail;
        // Flushed before the line is added, so lines are not split between two writes.
        if (buffer.size() + line.size() + 1 > kBufferSize)
            if (const int rc = flush()) return rc;
        buffer += line;
    }
    if (const int rc = flush()) return rc;
    return f.close() ? 0 : -4;
}

}  // namespace editor
