// Generation rules: the format language, the parsing of start, end and
// increment values, and the rule setters of ClFmtFile.
//
// A format is split at "'" into tokens; a token starting with "%" holds one
// or more variable directives ("%" up to the next "%"), any other token is fixed
// text. Each directive or fixed token becomes one part (item record). Start and
// end texts hold one comma-separated entry per variable directive; the increment
// applies to the part with the widest range.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>

#include "testfill/calendar.h"
#include "testfill/fmtfile.h"
#include "testfill/national.h"

namespace testfill {
namespace {

constexpr std::int64_t kGroup = 1000000000;  // a value descriptor keeps 9-digit groups

// Value descriptor fields.
namespace vd {
// Offsets inside a 52-byte descriptor: 4-byte integers at 0, 4, 8 and 24, two 12-byte texts at 12
// and 28, and six 16-bit date fields from 40 up to 52. The copies of 52 bytes elsewhere in this
// code depend on that total.
constexpr std::size_t kSign = 0, kPoint = 4, kLow = 8, kLowText = 12, kHigh = 24, kHighText = 28,
                      kDateTime = 40;
}

// The kind returned here picks the branch of AddDirective and thereby the directives a format may
// use. Attributes without a format rule give -7, which SetFormatRule passes on as its own error,
// so a valid kind must stay positive.
int DefaultKind(int attribute) {
    switch (attribute) {
        case 1: case 2: case 3: case 6: case 7: return 904;
        case 11: case 12: return 905;
        case 28: return 906;
        case 31: return 1002;
        case 32: return 1003;
        case 29: case 30: return -7;
        default: break;
    }
    if ((attribute >= 4 && attribute <= 5) || (attribute >= 8 && attribute <= 10) ||
        (attribute >= 13 && attribute <= 27))
        return 900;
    return -7;
}

// Tests the first byte of a pair only, against the lead byte ranges of Shift-JIS. The second byte
// can look like plain ASCII, so text has to be walked from its start and not probed in the middle.
bool IsNationalByte(unsigned char c) { return c >= 0x81 && (c <= 0x9F || (c >= 0xE0 && c <= 0xFC)); }

// Splits text into double-byte characters; false when it holds anything else.
bool NationalChars(std::string_view text, std::vector<unsigned>* out) {
    // Pass a null out to validate only. When the result is false, out may already hold the
    // characters before the bad pair.
    if (text.size() % 2) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        if (!LegalDoubleByte(a, b)) return false;
        if (out) out->push_back((a << 8) | b);
    }
    return true;
}

// The number is a magnitude: the sign is kept apart as 1 for plus and 2 for minus. The point is
// the position of the decimal point counted from 1, or 0 when none was typed, and date holds year,
// month, day, hour, minute and second.
struct Value {
    int sign = 1;
    int point = 0;
    std::int64_t number = 0;  // all digits, decimals scaled to the part
    int date[6] = {0, 0, 0, 0, 0, 0};
};

// Splits the number into two groups of nine digits: 12345678901 is stored as low 345678901 and
// high 12. The low text is not padded with zeros, and the high text is empty when the high group
// is 0. Date fields go in as 16 bits, low byte first.
void StoreValue(Record<608>& r, std::size_t at, const Value& v) {
    r.set_i32(at + vd::kSign, v.sign);
    r.set_i32(at + vd::kPoint, v.point);
    const std::int64_t low = v.number % kGroup, high = v.number / kGroup;
    r.set_i32(at + vd::kLow, static_cast<std::int32_t>(low));
    r.set_text(at + vd::kLowText, 12, std::to_string(low));
    r.set_i32(at + vd::kHigh, static_cast<std::int32_t>(high));
    r.set_text(at + vd::kHighText, 12, high ? std::to_string(high) : "");
    for (int i = 0; i < 6; ++i) {
        auto f = static_cast<std::uint16_t>(v.date[i]);
        r.bytes[at + vd::kDateTime + 2 * i] = static_cast<unsigned char>(f);
        r.bytes[at + vd::kDateTime + 2 * i + 1] = static_cast<unsigned char>(f >> 8);
    }
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of a format specifier ("%12S", "%3N"), digits only, held at 100000: any
// larger number is out of bounds all the same, however many digits it has.
long long SpecNumber(std::string_view digits) {
    long long n = 0;
    for (char c : digits) n = std::min(n * 10 + (c - '0'), 100000LL);
    return n;
}

bool RealDate(int y, int m, int d) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    // The comparison adds one day for February in a leap year: 2000 gives 29, 1900 gives 28.
    int last = kDays[m - 1] + (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0));
    return d <= last;
}

// One part being built.
struct Part {
    FmtItemRecord rec;
    bool variable = false;
    int group = 0;  // index of the directive it came from (national runs share one)
};

// Builds the parts of one format. It is filled by position in SetFormatRule, so the order of these
// members matters. Parts and variable_specs add up and are not reset, so each Build needs a fresh
// Builder, and the Edit it refers to must outlive it.
struct Builder {
    const ClFmtFile::Edit& e;
    int kind;  // default part kind of the item
    bool national_runs;  // %nN in a character item stays one part (pre-check)
    std::vector<Part> parts;
    // Serves as the group index while a directive is being added and as the directive count once
    // Build is done. Build raises it only after all copies of an expanded directive are in, which
    // is what gives them one group.
    int variable_specs = 0;

    int PartKind(std::size_t i) const { return parts[i].rec.i32(item::kKind); }

