// Layout checks and position calculation.
#include "hvcommon/laycheck.h"

#include <cstdio>
#include <cstring>

#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"

namespace {

constexpr const char* kErrAttributes = "Error in attributes.";
constexpr const char* kErrPosition = "Error in relative position.";
constexpr const char* kErrLength = "Error in area length.";
constexpr const char* kErrDigits = "Error in total number of digits.";
constexpr const char* kErrDecimals = "Error in number of digits after decimal point.";
constexpr const char* kErrLevel = "Error in level.";
constexpr const char* kErrRepetitions = "Error in repetitions.";
constexpr const char* kErrRepetitionLevel = "Error in the level of repetitive definition line.";
constexpr int32_t kMaxArea = 32767;

bool IsCharacterLetter(char c) {
    return c != '\0' && std::strchr("XNMCRY", c) != nullptr;
}
bool IsNumericLetter(char c) {
    return c != '\0' && std::strchr("ZPB5VDSL", c) != nullptr;
}

int Fail(char* errorText, const char* text) {
    HVCopyText(errorText, HV_CHECK_TEXT, text);
    return -1;
}

// One open repetition group of the group walks.
struct Group {
    int32_t line = 0;   // index of the repetition line
    int32_t count = 0;  // ordinary items covered
    int32_t repetitions = 0;
    int64_t inStart = 0, inEnd = 0, outStart = 0, outEnd = 0;  // layout check
    int64_t inSum = 0, outSum = 0;                             // position calculation
};

void Widen(int64_t& start, int64_t& end, int64_t from, int64_t to) {
    if (start == 0 || from < start) start = from;
    if (to > end) end = to;
}

int32_t Clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Reports a failed layout check; 0 when the user chose to keep the layout.
int ReportLayoutError(void* hwnd, const char* text, int askToSave) {
    if (!askToSave || HVGetBatchInfo()->batchFlag) {
        HVMessageBox(hwnd, 202, text);
        return -1;
    }
    return HVMessageBox(hwnd, 203, text) == HV_IDYES ? 0 : -1;
}

void ItemText(char* out, int32_t index, const char* detail) {
    std::snprintf(out, HV_CHECK_TEXT, "Item No.%d%.200s", index + 1, detail);
}

// Opens the group of repetition line k one level deeper; false, with the
// error text, when the groups are nested too deep.
bool OpenGroup(Group* stack, int* depth, int32_t k, int32_t repetitions, char* text) {
    if (*depth >= HV_MAX_LEVEL) {
        ItemText(text, k, kErrRepetitionLevel);
        return false;
    }
    stack[*depth] = Group{};
    stack[*depth].line = k;
    stack[*depth].repetitions = repetitions;
    ++*depth;
    return true;
}

// Group walk of the layout check; 0 or -1 with the error text.
int WalkGroups(tagLAYOUT* layout, char* errorText) {
    Group stack[HV_MAX_LEVEL];
    int depth = 0;
    const bool inData = layout->inDataType == HV_DTYPE_DATA;
    const bool outData = layout->outDataType == HV_DTYPE_DATA;
    const int inExtra = layout->inNullDisplay ? 2 : 0;
    const int outExtra = layout->outNullDisplay ? 2 : 0;

    auto close = [&](int d) -> int {
        Group& g = stack[d];
        tagLAYITEM& line = layout->items[g.line];
        if (g.count < 1) {
            ItemText(errorText, g.line, kErrRepetitionLevel);
            return -1;
        }
        line.groupItems = g.count;
        line.in.position = Clamp32(g.inStart);
        line.in.length = Clamp32(g.inEnd - g.inStart + 1);
        line.out.position = Clamp32(g.outStart);
        line.out.length = Clamp32(g.outEnd - g.outStart + 1);
        if (d > 0) {
            Group& up = stack[d - 1];
            up.count += g.count;
            if (inData) {
                Widen(up.inStart, up.inEnd, g.inStart,
                      g.inStart + (g.inEnd - g.inStart + 1) * g.repetitions - 1);
            }
            if (outData) {
                Widen(up.outStart, up.outEnd, g.outStart,
                      g.outStart + (g.outEnd - g.outStart + 1) * g.repetitions - 1);
            }
        }
        return 0;
    };

    for (int32_t k = 0; k < layout->itemCount; ++k) {
        tagLAYITEM& item = layout->items[k];
        int level = item.level;
        if (level > depth) {
            ItemText(errorText, k, kErrLevel);
            return -1;
        }
        while (depth > level) {
            --depth;
            if (close(depth) != 0) return -1;
        }
        if (item.repetitions > 0) {
            if (!OpenGroup(stack, &depth, k, item.repetitions, errorText)) return -1;
        } else if (depth > 0) {
            Group& g = stack[depth - 1];
            g.count += 1;
            if (inData && item.in.attribute != '-') {
                Widen(g.inStart, g.inEnd, item.in.position,
                      int64_t{item.in.position} + item.in.length - 1 + inExtra);
            }
            if (outData && item.out.attribute != '-') {
                Widen(g.outStart, g.outEnd, item.out.position,
                      int64_t{item.out.position} + item.out.length - 1 + outExtra);
            }
        }
    }
    while (depth > 0) {
        --depth;
        if (close(depth) != 0) return -1;
    }
    return 0;
}

int64_t RecordEnd(const tagLAYOUT* layout, bool input) {
    int64_t end = 0;
    int extra = (input ? layout->inNullDisplay : layout->outNullDisplay) ? 2 : 0;
    for (int32_t k = 0; k < layout->itemCount; ++k) {
        const tagLAYITEM& item = layout->items[k];
        if (item.level != 0) continue;
        const tagLAYATTR& part = input ? item.in : item.out;
        int64_t e = item.repetitions > 0
                        ? int64_t{part.position} + int64_t{part.length} * item.repetitions - 1
                        : int64_t{part.position} + part.length - 1 + extra;
        if (e > end) end = e;
    }
    return end;
}

}  // namespace

