/*
 * Exercises the multi-layout container in memory: inserting, deleting and resizing entries,
 * copying a layout into and out of an entry, and exchanging the input and output sides. Entry
 * builds a source with its own item array, Insert hands it to the container and then frees it, so
 * later checks read the container's copy. ExpectIndex recomputes the running item index after a
 * change. A test ends with no message box outstanding, so one that provokes a box has to clear it.
 */
#include "hvcommon/layout.h"

#include <cstring>

#include "hvcommon/fileio.h"
#include "testsupport/common_test.h"

namespace {

class LayoutTest : public hvtest::CommonTest {
  protected:
    // The release comes before the box check, so a failure to release ml_ that shows a box also
    // fails the test.
    void TearDown() override {
        HVFreeMLayout(nullptr, &ml_);
        EXPECT_EQ(BoxCount(), 0u) << LastText();
        hvtest::CommonTest::TearDown();
    }

    // An entry of n items named after tag; the caller's items are its own.
    tagMLAYOUTITEM Entry(const char* tag, int32_t n) {
        tagMLAYOUTITEM e{};
        std::strcpy(e.name, tag);
        e.layout.itemCount = n;
        if (n > 0) {
            // Items must come from this allocator because HVFreeLayItems releases them; a pointer
            // from elsewhere is refused, as the foreign block further down shows. With n of 0 the
            // pointer stays null.
            e.layout.items =
                static_cast<tagLAYITEM*>(HVGlobalAlloc(nullptr, sizeof(tagLAYITEM) * n));
            for (int32_t i = 0; i < n; ++i)
                std::snprintf(e.layout.items[i].name, HV_NAME_SIZE, "%s%d", tag, i);
        }
        return e;
    }
    // The source is freed straight after the call, which is correct only because the container has
    // copied the items. A failed ASSERT here leaves the helper, not the calling test.
    void Insert(const char* tag, int32_t n, int32_t index) {
        tagMLAYOUTITEM e = Entry(tag, n);
        ASSERT_EQ(HVInsertMLayoutItem(nullptr, &ml_, &e, index), 0);
        HVFreeLayItems(nullptr, &e.layout);
    }
    // firstItem[i] must equal the number of items in the entries before i. Entries of 3, 1, 2 and
    // 1 items give 0, 3, 4 and 6, with a total of 7.
    void ExpectIndex() {
        int32_t sum = 0;
        for (int32_t i = 0; i < ml_.count; ++i) {
            EXPECT_EQ(ml_.firstItem[i], sum) << i;
            sum += ml_.entries[i].layout.itemCount;
        }
        EXPECT_EQ(ml_.totalItems, sum);
    }
    // A blank follows each name, so an entry without a name shows as a lone blank: an unnamed
    // entry and then B give " B ".
    std::string Names() const {
        std::string s;
        for (int32_t i = 0; i < ml_.count; ++i) s += std::string(ml_.entries[i].name) + " ";
        return s;
    }

