// Layouts from C structures: the merge of the input and output passes with
// "@DUMMY" fillers, repetition levels of arrays, the item limit, lists that
// do not match, the registry options, and real layouts against what gcc
// places under #pragma pack with the 32-bit model's fixed-width types.
#include "structlay/structlay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"
#include "platform/process.h"
#include "testsupport/common_test.h"

namespace {

namespace fs = std::filesystem;

// Opens the protected steps to the tests.
class Probe : public CHVCANA {
  public:
    using CHVCANA::CHVCANA;
    using CHVCANA::GetRegStrOption;
    // Lends the caller's lists to the object for one merge. The pointers are cleared afterwards
    // because the lists stay with the caller, which frees them itself.
    int SetLay(tagLAYOUT* layout, _tagMEMBERINFO* in, _tagMEMBERINFO* out) {
        m_pInMember = in;
        m_pOutMember = out;
        const int r = HVCSetLay(layout);
        m_pInMember = m_pOutMember = nullptr;
        return r;
    }
};

// One expected item. Positions count from 1, and copy is the expected noConversion, left out in
// the rows where it is 0.
struct Want {
    int level;
    const char* name;
    int repetitions;
    char inLetter;
    int inPosition, inLength;
    char outLetter;
    int outPosition, outLength;
    int copy = 0;
};

// Holds the layout under test. HVCanalyze leaves the item array to its caller, so the fixture
// frees it with HVGlobalFree, in TearDown and before each new analysis.
class StructLayTest : public hvtest::CommonTest {
  protected:
    tagLAYOUT layout_{};
    tagREGIST_INF settings_{};

