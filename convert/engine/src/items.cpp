// The item loop of data mode: walks the items of the record's layout, finds
// each item's input bytes, hands them to a user exit when asked, converts them
// by their attributes and places the result in the output record; and the
// text-mode conversion of a whole record. Conversion errors are counted and
// recorded here for the statistics and the error file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hvcommon/message.h"
#include "platform/codepage.h"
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

// The number of UTF-8 bytes of a UTF-16 text.
int32_t Utf8Length(std::u16string_view text) {
    int32_t n = 0;
    for (char16_t c : text) n += c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c < 0xE000) ? 2 : 3;
    return n;
}

// XML input: the 1-based byte position of each byte of an item's value (in
// the program's code) in the item's text as UTF-8, where the error file
// shows the characters the document held. A listed character (a "?" that
// stands for a character the code cannot hold, or a character the code holds
// only as another, ¢ as ￠) is at its own place and counts its own bytes.
std::vector<int32_t> XmlBytePositions(const uint8_t* value, int32_t length,
                                      const std::vector<HVXmlBadChar>& places) {
    std::vector<int32_t> at(static_cast<size_t>(std::max(length, 0)));
    int32_t position = 1;
    size_t next = 0;
    for (int32_t k = 0; k < length;) {
        while (next < places.size() && places[next].offset < k) ++next;
        const int32_t n =
            value[k] >= 0x80 && plat::is_lead_byte(value[k]) && k + 1 < length ? 2 : 1;
        int32_t bytes = 1;
        if (next < places.size() && places[next].offset == k) {
            position = places[next].position;
            bytes = places[next].byteCount;
        } else if (value[k] >= 0x80) {
            const std::u16string wide = plat::to_utf16(
                std::string_view(reinterpret_cast<const char*>(value + k), static_cast<size_t>(n)));
            bytes = std::max(Utf8Length(wide), 1);
        }
        for (int32_t j = 0; j < n; ++j) at[static_cast<size_t>(k + j)] = position;
        position += bytes;
        k += n;
    }
    return at;
}

