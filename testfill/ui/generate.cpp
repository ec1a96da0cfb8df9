// The data generator. Each column with a rule gets a ColumnRun that holds its
// parts' current values as numbers, so that a record costs a few additions
// and text edits; the current-value texts stay in the parts (the text the
// next record receives), as the rule objects define them.
#include "testfill/generate.h"

#include <QApplication>

#include <algorithm>
#include <new>

#include "platform/path.h"
#include "platform/syserror.h"
#include "testfill/calendar.h"
#include "testfill/helpers.h"
#include "testfill/national.h"
#include "testfill/progress.h"

namespace testfill {

namespace {

// Writes the data file of a control file's rules, then a small result file with the record count
// and column numbers. Generate reads the control file and calls WriteRecords, which builds a
// ColumnRun per column with a rule and loops over the records. A field is written from its parts'
// current texts, and the parts then move on, so the texts hold what the next record receives.
// Repeating columns are steered by AdvanceRepeats after each record through the counters in
// repeats_, until hold_ ends the repetition. Lines gather in buffer_ and reach the file through
// flush.
constexpr std::int64_t kGroup = 1000000000;
// The limit matches the 18 digits that NumericText produces; a larger number would lose its
// leading digits there.
constexpr std::int64_t kMaxMagnitude = 999999999999999999LL;  // 18 digits
// WriteLine flushes once this many bytes are waiting, which keeps the number of writes low.
constexpr std::size_t kBufferSize = 1 << 18;

// Value descriptor fields (see fmtfile.h).
constexpr std::size_t kVdSign = 0, kVdLow = 8, kVdHigh = 24, kVdDateTime = 40;

// Joins two little-endian 32-bit words, the upper one counting units of 10^9: high 12 and low
// 345678901 give 12345678901. The bytes are put together by hand, so the result does not depend on
// the machine's byte order.
std::int64_t DescriptorNumber(const unsigned char* vd) {
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | vd[at + i];
        return static_cast<std::int64_t>(static_cast<std::int32_t>(v));
    };
    return word(kVdHigh) * kGroup + word(kVdLow);
}

// 2 marks a negative value, or a falling increment; other byte values count as 1.
int DescriptorSign(const unsigned char* vd) { return vd[kVdSign] == 2 ? 2 : 1; }

// Fields 0 to 2 are year, month and day, 3 to 5 hour, minute and second, each a little-endian
// 16-bit number. Index 1, for example, is read from bytes 42 and 43.
int DescriptorField(const unsigned char* vd, int index) {
    const std::size_t at = kVdDateTime + 2 * static_cast<std::size_t>(index);
    return static_cast<std::int16_t>(vd[at] | (vd[at + 1] << 8));
}

// An attribute not listed here is written without quotation marks even when the file asks for
// them.
bool QuotedAttribute(int attribute) {
    switch (attribute) {
        case 1: case 2: case 3: case 11: case 12: case 28: case 31: case 32: return true;
        default: return false;
    }
}

}  // namespace

// One part of a column while it is generated.
struct PartRun {
    // Points into the column's items, which own the part; the items must not change while the run
    // exists.
    ClFmtItemInf* part = nullptr;
    int kind = 0;
    int code = 0;     // progression code (signed numeric parts)
    int length = 0;   // characters of the current-value text
    int decimals = 0;
    // This part alone decides when the column has passed its end; the others start over or wrap
    // without ending anything.
    bool widest = false;
    // Numeric: magnitude (codes 12 and 22: the signed value); character and
    // national: the number of the last characters; 906 and 1003: days or
    // seconds from 1970-01-01; 1002: seconds of the day.
    std::int64_t value = 0, start = 0, end = 0;
    int ymd[3] = {0, 0, 0};        // 907: year, month, day
    int start_ymd[3] = {0, 0, 0};  // 907
    // The year alone is kept, because it is where the carry in Advance returns to the start year.
    int end_year = 0;              // 907
    int digits = 0;                // 904/905/908: characters that carry the value
    std::string start_text, end_text;  // stored texts (restart and end test)
};

struct ColumnRun {
    ClLWCol* entry = nullptr;
    ClFmtColInf* column = nullptr;
    int gen_type = 0;
    bool quoted = false;
    bool no_integer_zero = false;  // table data with digits == decimals
    // The size of the step without its direction.
    std::int64_t increment = 1;
    // The direction for kinds other than 900 and 902, which take theirs from the progression code.
    bool increasing = true;
    std::vector<PartRun> parts;
};