    // Parses one directive ("%..." without further "%") into a part.
    int AddDirective(std::string_view directive, bool first_part) {
        // Character 0 is the "%". The digits and dots after it form the number and the rest the
        // letters: "%3.2D" gives "3.2" and "D".
        std::size_t k = 1;
        while (k < directive.size() &&
               (std::isdigit(static_cast<unsigned char>(directive[k])) || directive[k] == '.'))
            ++k;
        const std::string number(directive.substr(1, k - 1));
        const std::string letters(directive.substr(k));
        const bool has_number = !number.empty();
        const std::size_t dot = number.find('.');
        auto to_int = [](const std::string& s) {
            return SpecNumber(s);
        };
        // A missing number counts as 1. A number with a dot also leaves 1 here, so the branches
        // below must look at dot before they use n.
        long long n = has_number && dot == std::string::npos ? to_int(number) : 1;

        Part p;
        p.variable = true;
        p.group = variable_specs;
        FmtItemRecord& r = p.rec;
        r.set_i32(item::kPart, static_cast<int>(parts.size()) + 1);
        // Starts as the item's signed flag. SetPartRange later replaces it for signed numbers with
        // the code that names the direction and signs of the range.
        r.set_i32(item::kProgression, e.is_signed);
        int part_kind = 0, length = 0, ints = 0, decs = 0;

        // No number and "2" both mean a two-digit year, six digits in all; "4" means eight digits.
        // It returns 0 on success, so the callers leave AddDirective only on an error.
        auto date_spec = [&](int k6) -> int {
            if (number.empty() || number == "2") { part_kind = k6; length = ints = 6; return 0; }
            if (number == "4") { part_kind = k6; length = ints = 8; return 0; }
            return -52;
        };
        if (kind == 900) {
            if (letters != "D" && letters != "U") return -9;
            if (dot == std::string::npos) {
                // An item with decimals keeps room for them: with 7 digits and 2 decimals, "%5U"
                // is accepted and "%6U" gives -52.
                if (n < 1 || n > e.length || (e.decimals > 0 && n > e.digits - e.decimals)) return -52;
                ints = static_cast<int>(n);
                length = ints;
            } else {
                // A second dot or a dot at the end is refused. A leading dot is allowed and means
                // no integer digits, because SpecNumber gives 0 for empty text.
                if (number.find('.', dot + 1) != std::string::npos || dot + 1 == number.size()) return -52;
                long long i = to_int(number.substr(0, dot)), d = to_int(number.substr(dot + 1));
                if (i > e.digits || (e.decimals > 0 && d < 1) || d > e.decimals) return -52;
                // Eighteen digits fit a 64-bit integer whatever they are. The same bound keeps the
                // decimal scale in ParseIncrement from overflowing.
                if (i + d > 18) return -45;
                ints = static_cast<int>(i);
                decs = static_cast<int>(d);
                // The length counts the point, and a "0" before it when there are no integer
                // digits: "%3.2U" takes 3+2+1 = 6 characters, "%.2U" takes 0+2+1+1 = 4. A "D"
                // directive adds one more for the sign.
                length = ints + decs + 1 + (ints == 0 ? 1 : 0);
            }
            if (letters == "D") {
                if (!e.is_signed) return -40;
                // A signed number can only open the format, since its sign would otherwise land in
                // the middle of the value.
                if (!first_part) return -41;
                part_kind = 900;
                length += 1;
            } else {
                part_kind = 901;
            }
        } else if (kind == 904) {
            // For times and timestamps the typed entry is shorter than the part: CheckEntry wants
            // 6 characters for a length of 8 and 15 for a length of 19.
            if (letters == "TS" && !has_number) { part_kind = 1003; length = 19; ints = 15; }
            else if (letters == "T" && !has_number) { part_kind = 1002; length = 8; ints = 6; }
            else if (letters == "YMD") { if (int rc = date_spec(906)) return rc; }
            else if (letters == "YMA") { if (int rc = date_spec(907)) return rc; }
            else if (letters == "S" || letters == "s" || letters == "N") {
                if (dot != std::string::npos || n < 1) return -52;
                // Letter runs stop at five, which is also as many letters as CheckEntry turns into
                // a number.
                if (letters != "N" && n >= 6) return -53;
                part_kind = letters == "S" ? 904 : letters == "s" ? 908 : 905;
                length = ints = static_cast<int>(n);
            } else if (letters == "D" || letters == "U") {
                if (dot != std::string::npos) return -21;
                if (n < 1 || n > 18) return -52;
                ints = static_cast<int>(n);
                length = ints;
                if (letters == "U") {
                    part_kind = 903;
                } else {
                    if (!first_part) return -41;
                    part_kind = 900;
                    length += 1;
                    // A character item need not be signed itself, so the flag taken from the item
                    // is overridden for its signed number.
                    r.set_i32(item::kProgression, 1);
                }
            } else {
                return -9;
            }
        } else if (kind == 905) {
            if (letters != "N") return -9;
            if (dot != std::string::npos || n < 1) return -52;
            part_kind = 905;
            length = ints = static_cast<int>(n);
        } else if (kind == 906) {
            if (letters == "YMD") { if (int rc = date_spec(906)) return rc; }
            else if (letters == "YMA") { if (int rc = date_spec(907)) return rc; }
            else return -9;
        } else if (kind == 1002) {
            // The whole directive is compared, so a number such as in "%8T" is refused as well.
            if (directive != "%T") return -9;
            part_kind = 1002; length = 8; ints = 6;
        } else if (kind == 1003) {
            if (directive != "%TS") return -9;
            part_kind = 1003; length = 19; ints = 15;
        }
        r.set_i32(item::kKind, part_kind);
        r.set_i32(item::kLength, length);
        r.set_i32(item::kIntDigits, ints);
        r.set_i32(item::kDecDigits, decs);
        // A national run in a character item becomes one part per character.
        if (part_kind == 905 && kind == 904 && !national_runs) {
            // All copies keep the group set above, which lets SetPartRanges cut one entry into
            // two-byte pieces for them. The part number is worked out again each time because
            // parts grows in the loop.
            for (int c = 0; c < n; ++c) {
                Part one = p;
                one.rec.set_i32(item::kPart, static_cast<int>(parts.size()) + 1);
                one.rec.set_i32(item::kLength, 1);
                one.rec.set_i32(item::kIntDigits, 1);
                // Marks where a run begins: "%3N" gives 1, 0, 0. SelectColumn puts a comma only
                // before a national part marked 1, so the run comes back as one entry.
                one.rec.set_i32(item::kSeparator, c == 0 ? 1 : 0);
                parts.push_back(one);
            }
        } else {
            // In a national item Build has already spread "%3N" into three "%N", so the marks come
            // out as 1, 0, 0 here too.
            if (part_kind == 905 && kind == 905) r.set_i32(item::kSeparator, first_in_group_ ? 1 : 0);
            parts.push_back(p);
        }
        return 0;
    }
    // Set by Build before each directive and cleared after its first copy; AddDirective reads it
    // for national items only.
    bool first_in_group_ = true;

