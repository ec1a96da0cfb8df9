// xsl:number: counting the current node's place and writing numbers by a
// format.
//
// A format is a prefix (its leading run of characters that are neither
// letters nor digits), then format tokens with separators between them,
// then a suffix (its trailing run). Each number takes the token at its
// place, the last one when there are more numbers than tokens, and the
// separator before that token ("." when the format has one token). Tokens:
// "1" with leading zeros for the least number of digits, and full-width "1"
// with full-width zeros; a token that begins with "A", "a", "I", "i",
// katakana A or katakana I takes that sequence whatever follows ("ii" is
// roman, "Ab" upper-case letters); any other token is taken as "1". 0 has no
// letter or kana: it is written in digits.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "instructions.h"
#include "styleproc/result.h"
#include "transform.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using View = std::u16string_view;

View view(const CVovidString& s) {
    return View(s.getBuffer(), s.length());
}

const char16_t kKatakana[] =
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン";
const char16_t kIroha[] =
    u"イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセ"
    u"ス";

struct UnitRange {
    char16_t first, last;
};
constexpr UnitRange kAlphanumeric[] = {
#include "alnum_ranges.inc"
};

// A letter or number by its Unicode category (Nd, Nl, No, Lu, Ll, Lt, Lm, Lo),
// whatever the process's locale says; half a surrogate pair is neither.
bool isAlphanumeric(char16_t c) {
    const UnitRange* r = std::upper_bound(std::begin(kAlphanumeric), std::end(kAlphanumeric), c,
                                          [](char16_t u, const UnitRange& x) { return u < x.first; });
    return r != std::begin(kAlphanumeric) && c <= (r - 1)->last;
}

struct Format {
    U16 prefix, suffix;
    std::vector<U16> tokens;
    std::vector<U16> separators;  // separators[i]: before tokens[i] (i >= 1)
};

Format parseFormat(View f) {
    Format out;
    std::size_t i = 0;
    while (i < f.size() && !isAlphanumeric(f[i])) ++i;
    out.prefix = U16(f.substr(0, i));
    std::size_t end = f.size();
    while (end > i && !isAlphanumeric(f[end - 1])) --end;
    out.suffix = U16(f.substr(end));
    out.separators.emplace_back();
    while (i < end) {
        std::size_t j = i;
        while (j < end && isAlphanumeric(f[j])) ++j;
        out.tokens.emplace_back(f.substr(i, j - i));
        i = j;
        while (j < end && !isAlphanumeric(f[j])) ++j;
        if (j > i) out.separators.emplace_back(f.substr(i, j - i));
        i = j;
    }
    if (out.tokens.empty()) out.tokens.emplace_back(u"1");
    return out;
}

std::u16string decimal(double n, std::size_t width, bool fullWidth, std::size_t groupSize,
                       const U16& groupSeparator) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", n);
    std::string digits = buffer;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    U16 out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (groupSize > 0 && k > 0 && (digits.size() - k) % groupSize == 0) out += groupSeparator;
        const char16_t d = static_cast<char16_t>(digits[k] - '0');
        out += fullWidth ? static_cast<char16_t>(0xFF10 + d) : static_cast<char16_t>(u'0' + d);
    }
    return out;
}

// Bijective numbering over a table: 1 is its first entry, then aa after z.
U16 sequence(double n, View table) {
    U16 out;
    const double base = static_cast<double>(table.size());
    for (double m = n - 1; m >= 0; m = std::floor(m / base) - 1)
        out.insert(out.begin(), table[static_cast<std::size_t>(std::fmod(m, base))]);
    return out;
}

constexpr double kLargestRoman = 4294967295.0;