namespace {

// 18 digits with leading zeros, "." before the decimals, the sign first
// among the last length characters; the last length characters.
void NumericText(std::int64_t magnitude, char sign, int length, int decimals, std::string& out) {
    char digits[24];
    int n = 0;
    std::int64_t v = magnitude;
    for (int i = 17; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    n = 18;
    char text[28];
    int t = 0;
    for (int i = 0; i < n; ++i) {
        if (decimals > 0 && i == n - decimals) text[t++] = '.';
        text[t++] = digits[i];
    }
    if (sign) {
        // The sign counts toward length. Magnitude 1234 with '+', length 7 and 2 decimals is
        // 0000000000000012.34 here; the sign goes before its last six characters and the result is
        // +012.34.
        const int at = t - (length - 1);
        for (int i = t; i > at; --i) text[i] = text[i - 1];
        text[at] = sign;
        ++t;
    }
    // Digits beyond length are cut on the left, so 12345 in length 3 gives 345.
    const int keep = std::min(length, t);
    out.assign(text + t - keep, static_cast<std::size_t>(keep));
}

// Does not check for overflow. The exponents come from PartRun::digits, which BuildRun holds to 4
// for kind 905 and 5 for the others. An exponent of 0 gives 1.
std::int64_t power(std::int64_t base, int exponent) {
    std::int64_t v = 1;
    for (int i = 0; i < exponent; ++i) v *= base;
    return v;
}

// Writes value as the last digits characters of text over the alphabet of
// kind: "A" to "Z", "a" to "z", or the national alphabet (two bytes each).
void WriteLetters(std::int64_t value, int kind, int digits, std::string& text) {
    // The text is overwritten in place, so it must already hold at least two bytes per digit. A
    // character is stored with its high byte first, and the last one has the lowest weight.
    if (kind == 905) {
        const auto& alphabet = NationalAlphabet();
        const auto base = static_cast<std::int64_t>(alphabet.size());
        value %= power(base, digits);
        if (value < 0) value += power(base, digits);
        for (int i = 0; i < digits; ++i) {
            const unsigned code = alphabet[static_cast<std::size_t>(value % base)];
            const std::size_t at = text.size() - 2 * static_cast<std::size_t>(i + 1);
            text[at] = static_cast<char>(code >> 8);
            text[at + 1] = static_cast<char>(code & 0xFF);
            value /= base;
        }
        return;
    }
    const char first = kind == 908 ? 'a' : 'A';
    // The value is brought into the range of the digits, negatives included: with 2 digits, -1
    // becomes 675 and writes ZZ. Value 27 turns AAA into ABB, the first letter being outside the
    // digits and untouched.
    value %= power(26, digits);
    if (value < 0) value += power(26, digits);
    for (int i = 0; i < digits; ++i) {
        text[text.size() - 1 - static_cast<std::size_t>(i)] = static_cast<char>(first + value % 26);
        value /= 26;
    }
}

// Writes value as width decimal digits with leading zeros.
char* PutDigits(char* at, int value, int width) {
    // Expects a value that is not negative; digits beyond width are dropped on the left. No
    // terminator is written, and the returned end lets calls be chained.
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

// "%04d%02d%02d", without the century for length 6.
void DateText(int y, int m, int d, int length, std::string& out) {
    char buf[8];
    // A length other than 6 gives the eight-digit form: 2024, 3, 5 is 20240305, or 240305 for
    // length 6.
    char* at = PutDigits(buf, length == 6 ? y % 100 : y, length == 6 ? 2 : 4);
    at = PutDigits(at, m, 2);
    at = PutDigits(at, d, 2);
    out.assign(buf, static_cast<std::size_t>(at - buf));
}

// "%02d%02d%02d" of the seconds of a day.
void TimeText(std::int64_t seconds, std::string& out) {
    char buf[6];
    // Expects 0 to 86399; 3661 gives 010101.
    const int s = static_cast<int>(seconds);
    PutDigits(PutDigits(PutDigits(buf, s / 3600, 2), s / 60 % 60, 2), s % 60, 2);
    out.assign(buf, 6);
}

// "%04d%02d%02d %02d%02d%02d" of seconds from 1970-01-01.
void StampText(std::int64_t seconds, std::string& out) {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    std::string time;
    TimeText(seconds % 86400, time);
    // The order fixes the layout that AppendWritten relies on: date at 0, blank at 8, time at 9.
    DateText(y, m, d, 8, out);
    out += ' ';
    out += time;
}

// The century a 6-digit calendar date text is compared with.
std::string WithCentury(const std::string& text) {
    if (text.size() != 6) return text;
    // Two-digit years from 70 on belong to 19xx and the rest to 20xx. Without the century 000101
    // would compare as earlier than 991231; as 20000101 and 19991231 they are in order.
    const int yy = (text[0] - '0') * 10 + (text[1] - '0');
    return (yy >= 70 ? "19" : "20") + text;
}

// Appends the text a part writes for its current value in system kind.
void AppendWritten(const PartRun& p, int system_kind, std::string& line) {
    const std::string& cur = p.part->current_text;
    // Kind 1 receives the stored text unchanged; the other kinds get separators in dates and
    // times. An empty text stands for a column that has ended and adds nothing.
    if (system_kind == 1 || cur.empty()) {
        line += cur;
        return;
    }
    const char sep = system_kind == 2 ? '/' : '-';
    switch (p.kind) {
        case 906: case 907:
            // 20240305 becomes 2024/03/05 for kind 2 and 2024-03-05 otherwise. A text that is not
            // eight long is taken as a six-digit date.
            if (cur.size() == 8) {
                line.append(cur, 0, 4).append(1, sep).append(cur, 4, 2).append(1, sep).append(cur, 6, 2);
            } else {
                line.append(cur, 0, 2).append(1, sep).append(cur, 2, 2).append(1, sep).append(cur, 4, 2);
            }
            return;
        case 1002:
            line.append(cur, 0, 2).append(1, ':').append(cur, 2, 2).append(1, ':').append(cur, 4, 2);
            return;
        case 1003:
            line.append(cur, 0, 4).append(1, sep).append(cur, 4, 2).append(1, sep).append(cur, 6, 2);
            line.append(1, ' ').append(cur, 9, 2).append(1, ':').append(cur, 11, 2).append(1, ':').append(cur, 13, 2);
            return;
        default:
            line += cur;
    }
}

// Puts text and numbers back together, since Advance computes from the numbers while the next
// record is written from the text. A fixed part takes its text from its own field of the record.
void Restart(PartRun& p) {
    p.part->current_text = p.kind == item::kFixedPart ? p.part->record.text(item::kFixedText, 132)
                                                      : p.start_text;
    p.value = p.start;
    std::copy(p.start_ymd, p.start_ymd + 3, p.ymd);
}

// Builds the run of one column from its parts as stored.
void BuildRun(ColumnRun& c, int system_kind) {
    // Turns the stored descriptors into numbers once, so that the record loop need not decode
    // them. The values begin at the stored current value, which may differ from the start value
    // used by Restart.
    const FmtColumnRecord& r = c.column->record;
    c.gen_type = r.i32(col::kGenType);
    c.increment = DescriptorNumber(r.bytes.data() + col::kIncrement);
    c.increasing = DescriptorSign(r.bytes.data() + col::kIncrement) == 1;
    // With as many decimals as digits there is no integer digit, so FormatValue removes the 0
    // before the point.
    c.no_integer_zero = system_kind != 1 && r.i32(col::kDigits) == r.i32(col::kDecimals) &&
                        r.i32(col::kDecimals) > 0;
    const int widest = r.i32(col::kWidestPart);
    c.parts.clear();
    int number = 0;
    for (const auto& item : c.column->items) {
        ++number;
        PartRun p;
        p.part = item.get();
        const FmtItemRecord& ir = item->record;
        p.kind = ir.i32(item::kKind);
        p.code = ir.i32(item::kProgression);
        p.length = ir.i32(item::kLength);
        p.decimals = ir.i32(item::kDecDigits);
        // The stored number of the widest part counts from 1 and includes fixed parts. A fixed
        // part is not accepted as widest, as it has no end to pass.
        p.widest = number == widest && p.kind != item::kFixedPart;
        p.start_text = ir.text(item::kStartText, 132);
        p.end_text = ir.text(item::kEndText, 132);
        const unsigned char* cur = ir.bytes.data() + item::kCurrent;
        const unsigned char* st = ir.bytes.data() + item::kStart;
        const unsigned char* en = ir.bytes.data() + item::kEnd;
        switch (p.kind) {
            case 900: case 902:
                p.value = DescriptorNumber(cur);
                p.start = DescriptorNumber(st);
                p.end = DescriptorNumber(en);
                // For these codes the values cross zero and need their sign. The end value stays a
                // magnitude, and PassedEnd compares it accordingly.
                if (p.code == 12 || p.code == 22) {
                    if (DescriptorSign(cur) == 2) p.value = -p.value;
                    if (DescriptorSign(st) == 2) p.start = -p.start;
                }
                break;
            case 901: case 903:
                p.value = DescriptorNumber(cur);
                p.start = DescriptorNumber(st);
                p.end = DescriptorNumber(en);
                break;
            case 904: case 905: case 908:
                p.value = DescriptorNumber(cur);
                p.start = DescriptorNumber(st);
                p.end = DescriptorNumber(en);
                // Only the last characters are counted, which bounds the size of the number; in a
                // part of length 8 of kind 904 the first three letters stay unchanged.
                p.digits = std::min(p.length, p.kind == 905 ? 4 : 5);
                break;
            case 906: {
                // A day number makes a step a plain addition, with month lengths and leap years
                // left to the calendar functions.
                auto day = [&](const unsigned char* vd) {
                    return DaysFromCivil(DescriptorField(vd, 0), static_cast<unsigned>(DescriptorField(vd, 1)),
                                           static_cast<unsigned>(DescriptorField(vd, 2)));
                };
                p.value = day(cur);
                p.start = day(st);
                p.end = day(en);
                break;
            }
            // Year, month and day stay apart because Advance gives each month 31 days in this
            // kind, which a day number cannot express.
            case 907:
                for (int i = 0; i < 3; ++i) {
                    p.ymd[i] = DescriptorField(cur, i);
                    p.start_ymd[i] = DescriptorField(st, i);
                }
                p.end_year = DescriptorField(en, 0);
                break;
            case 1002: {
                auto secs = [&](const unsigned char* vd) {
                    return DescriptorField(vd, 3) * 3600 + DescriptorField(vd, 4) * 60 + DescriptorField(vd, 5);
                };
                p.value = secs(cur);
                p.start = secs(st);
                p.end = secs(en);
                break;
            }
            case 1003: {
                auto secs = [&](const unsigned char* vd) {
                    return DaysFromCivil(DescriptorField(vd, 0), static_cast<unsigned>(DescriptorField(vd, 1)),
                                           static_cast<unsigned>(DescriptorField(vd, 2))) *
                               86400 +
                           DescriptorField(vd, 3) * 3600 + DescriptorField(vd, 4) * 60 + DescriptorField(vd, 5);
                };
                p.value = secs(cur);
                p.start = secs(st);
                p.end = secs(en);
                break;
            }
            // Fixed parts need no numbers. An unknown kind is also let through here, and Advance
            // then answers -7.
            default:
                break;
        }
        c.parts.push_back(std::move(p));
    }
}

// Result of advancing one part.
enum Advance { kAdvanced, kPassed, kBoundary };

// Moves a part to its next value and rebuilds its current-value text.
// kPassed: the widest part left the range it can be represented in (it has
// passed its end); kBoundary: a date or time stamp restarted at its start.
int Advance(PartRun& p, const ColumnRun& c, int& outcome) {
    // A negative return is an error that stops the generation. Otherwise 0 is returned and outcome
    // tells what happened, so it gets its usual value before the early exits.
    outcome = kAdvanced;
    const std::int64_t inc = c.increment;
    std::string& text = p.part->current_text;
    switch (p.kind) {
        case 900: case 902: case 901: case 903: {
            char sign = 0;
            std::int64_t v = p.value;
            if (p.kind == 901 || p.kind == 903) {
                v = c.increasing ? v + inc : v - inc;
            } else {
                const int code = p.code;
                const bool known = p.kind == 900 ? (code == 10 || code == 11 || code == 12 || code == 20 ||
                                                    code == 21 || code == 22)
                                                 : (code == 10 || code == 11);
                // Kind 902 accepts just the two codes with a plus sign; an unsuitable code gives
                // -40.
                if (!known) return -40;
                // Codes 10 to 21 move the magnitude under a constant sign: by 2, code 20 goes from
                // -5 to -7 and code 21 from -5 to -3. Codes 12 and 22 move the signed value and
                // may cross zero, so their sign is set from the result below.
                switch (code) {
                    case 10: v += inc; sign = '+'; break;
                    case 11: v -= inc; sign = '+'; break;
                    case 20: v += inc; sign = '-'; break;
                    case 21: v -= inc; sign = '-'; break;
                    case 12: v -= inc; break;
                    case 22: v += inc; break;
                }
            }
            const bool signed_value = p.code == 12 || p.code == 22;
            const std::int64_t magnitude = v < 0 ? -v : v;
            if ((!signed_value && v < 0) || magnitude > kMaxMagnitude) {
                // A widest part that leaves what can be represented has run
                // past its end; any other part cannot go on.
                if (p.widest) {
                    // Value and text keep their old content, and FormatValue then restarts or
                    // clears the part.
                    outcome = kPassed;
                    return 0;
                }
                return -45;
            }
            p.value = v;
            // Zero is written with a plus sign.
            if (signed_value) sign = v < 0 ? '-' : '+';
            NumericText(magnitude, sign, p.length, p.decimals, text);
            return 0;
        }
        case 904: case 905: case 908: {
            const std::int64_t v = c.increasing ? p.value + inc : p.value - inc;
            const bool beyond = c.increasing ? v > p.end : v < p.end;
            // A part that is not the widest starts over by itself, as after Z back to its start.
            // The widest one goes past its end in value only, so PassedEnd can see it; its text is
            // replaced by FormatValue.
            if (beyond && !p.widest) {
                Restart(p);
                return 0;
            }
            p.value = v;
            if (!beyond) WriteLetters(v, p.kind, p.digits, text);
            return 0;
        }
        case 906: case 1003: {
            // Days (906) or seconds (1003) from 1970-01-01 within the bounds.
            const bool days = p.kind == 906;
            const std::int64_t v = c.increasing ? p.value + inc : p.value - inc;
            // Outside the calendar's range there is no date to write, so the part goes back to its
            // start. Its own end value is not tested here: PassedEnd does that for the widest
            // part, and others run on to the calendar's limit.
            if (v < (days ? kFirstDay : kFirstSecond) || v > (days ? kLastDay : kLastSecond)) {
                Restart(p);
                outcome = kBoundary;
                return 0;
            }
            p.value = v;
            if (days) {
                int y, m, d;
                CivilFromDays(v, y, m, d);
                DateText(y, m, d, p.length == 6 ? 6 : 8, text);
            } else {
                StampText(v, text);
            }
            return 0;
        }
        case 907: {
            int& y = p.ymd[0];
            int& m = p.ymd[1];
            int& d = p.ymd[2];
            if (c.increasing) {
                d += static_cast<int>(inc);
                // The carry treats months as 31 days long: 20240130 plus 3 is day 33, which
                // becomes 20240202. Past the end year the year returns to the start year while
                // month and day keep their carried values.
                while (d > 31) {
                    d -= 31;
                    if (++m > 12) {
                        m = 1;
                        if (++y > p.end_year) y = p.start_ymd[0];
                    }
                }
            } else {
                d -= static_cast<int>(inc);
                while (d < 1) {
                    d += 31;
                    if (--m < 1) {
                        m = 12;
                        if (--y < p.end_year) y = p.start_ymd[0];
                    }
                }
            }
            DateText(y, m, d, p.length == 6 ? 6 : 8, text);
            return 0;
        }
        case 1002: {
            // The time wraps at midnight in both directions: 235959 plus 2 seconds gives 000001.
            std::int64_t v = (c.increasing ? p.value + inc : p.value - inc) % 86400;
            if (v < 0) v += 86400;
            p.value = v;
            TimeText(v, text);
            return 0;
        }
        case item::kFixedPart:
            return 0;
        default:
            return -7;
    }
}

// Whether the widest part has passed its end value (inclusive) after its advance.
bool PassedEnd(const PartRun& p, const ColumnRun& c) {
    // Called for the widest part after it has moved. The end value itself has not passed, so it is
    // still written.
    switch (p.kind) {
        case 900: case 902:
            switch (p.code) {
                case 10: case 20: return p.value > p.end;
                case 11: case 21: return p.value < p.end;
                // The end is a magnitude below zero here. From +5 with end 3 and step 2 the values
                // are 5, 3, 1, -1, -3; -5 has passed.
                case 12: return p.value < 0 && -p.value > p.end;
                case 22: return p.value > 0 && p.value > p.end;
                default: return false;
            }
        case 901: case 903:
            return c.increasing ? p.value > p.end : p.value < p.end;
        case 904: case 905: case 908:
            return c.increasing ? p.value > p.end : p.value < p.end;
        case 906: case 907: case 1002: case 1003: {
            const bool century = p.kind == 906 && p.length == 6;
            const std::string cur = century ? WithCentury(p.part->current_text) : p.part->current_text;
            const std::string end = century ? WithCentury(p.end_text) : p.end_text;
            const std::string start = century ? WithCentury(p.start_text) : p.start_text;
            // Fixed-width digit texts compare in time order. The second test catches a value that
            // wrapped, such as a time that crossed midnight and is now before its start.
            return c.increasing ? (cur > end || cur < start) : (cur < end || cur > start);
        }
        default:
            return false;
    }
}

}  // namespace

ClGenerateDataFile::ClGenerateDataFile() = default;

ClGenerateDataFile::~ClGenerateDataFile() {
    // WriteRecords closes the window but keeps the object, so Close may be called a second time
    // here.
    if (progress_) progress_->Close();
}

int ClGenerateDataFile::Generate() {
    // The mode is set before the control file is read, so that ReadControlFile runs with it in
    // place.
    context.call_mode = 3;
    if (int rc = context.ReadControlFile(); rc < 0) return rc;
    const ControlHeader& h = context.header;
    record_count = context.record_count;
    level = context.level;
    format_count = context.format_count;
    item_count = context.item_count;
    system_kind = context.system_kind;
    data_path = h.text(ctl::kDataPath, ctl::kPathSize);
    format_path = h.text(ctl::kFormatPath, ctl::kPathSize);
    const std::string work = h.text(ctl::kWorkFolder, ctl::kPathSize);
    std::string base(plat::path::file_name(data_path));
    // Only the last extension is replaced: out.v1.txt leads to out.v1.log in the work folder.
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) base.erase(dot);
    result_path = plat::path::join(work, base + ".log");

    int rc;
    // Running out of memory in the middle of a record becomes code -1, after the partly written
    // data file has been removed.
    try {
        rc = WriteRecords();
    } catch (const std::bad_alloc&) {
        FailCleanup();
        rc = -1;
    }
    if (enumerations_) context.FreeEnumerationLists();
    repeats_.clear();
    if (rc < 0) return rc;
    return WriteResultFile();
}

void ClGenerateDataFile::FailCleanup() {
    column_numbers.clear();
    // The file is deleted only if this run has opened it. A failure during preparation therefore
    // leaves an existing file of that name alone. It is closed first because an open file may
    // refuse deletion.
    if (data_.is_open()) {
        data_.close();
        plat::delete_file(data_path);
    }
    buffer_.clear();
    if (progress_) progress_->Close();
}

// Prepares the columns completely before the data file is created, so an error in the rules does
// not overwrite an earlier file. Gives 0 when the records are written, otherwise the failure's
// code.
int ClGenerateDataFile::WriteRecords() {
    ClFmtFile& fmt = context.fmt;
    fmt.SetFileNames(format_path, context.header.text(ctl::kWorkFolder, ctl::kPathSize));
    fmt.call_mode = 3;
    int rc = fmt.Open(level, item_count, record_count, system_kind);
    // A result of 0 is returned too; Generate then goes on to WriteResultFile, which answers -28
    // while column_numbers is empty.
    if (rc < 1) return rc;
    quotation_ = fmt.quotation();
    ClFmtLvlInf* lvl = fmt.GetCurrentLevel();
    if (!lvl) return -68;
    repeat_levels_ = lvl->repeat_columns();
    if (repeat_levels_ != 0) {
        if ((rc = BuildRepeatList(context, repeats_)) < 0) return rc;
    }

    // The columns with a rule, in item-list order.
    runs_.clear();
    for (auto& entry : context.items) {
        ClFmtColInf* c = fmt.GetColumn(entry->number);
        // A column without a rule gets no run and so no field, not even a comma. That differs from
        // gen_type 1, which writes an empty field.
        if (!c || c->items.empty()) {
            entry->change_flags = kChangeDeleted;
            continue;
        }
        c->cycle_complete = false;
        auto run = std::make_unique<ColumnRun>();
        run->entry = entry.get();
        run->column = c;
        if (c->record.i32(col::kGenType) == 4) {
            // Set before the list is loaded, so that Generate also frees what a failed load has
            // left.
            enumerations_ = true;
            int lines = 0;
            rc = context.CheckEnumerationFile(c->record.text(col::kEnumPath, 268), c->record, true, lines, true);
            if (rc < 1) return rc;
            // Bit 2 marks an enumeration; combined with bit 1 it gives mode 3, a repeating
            // enumeration, in GenerateColumn.
            c->repeat_mode |= 2;
            c->enum_next = 0;
        }
        if (!repeats_.empty() && c->record.i32(col::kRepeat) == 1) {
            c->repeat_text.clear();
            const int want = c->record.i32(col::kRepeatLevel);
            // The column is tied to its level's entry by ordinal, which counts from 1 and later
            // serves as index ordinal - 1. A level without an entry gives -78.
            auto found = std::find_if(repeats_.begin(), repeats_.end(),
                                      [&](const ClRepeatData& d) { return d.level == want; });
            if (found == repeats_.end()) return -78;
            c->repeat_ordinal = found->ordinal;
        }
        BuildRun(*run, system_kind);
        run->quoted = quotation_ == 1 && QuotedAttribute(c->record.i32(col::kAttribute));
        runs_.push_back(std::move(run));
    }
    if (runs_.empty()) return -6;

    // Asked before the file is created, so declining leaves an existing file as it was.
    if (caller_kind == 2 && !repeats_.empty() && repeat_record_count > record_count) {
        if (ShowCodeMessage(owner, system_kind, -110, kQuestion, "", repeat_record_count) != 6) return -110;
    }

    if (!data_.open(data_path, plat::Access::kWrite, plat::Share::kDenyWrite, plat::Disposition::kCreateAlways))
        return -2;
    result_header[0] = 0;
    result_header[1] = level;
    result_header[2] = 0;
    result_header[3] = 0;
    // Sized for all items, though columns without a rule take no place; result_header[2] counts
    // the places in use.
    column_numbers.assign(context.items.size(), 0);
    bytes_written_ = 0;
    records_done = 0;
    hold_ = false;
    buffer_.clear();
    // The extra 4096 bytes let a line of up to that length push the buffer over its limit without
    // a new allocation.
    buffer_.reserve(kBufferSize + 4096);

    // Widgets need a QApplication, so without one the generation runs with no progress window. It
    // also goes on when the window cannot be opened.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progress_ = std::make_unique<ClLWProgressDlg>();
        progress_->mode = caller_kind;
        progress_->SetBounds(0, 100);
        if (!progress_->Open(owner)) progress_.reset();
    }
    std::int64_t estimate = record_count;
    if (caller_kind == 2 && !repeats_.empty())
        estimate = record_count < 10 ? record_count + 3 : static_cast<std::int64_t>(record_count * 1.1);
    if (estimate <= 0) estimate = 1;
    int percent = 0;