    // Steps over the tokens: parts and the running length checks.
    int Build(const std::vector<std::string>& tokens) {
        // The count is the length used so far. Fixed text adds to it, while a token of directives
        // has it worked out anew from all parts. Tokens must not be empty, because the first
        // character decides which of the two they are; FormatTokens sees to that.
        long count = 0;
        bool first_token = true;
        for (const std::string& token : tokens) {
            if (token[0] != '%') {
                Part p;
                p.rec.set_i32(item::kPart, static_cast<int>(parts.size()) + 1);
                p.rec.set_i32(item::kKind, item::kFixedPart);
                p.rec.set_i32(item::kProgression, e.is_signed);
                long chars = static_cast<long>(token.size());
                if (kind == 900) {
                    // A numeric format with directives takes its sign from the start and end
                    // values, so its fixed text may not bring one. A purely fixed number may.
                    if (e.variable_parts > 0 && token.find_first_of("+-") != std::string::npos) return -51;
                    if (token.find_first_not_of("0123456789.+-") != std::string::npos) return -73;
                    // Points take up no digit, but a sign is counted: "-12.5" comes to 4.
                    chars -= static_cast<long>(std::count(token.begin(), token.end(), '.'));
                } else if (kind == 905) {
                    if (!NationalChars(token, nullptr)) return -19;
                    // National text is measured in characters from here on, two bytes each, though
                    // the fixed text is stored whole.
                    chars /= 2;
                } else if (kind == 906 || kind == 1002 || kind == 1003) {
                    return -30;
                }
                p.rec.set_i32(item::kLength, static_cast<int>(chars));
                p.rec.set_i32(item::kIntDigits, static_cast<int>(chars));
                p.rec.set_text(item::kFixedText, 132, token);
                parts.push_back(p);
                count += chars;
                if (count > 128) return -10;
                long limit = e.digits;
                // The first token is held to the digits. Later fixed text in character and
                // national items is held to the length, and for national items the check just
                // below doubles the count to compare bytes.
                if (!first_token) limit = kind == 904 ? e.length : kind == 905 ? e.length : e.digits;
                if ((kind == 905 && !first_token ? 2 * count : count) > limit) return -52;
            } else {
                std::vector<std::string> directives;
                // Cuts a token such as "%2S%3U" into "%2S" and "%3U". The search starts one past
                // the current "%", or it would find the same one again.
                std::size_t from = 0;
                while (from < token.size()) {
                    std::size_t next = token.find('%', from + 1);
                    directives.push_back(token.substr(
                        from, next == std::string::npos ? std::string::npos : next - from));
                    from = next == std::string::npos ? token.size() : next;
                }
                for (const std::string& directive : directives) {
                    std::vector<std::string> expanded{directive};
                    if (kind == 905) {
                        if (directive.back() != 'N') return -9;
                        // The directive starts with "%" and is known to end in "N", so it has at
                        // least two characters and the subtraction cannot wrap.
                        std::string num = directive.substr(1, directive.size() - 2);
                        if (!num.empty() && !AllDigits(num)) return -52;
                        long long n = num.empty() ? 1 : SpecNumber(num);
                        if (n == 0) return -52;
                        // Past 128 characters the token fails with -10 after it is
                        // built, however many more it names.
                        expanded.assign(static_cast<std::size_t>(std::min(n, 129LL)), "%N");
                    }
                    first_in_group_ = true;
                    for (const std::string& one : expanded) {
                        // No parts yet means this directive opens the format, the only place where
                        // AddDirective accepts a signed number.
                        if (int rc = AddDirective(one, parts.empty())) return rc;
                        first_in_group_ = false;
                    }
                    ++variable_specs;
                }
                // Counts digits only for numbers, without sign or point, and two bytes for each
                // national character of a character item. "%3N" therefore adds 6 whether it was
                // kept whole or split into three parts, so both passes of SetFormatRule judge the
                // same length.
                count = 0;
                for (const Part& p : parts) {
                    int k = p.rec.i32(item::kKind);
                    bool numeric = k >= 900 && k <= 903;
                    count += numeric ? p.rec.i32(item::kIntDigits) + p.rec.i32(item::kDecDigits)
                           : k == 905 && kind == 904 ? 2L * p.rec.i32(item::kLength)
                                                     : p.rec.i32(item::kIntDigits);
                }
                if (count > 128) return -10;
                if (count > e.digits) return -52;
            }
            first_token = false;
        }
        return parts.empty() ? -1 : 0;
    }
};

// Parses a numeric entry without its sign for a part; the number is scaled
// to the part's decimals.
constexpr std::size_t kIncrementTextSize = 24;  // bytes of the column's increment text, NUL included
// Bounds the typed text before its size is converted to int for the digit checks.
constexpr int kMaxValueText = 128;  // characters of one start, end or increment entry

// With two decimals "12.5" becomes 1250 with point 3, and "12" becomes 1200 with point 0. The
// caller has to take off the sign first and keep it in v.sign, since a sign left in the text fails
// with -25. v is written only on success.
int NumericValue(std::string_view text, int kind, int ints, int decs, Value& v) {
    if (text.size() > kMaxValueText) return -8;
    const std::size_t dot = text.find('.');
    if ((kind == 902 || kind == 903) && dot != std::string_view::npos) return -23;
    if ((kind == 902 || kind == 903) && decs > 0) return -35;
    // Digits are needed on both sides of the point, so ".5" and "5." fail. A part without integer
    // digits is typed as "0.25", which is why the size check below allows at least one integer
    // digit.
    if (dot == 0 || (dot != std::string_view::npos && dot + 1 == text.size())) return -24;
    std::string_view int_part = text.substr(0, dot), dec_part;
    if (dot != std::string_view::npos) {
        if (decs == 0) return -23;
        dec_part = text.substr(dot + 1);
        if (static_cast<int>(dec_part.size()) > decs) return -8;
    }
    if (!AllDigits(int_part) || (dot != std::string_view::npos && !AllDigits(dec_part))) return -25;
    // The integer part is measured as typed: "007" does not fit one digit.
    if (static_cast<int>(int_part.size()) > std::max(ints, 1)) return -8;
    std::string digits(int_part);
    digits += dec_part;
    digits.append(static_cast<std::size_t>(decs) - dec_part.size(), '0');
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    // Leading zeros are gone by now, so only significant digits count towards the 18. The bound
    // also keeps std::stoll in range.
    if (digits.size() > 18) return -45;
    v.number = std::stoll(digits);
    v.point = dot == std::string_view::npos ? 0 : static_cast<int>(dot) + 1;
    return 0;
}

// Writes the scaled number back with leading zeros up to the part's width: number 5 with 3 integer
// digits and 2 decimals gives "000.05", or "+000.05" with its sign. One integer digit is kept even
// when the part has none, so number 25 with 2 decimals gives "0.25".
std::string NumericText(const Value& v, int kind, int ints, int decs, bool with_sign) {
    std::string digits = std::to_string(v.number);
    const std::size_t width = static_cast<std::size_t>(std::max(ints, decs ? 1 : ints) + decs);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    if (decs) digits.insert(digits.size() - decs, ".");
    (void)kind;
    return with_sign ? (v.sign == 2 ? "-" : "+") + digits : digits;
}

