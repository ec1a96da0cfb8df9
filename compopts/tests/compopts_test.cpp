#include "compopts/compopts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "../src/optiontext.h"
#include "platform/globalmem.h"

using namespace compopts;

namespace {

std::string Take(char* p) {
    std::string s = p ? p : "<none>";
    FreeText(p);
    return s;
}

}  // namespace

TEST(Switches, SplitValuesAndRepeats) {
    Switches s = ReadSwitches("-WC,\"MAIN,OPTIMIZE\" -Pout.lst", kG1);
    ASSERT_EQ(s.wc.size(), 1u);
    EXPECT_EQ(s.wc[0], "MAIN,OPTIMIZE");
    EXPECT_EQ(s.values["P"], "out.lst");
    Switches g5 = ReadSwitches("-IA -IB -ddX -ddY -f/a-b/c", kG5);
    EXPECT_EQ(g5.values["I"], "A;B");
    EXPECT_EQ(g5.values["dd"], "Y");
    EXPECT_EQ(g5.values["f"], "/a-b/c");  // a '-' not after a blank stays in its switch
    Switches two = ReadSwitches("-WC,\"MAIN\" -WC,\"DLOAD\" -WC,\"\" -WC,\"X", kG1);
    ASSERT_EQ(two.wc.size(), 2u);
    EXPECT_EQ(two.wc[1], "DLOAD");
    EXPECT_TRUE(ReadSwitches(nullptr, kG1).wc.empty());
    // Only -P drops the blanks before its value; -i, -dd and -do keep them.
    EXPECT_EQ(ReadSwitches("-P  out.lst -i  inc", kG1).values["P"], "out.lst");
    EXPECT_EQ(ReadSwitches("-P  out.lst -i  inc", kG1).values["i"], "  inc");
    Switches blanks = ReadSwitches("-dd  /t -do  /o -I  /l", kG5);
    EXPECT_EQ(blanks.values["dd"], "  /t");
    EXPECT_EQ(blanks.values["do"], "  /o");
    EXPECT_EQ(blanks.values["I"], "  /l");
}

// Folder names are the file system's bytes: a UTF-8 name whose last byte
// reads as a CP932 first byte ("data ā" ends in 0x81, "日本語" in 0x9E) ends
// its switch at the " -" after it; a CP932 name stays whole.
TEST(Switches, FolderNamesEndTheirSwitchWhateverTheirBytes) {
    Switches s = ReadSwitches("-I/x/data ā -I/y/日本語 -m/z/DATEN Е -f/w/\x83\x5C", kG5);
    EXPECT_EQ(s.values["I"], "/x/data ā;/y/日本語");
    EXPECT_EQ(s.values["m"], "/z/DATEN Е");
    EXPECT_EQ(s.values["f"], "/w/\x83\x5C");
}

// An empty value of a replacing switch clears what an earlier one gave, so
// the parser holds nothing and the builder writes no switch.
TEST(Switches, AnEmptyReplacingValueClearsTheEarlierOne) {
    struct {
        const char* text;
        const char* tail;  // the builder's text
    } group1[] = {
        {"-Pfoo -P", "<none>"},
        {"-Pfoo -P -Pbar", "-Pbar"},
        {"-ix -i", "<none>"},
    };
    for (const auto& c : group1) {
        SCOPED_TRACE(c.text);
        AllOptionStruct a{};
        ASSERT_EQ(szOptionsToCompile1Struct(c.text, &a), 1);
        char* out = nullptr;
        // OBJECT is on by default: nothing of the -WC switch is written.
        ASSERT_EQ(Compile1StructToszOptions(&a, &out), 1);
        EXPECT_EQ(Take(out), c.tail);
    }
    struct {
        const char* text;
        uint32_t bits;
        const char* tail;
    } group5[] = {
        {"-ddA -dd", 0x0, "<none>"},
        {"-doB -do ", 0x0, "<none>"},
        {"-ddA -dd -doB", 0x2, "-doB"},
    };
    for (const auto& c : group5) {
        SCOPED_TRACE(c.text);
        DirectoryOptionStruct d{};
        ASSERT_EQ(szOptionsToCompile5Struct(c.text, &d), 1);
        EXPECT_EQ(d.flags & 0x3, c.bits);
        char* out = nullptr;
        ASSERT_EQ(Compile5StructToszOptions(&d, &out), 1);
        EXPECT_EQ(Take(out), c.tail);
    }
}