    while (records_done < record_count) {  // a negative count writes nothing
        line_.clear();
        for (auto& run : runs_) {
            if (int code = GenerateColumn(*run); code < 0) {
                FailCleanup();
                return code;
            }
            // The first record notes the column numbers in the order in which the fields are
            // written.
            if (records_done == 0) column_numbers[static_cast<std::size_t>(result_header[2]++)] = run->entry->number;
        }
        if (int code = WriteLine(); code < 0) {
            if (code == -76) {
                // The lines before the limit go out first; when they cannot, the
                // write failure is what the user is told, not the limit.
                if (const int written = flush(); written < 0) {
                    code = written;
                } else {
                    // At the size limit the file is kept with its complete lines. FailCleanup is
                    // avoided because it would delete it.
                    data_.close();
                    buffer_.clear();
                    if (progress_) progress_->Close();
                    return -76;
                }
            }
            FailCleanup();
            return code;
        }
        ++records_done;
        // The counters move only after the whole line, since its columns must see the same state
        // of the repetition.
        if (!repeats_.empty() && !hold_) AdvanceRepeats();
        if (progress_) {
            if (progress_->TakeCancelRequest()) {
                FailCleanup();
                return -79;
            }
            // Computed in 64 bits, because a large record count times 100 does not fit in an int.
            const int now = static_cast<int>(static_cast<std::int64_t>(records_done) * 100 / estimate);
            if (now > percent) {
                percent = now;
                progress_->MoveTo(std::min(percent, 100));
            }
        }
    }
    if (int code = flush(); code < 0) {
        FailCleanup();
        return code;
    }
    result_header[0] = records_done;
    // Closing can still report a failed write. The file is no longer open then, so it is deleted
    // here and not through FailCleanup.
    if (!data_.close()) {
        const int code = WriteFailure();
        plat::delete_file(data_path);
        if (progress_) progress_->Close();
        return code;
    }
    if (progress_) {
        if (percent < 100) progress_->MoveTo(100);
        progress_->Close();
    }
    return 0;
}

