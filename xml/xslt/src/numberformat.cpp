// format-number(): the patterns of xsl:decimal-format and the writing of a
// number by one.
//
// A pattern is a positive sub-pattern, optionally followed by the pattern
// separator and a negative one: each a prefix, a number part (digit,
// zero-digit, grouping and decimal separators, "E" and zero-digits for an
// exponent) and a suffix. Only the positive number part counts digits; the
// negative sub-pattern gives its prefix and suffix. Without one, negative
// numbers take the positive prefix followed by the minus sign. Digits come
// from the fixed-point expansion of the double and round half up; they are
// always written as ASCII digits.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "styleproc/stylesheet.h"

namespace RAVAZ {

namespace {

// Appends one character, as a surrogate pair beyond U+FFFF.
void append(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // For U+1F600 the offset is 0xF600: its high bits 0x3D give D83D and its low ten bits
        // 0x200 give DE00.
        out += static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff));
    }
}

// The characters of a text; half a pair stays the unit it is.
std::u32string codePoints(std::u16string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the end of the
        // text is kept alone. append later writes such a unit back unchanged, since it is below
        // 0x10000.
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
            text[i + 1] <= 0xdfff) {
            out += static_cast<char32_t>(0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00));
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Raises error 8201 with the given detail as an added message. Callers rely on it not returning:
// parse goes on as if the checked condition held.
[[noreturn]] void badPattern(int detail) {
    XSLTException e(8201);
    e.addMessage(detail);
    throw e;
}

// Holds one parsed pattern and a digit buffer that is refilled for each number. parse must run
// before format, and once per object, since its counters add up and are not reset. format then
// loads the digits with setDigits, and plainPart or exponentPart rounds and writes them.
class Formatter {
  public:
    explicit Formatter(const DecimalFormat& f) : m_f(f) {}

