// The context's code tables: built with their lookup areas zeroed, stored in
// their slots and released with every area (the sanitizer build's leak check
// sees any area left behind).
#include "editor/codetables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "editor/document.h"
#include "testsupport/test_tables.h"

namespace {

using testtables::Code;

bool AllZero(const uint8_t* area, size_t size) {
    return area && std::all_of(area, area + size, [](uint8_t b) { return b == 0; });
}

bool SameSide(const LHCodeSide& a, const LHCodeSide& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

const uint8_t kDbSubstitute[2] = {0x81, 0xA1};

// Source and target sides and substitutes are taken over whole; the areas
// are zeroed at their full sizes; the three-byte pair follows the source's
// kind alone.
TEST(CodeTables, TablesCarryTheirSidesAndZeroedAreas) {
    struct Case {
        Code source, target;
        bool threeByte;
    };
    const Case cases[] = {
        {Code::Sjis, Code::Sjis, false},  {Code::Euc, Code::Sjis, true},
        {Code::Sjis, Code::Euc, false},   {Code::Ebcdic, Code::Sjis, false},
        {Code::Ucs2Le, Code::Sjis, false}, {Code::Jis, Code::Euc, false},
        {Code::Ucs2Be, Code::Utf8, false}, {Code::Utf8, Code::Ebcdic, false},
    };
    for (const Case& c : cases) {
        const LHCodeSide source = testtables::side(c.source);
        const LHCodeSide target = testtables::side(c.target);
        SCOPED_TRACE(testing::Message() << "source kind " << int(source.kind) << ", target kind "
                                        << int(target.kind));
        tagDATAFILE_INF ctx{};
        LHCodeTable* t = editor::BuildCodeTable(&ctx, CODE_TABLE_DISPLAY_TO_FILE, source, target,
                                                0x6D, kDbSubstitute);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(ctx.codeTables[CODE_TABLE_DISPLAY_TO_FILE], t);
        EXPECT_EQ(ctx.codeTables[CODE_TABLE_FILE_TO_DISPLAY], nullptr);
        EXPECT_TRUE(SameSide(t->source, source));
        EXPECT_TRUE(SameSide(t->target, target));
        EXPECT_EQ(t->substitute, 0x6D);
        EXPECT_EQ(t->dbSubstitute[0], 0x81);
        EXPECT_EQ(t->dbSubstitute[1], 0xA1);
        EXPECT_TRUE(AllZero(t->singleMap, 2 * LH_SINGLE_ENTRIES));
        EXPECT_TRUE(AllZero(t->singleFlags, LH_SINGLE_ENTRIES));
        EXPECT_TRUE(AllZero(t->doubleMap, 2 * LH_DOUBLE_ENTRIES));
        EXPECT_TRUE(AllZero(t->doubleFlags, LH_DOUBLE_ENTRIES));
        if (c.threeByte) {
            EXPECT_TRUE(AllZero(t->tripleMap, 2 * LH_DOUBLE_ENTRIES));
            EXPECT_TRUE(AllZero(t->tripleFlags, LH_DOUBLE_ENTRIES));
        } else {
            EXPECT_EQ(t->tripleMap, nullptr);
            EXPECT_EQ(t->tripleFlags, nullptr);
        }
        editor::FreeContextCodeTables(&ctx);
        EXPECT_EQ(ctx.codeTables[CODE_TABLE_DISPLAY_TO_FILE], nullptr);
    }
}

// A slot holds one table: building into a used slot releases the old one,
// an index outside the four slots builds nothing, and releasing the context's
// tables passes over empty slots and clears the others.
TEST(CodeTables, SlotsOwnTheirTables) {
    const LHCodeSide euc = testtables::side(Code::Euc);
    const LHCodeSide sjis = testtables::side(Code::Sjis);
    tagDATAFILE_INF ctx{};
    LHCodeTable* first =
        editor::BuildCodeTable(&ctx, CODE_TABLE_FILE_TO_DISPLAY, euc, sjis, 0x5F, kDbSubstitute);
    ASSERT_NE(first, nullptr);
    first->singleFlags[0x41] = LH_MAP_PRESENT;
    LHCodeTable* second =
        editor::BuildCodeTable(&ctx, CODE_TABLE_FILE_TO_DISPLAY, sjis, euc, 0x5F, kDbSubstitute);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ctx.codeTables[CODE_TABLE_FILE_TO_DISPLAY], second);
    EXPECT_EQ(second->singleFlags[0x41], 0);
    EXPECT_EQ(second->source.kind, LH_KIND_SYSTEM);

    for (int bad : {-1, 4, 100})
        EXPECT_EQ(editor::BuildCodeTable(&ctx, bad, sjis, sjis, 0x5F, kDbSubstitute), nullptr);
    EXPECT_EQ(editor::BuildCodeTable(nullptr, 0, sjis, sjis, 0x5F, kDbSubstitute), nullptr);
    EXPECT_EQ(ctx.codeTables[CODE_TABLE_FILE_TO_DISPLAY], second);

    ASSERT_NE(editor::BuildCodeTable(&ctx, CODE_TABLE_NATIONAL_DISPLAY_TO_FILE, sjis, euc, 0x5F,
                                     nullptr),
              nullptr);
    EXPECT_EQ(ctx.codeTables[CODE_TABLE_NATIONAL_DISPLAY_TO_FILE]->dbSubstitute[0], 0);
    editor::FreeContextCodeTables(&ctx);
    for (LHCodeTable* slot : ctx.codeTables) EXPECT_EQ(slot, nullptr);
    editor::FreeCodeTables(nullptr);
    editor::FreeContextCodeTables(nullptr);
}

// The document releases the tables of its context when it goes, whichever
// slots are filled.
TEST(CodeTables, TheDocumentReleasesItsContextsTables) {
    const LHCodeSide euc = testtables::side(Code::Euc);
    const LHCodeSide host = testtables::side(Code::Ebcdic);
    const bool filled[][4] = {
        {true, true, true, true}, {true, true, false, false}, {false, true, false, true}};
    for (const auto& slots : filled) {
        auto doc = std::make_unique<editor::CMainDoc>();
        for (int i = 0; i < 4; ++i) {
            if (!slots[i]) continue;
            ASSERT_NE(editor::BuildCodeTable(doc->Context(), i, i % 2 ? host : euc,
                                             i % 2 ? euc : host, 0x5F, kDbSubstitute),
                      nullptr);
        }
        doc.reset();
    }
}

}  // namespace