int ClGenerateDataFile::GenerateColumn(ColumnRun& c) {
    if (c.gen_type == 1) {
        line_ += ',';
        return 0;
    }
    // The opening mark is written here and the closing one, with the comma, by the method that
    // fills the field; a new path has to close it as well.
    if (c.quoted) line_ += '"';
    ClFmtColInf& col = *c.column;
    // Bit 1 is repetition and bit 2 enumeration. Once hold_ is set the repetition is over: with
    // end action 1 a repeating column runs on as an ordinary one, otherwise it stays empty.
    switch (col.repeat_mode) {
        case 0:
            return c.gen_type == 4 ? (EnumValue(c), 0) : FormatValue(c, false);
        case 1:
            if (!hold_) return RepeatValue(c);
            if (col.record.i32(col::kEndAction) == 1) return FormatValue(c, false);
            EmptyField(c);
            return 0;
        case 2:
            EnumValue(c);
            return 0;
        default:
            if (!hold_) {
                RepeatEnumValue(c);
            } else if (col.record.i32(col::kEndAction) == 1) {
                EnumValue(c);
            } else {
                EmptyField(c);
            }
            return 0;
    }
}

void ClGenerateDataFile::EmptyField(ColumnRun& c) {
    if (c.quoted) line_ += '"';
    line_ += ',';
}