// Checks one entry (start or end) of a variable part; fills v and the
// normalised text. bad is the code for a wrong digit count of dates/times.
int CheckEntry(const FmtItemRecord& r, std::string entry, Value& v, std::string& normal) {
    // Each kind reduces its entry to v.number, and SetPartRange gets the width of a range by
    // subtracting two of these. The normal text is what the part keeps in place of the typed one.
    const int kind = r.i32(item::kKind);
    const int digits = r.i32(item::kIntDigits);
    char buf[64];
    switch (kind) {
        case 900: case 901: case 902: case 903: {
            if (!entry.empty() && (entry[0] == '+' || entry[0] == '-')) {
                v.sign = entry[0] == '-' ? 2 : 1;
                entry.erase(0, 1);
            }
            if (int rc = NumericValue(entry, kind, digits, r.i32(item::kDecDigits), v)) return rc;
            // Only kind 900 writes its sign, plus included: "5" in a "%3D" part is kept as "+005".
            normal = NumericText(v, kind, digits, r.i32(item::kDecDigits), kind == 900);
            return 0;
        }
        case 904: case 908: {
            if (static_cast<int>(entry.size()) != digits) return -22;
            std::int64_t n = 0;
            for (char c : entry) {
                if (kind == 904 ? (c < 'A' || c > 'Z') : (c < 'a' || c > 'z')) return -19;
            }
            // Reads at most the last five letters as a base-26 number with the first letter as 0:
            // "ABC" gives 0*676 + 1*26 + 2 = 28.
            for (std::size_t i = entry.size() > 5 ? entry.size() - 5 : 0; i < entry.size(); ++i)
                n = n * 26 + (entry[i] - (kind == 904 ? 'A' : 'a'));
            v.number = n;
            normal = entry;
            return 0;
        }
        case 905: {
            std::vector<unsigned> chars;
            if (entry.size() % 2) return -19;
            if (static_cast<int>(entry.size()) != 2 * digits) return -22;
            if (!NationalChars(entry, &chars)) return -19;
            std::int64_t n = 0;
            // Only the last four characters enter the number, and one with a negative digit counts
            // as 0. Two entries can thus differ in their text and still have equal numbers, which
            // is why CheckNationalOrder compares the texts themselves.
            for (std::size_t i = chars.size() > 4 ? chars.size() - 4 : 0; i < chars.size(); ++i)
                n = n * 7334 + std::max(NationalDigit(chars[i]), 0);
            v.number = n;
            normal = entry;
            return 0;
        }
        case 906: case 907: {
            if (static_cast<int>(entry.size()) != digits) return -54;
            if (!AllDigits(entry)) return -25;
            int y = std::stoi(entry.substr(0, digits - 4)), m = std::stoi(entry.substr(digits - 4, 2)),
                d = std::stoi(entry.substr(digits - 2, 2));
            // Keeps the two typed digits, because the century added to y below would hide the
            // range test on them.
            const int year_digits = y;
            // A zero year, month or day is refused, with one exception: in a six-digit date of
            // kind 906 the year 00 stands for 2000, provided month and day are not zero.
            if (y == 0 || m == 0 || d == 0) {
                if (!(kind == 906 && digits == 6 && y == 0 && m && d)) return -59;
            }
            if (kind == 906) {
                // Years 70 to 99 become 1970 to 1999 and 00 to 69 become 2000 to 2069. The check
                // on year_digits then refuses 39 to 69, so "380101" is read as 2038 while "390101"
                // gives -58.
                if (digits == 6) y += y >= 70 ? 1900 : 2000;
                if (y == 0) return -59;
                if (digits == 6 && year_digits > 38 && year_digits < 70) return -58;
                // The day must exist in the calendar before it is turned into a day number and
                // held against the supported span. Kind 907 skips both checks and asks only for a
                // month up to 12 and a day up to 31.
                if (!RealDate(y, m, d)) return -58;
                const std::int64_t day = DaysFromCivil(y, m, d);
                if (day < kFirstDay || day > kLastDay) return -58;
            } else if (m > 12 || d > 31) {
                return -58;
            }
            v.date[0] = y; v.date[1] = m; v.date[2] = d;
            v.number = digits == 6 && kind == 906 ? std::int64_t(y) * 100000 + m * 100 + d : std::stoll(entry);
            std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
            // The buffer holds a four-digit year, so skipping two characters drops the century:
            // "20240131" becomes "240131". Kind 907 keeps the text as typed.
            normal = digits == 6 ? std::string(buf + 2) : std::string(buf);
            if (kind == 907) normal = entry;
            return 0;
        }
        case 1002: {
            if (entry.size() != 6) return -55;
            if (!AllDigits(entry)) return -25;
            int h = std::stoi(entry.substr(0, 2)), mi = std::stoi(entry.substr(2, 2)), s = std::stoi(entry.substr(4, 2));
            if (h > 23 || mi > 59 || s > 59) return -58;
            v.date[3] = h; v.date[4] = mi; v.date[5] = s;
            // Seconds since midnight: "013005" gives 3600 + 1800 + 5 = 5405.
            v.number = h * 3600 + mi * 60 + s;
            std::snprintf(buf, sizeof buf, "%02d%02d%02d", h, mi, s);
            normal = buf;
            return 0;
        }
        case 1003: {
            if (entry.size() > 15) return -56;
            // The accepted form is eight digits, a blank and six digits, as in "20240131 120000".
            // The length is tested first so that character 8 and the text from 9 on exist.
            if (entry.size() != 15 || entry[8] != ' ' || !AllDigits(entry.substr(0, 8)) || !AllDigits(entry.substr(9)))
                return -56;
            int y = std::stoi(entry.substr(0, 4)), m = std::stoi(entry.substr(4, 2)), d = std::stoi(entry.substr(6, 2));
            int h = std::stoi(entry.substr(9, 2)), mi = std::stoi(entry.substr(11, 2)), s = std::stoi(entry.substr(13, 2));
            if (y == 0 || m == 0 || d == 0) return -59;
            if (y < 1970 || y > 2038 || m > 12 || d > 31 || h > 23 || mi > 59 || s > 59) return -58;
            const std::int64_t secs = DaysFromCivil(y, m, d) * 86400 + h * 3600 + mi * 60 + s;
            // 1970-01-01 09:00:00 to 2038-01-19 03:14:07, whatever the zone.
            if (secs < kFirstSecond || secs > kLastSecond) return -58;
            v.date[0] = y; v.date[1] = m; v.date[2] = d; v.date[3] = h; v.date[4] = mi; v.date[5] = s;
            v.number = secs;
            std::snprintf(buf, sizeof buf, "%04d%02d%02d %02d%02d%02d", y, m, d, h, mi, s);
            normal = buf;
            return 0;
        }
        default:
            return -7;
    }
}