    tagMLAYOUT ml_{};
};

TEST_F(LayoutTest, InsertClampsIndexCopiesItemsAndKeepsTheIndex) {
    Insert("A", 2, 5);  // empty container: index 0
    // A negative index means the front, so B goes before A. C then lands between them at 1, and 99
    // is brought down to the end for D.
    Insert("B", 3, -4);
    Insert("C", 0, 1);  // no items: one empty item
    Insert("D", 1, 99);
    EXPECT_EQ(Names(), "B C A D ");
    ASSERT_EQ(ml_.entries[1].layout.itemCount, 1);
    ASSERT_NE(ml_.entries[1].layout.items, nullptr);
    EXPECT_STREQ(ml_.entries[1].layout.items[0].name, "");
    EXPECT_STREQ(ml_.entries[2].layout.items[1].name, "A1");
    ExpectIndex();
    EXPECT_EQ(ml_.totalItems, 7);
}

TEST_F(LayoutTest, DeleteAndResize) {
    // Initialising gives one unnamed entry, which is why A and B are inserted at 1 and 2.
    ASSERT_EQ(HVInitMLayout(nullptr, &ml_), 0);
    EXPECT_EQ(ml_.count, 1);
    ExpectIndex();
    Insert("A", 2, 1);
    Insert("B", 3, 2);

    // With three entries, 3 is past the last index; the call reports success and removes nothing.
    EXPECT_EQ(HVDeleteMLayoutItem(nullptr, &ml_, 3), 0);
    EXPECT_EQ(ml_.count, 3);
    // The removed entry's items are released with it (a leak check sees it).
    EXPECT_EQ(HVDeleteMLayoutItem(nullptr, &ml_, 1), 0);
    EXPECT_EQ(Names(), " B ");
    ExpectIndex();
    EXPECT_STREQ(ml_.entries[1].layout.items[2].name, "B2");

    // The address is kept to show that resizing moves the entries and leaves their item arrays in
    // place, both at an unchanged size and when growing.
    tagLAYITEM* itemsOfB = ml_.entries[1].layout.items;
    EXPECT_EQ(HVResizeMLayout(nullptr, &ml_, 2), 0);
    EXPECT_EQ(ml_.entries[1].layout.items, itemsOfB);
    EXPECT_EQ(HVResizeMLayout(nullptr, &ml_, 4), 0);
    EXPECT_EQ(ml_.count, 4);
    EXPECT_EQ(ml_.entries[1].layout.items, itemsOfB);
    EXPECT_EQ(ml_.entries[3].layout.items, nullptr);
    ExpectIndex();
    // The entries dropped go with their items (a leak check sees it).
    EXPECT_EQ(HVResizeMLayout(nullptr, &ml_, 1), 0);
    EXPECT_EQ(ml_.count, 1);
    ExpectIndex();

    // Freeing resets the counts, so TearDown can free ml_ again. A null pointer is accepted too.
    EXPECT_EQ(HVFreeMLayout(nullptr, &ml_), 0);
    EXPECT_EQ(ml_.count, 0);
    EXPECT_EQ(ml_.totalItems, 0);
    EXPECT_EQ(HVFreeMLayout(nullptr, nullptr), 0);
}

TEST_F(LayoutTest, LayoutToMultiLayoutSpreadsNamesAndSettingsOnly) {
    Insert("A", 1, 0);
    Insert("B", 1, 1);
    // These two values differ from the source's, so a wrong spread of data type or record length
    // into the other entry would show.
    ml_.entries[1].layout.inDataType = 1;
    ml_.entries[1].layout.inRecLength = 77;

    tagMLAYOUTITEM src = Entry("N", 3);
    tagLAYOUT& l = src.layout;
    std::strcpy(l.layoutName, "LAY");
    std::strcpy(l.recordName, "REC");
    l.inDataType = 2;
    l.outDataType = 1;
    l.inRecLength = 10;
    l.inNullDisplay = l.outNullDisplay = l.inEucKana = l.outEucKana = 1;
    l.inNonReverse = l.outNonReverse = l.inNullEnd = 1;

    ASSERT_EQ(LayoutToMultiLayout(nullptr, &ml_, &l, 0), 0);
    tagLAYOUT& stored = ml_.entries[0].layout;
    EXPECT_EQ(stored.itemCount, 3);
    EXPECT_NE(stored.items, l.items);  // a copy of its own
    EXPECT_STREQ(stored.items[2].name, "N2");
    EXPECT_EQ(stored.inDataType, 2);

    tagLAYOUT& other = ml_.entries[1].layout;
    EXPECT_STREQ(other.layoutName, "LAY");
    EXPECT_STREQ(other.recordName, "REC");
    // Seven flags in one sum: 7 means that each of them was taken over from the source.
    EXPECT_EQ(other.inNullDisplay + other.outNullDisplay + other.inEucKana + other.outEucKana +
                  other.inNonReverse + other.outNonReverse + other.inNullEnd,
              7);
    EXPECT_EQ(other.inDataType, 1);
    EXPECT_EQ(other.inRecLength, 77);
    EXPECT_EQ(other.itemCount, 1);

    // Storing an entry's own layout back into it is safe.
    tagLAYOUT self = stored;
    EXPECT_EQ(LayoutToMultiLayout(nullptr, &ml_, &self, 0), 0);
    EXPECT_STREQ(ml_.entries[0].layout.items[1].name, "N1");
    // Entry 0 has grown from 1 item to 3, and the index is rebuilt explicitly before it is
    // compared.
    HVIndexMLayout(nullptr, &ml_);
    ExpectIndex();

    // An index equal to the entry count is an error here, while insertion moves it to the end and
    // deletion ignores it.
    EXPECT_EQ(LayoutToMultiLayout(nullptr, &ml_, &l, 2), -1);
    HVFreeLayItems(nullptr, &l);
}

TEST_F(LayoutTest, MultiLayoutToLayoutCopiesDeepAndSkipsEmptyEntries) {
    ASSERT_EQ(HVInitMLayout(nullptr, &ml_), 0);
    Insert("A", 2, 1);
    tagLAYOUT target{};
    std::strcpy(target.layoutName, "KEEP");
    // Entry 0 is the empty one made by HVInitMLayout. The call succeeds without touching the
    // target, which the name KEEP proves.
    EXPECT_EQ(MultiLayoutToLayout(nullptr, &ml_, &target, 0), 0);
    EXPECT_STREQ(target.layoutName, "KEEP");
    EXPECT_EQ(target.items, nullptr);

    EXPECT_EQ(MultiLayoutToLayout(nullptr, &ml_, &target, 1), 0);
    EXPECT_EQ(target.itemCount, 2);
    ASSERT_NE(target.items, nullptr);
    EXPECT_NE(target.items, ml_.entries[1].layout.items);
    EXPECT_STREQ(target.items[1].name, "A1");
    EXPECT_EQ(MultiLayoutToLayout(nullptr, &ml_, &target, 7), -1);
    EXPECT_EQ(HVFreeLayItems(nullptr, &target), 0);
    EXPECT_EQ(target.items, nullptr);

    // Items that are no memory block of ours cannot be released: the copy is
    // still made, and the failure is reported.
    struct {
        // Places zeroed memory before the item, so a look at the bytes just ahead of the pointer
        // stays inside this struct.
        uint64_t before[4];
        tagLAYITEM item;
    } foreign{};
    target.items = &foreign.item;
    EXPECT_EQ(MultiLayoutToLayout(nullptr, &ml_, &target, 1), -1);
    EXPECT_EQ(LastText(), "Cannot release memory.\nCall : GlobalHandle, Error : 6");
    ASSERT_NE(target.items, &foreign.item);
    EXPECT_STREQ(target.items[1].name, "A1");
    EXPECT_EQ(HVFreeLayItems(nullptr, &target), 0);
    // Removes the box provoked above, which TearDown would otherwise count as a failure.
    presenter_.clear();
}

TEST_F(LayoutTest, SideExchanges) {
    Insert("A", 1, 0);
    tagLAYOUT& l = ml_.entries[0].layout;
    l.inDataType = 0;
    l.outDataType = 1;
    l.inRecLength = 10;
    l.items[0].in.attribute = 'X';
    l.items[0].out.attribute = 'M';
    // The exchange works in place, so l stays valid: data types 0 and 1 change places, the record
    // length 10 moves to the output side, and the attributes X and M swap in the item.
    ASSERT_EQ(HVSwapMLayoutSides(nullptr, &ml_), 0);
    EXPECT_EQ(l.inDataType, 1);
    EXPECT_EQ(l.outRecLength, 10);
    EXPECT_EQ(l.items[0].in.attribute, 'M');
    ASSERT_EQ(HVCopyMLayoutInToOut(nullptr, &ml_), 0);
    EXPECT_EQ(l.outDataType, 1);
    EXPECT_EQ(l.items[0].out.attribute, 'M');
    // Both sides hold M after the copy above, so a new value is needed to make the copy in the
    // other direction visible.
    l.items[0].out.attribute = 'Z';
    ASSERT_EQ(HVCopyMLayoutOutToIn(nullptr, &ml_), 0);
    EXPECT_EQ(l.items[0].in.attribute, 'Z');
}

}  // namespace
