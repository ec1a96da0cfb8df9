/*
 * Fills records one after another from a comma-separated values file, guided by a binary log that
 * names the items its columns belong to. ReadLog or ReadLogFrom comes first and sets the paths,
 * the record total and the item list. Each ApplyNextLine call then turns one line into bytes in
 * recordImage, with the caller's counter telling the first and last line. Rejected values go to an
 * error file that is opened at the first of them. Reset ends a run and clears its state, including
 * errorState_, which otherwise stays set.
 */
#include "editor/generate.h"

#include <cstring>
#include <vector>

#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "editor/workfile.h"
#include "itemconv/itemconv.h"
#include "platform/files.h"

namespace editor {

namespace {

constexpr int kBadLog = 52, kValuesFile = 54, kErrorFile = 58, kEnded = 503, kErrorWrite = 505;
constexpr int kMaxLine = 32766;

// Puts the bytes together lowest first, so the log reads the same whatever the machine's byte
// order; the unsigned casts keep the top byte from being shifted into a sign bit.
int32_t Get32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

// Cuts the last four characters, so "ABC.XYZ" gives "ABC"; a name of four characters or fewer
// gives an empty base.
std::string Base(const tagDATAFILE_INF* ctx) {
    std::string name = ctx->testCaseFileName ? ctx->testCaseFileName : "";
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string InWorkFolder(const tagDATAFILE_INF* ctx, const std::string& name) {
    std::string folder = ctx->workFolder ? ctx->workFolder : "";
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

}  // namespace

ClGenerateDataFile::~ClGenerateDataFile() {
    CloseFiles();
}

void ClGenerateDataFile::CloseFiles() {
    if (values_) std::fclose(values_);
    values_ = nullptr;
    if (errors_) {
        std::fclose(errors_);
        errors_ = nullptr;
        // Message numbers are switched off only while the error file is open, so they come back
        // here with its closing.
        if (ctx_) ctx_->messageNumbersOff = 0;
    }
}

int ClGenerateDataFile::ReadLog(tagDATAFILE_INF* ctx, const ClLabelList& labels,
                                const std::string& valuesPath) {
    return ReadLogFrom(ctx, labels, valuesPath, InWorkFolder(ctx, "~" + Base(ctx) + ".LOG"));
}

int ClGenerateDataFile::ReadLogFrom(tagDATAFILE_INF* ctx, const ClLabelList& labels,
                                    const std::string& valuesPath, const std::string& logPath) {
    ctx_ = ctx;
    valuesPath_ = valuesPath;
    errorPath_ = InWorkFolder(ctx, Base(ctx) + ".ERR");
    logRead_ = 0;
    std::string log;
    if (!plat::read_file(logPath, &log)) return kBadLog;
    // A log that can be read but does not hold together is deleted as well as refused.
    auto bad = [&]() {
        plat::delete_file(logPath);
        return kBadLog;
    };
    if (log.size() < 16) return bad();
    const auto* p = reinterpret_cast<const unsigned char*>(log.data());
    const int32_t records = Get32(p), second = Get32(p + 4), items = Get32(p + 8);
    if (records < 0 || records > 100000 || second < 0 || items < 1 || items > 9999) return bad();
    // The item ids start at byte 16 with four bytes each, so a log of 3 items needs at least 28
    // bytes.
    if (log.size() < 16 + 4 * static_cast<size_t>(items)) return bad();
    recordTotal_ = records;
    items_.clear();
    // next only moves forward, so the ids must come in label order. With labels 5, 7, 9 the ids 5,
    // 9 match, while 9, 5 leaves the second unmatched and the log is refused.
    int next = 1;
    for (int32_t i = 0; i < items; ++i) {
        const int32_t id = Get32(p + 16 + 4 * i);
        for (; next <= labels.Count(); ++next)
            if (labels.GetByNo(next)->itemId == id) {
                items_.push_back(labels.GetByNo(next++));
                break;
            }
    }
    if (static_cast<int32_t>(items_.size()) < items) return bad();
    logRead_ = 1;
    return 0;
}

int ClGenerateDataFile::ApplyNextLine(int* counter) {
    if (*counter == 1) {
        values_ = std::fopen(valuesPath_.c_str(), "r");
        if (!values_) {
            errorState_ = -1;
            return kValuesFile;
        }
        errorLines_ = 0;
    }
    if (!values_) return kValuesFile;
    std::vector<char> line(kMaxLine + 1, '\0');
    if (!std::fgets(line.data(), kMaxLine + 1, values_)) {
        const bool failed = std::ferror(values_) != 0;
        CloseFiles();
        if (failed) return kValuesFile;
        *counter = recordTotal_;
        return kEnded;
    }
    const int length = static_cast<int>(std::strlen(line.data()));
    unsigned char* data = recordImage + kSlotHeaderSize;
    auto markUpdated = [&]() {
        // The header is read, changed and put back so that its other status bits survive.
        SlotHeader h = GetSlotHeader(recordImage);
        h.status |= kStatusUpdate;
        PutSlotHeader(recordImage, h);
    };
    int result = 0;
    int pos = 0;
    for (const ClLabel* label : items_) {
        // At pos equal to length one more empty field is still taken: "a," has length 2, and after
        // a field of length 1 pos is 2, so the second item counts as empty.
        if (pos > length) break;
        // An item that would reach past the record, or starts beyond a set lengthLimit, ends the
        // line for all items after it too.
        if (label->byteLength + label->byteOffset > ctx_->recordLength ||
            (lengthLimit != 0 && lengthLimit < label->byteOffset))
            break;
        std::vector<char> field(static_cast<size_t>(length - pos) + 2, '\0');
        int32_t fieldLength = 0;
        LHGetString(line.data() + pos, field.data(), ',', &fieldLength);
        pos += fieldLength + 1;
        ClSellData cell;
        if (fieldLength > 0) {
            const int code = SetItemValue(ctx_, field.data(), *label, cell);
            if (code == 0) {
                if (label->IsBitItem())
                    PutBitItem(*label, cell, data);
                else
                    std::memcpy(data + label->byteOffset, cell.GetOrgData(),
                                static_cast<size_t>(cell.GetOrgLength()));
                markUpdated();
                continue;
            }
            result = code;
            // Once errorState_ is set nothing more is logged, and the code itself becomes the
            // result; a logged error instead leaves the result at 0.
            if (errorState_ != 0) continue;
            if (!errors_) {
                errors_ = std::fopen(errorPath_.c_str(), "w");
                if (!errors_) {
                    errorState_ = 1;
                    result = kErrorFile;
                    continue;
                }
                ctx_->messageNumbersOff = 1;
                errorLines_ = 0;
            }
            // Only the first 10000 errors are written, though the count goes on.
            if (errorLines_ < 10000) {
                // Conversion errors lie above 400, so the remainder picks the text: 431 gives
                // message 31.
                GetMessageText(ctx_, 60, code % 400);
                if (std::fprintf(errors_, "%.6d %-30s %s\n", recordNo, label->name.c_str(),
                                 ctx_->messageText) < 0 ||
                    std::fflush(errors_) != 0) {
                    CloseFiles();
                    errorState_ = -1;
                    return kErrorWrite;
                }
            }
            ++errorLines_;
            result = 0;
        } else if (fillEmpty) {
            // An empty field is overwritten with the item's initial value only when fillEmpty is
            // set; otherwise the record keeps what it had there.
            std::vector<char> area(
                static_cast<size_t>(std::max(label->FileBytes(), label->byteLength)) + 1, '\0');
            LHNumberInit(ctx_, label->byteLength, area.data(), static_cast<char>(label->signChar),
                         static_cast<char>(label->attribute), label->digits, label->scale);
            if (label->IsBitItem()) {
                cell.SetOrgData(area.data(), label->byteLength);
                PutBitItem(*label, cell, data);
            } else {
                std::memcpy(data + label->byteOffset, area.data(),
                            static_cast<size_t>(label->byteLength));
            }
            markUpdated();
        }
    }
    ++recordNo;
    // The last record closes both files and leaves the counter where it is, so the caller has to
    // stop by itself.
    if (*counter == recordTotal_)
        CloseFiles();
    else
        ++*counter;
    return result;
}

void ClGenerateDataFile::Reset() {
    CloseFiles();
    valuesPath_.clear();
    logRead_ = fillEmpty = 0;
    // The error file was closed above, before it is deleted here; keepErrorFile spares it for this
    // one Reset only.
    if (!errorPath_.empty()) {
        if (!keepErrorFile && plat::file_exists(errorPath_)) plat::delete_file(errorPath_);
        errorPath_.clear();
    }
    keepErrorFile = 0;
    recordTotal_ = recordNo = errorLines_ = errorState_ = lengthLimit = 0;
    items_.clear();
}

}  // namespace editor
