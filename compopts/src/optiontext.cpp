/*
 * Cuts compiler option text into switches and keywords, and keeps single texts in global memory
 * blocks. ReadSwitches splits the text, matches the pieces against kSwitches and collects the
 * contents of the -WC,"..." lists; the caller passes these lists to ReadKeywords, which checks
 * names and values against kKeywords through Accept. The mask picks the rows of the caller's
 * group, so one text can be read once per group, and what belongs elsewhere or fails its check is
 * dropped without a report. Keywords come out in text order, which the parsers need to let a later
 * one win.
 */
#include "optiontext.h"

#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/globalmem.h"

namespace compopts {

namespace {

// Strips blanks only, not tabs. A text of nothing but blanks gives an empty string, since npos
// must not reach substr.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Prefix lets a value follow the name directly, as in -Pout. Exact refuses anything after it, so
// -Mx is not taken for -M.
enum class Match { Prefix, Exact };
// Tells what a switch given again does: the Replace kinds keep the last value, Join strings the
// values together with ";", Keep adds another list to wc, and None carries no value and is only
// noted in seen.
enum class Repeat { None, Replace, ReplaceTrimmed, Join, Keep };

struct SwitchRow {
    const char* name;
    int groups;
    Match match;
    Repeat repeat;
};

// The first matching row of the group ends the search, so a Prefix row must stand after longer
// names that begin with it. Names are case-sensitive, which keeps -i of group 1 apart from -I of
// group 5.
const SwitchRow kSwitches[] = {
    {"WC,\"", 31, Match::Prefix, Repeat::Keep},  {"P", kG1, Match::Prefix, Repeat::ReplaceTrimmed},
    {"Dr", kG1, Match::Exact, Repeat::None},     {"Dk", kG1, Match::Exact, Repeat::None},
    {"Dt", kG1, Match::Exact, Repeat::None},     {"M", kG1, Match::Exact, Repeat::None},
    {"O", kG1, Match::Exact, Repeat::None},      {"i", kG1, Match::Prefix, Repeat::Replace},
    {"I", kG5, Match::Prefix, Repeat::Join},     {"m", kG5, Match::Prefix, Repeat::Join},
    {"dd", kG5, Match::Prefix, Repeat::Replace}, {"do", kG5, Match::Prefix, Repeat::Replace},
    {"f", kG5, Match::Prefix, Repeat::Join},
};

// Whether parentheses are forbidden, required or optional after the name.
enum class Form { Bare, Parens, Either };
enum class Value { None, Count6, Number3, Words, Text };

struct KeywordRow {
    const char* name;
    int groups;
    Form form;
    Value value;
    int maxWords;  // words: how many; text: maximum length (0 = any)
    const char* words;
};

// A name needs one row, with its groups combined: ReadKeywords stops at the first row that fits.
// TEST and OBJECT serve group 1 as on/off settings and group 5 for their folder. A new row also
// needs a branch in the group's parser, or the keyword is accepted and has no effect.
const KeywordRow kKeywords[] = {
    {"MAIN", kG1, Form::Bare, Value::None, 0, nullptr},
    {"NOMAIN", kG1, Form::Bare, Value::None, 0, nullptr},
    {"DLOAD", kG1, Form::Bare, Value::None, 0, nullptr},
    {"NODLOAD", kG1, Form::Bare, Value::None, 0, nullptr},
    {"OPTIMIZE", kG1, Form::Bare, Value::None, 0, nullptr},
    {"NOOPTIMIZE", kG1, Form::Bare, Value::None, 0, nullptr},
    {"CHECK", kG1, Form::Either, Value::Count6, 0, nullptr},
    {"TRACE", kG1, Form::Either, Value::Count6, 0, nullptr},
    {"NOCHECK", kG1, Form::Bare, Value::None, 0, nullptr},
    {"NOTRACE", kG1, Form::Bare, Value::None, 0, nullptr},
    {"PRINT", kG1, Form::Either, Value::Text, 0, nullptr},
    {"OBJECT", kG1 | kG5, Form::Either, Value::Text, 0, nullptr},
    {"TEST", kG1 | kG5, Form::Either, Value::Text, 0, nullptr},
    {"NOOBJECT", kG1 | kG5, Form::Bare, Value::None, 0, nullptr},
    {"NOTEST", kG1 | kG5, Form::Bare, Value::None, 0, nullptr},
    {"NUMBER", kG2, Form::Bare, Value::None, 0, nullptr},
    {"NONUMBER", kG2, Form::Bare, Value::None, 0, nullptr},
    {"MESSAGE", kG2, Form::Bare, Value::None, 0, nullptr},
    {"NOMESSAGE", kG2, Form::Bare, Value::None, 0, nullptr},
    {"SOURCE", kG2, Form::Bare, Value::None, 0, nullptr},
    {"NOSOURCE", kG2, Form::Bare, Value::None, 0, nullptr},
    {"COPY", kG2, Form::Bare, Value::None, 0, nullptr},
    {"NOCOPY", kG2, Form::Bare, Value::None, 0, nullptr},
    {"FLAG", kG2, Form::Parens, Value::Words, 1, "I,W,E"},
    {"CONF", kG2, Form::Parens, Value::Words, 2, "68,74,OBS"},
    {"NOCONF", kG2, Form::Bare, Value::None, 0, nullptr},
    {"LINECOUNT", kG2, Form::Parens, Value::Number3, 0, nullptr},
    {"LINESIZE", kG2, Form::Parens, Value::Number3, 0, nullptr},
    {"QUOTE", kG3, Form::Bare, Value::None, 0, nullptr},
    {"APOST", kG3, Form::Bare, Value::None, 0, nullptr},
    {"ZWB", kG3, Form::Bare, Value::None, 0, nullptr},
    {"NOZWB", kG3, Form::Bare, Value::None, 0, nullptr},
    {"ALPHAL", kG3, Form::Bare, Value::None, 0, nullptr},
    {"NOALPHAL", kG3, Form::Bare, Value::None, 0, nullptr},
    {"SDS", kG3, Form::Bare, Value::None, 0, nullptr},
    {"NOSDS", kG3, Form::Bare, Value::None, 0, nullptr},
    {"LANGLVL", kG3, Form::Parens, Value::Words, 1, "68,74,85"},
    {"RSV", kG3, Form::Parens, Value::Words, 1, "ALL,V111,V112,VSR2,VSR3"},
    {"NCW", kG3, Form::Parens, Value::Words, 1, "STD,SYS"},
    {"STD1", kG3, Form::Parens, Value::Words, 1, "ASCII,JIS1,JIS2"},
    {"TAB", kG3, Form::Parens, Value::Words, 1, "8,4"},
    {"SRF", kG3, Form::Parens, Value::Words, 2, "FIX,VAR,FREE"},
    {"FLAGSW", kG3, Form::Parens, Value::Words, 3, "SIA,STDM,STDI,STDH,RPW,OBS"},
    {"NOFLAGSW", kG3, Form::Bare, Value::None, 0, nullptr},
    {"CURRENCY", kG3, Form::Parens, Value::Text, 1, nullptr},
    {"EQUALS", kG4, Form::Bare, Value::None, 0, nullptr},
    {"NOEQUALS", kG4, Form::Bare, Value::None, 0, nullptr},
    {"TRUNC", kG4, Form::Bare, Value::None, 0, nullptr},
    {"NOTRUNC", kG4, Form::Bare, Value::None, 0, nullptr},
    {"SSIN", kG4, Form::Parens, Value::Text, 8, nullptr},
    {"SSOUT", kG4, Form::Parens, Value::Text, 8, nullptr},
    {"FORMEXT", kG5, Form::Parens, Value::Text, 255, nullptr},
    {"FILEEXT", kG5, Form::Parens, Value::Text, 255, nullptr},
    {"FORMLIB", kG5, Form::Parens, Value::Text, 0, nullptr},
    {"LIB", kG5, Form::Parens, Value::Text, 0, nullptr},
    {"FILELIB", kG5, Form::Parens, Value::Text, 0, nullptr},
};

// Keeps empty parts: "68,,OBS" gives three, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t e = s.find(sep, start);
        out.push_back(s.substr(start, e == std::string::npos ? std::string::npos : e - start));
        if (e == std::string::npos) return out;
        start = e + 1;
    }
}