U16 roman(double n, bool lower) {
    static const char* const ones[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
    static const char* const tens[] = {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"};
    static const char* const hundreds[] = {"",  "c",  "cc",  "ccc",  "cd",
                                           "d", "dc", "dcc", "dccc", "cm"};
    const auto v = static_cast<unsigned long long>(n);
    std::string s(v / 1000, 'm');
    s += hundreds[v / 100 % 10];
    s += tens[v / 10 % 10];
    s += ones[v % 10];
    U16 out;
    for (char c : s) out += static_cast<char16_t>(lower ? c : c - 'a' + 'A');
    return out;
}

// Writes one number by a token.
U16 formatOne(double n, View token, std::size_t groupSize, const U16& groupSeparator) {
    const bool letters = n >= 1 && std::isfinite(n);
    const char16_t first = token.empty() ? u'\0' : token.front();
    if (first == u'A' && letters) return sequence(n, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (first == u'a' && letters) return sequence(n, u"abcdefghijklmnopqrstuvwxyz");
    if ((first == u'I' || first == u'i') && std::isfinite(n)) {
        // One M per thousand: a roman numeral is made for the 32-bit range
        // (up to 4,294,967 Ms); a larger value is refused before anything is
        // built, as a string over the longest is.
        if (n > kLargestRoman) CVovidString::ThrowLenException();
        return roman(n, first == u'i');
    }
    if (first == u'\u30A2' && letters) return sequence(n, kKatakana);
    if (first == u'\u30A4' && letters) return sequence(n, kIroha);
    // Zeros and a final one give the least number of digits.
    std::size_t width = 1;
    bool fullWidth = false;
    if (!token.empty()) {
        const char16_t zero = token.back() == u'\uFF11' ? u'\uFF10' : u'0';
        const char16_t one = zero + 1;
        bool digits = token.back() == one;
        for (std::size_t k = 0; digits && k + 1 < token.size(); ++k) digits = token[k] == zero;
        if (digits) {
            width = token.size();
            fullWidth = zero != u'0';
        }
    }
    if (!std::isfinite(n)) {
        const CVovidString text = XPathValue::numberToString(n);
        return U16(view(text));
    }
    return decimal(n, width, fullWidth, groupSize, groupSeparator);
}

bool sameKind(const StylesheetNode* a, const StylesheetNode* b) {
    if (a->kind != b->kind) return false;
    switch (a->kind) {
        case kElementNode:
            return static_cast<const ElementNode*>(a)->name ==
                   static_cast<const ElementNode*>(b)->name;
        case kAttributeNode:
            return static_cast<const AttributeNode*>(a)->name ==
                   static_cast<const AttributeNode*>(b)->name;
        case kNamespaceNode:
            return static_cast<const NamespaceNode*>(a)->prefix ==
                   static_cast<const NamespaceNode*>(b)->prefix;
        case kProcessingInstructionNode:
            return static_cast<const ProcessingInstructionNode*>(a)->target ==
                   static_cast<const ProcessingInstructionNode*>(b)->target;
        case kRootNode:
            return false;
        default:
            return true;
    }
}

// The node before n in document order among the nodes a level="any" count
// sees (attributes and namespace nodes go straight to their element).
StylesheetNode* previousNode(StylesheetNode* n) {
    if (n->kind == kAttributeNode || n->kind == kNamespaceNode) return n->parent;
    if (n->parent == nullptr || n->isFirstChild()) return n->parent;
    StylesheetNode* p = n->previousSibling;
    while (p->firstChild) p = p->lastChild();
    return p;
}

}  // namespace

std::vector<double> NumberInstruction::countNodes(Transformation& t) const {
    StylesheetNode* const current = t.currentNode;
    std::vector<double> numbers;
    if (current == nullptr) return numbers;
    auto counted = [&](StylesheetNode* n) {
        return count.isEmpty() ? sameKind(n, current) : t.matchesPattern(n, count, m_element);
    };
    auto isFrom = [&](StylesheetNode* n) {
        return !from.isEmpty() && t.matchesPattern(n, from, m_element);
    };
    auto place = [&](StylesheetNode* n) {
        double k = 1;
        if (n->kind == kAttributeNode || n->kind == kNamespaceNode || n->parent == nullptr)
            return k;
        for (StylesheetNode* s = n; !s->isFirstChild();) {
            s = s->previousSibling;
            if (counted(s)) ++k;
        }
        return k;
    };
    if (level == kAny) {
        // Counted among the nodes below the root in document order: an
        // attribute, a namespace node and the root are not among them.
        if (current->kind == kAttributeNode || current->kind == kNamespaceNode ||
            current->kind == kRootNode) {
            throw XSLTException(8204);
        }
        double k = 0;
        for (StylesheetNode* n = current; n && n->kind != kRootNode; n = previousNode(n)) {
            if (n != current && isFrom(n)) break;
            if (counted(n)) ++k;
        }
        numbers.push_back(k);
        return numbers;
    }
    // The nearest ancestor matching from bounds the search (the root
    // without one).
    StylesheetNode* bound = nullptr;
    if (!from.isEmpty())
        for (StylesheetNode* n = current->parent; n; n = n->parent)
            if (isFrom(n)) {
                bound = n;
                break;
            }
    for (StylesheetNode* n = current; n && n != bound; n = n->parent) {
        if (!counted(n)) continue;
        numbers.insert(numbers.begin(), place(n));
        if (level == kSingle) break;
    }
    return numbers;
}

void NumberInstruction::execute(Transformation& t, ResultHandler& out) const {
    std::vector<double> numbers;
    if (value) {
        const double v = t.evaluate(*value, m_element).toNumber();
        if (std::isnan(v) || v < 0) {
            XSLTException e(8231);
            e.addMessage(8275);
            throw e;
        }
        numbers.push_back(std::floor(v + 0.5));
    } else {
        numbers = countNodes(t);
    }
    const Format f = parseFormat(format.given ? view(t.expandTemplate(format, m_element)) : u"1");
    std::size_t groupSize = 0;
    U16 groupSeparator;
    if (groupingSeparator.given && groupingSize.given) {
        groupSeparator = U16(view(t.expandTemplate(groupingSeparator, m_element)));
        const double size = XPathValue::stringToNumber(t.expandTemplate(groupingSize, m_element));
        if (size >= 1 && size < 1e9) groupSize = static_cast<std::size_t>(size);
        if (groupSeparator.empty()) groupSize = 0;
    }
    U16 text = f.prefix;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t k = std::min(i, f.tokens.size() - 1);
        if (i > 0) text += k > 0 ? f.separators[k] : U16(u".");
        text += formatOne(numbers[i], f.tokens[k], groupSize, groupSeparator);
    }
    text += f.suffix;
    if (!text.empty())
        out.characters(CVovidString(g_pETC_MemMngMalloc, text.data(),
                                    static_cast<unsigned long>(text.size())));
}

}  // namespace RAVAZ