// Empty entries are kept, so entry i still belongs to directive i: "5,,7" gives "5", "" and "7".
// Empty text gives one empty entry, hence the result has at least one element.
std::vector<std::string> SplitEntries(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(',', from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return out;
}

// The runs of double-byte characters in text, in order.
std::vector<std::string> NationalRuns(const std::string& text) {
    // A lead byte takes the following byte with it, so that second byte is not taken for a
    // single-byte character. A lead byte at the very end has no partner and closes the run like
    // any other character.
    std::vector<std::string> runs;
    std::string run;
    for (std::size_t i = 0; i < text.size();) {
        if (IsNationalByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            run += text.substr(i, 2);
            i += 2;
        } else {
            if (!run.empty()) runs.push_back(run);
            run.clear();
            ++i;
        }
    }
    if (!run.empty()) runs.push_back(run);
    return runs;
}


// The end value of a rule typed without one: the largest value the item's
// digits hold (signed numbers with "+"), national items full of the largest
// full-width letter, the other items full of "z" (dates of "9").
std::string DefaultEndValue(int attribute, int digits, int decimals, int is_signed) {
    // Attributes outside this range get no default. The end text then stays empty, and a format
    // with directives fails in SplitStartEnd with -38.
    if (attribute < 1 || attribute > 28) return {};
    // Held at 0 because a negative count would turn into a huge length for std::string.
    const int n = std::max(digits - decimals, 0);
    if (attribute == 4 || (attribute >= 13 && attribute <= 27)) {
        // With 5 digits, 2 decimals and a sign this builds "+999.99".
        std::string end = (is_signed ? "+" : "") + std::string(n, '9');
        if (decimals > 0) end += "." + std::string(decimals, '9');
        return end;
    }
    if (attribute == 11 || attribute == 12) {
        std::string end;
        for (int i = 0; i < n; ++i) end += "\x82\x79";
        return end;
    }
    return std::string(n, attribute == 28 ? '9' : 'z');
}

// The tokens of a format: its texts between "'", empty ones left out.
std::vector<std::string> FormatTokens(const std::string& format) {
    // The format "'AB'%2S" gives "AB" and "%2S"; the empty piece before the first quote is
    // dropped. Since every quote splits, fixed text cannot contain one.
    std::vector<std::string> tokens;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = format.find('\'', from);
        std::string t = format.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!t.empty()) tokens.push_back(t);
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return tokens;
}

// How many variable directives and fixed texts a format of the item's kind
// may hold: -12 too many directives, -11 too many fixed texts.
int CheckPartCounts(int kind, int variable, int fixed) {
    // Dates, times and timestamps take one directive and nothing else. Directives in character and
    // national items are not limited by number here; Build limits them by length.
    const bool single = kind == 906 || kind == 1002 || kind == 1003;
    if (kind == 900 && variable > 1) return -12;
    if (kind == 900 && fixed > 1) return -11;
    if (kind == 904 && fixed > 3) return -11;
    if (kind == 905 && fixed > 1) return -11;
    if (single && variable > 1) return -12;
    if (single && fixed > 0) return -11;
    return 0;
}

bool HasSign(const std::string& entry) {
    return !entry.empty() && (entry[0] == '+' || entry[0] == '-');
}

// The start and end texts split into one entry per variable directive:
// -37/-38 missing, -13/-14 a wrong count, -49/-50 an entry too long, -15/-16
// a sign on an entry other than the first or on an unsigned item.
int SplitStartEnd(const ClFmtFile::Edit& e, int variable_specs, std::vector<std::string>* starts,
                    std::vector<std::string>* ends) {
    if (e.start.empty()) return -37;
    if (e.end.empty()) return -38;
    *starts = SplitEntries(e.start);
    *ends = SplitEntries(e.end);
    // A text of nothing but commas counts as missing, and this has to be asked before the entries
    // are counted: "," with two directives gives -37, although it splits into two entries.
    if (e.start.find_first_not_of(',') == std::string::npos) return -37;
    if (e.end.find_first_not_of(',') == std::string::npos) return -38;
    // With both counts equal to the number of directives, CheckNationalOrder and SetPartRanges can
    // use one index for both lists.
    if (static_cast<int>(starts->size()) != variable_specs) return -13;
    if (static_cast<int>(ends->size()) != variable_specs) return -14;
    for (std::size_t i = 0; i < starts->size(); ++i) {
        if ((*starts)[i].size() > 128) return -49;
        if (HasSign((*starts)[i]) && (i > 0 || !e.is_signed)) return -15;
    }
    for (std::size_t i = 0; i < ends->size(); ++i) {
        if ((*ends)[i].size() > 128) return -50;
        if (HasSign((*ends)[i]) && (i > 0 || !e.is_signed)) return -16;
    }
    return 0;
}

// The increment of a rule: its value scaled to the most decimals of any
// part, its direction (1 up, 2 down) and its digits without the sign.
struct Increment {
    Value value;
    int sign = 1;
    std::string digits;
};

// -20 when the text is not a number above 0 and at most 9 (judged by its
// value, not by how many digits it was typed with), then -18 when it is
// longer than the 23 characters the file's 24-byte field holds with its NUL.
int ParseIncrement(const std::string& text, int max_decs, Increment* inc) {
    inc->digits = text;
    inc->sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        inc->sign = text[0] == '-' ? 2 : 1;
        inc->digits.erase(0, 1);
    }
    // The value is in units of the last decimal, so the bound is scaled too: with two decimals
    // "0.5" is 50 and the limit is 900. AddDirective allows no more than 18 decimals, and 9 times
    // 10 to the 18th still fits 64 bits.
    std::int64_t scale = 1;
    for (int i = 0; i < max_decs; ++i) scale *= 10;
    // Passing the full text length as the integer digits lets leading zeros through, as in "007".
    // Any parse error, an empty text included, comes out as -20.
    if (NumericValue(inc->digits, 900, kMaxValueText, max_decs, inc->value) != 0 ||
        inc->value.number <= 0 || inc->value.number > 9 * scale)
        return -20;
    if (text.size() > kIncrementTextSize - 1) return -18;
    inc->value.sign = inc->sign;
    return 0;
}

// National entries must run in the increment's direction: -17 otherwise.
// A national item's first variable part compares its whole entries, a mixed
// item's national runs are compared run by run.
int CheckNationalOrder(const std::vector<Part>& parts, int kind, const std::vector<std::string>& starts,
                         const std::vector<std::string>& ends, int inc_sign) {
    // The comparison is strict, so an equal start and end fail in both directions. std::string
    // compares bytes as unsigned values, which orders double-byte characters by their codes.
    auto in_order = [inc_sign](const std::string& a, const std::string& z) {
        return inc_sign == 1 ? a < z : a > z;
    };
    if (!parts.empty() && kind == 905) {
        // Skips leading fixed text, since only a variable part has an entry to compare.
        std::size_t first = 0;
        while (first < parts.size() && !parts[first].variable) ++first;
        if (first < parts.size() && parts[first].rec.i32(item::kKind) == 905 &&
            !in_order(starts[0], ends[0]))
            return -17;
    }
    if (kind == 904) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // Runs are paired by position within each entry; runs left over on the longer side are
            // not compared.
            auto a = NationalRuns(starts[i]), z = NationalRuns(ends[i]);
            for (std::size_t k = 0; k < std::min(a.size(), z.size()); ++k)
                if (!in_order(a[k], z[k])) return -17;
        }
    }
    return 0;
}

