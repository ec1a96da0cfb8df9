// Reading the compiler option text: switches, the keywords of the quoted
// -WC options and their values.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace compopts {

enum GroupMask { kG1 = 1, kG2 = 2, kG3 = 4, kG4 = 8, kG5 = 16 };

struct Switches {
    std::map<std::string, bool> seen;           // switch row name -> seen
    std::map<std::string, std::string> values;  // value switches
    std::vector<std::string> wc;                // texts of -WC switches, in order
};

// One accepted keyword: its name, whether it stood with parentheses, and
// its value words or text.
struct Keyword {
    std::string name;
    bool parens = false;
    std::string text;
    std::vector<std::string> words;
};

Switches ReadSwitches(const char* text, int mask);
std::vector<Keyword> ReadKeywords(const std::vector<std::string>& wc, int mask);

// Copy of a text in a locked block of moveable global memory, zero-filled,
// the text's length plus 4 bytes; null when out of memory.
char* HeapText(const std::string& s);
// Releases a text that HeapText made; null does nothing.
void FreeText(char* text);

}  // namespace compopts