// Turns result bits into error entries; -1 when the entry array cannot grow.
// A character's position is basePosition plus its offset in the input, or,
// with xmlPositions, its place in the item's text as the document held it.
int ErrorsFromBits(HVConvInfo* job, HVRunWork* work, int32_t bits, const uint8_t* input,
                   int32_t inputLength, int32_t basePosition, int32_t position, int16_t item,
                   int32_t itemCounter, const std::vector<int32_t>* xmlPositions = nullptr,
                   uint8_t inKind = 0) {
    const bool utf8 = inKind == kCodeKindUtf8;
    const bool littleEndian = inKind == kCodeKindUcs2Le || inKind == kCodeKindUcs2Le2;
    if (bits & kItemSubstituted) {
        for (int32_t k = 0; k < inputLength; ++k) {
            uint8_t n = work->errorMap[static_cast<size_t>(k)];
            if (n == 0) continue;
            int32_t len = std::min<int32_t>(n, inputLength - k);
            if (utf8 && len > 1) {
                // A UTF-8 character is counted by its UCS-2 code.
                const uint32_t code = Utf8Code(input + k, std::min<int32_t>(len, 4));
                const uint8_t ucs2[2] = {static_cast<uint8_t>(code >> 8),
                                         static_cast<uint8_t>(code)};
                CountCharacter(work, ucs2, 2);
            } else if (littleEndian && len == 2) {
                // So is a little-endian UCS-2 character (its bytes swapped).
                const uint8_t ucs2[2] = {input[k + 1], input[k]};
                CountCharacter(work, ucs2, 2);
            } else {
                CountCharacter(work, input + k, len);
            }
            CountItem(work, itemCounter);
            const int32_t at =
                xmlPositions != nullptr && static_cast<size_t>(k) < xmlPositions->size()
                    ? (*xmlPositions)[static_cast<size_t>(k)]
                    : basePosition + k;
            if (RecordError(job, work, kErrCode, at, item, input + k, len) != 0) return -1;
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

// Two items tagged N whose texts follow each other in one element run
// together in the document ("a11b22"): reading it back cannot tell where the
// first ends. Such a layout is refused before anything is written. Attribute
// items write no text and stand between nothing; an element (an item's or a
// repetition's) between the two keeps them apart.
int CheckAdjacentTexts(HVConvInfo* job, int32_t e) {
    const tagLAYOUT& layout = job->mlayout.entries[e].layout;
    int32_t previousText = -1;
    std::vector<std::pair<int32_t, int32_t>> previousPath;
    int32_t first = 0, second = 0;
    const int walked = WalkItems(layout, [&](int32_t k, const WalkLevel* stack, int depth) -> int {
        const tagLAYITEM& item = layout.items[k];
        if (!HasOutputField(item) || item.xmlTag == 'A') return 0;
        // The elements the item stands in: repetitions that have an element.
        std::vector<std::pair<int32_t, int32_t>> path;
        for (int d = 0; d < depth; ++d) {
            const tagLAYITEM& line = layout.items[stack[d].group];
            if (line.xmlTag == 'N' || line.xmlTag == 'A' || line.name[0] == '\0') continue;
            path.emplace_back(stack[d].group, stack[d].rep);
        }
        if (item.xmlTag == 'N' && previousText >= 0 && path == previousPath) {
            first = previousText + 1;
            second = k + 1;
            return -1;
        }
        previousText = item.xmlTag == 'N' ? k : -1;
        previousPath = std::move(path);
        return 0;
    });
    if (walked == 0) return 0;
    char text[200];
    std::snprintf(text, sizeof text,
                  "Items %d and %d are both tagged N and follow each other: their texts cannot "
                  "be told apart (layout %d).",
                  first, second, e + 1);
    HVGetBatchInfo()->status = 3;
    HVMessageBox(job->owner, 10009, text);
    return -1;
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
        if (CheckAdjacentTexts(job, e) != 0) return -1;
    }
    return 0;
}

namespace {

// The input and output roads of a record.
struct RecordRoads {
    bool csvIn;
    bool xmlIn;
    bool dataIn;
    bool unicodeIn;  // a COBOL item of a Unicode code takes its kind from its attribute
    bool csvOut;
    bool xmlOut;
    bool dataOut;
    bool unicodeOut;
};

RecordRoads RoadsOf(const HVConvInfo& job) {
    const HVFileDef& in = job.in;
    const HVFileDef& out = job.out;
    RecordRoads r{};
    r.csvIn = in.dataType == HV_DTYPE_CSV;
    r.xmlIn = in.dataType == HV_DTYPE_XML;
    r.dataIn = in.dataType == HV_DTYPE_DATA;
    r.unicodeIn = r.dataIn && (in.fileType != HV_FTYPE_BINARY || job.settings.UnicodeCobol == 1);
    r.csvOut = out.dataType == HV_DTYPE_CSV;
    r.xmlOut = out.dataType == HV_DTYPE_XML;
    r.dataOut = out.dataType == HV_DTYPE_DATA;
    r.unicodeOut = r.dataOut && (out.fileType != HV_FTYPE_BINARY || job.settings.UnicodeCobol == 1);
    return r;
}

// What the item loop carries from item to item within one record.
struct RecordProgress {
    int32_t visits = 0;  // the items visited before this one
    bool firstField = true;
    int32_t furthest = 0;  // data output: the end of the furthest item written
    // XML output: the groups written so far, as (line, repetition).
    std::vector<std::pair<int32_t, int32_t>> groupNodes;
};

// One occurrence of an item in the walk.
struct ItemVisit {
    const tagLAYITEM* item;
    int32_t visit;       // its place in the walk (XML input values)
    int16_t number;      // 1-based item number, for the error file
    int32_t counter;     // its index in the whole job's items (statistics, exits)
    int32_t inPosition;  // 1-based, with the offset of its repetitions
    int32_t outOffset;   // the offset of its repetitions in the output record
};

ItemVisit VisitOf(const tagLAYOUT& layout, int32_t firstItem, int32_t index, int32_t visit,
                  const WalkLevel* stack, int depth) {
    int32_t inOffset = 0;
    int32_t outOffset = 0;
    for (int d = 0; d < depth; ++d) {
        const tagLAYITEM& g = layout.items[stack[d].group];
        inOffset += stack[d].rep * g.in.length;
        outOffset += stack[d].rep * g.out.length;
    }
    const tagLAYITEM& item = layout.items[index];
    return ItemVisit{&item,
                     visit,
                     static_cast<int16_t>(index + 1),
                     firstItem + index,
                     item.in.position + inOffset,
                     outOffset};
}

// Clears the output record and, for XML output, starts the record's nodes
// with its root element; -1 when the record name cannot be converted.
int StartRecord(const tagLAYOUT& layout, const HVFileDef& out, const RecordRoads& roads,
                HVRunWork* work) {
    work->csvCursor = 0;
    work->outLength = 0;
    work->overflow = false;
    work->outCapacity = out.recordLength;
    if (roads.dataOut) {
        std::memset(work->out.data(), 0, static_cast<size_t>(out.recordLength));
    }
    if (!roads.xmlOut) return 0;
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
    return 0;
}

// XML output: each occurrence of a repetition line is an element of the
// line's name (or, tagged N, no element) holding the items of that
// occurrence. Opens the elements of the repetitions around an item that are
// not open yet.
int OpenGroupNodes(const tagLAYOUT& layout, const WalkLevel* stack, int depth,
                   std::vector<std::pair<int32_t, int32_t>>* groupNodes, HVRunWork* work) {
    size_t same = 0;
    while (same < groupNodes->size() && same < static_cast<size_t>(depth) &&
           (*groupNodes)[same].first == stack[same].group &&
           (*groupNodes)[same].second == stack[same].rep)
        ++same;
    groupNodes->resize(same);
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
        groupNodes->emplace_back(stack[d].group, stack[d].rep);
    }
    return 0;
}

// XML input: the item's value from the document into work->item. A character
// the document holds that the program's code cannot is a conversion error, as
// on the other input roads: it is shown as the document had it, at its byte
// position in the item's text (UTF-8), and counted by its UCS-2 code.
int ReadXmlItem(HVConvInfo* job, HVRunWork* work, const ItemVisit& v) {
    const uint8_t* data = nullptr;
    int32_t n = 0;
    XmlItemBytes(v.visit, &data, &n);
    n = std::min<int32_t>(n, static_cast<int32_t>(work->item.size()));
    if (n > 0) std::memcpy(work->item.data(), data, static_cast<size_t>(n));
    work->itemLength = n;
    for (const HVXmlBadChar& c : XmlItemUnconverted(v.visit)) {
        if (c.offset >= n || !HasOutputField(*v.item)) break;
        const uint32_t code = Utf8Code(c.bytes, c.byteCount);
        const uint8_t ucs2[2] = {static_cast<uint8_t>(code >> 8 & 0xFF),
                                 static_cast<uint8_t>(code & 0xFF)};
        CountCharacter(work, ucs2, 2);
        CountItem(work, v.counter);
        if (RecordError(job, work, kErrCode, c.position, v.number, c.bytes, c.byteCount) != 0)
            return -1;
    }
    return 0;
}

// Data input: the item's bytes of the record into work->item. 1 when the
// record ends before the item: it and the rest of the layout have no data
// and are left out of the output (a short record is no error: delimited
// files often end their lines early). *isNull: the item's null mark is set.
int ReadDataItem(const tagLAYOUT& layout, HVRunWork* work, const ItemVisit& v, bool* isNull) {
    int32_t pos = v.inPosition - 1;
    if (pos >= work->inLength) return 1;
    if (layout.inNullDisplay) {
        if (work->inLength - pos < 2 || (work->in[static_cast<size_t>(pos)] == 0xFF &&
                                         work->in[static_cast<size_t>(pos) + 1] == 0xFF)) {
            *isNull = true;
            return 0;
        }
        pos += 2;
    }
    int32_t n = std::min(v.item->in.length, work->inLength - pos);
    if (n < 0) n = 0;
    std::memcpy(work->item.data(), work->in.data() + pos, static_cast<size_t>(n));
    work->itemLength = n;
    return 0;
}

// The item's input value, by the input road, into work->item. -1 failure, 1
// the record has ended; *present: the item has an input value; *isNull: a
// data item's null mark is set.
int ReadItemInput(HVConvInfo* job, HVRunWork* work, const RecordRoads& roads, const ItemVisit& v,
                  bool* present, bool* isNull) {
    work->itemLength = 0;
    *present = false;
    if (v.item->in.attribute == '-' || IsGroup(*v.item)) return 0;
    if (roads.csvIn) {
        GetCsvField(&job->in, work, job->in.code);
        *present = true;
    } else if (roads.xmlIn) {
        if (ReadXmlItem(job, work, v) != 0) return -1;
        *present = true;
    } else if (roads.dataIn) {
        int r = ReadDataItem(job->layout, work, v, isNull);
        if (r != 0) return r;
        *present = !*isNull;
    }
    return 0;
}

// Drops the length prefix of an R, Y or D input value from work->item,
// keeping the length it gives; the bytes it took (0 or 2).
int32_t DropLengthPrefix(HVRunWork* work, char inAttr, bool nonReverse, int32_t inCode) {
    if (!HasPrefix(inAttr) || work->itemLength < 2) return 0;
    const uint8_t* p = work->item.data();
    int32_t len = nonReverse ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    if (inAttr == 'Y' && inCode != HV_CODE_UTF8) len *= 2;
    if (len > work->itemLength - 2) len = work->itemLength - 2;
    std::memmove(work->item.data(), work->item.data() + 2, static_cast<size_t>(len));
    work->itemLength = len;
    return 2;
}

// XML output: the item's node; null when its name cannot be converted.
HVRunWork::XmlNode* AddItemNode(const tagLAYITEM& item, HVRunWork* work) {
    HVRunWork::XmlNode n{};
    n.level = item.level;
    n.elementary = !IsGroup(item);
    n.kind = item.xmlTag == 'E' ? 1 : item.xmlTag == 'N' ? 2 : item.xmlTag == 'A' ? 3 : 0;
    char name[HV_NAME_SIZE];
    HVCopyField(name, sizeof name, item.name, sizeof item.name);
    if (ConvertName(name, &n.name) != 0) return nullptr;
    work->nodes.push_back(std::move(n));
    return &work->nodes.back();
}

// The room for the item's converted value.
int32_t OutputCapacity(const tagLAYITEM& item, const RecordRoads& roads) {
    int32_t capacity = item.out.length;
    if ((roads.csvOut || roads.xmlOut) && capacity == 0 && !item.fixedOutput) capacity = kGrowStep;
    if (HasPrefix(item.out.attribute)) capacity = capacity > 2 ? capacity - 2 : 0;
    if (capacity > kWorkSize) capacity = kWorkSize;
    return capacity;
}

// The errors of an item's result bits, its input value in work->item. A
// character of an XML value is placed in the item's text as the document
// held it, as the characters the program's code cannot hold are.
int ItemErrors(HVConvInfo* job, HVRunWork* work, int32_t bits, const ItemVisit& v,
               int32_t prefixSkip) {
    std::vector<int32_t> xmlPositions;
    const bool xml = job->in.dataType == HV_DTYPE_XML && (bits & kItemSubstituted) != 0;
    if (xml)
        xmlPositions =
            XmlBytePositions(work->item.data(), work->itemLength, XmlItemPlaces(v.visit));
    // The code kind the item's input was read in (a Unicode COBOL item's
    // kind follows its attribute).
    const RunState& run = Run();
    uint8_t kind = run.context != nullptr ? run.context->in.set.kind : 0;
    if (RoadsOf(*job).unicodeIn) kind = UnicodeCobolKind(kind, v.item->in.attribute);
    // A CSV field has no place in the record (its layout position is 0): a
    // character is placed in the field, from 1.
    const int32_t base = (job->in.dataType == HV_DTYPE_CSV ? 1 : v.inPosition) + prefixSkip;
    return ErrorsFromBits(job, work, bits, work->item.data(), work->itemLength, base, v.inPosition,
                          v.number, v.counter, xml ? &xmlPositions : nullptr, kind);
}

// The item's user exit (mask mark Y: exit 5, M: exit 7), which replaces the
// value in work->item. -1 failure; *copy: the exit asks for no conversion.
int RunItemExit(HVConvInfo* job, HVRunWork* work, const ItemVisit& v, int32_t capacity,
                int32_t prefixSkip, bool* copy) {
    RunState& run = Run();
    const tagLAYITEM& item = *v.item;
    if (!((item.maskMark == 'Y' && run.exit5 != nullptr) ||
          (item.maskMark == 'M' && run.exit7 != nullptr)))
        return 0;
    uint8_t flags = 0;
    std::memset(work->conv.data(), 0, kGrowStep);
    std::memset(
        work->errorMap.data(), 0,
        std::min<size_t>(work->errorMap.size(), static_cast<size_t>(2 * work->itemLength + 2)));
    int r;
    int32_t produced = 0;
    if (item.maskMark == 'Y') {
        r = run.exit5(v.counter, work->item.data(), work->conv.data(), work->errorMap.data(),
                      &flags);
        produced = capacity;
    } else {
        int32_t outLen = kGrowStep;
        r = run.exit7(v.counter, work->item.data(), work->itemLength, work->conv.data(), &outLen,
                      work->errorMap.data(), &flags);
        // A length beyond the buffer the exit was given is refused (the run
        // ends with its failure message), never copied.
        if (outLen < 0 || outLen > kGrowStep) return -1;
        produced = outLen;
    }
    if (r == 2) return -1;
    if (flags != 0 && ItemErrors(job, work, flags, v, prefixSkip) != 0) return -1;
    std::memcpy(work->item.data(), work->conv.data(), static_cast<size_t>(produced));
    work->itemLength = produced;
    if (r == 1) *copy = true;
    return 0;
}

// A converted value and its result bits.
struct ItemResult {
    uint8_t* bytes;
    int32_t length;
    int32_t bits;
};

// No conversion between equal codes: the value as it is, without the padding
// of a data item when it goes to a CSV field or an XML value.
void CopyUnconverted(const HVConvInfo& job, const RecordRoads& roads, const HVRunWork& work,
                     char inAttr, int32_t capacity, ItemResult* result) {
    const RunState& run = Run();
    const int32_t inCode = job.in.code;
    int32_t n = work.itemLength;
    if (roads.dataIn && (roads.csvOut || roads.xmlOut)) {
        const uint8_t* p = work.item.data();
        if (inAttr == 'N' || inAttr == 'Y') {
            int w = inCode == HV_CODE_UTF8 ? 3 : 2;
            const uint8_t* sp = run.context->in.set.dbSpace;
            uint8_t u8sp[3] = {0xE3, 0x80, 0x80};
            while (n >= w && std::memcmp(p + n - w, w == 3 ? u8sp : sp, w) == 0) n -= w;
        } else if (IsUcs2(inCode)) {
            while (n >= 2 && (IsBigEndian(inCode) ? (p[n - 2] == 0 && p[n - 1] == ' ')
                                                  : (p[n - 2] == ' ' && p[n - 1] == 0)))
                n -= 2;
        } else {
            while (n >= 1 && p[n - 1] == run.inPad) --n;
        }
    }
    if (n > capacity) {
        n = capacity;
        result->bits |= kItemTruncated;
    }
    std::memcpy(result->bytes, work.item.data(), static_cast<size_t>(n));
    result->length = n;
}

// A character item (output attribute X, N, M, C, R or Y).
void ConvertCharacterValue(const HVConvInfo& job, const RecordRoads& roads, HVRunWork* work,
                           const tagLAYITEM& item, int32_t capacity, ItemResult* result) {
    const RunState& run = Run();
    const tagLAYOUT& layout = job.layout;
    const char inAttr = item.in.attribute;
    const char outAttr = item.out.attribute;
    CharItemDesc desc{};
    std::memcpy(desc.substitute1, job.amend1, 2);
    std::memcpy(desc.substitute2, job.amend2, 2);
    desc.lowValueRule = item.nullMode;
    desc.inputForm = HasPrefix(inAttr) ? 0 : inAttr == 'C' ? 2 : 1;
    if (item.fixedOutput) {
        desc.outputForm = 1;
    } else if (roads.csvOut || roads.xmlOut) {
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
    if (roads.unicodeIn) ctx.in.set.kind = UnicodeCobolKind(ctx.in.set.kind, inAttr);
    if (roads.unicodeOut) ctx.out.set.kind = UnicodeCobolKind(ctx.out.set.kind, outAttr);
    result->length = capacity;
    result->bits = ConvertCharacterItem(&ctx, &desc, work->itemLength, work->item.data(),
                                        &result->length, result->bytes, work->errorMap.data());
}

// A numeric item (output attribute Z, P, B, 5, S, L, V or D). Numbers are
// made as single-byte text: a UCS-2 input is narrowed first, and text
// outputs in a UCS-2 code (CSV fields, XML element and attribute values, V
// items) take the result in two-byte units.
void ConvertNumericValue(const HVConvInfo& job, const RecordRoads& roads, HVRunWork* work,
                         const tagLAYITEM& item, int32_t capacity, ItemResult* result) {
    const RunState& run = Run();
    const tagLAYOUT& layout = job.layout;
    const HVFileDef& in = job.in;
    const HVFileDef& out = job.out;
    const bool unicodeCobol = job.settings.UnicodeCobol != 0;
    const char inAttr = item.in.attribute;
    const char outAttr = item.out.attribute;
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
    if (IsUcs2(in.code) && (roads.csvIn || (roads.dataIn && inAttr == 'V' && !unicodeCobol))) {
        numLength =
            Narrow(numIn, std::min<int32_t>(numLength, 1024), IsBigEndian(in.code), narrowed);
        numIn = narrowed;
    }
    const bool widen = IsUcs2(out.code) && (roads.csvOut || roads.xmlOut ||
                                            (roads.dataOut && outAttr == 'V' && !unicodeCobol));
    int32_t numCap = widen ? capacity / 2 : capacity;
    if (widen && capacity >= 2 && numCap == 0) numCap = 1;
    uint8_t* bytes = result->bytes;
    int32_t length = numCap;
    result->bits = ConvertNumericItem(run.context, &desc, numLength, numIn, &length, bytes);
    const bool big = IsBigEndian(out.code);
    if (widen) {
        for (int32_t k = length - 1; k >= 0; --k) {
            uint8_t ch = bytes[k];
            bytes[2 * k] = big ? 0 : ch;
            bytes[2 * k + 1] = big ? ch : 0;
        }
        length *= 2;
    }
    if (roads.dataOut && outAttr == 'V' && length < item.out.length) {
        const int32_t want = std::min(item.out.length, capacity);
        while (length < want) {
            if (widen) {
                bytes[length++] = big ? 0 : run.outPad;
                if (length < want) bytes[length++] = big ? run.outPad : 0;
            } else {
                bytes[length++] = run.outPad;
            }
        }
    }
    result->length = length;
}

// Puts the length prefix of an R, Y or D output before the value (a data
// output pads the item with zeros).
void AddLengthPrefix(const tagLAYITEM& item, bool nonReverse, int32_t outCode, bool dataOut,
                     ItemResult* result) {
    const char outAttr = item.out.attribute;
    uint8_t* bytes = result->bytes;
    int32_t count = result->length;
    if (outAttr == 'Y' && outCode != HV_CODE_UTF8) count /= 2;
    std::memmove(bytes + 2, bytes, static_cast<size_t>(result->length));
    if (nonReverse) {
        bytes[0] = static_cast<uint8_t>(count >> 8);
        bytes[1] = static_cast<uint8_t>(count);
    } else {
        bytes[0] = static_cast<uint8_t>(count);
        bytes[1] = static_cast<uint8_t>(count >> 8);
    }
    result->length += 2;
    if (dataOut) {
        while (result->length < item.out.length) bytes[result->length++] = 0;
    }
}

// Data output: the value at the item's place in the output record, after
// its null mark when the layout has them; a value beyond the record is cut
// and marks the record's area overflow. Returns the end of what it covers.
int32_t PlaceDataResult(const tagLAYOUT& layout, int32_t recordLength, const ItemVisit& v,
                        const ItemResult& result, bool isNull, HVRunWork* work) {
    int32_t pos = v.item->out.position - 1 + v.outOffset;
    if (layout.outNullDisplay) {
        if (pos + 2 <= recordLength) {
            uint8_t mark = isNull ? 0xFF : 0x00;
            work->out[static_cast<size_t>(pos)] = mark;
            work->out[static_cast<size_t>(pos) + 1] = mark;
        }
        pos += 2;
    }
    int32_t n = isNull && layout.outNullDisplay ? 0 : result.length;
    if (pos + n > recordLength) {
        n = std::max(0, recordLength - pos);
        work->overflow = true;
    }
    if (n > 0) std::memcpy(work->out.data() + pos, result.bytes, static_cast<size_t>(n));
    int32_t end = pos + (isNull && layout.outNullDisplay ? v.item->out.length : n);
    return std::min(end, recordLength);
}

// One item: its input value, the user exit, the conversion by its output
// attribute, and the result in the output record. -1 failure, 1 the record
// has ended before the item.
int ConvertItem(HVConvInfo* job, HVRunWork* work, const RecordRoads& roads, const ItemVisit& v,
                RecordProgress* progress) {
    const tagLAYOUT& layout = job->layout;
    const tagLAYITEM& item = *v.item;
    const char inAttr = item.in.attribute;
    const char outAttr = item.out.attribute;

    bool present = false;
    bool isNull = false;
    int r = ReadItemInput(job, work, roads, v, &present, &isNull);
    if (r != 0) return r;
    const int32_t prefixSkip =
        present ? DropLengthPrefix(work, inAttr, layout.inNonReverse != 0, job->in.code) : 0;

    HVRunWork::XmlNode* node = nullptr;
    if (roads.xmlOut) {
        node = AddItemNode(item, work);
        if (node == nullptr) return -1;
    }
    if (!HasOutputField(item)) return 0;

    const int32_t capacity = OutputCapacity(item, roads);
    bool copy = item.noConversion != 0;
    if (RunItemExit(job, work, v, capacity, prefixSkip, &copy) != 0) return -1;

    ItemResult result{work->conv.data(), 0, 0};
    if (isNull && roads.dataOut && layout.outNullDisplay) {
        // written as null below, not converted; without an output null mark
        // a null input is an empty value, converted as any other
    } else if (job->noConv == 1 && job->in.code == job->out.code && IsCharOut(outAttr)) {
        CopyUnconverted(*job, roads, *work, inAttr, capacity, &result);
    } else if (copy) {
        result.length = std::min(work->itemLength, capacity);
        std::memcpy(result.bytes, work->item.data(), static_cast<size_t>(result.length));
    } else if (IsCharOut(outAttr)) {
        ConvertCharacterValue(*job, roads, work, item, capacity, &result);
        if (result.bits & kItemCannotConvert) {
            // A code pair the tables cannot read or write: no item is
            // written as if it had converted.
            HVMessageBox(job->owner, 223, nullptr);
            return -1;
        }
    } else if (IsNumeric(outAttr)) {
        ConvertNumericValue(*job, roads, work, item, capacity, &result);
    } else {
        return 0;
    }
    if (result.length == 0 || (outAttr == 'C' && result.bytes[0] == 0)) isNull = true;
    if (HasPrefix(outAttr))
        AddLengthPrefix(item, layout.outNonReverse != 0, job->out.code, roads.dataOut, &result);
    if (result.bits != 0 && ItemErrors(job, work, result.bits & 0x3F, v, prefixSkip) != 0)
        return -1;

    if (roads.dataOut) {
        int32_t end = PlaceDataResult(layout, job->out.recordLength, v, result, isNull, work);
        progress->furthest = std::max(progress->furthest, end);
    } else if (roads.csvOut) {
        if (PutCsvField(&job->out, work, item.out.quote != 0, progress->firstField, result.bytes,
                        result.length) != 0)
            work->overflow = true;
        progress->firstField = false;
    } else if (roads.xmlOut) {
        node->data.assign(reinterpret_cast<char*>(result.bytes),
                          static_cast<size_t>(result.length));
    }
    return 0;
}

// After the last item: the XML record written out, a fixed-length record
// padded to its length; then the record's area overflow.
int FinishRecord(HVConvInfo* job, HVRunWork* work, const RecordRoads& roads, int32_t furthest) {
    const HVFileDef& out = job->out;
    if (roads.xmlOut) {
        SerializeXmlRecord(job, work);
    } else if (roads.csvOut) {
        if (out.recordAttr == 0) {
            while (work->outLength < out.recordLength) work->out[work->outLength++] = Run().outPad;
        }
    } else if (roads.dataOut) {
        work->outLength = out.recordAttr == 0 ? out.recordLength : furthest;
    }
    if (roads.csvOut && out.recordAttr == 0) work->outLength = out.recordLength;
    if (work->overflow && RecordError(job, work, kErrOverflow, 0, 0, nullptr, 0) != 0) return -1;
    return 0;
}

}  // namespace

int ConvertItems(HVConvInfo* job, HVRunWork* work) {
    const tagLAYOUT& layout = job->layout;
    const int32_t firstItem =
        job->mlayout.firstItem != nullptr && job->layoutIndex < job->mlayout.count
            ? job->mlayout.firstItem[job->layoutIndex]
            : 0;
    const RecordRoads roads = RoadsOf(*job);
    if (StartRecord(layout, job->out, roads, work) != 0) return -1;
    RecordProgress progress;
    DirectPlan& plan = work->direct;
    if (plan.items != layout.items || plan.layoutIndex != job->layoutIndex)
        MakeDirectPlan(*job, &plan);
    if (plan.usable && work->inLength >= plan.minInput && DirectRoad()) {
        int32_t direct = 0;
        const size_t count = plan.list.size();
        for (size_t k = 0; k < count; ++k) {
            const size_t stop = ConvertDirectItems(plan, k, work->in.data(), work->out.data(),
                                                   &progress.furthest);
            direct += static_cast<int32_t>(stop - k);
            progress.visits += static_cast<int32_t>(stop - k);
            k = stop;
            if (k == count) break;
            const ItemVisit v =
                VisitOf(layout, firstItem, plan.list[k].index, progress.visits++, nullptr, 0);
            const int r = ConvertItem(job, work, roads, v, &progress);
            if (r < 0) return -1;
            if (r > 0) break;
        }
        CountDirectRoadItems(direct);
        return FinishRecord(job, work, roads, progress.furthest);
    }
    auto visitItem = [&](int32_t index, const WalkLevel* stack, int depth) -> int {
        const ItemVisit v = VisitOf(layout, firstItem, index, progress.visits++, stack, depth);
        if (roads.xmlOut && OpenGroupNodes(layout, stack, depth, &progress.groupNodes, work) != 0)
            return -1;
        return ConvertItem(job, work, roads, v, &progress);
    };
    if (WalkItems(layout, visitItem) < 0) return -1;
    return FinishRecord(job, work, roads, progress.furthest);
}

int WriteDirectRecord(HVConvInfo* job, HVRunWork* work, const uint8_t* record) {
    DirectPlan& plan = work->direct;
    if (plan.items != job->layout.items || plan.layoutIndex != job->layoutIndex)
        MakeDirectPlan(*job, &plan);
    const HVFileDef& out = job->out;
    if (!plan.whole || !DirectRoad() || job->in.recordLength < plan.minInput ||
        plan.recordLength != out.recordLength)
        return 0;
    char delimiter[4];
    const int32_t n = DelimiterBytes(out.delimiter, out.code, delimiter);
    RunState& run = Run();
    const size_t size = static_cast<size_t>(out.recordLength + n);
    uint8_t* o = run.output.claim(size);
    if (!ConvertDirectRecord(plan, record, o)) return 0;
    std::memcpy(o + out.recordLength, delimiter, static_cast<size_t>(n));
    CountDirectRoadItems(static_cast<int32_t>(plan.list.size()));
    work->outLength = out.recordLength;
    work->overflow = false;
    if (!run.output.keep(size)) {
        ReportOutputError(job->owner, run.output);
        return -1;
    }
    run.written = true;
    return 1;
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
    if (bits & kItemCannotConvert) {
        HVMessageBox(job->owner, 223, nullptr);
        return -1;
    }
    work->outLength = length;
    if (bits & kItemSubstituted) {
        const int32_t code = job->in.code;
        // UTF-8 input places a character by its index among the record's
        // characters, every other code by its byte offset.
        int32_t characters = 0;
        for (int32_t k = 0; k < work->inLength; ++k) {
            const bool starts = code != HV_CODE_UTF8 || (work->in[static_cast<size_t>(k)] & 0xC0) != 0x80;
            const int32_t place = code == HV_CODE_UTF8 ? characters : k;
            if (starts) ++characters;
            uint8_t n = work->errorMap[static_cast<size_t>(k)];
            if (n == 0) continue;
            int32_t len = std::min<int32_t>(n, work->inLength - k);
            const uint8_t* p = work->in.data() + k;
            uint8_t key[2] = {p[0], len > 1 ? p[1] : uint8_t{0}};
            if (len == 2 && (code == 4 || code == 8)) std::swap(key[0], key[1]);
            if (len > 1 && code == HV_CODE_UTF8) {
                // A UTF-8 character is counted by its UCS-2 code, not by its
                // first two bytes.
                const uint32_t ucs2 = Utf8Code(p, std::min<int32_t>(len, 4));
                key[0] = static_cast<uint8_t>(ucs2 >> 8);
                key[1] = static_cast<uint8_t>(ucs2);
            }
            CountCharacter(work, key, len == 1 ? 1 : 2);
            if (RecordError(job, work, kErrCode, place + 1, 0, p, len) != 0) return -1;
        }
    }
    if ((bits & kItemTruncated) && RecordError(job, work, kErrOverflow, 0, 0, nullptr, 0) != 0)
        return -1;
    return 0;
}

}  // namespace convcore