int ClGenerateDataFile::FormatValue(ColumnRun& c, bool into_repeat) {
    ClFmtColInf& col = *c.column;
    bool passed = false;
    // Taken after the opening mark, so the text kept for repeats holds value, closing mark and
    // comma. GenerateColumn writes a new opening mark each time.
    const std::size_t field_start = line_.size();
    for (PartRun& p : c.parts) {
        // Parts cleared at the end value are neither written nor advanced, which keeps the field
        // empty for the remaining records.
        if (p.part->current_text.empty()) continue;
        const std::size_t at = line_.size();
        AppendWritten(p, system_kind, line_);
        if (c.no_integer_zero && p.decimals > 0) {
            // Table data without integer digits: the sign, then from "." on.
            const std::size_t zero = line_.find("0.", at);
            if (zero != std::string::npos) line_.erase(zero, 1);
        }
        if (p.kind == item::kFixedPart) continue;
        int outcome = kAdvanced;
        if (int rc = Advance(p, c, outcome); rc < 0) return rc;
        if (p.widest && (outcome == kPassed || (outcome == kBoundary && (p.kind == 906 || p.kind == 1003)) ||
                         (outcome == kAdvanced && PassedEnd(p, c))))
            passed = true;
    }
    if (c.quoted) line_ += '"';
    line_ += ',';
    if (into_repeat) col.repeat_text.assign(line_, field_start, std::string::npos);
    if (!passed) return 0;
    // The end was passed, so the next record starts anew. A rule with values 1 to 3 gives 1, 2, 3
    // and then 1 again when repeating or with end action 1, otherwise empty fields. All parts
    // restart together, whatever value the narrower ones had reached.
    if (into_repeat) {
        col.cycle_complete = true;
        for (PartRun& p : c.parts) Restart(p);
    } else if (col.record.i32(col::kEndAction) == 1) {
        for (PartRun& p : c.parts) Restart(p);
    } else {
        for (PartRun& p : c.parts) p.part->current_text.clear();
    }
    return 0;
}

