// The preview's model: index, scroll ranges and the visible part of each row.
#include <algorithm>
#include <climits>

#include "convview/convview.h"
#include "hvcommon/aliases.h"
#include "preview_internal.h"

namespace convview {

namespace {

// The lead ranges share no value with IsShown or with 0xA5. A single byte left by DisplayBytes
// therefore never looks like a lead to StartsPair.
bool IsLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}
bool IsTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
bool IsShown(unsigned char b) {
    return (b >= 0x20 && b <= 0x7E) || (b >= 0xA0 && b <= 0xDF);
}

// Built byte by byte, so the host's byte order does not matter: 10 27 00 00 gives 10000. The casts
// come before the shifts because a high p[3] would overflow a signed int.
uint32_t GetLE32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::string DisplayBytes(std::string_view bytes) {
    // Starts with every byte replaced and copies back the ones to keep. The bytes 41 0A 82 A0 82
    // become 41 A5 82 A0 A5: the last 82 has no partner within the row.
    std::string out(bytes.size(), '\xA5');
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (IsLead(b) && i + 1 < bytes.size() &&
            IsTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            out[i] = bytes[i];
            out[i + 1] = bytes[i + 1];
            ++i;
        } else if (IsShown(b)) {
            out[i] = bytes[i];
        }
    }
    return out;
}

// Reliable only when the caller walks from the start and skips each pair's second byte, since that
// byte may also pass as a lead.
bool StartsPair(std::string_view display, size_t pos) {
    return pos + 1 < display.size() && IsLead(static_cast<unsigned char>(display[pos])) &&
           IsTrail(static_cast<unsigned char>(display[pos + 1]));
}

PreviewModel::~PreviewModel() {
    Close();
}

bool PreviewModel::Open(QWidget* owner, const std::string& dataPath, const std::string& indexPath) {
    owner_ = owner;
    // All 100 slots exist whatever the index holds, so ReadRow can use any record below count(). A
    // slot without an entry has length 0 and gives an empty row.
    entries_.assign(HV_RECORDS, IndexEntry{});
    longest_ = 0;

    HVFileBlock index{};
    index.kind = HV_FILE_WORK;
    HVCopyText(index.path, sizeof index.path, indexPath.c_str());
    if (HVOpenRead(&index) != 0) {
        HVReportFileError(owner_, &index);
        return false;
    }
    std::vector<unsigned char> raw(static_cast<size_t>(HV_RECORDS) * 8);
    int32_t have = 0;
    // A block may bring fewer bytes than asked for, so reading goes on until 800 bytes are there
    // or the file ends.
    while (have < static_cast<int32_t>(raw.size())) {
        int32_t count = static_cast<int32_t>(raw.size()) - have;
        int r = HVReadBlock(&index, raw.data() + have, &count);
        if (r < 0) {
            HVReportFileError(owner_, &index);
            HVCloseFile(&index);
            return false;
        }
        if (r == 1) break;
        have += count;
    }
    HVCloseFile(&index);
    // Only whole entries count: 20 bytes give two, and the last 4 are dropped.
    for (int32_t i = 0; i + 8 <= have; i += 8) {
        IndexEntry& e = entries_[static_cast<size_t>(i / 8)];
        e.offset = GetLE32(&raw[static_cast<size_t>(i)]);
        e.length = GetLE32(&raw[static_cast<size_t>(i) + 4]);
        longest_ = static_cast<int>(std::min<uint32_t>(
            std::max<uint32_t>(static_cast<uint32_t>(longest_), e.length), HV_PREVIEW_MAX_RECORD));
    }

    data_ = HVFileBlock{};
    data_.kind = HV_FILE_WORK;
    HVCopyText(data_.path, sizeof data_.path, dataPath.c_str());
    if (HVOpenRead(&data_) != 0) {
        HVReportFileError(owner_, &data_);
        return false;
    }
    // Set only after a successful open; Fill and Close rely on it to know whether data_ may be
    // used.
    dataOpen_ = true;
    return true;
}

void PreviewModel::Close() {
    if (dataOpen_) HVCloseFile(&data_);
    dataOpen_ = false;
}