extern "C" {

int32_t HVLengthFromDigits(char letter, int32_t digits, int32_t sign) {
    switch (letter) {
        case 'B':
        case '5':
            return digits <= 4 ? 2 : digits <= 9 ? 4 : 8;
        case 'L':
            return 4;
        case 'S':
            return 2;
        case 'P':
            return digits / 2 + 1;
        case 'Z':
            return digits +
                   (sign == HV_SIGN_LEADING_SEPARATE || sign == HV_SIGN_TRAILING_SEPARATE ? 1 : 0);
        default:
            return 0;
    }
}

int HVCheckAttribute(tagLAYATTR* part, int32_t dataType, char* errorText) {
    char c = part->attribute;
    if (c == '-') {
        part->sign = 0;
        part->position = 0;
        part->length = 0;
        part->digits = 0;
        part->decimals = 0;
        part->quote = 0;
        return 0;
    }
    if (!IsCharacterLetter(c) && !IsNumericLetter(c)) return Fail(errorText, kErrAttributes);
    if (dataType == HV_DTYPE_DATA) {
        if (part->position < 1 || part->position > kMaxArea) return Fail(errorText, kErrPosition);
    } else {
        part->position = 0;
    }
    if (c == 'S' || c == 'L') part->length = HVLengthFromDigits(c, 0, 0);
    if (part->length < 0 || part->length > kMaxArea ||
        (part->length == 0 && dataType == HV_DTYPE_DATA)) {
        return Fail(errorText, kErrLength);
    }
    if ((c == 'R' || c == 'Y' || c == 'D') && part->length < 2) return Fail(errorText, kErrLength);
    if (IsCharacterLetter(c)) {
        part->digits = 0;
        part->decimals = 0;
        return 0;
    }
    if (part->digits < 0 || part->digits > 18) return Fail(errorText, kErrDigits);
    if (part->decimals > part->digits) return Fail(errorText, kErrDecimals);
    // A binary item of 2, 4 or 8 bytes holds as many digits as fit; another
    // length only with BinaryByte set. COMP-5 items are not held to it.
    if (c == 'B') {
        if (part->length == 2 || part->length == 4 || part->length == 8) {
            if (HVLengthFromDigits(c, part->digits, part->sign) > part->length) {
                return Fail(errorText, kErrDigits);
            }
        } else if (HVGetProgramSettings()->BinaryByte != 1) {
            return Fail(errorText, kErrLength);
        }
    }
    if ((c == 'P' || c == 'Z') && part->length != HVLengthFromDigits(c, part->digits, part->sign)) {
        return Fail(errorText, kErrDigits);
    }
    if (c != 'V') part->quote = 0;
    return 0;
}

int HVCheckItem(tagLAYITEM* item, int32_t inDataType, int32_t outDataType, char* errorText) {
    int result = 0;
    if (item->level < 0 || item->level > HV_MAX_LEVEL) {
        result = Fail(errorText, kErrLevel);
    } else if (item->repetitions == 0) {
        char detail[HV_CHECK_TEXT];
        if (HVCheckAttribute(&item->in, inDataType, detail) != 0) {
            std::snprintf(errorText, HV_CHECK_TEXT, "Input%.200s", detail);
            result = -1;
        } else if (HVCheckAttribute(&item->out, outDataType, detail) != 0) {
            std::snprintf(errorText, HV_CHECK_TEXT, "Output%.200s", detail);
            result = -1;
        } else if ((IsCharacterLetter(item->in.attribute) &&
                    IsNumericLetter(item->out.attribute)) ||
                   (IsNumericLetter(item->in.attribute) &&
                    IsCharacterLetter(item->out.attribute))) {
            std::snprintf(errorText, HV_CHECK_TEXT, "InputOutput%s", kErrAttributes);
            result = -1;
        }
        if (result == 0 && item->out.attribute != 'V' && item->out.attribute != 'D') {
            item->zeroSuppress = 0;
        }
    } else if (item->repetitions < 1 || item->repetitions > kMaxArea) {
        result = Fail(errorText, kErrRepetitions);
    }
    if (result != 0) return result;
    if (!(inDataType == HV_DTYPE_CSV && (item->in.attribute == 'M' || item->in.attribute == 'V'))) {
        item->in.quote = 0;
    }
    if (!(outDataType == HV_DTYPE_CSV &&
          (item->out.attribute == 'M' || item->out.attribute == 'V'))) {
        item->out.quote = 0;
    }
    if (item->in.attribute != 'V' && item->in.attribute != 'Z' && item->in.attribute != 'P') {
        item->inputCheck = 0;
    }
    if (!IsCharacterLetter(item->in.attribute)) item->nullMode = 0;
    if (item->out.attribute == 'S' || item->out.attribute == 'L') item->fixedOutput = 0;
    if (item->maskMark == 'M') item->maskMark = 0;
    return 0;
}

int HVCheckLayout(void* hwnd, tagLAYOUT* layout, int askToSave) {
    char text[HV_CHECK_TEXT];
    if (layout->inDataType < 0 || layout->inDataType > 2)
        return ReportLayoutError(hwnd, "Error in input data format.", askToSave);
    if (layout->outDataType < 0 || layout->outDataType > 2)
        return ReportLayoutError(hwnd, "Error in output data format.", askToSave);
    if (layout->inDataType != HV_DTYPE_DATA) layout->inNullDisplay = 0;
    if (layout->outDataType != HV_DTYPE_DATA) layout->outNullDisplay = 0;
    if (layout->itemCount < 1 || layout->itemCount > HV_MAX_ITEMS) {
        std::snprintf(text, sizeof text, "Item definition number (%ld) is out of range.",
                      static_cast<long>(layout->itemCount));
        return ReportLayoutError(hwnd, text, askToSave);
    }
    if (layout->items == nullptr) {
        return ReportLayoutError(
            hwnd, "Internal allocation error.\nItem definition table is not saved.", askToSave);
    }
    for (int32_t k = 0; k < layout->itemCount; ++k) {
        char detail[HV_CHECK_TEXT];
        if (HVCheckItem(&layout->items[k], layout->inDataType, layout->outDataType, detail) != 0) {
            ItemText(text, k, detail);
            return ReportLayoutError(hwnd, text, askToSave);
        }
    }
    if (WalkGroups(layout, text) != 0) return ReportLayoutError(hwnd, text, askToSave);
    layout->inRecLength = 0;
    layout->outRecLength = 0;
    if (layout->inDataType == HV_DTYPE_DATA) {
        int64_t end = RecordEnd(layout, true);
        layout->inRecLength = Clamp32(end);
        if (end < 1 || end > kMaxArea) {
            std::snprintf(text, sizeof text, "Input record length (%ld) is out of range.",
                          static_cast<long>(layout->inRecLength));
            return ReportLayoutError(hwnd, text, askToSave);
        }
    }
    if (layout->outDataType == HV_DTYPE_DATA) {
        int64_t end = RecordEnd(layout, false);
        layout->outRecLength = Clamp32(end);
        if (end < 1 || end > kMaxArea) {
            std::snprintf(text, sizeof text, "Output record length (%ld) is out of range.",
                          static_cast<long>(layout->outRecLength));
            return ReportLayoutError(hwnd, text, askToSave);
        }
    }
    return 0;
}

int HVCompareCondition(const tagMLAYOUTITEM* a, const tagMLAYOUTITEM* b) {
    auto same = [](const char* x, const char* y) {
        return std::strncmp(x, y, HV_COMPARE_SIZE) == 0;
    };
    if (same(a->minimum, b->minimum) && same(a->maximum, b->maximum)) return 1;
    if (a->minimum[0] == '\0' && b->maximum[0] == '\0' && same(a->maximum, b->minimum)) return 1;
    if (a->maximum[0] == '\0' && b->minimum[0] == '\0' && same(a->minimum, b->maximum)) return 1;
    return 0;
}

int HVCheckMLayout(void* hwnd, tagMLAYOUT* mlayout, int askToSave) {
    if (mlayout == nullptr || mlayout->count < 1 || mlayout->entries == nullptr) return 0;
    bool askedOverlap = false;
    bool askedName = false;
    bool askedRange = false;
    char text[2 * HV_NAME_SIZE + 64];
    for (int32_t i = 0; i < mlayout->count; ++i) {
        tagMLAYOUTITEM& a = mlayout->entries[i];
        if (HVCheckLayout(hwnd, &a.layout, askToSave) != 0) return -1;
        for (int32_t j = i + 1; j < mlayout->count; ++j) {
            const tagMLAYOUTITEM& b = mlayout->entries[j];
            if (a.condKind != b.condKind || a.condPosition != b.condPosition ||
                a.condLength != b.condLength || !HVCompareCondition(&a, &b)) {
                continue;
            }
            std::snprintf(text, sizeof text, "No %d : %.60s\nNo %d : %.60s", i, a.name, j, b.name);
            if (!askedOverlap) {
                askedOverlap = true;
                if (HVMessageBox(hwnd, 11167, text) != HV_IDYES) return -1;
            }
            if (!askedName && std::strncmp(a.name, b.name, HV_NAME_SIZE) == 0) {
                askedName = true;
                if (HVMessageBox(hwnd, 11168, text) != HV_IDYES) return -1;
            }
        }
        if (!askedRange && a.layout.inDataType == HV_DTYPE_DATA &&
            int64_t{a.layout.inRecLength} < int64_t{a.condPosition} + a.condLength - 1) {
            askedRange = true;
            std::snprintf(text, sizeof text, "No %d : %.60s", i, a.name);
            if (HVMessageBox(hwnd, 11169, text) != HV_IDYES) return -1;
        }
    }
    return 0;
}

int HVCalcItemPosition(void* hwnd, tagLAYOUT* layout, int doInput, int doOutput) {
    const bool layIn = doInput && layout->inDataType == HV_DTYPE_DATA;
    const bool layOut = doOutput && layout->outDataType == HV_DTYPE_DATA;
    if (!layIn && !layOut) return 0;
    char text[HV_CHECK_TEXT];
    if (layout->itemCount < 1 || layout->itemCount > HV_MAX_ITEMS || layout->items == nullptr) {
        std::snprintf(text, sizeof text, "Item definition number (%ld) is out of range.",
                      static_cast<long>(layout->itemCount));
        HVMessageBox(hwnd, 202, text);
        return -1;
    }
    const int inExtra = layout->inNullDisplay ? 2 : 0;
    const int outExtra = layout->outNullDisplay ? 2 : 0;

    // Group lengths, innermost groups first.
    Group stack[HV_MAX_LEVEL];
    int depth = 0;
    auto close = [&](int d) -> int {
        Group& g = stack[d];
        tagLAYITEM& line = layout->items[g.line];
        if (g.count < 1) {
            ItemText(text, g.line, kErrRepetitionLevel);
            return -1;
        }
        line.in.length = Clamp32(g.inSum);
        line.out.length = Clamp32(g.outSum);
        if (d > 0) {
            Group& up = stack[d - 1];
            up.count += g.count;
            up.inSum += g.inSum * g.repetitions;
            up.outSum += g.outSum * g.repetitions;
        }
        return 0;
    };
    int failed = 0;
    for (int32_t k = 0; k < layout->itemCount && !failed; ++k) {
        tagLAYITEM& item = layout->items[k];
        if (item.level > depth || item.level < 0) {
            ItemText(text, k, kErrLevel);
            failed = 1;
            break;
        }
        while (depth > item.level && !failed) {
            --depth;
            if (close(depth) != 0) failed = 1;
        }
        if (failed) break;
        if (item.repetitions > 0) {
            if (!OpenGroup(stack, &depth, k, item.repetitions, text)) {
                failed = 1;
                break;
            }
        } else if (depth > 0) {
            Group& g = stack[depth - 1];
            g.count += 1;
            g.inSum += item.in.length + inExtra;
            g.outSum += item.out.length + outExtra;
        }
    }
    while (depth > 0 && !failed) {
        --depth;
        if (close(depth) != 0) failed = 1;
    }
    if (failed) {
        HVMessageBox(hwnd, 202, text);
        return -1;
    }

    // Positions, one pass per level; a repetition line one level up restarts the
    // running positions at its own.
    int64_t inPos = 1;
    int64_t outPos = 1;
    for (int v = 0; v <= HV_MAX_LEVEL; ++v) {
        for (int32_t k = 0; k < layout->itemCount; ++k) {
            tagLAYITEM& item = layout->items[k];
            if (v >= 1 && item.repetitions > 0 && item.level == v - 1) {
                inPos = item.in.position;
                outPos = item.out.position;
                continue;
            }
            if (item.level != v) continue;
            if (item.repetitions > 0) {
                if (layIn) item.in.position = Clamp32(inPos);
                if (layOut) item.out.position = Clamp32(outPos);
                inPos += int64_t{item.in.length} * item.repetitions;
                outPos += int64_t{item.out.length} * item.repetitions;
            } else {
                if (layIn && item.in.attribute != '-') item.in.position = Clamp32(inPos);
                if (layOut && item.out.attribute != '-') item.out.position = Clamp32(outPos);
                inPos += item.in.length + inExtra;
                outPos += item.out.length + outExtra;
            }
        }
    }
    return 0;
}

}  // extern "C"