    void SetUp() override {
        CommonTest::SetUp();
        std::snprintf(settings_.logFile, sizeof settings_.logFile, "%s",
                      Path("RECSHIFT.LOG").c_str());
    }
    void TearDown() override {
        if (layout_.items) HVGlobalFree(nullptr, layout_.items);
        layout_ = tagLAYOUT{};
        CommonTest::TearDown();
    }
    // The first pair goes to the IN key and the second to OUT. Numbers are passed on unchecked,
    // which RegistryOptions uses to store values out of range.
    void Options(int inInteger, int inAlign, int outInteger, int outAlign) {
        const std::string key = HV_CLIB_OPTION_KEY;
        HVRegSetDword(HV_HKEY_CURRENT_USER, (key + "IN").c_str(), "IntegerSize", inInteger);
        HVRegSetDword(HV_HKEY_CURRENT_USER, (key + "IN").c_str(), "AlignmentSize", inAlign);
        HVRegSetDword(HV_HKEY_CURRENT_USER, (key + "OUT").c_str(), "IntegerSize", outInteger);
        HVRegSetDword(HV_HKEY_CURRENT_USER, (key + "OUT").c_str(), "AlignmentSize", outAlign);
    }
    int Analyze(const std::string& header) {
        // HVCanalyze overwrites layout_.items with a new array, so the previous one has to be
        // freed before the call. The new array outlives the CHVCANA object, which is gone when
        // this returns.
        if (layout_.items) HVGlobalFree(nullptr, layout_.items);
        layout_ = tagLAYOUT{};
        WriteFile("test.h", header);
        CHVCANA c(nullptr);
        return c.HVCanalyze(&layout_, Path("test.h").c_str(), &settings_);
    }
    void Expect(std::initializer_list<Want> want) {
        // The count is asserted first because the loop indexes items by the number of expected
        // rows. A failure ends Expect but not the calling test.
        ASSERT_EQ(layout_.itemCount, static_cast<int32_t>(want.size()));
        int i = 0;
        for (const Want& w : want) {
            // i is raised here, ahead of the trace, so the trace numbers items from 1.
            const tagLAYITEM& it = layout_.items[i++];
            SCOPED_TRACE(std::to_string(i) + " " + w.name);
            EXPECT_EQ(it.level, w.level);
            EXPECT_STREQ(it.name, w.name);
            EXPECT_EQ(it.repetitions, w.repetitions);
            EXPECT_EQ(it.in.attribute, w.inLetter);
            EXPECT_EQ(it.in.position, w.inPosition);
            EXPECT_EQ(it.in.length, w.inLength);
            EXPECT_EQ(it.out.attribute, w.outLetter);
            EXPECT_EQ(it.out.position, w.outPosition);
            EXPECT_EQ(it.out.length, w.outLength);
            EXPECT_EQ(it.noConversion, w.copy);
        }
    }
};

TEST_F(StructLayTest, PaddingOnOneSideOnly) {
    // Input is packed to 4 bytes, output to 1. After flag both running totals are 1; amount sits
    // at offset 4 on input and 1 on output, so the filler has 3 bytes at position 2 on input and
    // '-' with length 0 on output. At the end input has used 10 bytes of 12 and output 7 of 7,
    // which gives the second filler.
    Options(0, 2, 0, 0);
    ASSERT_EQ(Analyze("struct rec { char flag; long amount; unsigned short kind; };"), 0)
        << LastText();
    EXPECT_STREQ(layout_.recordName, "rec");
    Expect({{0, "flag", 0, 'C', 1, 1, 'C', 1, 1},
            {0, "@DUMMY", 0, 'C', 2, 3, '-', 2, 0, 1},
            {0, "amount", 0, 'L', 5, 4, 'L', 2, 4},
            {0, "kind", 0, 'S', 9, 2, 'S', 6, 2},
            {0, "@DUMMY", 0, 'C', 11, 2, '-', 8, 0, 1}});
    EXPECT_EQ(layout_.items[2].in.sign, 1);
    EXPECT_EQ(layout_.items[3].in.sign, 0);
}

TEST_F(StructLayTest, ArraysPointersAndOtherTypes) {
    // The sides differ in IntegerSize alone: int takes 4 bytes on input and 2 on output. So count
    // is 'L' against 'S', and the filler before rate, which sits at offset 80 on both sides,
    // covers 4 bytes (77 to 80) against 6 (75 to 80).
    Options(0, 3, 1, 3);
    ASSERT_EQ(Analyze("typedef struct { char names[2][10]; long table[3][4]; char *text;\n"
                      "  int count; double rate; char code[5]; } T;"),
              0)
        << LastText();
    EXPECT_STREQ(layout_.recordName, "T");
    // A repeated member gives one item per level, with length 0 on all but the last: names is 2
    // times 10 bytes, so table starts at 21; table is 3 * 4 * 4 = 48 bytes, so *text starts at 69.
    Expect({{0, "names", 2, 'C', 1, 0, 'C', 1, 0},
            {1, "names", 0, 'C', 1, 10, 'C', 1, 10},
            {0, "table", 3, 'L', 21, 0, 'L', 21, 0},
            {1, "table", 4, 'L', 21, 0, 'L', 21, 0},
            {2, "table", 0, 'L', 21, 4, 'L', 21, 4},
            {0, "*text", 0, 'L', 69, 4, 'L', 69, 4, 1},
            {0, "count", 0, 'L', 73, 4, 'S', 73, 2},
            {0, "@DUMMY", 0, 'C', 77, 4, 'C', 75, 6, 1},
            {0, "rate", 0, 'C', 81, 8, 'C', 81, 8, 1},
            {0, "code", 0, 'C', 89, 5, 'C', 89, 5},
            {0, "@DUMMY", 0, 'C', 94, 3, 'C', 94, 3, 1}});
}

// No struct is a success, not an error: the array is allocated, no item is written and no message
// appears.
TEST_F(StructLayTest, HeaderWithoutStructureGivesNoItems) {
    ASSERT_EQ(Analyze("typedef int WORD;\nint f(int a);\n"), 0);
    EXPECT_EQ(layout_.itemCount, 0);
    EXPECT_NE(layout_.items, nullptr);
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(StructLayTest, AnalysisErrorsAndWarnings) {
    EXPECT_EQ(Analyze("struct s { int a : 1; };"), -1);
    EXPECT_EQ(LastText(), "Error during analysis.");
    EXPECT_EQ(Analyze("#pragma pack(1)\nstruct s { char a; };"), 0);
    EXPECT_EQ(LastText(), "Analysis error.");
    EXPECT_EQ(layout_.itemCount, 1);
    // The last call goes to HVCanalyze directly, because Analyze would write the header first; the
    // array is therefore freed by hand here.
    if (layout_.items) HVGlobalFree(nullptr, layout_.items);
    layout_ = tagLAYOUT{};
    CHVCANA c(nullptr);
    EXPECT_EQ(c.HVCanalyze(&layout_, Path("missing.h").c_str(), &settings_), -1);
}

TEST_F(StructLayTest, MoreItemsThanTheLayoutHolds) {
    std::string header = "struct big {\n";
    // Members of type char need no padding, so each one gives exactly one item and no filler takes
    // up a slot. 3001 members then overrun the limit by one, and the 3000 items written before the
    // failure stay in the layout.
    for (int i = 0; i < HV_MAX_ITEMS + 1; ++i) header += " char a" + std::to_string(i) + ";\n";
    header += "};\n";
    EXPECT_EQ(Analyze(header), -1);
    EXPECT_EQ(LastText(), "Cannot process due to the large number of items.");
    EXPECT_EQ(layout_.itemCount, HV_MAX_ITEMS);
    // Exactly 3000 items fit.
    header = "struct big {\n";
    for (int i = 0; i < HV_MAX_ITEMS; ++i) header += " char a" + std::to_string(i) + ";\n";
    EXPECT_EQ(Analyze(header + "};\n"), 0);
    EXPECT_EQ(layout_.itemCount, HV_MAX_ITEMS);
}

// Feeds hand-made member lists to HVCSetLay, since two passes over one header would not normally
// disagree. What counts is the result and the message; the items are not compared.
TEST_F(StructLayTest, MemberListsThatDoNotMatch) {
    auto member = [](const char* name, int32_t offset, _tagMEMBER* next) {
        auto* m = new _tagMEMBER{};
        std::snprintf(m->Name, sizeof m->Name, "%s", name);
        m->Type = CSTRUCT_TYPE_LONG;
        m->ElementSize = 4;
        m->Offset = offset;
        m->Next = next;
        return m;
    };
    struct Row {
        const char* what;
        std::vector<const char*> in, out;
        int result;
    } rows[] = {
        {"the same members", {"a", "b"}, {"a", "b"}, 0},
        {"a member more on the output side", {"a"}, {"a", "b"}, -1},
        {"a member more on the input side", {"a", "b"}, {"a"}, -1},
        {"another name", {"a", "b"}, {"a", "c"}, -1},
    };
    for (const Row& r : rows) {
        _tagMEMBERINFO in{}, out{};
        // member puts a new node in front of the list it is given, so the names are taken from
        // last to first to end up in their written order.
        for (auto it = r.in.rbegin(); it != r.in.rend(); ++it) in.First = member(*it, 0, in.First);
        for (auto it = r.out.rbegin(); it != r.out.rend(); ++it)
            out.First = member(*it, 0, out.First);
        // HVCSetLay writes into whatever array the layout points to, so a vector of full size
        // serves here and nothing has to go through HVGlobalAlloc.
        std::vector<tagLAYITEM> items(HV_MAX_ITEMS);
        tagLAYOUT layout{};
        layout.items = items.data();
        Probe p(nullptr);
        EXPECT_EQ(p.SetLay(&layout, &in, &out), r.result) << r.what;
        if (r.result) {
            EXPECT_EQ(LastText(), "Error during analysis.") << r.what;
        }
        CAnalyzeStructure a;
        // in and out are local variables and cannot be deleted, so the analyzer gets heap copies.
        // The copies share the First pointers and thus carry the member nodes with them.
        a.DeleteMemberInfo(new _tagMEMBERINFO(in));
        a.DeleteMemberInfo(new _tagMEMBERINFO(out));
    }
}

TEST_F(StructLayTest, RegistryOptions) {
    // The 9s lie outside both ranges, so reading back a 0 or 3 shows that the defaults were really
    // written.
    _tagSTRUCTOPTIONREC in{9, 9, 0}, out{9, 9, 0};
    _tagSTRUCTOPTION option{&in, &out};
    Probe p(nullptr);
    EXPECT_EQ(p.GetRegStrOption(&option), -1);  // no keys: defaults
    EXPECT_EQ(in.IntegerSize, 0);
    EXPECT_EQ(in.AlignmentSize, 3);
    EXPECT_EQ(out.AlignmentSize, 3);
    // IntegerSize may be 0 or 1 and AlignmentSize 0 to 4, so 2 and 7 are both refused. Values out
    // of range still count as present, which is why the result is 0 and not -1.
    Options(1, 0, 2, 7);  // the output side's values are out of range
    EXPECT_EQ(p.GetRegStrOption(&option), 0);
    EXPECT_EQ(in.IntegerSize, 1);
    EXPECT_EQ(in.AlignmentSize, 0);
    EXPECT_EQ(out.IntegerSize, 0);
    EXPECT_EQ(out.AlignmentSize, 3);
    // Stored values that read as negative numbers are out of range, not
    // missing: the default stays and the other values are still read.
    for (uint32_t stored : {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFCu}) {
        // The bad number is the first value read. A reader that took it for a missing value would
        // stop there and leave the 2, 1 and 1 behind it unread.
        Options(static_cast<int>(stored), 2, 1, 1);
        in = out = _tagSTRUCTOPTIONREC{9, 9, 0};
        EXPECT_EQ(p.GetRegStrOption(&option), 0) << stored;
        EXPECT_EQ(in.IntegerSize, 0) << stored;
        EXPECT_EQ(in.AlignmentSize, 2) << stored;
        EXPECT_EQ(out.IntegerSize, 1) << stored;
        EXPECT_EQ(out.AlignmentSize, 1) << stored;
    }

    struct Row {
        const char* value;
        int result;
    } rows[] = {{nullptr, -1}, {"YES", 0}, {"NO", -1}, {"yes", -1}};
    // The row without a value has to come first: the later rows store "Install", and nothing
    // removes it again. "yes" fails because the comparison is case-sensitive.
    for (const Row& r : rows) {
        if (r.value) HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_CLIB_INSTALL_KEY, "Install", r.value);
        EXPECT_EQ(p.HVCanaInstCheck(), r.result) << (r.value ? r.value : "missing");
    }
}

// ---- against gcc ----

// The fixture in the 32-bit model's fixed-width types, for gcc on this machine.
std::string FixedWidth(const std::string& text) {
    // Works line by line, so each member of a fixture stands on its own line. A line with a '*' is
    // replaced as a whole: "char *list[3];" becomes "uint32_t list[3];", which gives a pointer the
    // 4 bytes it has in the 32-bit model.
    std::istringstream in(text);
    std::string line, out;
    static const std::regex pointer(R"(^(\s*)[^*;{}]*\*+\s*(\w+)(.*)$)");
    // The order matters: longer type names come before the words they contain. With "long" first,
    // "long long" would turn into "int32_t int32_t". The replacements are not matched again,
    // because \b finds no word end inside names such as uint32_t.
    static const std::vector<std::pair<std::regex, std::string>> words = {
        {std::regex(R"(\bunsigned long long\b)"), "uint64_t"},
        {std::regex(R"(\blong long\b)"), "int64_t"},
        {std::regex(R"(\bunsigned long\b)"), "uint32_t"},
        {std::regex(R"(\bunsigned int\b)"), "uint32_t"},
        {std::regex(R"(\bunsigned short\b)"), "uint16_t"},
        {std::regex(R"(\bunsigned char\b)"), "uint8_t"},
        {std::regex(R"(\blong\b)"), "int32_t"},
        {std::regex(R"(\bint\b)"), "int32_t"},
        {std::regex(R"(\bshort\b)"), "int16_t"},
    };
    while (std::getline(in, line)) {
        if (line.find('*') != std::string::npos) {
            line = std::regex_replace(line, pointer, "$1uint32_t $2$3");
        } else {
            for (const auto& [re, with] : words) line = std::regex_replace(line, re, with);
        }
        out += line + "\n";
    }
    return out;
}

// tag has to be the struct's own tag, since Reference writes "struct " + tag into the C program
// and the test expects it as the record name.
struct Fixture {
    const char* tag;
    const char* text;  // one member per line
};

// Between them the fixtures mix alignments of 1, 2, 4 and 8 bytes with strings, repeated members,
// pointers and embedded structs, and both end in a char, so trailing padding occurs under the
// wider packings.
const Fixture kFixtures[] = {
    {"mixed",
     "struct mixed {\n"
     "    char flag;\n"
     "    short count;\n"
     "    long amount;\n"
     "    char name[13];\n"
     "    double rate;\n"
     "    unsigned char kind;\n"
     "    char *text;\n"
     "    long long big;\n"
     "    unsigned short code[3];\n"
     "    char tail;\n"
     "};\n"},
    {"nested",
     "struct nested {\n"
     "    short id;\n"
     "    struct part { char c; double d; short s; } first;\n"
     "    char names[2][7];\n"
     "    long table[3][2];\n"
     "    struct part second[2];\n"
     "    char *list[3];\n"
     "    float f;\n"
     "    char end;\n"
     "};\n"},
};

class StructLayGcc : public StructLayTest {
  protected:
    std::string gcc_;
    void SetUp() override {
        StructLayTest::SetUp();
        // The first path that exists is kept, so gcc is preferred to cc. Without either the gcc
        // comparison is skipped, not failed.
        for (const char* p : {"/usr/bin/gcc", "/usr/bin/cc"})
            if (fs::exists(p) && gcc_.empty()) gcc_ = p;
        if (gcc_.empty()) GTEST_SKIP() << "gcc is not installed";
    }

