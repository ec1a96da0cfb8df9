// The context and the code table are handed between libraries as raw blocks:
// the fields whose sizes are fixed must keep them, and a copy of the context
// must share the text areas of the original.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "recaccess/codetable.h"
#include "recaccess/datafile_context.h"

static_assert(std::is_trivially_copyable_v<tagDATAFILE_INF>);
static_assert(std::is_standard_layout_v<tagDATAFILE_INF>);
static_assert(sizeof(tagANALYSIS_OPTIONS) == 476);
static_assert(sizeof(LHCodeSide) == 38);
static_assert(offsetof(LHCodeSide, decimalPoint) == 35);

TEST(DataFileContext, FixedSizeFieldsKeepTheirSizes) {
    tagDATAFILE_INF ctx{};
    EXPECT_EQ(sizeof ctx.identification, 12u);
    EXPECT_EQ(sizeof ctx.limitWords, 8u);
    EXPECT_EQ(sizeof ctx.messageText, 256u);
    EXPECT_EQ(sizeof ctx.keyDuplicates, 20u);
    EXPECT_EQ(sizeof ctx.DefaultWord, 4u);
    EXPECT_EQ(sizeof ctx.convertedLength, 4u);
    EXPECT_EQ(offsetof(tagDATAFILE_INF, limitWords), 12u);
    EXPECT_EQ(offsetof(LHCodeTable, substitute), 76u);
}

TEST(DataFileContext, CopiesShareTheirTextAreas) {
    char folder[DATAFILE_PATH_SIZE] = "/data";
    tagDATAFILE_INF ctx{};
    ctx.recentFolder1 = folder;
    ctx.DefaultWord = DEFAULT_WORD_SPACES;
    tagDATAFILE_INF copy = ctx;
    copy.DefaultWord = DEFAULT_WORD_NULS;
    std::strcpy(copy.recentFolder1, "/other");
    ctx = copy;
    EXPECT_EQ(ctx.DefaultWord, DEFAULT_WORD_NULS);
    EXPECT_STREQ(ctx.recentFolder1, "/other");
    EXPECT_EQ(ctx.recentFolder1, folder);
}
