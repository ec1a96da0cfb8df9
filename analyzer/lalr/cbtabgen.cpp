// cbtabgen: turns the C parser that byacc writes for one of the analyzer's
// grammars into the nine parser-table files the analyzer loads at run time,
// a header with the table sizes, and the rule-to-action table.
//
//   cbtabgen PARSER.c ACTIONS.def OUTDIR FIRSTNUMBER HEADER.h RULES.inc
//
// PARSER.c   byacc's output for the grammar (its yyname and yyrule tables
//            are read too, so it must be generated with them, the default).
// ACTIONS.def the rows of the rule actions: number, pattern, kind.
// OUTDIR     where cbtabNK.tbl is written, N = FIRSTNUMBER / 10, K = 0..8.
// HEADER.h   table sizes as constants.
// RULES.inc  the action number of each rule and the rows of the actions.
//
// Every rule from 2 on must carry exactly one ACT(n) action, and the shape
// of its right-hand side (terminal or nonterminal at each position) must fit
// the pattern of action n; a rule that does not fit fails the build.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPlain = -2;

struct ActionRow {
    int number = -1;
    std::string pattern;
    std::string kind;
};

[[noreturn]] void Fail(const std::string& text) {
    std::cerr << "cbtabgen: " << text << "\n";
    std::exit(1);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The integers of "static const YYINT name[] = { ... };".
std::vector<int32_t> IntArray(const std::string& text, const std::string& name) {
    std::string key = " " + name + "[] = {";
    size_t at = text.find(key);
    if (at == std::string::npos) Fail("the parser has no table " + name);
    size_t end = text.find("};", at);
    if (end == std::string::npos) Fail("table " + name + " is not closed");
    std::vector<int32_t> out;
    size_t i = at + key.size();
    while (i < end) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '-' || std::isdigit(c)) {
            char* stop = nullptr;
            long v = std::strtol(text.c_str() + i, &stop, 10);
            out.push_back(static_cast<int32_t>(v));
            i = static_cast<size_t>(stop - text.c_str());
        } else {
            ++i;
        }
    }
    return out;
}

long Define(const std::string& text, const std::string& name) {
    std::string key = "#define " + name + " ";
    size_t at = text.find(key);
    if (at == std::string::npos) Fail("the parser has no " + name);
    return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

// The C string literals and null entries of "static const char *const name[] = {".
std::vector<std::string> StringArray(const std::string& text, const std::string& name,
                                     std::vector<bool>* present) {
    std::string key = "*const " + name + "[] = {";
    size_t at = text.find(key);
    if (at == std::string::npos) Fail("the parser has no table " + name);
    std::vector<std::string> out;
    size_t i = at + key.size();
    std::string cur;
    bool have = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            cur.clear();
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                cur += text[i];
            }
            have = true;
        } else if (c == '0' && !have) {
            cur.clear();
            have = true;
            if (present) present->push_back(false);
            out.push_back("");
            have = false;
            // skip to the comma
            while (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '}') ++i;
        } else if (c == ',') {
            if (have) {
                out.push_back(cur);
                if (present) present->push_back(true);
                have = false;
            }
        } else if (c == '}') {
            if (have) {
                out.push_back(cur);
                if (present) present->push_back(true);
            }
            break;
        }
    }
    return out;
}

std::map<int, ActionRow> ReadActions(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::map<int, ActionRow> rows;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream s(line);
        ActionRow row;
        if (!(s >> row.number)) continue;
        if (!(s >> row.pattern >> row.kind))
            Fail(path + ":" + std::to_string(lineNo) + ": a row needs number, pattern and kind");
        for (char c : row.pattern) {
            if (std::string("SKHDEFu-").find(c) == std::string::npos)
                Fail(path + ":" + std::to_string(lineNo) + ": bad letter in pattern");
        }
        if (rows.count(row.number))
            Fail(path + ":" + std::to_string(lineNo) + ": action given twice");
        rows[row.number] = row;
    }
    return rows;
}

// The symbol letters of a pattern: T for a terminal position (K, H), N for a
// nonterminal position (S, D); "-" stands for an empty right-hand side.
std::string Shape(const std::string& pattern) {
    std::string shape;
    for (char c : pattern) {
        if (c == 'K' || c == 'H') shape += 'T';
        if (c == 'S' || c == 'D') shape += 'N';
    }
    return shape;
}

void WriteTable(const std::string& path, const std::vector<int32_t>& values) {
    std::string bytes;
    bytes.reserve(values.size() * 4);
    for (int32_t v : values) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((u >> (8 * k)) & 0xFF);
    }
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) Fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

void WriteText(const std::string& path, const std::string& text) {
    // Leave an unchanged file alone so that dependants are not rebuilt.
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            if (s.str() == text) return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail("cannot write " + path);
}

}  // namespace