int ClGenerateDataFile::RepeatValue(ColumnRun& c) {
    ClFmtColInf& col = *c.column;
    const std::size_t index = static_cast<std::size_t>(col.repeat_ordinal - 1);
    // An outer column writes its saved text again while the next inner level is still cycling. The
    // first record has no saved text, and the innermost column has no inner level, so both take a
    // new value.
    if (index + 1 < repeats_.size() && records_done > 0 && repeats_[index + 1].counter == 0) {
        line_ += col.repeat_text;
        return 0;
    }
    col.repeat_text.clear();
    return FormatValue(c, true);
}

void ClGenerateDataFile::EnumValue(ColumnRun& c) {
    ClFmtColInf& col = *c.column;
    if (col.enum_next >= col.enum_values.size()) {
        // At the end of the list, end action 1 starts over; the test for an empty list keeps that
        // from reading a value that does not exist.
        if (col.record.i32(col::kEndAction) != 1 || col.enum_values.empty()) {
            EmptyField(c);
            return;
        }
        col.enum_next = 0;
    }
    line_ += TakeEnumValue(col);
    if (c.quoted) line_ += '"';
    line_ += ',';
}

void ClGenerateDataFile::RepeatEnumValue(ColumnRun& c) {
    ClFmtColInf& col = *c.column;
    const std::size_t index = static_cast<std::size_t>(col.repeat_ordinal - 1);
    // To write the same value again the position goes one back, since it was moved on after the
    // last use. With x and y it stands at 1 after x, returns to 0 and gives x once more.
    if (index + 1 < repeats_.size() && records_done > 0 && repeats_[index + 1].counter == 0 && col.enum_next > 0)
        --col.enum_next;
    if (col.enum_next >= col.enum_values.size()) {
        EmptyField(c);
        return;
    }
    line_ += col.enum_values[col.enum_next++];
    if (c.quoted) line_ += '"';
    line_ += ',';
    // The position stays at the end; AdvanceRepeats sets it to 0 when it takes up the completed
    // cycle.
    if (col.enum_next >= col.enum_values.size()) col.cycle_complete = true;
}