    // A small state machine over prefix, number and suffix, run a second time after the pattern
    // separator with negative set. Literal characters gather in text, which is moved to the right
    // member when a phase ends.
    void parse(std::u16string_view pattern) {
        // Read by characters, so that a symbol beyond U+FFFF is one.
        const std::u32string p = codePoints(pattern);
        enum { kPrefix, kNumber, kSuffix } phase = kPrefix;
        bool negative = false, fraction = false, fractionDigit = false, integerZero = false;
        std::u16string text;
        // The sign itself stays in the literal text. Only the positive sub-pattern scales the
        // number, and a second percent or per-mille sign there is refused, whether in the prefix
        // or the suffix.
        auto multiplier = [&](char32_t c) {
            append(text, c);
            if (negative) return;
            if (m_multiplier != 1) badPattern(8267);
            m_multiplier = c == m_f.percent ? 100 : 1000;
        };
        // Copies what stands between two apostrophes without giving any symbol its meaning, and
        // leaves i on the closing one so that the loop steps past it. Two apostrophes in a row add
        // nothing.
        auto quoted = [&](std::size_t& i) {
            const std::size_t close = p.find(U'\'', i + 1);
            if (close == std::u32string::npos) badPattern(8273);
            for (std::size_t k = i + 1; k < close; ++k) append(text, p[k]);
            i = close;
        };
        for (std::size_t i = 0; i < p.size(); ++i) {
            const char32_t c = p[i];
            if (phase == kPrefix) {
                if (c == m_f.percent || c == m_f.perMille) {
                    multiplier(c);
                } else if (c == m_f.digit || c == m_f.zeroDigit || c == m_f.groupingSeparator) {
                    (negative ? m_negativePrefix : m_positivePrefix) = text;
                    text.clear();
                    phase = kNumber;
                    // The character belongs to the number part, so it is read again in the new
                    // phase. At i == 0 the unsigned index wraps round and the loop's ++i brings it
                    // back to 0.
                    --i;
                } else if (c == m_f.patternSeparator) {
                    // The prefix ran into a separator before any number part began, so this
                    // sub-pattern has no digits to write and is refused.
                    badPattern(8268);
                } else if (c == u'\'') {
                    quoted(i);
                } else {
                    append(text, c);
                }
            } else if (phase == kNumber) {
                // Symbols of the negative number part are passed over without being counted; the
                // first other character opens the negative suffix and is read again there.
                if (negative) {
                    if (c == m_f.decimalSeparator || c == m_f.groupingSeparator || c == u'E' ||
                        c == m_f.zeroDigit || c == m_f.digit)
                        continue;
                    phase = kSuffix;
                    --i;
                } else if (c == m_f.decimalSeparator) {
                    if (fraction) badPattern(8269);
                    fraction = true;
                } else if (c == m_f.groupingSeparator) {
                    // Each separator restarts the count of integer digits that follow it, so the
                    // last one sets the group size: "#,##0" and "#,##,##0" both give 3.
                    m_grouping = 0;
                } else if (c == u'E') {
                    m_exponent = true;
                    // An exponent needs at least one zero-digit. The whole run is consumed here so
                    // that its zeros are not counted as integer or fraction digits; "E00" sets
                    // m_minExponent to 2.
                    if (i + 1 >= p.size() || p[i + 1] != m_f.zeroDigit) badPattern(8270);
                    while (i + 1 < p.size() && p[i + 1] == m_f.zeroDigit) {
                        ++m_minExponent;
                        ++i;
                    }
                } else if (c == m_f.zeroDigit) {
                    if (fraction) {
                        // Required fraction digits must come before optional ones: "0.0#" is
                        // accepted and "0.#0" is refused. In the integer part the order is the
                        // reverse, so "#0" is accepted and "0#" is refused.
                        if (fractionDigit) badPattern(8271);
                        ++m_minFraction;
                    } else {
                        ++m_minInteger;
                        integerZero = true;
                        if (m_grouping >= 0) ++m_grouping;
                    }
                } else if (c == m_f.digit) {
                    if (fraction) {
                        ++m_optFraction;
                        fractionDigit = true;
                    } else {
                        if (integerZero) badPattern(8272);
                        ++m_optInteger;
                        if (m_grouping >= 0) ++m_grouping;
                    }
                } else if (c == m_f.patternSeparator) {
                    // The separator follows the number part directly, so the positive suffix is
                    // empty. text is empty too, having been cleared on entering the number, and
                    // can start the negative prefix.
                    m_positiveSuffix.clear();
                    negative = true;
                    phase = kPrefix;
                } else {
                    phase = kSuffix;
                    --i;
                }
            } else {
                if (c == m_f.percent || c == m_f.perMille) {
                    multiplier(c);
                } else if (c == m_f.patternSeparator && !negative) {
                    // Only the first pattern separator splits the pattern; one inside the negative
                    // suffix falls through to the last branch and is kept as a literal character.
                    m_positiveSuffix = text;
                    text.clear();
                    negative = true;
                    phase = kPrefix;
                } else if (c == u'\'') {
                    quoted(i);
                } else {
                    append(text, c);
                }
            }
        }
        if (!negative) {
            if (phase == kPrefix) {
                m_positivePrefix = text;
            } else {
                // Without a negative sub-pattern both signs share the suffix, and the minus sign
                // goes after the prefix: -5 by "$0" becomes "$-5".
                m_positiveSuffix = m_negativeSuffix = text;
                m_negativePrefix = m_positivePrefix;
                append(m_negativePrefix, m_f.minusSign);
            }
        } else if (phase != kPrefix) {
            m_negativeSuffix = text;
        }
    }

    std::u16string format(double x) {
        if (std::isnan(x)) return m_f.nan;
        const double y = x * m_multiplier;
        // Tested after scaling, because a finite x near the top of the range can overflow when
        // multiplied by 100 or 1000, and setDigits needs a finite value.
        if (std::isinf(y)) return m_f.infinity;
        const bool negative = std::signbit(y);
        // Without an exponent, digits after the one that decides the
        // rounding of the last fraction digit change nothing.
        setDigits(std::fabs(y), m_exponent ? SIZE_MAX : m_optFraction + m_minFraction + 1);
        std::u16string out = negative ? m_negativePrefix : m_positivePrefix;
        if (m_exponent)
            exponentPart(out);
        else
            plainPart(out);
        out += negative ? m_negativeSuffix : m_positiveSuffix;
        return out;
    }