    // gcc's sizeof and offsetof of each member under #pragma pack(pack).
    std::map<std::string, long> Reference(const Fixture& f, int pack,
                                          const std::vector<std::string>& members) {
        // Builds, compiles and runs a small C program that prints one "name value" pair per line.
        // The total size goes under the key "sizeof", which no member can have because it is a C
        // keyword.
        std::string program = "#include <stddef.h>\n#include <stdint.h>\n#include <stdio.h>\n";
        program += "#pragma pack(" + std::to_string(pack) + ")\n" + FixedWidth(f.text);
        program += "int main(void) {\n    printf(\"sizeof %zu\\n\", sizeof(struct " +
                   std::string(f.tag) + "));\n";
        for (const std::string& m : members)
            program +=
                "    printf(\"" + m + " %zu\\n\", offsetof(struct " + f.tag + ", " + m + "));\n";
        program += "    return 0;\n}\n";
        WriteFile("ref.c", program);
        plat::ProcessOptions po;
        // The compiler's output is kept in a file so that a failed compilation can show it
        // together with the program text.
        po.stdout_file = Path("gcc.out");
        po.stderr_to_stdout = true;
        int code = -1;
        EXPECT_EQ(plat::run_process({gcc_, "-o", Path("ref"), Path("ref.c")}, po, &code), 0u);
        EXPECT_EQ(code, 0) << ReadFile(Path("gcc.out")) << program;
        po.stdout_file = Path("ref.out");
        EXPECT_EQ(plat::run_process({Path("ref")}, po, &code), 0u);
        std::map<std::string, long> values;
        std::istringstream in(ReadFile(Path("ref.out")));
        std::string name;
        long value = 0;
        while (in >> name >> value) values[name] = value;
        return values;
    }

