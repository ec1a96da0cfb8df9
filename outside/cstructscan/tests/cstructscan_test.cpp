// The C-structure analyzer: declarations it reads (typedefs, unsigned,
// pointers, arrays with constant sizes, nested structs, functions and enums
// around them), sizes and offsets by the options, and what it refuses.
#include "cstructscan/cstructscan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test feeds C source text to the analyzer through Pass, which runs the whole call sequence
// in its constructor and keeps either an error text or the member list. Expect then walks that
// linked list beside a table of Member rows, so the rows must stand in declaration order. The
// layout tests differ mainly in the integer size and alignment they pass, while the refusal tests
// look only at the error. Each Pass has an analyzer of its own, so no result carries over between
// inputs.
struct Member {
    const char* name;
    int32_t type, sign, pointers;
    std::vector<int32_t> dims;
    // The size is that of one element, not of the whole array: a char [2][12] has 1 here although
    // it fills 24 bytes.
    int32_t elementSize, offset;
};

// Runs one pass over text; the first structure's members, or an error.
struct Pass {
    CAnalyzeStructure analyzer;
    _tagMEMBERINFO* info = nullptr;
    std::string error;
    int32_t warning = 0;
    bool noStructure = false;

    // The options must be set between InitializeAnalyzer and AnalyzeC, since the layout depends on
    // them. With the default empty file name the source comes from text.
    Pass(const std::string& text, int integerSize, int alignment, const char* file = "") {
        _tagSTRUCTOPTIONREC rec{integerSize, alignment, 0};
        _tagSTRUCTOPTION option{&rec, &rec};
        analyzer.InitializeAnalyzer(file, text.c_str(), 0, 1);
        analyzer.SetOption(&option);
        _tagANALYZEINFO* ai = analyzer.AnalyzeC();
        warning = analyzer.WarningCode;
        if (analyzer.ErrorCode) {
            // The early return leaves info null, which the refusal tests rely on, and noStructure
            // false, so a failed run is not mistaken for input without a structure.
            error = analyzer.ErrorText;
            return;
        }
        _tagGROUPLIST* groups = analyzer.GetGroupList(ai);
        noStructure = groups == nullptr;
        // The member list is read after the group list is deleted and the analyzer terminated, so
        // it has to outlive both; the destructor hands it back to the same analyzer.
        if (groups) info = analyzer.GetMemberInfo(ai, groups);
        analyzer.DeleteGroupList(groups);
        analyzer.TerminateAnalyzer();
    }
    ~Pass() { analyzer.DeleteMemberInfo(info); }

    // A failed ASSERT leaves only this function, and the calling test goes on.
    void Expect(const char* structName, int32_t size, const std::vector<Member>& members) {
        ASSERT_NE(info, nullptr) << error;
        EXPECT_STREQ(info->StructName, structName);
        EXPECT_EQ(info->Size, size);
        const _tagMEMBER* m = info->First;
        for (const Member& w : members) {
            ASSERT_NE(m, nullptr) << "missing " << w.name;
            SCOPED_TRACE(w.name);
            EXPECT_STREQ(m->Name, w.name);
            EXPECT_EQ(m->Type, w.type);
            EXPECT_EQ(m->Sign, w.sign);
            EXPECT_EQ(m->PointerLevel, w.pointers);
            // A wrong count has to stop here, because the loop below indexes Dims by the expected
            // number of dimensions.
            ASSERT_EQ(m->DimCount, static_cast<int32_t>(w.dims.size()));
            for (size_t d = 0; d < w.dims.size(); ++d) EXPECT_EQ(m->Dims[d], w.dims[d]);
            EXPECT_EQ(m->ElementSize, w.elementSize);
            EXPECT_EQ(m->Offset, w.offset);
            m = m->Next;
        }
        // The list must end with the table, otherwise surplus members would go unnoticed.
        EXPECT_EQ(m, nullptr);
    }
};