void ClGenerateDataFile::AdvanceRepeats() {
    // Works from the innermost level, the last entry, outward, and stops at the first one that is
    // not finished. With values a, b outside, 1, 2 inside and one repetition, the records are a1,
    // a2, b1, b2, and then hold_ is set.
    for (std::size_t i = repeats_.size(); i-- > 0;) {
        ClRepeatData& d = repeats_[i];
        ClFmtColInf* col = context.fmt.GetColumn(d.column);
        if (!col) return;
        if (i + 1 == repeats_.size()) {
            if (!col->cycle_complete) {
                // The innermost column is within its cycle, so the counters are cleared and the
                // outer columns keep their values.
                for (std::size_t k = 0; k <= i; ++k) repeats_[k].counter = 0;
                return;
            }
        } else if (!col->cycle_complete || repeats_[i + 1].counter == 0) {
            return;
        }
        col->cycle_complete = false;
        col->enum_next = 0;
        // A counter of 1 tells the next outer level that it may move on. With 2 repetitions the
        // first completed cycle just raises running, and the outer value stays for another round.
        if (++d.running >= d.repetitions) {
            d.counter = 1;
            d.running = 0;
        }
        // Ordinal 1 is the outermost level, so nothing is left to repeat once it is done.
        if (d.ordinal == 1 && d.counter != 0) {
            hold_ = true;
            return;
        }
    }
}

