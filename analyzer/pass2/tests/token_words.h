// Test helper: token codes from a text of blank-separated words, as the
// lexer would deliver them. Keywords by their spelling; "#Name" by the
// token-name table (folded phrases such as #NOT-END, markers such as
// #Div-h); digits give Numeric-Constants, quoted words String-constant and
// anything else Symbol.
#pragma once

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "pass2/vocabulary.h"

namespace pass2::testing {

inline int32_t CodeOfWord(const std::string& w) {
    if (w.size() > 1 && w[0] == '#') {
        for (const VocabularyEntry* e = GetTokenNameList(); e->word; ++e)
            if (w.substr(1) == e->word) return e->code;
        return -100;
    }
    std::string up = w;
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const VocabularyEntry* e = GetKeywordList(); e->word; ++e)
        if (up == e->word) return e->code;
    if (w[0] == '\'' || w[0] == '"') return code::kString;
    bool digits = true;
    for (char c : w) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    return digits ? code::kNumeric : code::kSymbol;
}

inline std::vector<int32_t> Codes(const std::string& text) {
    std::vector<int32_t> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(CodeOfWord(w));
    return out;
}

// A small program touching the main constructs of the grammar.
inline const char* kSampleProgram =
    "#Div-h IDENTIFICATION DIVISION . #Par-h PROGRAM-ID . PROG1 . "
    "#Par-h AUTHOR . #Comment-term "
    "#Div-h ENVIRONMENT DIVISION . #Sec-h CONFIGURATION SECTION . "
    "#Par-h SOURCE-COMPUTER . XYZ . #Sec-h INPUT-OUTPUT SECTION . #Par-h FILE-CONTROL . "
    "SELECT F1 ASSIGN TO 'X' ORGANIZATION IS SEQUENTIAL . "
    "#Div-h DATA DIVISION . #Sec-h FILE SECTION . FD F1 LABEL RECORDS STANDARD . "
    "01 R1 PIC #Pict-string . #Sec-h WORKING-STORAGE SECTION . "
    "01 A . 05 B OCCURS 10 TIMES PIC #Pict-string . 05 FILLER PIC #Pict-string VALUE 'X' . "
    "88 OK VALUE 1 . 77 C GLOBAL PIC #Pict-string . "
    "#Div-h PROCEDURE DIVISION . #Sec-h S1 SECTION . #Par-h P1 . "
    "MOVE A TO B OF A ( 1 ) . "
    "IF A = B MOVE 1 TO C ELSE IF C > 2 DISPLAY C END-IF . "
    "ADD 1 TO C #ON-SIZE-ERROR DISPLAY 'E' #NOT-ON-SIZE-ERROR CONTINUE END-ADD . "
    "READ F1 NEXT RECORD #END MOVE 1 TO C #NOT-END CONTINUE END-READ . "
    "PERFORM P2 THRU P3 . PERFORM VARYING C FROM 1 BY 1 UNTIL C > 9 DISPLAY C END-PERFORM . "
    "PERFORM P2 5 TIMES PERFORM C TIMES CONTINUE END-PERFORM "
    "EVALUATE TRUE WHEN A = 1 DISPLAY A WHEN OTHER CONTINUE END-EVALUATE "
    "SEARCH B #END DISPLAY 'N' WHEN B ( 1 ) = 1 NEXT SENTENCE . "
    "COMPUTE C = FUNCTION LENGTH ( A ) + FUNCTION MAX ( 1 2 ) . "
    "#Par-h P2 . EXIT . #Par-h P3 . STOP RUN . "
    "#E-OF-PROG PROG1 . ";

}  // namespace pass2::testing