TEST(Keywords, FormsValuesAndRefusals) {
    struct {
        const char* text;
        int mask;
        const char* expect;  // accepted names joined by ','
    } cases[] = {
        {"LANGLVL(68),LANGLVL(74),LANGLVL(66)", kG3, "LANGLVL,LANGLVL"},
        {"FLAG(W,E),FLAGSW(SIA,RPW,OBS)", 31, "FLAGSW"},
        {"LINECOUNT(1000),CHECK(1A),CHECK", 31, "CHECK"},
        {"MAIN (X),MAIN(X),MAIN", kG1, "MAIN"},
        {"QUOTE,MAIN", kG3, "QUOTE"},
        {"CURRENCY($),CURRENCY(AB),SSIN(123456789)", 31, "CURRENCY"},
    };
    for (auto& c : cases) {
        std::string names;
        for (auto& k : ReadKeywords({c.text}, c.mask)) names += (names.empty() ? "" : ",") + k.name;
        EXPECT_EQ(names, c.expect) << c.text;
    }
}

TEST(Group3, DefaultsAndKeywords) {
    InterpretOptionStruct s{};
    EXPECT_EQ(szOptionsToCompile3Struct(nullptr, &s), 1);
    EXPECT_EQ(s.flags, 0x05C0134Fu);
    EXPECT_STREQ(s.currency, "\\");
    struct {
        const char* text;
        uint32_t set, clear;
    } cases[] = {
        {"-WC,\"APOST\"", 0, 0x4},
        {"-WC,\"NOZWB,NOALPHAL,NOSDS\"", 0, 0x01C00000},
        {"-WC,\"SRF(FIX)\"", 0x2400, 0x1A00},
        {"-WC,\"SRF(VAR,FREE)\"", 0x4200, 0x3C00},
        {"-WC,\"TAB(4)\"", 0, 0x4000000},
        {"-WC,\"CURRENCY($)\"", 0x2000000, 0},
        {"-WC,\"FLAGSW(STDI,RPW)\"", 0x10000 | (2u << 18) | 0x100000, 0x20000},
        // A FLAGSW whose parts are all empty turns FLAGSW off.
        {"-WC,\"FLAGSW(SIA),FLAGSW(,)\"", 0, 0x3F0000},
    };
    for (auto& c : cases) {
        InterpretOptionStruct t{};
        EXPECT_EQ(szOptionsToCompile3Struct(c.text, &t), 1);
        EXPECT_EQ(t.flags & c.set, c.set) << c.text;
        EXPECT_EQ(t.flags & c.clear, 0u) << c.text;
    }
    InterpretOptionStruct cur{};
    szOptionsToCompile3Struct("-WC,\"CURRENCY($)\"", &cur);
    EXPECT_STREQ(cur.currency, "$");
}

TEST(Group3, BuilderWritesWhatDiffersFromDefaults) {
    struct {
        const char* text;
        const char* built;
    } cases[] = {
        {nullptr, "<none>"},
        {"-WC,\"SRF(FIX)\"", "-WC,\"SRF(FIX,FIX)\""},
        {"-WC,\"SRF(VAR,FIX),APOST,TAB(4)\"", "-WC,\"APOST,SRF(VAR,FIX),TAB(4)\""},
        {"-WC,\"FLAGSW(SIA,RPW)\"", "-WC,\"FLAGSW(SIA)\""},
    };
    for (auto& c : cases) {
        InterpretOptionStruct s{};
        szOptionsToCompile3Struct(c.text, &s);
        char* out = reinterpret_cast<char*>(1);
        EXPECT_EQ(Compile3StructToszOptions(&s, &out), 1);
        EXPECT_EQ(Take(out), c.built) << (c.text ? c.text : "null");
    }
}

