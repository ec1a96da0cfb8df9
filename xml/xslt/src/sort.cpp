// xsl:sort: the keys of a node list and the stable sort by them.
//
// Every key's text is computed once per node. Text keys compare by a
// collation of weights: white space and punctuation, then brackets, then
// symbols, then digits, then letters with the two cases of a letter next to
// each other (the case order decides which comes first); "!" weighs like
// "0", other control characters like the punctuation of their value, and
// units from 127 up follow the letters in code order. Number keys compare by
// value; zero and what is not a number form one block where zero belongs.
// A key decides among nodes the keys before it left in one group, and a
// group is split where the key texts differ, so two numbers of equal value
// but different text (1 and 1.0) keep their order without asking the next
// key.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "instructions.h"
#include "transform.h"

namespace RAVAZ {

namespace {

std::u16string_view view(const CVovidString& s) {
    return std::u16string_view(s.getBuffer(), s.length());
}

struct Weights {
    char16_t upperFirst[128];
    char16_t lowerFirst[128];
    Weights() {
        for (int c = 0; c < 128; ++c) upperFirst[c] = lowerFirst[c] = static_cast<char16_t>(c);
        const char* order = " -_,;:?/.`^~'\"()[]{}@$*\\&#%+<=>|0123456789";
        char16_t w = 1;
        for (const char* p = order; *p; ++p, ++w)
            upperFirst[static_cast<unsigned char>(*p)] =
                lowerFirst[static_cast<unsigned char>(*p)] = w;
        for (int letter = 0; letter < 26; ++letter, w += 2) {
            upperFirst['A' + letter] = lowerFirst['a' + letter] = w;
            upperFirst['a' + letter] = lowerFirst['A' + letter] = static_cast<char16_t>(w + 1);
        }
    }
};

const Weights& weights() {
    static const Weights table;
    return table;
}

struct KeyValues {
    bool number = false;
    bool descending = false;
    std::vector<std::u16string> texts;  // mapped texts for text keys
    std::vector<double> numbers;
};

}  // namespace

void sortNodes(Transformation& t, std::vector<StylesheetNode*>& nodes,
               const std::vector<SortKey>& keys, const ElementNode* at) {
    // Also for fewer than two nodes the attributes are read and the keys
    // evaluated: the stylesheet's errors must not depend on the data.
    const std::size_t n = nodes.size();
    std::vector<KeyValues> values(keys.size());
    {
        Transformation::Saved saved(t);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const SortKey& key = keys[k];
            KeyValues& v = values[k];
            // The attributes are read in the instruction's context.
            t.currentNode = saved.node;
            t.currentNodeList = saved.list;
            t.currentPosition = saved.position;
            t.currentSize = saved.size;
            const ElementNode* e = key.element ? key.element : at;
            v.descending = key.order.given && view(t.expandTemplate(key.order, e)) == u"descending";
            v.number = key.dataType.given && view(t.expandTemplate(key.dataType, e)) == u"number";
            const bool lowerFirst =
                key.caseOrder.given && view(t.expandTemplate(key.caseOrder, e)) == u"lower-first";
            const char16_t* table = lowerFirst ? weights().lowerFirst : weights().upperFirst;
            t.currentNodeList = &nodes;
            t.currentSize = static_cast<int>(n);
            v.texts.resize(n);
            if (v.number) v.numbers.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                std::u16string& text = v.texts[i];
                if (key.select) {
                    t.currentNode = nodes[i];
                    t.currentPosition = static_cast<int>(i) + 1;
                    text = std::u16string(view(t.evaluateString(*key.select, e)));
                } else {
                    nodes[i]->appendStringValue(text);
                }
                if (v.number) {
                    const double d = XPathValue::stringToNumber(text.data(), text.size());
                    v.numbers[i] = std::isnan(d) ? 0.0 : d;
                } else {
                    for (char16_t& c : text)
                        if (c < 128) c = table[c];
                }
            }
        }
    }
    // Each key sorts the runs the keys before it left, and splits them where
    // its texts differ.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::pair<std::size_t, std::size_t>> groups{{0, n}}, next;
    for (const KeyValues& v : values) {
        next.clear();
        for (const auto& [from, to] : groups) {
            if (to - from < 2) continue;
            const auto first = order.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = order.begin() + static_cast<std::ptrdiff_t>(to);
            if (v.number) {
                std::stable_sort(first, last, [&](std::size_t a, std::size_t b) {
                    return v.descending ? v.numbers[b] < v.numbers[a] : v.numbers[a] < v.numbers[b];
                });
            } else {
                std::stable_sort(first, last, [&](std::size_t a, std::size_t b) {
                    return v.descending ? v.texts[b] < v.texts[a] : v.texts[a] < v.texts[b];
                });
            }
            std::size_t start = from;
            for (std::size_t i = from + 1; i <= to; ++i) {
                if (i < to && v.texts[order[i]] == v.texts[order[start]]) continue;
                if (i - start > 1) next.emplace_back(start, i);
                start = i;
            }
        }
        groups.swap(next);
        if (groups.empty()) break;
    }
    std::vector<StylesheetNode*> sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[i] = nodes[order[i]];
    nodes.swap(sorted);
}

}  // namespace RAVAZ