// The width of a numeric part's range by the signs of its start, end and
// increment, with the progression code that names the case (0 for none).
std::int64_t NumericRangeWidth(const Value& start, const Value& end, int inc_sign, int* code) {
    const int ss = start.sign, es = end.sign;
    *code = 0;
    // The comma operator sets the code and then returns the difference. An end on the wrong side
    // gives a negative width: +10 to +5 upwards is -5, which SetPartRange refuses.
    if (ss == 1 && es == 1 && inc_sign == 1) return *code = 10, end.number - start.number;
    if (ss == 1 && es == 1 && inc_sign == 2) return *code = 11, start.number - end.number;
    // Numbers are magnitudes, so a range across zero adds them: +5 down to -3 is 3 + 5 = 8.
    // Between two negative values the operands swap: -10 up to -3 is 10 - 3 = 7. Combinations not
    // listed, such as plus to minus with an upward increment, give 0 and are refused as empty.
    if (ss == 1 && es == 2 && inc_sign == 2) return *code = 12, end.number + start.number;
    if (ss == 2 && es == 2 && inc_sign == 2) return *code = 20, end.number - start.number;
    if (ss == 2 && es == 2 && inc_sign == 1) return *code = 21, start.number - end.number;
    if (ss == 2 && es == 1 && inc_sign == 1) return *code = 22, end.number + start.number;
    return 0;
}

// One variable part's start and end entries: checked, stored in the part
// with the width of its range. -17 an empty range (or one running against
// the increment), -18 an increment wider than the range.
int SetPartRange(FmtItemRecord& part, const std::string& start_entry,
                   const std::string& end_entry, const Increment& inc, int max_decs,
                   std::int64_t* width_out) {
    Value sv, ev;
    std::string sn, en;
    if (int rc = CheckEntry(part, start_entry, sv, sn)) return rc;
    if (int rc = CheckEntry(part, end_entry, ev, en)) return rc;
    std::int64_t width = 0;
    const int kind = part.i32(item::kKind);
    if (kind == 900) {
        int code = 0;
        width = NumericRangeWidth(sv, ev, inc.sign, &code);
        part.set_i32(item::kProgression, code ? code : part.i32(item::kProgression));
    } else {
        width = inc.sign == 1 ? ev.number - sv.number : sv.number - ev.number;
    }
    // National parts are left out because a single character of a run may have the same start and
    // end, or even run backwards. CheckNationalOrder has judged the texts before this, and
    // BuildRule compares the increment with the widest national part.
    if (kind != 905) {
        if (width <= 0) return -17;
        std::int64_t scale = 1;
        // The increment is scaled to the most decimals of any part and the width only to this
        // part's own, so the width is raised to match. A width of 5 in a part without decimals
        // becomes 500 when another part has two, and an increment of "0.50" is then 50 against
        // 500.
        for (int d = 0; d < max_decs - part.i32(item::kDecDigits); ++d) scale *= 10;
        if (inc.value.number > width * scale) return -18;
    }
    // Only national parts can still be negative here; they are stored as having no range.
    if (width < 0) width = 0;
    // The same nine-digit split as in StoreValue, so a reader has to combine high * 1000000000 +
    // low.
    part.set_i32(item::kWidthLow, static_cast<std::int32_t>(width % kGroup));
    part.set_i32(item::kWidthHigh, static_cast<std::int32_t>(width / kGroup));
    StoreValue(part, item::kStart, sv);
    StoreValue(part, item::kEnd, ev);
    // The running value begins at the start value.
    StoreValue(part, item::kCurrent, sv);
    part.set_text(item::kStartText, 132, sn);
    part.set_text(item::kEndText, 132, en);
    *width_out = width;
    return 0;
}

// The widest variable part (its index, -1 when none) and its width.
struct Widest {
    int part = -1;
    // Lies below every stored width, so even a part of width 0 is chosen over none.
    std::int64_t width = -1;
};

// Every variable part with its entry; a national run spread over
// one-character parts shares one entry, two bytes a part (-19 an odd
// entry, -22 one of the wrong length or one entry too few).
int SetPartRanges(std::vector<Part>& parts, const std::vector<std::string>& starts,
                    const std::vector<std::string>& ends, const Increment& inc, int max_decs,
                    Widest* widest) {
    std::size_t entry = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].variable) continue;
        const int pk = parts[i].rec.i32(item::kKind);
        std::size_t first = i, last = i;
        // Neighbouring parts of one group came from one directive and use up one entry together.
        // For "%2N" first and last span two parts.
        while (last + 1 < parts.size() && parts[last + 1].variable &&
               parts[last + 1].group == parts[i].group)
            ++last;
        if (entry >= starts.size()) return -22;
        const std::string& s_entry = starts[entry];
        const std::string& e_entry = ends[entry];
        ++entry;
        // An unsigned number that opens the format gets its own code for a sign, before the entry
        // is parsed.
        if (i == 0 && (pk == 901 || pk == 903) && (HasSign(s_entry) || HasSign(e_entry))) return -46;
        const std::size_t n = last - first + 1;
        if (n > 1) {
            if (s_entry.size() % 2 || e_entry.size() % 2) return -19;
            if (s_entry.size() != 2 * n || e_entry.size() != 2 * n) return -22;
        }
        for (std::size_t k = first; k <= last; ++k) {
            // Part k takes its own two bytes: for the third part of a run that is offset 4. A part
            // standing alone takes the whole entry.
            std::string se = n > 1 ? s_entry.substr(2 * (k - first), 2) : s_entry;
            std::string ee = n > 1 ? e_entry.substr(2 * (k - first), 2) : e_entry;
            std::int64_t width = 0;
            if (int rc = SetPartRange(parts[k].rec, se, ee, inc, max_decs, &width)) return rc;
            // The strict comparison leaves the first of several equally wide parts in place, so
            // the increment applies to the leftmost.
            if (width > widest->width) {
                widest->width = width;
                widest->part = static_cast<int>(k);
            }
        }
        // Moves to the end of the run, or its remaining parts would each claim another entry.
        i = last;
    }
    return 0;
}

// What building a rule's parts leaves for the column: the increment as
// stored and as text, and the widest part counted from 1 (0 for none).
struct RuleRange {
    Increment increment;
    int widest_part = 0;
    bool ranged = false;  // the format has variable directives
};