TEST(Group5, FoldersExtensionsAndEnvironment) {
    DirectoryOptionStruct s{};
    EXPECT_EQ(
        szOptionsToCompile5Struct("-I/a -I/b -WC,\"FILEEXT(None),FORMEXT(PMD),FILELIB(/f)\"", &s),
        1);
    EXPECT_STREQ(s.lib, "/a;/b");
    EXPECT_STREQ(s.fileLib, "/f");
    EXPECT_STREQ(s.fileExt, "");
    EXPECT_STREQ(s.formExt, "PMD");
    EXPECT_EQ(s.flags & 0x7F, 0x4u | 0x10 | 0x20 | 0x40);
    char* out = nullptr;
    EXPECT_EQ(Compile5StructToszOptions(&s, &out), 1);
    EXPECT_EQ(Take(out), "-WC,\"FORMEXT(PMD),LIB(/a;/b),FILEEXT(None),FILELIB(/f)\"");
    EXPECT_EQ(s.lib, nullptr);

    setenv("SMED_SUFFIX", "pmd,smd", 1);
    setenv("FFD_SUFFIX", "None", 1);
    DirectoryOptionStruct e{};
    EXPECT_EQ(szOptionsToCompile5StructEx("", &e, 1), 1);
    EXPECT_STREQ(e.formExt, "PMD,SMD");
    EXPECT_EQ(e.flags & 0x10, 0u);
    EXPECT_STREQ(e.fileExt, "");
    EXPECT_EQ(e.flags & 0x40, 0x40u);
    unsetenv("SMED_SUFFIX");
    unsetenv("FFD_SUFFIX");

    // A suffix longer than the field's 255 characters is not taken.
    struct {
        size_t length;
        bool taken;
    } lengths[] = {{255, true}, {256, false}, {300, false}};
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.length);
        setenv("SMED_SUFFIX", std::string(c.length, 's').c_str(), 1);
        setenv("FFD_SUFFIX", std::string(c.length, 'f').c_str(), 1);
        DirectoryOptionStruct l{};
        EXPECT_EQ(szOptionsToCompile5StructEx("", &l, 1), 1);
        EXPECT_EQ(std::string(l.formExt), c.taken ? std::string(c.length, 's') : "PMD,SMD");
        EXPECT_EQ(std::string(l.fileExt), c.taken ? std::string(c.length, 'f') : "FFD");
        EXPECT_EQ(l.flags & 0x50, c.taken ? 0x50u : 0u);
    }
    unsetenv("SMED_SUFFIX");
    unsetenv("FFD_SUFFIX");
}