// Plain digits without a sign, at least one and at most max. The limits of 6 and 3 keep the later
// atoi within range.
bool Digits(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Checks a keyword's value; false refuses the keyword.
bool Accept(const KeywordRow& row, bool parens, const std::string& value, Keyword* k) {
    // A refused keyword does not reach the parser, so an earlier setting stays: CHECK(5),CHECK(x)
    // still counts as CHECK(5).
    if (row.form == Form::Bare && parens) return false;
    if (row.form == Form::Parens && !parens) return false;
    k->name = row.name;
    k->parens = parens;
    if (!parens) return true;
    switch (row.value) {
        case Value::None:
            return false;
        case Value::Count6:
            if (value.empty()) {
                // CHECK() and TRACE() pass as the bare keyword, and the empty text makes the
                // parser use its default count.
                k->parens = false;
                return true;
            }
            if (!Digits(value, 6)) return false;
            k->text = value;
            return true;
        case Value::Number3:
            if (value.empty()) return false;  // empty parentheses: not given
            if (!Digits(value, 3)) return false;
            k->text = value;
            return true;
        case Value::Text:
            // Empty parentheses turn an Either keyword into its bare form, so PRINT() acts like
            // PRINT, while a Parens keyword such as LIB() is refused.
            if (value.empty()) return row.form == Form::Either ? (k->parens = false, true) : false;
            if (row.maxWords && value.size() > static_cast<size_t>(row.maxWords)) return false;
            k->text = value;
            return true;
        case Value::Words: {
            if (value.empty()) return false;
            std::vector<std::string> allowed = Split(row.words, ',');
            // One word outside the list refuses the whole keyword. Empty parts are passed over and
            // not counted: CONF(68,,OBS) has two words and passes, CONF(68,74,OBS) has three and
            // fails the limit of 2 below.
            for (std::string part : Split(value, ',')) {
                part = Trim(part);
                if (part.empty()) continue;
                bool ok = false;
                for (const auto& a : allowed) ok = ok || a == part;
                if (!ok) return false;
                k->words.push_back(part);
            }
            // Parts that are all empty leave a set of words empty (FLAGSW and
            // CONF then say nothing); a keyword of one chosen word needs it.
            const bool set =
                std::strcmp(row.name, "FLAGSW") == 0 || std::strcmp(row.name, "CONF") == 0;
            return (set || !k->words.empty()) &&
                   k->words.size() <= static_cast<size_t>(row.maxWords);
        }
    }
    return false;
}

}  // namespace