// A viewport of 600 x 372 pixels has 31 full rows and 100 full columns, or 15 and 50 in
// hexadecimal display. One more row is visible for the part cut off at the bottom.
void PreviewModel::Layout(int clientWidth, int clientHeight, bool opening) {
    fullRows_ = std::max(0, clientHeight) / kRowHeight;
    if (hex_) fullRows_ /= 2;  // each record takes two rows
    fullCols_ = std::max(0, clientWidth) / CellWidth();
    visibleRows_ = fullRows_ + 1;
    if (opening) {
        visibleCols_ = fullCols_ + 1;
        // With 31 full rows and a longest record of 150 bytes over 100 columns, opening gives
        // maxima of 85 and 51; the refresh below gives 70 and 53.
        vmax_ = fullRows_ / 2 > HV_RECORDS ? 0 : HV_RECORDS - fullRows_ / 2;
        hmax_ = std::max(0, longest_ - fullCols_ + 1);
        top_ = 0;
        left_ = 0;
        return;
    }
    visibleCols_ = fullCols_ + 3;
    vmax_ = HV_RECORDS - fullRows_ + 1;
    hmax_ = longest_ - fullCols_ + 3;
    if (vmax_ < 0) vmax_ = top_ = 0;
    if (hmax_ < 0) hmax_ = left_ = 0;
    // A larger window lowers the maxima, so positions that were valid before are pulled back
    // before Fill uses them.
    top_ = std::min(top_, vmax_);
    left_ = std::min(left_, hmax_);
}

void PreviewModel::ScrollTo(int top, int left) {
    top_ = std::clamp(top, 0, vmax_);
    left_ = std::clamp(left, 0, hmax_);
    Fill();
}

// Every call reads the visible rows from the file again. The first failure ends the loop, leaving
// the other rows empty, and the closed file keeps later calls from reporting it again.
void PreviewModel::Fill() {
    rows_.assign(static_cast<size_t>(std::max(0, visibleRows_)), std::string());
    for (int i = 0; i < visibleRows_ && HasRecord(i); ++i) {
        if (!dataOpen_) break;
        if (!ReadRow(top_ + i, rows_[static_cast<size_t>(i)])) break;
    }
}

const std::string& PreviewModel::Row(int i) const {
    // Static because a reference is returned. A reference to a real row holds only until the next
    // Fill replaces rows_.
    static const std::string kEmpty;
    if (i < 0 || static_cast<size_t>(i) >= rows_.size()) return kEmpty;
    return rows_[static_cast<size_t>(i)];
}

bool PreviewModel::ReadRow(int record, std::string& out) {
    out.clear();
    const IndexEntry& e = entries_[static_cast<size_t>(record)];
    uint32_t length = std::min<uint32_t>(e.length, HV_PREVIEW_MAX_RECORD);
    // A record that ends left of the window is an empty row, not a failure. The test also keeps
    // length - left_ below from wrapping around.
    if (static_cast<uint32_t>(left_) >= length) return true;
    uint32_t want = std::min<uint32_t>(static_cast<uint32_t>(visibleCols_), length - left_);
    int64_t target = static_cast<int64_t>(e.offset) + left_;
    // The seek takes 32-bit distances: a far offset is reached in two steps.
    int failed = 0;
    // For target 3000000000 the seeks are 2147483647 from the start and 852516353 onward; the
    // second runs only if the first succeeded.
    if (target > INT32_MAX) {
        failed =
            HVSeekFile(&data_, INT32_MAX, HV_SEEK_BEGIN, nullptr) ||
            HVSeekFile(&data_, static_cast<int32_t>(target - INT32_MAX), HV_SEEK_CURRENT, nullptr);
    } else {
        failed = HVSeekFile(&data_, static_cast<int32_t>(target), HV_SEEK_BEGIN, nullptr);
    }
    out.resize(want);
    int32_t count = static_cast<int32_t>(want);
    if (failed == 0 && HVReadBlock(&data_, out.data(), &count) >= 0) {
        // Reaching the end of the file is no failure: the row shrinks to the bytes delivered.
        out.resize(static_cast<size_t>(count));
        return true;
    }
    // The file stays closed after a failure: the rows stop filling.
    out.clear();
    HVReportFileError(owner_, &data_);
    Close();
    return false;
}

}  // namespace convview
