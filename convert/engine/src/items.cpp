// The item loop of data mode: walks the items of the record's layout, finds
// each item's input bytes, hands them to a user exit when asked, converts them
// by their attributes and places the result in the output record; and the
// text-mode conversion of a whole record. Conversion errors are counted and
// recorded here for the statistics and the error file.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hvcommon/message.h"
#include "run.h"

namespace convcore {

namespace {

bool IsCharOut(char a) {
    return a == 'X' || a == 'N' || a == 'M' || a == 'C' || a == 'R' || a == 'Y';
}
bool IsNumeric(char a) {
    return a == 'Z' || a == 'P' || a == 'B' || a == '5' || a == 'S' || a == 'L' || a == 'V' ||
           a == 'D';
}
bool HasPrefix(char a) {
    return a == 'R' || a == 'Y' || a == 'D';
}

int NumForm(char a) {
    switch (a) {
        case 'Z':
            return kNumFormZoned;
        case 'P':
            return kNumFormPacked;
        case 'B':
        case '5':
        case 'S':
        case 'L':
            return kNumFormBinary;
        default:
            return kNumFormText;
    }
}

void FillNumSide(NumItemSide* side, const tagLAYATTR& a, int32_t nonReverse) {
    side->form = NumForm(a.attribute);
    side->sign = a.attribute == 'Z' ? a.sign : (a.sign != 0 ? 1 : 0);
    side->digits = a.attribute == 'S' ? 5 : a.attribute == 'L' ? 10 : a.digits;
    side->decimals = a.decimals;
    side->littleEndian =
        (a.attribute == '5' || a.attribute == 'S' || a.attribute == 'L') && !nonReverse;
}

// Code kinds of a Unicode COBOL item: alphanumeric items are UTF-8, national
// items UCS-2 (big endian only when the side's kind is big endian).
uint8_t UnicodeCobolKind(uint8_t kind, char attribute) {
    if (kind != kCodeKindUcs2Le && kind != kCodeKindUcs2Be && kind != kCodeKindUcs2Le2 &&
        kind != kCodeKindUtf8) {
        return kind;
    }
    if (attribute != 'N' && attribute != 'Y') return kCodeKindUtf8;
    return kind == kCodeKindUcs2Be ? kCodeKindUcs2Be : kCodeKindUcs2Le;
}

// Narrows UCS-2 text to single bytes (numeric text of CSV or V items).
int32_t Narrow(const uint8_t* in, int32_t length, bool big, uint8_t* out) {
    int32_t n = 0;
    for (int32_t at = 0; at + 1 < length; at += 2) out[n++] = big ? in[at + 1] : in[at];
    return n;
}

}  // namespace

int RecordError(HVConvInfo* job, HVRunWork* work, uint8_t kind, int32_t position, int16_t item,
                const uint8_t* code, int32_t codeLength) {
    RunState& run = Run();
    const int64_t index = run.totalErrors;
    ++run.totalErrors;
    bool store = work->mode != 2 || work->stored < job->errMax;
    if (store) {
        if (index >= static_cast<int64_t>(work->entries.size())) {
            try {
                work->entries.resize(work->entries.size() + kEntryGrowth);
            } catch (...) {
                return -1;
            }
        }
        if (index < static_cast<int64_t>(work->entries.size())) {
            HVErrorEntry& e = work->entries[static_cast<size_t>(index)];
            e = HVErrorEntry{};
            e.record = work->record;
            e.position = position;
            e.item = item;
            e.kind = kind;
            e.codeLength = static_cast<uint8_t>(std::min<int32_t>(codeLength, sizeof e.code));
            if (code != nullptr) std::memcpy(e.code, code, e.codeLength);
            e.layout = job->layoutIndex;
        }
    }
    if (work->mode == 1 || work->stored < job->errMax) {
        if (store) work->stored = static_cast<int32_t>(index + 1);
    }
    return 0;
}

namespace {

// The UCS-2 code of a character of 1 to 4 UTF-8 bytes (above the BMP: its
// high surrogate).
uint32_t Utf8Code(const uint8_t* b, int32_t n) {
    uint32_t c = n == 1   ? b[0]
                 : n == 2 ? (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu)
                 : n == 3 ? (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu)
                          : (b[0] & 0x07u) << 18 | (b[1] & 0x3Fu) << 12 | (b[2] & 0x3Fu) << 6 |
                                (b[3] & 0x3Fu);
    return c > 0xFFFF ? 0xD800 + ((c - 0x10000) >> 10) : c;
}

// Counts one unconvertible character by its bytes.
void CountCharacter(HVRunWork* work, const uint8_t* bytes, int32_t length) {
    if (length == 1) {
        if (work->sbErrors[bytes[0]] < 255) ++work->sbErrors[bytes[0]];
    } else if (length >= 2) {
        size_t k = static_cast<size_t>(bytes[0]) * 256 + bytes[1];
        if (work->dbErrors[k] < 255) ++work->dbErrors[k];
    }
}

void CountItem(HVRunWork* work, int32_t itemCounter) {
    if (itemCounter >= 0 && itemCounter < static_cast<int32_t>(work->itemErrors.size()) &&
        work->itemErrors[static_cast<size_t>(itemCounter)] < 65535) {
        ++work->itemErrors[static_cast<size_t>(itemCounter)];
    }
}

// Turns result bits into error entries; -1 when the entry array cannot grow.
int ErrorsFromBits(HVConvInfo* job, HVRunWork* work, int32_t bits, const uint8_t* input,
                   int32_t inputLength, int32_t basePosition, int32_t position, int16_t item,
                   int32_t itemCounter) {
    if (bits & kItemSubstituted) {
        for (int32_t k = 0; k < inputLength; ++k) {
            uint8_t n = work->errorMap[static_cast<size_t>(k)];
            if (n == 0) continue;
            int32_t len = std::min<int32_t>(n, inputLength - k);
            CountCharacter(work, input + k, len);
            CountItem(work, itemCounter);
            if (RecordError(job, work, kErrCode, basePosition + k, item, input + k, len) != 0)
                return -1;
        }
    }
    struct {
        int32_t mask;
        uint8_t kind;
    } const kinds[] = {{kItemInvalidDigit | kItemInvalidZone | kItemTwoPoints, kErrNumeric},
                       {kItemInvalidSign, kErrSign},
                       {kItemTruncated, kErrOverflow},
                       {0x40, kErrMask}};
    for (const auto& k : kinds) {
        if ((bits & k.mask) == 0) continue;
        CountItem(work, itemCounter);
        if (RecordError(job, work, k.kind, position, item, nullptr, 0) != 0) return -1;
    }
    return 0;
}

}  // namespace

int CheckXmlNames(HVConvInfo* job) {
    for (int32_t e = 0; e < job->mlayout.count; ++e) {
        const tagLAYOUT& layout = job->mlayout.entries[e].layout;
        for (int32_t k = 0; k < layout.itemCount; ++k) {
            const tagLAYITEM& item = layout.items[k];
            // Lines are written without a tag when they have no name.
            if (item.xmlTag == 'N' || item.repetitions > 0) continue;
            char name[HV_NAME_SIZE];
            HVCopyField(name, sizeof name, item.name, sizeof item.name);
            if (name[0] != '\0') continue;
            char text[200];
            std::snprintf(text, sizeof text,
                          "An item without a name has no XML tag (layout %d, item %d).", e + 1,
                          k + 1);
            HVGetBatchInfo()->status = 3;
            HVMessageBox(job->owner, 10009, text);
            return -1;
        }
    }
    return 0;
}

int ConvertItems(HVConvInfo* job, HVRunWork* work) {
    RunState& run = Run();
    const tagLAYOUT& layout = job->layout;
    const HVFileDef& in = job->in;
    const HVFileDef& out = job->out;
    const bool csvIn = in.dataType == HV_DTYPE_CSV;
    const bool xmlOut = out.dataType == HV_DTYPE_XML;
    const bool csvOut = out.dataType == HV_DTYPE_CSV;
    const bool dataOut = out.dataType == HV_DTYPE_DATA;
    const bool dataIn = in.dataType == HV_DTYPE_DATA;
    const int32_t firstItem =
        job->mlayout.firstItem != nullptr && job->layoutIndex < job->mlayout.count
            ? job->mlayout.firstItem[job->layoutIndex]
            : 0;
    const tagREGIST_INF& settings = job->settings;
    const bool unicodeIn =
        dataIn && (in.fileType != HV_FTYPE_BINARY || settings.UnicodeCobol == 1);
    const bool unicodeOut =
        dataOut && (out.fileType != HV_FTYPE_BINARY || settings.UnicodeCobol == 1);

    work->csvCursor = 0;
    work->outLength = 0;
    work->overflow = false;
    work->outCapacity = out.recordLength;
    if (dataOut) {
        std::memset(work->out.data(), 0, static_cast<size_t>(out.recordLength));
    }
    if (xmlOut) {
        work->nodes.clear();
        HVRunWork::XmlNode root{};
        root.level = -1;
        root.kind = 0;
        std::string name;
        char rec[HV_NAME_SIZE];
        HVCopyField(rec, sizeof rec, layout.recordName, sizeof layout.recordName);
        if (ConvertName(rec, &name) != 0) return -1;
        root.name = name;
        // Without a record name the items stand in the root element directly.
        if (name.empty()) root.kind = 2;
        work->nodes.push_back(root);
    }
    bool firstField = true;
    int32_t furthest = 0;
    const bool xmlIn = in.dataType == HV_DTYPE_XML;
    int32_t visits = 0;  // the items visited before this one
    // XML output: each occurrence of a repetition line is an element of the
    // line's name (or, tagged N, no element) holding the items of that
    // occurrence; the groups written so far, as (line, repetition).
    std::vector<std::pair<int32_t, int32_t>> groupNodes;
    auto openGroupNodes = [&](const WalkLevel* stack, int depth) -> int {
        size_t same = 0;
        while (same < groupNodes.size() && same < static_cast<size_t>(depth) &&
               groupNodes[same].first == stack[same].group &&
               groupNodes[same].second == stack[same].rep)
            ++same;
        groupNodes.resize(same);
        for (int d = static_cast<int>(same); d < depth; ++d) {
            const tagLAYITEM& line = layout.items[stack[d].group];
            HVRunWork::XmlNode n{};
            n.level = line.level;
            n.elementary = false;
            n.kind = line.xmlTag == 'E' ? 1 : line.xmlTag == 'N' || line.xmlTag == 'A' ? 2 : 0;
            char name[HV_NAME_SIZE];
            HVCopyField(name, sizeof name, line.name, sizeof line.name);
            // An unnamed line (the repetition of one elementary item, as a
            // copy library's "10 R-FLAG OCCURS 10 PIC X." gives it) has no
            // element of its own: the item's elements follow each other.
            if (name[0] == '\0') n.kind = 2;
            if (ConvertName(name, &n.name) != 0) return -1;
            work->nodes.push_back(std::move(n));
            groupNodes.emplace_back(stack[d].group, stack[d].rep);
        }
        return 0;
    };
    auto visitItem = [&](int32_t index, const WalkLevel* stack, int depth) -> int {
        const tagLAYITEM& item = layout.items[index];
        const int32_t visit = visits++;
        if (xmlOut && openGroupNodes(stack, depth) != 0) return -1;

        // --- one item ---
        int32_t inOffset = 0;
        int32_t outOffset = 0;
        for (int d = 0; d < depth; ++d) {
            const tagLAYITEM& g = layout.items[stack[d].group];
            inOffset += stack[d].rep * g.in.length;
            outOffset += stack[d].rep * g.out.length;
        }
        const int16_t itemNumber = static_cast<int16_t>(index + 1);
        const int32_t itemCounter = firstItem + index;
        const char inAttr = item.in.attribute;
        const char outAttr = item.out.attribute;
        const bool group = inAttr == 0 && outAttr == 0;
        bool isNull = false;
        int32_t inPosition = item.in.position + inOffset;  // 1-based

        // 1. Input bytes.
        work->itemLength = 0;
        const uint8_t* src = nullptr;
        if (inAttr == '-' || group) {
            // no input item
        } else if (csvIn) {
            GetCsvField(&in, work, in.code);
            src = work->item.data();
        } else if (xmlIn) {
            const uint8_t* data = nullptr;
            int32_t n = 0;
            XmlItemBytes(visit, &data, &n);
            n = std::min<int32_t>(n, static_cast<int32_t>(work->item.size()));
            if (n > 0) std::memcpy(work->item.data(), data, static_cast<size_t>(n));
            work->itemLength = n;
            src = work->item.data();
            // A character the document holds that the program's code cannot is
            // a conversion error, as on the other input roads.
            // It is shown as the document had it, at its byte position in the
            // item's text (UTF-8), and counted by its UCS-2 code.
            for (const HVXmlBadChar& c : XmlItemUnconverted(visit)) {
                if (c.offset >= n || !HasOutputField(item)) break;
                const uint32_t code = Utf8Code(c.bytes, c.byteCount);
                const uint8_t ucs2[2] = {static_cast<uint8_t>(code >> 8 & 0xFF),
                                         static_cast<uint8_t>(code & 0xFF)};
                CountCharacter(work, ucs2, 2);
                CountItem(work, itemCounter);
                if (RecordError(job, work, kErrCode, c.position, itemNumber, c.bytes,
                                c.byteCount) != 0)
                    return -1;
            }
        } else if (dataIn) {
            int32_t pos = inPosition - 1;
            if (pos >= work->inLength) {
                // The record ends before this item: it and the rest of the
                // layout have no data and are left out of the output. A short
                // record is no error: delimited files often end their lines
                // early.
                return 1;
            }
            if (layout.inNullDisplay) {
                if (work->inLength - pos < 2 ||
                    (work->in[static_cast<size_t>(pos)] == 0xFF &&
                     work->in[static_cast<size_t>(pos) + 1] == 0xFF)) {
                    isNull = true;
                } else {
                    pos += 2;
                }
            }
            if (!isNull) {
                int32_t n = std::min(item.in.length, work->inLength - pos);
                if (n < 0) n = 0;
                std::memcpy(work->item.data(), work->in.data() + pos, static_cast<size_t>(n));
                work->itemLength = n;
                src = work->item.data();
            }
        }
        int32_t prefixSkip = 0;
        if (src != nullptr && HasPrefix(inAttr) && work->itemLength >= 2) {
            const uint8_t* p = work->item.data();
            int32_t len = layout.inNonReverse ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
            if (inAttr == 'Y' && in.code != HV_CODE_UTF8) len *= 2;
            if (len > work->itemLength - 2) len = work->itemLength - 2;
            std::memmove(work->item.data(), work->item.data() + 2, static_cast<size_t>(len));
            work->itemLength = len;
            prefixSkip = 2;
        }

        // XML output node of the item.
        HVRunWork::XmlNode* node = nullptr;
        if (xmlOut) {
            HVRunWork::XmlNode n{};
            n.level = item.level;
            n.elementary = !group;
            n.kind = item.xmlTag == 'E' ? 1 : item.xmlTag == 'N' ? 2 : item.xmlTag == 'A' ? 3 : 0;
            char name[HV_NAME_SIZE];
            HVCopyField(name, sizeof name, item.name, sizeof item.name);
            if (ConvertName(name, &n.name) != 0) return -1;
            work->nodes.push_back(std::move(n));
            node = &work->nodes.back();
        }

        // 3. No output.
        if (!HasOutputField(item)) return 0;

        // 4. Output capacity.
        int32_t capacity = item.out.length;
        if ((csvOut || xmlOut) && capacity == 0 && !item.fixedOutput) capacity = kGrowStep;
        if (HasPrefix(outAttr)) capacity = capacity > 2 ? capacity - 2 : 0;
        if (capacity > kWorkSize) capacity = kWorkSize;

        // 5. User exit.
        bool copy = item.noConversion != 0;
        if ((item.maskMark == 'Y' && run.exit5 != nullptr) ||
            (item.maskMark == 'M' && run.exit7 != nullptr)) {
            uint8_t flags = 0;
            std::memset(work->conv.data(), 0, kGrowStep);
            std::memset(work->errorMap.data(), 0,
                        std::min<size_t>(work->errorMap.size(),
                                         static_cast<size_t>(2 * work->itemLength + 2)));
            const int32_t exitItem = firstItem + index;
            int r;
            int32_t produced = 0;
            if (item.maskMark == 'Y') {
                r = run.exit5(exitItem, work->item.data(), work->conv.data(),
                              work->errorMap.data(), &flags);
                produced = capacity;
            } else {
                int32_t outLen = kGrowStep;
                r = run.exit7(exitItem, work->item.data(), work->itemLength, work->conv.data(),
                              &outLen, work->errorMap.data(), &flags);
                // A length beyond the buffer the exit was given is refused
                // (the run ends with its failure message), never copied.
                if (outLen < 0 || outLen > kGrowStep) return -1;
                produced = outLen;
            }
            if (r == 2) return -1;
            if (flags != 0 &&
                ErrorsFromBits(job, work, flags, work->item.data(), work->itemLength,
                               inPosition + prefixSkip, inPosition, itemNumber, itemCounter) != 0)
                return -1;
            std::memcpy(work->item.data(), work->conv.data(), static_cast<size_t>(produced));
            work->itemLength = produced;
            if (r == 1) copy = true;
        }

        // 7. Conversion.
        int32_t bits = 0;
        int32_t resultLength = 0;
        uint8_t* result = work->conv.data();
        if (isNull) {
            // written as null below (data output), else as empty
        } else if (job->noConv == 1 && in.code == out.code && IsCharOut(outAttr)) {
            int32_t n = work->itemLength;
            if (dataIn && (csvOut || xmlOut)) {
                const uint8_t* p = work->item.data();
                if (inAttr == 'N' || inAttr == 'Y') {
                    int w = in.code == HV_CODE_UTF8 ? 3 : 2;
                    const uint8_t* sp = run.context->in.set.dbSpace;
                    uint8_t u8sp[3] = {0xE3, 0x80, 0x80};
                    while (n >= w && std::memcmp(p + n - w, w == 3 ? u8sp : sp, w) == 0) n -= w;
                } else if (IsUcs2(in.code)) {
                    while (n >= 2 && (IsBigEndian(in.code) ? (p[n - 2] == 0 && p[n - 1] == ' ')
                                                           : (p[n - 2] == ' ' && p[n - 1] == 0)))
                        n -= 2;
                } else {
                    while (n >= 1 && p[n - 1] == run.inPad) --n;
                }
            }
            if (n > capacity) {
                n = capacity;
                bits |= kItemTruncated;
            }
            std::memcpy(result, work->item.data(), static_cast<size_t>(n));
            resultLength = n;
        } else if (copy) {
            int32_t n = std::min(work->itemLength, capacity);
            std::memcpy(result, work->item.data(), static_cast<size_t>(n));
            resultLength = n;
        } else if (IsCharOut(outAttr)) {
            CharItemDesc desc{};
            std::memcpy(desc.substitute1, job->amend1, 2);
            std::memcpy(desc.substitute2, job->amend2, 2);
            desc.lowValueRule = item.nullMode;
            desc.inputForm = HasPrefix(inAttr) ? 0 : inAttr == 'C' ? 2 : 1;
            if (item.fixedOutput) {
                desc.outputForm = 1;
            } else if (csvOut || xmlOut) {
                desc.outputForm = 0;
            } else {
                desc.outputForm = outAttr == 'C' ? 2 : HasPrefix(outAttr) ? 0 : 1;
            }
            desc.nationalInput = inAttr == 'N' || inAttr == 'Y';
            desc.nationalOutput = outAttr == 'N' || outAttr == 'Y';
            desc.singleByteInput = layout.inEucKana == 1 && inAttr == 'X';
            desc.noSingleShift = layout.outEucKana == 1 && outAttr == 'X';
            desc.nulEndedInput = layout.inNullEnd == 1;
            CodeConvContext ctx = *run.context;
            if (unicodeIn) ctx.in.set.kind = UnicodeCobolKind(ctx.in.set.kind, inAttr);
            if (unicodeOut) ctx.out.set.kind = UnicodeCobolKind(ctx.out.set.kind, outAttr);
            resultLength = capacity;
            bits = ConvertCharacterItem(&ctx, &desc, work->itemLength, work->item.data(),
                                        &resultLength, result, work->errorMap.data());
        } else if (IsNumeric(outAttr)) {
            NumItemDesc desc{};
            FillNumSide(&desc.in, item.in, layout.inNonReverse);
            if (!IsNumeric(inAttr)) {
                desc.in.form = kNumFormText;
                desc.in.sign = item.in.sign != 0;
            }
            FillNumSide(&desc.out, item.out, layout.outNonReverse);
            desc.lowValueRule = item.nullMode;
            desc.checkFlag = item.inputCheck;
            desc.fixedOutput = item.fixedOutput;
            desc.spacePadding = item.zeroSuppress;
            const uint8_t* numIn = work->item.data();
            int32_t numLength = work->itemLength;
            uint8_t narrowed[512];
            if (IsUcs2(in.code) && (csvIn || (dataIn && inAttr == 'V' && !settings.UnicodeCobol))) {
                numLength = Narrow(numIn, std::min<int32_t>(numLength, 1024),
                                   IsBigEndian(in.code), narrowed);
                numIn = narrowed;
            }
            // Numbers are made as single-byte text: text outputs in a UCS-2
            // code (CSV fields, XML element and attribute values) take it in
            // two-byte units.
            const bool widen =
                IsUcs2(out.code) &&
                (csvOut || xmlOut || (dataOut && outAttr == 'V' && !settings.UnicodeCobol));
            int32_t numCap = widen ? capacity / 2 : capacity;
            if (widen && capacity >= 2 && numCap == 0) numCap = 1;
            resultLength = numCap;
            bits = ConvertNumericItem(run.context, &desc, numLength, numIn, &resultLength, result);
            if (widen) {
                const bool big = IsBigEndian(out.code);
                for (int32_t k = resultLength - 1; k >= 0; --k) {
                    uint8_t ch = result[k];
                    result[2 * k] = big ? 0 : ch;
                    result[2 * k + 1] = big ? ch : 0;
                }
                resultLength *= 2;
            }
            if (dataOut && outAttr == 'V' && resultLength < item.out.length) {
                const int32_t want = std::min(item.out.length, capacity);
                while (resultLength < want) {
                    if (widen) {
                        bool big = IsBigEndian(out.code);
                        result[resultLength++] = big ? 0 : run.outPad;
                        if (resultLength < want) result[resultLength++] = big ? run.outPad : 0;
                    } else {
                        result[resultLength++] = run.outPad;
                    }
                }
            }
        } else {
            return 0;
        }
        if (resultLength == 0 || (outAttr == 'C' && result[0] == 0)) isNull = true;

        // 8. Length prefix.
        if (HasPrefix(outAttr)) {
            int32_t count = resultLength;
            if (outAttr == 'Y' && out.code != HV_CODE_UTF8) count /= 2;
            std::memmove(result + 2, result, static_cast<size_t>(resultLength));
            if (layout.outNonReverse) {
                result[0] = static_cast<uint8_t>(count >> 8);
                result[1] = static_cast<uint8_t>(count);
            } else {
                result[0] = static_cast<uint8_t>(count);
                result[1] = static_cast<uint8_t>(count >> 8);
            }
            resultLength += 2;
            if (dataOut) {
                while (resultLength < item.out.length) result[resultLength++] = 0;
            }
        }

        // 9. Errors.
        if (bits != 0 &&
            ErrorsFromBits(job, work, bits & 0x3F, work->item.data(), work->itemLength,
                           inPosition + prefixSkip, inPosition, itemNumber, itemCounter) != 0)
            return -1;

        // 3. Placing the result.
        if (dataOut) {
            int32_t pos = item.out.position - 1 + outOffset;
            if (layout.outNullDisplay) {
                if (pos + 2 <= out.recordLength) {
                    uint8_t mark = isNull ? 0xFF : 0x00;
                    work->out[static_cast<size_t>(pos)] = mark;
                    work->out[static_cast<size_t>(pos) + 1] = mark;
                }
                pos += 2;
            }
            int32_t n = isNull && layout.outNullDisplay ? 0 : resultLength;
            if (pos + n > out.recordLength) {
                n = std::max(0, out.recordLength - pos);
                work->overflow = true;
            }
            if (n > 0) std::memcpy(work->out.data() + pos, result, static_cast<size_t>(n));
            int32_t end = pos + (isNull && layout.outNullDisplay ? item.out.length : n);
            furthest = std::max(furthest, std::min(end, out.recordLength));
        } else if (csvOut) {
            if (PutCsvField(&out, work, item.out.quote != 0, firstField, result, resultLength) !=
                0)
                work->overflow = true;
            firstField = false;
        } else if (xmlOut && node != nullptr) {
            node->data.assign(reinterpret_cast<char*>(result), static_cast<size_t>(resultLength));
        }

        return 0;
    };
    if (WalkItems(layout, visitItem) < 0) return -1;
    (void)furthest;

    // 4. After the last item.
    if (xmlOut) {
        SerializeXmlRecord(job, work);
    } else if (csvOut) {
        if (out.recordAttr == 0) {
            while (work->outLength < out.recordLength) work->out[work->outLength++] = run.outPad;
        }
    } else if (dataOut) {
        work->outLength = out.recordAttr == 0 ? out.recordLength : furthest;
    }
    if (csvOut && out.recordAttr == 0) work->outLength = out.recordLength;

    // 5. Area overflow of the record.
    if (work->overflow && RecordError(job, work, kErrOverflow, 0, 0, nullptr, 0) != 0) return -1;
    return 0;
}

int ConvertTextRecord(HVConvInfo* job, HVRunWork* work) {
    RunState& run = Run();
    CharItemDesc desc{};
    std::memcpy(desc.substitute1, job->amend1, 2);
    std::memcpy(desc.substitute2, job->amend2, 2);
    desc.inputForm = 1;
    desc.outputForm = job->out.recordAttr == 0 ? 1 : 0;
    int32_t length = job->out.recordLength > 0 ? job->out.recordLength : kWorkSize;
    if (length > kWorkSize) length = kWorkSize;
    int32_t bits = ConvertCharacterItem(run.context, &desc, work->inLength, work->in.data(),
                                        &length, work->out.data(), work->errorMap.data());
    if (bits & kItemCannotConvert) return -1;
    work->outLength = length;
    if (bits & kItemSubstituted) {
        const int32_t code = job->in.code;
        for (int32_t k = 0; k < work->inLength; ++k) {
            uint8_t n = work->errorMap[static_cast<size_t>(k)];
            if (n == 0) continue;
            int32_t len = std::min<int32_t>(n, work->inLength - k);
            const uint8_t* p = work->in.data() + k;
            uint8_t key[2] = {p[0], len > 1 ? p[1] : uint8_t{0}};
            if (len == 2 && (code == 4 || code == 8)) std::swap(key[0], key[1]);
            CountCharacter(work, key, len == 1 ? 1 : 2);
            if (RecordError(job, work, kErrCode, k + 1, 0, p, len) != 0) return -1;
        }
    }
    if ((bits & kItemTruncated) && RecordError(job, work, kErrOverflow, 0, 0, nullptr, 0) != 0)
        return -1;
    return 0;
}

}  // namespace convcore