const char kHeader[] =
    "#include <stdio.h>\n"
    "#define NAMELEN 10\n"
    "/* a comment { with braces } */\n"
    "enum colour { RED, GREEN };\n"
    "int helper(int a, char *b);\n"
    "typedef unsigned short USHORT;\n"
    "typedef char CODE[4];\n"
    "typedef struct customer {\n"
    "    char flag;                     // 1 byte\n"
    "    unsigned long id;\n"
    "    char name[2][NAMELEN + 2];\n"
    "    int count;\n"
    "    USHORT kind;\n"
    "    char *text, **list;\n"
    "    CODE code;\n"
    "    struct inner { char c; double d; } nested;\n"
    "    long table[3][4];\n"
    "    enum colour colour;\n"
    "    long long big;\n"
    "    signed char last;\n"
    "} CUSTOMER, *PCUSTOMER;\n";

// Alignment 3 caps alignment at 8 bytes. The name array takes 2 * (10 + 2) = 24 bytes from 8, so
// count starts at 32. The nested structure is aligned to 8 by its double and moves from 52 to 56.
// The last char ends at 137, and the total is rounded up to 144. The structure is reported under
// its typedef name, not its tag.
TEST(CStructScan, MembersInPackingEight) {
    Pass p(kHeader, 0, 3);
    p.Expect("CUSTOMER", 144,
             {{"flag", CSTRUCT_TYPE_CHAR, 0, 0, {}, 1, 0},
              {"id", CSTRUCT_TYPE_LONG, CSTRUCT_UNSIGNED, 0, {}, 4, 4},
              {"name", CSTRUCT_TYPE_CHAR, 0, 0, {2, 12}, 1, 8},
              {"count", CSTRUCT_TYPE_LONG, 0, 0, {}, 4, 32},
              {"kind", CSTRUCT_TYPE_SHORT, CSTRUCT_UNSIGNED, 0, {}, 2, 36},
              {"text", CSTRUCT_TYPE_CHAR, 0, 1, {}, 4, 40},
              {"list", CSTRUCT_TYPE_CHAR, 0, 2, {}, 4, 44},
              {"code", CSTRUCT_TYPE_CHAR, 0, 0, {4}, 1, 48},
              {"nested", CSTRUCT_TYPE_STRUCT, 0, 0, {}, 16, 56},
              {"table", CSTRUCT_TYPE_LONG, 0, 0, {3, 4}, 4, 72},
              {"colour", CSTRUCT_TYPE_LONG, 0, 0, {}, 4, 120},
              {"big", CSTRUCT_TYPE_LONGLONG, 0, 0, {}, 8, 128},
              {"last", CSTRUCT_TYPE_CHAR, 0, 0, {}, 1, 136}});
}

// The alignment option is an exponent: 0 to 4 cap alignment at 1, 2, 4, 8 and 16 bytes. With a cap
// of 4 the double goes at 12 and the size is 20; with 8 it goes at 16 and the size is 24. A cap of
// 16 changes nothing, as no member needs more than 8. Integer size 1 makes int a 2-byte short.
TEST(CStructScan, PackingAndIntegerSize) {
    const char* text = "struct s { char a; int b; short c; double d; };";
    struct Row {
        int integerSize, alignment;
        int32_t b, c, d, size, bType;
    } rows[] = {
        {0, 0, 1, 5, 7, 15, CSTRUCT_TYPE_LONG},  {0, 1, 2, 6, 8, 16, CSTRUCT_TYPE_LONG},
        {0, 2, 4, 8, 12, 20, CSTRUCT_TYPE_LONG}, {0, 3, 4, 8, 16, 24, CSTRUCT_TYPE_LONG},
        {0, 4, 4, 8, 16, 24, CSTRUCT_TYPE_LONG}, {1, 3, 2, 4, 8, 16, CSTRUCT_TYPE_SHORT},
        {1, 0, 1, 3, 5, 13, CSTRUCT_TYPE_SHORT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.integerSize) + "/" + std::to_string(r.alignment));
        Pass p(text, r.integerSize, r.alignment);
        p.Expect("s", r.size,
                 {{"a", CSTRUCT_TYPE_CHAR, 0, 0, {}, 1, 0},
                  {"b", r.bType, 0, 0, {}, r.integerSize ? 2 : 4, r.b},
                  {"c", CSTRUCT_TYPE_SHORT, 0, 0, {}, 2, r.c},
                  {"d", CSTRUCT_TYPE_DOUBLE, 0, 0, {}, 8, r.d}});
    }
}