  private:
    // The digits of v, at most `fractionDigits` of them after the point
    // (fewer where the expansion ends sooner).
    void setDigits(double v, std::size_t fractionDigits) {
        m_digits.clear();
        // Zero has no leading set bit to work from, so it is given directly as one integer digit.
        if (v == 0) {
            m_digits.push_back(0);
            m_integerCount = 1;
            return;
        }
        // v = mantissa * 2^-shift. Its decimal expansion ends after as many
        // fraction digits as its lowest set bit lies below the units.
        int exponent = 0;
        const double fraction = std::frexp(v, &exponent);
        // frexp returns a fraction from 0.5 up to but not including 1, and a double has at most 53
        // significant bits, so scaling by 2^53 gives a whole number and the cast loses nothing.
        auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = 53 - exponent;
        // The mantissa is below 2^53, so shifting it left by up to 11 stays within 64 bits. With a
        // shift of at most 124 the remainder is below 2^124, and ten times that is still below
        // 2^128.
        if (shift >= -11 && shift <= 124) {
            exactDigits(mantissa, shift, fractionDigits);
            dropTrailingZeros();
            return;
        }
        // Very large or very small: printing no more digits than the
        // expansion has (at most 340) gives them exactly.
        const int lowest = exponent - 53 + std::countr_zero(mantissa);
        const int precision = lowest >= 0 ? 0 : std::min(340, -lowest);
        char buffer[700];
        std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
        m_integerCount = 0;
        bool point = false;
        for (const char* p = buffer; *p; ++p) {
            if (*p == '.') {
                point = true;
            } else if (*p >= '0' && *p <= '9') {
                m_digits.push_back(static_cast<unsigned char>(*p - '0'));
                if (!point) ++m_integerCount;
            }
        }
        dropTrailingZeros();
    }

