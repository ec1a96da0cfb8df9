/*
 * Exercises the checks and the position arithmetic for record layouts. Part builds one attribute,
 * Item one line, and the CheckTest fixture whole layouts, whose item arrays it releases in
 * TearDown. The tests go from a single attribute to an item, then to layouts, where
 * HVCalcItemPosition places the items and HVCheckLayout verifies them and sets the record lengths,
 * and last to entries that pair a layout with a condition. The checks also rewrite their input,
 * clearing settings that do not apply, so the structures are compared afterwards as well.
 */
#include "hvcommon/laycheck.h"

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "hvcommon/fileio.h"
#include "testsupport/common_test.h"

namespace {

tagLAYATTR Part(char letter, int32_t position, int32_t length, int32_t digits = 0,
                int32_t decimals = 0, int32_t sign = 0, int32_t quote = 0) {
    tagLAYATTR p{};
    p.attribute = letter;
    p.position = position;
    p.length = length;
    p.digits = digits;
    p.decimals = decimals;
    p.sign = sign;
    p.quote = quote;
    return p;
}

TEST(CheckAttribute, Cases) {
    // Data type 0 is a data file and 1 is CSV. Packed items hold two digits per byte less a half
    // byte for the sign: 3 bytes take 5 digits, while 2 bytes take only 3, so 4 fail. Zoned signs
    // 4 and 5 occupy a byte of their own, so 5 digits need length 6. The S item passes with length
    // 9 because the check sets it to 2.
    struct {
        const char* what;
        tagLAYATTR part;
        int32_t dataType;
        int32_t binaryByte;
        const char* error;  // null: valid
    } cases[] = {
        {"absent", Part('-', 9, 9, 9, 9, 3, 1), 0, 0, nullptr},
        {"unknown letter", Part('Q', 1, 1), 0, 0, "Error in attributes."},
        {"no position", Part('X', 0, 1), 0, 0, "Error in relative position."},
        {"position too far", Part('X', 32768, 1), 0, 0, "Error in relative position."},
        {"CSV without position or length", Part('M', 7, 0), 1, 0, nullptr},
        {"zero length in a data file", Part('X', 1, 0), 0, 0, "Error in area length."},
        {"length too long", Part('X', 1, 32768), 0, 0, "Error in area length."},
        {"R shorter than 2", Part('R', 1, 1), 0, 0, "Error in area length."},
        {"Y shorter than 2", Part('Y', 1, 1), 0, 0, "Error in area length."},
        {"S gets length 2", Part('S', 1, 9, 4), 0, 0, nullptr},
        {"too many digits", Part('Z', 1, 19, 19), 0, 0, "Error in total number of digits."},
        {"decimals above digits", Part('V', 1, 3, 2, 3), 0, 0,
         "Error in number of digits after decimal point."},
        {"binary 2 bytes, 5 digits", Part('B', 1, 2, 5), 0, 0, "Error in total number of digits."},
        {"binary 4 bytes, 9 digits", Part('B', 1, 4, 9), 0, 0, nullptr},
        {"binary 4 bytes, 10 digits", Part('B', 1, 4, 10), 0, 0,
         "Error in total number of digits."},
        {"binary 8 bytes", Part('B', 1, 8, 18), 0, 0, nullptr},
        {"binary 3 bytes", Part('B', 1, 3, 5), 0, 0, "Error in area length."},
        {"binary 3 bytes with BinaryByte", Part('B', 1, 3, 5), 0, 1, nullptr},
        {"packed 5 digits in 3", Part('P', 1, 3, 5), 0, 0, nullptr},
        {"packed 4 digits in 3", Part('P', 1, 3, 4), 0, 0, nullptr},
        {"packed 4 digits in 2", Part('P', 1, 2, 4), 0, 0, "Error in total number of digits."},
        {"zoned separate sign", Part('Z', 1, 6, 5, 0, 4), 0, 0, nullptr},
        {"zoned separate sign too short", Part('Z', 1, 5, 5, 0, 5), 0, 0,
         "Error in total number of digits."},
        {"zoned", Part('Z', 1, 5, 5, 0, 1), 0, 0, nullptr},
        // COMP-5 items are not held to the binary sizes.
        {"COMP-5 of 3 bytes", Part('5', 1, 3, 5), 0, 0, nullptr},
        {"COMP-5 of 2 bytes, 9 digits", Part('5', 1, 2, 9), 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting is shared state, so each case sets it and a reset to 0 follows the loop;
        // otherwise later tests could accept a 3-byte binary item.
        HVGetProgramSettings()->BinaryByte = c.binaryByte;
        tagLAYATTR part = c.part;
        char error[HV_CHECK_TEXT] = "";
        int result = HVCheckAttribute(&part, c.dataType, error);
        if (c.error) {
            EXPECT_EQ(result, -1);
            EXPECT_STREQ(error, c.error);
        } else {
            EXPECT_EQ(result, 0) << error;
        }
    }
    HVGetProgramSettings()->BinaryByte = 0;

    char error[HV_CHECK_TEXT];
    // An absent part is valid whatever it holds, but its numbers are cleared, so later arithmetic
    // does not pick up leftovers.
    tagLAYATTR absent = Part('-', 9, 9, 9, 9, 3, 1);
    HVCheckAttribute(&absent, 0, error);
    EXPECT_EQ(absent.position + absent.length + absent.digits + absent.decimals + absent.sign +
                  absent.quote,
              0);
    tagLAYATTR s = Part('S', 1, 9, 4);
    HVCheckAttribute(&s, 0, error);
    EXPECT_EQ(s.length, 2);
    // CSV fields have no fixed place: the X item loses position and digits but keeps its quote,
    // while the zoned item below loses the quote.
    tagLAYATTR csv = Part('X', 7, 3, 4, 1, 0, 1);
    HVCheckAttribute(&csv, 1, error);
    EXPECT_EQ(csv.position, 0);
    EXPECT_EQ(csv.digits, 0);
    EXPECT_EQ(csv.quote, 1);
    tagLAYATTR zoned = Part('Z', 1, 3, 3, 0, 0, 1);
    HVCheckAttribute(&zoned, 1, error);
    EXPECT_EQ(zoned.quote, 0);
}

// The one rule the layout program derives lengths by and the checks hold
// B, P and Z items to.
TEST(LengthFromDigits, ByLetterDigitsAndSign) {
    // Binary lengths step with the digits: up to 4 need 2 bytes, up to 9 need 4, and 10 or more
    // need 8. Packed is digits / 2 + 1 in whole numbers, so 7 gives 4 and 8 gives 5. Zoned is one
    // byte a digit, plus one for signs 4 and 5. For X, V and N the digits determine no length and
    // the result is 0.
    struct {
        char letter;
        int32_t digits;
        int32_t sign;
        int32_t length;
    } cases[] = {
        {'B', 0, 0, 2},  {'B', 4, 0, 2}, {'B', 5, 0, 4}, {'B', 9, 0, 4},  {'B', 10, 0, 8},
        {'B', 18, 0, 8}, {'5', 4, 0, 2}, {'5', 5, 0, 4}, {'5', 10, 0, 8}, {'L', 3, 0, 4},
        {'S', 9, 0, 2},  {'P', 0, 0, 1}, {'P', 7, 0, 4}, {'P', 8, 0, 5},  {'P', 18, 0, 10},
        {'Z', 5, 0, 5},  {'Z', 5, 1, 5}, {'Z', 5, 2, 5}, {'Z', 5, 3, 5},  {'Z', 5, 4, 6},
        {'Z', 5, 5, 6},  {'X', 5, 0, 0}, {'V', 5, 4, 0}, {'N', 2, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HVLengthFromDigits(c.letter, c.digits, c.sign), c.length)
            << c.letter << " digits " << c.digits << " sign " << c.sign;
    }
}

// Repetitions above 0 make the line open a group of the deeper lines after it. The name must fit
// item.name, as strcpy does not check.
tagLAYITEM Item(int level, const char* name, int32_t reps, tagLAYATTR in = {},
                tagLAYATTR out = {}) {
    tagLAYITEM item{};
    item.level = static_cast<int16_t>(level);
    std::strcpy(item.name, name);
    item.repetitions = reps;
    item.in = in;
    item.out = out;
    return item;
}

TEST(CheckItem, ErrorsAndNormalisation) {
    char error[HV_CHECK_TEXT];
    // The prefix tells which side failed: Input, Output, or InputOutput when both parts are valid
    // alone but may not be combined, as with X to Z. Errors in level or repetitions carry no
    // prefix.
    struct {
        tagLAYITEM item;
        const char* error;
    } cases[] = {
        {Item(8, "A", 0, Part('X', 1, 1), Part('X', 1, 1)), "Error in level."},
        {Item(0, "A", 0, Part('Q', 1, 1), Part('X', 1, 1)), "InputError in attributes."},
        {Item(0, "A", 0, Part('X', 1, 1), Part('X', 0, 1)), "OutputError in relative position."},
        {Item(0, "A", 0, Part('X', 1, 1), Part('Z', 1, 1, 1)), "InputOutputError in attributes."},
        {Item(0, "A", 0, Part('P', 1, 1, 1), Part('M', 1, 1)), "InputOutputError in attributes."},
        {Item(0, "G", 40000), "Error in repetitions."},
    };
    for (const auto& c : cases) {
        tagLAYITEM item = c.item;
        EXPECT_EQ(HVCheckItem(&item, 0, 0, error), -1) << c.error;
        EXPECT_STREQ(error, c.error);
    }

    tagLAYITEM item = Item(0, "A", 0, Part('M', 0, 5, 0, 0, 0, 1), Part('X', 1, 5, 0, 0, 0, 1));
    // The options are switched on first to see which ones the check clears. For M to X it drops
    // input check, zero suppression and mask mark, and keeps null mode and fixed output. For Z to
    // S below, the input check stays and the other three go. Z to V keeps zero suppression.
    item.inputCheck = item.nullMode = item.fixedOutput = item.zeroSuppress = 1;
    item.maskMark = 'M';
    ASSERT_EQ(HVCheckItem(&item, 1, 0, error), 0) << error;
    EXPECT_EQ(item.in.quote, 1);  // CSV input with M keeps it
    EXPECT_EQ(item.out.quote, 0);
    EXPECT_EQ(item.inputCheck, 0);
    EXPECT_EQ(item.nullMode, 1);
    EXPECT_EQ(item.fixedOutput, 1);
    EXPECT_EQ(item.zeroSuppress, 0);
    EXPECT_EQ(item.maskMark, 0);

    item = Item(0, "A", 0, Part('M', 1, 5, 0, 0, 0, 1), Part('X', 1, 5));
    ASSERT_EQ(HVCheckItem(&item, 0, 0, error), 0) << error;
    EXPECT_EQ(item.in.quote, 0);  // the same item in a data file loses it

    item = Item(0, "N", 0, Part('Z', 1, 3, 3), Part('S', 1, 0, 3));
    item.inputCheck = item.nullMode = item.fixedOutput = item.zeroSuppress = 1;
    ASSERT_EQ(HVCheckItem(&item, 0, 0, error), 0) << error;
    EXPECT_EQ(item.inputCheck, 1);
    EXPECT_EQ(item.nullMode, 0);
    EXPECT_EQ(item.fixedOutput, 0);
    EXPECT_EQ(item.zeroSuppress, 0);

    item = Item(0, "V", 0, Part('Z', 1, 3, 3), Part('V', 1, 4, 3));
    item.zeroSuppress = 1;
    ASSERT_EQ(HVCheckItem(&item, 0, 0, error), 0) << error;
    EXPECT_EQ(item.zeroSuppress, 1);
}

class CheckTest : public hvtest::CommonTest {
  protected:
    void TearDown() override {
        for (auto& l : layouts_) HVFreeLayItems(nullptr, &l);
        hvtest::CommonTest::TearDown();
    }
    tagLAYOUT& Layout(const std::vector<tagLAYITEM>& items, int32_t inType = 0,
                      int32_t outType = 1) {
        layouts_.push_back(tagLAYOUT{});
        tagLAYOUT& l = layouts_.back();
        l.inDataType = inType;
        l.outDataType = outType;
        l.itemCount = static_cast<int32_t>(items.size());
        // The array comes from HVGlobalAlloc, and HVFreeLayItems takes it back in TearDown. An
        // empty list still gets room for one item.
        l.items = static_cast<tagLAYITEM*>(
            HVGlobalAlloc(nullptr, sizeof(tagLAYITEM) * (items.empty() ? 1 : items.size())));
        for (size_t i = 0; i < items.size(); ++i) l.items[i] = items[i];
        return l;
    }
    // A record with a repeated group holding a repeated group:
    // A, G(3){ B, H(2){ C, D } }, E; D is absent on input.
    tagLAYOUT& Nested() {
        return Layout({
            Item(0, "A", 0, Part('X', 0, 2), Part('M', 0, 0)),
            Item(0, "G", 3),
            Item(1, "B", 0, Part('Z', 0, 3, 3), Part('V', 0, 0, 3)),
            Item(1, "H", 2),
            Item(2, "C", 0, Part('X', 0, 1), Part('M', 0, 0)),
            Item(2, "D", 0, Part('-', 0, 0), Part('M', 0, 0)),
            Item(0, "E", 0, Part('X', 0, 4), Part('M', 0, 0)),
        });
    }
    // A list keeps its elements in place when it grows, so references returned by Layout stay
    // valid while a test adds more; a vector could move them.
    std::list<tagLAYOUT> layouts_;
};

TEST_F(CheckTest, PositionsAndCheckOfNestedGroups) {
    tagLAYOUT& l = Nested();
    ASSERT_EQ(HVCalcItemPosition(nullptr, &l, 1, 1), 0) << LastText();
    // A takes bytes 1 and 2, so G and its first item B start at 3. B has 3 bytes, which puts H and
    // C at 6; D is absent and gets 0. One H is 1 byte, so one G is 3 + 2 * 1 = 5, and three of
    // them fill bytes 3 to 17, leaving E at 18.
    const int32_t positions[] = {1, 3, 3, 6, 6, 0, 18};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(l.items[i].in.position, positions[i]) << i;
    EXPECT_EQ(l.items[1].in.length, 5);
    EXPECT_EQ(l.items[3].in.length, 1);
    EXPECT_EQ(l.items[0].out.position, 0);  // CSV output is not laid out

    ASSERT_EQ(HVCheckLayout(nullptr, &l, 0), 0) << LastText();
    // E starts at 18 with 4 bytes, so the record ends at 21. The CSV output has no fixed length
    // and gets 0.
    EXPECT_EQ(l.inRecLength, 21);
    EXPECT_EQ(l.outRecLength, 0);
    EXPECT_EQ(l.items[1].groupItems, 3);
    EXPECT_EQ(l.items[3].groupItems, 2);
    EXPECT_EQ(l.items[1].in.position, 3);
    EXPECT_EQ(l.items[1].in.length, 5);
    EXPECT_EQ(l.items[3].in.position, 6);
    EXPECT_EQ(l.items[3].in.length, 1);
    EXPECT_EQ(BoxCount(), 0u);
}

// A repetition line takes the running position whatever letter it carries
// (a repetition line's letters are not stored in the layout file): a '-'
// does not keep a stale position for it and its items.
TEST_F(CheckTest, RepetitionLinesArePlacedWhateverTheirLetters) {
    tagLAYITEM line = Item(0, "G", 2);
    line.in = Part('-', 99, 0);
    line.out = Part('-', 99, 0);
    tagLAYOUT& l = Layout({
        Item(0, "A", 0, Part('X', 0, 4), Part('X', 0, 4)),
        line,
        Item(1, "B", 0, Part('X', 0, 1), Part('X', 0, 1)),
    }, 0, 0);
    ASSERT_EQ(HVCalcItemPosition(nullptr, &l, 1, 1), 0) << LastText();
    EXPECT_EQ(l.items[1].in.position, 5);
    EXPECT_EQ(l.items[1].out.position, 5);
    EXPECT_EQ(l.items[2].in.position, 5);
    EXPECT_EQ(l.items[2].out.position, 5);
}

TEST_F(CheckTest, NullDisplayAddsTwoBytesPerItemAlsoPastAbsentOnes) {
    tagLAYOUT& l = Nested();
    l.inNullDisplay = 1;
    l.outNullDisplay = 1;  // cleared by the check: the output is CSV
    ASSERT_EQ(HVCalcItemPosition(nullptr, &l, 1, 0), 0);
    // A takes 2 + 2 bytes, so G starts at 5; B takes 3 + 2, so H starts at 10. One H is 3 for C
    // plus 2 for the absent D, and one G is 5 + 2 * 5 = 15. Three of them fill 45 bytes, which
    // puts E at 50 and the record end at 55.
    const int32_t positions[] = {1, 5, 5, 10, 10, 0, 50};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(l.items[i].in.position, positions[i]) << i;
    EXPECT_EQ(l.items[1].in.length, 15);
    EXPECT_EQ(l.items[3].in.length, 5);

    ASSERT_EQ(HVCheckLayout(nullptr, &l, 0), 0) << LastText();
    EXPECT_EQ(l.outNullDisplay, 0);
    EXPECT_EQ(l.inRecLength, 55);
}

TEST_F(CheckTest, LayoutErrorsNameTheItem) {
    // Item numbers in the texts count from 1. A group needs at least one deeper line after it, and
    // a level may not rise by two at once. In the last case position and length are each in range,
    // but the item ends at 32767 + 2 - 1 = 32768.
    struct {
        const char* what;
        std::vector<tagLAYITEM> items;
        const char* text;
    } cases[] = {
        {"group without items",
         {Item(0, "G", 2), Item(0, "A", 0, Part('X', 1, 1), Part('M', 0, 0))},
         "Item No.1Error in the level of repetitive definition line."},
        {"level jump",
         {Item(0, "A", 0, Part('X', 1, 1), Part('M', 0, 0)),
          Item(2, "B", 0, Part('X', 2, 1), Part('M', 0, 0))},
         "Item No.2Error in level."},
        {"item error",
         {Item(0, "A", 0, Part('X', 1, 1), Part('Q', 0, 0))},
         "Item No.1OutputError in attributes."},
        {"record too long",
         {Item(0, "A", 0, Part('X', 32767, 2), Part('M', 0, 0))},
         "Input record length (32768) is out of range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tagLAYOUT& l = Layout(c.items);
        EXPECT_EQ(HVCheckLayout(nullptr, &l, 0), -1);
        EXPECT_EQ(LastText(),
                  std::string("Error in the layout definition file contents.\n") + c.text);
    }

    std::vector<tagLAYITEM> many(3001, Item(0, "A", 0, Part('X', 1, 1), Part('M', 0, 0)));
    tagLAYOUT& big = Layout(many);
    EXPECT_EQ(HVCheckLayout(nullptr, &big, 0), -1);
    EXPECT_EQ(LastText(),
              "Error in the layout definition file contents.\nItem definition number (3001) is out "
              "of range.");
    EXPECT_EQ(HVCalcItemPosition(nullptr, &big, 1, 0), -1);

    tagLAYOUT& format = Layout({Item(0, "A", 0, Part('X', 1, 1), Part('M', 0, 0))}, 3, 0);
    EXPECT_EQ(HVCheckLayout(nullptr, &format, 0), -1);
    EXPECT_EQ(LastText(),
              "Error in the layout definition file contents.\nError in input data format.");
}

TEST_F(CheckTest, SevenNestedGroupsPassAnEighthDoesNot) {
    std::vector<tagLAYITEM> items;
    for (int level = 0; level < 7; ++level) items.push_back(Item(level, "G", 2));
    items.push_back(Item(7, "A", 0, Part('X', 0, 1), Part('M', 0, 0)));
    tagLAYOUT& deep = Layout(items);
    ASSERT_EQ(HVCalcItemPosition(nullptr, &deep, 1, 1), 0) << LastText();
    ASSERT_EQ(HVCheckLayout(nullptr, &deep, 0), 0) << LastText();
    // Seven groups that each repeat twice hold the single byte 2 to the 7th = 128 times.
    EXPECT_EQ(deep.inRecLength, 128);

    // The eighth group goes in before the item, which then moves down to level 8. Layout copied
    // the items, so deep is unaffected.
    items.insert(items.begin() + 7, Item(7, "G", 2));
    items.back().level = 8;
    tagLAYOUT& deeper = Layout(items);
    EXPECT_EQ(HVCalcItemPosition(nullptr, &deeper, 1, 1), -1);
    EXPECT_EQ(LastText(),
              "Error in the layout definition file contents.\nItem No.8Error in the level of "
              "repetitive definition line.");
}

TEST_F(CheckTest, AskToSaveAndBatch) {
    std::vector<tagLAYITEM> bad = {Item(0, "G", 2)};
    tagLAYOUT& l = Layout(bad);
    // With 1 as the last argument the check asks instead of only reporting: Yes accepts the faulty
    // layout with 0, No gives -1.
    presenter_.queue_answer(HV_IDYES);
    EXPECT_EQ(HVCheckLayout(nullptr, &l, 1), 0);
    // In Win32 terms 34 hex is a Yes/No box (4) with the warning icon (30).
    EXPECT_EQ(presenter_.shown().back().style, 0x34u);
    EXPECT_EQ(LastText(),
              "Error in definition, save as it is?\nItem No.1Error in the level of repetitive "
              "definition line.");
    presenter_.queue_answer(HV_IDNO);
    EXPECT_EQ(HVCheckLayout(nullptr, &l, 1), -1);

    // A batch run is not asked: the error stands, the box count remains at 2, and the message goes
    // to the log with its line break turned into a blank.
    HVGetBatchInfo()->batchFlag = 1;
    EXPECT_EQ(HVCheckLayout(nullptr, &l, 1), -1);
    EXPECT_EQ(BoxCount(), 2u);
    std::string log = ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_NE(
        log.find("] Error in the layout definition file contents. Item No.1Error in the level"),
        std::string::npos);
}

class MultiCheckTest : public CheckTest {
  protected:
    void TearDown() override {
        HVFreeMLayout(nullptr, &ml_);
        CheckTest::TearDown();
    }
    // Each entry's layout has a 4-byte input record and a condition of 2 bytes, so the default
    // position 1 fits. Inserting at ml_.count appends, which makes the order of the calls the
    // entry numbers seen in the messages.
    void Add(const char* name, uint8_t kind, const char* minimum, const char* maximum,
             int32_t condPosition = 1) {
        tagMLAYOUTITEM e{};
        std::strcpy(e.name, name);
        e.condKind = kind;
        e.condPosition = condPosition;
        e.condLength = 2;
        std::strcpy(e.minimum, minimum);
        std::strcpy(e.maximum, maximum);
        tagLAYOUT& l = Layout({Item(0, "A", 0, Part('X', 1, 4), Part('M', 0, 0))});
        e.layout = l;
        ASSERT_EQ(HVInsertMLayoutItem(nullptr, &ml_, &e, ml_.count), 0);
    }
    tagMLAYOUT ml_{};
};

TEST(CompareCondition, Cases) {
    // A single value counts the same in the minimum or the maximum, so the first two cases match.
    // With both filled, both have to agree.
    struct {
        const char *aMin, *aMax, *bMin, *bMax;
        int same;
    } cases[] = {
        {"10", "", "", "10", 1}, {"", "10", "10", "", 1},  {"1", "9", "1", "9", 1},
        {"1", "9", "1", "8", 0}, {"10", "", "10", "5", 0},
    };
    for (const auto& c : cases) {
        tagMLAYOUTITEM a{}, b{};
        std::strcpy(a.minimum, c.aMin);
        std::strcpy(a.maximum, c.aMax);
        std::strcpy(b.minimum, c.bMin);
        std::strcpy(b.maximum, c.bMax);
        EXPECT_EQ(HVCompareCondition(&a, &b), c.same) << c.aMin << "|" << c.aMax;
    }
}

TEST_F(MultiCheckTest, QuestionsBetweenEntries) {
    Add("ONE", HV_COND_EQ, "10", "");
    Add("TWO", HV_COND_EQ, "", "10");
    Add("ONE", HV_COND_EQ, "10", "");
    Add("FAR", HV_COND_NOT, "1", "", 4);
    EXPECT_EQ(HVCheckMLayout(nullptr, &ml_, 0), 0);  // unanswered questions default to Yes
    // Entries 0 and 1 share the condition 10. Entry 2 repeats both name and condition of entry 0
    // but leads to one question, about the name, and the condition it shares with entry 1 raises
    // none. FAR would compare bytes 4 and 5 of a 4-byte record.
    auto shown = presenter_.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text,
              "The layout condition overlaps.\nOutput layout difinition?\nNo 0 : ONE\nNo 1 : TWO");
    EXPECT_EQ(shown[1].text,
              "The layout definition name overlaps.\nOutput layout difinition?\nNo 0 : ONE\nNo 2 : "
              "ONE");
    EXPECT_EQ(shown[2].text,
              "The condition of layout is exceeding the range of the record length.\nOutput "
              "layout difinition?\nNo 3 : FAR");

    presenter_.clear();
    // The first No ends the check, so the other two questions are not shown.
    presenter_.queue_answer(HV_IDNO);
    EXPECT_EQ(HVCheckMLayout(nullptr, &ml_, 0), -1);
    EXPECT_EQ(BoxCount(), 1u);

    presenter_.clear();
    // Unlike a faulty layout, these findings do not stop a batch run: the result is 0, with
    // nothing shown or logged.
    HVGetBatchInfo()->batchFlag = 1;
    EXPECT_EQ(HVCheckMLayout(nullptr, &ml_, 0), 0);
    EXPECT_EQ(BoxCount(), 0u);
    EXPECT_EQ(ReadFile(Path("RECSHIFT.LOG")), "");

    tagMLAYOUT none{};
    EXPECT_EQ(HVCheckMLayout(nullptr, &none, 0), 0);
}

}  // namespace