// Builds the parts of a format and, when it has variable directives, their
// ranges from the start, end and increment texts.
int BuildRule(Builder& b, const std::vector<std::string>& tokens, const ClFmtFile::Edit& e,
               int kind, int variable, RuleRange* out) {
    // Build must come first: it fills variable_specs, against which the entries are counted, and
    // the decimals that set the scale of the increment.
    if (int rc = b.Build(tokens)) return rc;
    // A format of fixed text alone is complete here; start, end and increment are not looked at.
    if (variable == 0) return 0;
    std::vector<std::string> starts, ends;
    if (int rc = SplitStartEnd(e, b.variable_specs, &starts, &ends)) return rc;
    int max_decs = 0;
    // One common scale for all parts: with "%3U" and "%2.2U" the increment is held in hundredths.
    for (const Part& p : b.parts) max_decs = std::max(max_decs, p.rec.i32(item::kDecDigits));
    Increment inc;
    if (int rc = ParseIncrement(e.increment, max_decs, &inc)) return rc;
    const char s0 = starts[0].empty() ? 0 : starts[0][0], e0 = ends[0].empty() ? 0 : ends[0][0];
    // Catches only a typed "+" start. A start without a sign is plus as well, and its empty range
    // is refused in SetPartRange with the same code.
    if (e.is_signed && s0 == '+' && e0 == '-' && inc.sign == 1) return -17;
    if (int rc = CheckNationalOrder(b.parts, kind, starts, ends, inc.sign)) return rc;
    Widest widest;
    if (int rc = SetPartRanges(b.parts, starts, ends, inc, max_decs, &widest)) return rc;
    // This check waits until all parts are known, because single characters of a national run may
    // have width 0 while another one carries the range.
    if (widest.part >= 0 && b.PartKind(static_cast<std::size_t>(widest.part)) == 905 &&
        inc.value.number > widest.width)
        return -17;
    out->increment = inc;
    // Counted from 1 for the column record, so the -1 for none becomes 0.
    out->widest_part = widest.part + 1;
    out->ranged = true;
    return 0;
}

// The column record and parts of a format rule; the record keeps the digits
// as given (a mixed item's rule is built with its length when they are 0).
std::unique_ptr<ClFmtColInf> FormatColumn(const ClFmtColInf* existing, const ClFmtFile::Edit& e,
                                           int given_digits, const std::vector<Part>& parts,
                                           int variable, int widest_part,
                                           const std::array<char, 52>& increment) {
    auto c = std::make_unique<ClFmtColInf>();
    // Starting from the old record keeps the fields that are not set below. A column without
    // parts, such as a deleted one, starts from a new record instead.
    if (existing && !existing->items.empty()) c->record = existing->record;
    FmtColumnRecord& r = c->record;
    r.set_i32(col::kItemCount, static_cast<std::int32_t>(parts.size()));
    r.set_i32(col::kNumber, e.column);
    r.set_i32(col::kEndAction, e.end_action);
    // Type 2 marks a format rule; SetInitialRule writes 1 and DeleteRule 0.
    r.set_i32(col::kGenType, 2);
    r.set_i32(col::kReference, 0);
    r.set_i32(col::kAttribute, e.attribute);
    r.set_i32(col::kSigned, e.is_signed);
    r.set_i32(col::kLength, e.length);
    r.set_i32(col::kDigits, given_digits);
    r.set_i32(col::kDecimals, e.decimals);
    r.set_i32(col::kCustom, e.custom);
    r.set_text(col::kFormat, 256, e.format);
    r.set_text(col::kIncrementText, kIncrementTextSize, variable ? e.increment : "");
    // Copies the complete value descriptor. SetFormatRule clears it before the final build, so a
    // format without directives stores zeros.
    std::memcpy(r.data() + col::kIncrement, increment.data(), 52);
    r.set_i32(col::kWidestPart, variable ? widest_part : 0);
    for (const Part& p : parts) {
        auto part = std::make_unique<ClFmtItemInf>();
        part->record = p.rec;
        const int pk = p.rec.i32(item::kKind);
        // The part first shows its fixed text or its normalised start value.
        part->current_text = pk == item::kFixedPart ? p.rec.text(item::kFixedText, 132)
                                                    : p.rec.text(item::kStartText, 132);
        c->items.push_back(std::move(part));
    }
    return c;
}

}  // namespace

// Loads a column's rule into edit: 1 when loaded, 0 when the column has no rule, -68 when no level
// is current. In the last two cases edit stays as it was.
int ClFmtFile::SelectColumn(int column) {
    if (!GetCurrentLevel()) return -68;
    ClFmtColInf* c = GetColumn(column);
    if (!c || c->items.empty()) return 0;
    const FmtColumnRecord& r = c->record;
    edit.column = r.i32(col::kNumber);
    edit.attribute = r.i32(col::kAttribute);
    edit.is_signed = r.i32(col::kSigned);
    edit.length = r.i32(col::kLength);
    edit.digits = r.i32(col::kDigits);
    edit.decimals = r.i32(col::kDecimals);
    edit.end_action = r.i32(col::kEndAction);
    edit.gen_type = r.i32(col::kGenType);
    edit.reference = r.i32(col::kReference);
    edit.custom = r.i32(col::kCustom);
    edit.format = r.text(col::kFormat, 256);
    edit.increment = r.text(col::kIncrementText, kIncrementTextSize);
    // In call mode 3 the start and end texts already in edit are kept; otherwise they are put
    // together again from the parts.
    if (call_mode != 3) {
        edit.start.clear();
        edit.end.clear();
        for (const auto& p : c->items) {
            const int kind = p->record.i32(item::kKind);
            if (kind == item::kFixedPart || kind == 0) continue;
            // Reverses the cutting done by SetPartRanges: a national part marked 0 is appended to
            // the entry before it without a comma, so the parts of "%3N" form one entry again.
            const bool continues = kind == item::kNationalPart && p->record.i32(item::kSeparator) == 0;
            if (!edit.start.empty() && !continues) edit.start += ',';
            if (!edit.end.empty() && !continues) edit.end += ',';
            edit.start += p->record.text(item::kStartText, 132);
            edit.end += p->record.text(item::kEndText, 132);
        }
    }
    return 1;
}