    // Walks one side: fillers and elements must follow each other without
    // gap or overlap, members sit at gcc's offsets, and the side ends at
    // gcc's size.
    void CheckSide(bool input, const std::map<std::string, long>& ref) {
        // run is the offset, from 0, at which the next item must begin. Every filler or element is
        // compared with it and then moves it on by its length times its repetitions.
        long run = 0;
        std::vector<long> repeat;  // repetition counts of the member being read
        for (int i = 0; i < layout_.itemCount; ++i) {
            const tagLAYITEM& it = layout_.items[i];
            const tagLAYATTR& s = input ? it.in : it.out;
            SCOPED_TRACE(std::string(input ? "input " : "output ") + it.name);
            // An item with repetitions is a level of an array and takes no bytes of its own.
            // table[3][2] arrives as 3, then 2, then an element of length 4 at level 2, which adds
            // 4 * 3 * 2 = 24 to run.
            if (it.repetitions) {
                if (it.level == 0) repeat.clear();
                repeat.push_back(it.repetitions);
                continue;
            }
            EXPECT_EQ(s.position - 1, run);
            if (std::string(it.name) != "@DUMMY") {
                const std::string name = it.name[0] == '*' ? it.name + 1 : it.name;
                // Asserted because ref.at below would throw for an unknown name.
                ASSERT_TRUE(ref.count(name));
                EXPECT_EQ(s.position - 1, ref.at(name));
            }
            long times = 1;
            // Counts left over from an earlier array must not multiply a plain member or a filler;
            // those have level 0, and the list is emptied for them.
            if (it.level > 0)
                for (long r : repeat) times *= r;
            if (it.level == 0) repeat.clear();
            run += s.length * times;
        }
        // The trailing filler is included in run, so this also proves the padding at the end of
        // the struct.
        EXPECT_EQ(run, ref.at("sizeof"));
    }
};

TEST_F(StructLayGcc, PositionsAndFillersEqualGccUnderPacking) {
    // Indexed by AlignmentSize: 0 stands for packing to 1 byte, 3 for packing to 8.
    const int packs[] = {1, 2, 4, 8, 16};
    // Each alignment index occurs once on the input side and once on the output side, and no pair
    // has the same index twice, so the sides are always packed differently.
    const std::pair<int, int> sides[] = {{0, 3}, {3, 0}, {1, 2}, {4, 1}, {2, 4}};
    for (const Fixture& f : kFixtures) {
        for (const auto& [inAlign, outAlign] : sides) {
            SCOPED_TRACE(std::string(f.tag) + " " + std::to_string(packs[inAlign]) + "/" +
                         std::to_string(packs[outAlign]));
            // IntegerSize stays 0 on both sides, since FixedWidth turns every int into a 4-byte
            // int32_t.
            Options(0, inAlign, 0, outAlign);
            ASSERT_EQ(Analyze(f.text), 0) << LastText();
            EXPECT_STREQ(layout_.recordName, f.tag);
            std::vector<std::string> members;
            for (int i = 0; i < layout_.itemCount; ++i) {
                std::string n = layout_.items[i].name;
                if (n[0] == '*') n = n.substr(1);
                // The levels of an array follow each other under one name, so comparing with the
                // last entry is enough to list each member once. Fillers are left out because gcc
                // has no member to take an offset of.
                if (n != "@DUMMY" && (members.empty() || members.back() != n)) members.push_back(n);
            }
            // The one merged layout is checked twice, each side against a gcc run with that side's
            // packing.
            CheckSide(true, Reference(f, packs[inAlign], members));
            CheckSide(false, Reference(f, packs[outAlign], members));
        }
    }
}

}  // namespace
