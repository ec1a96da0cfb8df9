// Record selection: the layout chosen for a record by its selection condition,
// the job's data conditions on item values, and the unmatched-record file.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convcodes/codetables.h"
#include "hvcommon/message.h"
#include "recio/cobfile.h"
#include "run.h"

namespace convcore {

namespace {

// The limit is inclusive: PrepareLayoutConditions accepts 100 layouts and refuses 101.
constexpr int kMaxLayouts = 100;

// The selection condition of one layout. Its index in g_conditions equals the layout's index in
// job->mlayout.entries, and SelectLayout returns that index, so no entry may be left out or
// reordered.
struct LayoutCondition {
    uint8_t kind;
    int32_t position;
    int32_t length;
    std::vector<uint8_t> minimum;
    // Length of the compare text as entered, before parsing. It tells a blank field from an empty
    // literal: two quotes alone give minText 2 but an empty minimum, and count as a value.
    size_t minText;
    std::vector<uint8_t> maximum;
    size_t maxText;
};

// Shared state of the process, not of a job: PrepareLayoutConditions rebuilds it, and SelectLayout
// reads it for each record without checking that it belongs to the job passed in.
std::vector<LayoutCondition> g_conditions;

// A data condition with its value made ready once, so that evaluating a record converts no text.
// For a numeric item without hex, value stays plain decimal text, which ParseValue reads during
// evaluation.
struct PreparedCondition {
    HVCondEntry entry;
    std::vector<uint8_t> value;
};
// Kept in list order, which matters: EvaluateDataConditions folds the results from front to back
// and recognizes the first condition by its address in this vector.
std::vector<PreparedCondition> g_dataConditions;

// The callers treat -1 differently: ParseCompare rejects the whole text, while the hexadecimal
// data conditions count the character as 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A literal ("text") or hexadecimal text; false on a non-hexadecimal character.
bool ParseCompare(const char* text, std::vector<uint8_t>* out) {
    out->clear();
    size_t n = std::strlen(text);
    // A leading quote selects the literal form, and the first and last characters are dropped:
    // "AB" in quotes gives the bytes 41 42. A lone quote gives no bytes.
    if (n > 0 && text[0] == '"') {
        if (n >= 2) out->assign(text + 1, text + n - 1);
        return true;
    }
    // Digits are taken in pairs, and an odd last digit becomes the high half of its byte: 414
    // gives the bytes 41 40. Empty text succeeds with no bytes.
    for (size_t k = 0; k < n; k += 2) {
        int hi = HexDigit(text[k]);
        if (hi < 0) return false;
        int lo = 0;
        if (k + 1 < n) {
            lo = HexDigit(text[k + 1]);
            if (lo < 0) return false;
        }
        out->push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return true;
}

// Compares length bytes of the record (zero beyond its end) with a value
// (zero beyond its end): <0, 0, >0.
int CompareBytes(const uint8_t* record, int32_t recordLength, int32_t position, int32_t length,
                 const std::vector<uint8_t>& value) {
    // A length of zero or less compares nothing and returns 0, which is equal.
    for (int32_t k = 0; k < length; ++k) {
        // Positions count from 1. With a record of 5 bytes, position 5 and length 3, the first
        // byte compared is record[4] and the next two lie beyond the end and count as zero.
        int32_t at = position - 1 + k;
        uint8_t a = (at >= 0 && at < recordLength) ? record[at] : 0;
        uint8_t b = static_cast<size_t>(k) < value.size() ? value[static_cast<size_t>(k)] : 0;
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

// Finds the first item of that name that is not a repetition line, comparing at most HV_NAME_SIZE
// characters. The pointer leads into the layout itself, and index is left as it was when nothing
// is found.
const tagLAYITEM* FindItem(const tagLAYOUT& layout, const char* name, int32_t* index) {
    for (int32_t k = 0; k < layout.itemCount; ++k) {
        const tagLAYITEM& item = layout.items[k];
        if (item.repetitions == 0 && std::strncmp(item.name, name, HV_NAME_SIZE) == 0) {
            *index = k;
            return &item;
        }
    }
    return nullptr;
}

bool IsNumericAttr(char a) {
    // strchr also finds the terminating zero of its string, so without the second test an
    // attribute of 0 would count as numeric.
    return std::strchr("ZPB5SLVD", a) != nullptr && a != 0;
}

// Reads a decimal text (optional sign, one point) as a scaled 64-bit value.
bool ParseValue(const char* text, size_t n, int64_t* value, int32_t* scale) {
    size_t k = 0;
    bool negative = false;
    // The sign is optional and may stand only in front; anywhere else it fails the digit test
    // below.
    if (k < n && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    int64_t v = 0;
    int digits = 0;
    int32_t sc = 0;
    bool point = false;
    for (; k < n; ++k) {
        char c = text[k];
        // Only the first point is taken here. A second one falls through to the digit test and
        // makes the text invalid.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        // Leading zeros count towards the 18 digits. The limit keeps v within 64 bits, since 18
        // nines are below the largest int64_t.
        if (++digits > 18) return false;
        v = v * 10 + (c - '0');
        if (point) ++sc;
    }
    *value = negative ? -v : v;
    *scale = sc;
    // For -12.50 the result is value -1250 with scale 2. Empty text is accepted as 0 with scale 0,
    // but a blank inside the text is not.
    return true;
}

}  // namespace

// Parses every layout's condition once, before SelectLayout is used. It returns -1 after showing a
// message; g_conditions then holds just the entries ahead of the failing one, so selection must
// not go on.
int PrepareLayoutConditions(HVConvInfo* job) {
    g_conditions.clear();
    if (job->mlayout.count > kMaxLayouts) {
        HVMessageBox(job->owner, 11163, nullptr);
        return -1;
    }
    for (int32_t i = 0; i < job->mlayout.count; ++i) {
        const tagMLAYOUTITEM& e = job->mlayout.entries[i];
        LayoutCondition c{};
        c.kind = e.condKind;
        c.position = e.condPosition;
        c.length = e.condLength;
        char text[HV_COMPARE_SIZE];
        HVCopyField(text, sizeof text, e.minimum, sizeof e.minimum);
        // Taken from the text rather than the parsed bytes, because SelectLayout must know whether
        // the field was filled in at all.
        c.minText = std::strlen(text);
        if (!ParseCompare(text, &c.minimum)) {
            HVMessageBox(job->owner, 11100, text);
            return -1;
        }
        HVCopyField(text, sizeof text, e.maximum, sizeof e.maximum);
        c.maxText = std::strlen(text);
        if (!ParseCompare(text, &c.maximum)) {
            HVMessageBox(job->owner, 11101, text);
            return -1;
        }
        g_conditions.push_back(std::move(c));
    }
    return 0;
}

// Returns the index of the first layout whose condition holds, so the order of the layouts decides
// when several would match. The result is -2 when none matches and -1 after a message about an
// unusable condition.
int SelectLayout(HVConvInfo* job, const uint8_t* record, int32_t length) {
    for (size_t i = 0; i < g_conditions.size(); ++i) {
        const LayoutCondition& c = g_conditions[i];
        switch (c.kind) {
            // These kinds accept any record, so layouts listed after such an entry are never
            // reached.
            case HV_COND_NONE:
            case HV_COND_OTHER:
                return static_cast<int>(i);
            case HV_COND_EQ:
            case HV_COND_NOT: {
                // A missing minimum is found here and not while preparing, so it stops the run
                // only if a record gets as far as this layout.
                if (c.minText == 0) {
                    HVMessageBox(job->owner, 11102, nullptr);
                    return -1;
                }
                bool inside;
                if (c.maxText == 0) {
                    // A value shorter than the compared range never equals it.
                    inside = c.minimum.size() >= static_cast<size_t>(c.length) &&
                             CompareBytes(record, length, c.position, c.length, c.minimum) == 0;
                } else {
                    // Both ends belong to the range, and short values are filled with zero bytes.
                    // With length 2 and the maximum "2", the limit is 32 00, so a record holding
                    // 32 30 lies above it.
                    inside = CompareBytes(record, length, c.position, c.length, c.minimum) >= 0 &&
                             CompareBytes(record, length, c.position, c.length, c.maximum) <= 0;
                }
                // HV_COND_EQ takes the record when it is inside and HV_COND_NOT when it is
                // outside. Otherwise the next layout is tried.
                if (inside == (c.kind == HV_COND_EQ)) return static_cast<int>(i);
                break;
            }
            default:
                break;
        }
    }
    return -2;
}

// Builds g_dataConditions from the job's list, bringing character values into the code of the
// input so that records can be compared byte by byte. A job without a list succeeds and leaves the
// vector empty.
int PrepareDataConditions(HVConvInfo* job) {
    g_dataConditions.clear();
    const HVCondList* list = job->conds;
    if (list == nullptr) return 0;
    CodeConvContext* context = nullptr;
    const int32_t code = job->in.code;
    // With code 0 or XML input no context is made, and the null context later sends values that
    // are not hexadecimal to the plain copy.
    if (code != 0 && job->in.dataType != HV_DTYPE_XML) {
        CodeConvRequest request{};
        request.inIndex = kCodeIndexAscii;
        if (CodeIndex(&job->in, &request.outIndex) != 0) {
            HVMessageBox(job->owner, 501, nullptr);
            return -1;
        }
        request.outCodeName = job->in.codeName[0] ? job->in.codeName : nullptr;
        CodeConvError error{};
        context = CreateCodeConvContext(&request, &error);
        if (context == nullptr) {
            char text[400];
            FormatCodeConvError(&error, text, sizeof text);
            HVMessageBox(job->owner, 501, text);
            return -1;
        }
    }
    for (int32_t k = 0; k < list->count; ++k) {
        PreparedCondition c{};
        c.entry = list->entries[k];
        const char* value = c.entry.value ? c.entry.value : "";
        int32_t index = 0;
        const char* name = c.entry.name ? c.entry.name : "";
        // A condition on an item the layout lacks is kept: each record skips
        // it when it is evaluated.
        const tagLAYITEM* item = FindItem(job->layout, name, &index);
        if (c.entry.hex) {
            // Fields of digit pairs separated by ";"; each pair is a byte.
            const char* p = value;
            int fields = 0;
            // An empty field between two separators adds no bytes but counts towards the 256
            // fields; text after the last allowed field is ignored. For example, 4142;5 gives the
            // bytes 41 42 50.
            while (*p && fields < 256) {
                const char* end = std::strchr(p, ';');
                size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
                for (size_t j = 0; j < n; j += 2) {
                    // A character that is no hexadecimal digit counts as 0.
                    int hi = std::max(0, HexDigit(p[j]));
                    int lo = j + 1 < n ? std::max(0, HexDigit(p[j + 1])) : 0;
                    c.value.push_back(static_cast<uint8_t>(hi << 4 | lo));
                }
                ++fields;
                if (!end) break;
                p = end + 1;
            }
        } else if (context != nullptr && item != nullptr && !IsNumericAttr(item->in.attribute)) {
            CharItemDesc desc{};
            // Attributes N and Y are national on both sides: the conversion changes the code of
            // the value, not its kind.
            desc.nationalInput = item->in.attribute == 'N' || item->in.attribute == 'Y';
            desc.nationalOutput = desc.nationalInput;
            std::vector<uint8_t> out(1024);
            // Passes the size of the buffer in and receives the converted length, to which the
            // vector is cut below.
            int32_t length = static_cast<int32_t>(out.size());
            int32_t r = ConvertCharacterItem(context, &desc, static_cast<int32_t>(std::strlen(value)),
                                             reinterpret_cast<const uint8_t*>(value), &length,
                                             out.data(), nullptr);
            // A conversion problem is only a warning. The condition stays in the list with
            // whatever bytes were produced.
            if (r != 0) {
                char text[128];
                std::snprintf(text, sizeof text, "May not be right result.\nFinal Condition List:No.%d",
                              k + 1);
                HVMessageBox(job->owner, 11014, text);
            }
            out.resize(static_cast<size_t>(length));
            // Shift sequences around the converted value are not part of it.
            const char a = item->in.attribute;
            // The count is limited to the bytes present, so a short value ends up empty instead of
            // being erased past its end.
            auto dropFront = [&](size_t n) { out.erase(out.begin(), out.begin() + static_cast<long>(std::min(n, out.size()))); };
            auto endsWith = [&](const char* s, size_t n) {
                return out.size() >= n && std::memcmp(out.data() + out.size() - n, s, n) == 0;
            };
            if (code == 2 || code == 3 || code == 6) {
                // The host codes' shift codes around a national value.
                const uint8_t* in = context->out.set.kanjiIn;
                const uint8_t* out2 = context->out.set.kanjiOut;
                // A shift code has up to two bytes and a zero byte ends it, so its length is 0, 1
                // or 2. With length 0 there is nothing to strip.
                const size_t inLen = in[0] == 0 ? 0 : in[1] == 0 ? 1 : 2;
                const size_t outLen = out2[0] == 0 ? 0 : out2[1] == 0 ? 1 : 2;
                if ((a == 'N' || a == 'Y') && inLen > 0 && out.size() >= inLen &&
                    std::memcmp(out.data(), in, inLen) == 0) {
                    dropFront(inLen);
                    // Tested only once a shift code has been dropped, so a value that itself
                    // begins with 0x38 keeps that byte.
                    if (!out.empty() && out[0] == 0x38) dropFront(1);
                }
                // Operator 2 compares only the start of the item, so a closing shift code would
                // stop a match on a record whose text continues there. It is therefore stripped
                // for that operator even when the item is not national.
                if (((a == 'N' || a == 'Y') || c.entry.op == 2) && outLen > 0 &&
                    endsWith(reinterpret_cast<const char*>(out2), outLen))
                    out.resize(out.size() - outLen);
            }
            if (code == 5) {
                if ((a == 'N' || a == 'Y')) {
                    // These are the JIS escape sequences that switch to two-byte characters. At
                    // most one is removed, from the front only; the six-byte form is two sequences
                    // and goes as a unit.
                    if (out.size() >= 6 && std::memcmp(out.data(), "\x1B&@\x1B$B", 6) == 0) dropFront(6);
                    else if (out.size() >= 3 && (std::memcmp(out.data(), "\x1B$B", 3) == 0 ||
                                                 std::memcmp(out.data(), "\x1B$@", 3) == 0))
                        dropFront(3);
                }
                // The escape sequence back to single-byte characters is removed for the same two
                // cases as the closing shift code above.
                if (((a == 'N' || a == 'Y') || c.entry.op == 2) && endsWith("\x1B(J", 3))
                    out.resize(out.size() - 3);
            }
            c.value = out;
        } else {
            // Reached without a context, for an item the layout lacks and for a numeric item.
            // Numeric values must stay unconverted, because ParseValue expects ASCII digits.
            c.value.assign(value, value + std::strlen(value));
        }
        g_dataConditions.push_back(std::move(c));
    }
    // The context serves only the preparation; the prepared conditions hold their own converted
    // bytes.
    FreeCodeConvContext(context);
    return 0;
}

// After this call, evaluating a job that has a condition list gives 0 until PrepareDataConditions
// runs again.
void FreeDataConditions() {
    g_dataConditions.clear();
}

// Returns 1 when the record meets the conditions and 0 when not. Without a list every record
// passes, but with a list of which no condition can be evaluated the result is 0.
int EvaluateDataConditions(HVConvInfo* job, HVRunWork* work) {
    if (job->conds == nullptr) return 1;
    RunState& run = Run();
    int result = 0;
    // CSV fields are taken in item order, as the item loop takes them: every
    // occurrence of a repeated group reads its own fields, and an item the
    // condition names is compared with the field of its first occurrence.
    std::vector<std::vector<uint8_t>> csvFields;
    if (job->in.dataType == HV_DTYPE_CSV) {
        csvFields.resize(static_cast<size_t>(std::max<int32_t>(job->layout.itemCount, 0)));
        std::vector<bool> seen(csvFields.size(), false);
        // Reading the fields here moves the cursor that the item loop uses too, so it is set to
        // the first field for the walk and put back afterwards.
        const int32_t saved = work->csvCursor;
        work->csvCursor = 0;
        WalkItems(job->layout, [&](int32_t k, const WalkLevel*, int) -> int {
            const tagLAYITEM& it = job->layout.items[k];
            // Such items own no field in the record. Reading one for them would shift every later
            // item to the wrong field.
            if (it.in.attribute == '-' || IsGroup(it)) return 0;
            // Called for repeated occurrences as well, since each has to use up its field. It
            // replaces the contents of work->item.
            GetCsvField(&job->in, work, job->in.code);
            const size_t at = static_cast<size_t>(k);
            if (!seen[at]) {
                csvFields[at].assign(work->item.begin(), work->item.begin() + work->itemLength);
                seen[at] = true;
            }
            return 0;
        });
        work->csvCursor = saved;
    }
    (void)run;
    for (const PreparedCondition& c : g_dataConditions) {
        int32_t index = 0;
        const tagLAYITEM* item = FindItem(job->layout, c.entry.name ? c.entry.name : "", &index);
        if (item == nullptr) continue;
        const char a = item->in.attribute;
        std::vector<uint8_t> v;
        if (job->in.dataType == HV_DTYPE_CSV) {
            v = csvFields[static_cast<size_t>(index)];
        } else if (job->in.dataType == HV_DTYPE_XML) {
            const uint8_t* data = nullptr;
            int32_t n = 0;
            // An element without a value leaves v empty, and the condition is still evaluated on
            // it.
            if (XmlItemByName(item->name, &data, &n) && data != nullptr) v.assign(data, data + n);
        } else {
            int32_t pos = item->in.position - 1;
            // Clips the item to the record: with position 8, length 5 and a 10-byte record, pos is
            // 7 and n is 3. An item wholly beyond the end gives an empty value.
            int32_t n = std::max(0, std::min(item->in.length, work->inLength - pos));
            if (pos < work->inLength) v.assign(work->in.begin() + pos, work->in.begin() + pos + n);
            // The value of these attributes starts with a two-byte length, low byte first, which
            // is not part of the text compared.
            if ((a == 'R' || a == 'Y') && v.size() >= 2) {
                int32_t len = v[1] << 8 | v[0];
                // For Y the length counts two-byte characters unless the input is UTF-8: 03 00
                // means 3 characters, so 6 bytes.
                if (a == 'Y' && job->in.code != HV_CODE_UTF8) len *= 2;
                // A length field larger than the item is cut to the bytes really present, which
                // keeps the copy below within v.
                len = std::min<int32_t>(len, static_cast<int32_t>(v.size()) - 2);
                v = std::vector<uint8_t>(v.begin() + 2, v.begin() + 2 + len);
            }
        }
        int r = 0;
        if (IsNumericAttr(a)) {
            // Hexadecimal conditions on numeric items are skipped and leave the result as it
            // stands.
            if (c.entry.hex) continue;
            NumItemDesc desc{};
            // The form chooses the reader in the switch below: 1 zoned, 2 packed, 3 binary, and 0
            // numeric text.
            desc.in.form = a == 'Z' ? 1 : a == 'P' ? 2 : (a == 'B' || a == '5' || a == 'S' || a == 'L') ? 3 : 0;
            desc.in.sign = a == 'Z' ? item->in.sign : item->in.sign != 0;
            desc.in.digits = a == 'S' ? 5 : a == 'L' ? 10 : item->in.digits;
            desc.in.decimals = item->in.decimals;
            // Only 5, S and L can be little-endian, and the layout's inNonReverse turns that off.
            // B is always read high byte first.
            desc.in.littleEndian = (a == '5' || a == 'S' || a == 'L') && !job->layout.inNonReverse;
            desc.checkFlag = 1;
            DecimalValue value{};
            int32_t bits = 0;
            const int32_t len = static_cast<int32_t>(v.size());
            switch (desc.in.form) {
                case 1:
                    bits = ReadZonedDecimal(run.context, &desc.in, len, v.data(), &value, 1);
                    break;
                case 2:
                    bits = ReadPackedDecimal(run.context, &desc.in, len, v.data(), &value, 1);
                    break;
                case 3:
                    bits = ReadBinaryNumber(run.context, &desc.in, len, v.data(), &value);
                    break;
                default:
                    bits = ReadNumericText(run.context, &desc.in, len, v.data(), &value, 1);
                    break;
            }
            // Both sides hold at most 18 digits and 18 decimal places, so
            // bringing them to the same scale needs at most 36 digits: 128
            // bits hold them without overflow.
            __int128 x = 0;
            // Joins the digits, highest first, into one integer; the scale tells where the point
            // is. Digits 1 2 5 0 with scale 2 stand for 12.50.
            for (uint8_t d : value.digits) x = x * 10 + d;
            if (value.negative) x = -x;
            int32_t xs = value.scale;
            int64_t parsed = 0;
            int32_t ys = 0;
            // When the item or the value cannot be read as a number, r stays 0, so the condition
            // is false for every operator, "not equal" included.
            bool ok = (bits & (kItemTruncated | kItemInvalidDigit | kItemInvalidSign |
                               kItemInvalidZone | kItemTwoPoints | kItemCannotConvert)) == 0 &&
                      ParseValue(reinterpret_cast<const char*>(c.value.data()), c.value.size(),
                                 &parsed, &ys);
            __int128 y = parsed;
            if (ok) {
                // Raises the side with fewer decimals: 1.5 is 15 with scale 1, and against 1.50 it
                // becomes 150 with scale 2. Only one of the two loops runs.
                while (xs < ys) {
                    x *= 10;
                    ++xs;
                }
                while (ys < xs) {
                    y *= 10;
                    ++ys;
                }
                // Operator 2, which tests the start of a character item, means plain equality for
                // numbers.
                switch (c.entry.op) {
                    case 1:
                    case 2:
                        r = x == y;
                        break;
                    case 3:
                        r = x < y;
                        break;
                    case 4:
                        r = x > y;
                        break;
                    case 5:
                        r = x <= y;
                        break;
                    case 6:
                        r = x >= y;
                        break;
                    case 7:
                        r = x != y;
                        break;
                    default:
                        r = 0;
                }
            }
        } else if (a == 'C' || a == 'M' || a == 'N' || a == 'R' || a == 'X' || a == 'Y') {
            const std::vector<uint8_t>& w = c.value;
            bool equal;
            if (a == 'C') {
                // Zero bytes behind the value do not count for C: an item holding 41 42 00 00
                // equals the value 41 42. The other attributes need the same length.
                equal = v.size() >= w.size() && std::equal(w.begin(), w.end(), v.begin()) &&
                        std::all_of(v.begin() + static_cast<long>(w.size()), v.end(),
                                    [](uint8_t b) { return b == 0; });
            } else {
                equal = v == w;
            }
            // The ordering operators compare the bytes as unsigned values.
            int order = 0;
            size_t n = std::min(v.size(), w.size());
            for (size_t k = 0; k < n && order == 0; ++k) order = v[k] < w[k] ? -1 : v[k] > w[k] ? 1 : 0;
            // When the common part is equal the shorter side is lower, so AB sorts before ABC.
            if (order == 0) order = v.size() < w.size() ? -1 : v.size() > w.size() ? 1 : 0;
            switch (c.entry.op) {
                case 1:
                    r = equal;
                    break;
                case 2:
                    // An empty value matches every item here.
                    r = v.size() >= w.size() && std::equal(w.begin(), w.end(), v.begin());
                    break;
                case 3:
                    r = order < 0;
                    break;
                case 4:
                    r = order > 0;
                    break;
                case 5:
                    r = order <= 0;
                    break;
                case 6:
                    r = order >= 0;
                    break;
                case 7:
                    r = !equal;
                    break;
                default:
                    r = 0;
            }
        } else {
            continue;
        }
        // The list's first condition sets the result whatever its connector;
        // the later ones fold into it in list order. A skipped condition
        // takes no part: the result it would have set stays 0.
        if (&c == &g_dataConditions.front() ||
            (c.entry.connector != 1 && c.entry.connector != 2)) {
            result = r;
        } else if (c.entry.connector == 1) {
            // The fold has no precedence: A or B and C is worked out as (A or B) and C, so with A
            // = 1, B = 0 and C = 0 the result is 0.
            result = result | r;
        } else {
            result = result & r;
        }
    }
    return result;
}

// Opens the file for records that fail the data conditions, if the job wants one. Returning 0 does
// not mean that a file is open; run.unmatchedInUse tells that.
int OpenUnmatched(HVConvInfo* job) {
    RunState& run = Run();
    const HVCondList* list = job->conds;
    run.unmatchedInUse = list != nullptr && list->outputUnmatched == 1 &&
                         job->in.fileType != HV_FTYPE_IDX && job->in.dataType != HV_DTYPE_XML &&
                         !run.preview;
    if (!run.unmatchedInUse) return 0;
    // The file takes over the input's whole definition except the name, because the records are
    // written as they were read.
    run.unmatchedDef = job->in;
    HVCopyText(run.unmatchedDef.fileName, sizeof run.unmatchedDef.fileName,
               list->fileName ? list->fileName : "");
    const HVFileDef& def = run.unmatchedDef;
    if (def.fileType == HV_FTYPE_BINARY) {
        if (def.fileName[0] != '\0') plat::AtomicFile::remove_stale(def.fileName);
        // An empty name sends the records to standard output.
        bool ok = def.fileName[0] == '\0' ? run.unmatched.openStdout()
                                          : run.unmatched.openNew(def.fileName);
        if (!ok) {
            ReportOutputError(job->owner, run.unmatched);
            run.unmatchedInUse = false;
            return -1;
        }
        return 0;
    }
    HVFileBlock old{};
    HVCopyText(old.path, sizeof old.path, def.fileName);
    old.kind = HV_FILE_PLAIN;
    // Error 2 means that there was no such file, which is fine here. Any other failure to delete
    // stops the opening.
    if (HVDeleteFile(&old) != 0 && old.errorCode != 2) {
        HVFileError(job->owner, &old);
        run.unmatchedInUse = false;
        return -1;
    }
    // Any type other than the two sequential ones is created as relative; binary and indexed files
    // have already been dealt with above.
    uint32_t mode = (def.fileType == HV_FTYPE_SEQ   ? cobfile::kOrgSequential
                     : def.fileType == HV_FTYPE_LSQ ? cobfile::kOrgLineSequential
                                                    : cobfile::kOrgRelative) |
                    64;
    if ((def.fileType == HV_FTYPE_SEQ || def.fileType == HV_FTYPE_LSQ) &&
        job->settings.LargeFile == 1)
        mode |= cobfile::kLargeFile;
    if (def.recordAttr == 1) mode |= cobfile::kVariable;
    uint8_t mark = 0;
    if (def.fileType == HV_FTYPE_LSQ) {
        mark = (def.code == 4 || def.code == 8) ? 0x44 : def.code == 7 ? 0x84 : def.code == 9 ? 6 : 0;
    }
    run.cobUnmatched = CobFileCreate(run.session, def.fileName, mode, 0,
                                     static_cast<uint32_t>(def.recordLength), nullptr, mark);
    if (run.cobUnmatched == nullptr) {
        char text[256];
        CobFileMessage(text);
        HVMessageBox(job->owner, 402, text);
        // Cleared on each failure path, so that the flag is not left set for a file that never
        // opened.
        run.unmatchedInUse = false;
        return -1;
    }
    return 0;
}

int WriteUnmatched(HVConvInfo* job, HVRunWork* work) {
    RunState& run = Run();
    // The open handle decides the route: OpenUnmatched sets it for COBOL files only, and binary
    // files go through run.unmatched.
    if (run.cobUnmatched != nullptr) {
        return WriteCobolRecord(job->owner, run.cobUnmatched, &run.unmatchedDef, work->in.data(),
                                work->inLength);
    }
    return WriteRecord(job->owner, &run.unmatched, work->in.data(), work->inLength,
                       run.unmatchedDef.code, run.unmatchedDef.delimiter, true);
}

// Closes whichever file OpenUnmatched opened. With failed set, the run has already gone wrong and
// closing shows no further message.
int CloseUnmatched(HVConvInfo* job, bool failed) {
    RunState& run = Run();
    run.unmatchedInUse = false;
    if (run.cobUnmatched != nullptr) {
        int r = CobFileClose(run.cobUnmatched);
        // Cleared before the result is checked, so a failed close is not tried again on the same
        // handle.
        run.cobUnmatched = nullptr;
        if (r != 0) {
            if (!failed) {
                char text[256];
                CobFileMessage(text);
                HVMessageBox(job->owner, 402, text);
            }
            return -1;
        }
        return 0;
    }
    if (!run.unmatched.close(!failed) && !failed) {
        ReportOutputError(job->owner, run.unmatched);
        return -1;
    }
    return 0;
}

}  // namespace convcore
