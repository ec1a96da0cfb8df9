// The dynamic symbols of every deliverable library against its export list.
//
// <build>/exports.list names each deliverable and its GNU ld version script
// ("name=/path/name.map"). For each library built in <build>/bin, every
// defined dynamic symbol must be let through by the script's global patterns
// (plain patterns against the symbol's name, those of an extern "C++" block
// against its demangled name), and every plain name the script lists must be
// defined: no entry point missing, nothing exported beyond the list.
#include <cxxabi.h>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Pattern {
    std::string glob;
    bool cxx = false;      // matched against the demangled name
    bool literal = false;  // quoted: the name itself, no wildcards
};

bool isGlob(const Pattern& p) {
    return !p.literal && p.glob.find_first_of("*?[") != std::string::npos;
}

bool matches(const Pattern& p, const std::string& name) {
    return isGlob(p) ? fnmatch(p.glob.c_str(), name.c_str(), 0) == 0 : p.glob == name;
}

// The global patterns of a version script (comments, version names and the
// local part are left out).
std::vector<Pattern> globalPatterns(const std::string& text) {
    std::vector<std::string> tokens;  // words, "strings", and { } ;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '#') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == '{' || c == '}' || c == ';') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '"') {
            std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) end = text.size();
            tokens.push_back(text.substr(i, end - i + 1));
            i = end + 1;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            std::size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
                   text[i] != '{' && text[i] != '}' && text[i] != ';' && text[i] != '"')
                ++i;
            std::string word = text.substr(start, i - start);
            for (const char* part : {"global:", "local:"})
                if (word.rfind(part, 0) == 0) {
                    tokens.emplace_back(part);
                    word.erase(0, std::strlen(part));
                }
            if (!word.empty()) tokens.push_back(word);
        }
    }
    std::vector<Pattern> out;
    bool global = false;
    int cxxDepth = 0, depth = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& tok = tokens[t];
        if (tok == "{") {
            ++depth;
        } else if (tok == "}") {
            if (cxxDepth && depth == cxxDepth) cxxDepth = 0;
            --depth;
        } else if (tok == ";") {
        } else if (tok == "global:") {
            global = true;
        } else if (tok == "local:") {
            global = false;
        } else if (tok == "extern" && t + 2 < tokens.size() && tokens[t + 2] == "{") {
            if (tokens[t + 1] == "\"C++\"") cxxDepth = depth + 1;
            ++t;
        } else if (global) {
            const bool quoted = tok.size() >= 2 && tok.front() == '"';
            out.push_back({quoted ? tok.substr(1, tok.size() - 2) : tok, cxxDepth != 0, quoted});
        }
    }
    return out;
}

std::string demangle(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : name;
}

// Whether a symbol of nm's listing is one another module can bind to: a global,
// weak or unique one (upper-case type letters, and "u"). GNU ld keeps a symbol
// that a version script made local in the dynamic symbol table when the link
// asked for it by name (--undefined); nm lists it with a lower-case letter, and
// nothing outside the library can reach it.
bool exportedType(const std::string& type) {
    if (type.size() != 1) return false;
    const char t = type[0];
    return (t >= 'A' && t <= 'Z') || t == 'u';
}

// The defined dynamic symbols of a library that it exports, by nm.
bool definedSymbols(const fs::path& library, std::set<std::string>* out) {
    std::string command = "nm -D --defined-only -P '" + library.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char line[8192];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream in(line);
        std::string name, type;
        in >> name >> type;
        if (!exportedType(type)) continue;
        if (auto at = name.find('@'); at != std::string::npos) name.resize(at);
        if (!name.empty()) out->insert(name);
    }
    return ::pclose(pipe) == 0;
}

TEST(Exports, EveryDeliverableExportsExactlyItsList) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "ORVANE_BIN_DIR is not set";
    const fs::path list = fs::path(bin).parent_path() / "exports.list";
    std::ifstream in(list);
    if (!in) GTEST_SKIP() << "no " << list;
    int checked = 0;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        const fs::path library = fs::path(bin) / (name + ".so");
        if (!fs::exists(library)) continue;  // not built in this configuration
        std::ifstream mapFile(line.substr(eq + 1));
        ASSERT_TRUE(mapFile) << name << ": cannot read " << line.substr(eq + 1);
        std::stringstream text;
        text << mapFile.rdbuf();
        const std::vector<Pattern> patterns = globalPatterns(text.str());
        std::set<std::string> symbols;
        ASSERT_TRUE(definedSymbols(library, &symbols)) << name << ": nm failed";
        for (const std::string& symbol : symbols) {
            const std::string readable = demangle(symbol);
            bool allowed = false;
            for (const Pattern& p : patterns)
                if (matches(p, p.cxx ? readable : symbol)) {
                    allowed = true;
                    break;
                }
            EXPECT_TRUE(allowed) << name << ".so exports " << readable
                                 << ", which its export list does not name";
        }
        for (const Pattern& p : patterns) {
            if (!p.cxx && !isGlob(p)) {
                EXPECT_TRUE(symbols.count(p.glob))
                    << name << ".so lacks " << p.glob << ", which its export list names";
            }
        }
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no deliverable library is built";
}

// The parser of export lists, on the forms the suite's lists use.
TEST(Exports, ExportListsAreRead) {
    const auto p = globalPatterns(
        "# entry points\n{ global:One; Two_*; /* C++ */ extern \"C++\" { RAVAZ::*; "
        "vtable?for?RAVAZ::*; \"RAVAZ::f(int)\"; }; Three; local: *; };");
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].glob, "One");
    EXPECT_FALSE(p[0].cxx);
    EXPECT_EQ(p[1].glob, "Two_*");
    EXPECT_EQ(p[2].glob, "RAVAZ::*");
    EXPECT_TRUE(p[2].cxx);
    EXPECT_TRUE(matches(p[3], "vtable for RAVAZ::Node"));
    EXPECT_TRUE(p[3].cxx);
    EXPECT_EQ(p[4].glob, "RAVAZ::f(int)");
    EXPECT_TRUE(p[4].literal);
    EXPECT_FALSE(matches(Pattern{"RAVAZ::*", true, true}, "RAVAZ::f(int)"));
    EXPECT_EQ(p[5].glob, "Three");
    EXPECT_FALSE(p[5].cxx);
}

// nm's type letters: what a version script made local stays out of the list,
// whatever the linker leaves in the dynamic table.
TEST(Exports, OnlyGlobalWeakAndUniqueSymbolsCount) {
    for (const char* type : {"T", "D", "B", "R", "W", "V", "u", "i"})
        EXPECT_EQ(exportedType(type), std::string(type) != "i") << type;
    for (const char* type : {"t", "d", "b", "r", "", "TT"})
        EXPECT_FALSE(exportedType(type)) << type;
}

}  // namespace