TEST(Group5, NoTestCancelsAnEarlierTestKeywordOnly) {
    struct {
        const char* text;
        const char* folder;  // null: none held
    } cases[] = {
        {"-dd/sw -WC,\"NOTEST\"", "/sw"},           {"-dd/sw -WC,\"TEST(/kw)\"", "/kw"},
        {"-dd/sw -WC,\"TEST(/kw),NOTEST\"", "/sw"}, {"-WC,\"TEST(/kw),NOTEST\"", nullptr},
        {"-WC,\"NOTEST,TEST(/kw)\"", "/kw"},        {"-WC,\"TEST(/a),TEST(/b)\"", "/b"},
        {"-WC,\"TEST(/kw),TEST\"", nullptr},        {"-dd/sw -WC,\"TEST(/kw),TEST\"", "/sw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DirectoryOptionStruct s{};
        EXPECT_EQ(szOptionsToCompile5Struct(c.text, &s), 1);
        if (c.folder) {
            EXPECT_STREQ(s.testFolder, c.folder);
            EXPECT_EQ(s.flags & 0x1, 0x1u);
        } else {
            EXPECT_EQ(s.testFolder, nullptr);
            EXPECT_EQ(s.flags & 0x1, 0u);
        }
        char* out = nullptr;
        EXPECT_EQ(Compile5StructToszOptions(&s, &out), 1);
        FreeText(out);
    }
}

TEST(Group5, FolderWithParenthesisSurvivesTheRoundTrip) {
    DirectoryOptionStruct s{};
    szOptionsToCompile5Struct(nullptr, &s);
    s.lib = HeapText("/a (x86);/b");
    s.flags |= 0x4;
    char* out = nullptr;
    ASSERT_EQ(Compile5StructToszOptions(&s, &out), 1);
    EXPECT_EQ(s.lib, nullptr);  // taken out of the structure and freed
    // Handed over as a locked block of global memory, the text's length + 4.
    plat::HGlobal h = plat::global_handle(out);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(plat::global_lock_count(h), 1u);
    EXPECT_EQ(plat::global_size(h), std::strlen(out) + 4);
    std::string text = Take(out);
    EXPECT_EQ(text, "-I/a (x86) -I/b");
    DirectoryOptionStruct back{};
    szOptionsToCompile5Struct(text.c_str(), &back);
    EXPECT_STREQ(back.lib, "/a (x86);/b");
    EXPECT_NE(plat::global_handle(back.lib), nullptr);
    FreeText(back.lib);
}

// A later OBJECT replaces an earlier one's folder; a bare one leaves none
// of the keyword's (a -do folder stays).
TEST(Group5, ABareObjectReplacesAnEarlierObjectFolder) {
    struct {
        const char* text;
        const char* folder;  // null: none held
        const char* built;
    } cases[] = {
        {"-WC,\"OBJECT(/o),OBJECT\"", nullptr, "<none>"},
        {"-do/sw -WC,\"OBJECT(/o),OBJECT\"", "/sw", "-do/sw"},
        {"-WC,\"OBJECT,OBJECT(/o)\"", "/o", "-do/o"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DirectoryOptionStruct s{};
        EXPECT_EQ(szOptionsToCompile5Struct(c.text, &s), 1);
        if (c.folder)
            EXPECT_STREQ(s.objectFolder, c.folder);
        else
            EXPECT_EQ(s.objectFolder, nullptr);
        EXPECT_EQ((s.flags & 0x2) != 0, c.folder != nullptr);
        char* out = nullptr;
        EXPECT_EQ(Compile5StructToszOptions(&s, &out), 1);
        EXPECT_EQ(Take(out), c.built);
    }
}

TEST(OtherGroups, DefaultsAndEdgeCases) {
    CompileListOptionStruct l{};
    szOptionsToCompile2Struct("-WC,\"LINECOUNT(60),LINESIZE(136)\"", &l);
    EXPECT_EQ(l.flags & 0xC, 0u);
    szOptionsToCompile2Struct("-WC,\"LINESIZE(120),CONF(74,OBS)\"", &l);
    EXPECT_EQ(l.flags & 0x8, 0x8u);
    EXPECT_EQ(l.lineSize, 120);
    EXPECT_EQ(l.flags & 0x600, 0x600u);
    // Of the two levels the last word wins; a level is never both.
    struct {
        const char* conf;
        uint32_t bits;
        const char* written;
    } levels[] = {
        {"CONF(68,74)", 0x200, "-WC,\"CONF(74)\""},
        {"CONF(74,68)", 0x100, "-WC,\"CONF(68)\""},
        {"CONF(68,OBS)", 0x500, "-WC,\"CONF(68,OBS)\""},
        {"CONF(OBS,74)", 0x600, "-WC,\"CONF(74,OBS)\""},
    };
    for (const auto& c : levels) {
        SCOPED_TRACE(c.conf);
        CompileListOptionStruct v{};
        szOptionsToCompile2Struct(("-WC,\"" + std::string(c.conf) + "\"").c_str(), &v);
        EXPECT_EQ(v.flags & 0x700, c.bits);
        char* text = nullptr;
        ASSERT_EQ(Compile2StructToszOptions(&v, &text), 1);
        EXPECT_EQ(Take(text), c.written);
    }
    AllOptionStruct a{};
    szOptionsToCompile1Struct("-M -WC,\"TRACE(1)\"", &a);
    EXPECT_EQ(a.traceCount, 200);
    // NOCHECK and NOTRACE set their counts as CHECK and TRACE without one do.
    szOptionsToCompile1Struct("-WC,\"CHECK(5),NOCHECK,TRACE(7),NOTRACE\"", &a);
    EXPECT_EQ(a.flags & 0x30, 0u);
    EXPECT_EQ(a.checkCount, 1);
    EXPECT_EQ(a.traceCount, 200);
    EXPECT_EQ(a.flags & 0x1, 0u);  // a -WC text without MAIN clears -M
    // A parse starts from the defaults: texts held before are given up.
    szOptionsToCompile1Struct("-P/list -i/inc", &a);
    ASSERT_STREQ(a.print, "/list");
    szOptionsToCompile1Struct("-M", &a);
    EXPECT_EQ(a.print, nullptr);
    EXPECT_EQ(a.iText, nullptr);
    EXPECT_EQ(a.flags & 0x181, 0x1u);
    ExecuteOptionStruct x{};
    szOptionsToCompile4Struct("-WC,\"SSIN(SYSIN),SSOUT(OUTF)\"", &x);
    EXPECT_EQ(x.flags & 0xC, 0x4u);
    char* out = nullptr;
    Compile4StructToszOptions(&x, &out);
    EXPECT_EQ(Take(out), "-WC,\"SSOUT(OUTF)\"");
}

// Without global memory for a text, parsers and builders report -2 and leave
// nothing half-made.
TEST(Group5, NoMemoryForATextGivesMinusTwo) {
    DirectoryOptionStruct s{};
    plat::global_fail_allocation(1);
    EXPECT_EQ(szOptionsToCompile5Struct("-IA", &s), -2);
    plat::global_fail_allocation(0);
    FreeText(s.lib);
    s = DirectoryOptionStruct{};
    ASSERT_EQ(szOptionsToCompile5Struct("-IA -IB", &s), 1);
    char* out = reinterpret_cast<char*>(1);
    plat::global_fail_allocation(1);
    EXPECT_EQ(Compile5StructToszOptions(&s, &out), -2);
    plat::global_fail_allocation(0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(s.lib, nullptr);  // taken out and freed whatever the result
}