    // The digits of mantissa * 2^-shift (-11 <= shift <= 124), as printf
    // writes them with every fraction digit (up to the limit): the integer
    // part fits 64 bits and the fraction times ten fits 128, so each fraction
    // digit is one multiplication. Most numbers a stylesheet formats take this way, which
    // is many times faster than the library's big-number printing.
    void exactDigits(std::uint64_t mantissa, int shift, std::size_t fractionDigits) {
        using Wide = unsigned __int128;
        std::uint64_t integer = 0;
        Wide rest = 0;
        if (shift <= 0) {
            integer = mantissa << -shift;
        } else {
            // Shifting a 64-bit value by 64 or more is undefined, hence the test. The mantissa is
            // then smaller than one unit, so the integer part is 0 and all of it is fraction.
            integer = shift < 64 ? mantissa >> shift : 0;
            rest = shift < 64 ? mantissa & ((std::uint64_t{1} << shift) - 1) : mantissa;
        }
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, integer).ptr;
        for (const char* p = buffer; p != end; ++p)
            m_digits.push_back(static_cast<unsigned char>(*p - '0'));
        m_integerCount = m_digits.size();
        if (shift <= 0) return;
        const Wide mask = (Wide{1} << shift) - 1;
        // After multiplying by ten, the bits above shift are the next digit and the mask keeps the
        // remainder. For 0.75 this gives 7, leaving one half, then 5, leaving zero, which ends the
        // loop.
        for (std::size_t k = 0; rest != 0 && k < fractionDigits; ++k) {
            rest *= 10;
            m_digits.push_back(static_cast<unsigned char>(rest >> shift));
            rest &= mask;
        }
    }

    // Leaves m_integerCount alone; callers adjust it themselves when the new digits belong to the
    // integer part.
    void pushFront(std::size_t count, unsigned char digit) {
        m_digits.insert(m_digits.begin(), count, digit);
    }

    // Stops at the integer part, whose zeros hold places: 100 must keep both of its zeros.
    void dropTrailingZeros() {
        while (m_digits.size() > m_integerCount && m_digits.back() == 0) m_digits.pop_back();
    }

    // Adds one at position k and carries leftwards. When the carry leaves the first digit, a new
    // leading 1 is inserted and the integer part grows by one, as 9.99 kept to one fraction digit
    // turns into 10.
    void roundUpAt(std::size_t k) {
        for (;;) {
            if (++m_digits[k] < 10) return;
            m_digits[k] = 0;
            if (k == 0) {
                pushFront(1, 1);
                ++m_integerCount;
                return;
            }
            --k;
        }
    }

    // Keeps `keep` fraction digits, rounding half up.
    void roundFraction(std::size_t keep) {
        if (m_digits.size() <= m_integerCount + keep) return;
        // Only the first dropped digit decides, which is why format asks setDigits for just one
        // digit beyond the limit: 0.125 kept to two digits sees the 5 and becomes 0.13.
        const bool up = m_digits[m_integerCount + keep] >= 5;
        m_digits.resize(m_integerCount + keep);
        if (up) {
            if (m_integerCount + keep == 0) {
                pushFront(1, 1);
                ++m_integerCount;
            } else {
                roundUpAt(m_integerCount + keep - 1);
            }
        }
        dropTrailingZeros();
    }

    void integerDigits(std::u16string& out, std::size_t count) const {
        for (std::size_t i = 0; i < count; ++i) {
            // Groups are counted from the right: with 7 digits and a size of 3, separators go
            // before indexes 1 and 4, as in 1,234,567. A size of -1 or 0 writes none.
            if (m_grouping > 0 && i > 0 && (count - i) % static_cast<std::size_t>(m_grouping) == 0)
                append(out, m_f.groupingSeparator);
            out += static_cast<char16_t>(u'0' + (i < m_digits.size() ? m_digits[i] : 0));
        }
    }

    void plainPart(std::u16string& out) {
        const std::size_t max = m_optFraction + m_minFraction;
        // Rounding comes before the zero padding, since a carry can lengthen the integer part and
        // so reduce the zeros needed.
        roundFraction(max);
        if (m_integerCount < m_minInteger) {
            pushFront(m_minInteger - m_integerCount, 0);
            m_integerCount = m_minInteger;
        }
        integerDigits(out, m_integerCount);
        if (max == 0) return;
        std::size_t f = m_digits.size() - m_integerCount;
        for (; f < m_minFraction; ++f) m_digits.push_back(0);
        // With no fraction digit left the decimal separator is dropped too: 3 by "0.##" is "3",
        // while "0.0#" pads it to "3.0".
        if (f == 0) return;
        append(out, m_f.decimalSeparator);
        for (std::size_t i = m_integerCount; i < m_digits.size(); ++i)
            out += static_cast<char16_t>(u'0' + m_digits[i]);
    }

    // Moves the decimal point by changing m_integerCount and balances each move in e, so that the
    // digits times ten to the power e keep their value until rounding.
    void exponentPart(std::u16string& out) {
        const std::size_t max = m_optFraction + m_minFraction;
        const std::size_t maxInteger = m_optInteger + m_minInteger;
        long e = 0;
        std::size_t k = 0;
        while (k < m_digits.size() && m_digits[k] == 0) ++k;
        if (k < m_digits.size()) {
            if (k >= m_integerCount) {
                // Leading zeros are removed so that the first significant digit becomes the
                // integer part. 0.00123 has k = 3 and one integer digit, so e = 1 - 3 - 1 = -3 and
                // the digits read 1.23.
                e = static_cast<long>(m_integerCount) - static_cast<long>(k) - 1;
                m_integerCount = k + 1;
            }
            m_digits.erase(m_digits.begin(), m_digits.begin() + static_cast<std::ptrdiff_t>(k));
            m_integerCount -= k;
        }
        if (max == 0) roundFraction(0);
        const long length = static_cast<long>(m_integerCount);
        // Surplus integer digits move into the fraction: 12345 by "0.00E0" keeps one and adds 4 to
        // e. Too few are made up by shifting the other way: 5 by "000.0E0" becomes 500 with e =
        // -2. Counts in between stay as they are.
        if (m_integerCount > m_minInteger && m_integerCount > maxInteger) {
            m_integerCount = maxInteger;
            e += length - static_cast<long>(maxInteger);
        } else if (m_integerCount <= m_minInteger) {
            m_integerCount = m_minInteger;
            e += length - static_cast<long>(m_minInteger);
        }
        if (max > 0 && m_digits.size() > m_integerCount + max) {
            const std::size_t before = m_integerCount;
            roundFraction(max);
            // A carry can add an integer digit beyond the pattern's limit. 9.999 by "0.00E0"
            // rounds to 10, so the point moves back, e rises by 1, and the zero that is now a
            // fraction digit is dropped, giving 1.00E1.
            if (m_integerCount > before && m_integerCount > maxInteger) {
                e += static_cast<long>(m_integerCount - maxInteger);
                m_integerCount = maxInteger;
                dropTrailingZeros();
            }
        }
        integerDigits(out, m_integerCount);
        if (max > 0) {
            // m_integerCount can exceed the digits held, as with 500 made from a single 5, so the
            // sizes are compared first to keep the unsigned subtraction from wrapping.
            const std::size_t f =
                m_digits.size() > m_integerCount ? m_digits.size() - m_integerCount : 0;
            if (f > m_minFraction) {
                append(out, m_f.decimalSeparator);
                for (std::size_t i = 0; i < f && i < max; ++i)
                    out += static_cast<char16_t>(u'0' + m_digits[m_integerCount + i]);
            } else if (f > 0 || m_minFraction > 0) {
                append(out, m_f.decimalSeparator);
                for (std::size_t i = 0; i < m_minFraction; ++i)
                    out += static_cast<char16_t>(u'0' + (i < f ? m_digits[m_integerCount + i] : 0));
            }
        }
        out += u'E';
        if (e < 0) append(out, m_f.minusSign);
        std::string digits = std::to_string(e < 0 ? -e : e);
        // The minimum only pads: an exponent of 4 by "E00" is written 04, and a longer one is
        // written in full.
        for (std::size_t i = digits.size(); i < m_minExponent; ++i) out += u'0';
        for (char c : digits) out += static_cast<char16_t>(c);
    }

    // Held by reference, so the decimal format must outlive the Formatter.
    const DecimalFormat& m_f;
    std::u16string m_positivePrefix, m_positiveSuffix, m_negativePrefix, m_negativeSuffix;
    // The opt counts come from the digit symbol and the min counts from the zero-digit, both from
    // the positive sub-pattern; an opt and min pair added together is the most digits that part
    // allows.
    std::size_t m_optInteger = 0, m_minInteger = 0, m_optFraction = 0, m_minFraction = 0;
    int m_grouping = -1;
    int m_multiplier = 1;
    bool m_exponent = false;
    std::size_t m_minExponent = 0;
    // Decimal digits, most significant first.
    std::vector<unsigned char> m_digits;
    // How many digits, from the front of m_digits, stand before the decimal point. Code that
    // inserts or removes leading digits must keep it in step.
    std::size_t m_integerCount = 0;
};

}  // namespace

bool DecimalFormat::sameSymbols(const DecimalFormat& o) const {
    return decimalSeparator == o.decimalSeparator && groupingSeparator == o.groupingSeparator &&
           percent == o.percent && perMille == o.perMille && zeroDigit == o.zeroDigit &&
           digit == o.digit && patternSeparator == o.patternSeparator && minusSign == o.minusSign &&
           infinity == o.infinity && nan == o.nan;
}

// The pattern is parsed afresh on each call, before the number is looked at, so a bad pattern
// throws even for NaN. With the usual symbols, 1234.5 by "#,##0.00" gives "1,234.50".
std::u16string formatNumberPattern(double number, std::u16string_view pattern,
                                   const DecimalFormat& format) {
    Formatter f(format);
    f.parse(pattern);
    return f.format(number);
}

}  // namespace RAVAZ
