#include "editor/workfile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/filestream.h"
#include "editor/itemvalues.h"
#include "layanalyze/layanalyze.h"
#include "platform/files.h"

namespace editor {

namespace {

constexpr size_t kSlotBufferSize = 32784;
constexpr size_t kInitialRecordSize = 32760;

bool OpenRead(plat::File& f, const std::string& path) {
    return f.open(path, plat::Access::kRead, plat::Share::kDenyWrite, plat::Disposition::kOpenExisting);
}

void SwapUnits(unsigned char* p, size_t n) {
    for (size_t i = 0; i + 1 < n; i += 2) std::swap(p[i], p[i + 1]);
}

}  // namespace

void PutSlotHeader(unsigned char* p, const SlotHeader& h) {
    const uint32_t w[5] = {h.length, h.insertPos, h.reserved, h.source, h.status};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b) p[4 * i + b] = static_cast<unsigned char>(w[i] >> (8 * b));
}

SlotHeader GetSlotHeader(const unsigned char* p) {
    uint32_t w[5];
    for (int i = 0; i < 5; ++i)
        w[i] = static_cast<uint32_t>(p[4 * i]) | (static_cast<uint32_t>(p[4 * i + 1]) << 8) |
               (static_cast<uint32_t>(p[4 * i + 2]) << 16) | (static_cast<uint32_t>(p[4 * i + 3]) << 24);
    return {w[0], w[1], w[2], w[3], w[4]};
}

ClWorkFile::ClWorkFile() : slot_(kSlotBufferSize, 0), initialRecord_(kInitialRecordSize, 0) {}

std::string ClWorkFile::MakeTempFileName() const {
    if (fileName_.empty()) return {};
    std::string s = fileName_;
    s.back() = '2';
    return s;
}

int64_t ClWorkFile::SlotPosition(uint32_t n, uint32_t slotSize) {
    // Counted in 64 bits: work files beyond 2 and 4 GB are reached directly.
    return (static_cast<int64_t>(n) - 1) * slotSize;
}

int ClWorkFile::Setup(tagDATAFILE_INF* ctx) {
    if (!ctx || !ctx->analysisTable) return kNoAnalysisTable;
    ctx_ = ctx;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    recordCount_ = recordLength_ = keyLength_ = 0;
    keySegments_.clear();
    const int64_t size = f.size();
    f.close();
    if (ctx->recordLength <= 0 || ctx->recordLength > 32760) return kOutOfRange;
    recordLength_ = static_cast<uint32_t>(ctx->recordLength);
    layoutLength_ = static_cast<uint32_t>(std::max(ctx->layoutRecordLength, 0));
    recordCount_ = static_cast<uint32_t>(std::max<int64_t>(size, 0) / SlotSize());
    organization_ = ctx->organization;
    if (organization_ == ORG_INDEXED) {
        const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
        for (int32_t i = 0; i < table->keyCount; ++i) {
            const LGKeyEntry& k = table->keys[i];
            keySegments_.push_back({k.flags, k.offset, k.length});
            keyLength_ += k.length;
            if (!(k.flags & LG_KEY_SAME_KEY)) break;
        }
        // A key that reaches past the record cannot be built from it.
        for (const KeySegment& s : keySegments_)
            if (s.offset + s.length > recordLength_) {
                keySegments_.clear();
                keyLength_ = 0;
                return kOutOfRange;
            }
    }
    return 0;
}

int ClWorkFile::BuildRecordList(ClRecordList& list, bool newFile) {
    list.Clear();
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    BufferedReader in(f);
    const uint32_t S = SlotSize();
    std::vector<unsigned char> slot(S);
    const bool place = newFile || (ctx_ && ctx_->EDITMODE == EDIT_MODE_ADD);
    std::string key(keyLength_, '\0');
    for (int r = 1; in.Read(slot.data(), S) == static_cast<int64_t>(S); ++r) {
        const SlotHeader h = GetSlotHeader(slot.data());
        auto rec = std::make_unique<ClRecord>();
        rec->recordNo = r;
        rec->recordLength = static_cast<int>(h.length);
        const unsigned char* data = slot.data() + kSlotHeaderSize;
        if (organization_ == ORG_INDEXED) {
            rec->status = 0;
            if (place) {
                rec->inserted = 1;
            } else {
                std::fill(key.begin(), key.end(), '\0');
                uint32_t got = 0;
                for (const KeySegment& s : keySegments_) {
                    if (got + s.length > keyLength_) break;
                    if (ctx_->InCodeMode <= CODE_MODE_UNICODE) {
                        std::memcpy(&key[got], data + s.offset, s.length);
                        if (ctx_->InCodeMode == CODE_MODE_UNICODE && ctx_->Ucs2EndianMode && (s.flags & 0x40))
                            SwapUnits(reinterpret_cast<unsigned char*>(&key[got]), s.length);
                    }
                    got += s.length;
                }
                rec->SetKey(key.data(), static_cast<int>(keyLength_));
                if (list.allowDuplicates) {
                    ClRecord* prev = list.Last();
                    rec->duplicateSeq = prev && prev->CompareKey(rec->GetKey()) == 0 ? prev->duplicateSeq + 1 : 1;
                }
            }
        } else if (organization_ == ORG_RELATIVE) {
            rec->status = static_cast<int>(h.status);
            if (place)
                rec->inserted = 1;
            else
                rec->relativeNo = static_cast<int>(h.source);
        } else {
            rec->status = static_cast<int>(h.status);
            if (r == 1 && ctx_) ctx_->rangeStart = static_cast<int32_t>(h.source);
        }
        list.Append(std::move(rec));
    }
    return 0;
}