// Gives a column a plain rule with one part and an increment of 1. A new column is held in created
// and joins the level only as the last step, so running out of memory earlier adds nothing to the
// level. An existing column is changed in place.
int ClFmtFile::SetInitialRule(int column, int attribute, int length, int digits, int decimals,
                              int is_signed) try {
    ClFmtLvlInf* lvl = GetCurrentLevel();
    if (!lvl) return -68;
    ClFmtColInf* c = GetColumn(column);
    std::unique_ptr<ClFmtColInf> created;
    if (!c) {
        created = std::make_unique<ClFmtColInf>();
        c = created.get();
    }
    // Tells the caller that a rule was overwritten; the flag is only set here and not cleared.
    if (!c->items.empty()) edit.replaced = 1;
    c->items.clear();
    auto p = std::make_unique<ClFmtItemInf>();
    p->record.set_i32(item::kPart, 1);
    p->record.set_i32(item::kProgression, is_signed);
    p->record.set_i32(item::kLength, length);
    p->record.set_i32(item::kIntDigits, digits - decimals);
    p->record.set_i32(item::kDecDigits, decimals);
    c->items.push_back(std::move(p));
    FmtColumnRecord& r = c->record;
    r.set_i32(col::kNumber, column);
    r.set_i32(col::kEndAction, 0);
    r.set_i32(col::kGenType, 1);
    r.set_i32(col::kReference, 0);
    r.set_i32(col::kAttribute, attribute);
    r.set_i32(col::kSigned, is_signed);
    r.set_i32(col::kLength, length);
    r.set_i32(col::kDigits, digits);
    r.set_i32(col::kDecimals, decimals);
    r.set_text(col::kIncrementText, 24, "1");
    r.set_i32(col::kIncrement + vd::kSign, 1);
    r.set_i32(col::kIncrement + vd::kLow, 1);
    r.set_i32(col::kItemCount, 1);
    r.set_i32(col::kWidestPart, 1);
    // Clears the deleted mark alone and leaves the other state bits, so a deleted column comes
    // back into use.
    c->state &= static_cast<unsigned char>(~ClFmtColInf::kDeleted);
    if (created) lvl->columns.push_back(std::move(created));
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

// Gives a column a copy of another column's rule. The referenced column must have a rule of its
// own, or the result is -36 and nothing has changed.
int ClFmtFile::SetReferenceRule(int column, int referenced) try {
    ClFmtLvlInf* lvl = GetCurrentLevel();
    if (!lvl) return -68;
    ClFmtColInf* from = GetColumn(referenced);
    if (!from || from->items.empty()) return -36;
    ClFmtColInf* c = GetColumn(column);
    std::unique_ptr<ClFmtColInf> created;
    if (!c) {
        created = std::make_unique<ClFmtColInf>();
        c = created.get();
        c->record.set_i32(col::kNumber, column);
        // A new column describes itself from edit, because the copies below leave out attribute,
        // sign, length, digits and decimals.
        c->record.set_i32(col::kAttribute, edit.attribute);
        c->record.set_i32(col::kSigned, edit.is_signed);
        c->record.set_i32(col::kLength, edit.length);
        c->record.set_i32(col::kDigits, edit.digits);
        c->record.set_i32(col::kDecimals, edit.decimals);
    }
    if (!c->items.empty()) edit.replaced = 1;
    // Assigned and not merged, so a deleted mark goes away together with all other bits.
    c->state = ClFmtColInf::kByReference;
    FmtColumnRecord& r = c->record;
    const FmtColumnRecord& s = from->record;
    // Source and target records share one layout, so each field is copied as bytes at the same
    // offset. The sizes must match the field widths: 4 for an integer, 52 for the value
    // descriptor.
    auto copy = [&](std::size_t at, std::size_t size) { std::memcpy(r.data() + at, s.data() + at, size); };
    copy(col::kGenType, 4);
    copy(col::kEndAction, 4);
    copy(col::kIncrementText, 24);
    copy(col::kIncrement, 52);
    copy(col::kWidestPart, 4);
    copy(col::kCustom, 4);
    copy(col::kFormat, 256);
    copy(col::kEnumPath, 268);
    copy(col::kItemCount, 4);
    std::vector<std::unique_ptr<ClFmtItemInf>> parts;
    // Each column owns its parts, so they are duplicated. A later change to the referenced
    // column's parts does not reach this one.
    for (const auto& p : from->items) parts.push_back(std::make_unique<ClFmtItemInf>(*p));
    c->items = std::move(parts);
    if (created) lvl->columns.push_back(std::move(created));
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int ClFmtFile::DeleteRule(int column) {
    ClFmtColInf* c = GetColumn(column);
    if (!c || c->items.empty()) return -36;
    c->items.clear();
    // The column stays in its level as a marked entry without parts. SelectColumn then reports it
    // as having no rule, and setting a new rule clears the mark.
    c->state = ClFmtColInf::kDeleted;
    c->record.set_i32(col::kGenType, 0);
    c->record.set_i32(col::kItemCount, 0);
    return 0;
}

int ClFmtFile::SetFormatRule(int column, int attribute, int length, int digits, int decimals,
                             int is_signed) try {
    ClFmtLvlInf* lvl = GetCurrentLevel();
    if (!lvl) return -68;
    // Checks and defaults work on a copy, so a refused format leaves edit unchanged.
    Edit e = edit;
    e.column = column;
    e.attribute = attribute;
    e.length = length;
    e.digits = digits;
    e.decimals = decimals;
    e.is_signed = is_signed;
    const int kind = DefaultKind(attribute);
    if (kind < 0) return kind;
    // Build measures a character item against its digits, so a missing count is replaced by the
    // length. FormatColumn still receives the digits as given.
    if (kind == 904 && e.digits == 0) e.digits = e.length;
    // Filled in only after the digits are settled, since the default is as long as they are.
    if (e.end.empty()) e.end = DefaultEndValue(attribute, e.digits, e.decimals, is_signed);

    const std::vector<std::string> tokens = FormatTokens(e.format);
    if (tokens.empty()) return -35;
    int fixed = 0;
    for (const std::string& t : tokens) fixed += t[0] == '%' ? 0 : 1;
    // Counts "%" signs, one for each directive. The number is needed before Build, which refuses
    // signs in fixed numeric text when directives are present.
    e.variable_parts = static_cast<int>(std::count(e.format.begin(), e.format.end(), '%'));
    const int variable = e.variable_parts;
    if (int rc = CheckPartCounts(kind, variable, fixed)) return rc;

    // A successful build keeps its increment (the text as typed) and widest part.
    auto run = [&](Builder& b) -> int {
        RuleRange range;
        // The increment and widest part are taken over only from a build that succeeded and has a
        // range.
        if (int rc = BuildRule(b, tokens, e, kind, variable, &range)) return rc;
        if (!range.ranged) return 0;
        widest_part_ = range.widest_part;
        Record<608> incr;
        StoreValue(incr, 0, range.increment.value);
        std::memcpy(increment_.data(), incr.data(), 52);
        return 0;
    };
    // A mixed item is first checked with its national runs kept whole.
    if (kind == 904) {
        Builder scratch{e, kind, true, {}, 0};
        if (int rc = run(scratch)) return rc;
    }
    Builder b{e, kind, false, {}, 0};
    // The check pass may have set both members, and so may an earlier rule. They are cleared after
    // it so that a format without directives does not inherit them.
    widest_part_ = 0;
    increment_.fill(0);
    if (int rc = run(b)) return rc;

    ClFmtColInf* existing = GetColumn(column);
    auto c = FormatColumn(existing, e, digits, b.parts, variable, widest_part_, increment_);
    edit.variable_parts = variable;
    if (existing) {
        const bool had = !existing->items.empty();
        // The column object stays and only its contents are replaced, so pointers to it remain
        // valid.
        existing->record = c->record;
        existing->items = std::move(c->items);
        existing->state &= static_cast<unsigned char>(~ClFmtColInf::kDeleted);
        if (had) edit.replaced = 1;
    } else {
        lvl->columns.push_back(std::move(c));
    }
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
} catch (const std::out_of_range&) {
    return -8;
}

}  // namespace testfill