// Returns the locked pointer of a new block, or null when memory ran out. The four extra bytes
// come zeroed from the allocation and end the text, so the memcpy need not add a terminator. The
// owner releases it with FreeText.
char* HeapText(const std::string& s) {
    plat::HGlobal h = plat::global_alloc(plat::kGmemMoveable | plat::kGmemZeroInit, s.size() + 4);
    if (!h) return nullptr;
    char* p = static_cast<char*>(plat::global_lock(h));
    if (!p) {
        plat::global_free(h);
        return nullptr;
    }
    std::memcpy(p, s.data(), s.size());
    return p;
}

// Finds the block's handle again from the pointer, so text must be the very pointer HeapText
// returned, or null, which is ignored.
void FreeText(char* text) {
    if (!text) return;
    if (plat::HGlobal h = plat::global_handle(text)) plat::global_free(h);
}

// A null text gives an empty result, which leaves the parsers with their defaults.
Switches ReadSwitches(const char* text, int mask) {
    Switches r;
    if (!text) return r;
    std::string t = text;
    std::vector<std::string> pieces;
    size_t start = 0;
    // A double-byte character is stepped over whole; a folder whose UTF-8 name
    // ends in a byte that reads as a CP932 first byte ("data ā") still ends
    // its switch at the " -" that follows, since a blank is no second byte.
    for (size_t i = 0; i < t.size(); i = plat::char_next(t, i, plat::kCp932)) {
        // Only a blank with a "-" right behind it starts a new switch, so "-Pmy file -M" gives
        // "-Pmy file" and "-M". The blank itself falls away because the next piece starts at i +
        // 1.
        if (t[i] == ' ' && i + 1 < t.size() && t[i + 1] == '-') {
            pieces.push_back(t.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(t.substr(start));
    for (std::string p : pieces) {
        p = Trim(p);
        // The dash is optional for matching, and blanks after it are dropped: "M", "-M" and "- M"
        // read alike.
        if (!p.empty() && p[0] == '-') p = Trim(p.substr(1));
        if (p.empty()) continue;
        for (const auto& row : kSwitches) {
            if (!(row.groups & mask)) continue;
            size_t n = std::strlen(row.name);
            bool match = row.match == Match::Exact ? p == row.name : p.compare(0, n, row.name) == 0;
            if (!match) continue;
            // Set even when the switch has no value, so seen may name a switch for which values
            // has no entry.
            r.seen[row.name] = true;
            std::string rest = p.substr(n);
            switch (row.repeat) {
                case Repeat::Keep: {
                    // The list lies between the first and the last quote. If the closing quote is
                    // missing both searches find the same one, and the list is dropped.
                    size_t first = p.find('"');
                    size_t last = p.rfind('"');
                    if (first != last) {
                        std::string v = Trim(p.substr(first + 1, last - first - 1));
                        if (!v.empty()) r.wc.push_back(v);
                    }
                    break;
                }
                case Repeat::Replace:
                case Repeat::ReplaceTrimmed: {
                    // An empty value clears what an earlier switch of the row
                    // gave; only -P drops the blanks before its value.
                    size_t b = rest.find_first_not_of(' ');
                    if (b == std::string::npos)
                        r.values.erase(row.name);
                    else
                        r.values[row.name] =
                            row.repeat == Repeat::ReplaceTrimmed ? rest.substr(b) : rest;
                    break;
                }
                case Repeat::Join: {
                    // "-Ia -Ib" gives "a;b". A bare -I adds nothing and, unlike the Replace kinds,
                    // leaves the earlier folders in place.
                    if (rest.empty()) break;
                    std::string& v = r.values[row.name];
                    v = v.empty() ? rest : v + ";" + rest;
                    break;
                }
                case Repeat::None:
                    break;
            }
            break;
        }
    }
    return r;
}

// Walks each list from comma to comma. The lists are read one after the other into a single
// result, so a keyword of a second -WC counts as later than those of the first.
std::vector<Keyword> ReadKeywords(const std::vector<std::string>& wc, int mask) {
    std::vector<Keyword> out;
    for (const std::string& t : wc) {
        size_t i = 0;
        while (i < t.size()) {
            while (i < t.size() && t[i] == ' ') ++i;
            size_t nameStart = i;
            while (i < t.size() && t[i] != ',' && t[i] != '(') ++i;
            std::string name = t.substr(nameStart, i - nameStart);
            bool parens = false;
            std::string value;
            if (i < t.size() && t[i] == '(') {
                parens = true;
                // Everything up to the first ")" is the value, commas included, as in
                // CONF(68,OBS). Without a ")" the value runs to the end of the list. Anything
                // between the ")" and the next comma is skipped.
                size_t close = t.find(')', i);
                size_t end = close == std::string::npos ? t.size() : close;
                value = Trim(t.substr(i + 1, end - i - 1));
                i = end;
                while (i < t.size() && t[i] != ',') ++i;
            }
            // Stepping over the comma is also what moves the loop on when the name is empty, as in
            // "MAIN,,TEST".
            if (i < t.size()) ++i;  // the ','
            if (name.empty()) continue;
            // The name must match a row exactly, case included. A name that is unknown or belongs
            // to another group finds no row and is passed over.
            for (const auto& row : kKeywords) {
                if (!(row.groups & mask) || name != row.name) continue;
                Keyword k;
                // Accept may have filled k in part before refusing, so it is kept only on true.
                if (Accept(row, parens, value, &k)) out.push_back(k);
                break;
            }
        }
    }
    return out;
}

}  // namespace compopts