// --inline PARSER.c NAME OUT.inc: the nine tables of a small grammar as
// C++ arrays (NAME_lhs ... NAME_check) with its sizes, for a parser whose
// tables are built into a library; its rules carry no ACT actions.
int InlineTables(const std::string& parserPath, const std::string& name, const std::string& out) {
    const std::string parser = ReadAll(parserPath);
    static const char* const kArrays[9] = {"yylhs",    "yylen",    "yydefred",
                                           "yydgoto",  "yysindex", "yyrindex",
                                           "yygindex", "yytable",  "yycheck"};
    static const char* const kNames[9] = {"lhs",    "len",    "defred", "dgoto", "sindex",
                                          "rindex", "gindex", "table",  "check"};
    std::ostringstream o;
    o << "// Generated by cbtabgen from a condition grammar; do not edit.\n";
    size_t tableSize = 0, rules = 0, states = 0, nonterminals = 0;
    for (int k = 0; k < 9; ++k) {
        std::vector<int32_t> v = IntArray(parser, kArrays[k]);
        if (k == 1) rules = v.size();
        if (k == 2) states = v.size();
        if (k == 3) nonterminals = v.size();
        if (k == 7) tableSize = v.size();
        o << "static const int32_t " << name << "_" << kNames[k] << "[] = {";
        for (size_t i = 0; i < v.size(); ++i) o << (i % 16 ? " " : "\n    ") << v[i] << ",";
        o << "\n};\n";
    }
    if (static_cast<long>(tableSize) != Define(parser, "YYTABLESIZE") + 1)
        Fail("action table differs from YYTABLESIZE");
    o << "static const int32_t " << name << "_final = " << Define(parser, "YYFINAL") << ";\n";
    o << "static const int32_t " << name << "_rules = " << rules << ";\n";
    o << "static const int32_t " << name << "_tableLast = " << tableSize - 1 << ";\n";
    o << "static const int32_t " << name << "_states = " << states << ";\n";
    o << "static const int32_t " << name << "_nonterminals = " << nonterminals << ";\n";
    WriteText(out, o.str());
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--inline")
        return InlineTables(argv[2], argv[3], argv[4]);
    if (argc != 7)
        Fail("usage: cbtabgen PARSER.c ACTIONS.def OUTDIR FIRSTNUMBER HEADER.h RULES.inc");
    const std::string parser = ReadAll(argv[1]);
    const auto actions = ReadActions(argv[2]);
    const std::string outDir = argv[3];
    const int first = std::atoi(argv[4]);

    const std::vector<int32_t> lhs = IntArray(parser, "yylhs");
    const std::vector<int32_t> len = IntArray(parser, "yylen");
    const std::vector<int32_t> defred = IntArray(parser, "yydefred");
    const std::vector<int32_t> dgoto = IntArray(parser, "yydgoto");
    const std::vector<int32_t> sindex = IntArray(parser, "yysindex");
    const std::vector<int32_t> rindex = IntArray(parser, "yyrindex");
    const std::vector<int32_t> gindex = IntArray(parser, "yygindex");
    const std::vector<int32_t> table = IntArray(parser, "yytable");
    const std::vector<int32_t> check = IntArray(parser, "yycheck");
    const long tableSize = Define(parser, "YYTABLESIZE");
    const long finalState = Define(parser, "YYFINAL");
    const long maxToken = Define(parser, "YYMAXTOKEN");

    if (lhs.size() != len.size()) Fail("rule tables differ in length");
    if (defred.size() != sindex.size() || defred.size() != rindex.size())
        Fail("state tables differ in length");
    if (dgoto.size() != gindex.size()) Fail("goto tables differ in length");
    if (table.size() != check.size() || static_cast<long>(table.size()) != tableSize + 1)
        Fail("action tables differ from YYTABLESIZE");

    // Terminal names, and the right-hand sides of the rules.
    std::vector<bool> present;
    const std::vector<std::string> names = StringArray(parser, "yyname", &present);
    std::set<std::string> terminals;
    for (size_t i = 0; i < names.size() && static_cast<long>(i) <= maxToken; ++i) {
        if (present[i]) terminals.insert(names[i]);
    }
    const std::vector<std::string> rules = StringArray(parser, "yyrule", nullptr);
    if (rules.size() != len.size()) Fail("yyrule does not list every rule");

    // The action of every rule, from the cases of the parser's rule switch.
    std::vector<int> ruleAction(len.size(), -1);
    size_t sw = parser.find("switch (yyn)");
    if (sw == std::string::npos) Fail("the parser has no rule switch");
    const size_t swEnd = parser.find("\n    default:", sw);
    if (swEnd == std::string::npos) Fail("the rule switch has no end");
    size_t pos = sw;
    while (true) {
        size_t c = parser.find("\ncase ", pos);
        if (c == std::string::npos || c > swEnd) break;
        int rule = std::atoi(parser.c_str() + c + 6);
        size_t brk = parser.find("\nbreak;", c);
        if (brk == std::string::npos) Fail("unterminated case in the rule switch");
        std::string body = parser.substr(c, brk - c);
        size_t a = body.find("ACT(");
        if (a == std::string::npos)
            Fail("rule " + std::to_string(rule) + " (" + rules.at(rule) + ") has no ACT");
        if (body.find("ACT(", a + 4) != std::string::npos)
            Fail("rule " + std::to_string(rule) + " has more than one ACT");
        if (rule < 0 || rule >= static_cast<int>(len.size())) Fail("case outside the rules");
        // ACT(P): plain composition, resolved from the rule's shape below.
        ruleAction[rule] =
            body.compare(a + 4, 2, "P)") == 0 ? kPlain : std::atoi(body.c_str() + a + 4);
        pos = brk;
    }

    // Plain compositions by their pattern (the lowest number wins).
    std::map<std::string, int> plainByPattern;
    for (const auto& [number, row] : actions) {
        if (row.kind == "compose" && row.pattern.find_first_not_of("SK") == std::string::npos &&
            !plainByPattern.count(row.pattern))
            plainByPattern[row.pattern] = number;
    }

    int errors = 0;
    for (size_t r = 0; r < len.size(); ++r) {
        if (r < 2) {
            if (ruleAction[r] != -1) {
                std::cerr << "cbtabgen: rule " << r << " must not carry an action\n";
                ++errors;
            }
            continue;
        }
        if (ruleAction[r] == -1) {
            std::cerr << "cbtabgen: rule " << r << " (" << rules[r] << ") has no action\n";
            ++errors;
            continue;
        }
        std::string shape;
        size_t colon = rules[r].find(" : ");
        std::istringstream rhs(colon == std::string::npos ? "" : rules[r].substr(colon + 3));
        std::string sym;
        while (rhs >> sym) shape += (terminals.count(sym) ? 'T' : 'N');
        if (ruleAction[r] == kPlain) {
            std::string pattern;
            for (char c : shape) pattern += (c == 'T' ? 'K' : 'S');
            auto p = plainByPattern.find(pattern);
            if (p == plainByPattern.end()) {
                std::cerr << "cbtabgen: rule " << r << " (" << rules[r]
                          << "): no plain composition with pattern " << pattern << "\n";
                ++errors;
                continue;
            }
            ruleAction[r] = p->second;
        }
        auto it = actions.find(ruleAction[r]);
        if (it == actions.end()) {
            std::cerr << "cbtabgen: rule " << r << " (" << rules[r] << ") names unknown action "
                      << ruleAction[r] << "\n";
            ++errors;
            continue;
        }
        if (shape != Shape(it->second.pattern)) {
            std::cerr << "cbtabgen: rule " << r << " (" << rules[r] << ") does not fit action "
                      << it->first << " (" << it->second.pattern << ")\n";
            ++errors;
        }
        if (static_cast<int>(shape.size()) != len[r]) {
            std::cerr << "cbtabgen: rule " << r << " has a mid-rule action\n";
            ++errors;
        }
    }
    if (errors) Fail(std::to_string(errors) + " rule(s) do not fit their actions");

    const std::string base = outDir + "/cbtab" + std::to_string(first / 10);
    const std::vector<int32_t>* tables[9] = {&lhs,    &len,    &defred, &dgoto, &sindex,
                                             &rindex, &gindex, &table,  &check};
    for (int k = 0; k < 9; ++k) WriteTable(base + std::to_string(k) + ".tbl", *tables[k]);

    std::ostringstream h;
    h << "// Generated by cbtabgen from the grammar; do not edit.\n#pragma once\n#include "
         "<cstdint>\n"
      << "inline constexpr int32_t kGrammarRules = " << len.size() << ";\n"
      << "inline constexpr int32_t kGrammarStates = " << defred.size() << ";\n"
      << "inline constexpr int32_t kGrammarNonterminals = " << dgoto.size() << ";\n"
      << "inline constexpr int32_t kGrammarTableEntries = " << table.size() << ";\n"
      << "inline constexpr int32_t kGrammarFinalState = " << finalState << ";\n"
      << "inline constexpr int32_t kGrammarMaxToken = " << maxToken << ";\n";
    WriteText(argv[5], h.str());

    std::ostringstream inc;
    inc << "// Generated by cbtabgen from the grammar and its action rows; do not edit.\n";
    inc << "// The action number of each rule, by rule number (-1: none).\n";
    inc << "static const int16_t kRuleActions[" << len.size() << "] = {\n";
    for (size_t r = 0; r < len.size(); ++r) {
        inc << ruleAction[r] << ",";
        inc << ((r % 16 == 15) ? "\n" : " ");
    }
    inc << "\n};\n";
    inc << "// The action rows: number, pattern, kind.\n";
    inc << "static const GrammarActionRow kActionRows[] = {\n";
    for (const auto& [number, row] : actions)
        inc << "    {" << number << ", \"" << row.pattern << "\", \"" << row.kind << "\"},\n";
    inc << "};\n";
    WriteText(argv[6], inc.str());
    return 0;
}
