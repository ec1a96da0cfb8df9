// The terminal vocabulary of the COBOL grammar: reserved words and symbols
// with their token codes, the printable name of every code and the keyword
// phrases that the lexer folds into one token. The codes are the terminal
// numbers of the grammar and the codes of the token stream; never renumber.
#include "pass2/vocabulary.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "analyzer/wordindex.h"
#include "pass2/lexer.h"

namespace pass2 {

namespace {
// Lookup list of the lexer, ended by a null word instead of a stored count. Reserved words and
// synonyms may share a code; the order matters to readers that address an entry by its index, as
// kKeywordSlots does through its lambda.
constexpr VocabularyEntry kKeywords[] = {
#include "reserved_words.inc"
#include "synonyms.inc"
    {nullptr, 0},
};

// The reserved words come first and the synonyms last because MakeNames keeps the first name it
// meets for a code. A synonym thus names a code only when nothing above it has done so.
constexpr VocabularyEntry kTokenNames[] = {
#include "reserved_words.inc"
    {"Start-for", 685},
    {"FILE-token", 686},
    {"Numeric-Constants", 687},
    {"String-constant", 688},
    {"Sql-stmt-string", 689},
    {"NOT-GT", 690},
    {"NOT-LT", 691},
    {"NOT-EQ", 692},
    {"EQ", 693},
    {"GT", 694},
    {"G-EQ", 695},
    {"LT", 696},
    {"L-EQ", 697},
    {"NOT-POSITIVE", 698},
    {"NOT-NEGATIVE", 699},
    {"NOT-ZERO", 700},
    {"NOT-NUMERIC", 701},
    {"NOT-ALPHABETIC", 702},
    {"NOT-ALPHABETIC-LOWER", 703},
    {"NOT-ALPHABETIC-UPPER", 704},
    {"NOT-BOOLEAN", 705},
    {"NOT-KANJI", 706},
    {"NOT-DBCS", 707},
    {"ON-SIZE-ERROR", 708},
    {"NOT-ON-SIZE-ERROR", 709},
    {"NOT-OVERFLOW", 710},
    {"NOT-EXCEPTION", 711},
    {"NOT-INVALID", 712},
    {"NOT-END", 713},
    {"NOT-EOP", 714},
    {"Add", 715},
    {"Sub", 716},
    {"Mul", 717},
    {"Div", 718},
    {"Exp", 719},
    {"Lp", 720},
    {"ArrLp", 721},
    {"RefLp", 722},
    {"Rp", 723},
    {"Div-h", 724},
    {"Sec-h", 725},
    {"Symbol", 726},
    {"Par-h", 727},
    {"Pict-string", 728},
    {"Period", 729},
    {"Comment-term", 730},
    {"Collon", 731},
    {"Begin-e", 732},
    {"End-e", 733},
    {"Character-type", 734},
    {"Arw", 735},
    {"E-OF-PROG", 736},
#include "synonyms.inc"
    {nullptr, 0},
};

// Each group is the resulting code, the codes of the phrase in order, and a 0. So 692, 477, 693, 0
// turns 477 followed by EQ (693) into NOT-EQ (692). A result may also be a member of its own
// phrase, as in 494, 487, 494. The extra 0 after the last group ends the list.
const int32_t kSequences[] = {
    692, 477, 693, 0,   690, 477, 694, 0,   691, 477, 696, 0,   701, 477, 480, 0,   702, 477,
    265, 0,   703, 477, 266, 0,   704, 477, 267, 0,   705, 477, 287, 0,   706, 477, 444, 0,
    707, 477, 333, 0,   698, 477, 507, 0,   699, 477, 473, 0,   700, 477, 632, 0,   708, 487,
    572, 392, 0,   708, 572, 392, 0,   709, 477, 487, 572, 392, 0,   709, 477, 572, 392, 0,
    494, 487, 494, 0,   710, 477, 487, 494, 0,   710, 477, 494, 0,   397, 487, 397, 0,   711,
    477, 487, 397, 0,   711, 477, 397, 0,   439, 439, 445, 0,   712, 477, 439, 0,   712, 477,
    439, 445, 0,   365, 279, 365, 0,   713, 477, 365, 0,   713, 477, 279, 365, 0,   390, 279,
    390, 0,   714, 477, 390, 0,   714, 477, 279, 390, 0,   736, 365, 514, 0,   0,
};

// Scans the whole list, as the codes of the two included files need not be in ascending order.
constexpr int32_t HighestCode() {
    int32_t highest = 0;
    for (const VocabularyEntry& e : kTokenNames)
        if (e.word) highest = std::max(highest, e.code);
    return highest;
}

constexpr int32_t kNameSlots = HighestCode() + 10;

// Per code its first name.
constexpr std::array<const char*, kNameSlots> MakeNames() {
    // Value initialisation leaves null in each slot whose code has no name, so a reader must
    // expect null.
    std::array<const char*, kNameSlots> names{};
    for (const VocabularyEntry& e : kTokenNames)
        if (e.word && e.code >= 0 && e.code < kNameSlots && !names[e.code]) names[e.code] = e.word;
    return names;
}

constexpr size_t KeywordCount() {
    size_t n = 0;
    while (kKeywords[n].word) ++n;
    return n;
}

// Evaluated by the compiler, so the figure follows the word lists without upkeep.
constexpr int32_t LongestKeyword() {
    int32_t longest = 0;
    for (size_t i = 0; i < KeywordCount(); ++i)
        longest =
            std::max(longest, static_cast<int32_t>(std::string_view(kKeywords[i].word).size()));
    return longest;
}

constexpr std::array<const char*, kNameSlots> kNames = MakeNames();
constexpr std::array<int16_t, KeywordTable::kSlots> kKeywordSlots =
    ana::MakeWordSlots<KeywordTable::kSlots>(KeywordCount(),
                                             [](size_t i) { return kKeywords[i].word; });
// A keyword longer than kLongestWord stops the build here, as does a list that reaches half the
// slot count below. Raise the constants in KeywordTable when words are added.
static_assert(LongestKeyword() <= KeywordTable::kLongestWord);
static_assert(KeywordCount() < KeywordTable::kSlots / 2);

constexpr KeywordTable kKeywordTable = {LongestKeyword(), kNameSlots, kKeywords,
                                        kKeywordSlots.data(), kNames.data()};

}  // namespace

// The table and the arrays it points to are static constants, so callers share one copy and must
// not free it.
const KeywordTable* GetKeywordTable() {
    return &kKeywordTable;
}

const VocabularyEntry* GetKeywordList() {
    return kKeywords;
}
// Several entries can carry the same code; take the first, as MakeNames does, to get the same
// printed name.
const VocabularyEntry* GetTokenNameList() {
    return kTokenNames;
}
const int32_t* GetKeywordSequenceList() {
    return kSequences;
}

}  // namespace pass2