int ClGenerateDataFile::WriteLine() {
    // Kind 3 ends the line without the last comma, as 1,2; the other kinds keep it, as 1,2, with a
    // comma before the line break.
    if (system_kind == 3 && !line_.empty() && line_.back() == ',')
        line_.back() = '\n';
    else
        line_ += '\n';
    const std::uint64_t total = static_cast<std::uint64_t>(bytes_written_) + line_.size();
    // A total equal to the limit is refused too. The line is not added, and buffer_ keeps the
    // earlier lines for the caller to write out. The sum is tested in 64 bits before it is
    // narrowed to the 32-bit counter.
    if (caller_kind == 2 && total >= output_limit) return -76;
    bytes_written_ = static_cast<std::uint32_t>(total);
    buffer_ += line_;
    if (buffer_.size() >= kBufferSize) return flush();
    return 0;
}

int ClGenerateDataFile::flush() {
    if (buffer_.empty()) return 0;
    const bool ok = data_.write(buffer_.data(), buffer_.size());
    // Emptied even after a failed write, so that a later flush does not send the same lines again.
    buffer_.clear();
    return ok ? 0 : WriteFailure();
}

int ClGenerateDataFile::WriteResultFile() {
    plat::File out;
    if (!out.open(result_path, plat::Access::kWrite, plat::Share::kDenyWrite, plat::Disposition::kCreateAlways))
        return -2;
    // Without column numbers there is nothing to report, so the file just created is removed
    // again.
    if (column_numbers.empty()) {
        out.close();
        plat::delete_file(result_path);
        return -28;
    }
    Record<16> head;
    for (int i = 0; i < 4; ++i) head.set_i32(4 * static_cast<std::size_t>(i), result_header[i]);
    std::string bytes(head.data(), 16);
    // The loop follows the count in the header, not the size of column_numbers, whose unused
    // places hold 0. The file is thus 16 bytes plus 4 per written column.
    for (int i = 0; i < result_header[2]; ++i) {
        Record<4> n;
        n.set_i32(0, column_numbers[static_cast<std::size_t>(i)]);
        bytes.append(n.data(), 4);
    }
    bool ok = out.write(bytes.data(), bytes.size());
    // close() stands first so that it runs even when the write has failed.
    ok = out.close() && ok;
    if (!ok) {
        const int code = WriteFailure();
        plat::delete_file(result_path);
        return code;
    }
    return 0;
}

}  // namespace testfill