TEST(CStructScan, RefusedDeclarations) {
    struct Row {
        const char* what;
        const char* text;
    } rows[] = {
        {"a union", "struct s { union { int a; char b; } u; };"},
        {"a bit-field", "struct s { int a : 3; };"},
        {"a missing semicolon", "struct s { int a } ;"},
        {"an undefined struct member", "struct s { struct t inner; };"},
        {"a size that is not constant", "struct s { char a[n]; };"},
        {"a zero size", "struct s { char a[0]; };"},
        {"an unknown type", "struct s { WORD a; };"},
        {"an unclosed struct", "struct s { int a;"},
        {"an unclosed comment", "/* struct s { int a; };"},
        {"a struct defined twice", "struct s { int a; }; struct s { int b; };"},
        {"nesting beyond the limit",
         [] {
             // The string is static because the row keeps only its c_str pointer, which must stay
             // valid after the lambda returns.
             static std::string t;
             for (int i = 0; i < 65; ++i) t += "struct s" + std::to_string(i) + " { ";
             t += "int a;";
             for (int i = 0; i < 65; ++i) t += " } m" + std::to_string(i) + ";";
             return t.c_str();
         }()},
        {"parentheses beyond the limit",
         [] {
             // Nesting this deep must end in an ordinary error, where unbounded recursion could
             // exhaust the stack.
             static std::string t = "struct s { char a[" + std::string(100000, '(') + "1" +
                                    std::string(100000, ')') + "]; };";
             return t.c_str();
         }()},
    };
    for (const Row& r : rows) {
        Pass p(r.text, 0, 3);
        EXPECT_FALSE(p.error.empty()) << r.what;
        EXPECT_EQ(p.info, nullptr) << r.what;
    }
    // A non-empty file name makes the analyzer read that file, so the failure reported is the read
    // and not the empty text.
    Pass missing("", 0, 3, "/nonexistent/header.h");
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}

TEST(CStructScan, NoStructureAndPackingWarning) {
    // Typedefs, functions and an extern "C" block are accepted, and finding no structure among
    // them is not an error.
    Pass none("typedef int WORD;\nint f(void) { return 0; }\nextern \"C\" {\nint g;\n}\n", 0, 3);
    EXPECT_TRUE(none.error.empty()) << none.error;
    EXPECT_TRUE(none.noStructure);
    Pass pragma("#pragma pack(1)\nstruct s { char a; long b; };\n", 0, 3);
    EXPECT_EQ(pragma.warning, 1);
    pragma.Expect(
        "s", 8,
        {{"a", CSTRUCT_TYPE_CHAR, 0, 0, {}, 1, 0}, {"b", CSTRUCT_TYPE_LONG, 0, 0, {}, 4, 4}});

    CAnalyzeStructure a;
    // Alignment 5 is one above the highest value the packing table accepts. The analyzer is driven
    // directly here because Pass drops the result of SetOption.
    _tagSTRUCTOPTIONREC bad{0, 5, 0};
    _tagSTRUCTOPTION option{&bad, &bad};
    a.InitializeAnalyzer("", "struct s { int a; };", 0, 1);
    EXPECT_EQ(a.SetOption(&option), -1);
    EXPECT_NE(a.ErrorCode, 0);
}

}  // namespace

namespace {

// A function pointer is reported as a void pointer of level 1 whatever it returns, so on_read has
// type void despite its int result. Its two 4-byte elements start at 8 and end the structure at
// 16. The lookup prototype checks that a function pointer among parameters does not disturb the
// scan.
TEST(CStructScan, FunctionPointersAreLaidOutAsPointers) {
    Pass p(
        "typedef void (*HANDLER)(int code, char *text);\n"
        "int lookup(const char *key, int (*compare)(const void *, const void *));\n"
        "struct events { char kind; HANDLER on_open; int (*on_read[2])(void *, long); };\n",
        0, 3);
    p.Expect("events", 16,
             {{"kind", CSTRUCT_TYPE_CHAR, 0, 0, {}, 1, 0},
              {"on_open", CSTRUCT_TYPE_VOID, 0, 1, {}, 4, 4},
              {"on_read", CSTRUCT_TYPE_VOID, 0, 1, {2}, 4, 8}});
}

}  // namespace