int ClWorkFile::ReadRecord(uint32_t n, ClLabelList* labels, ClRecordList* list) {
    if (n > recordCount_ || !labels || !list) return kOutOfRange;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    const uint32_t S = SlotSize();
    const int64_t at = n == 0 ? f.size() - S : SlotPosition(n, S);
    if (at < 0 || f.seek(at) < 0) return 503;
    std::fill(slot_.begin(), slot_.begin() + std::min<size_t>(slot_.size(), layoutLength_ + kSlotHeaderSize), 0);
    if (!f.read_exact(slot_.data(), S)) return 503;
    f.close();
    ClRecord* rec = n == 0 ? list->Last() : list->GetByNo(static_cast<int>(n));
    if (!rec) return kNoRecordThere;
    const int rc = MakeCells(*labels, *rec);
    rec->cellsBuilt = 1;
    return rc;
}

int ClWorkFile::ReadWorkFile(uint32_t first, uint32_t last, ClLabelList* labels, ClRecordList* list) {
    if (first == 0 || first > recordCount_ || last > recordCount_ || (last != 0 && first > last) || !labels ||
        !list)
        return kOutOfRange;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    const uint32_t S = SlotSize();
    if (f.seek(SlotPosition(first, S)) < 0) return 503;
    BufferedReader in(f);
    for (uint32_t r = first; r <= last; ++r) {
        std::fill(slot_.begin(), slot_.begin() + S, 0);
        if (in.Read(slot_.data(), S) != static_cast<int64_t>(S)) return 503;
        ClRecord* rec = list->GetByNo(static_cast<int>(r));
        if (!rec) return kNoRecordThere;
        const int rc = MakeCells(*labels, *rec);
        if (rc != 0 && !IsConvError(rc)) return rc;
        rec->cellsBuilt = 1;
    }
    return 0;
}

int ClWorkFile::MakeCells(ClLabelList& labels, ClRecord& record) {
    const SlotHeader h = GetSlotHeader(slot_.data());
    const unsigned char* data = slot_.data() + kSlotHeaderSize;
    const bool reuse = record.cellsBuilt != 0;
    int result = 0;
    int index = 0;
    for (int no = labels.firstItem; no >= 1 && no <= labels.lastItem; ++no, ++index) {
        ClLabel* label = labels.GetByNo(no);
        if (!label) break;
        ClSellData* cell = reuse ? record.cells.GetByNo(index + 1) : nullptr;
        std::unique_ptr<ClSellData> made;
        if (!cell) {
            made = std::make_unique<ClSellData>();
            cell = made.get();
        }
        cell->itemNo = label->seqNo;
        if (!label->isDataItem || label->excluded) {
            cell->SetDispData(nullptr, 0);
            cell->SetOrgData(nullptr, 0);
        } else if (label->isRelativeNo && organization_ == ORG_RELATIVE) {
            std::string text = std::to_string(h.source);
            text = text.size() < 5 ? std::string(5 - text.size(), '0') + text : text.substr(0, 5);
            cell->SetDispData(text.data(), 5);
            cell->SetOrgData(text.data(), 5);
            cell->errorFlag = 0;
        } else {
            const int n = label->FileBytes();
            // Items are bounded by the record area of the slot.
            const int avail = std::clamp(static_cast<int>(recordLength_) - label->byteOffset, 0, n);
            std::string bytes(static_cast<size_t>(n), '\0');
            if (avail > 0) std::memcpy(bytes.data(), data + label->byteOffset, static_cast<size_t>(avail));
            cell->SetOrgData(bytes.data(), n);
            char* buffer = ctx_->recordBuffer;
            std::memset(buffer, 0, DATAFILE_RECORD_BUFFER_SIZE);
            int32_t length = DATAFILE_RECORD_BUFFER_SIZE;
            const int rc = FileToDisp(ctx_, *label, bytes.data(), n, buffer, &length);
            if (rc == 0) {
                cell->SetDispData(buffer, static_cast<int>(strnlen(buffer, DATAFILE_RECORD_BUFFER_SIZE)));
                cell->errorFlag = 0;
            } else {
                result = MapConvError(rc);
                cell->errorFlag = 1;
                cell->SetDispData(buffer, static_cast<int>(strnlen(buffer, static_cast<size_t>(std::max(label->dispLength, 0)))));
            }
        }
        if (made) record.cells.Append(std::move(made));
    }
    record.status = static_cast<int>(h.status);
    record.recordLength = static_cast<int>(h.length);
    record.modified = 0;
    return result;
}

}  // namespace editor
