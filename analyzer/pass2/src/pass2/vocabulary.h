// The terminal vocabulary of the syntax pass: reserved words with their token
// codes, the printable name of each code, and the keyword phrases that the
// lexer folds into one token.
#pragma once

#include <cstdint>

namespace pass2 {

struct VocabularyEntry {
    const char* word;  // null ends a table
    int32_t code;
};

// Each returns the first entry of its table.
const VocabularyEntry* GetKeywordList();
const VocabularyEntry* GetTokenNameList();
// Runs of {result code, word codes..., 0}, the whole ended by a lone 0.
const int32_t* GetKeywordSequenceList();

// Token codes the pass itself gives.
namespace code {
constexpr int32_t kError = 256;
constexpr int32_t kFirstKeyword = 257;
constexpr int32_t kCharacter = 295;
constexpr int32_t kType = 613;
constexpr int32_t kStartFor = 685;
constexpr int32_t kNumeric = 687;
constexpr int32_t kString = 688;
constexpr int32_t kSqlText = 689;
constexpr int32_t kLp = 720;
constexpr int32_t kArrLp = 721;
constexpr int32_t kRefLp = 722;
constexpr int32_t kRp = 723;
constexpr int32_t kDivHeader = 724;
constexpr int32_t kSecHeader = 725;
constexpr int32_t kSymbol = 726;
constexpr int32_t kParHeader = 727;
constexpr int32_t kPicture = 728;
constexpr int32_t kPeriod = 729;
constexpr int32_t kComment = 730;
constexpr int32_t kColon = 731;
constexpr int32_t kBeginE = 732;
constexpr int32_t kEndE = 733;
constexpr int32_t kCharacterType = 734;
constexpr int32_t kEndOfProgram = 736;
constexpr int32_t kPlaceholder = -2;
constexpr int32_t kNameList = -3;
constexpr int32_t kConditionMarker = -15;
constexpr int32_t kFunction = -16;
}  // namespace code

}  // namespace pass2
