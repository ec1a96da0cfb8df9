/*
 * Checks the rules behind the item, extension and option dialogs as plain functions on form
 * structures. A form goes through ComputeAvailability, which decides the fields that count, and
 * then through CheckAndStoreItem, which fills the record or returns a message and the control to
 * focus. The extension form is taken from an item form, opened, reapplied after a change and
 * copied back. The last tests cover which controls the all-items and COBOL option dialogs enable.
 */
#include "itemrules.h"

#include <gtest/gtest.h>

namespace hvl {
namespace {

// A data-file item form with the given letters and fields.
ItemForm Form(char in, char out, int format = HV_DTYPE_DATA) {
    ItemForm f;
    f.inFormat = format;
    f.outFormat = format;
    f.levelIndex = 0;
    f.name = "ITEM";
    // The form keeps a place in the letter list of its format, not the letter, so the index has a
    // meaning only together with that format.
    f.in.attrIndex = AttributeIndex(format, in);
    f.out.attrIndex = AttributeIndex(format, out);
    f.in.position = "1";
    f.out.position = "1";
    return f;
}

// Starts from an availability with nothing enabled, so the result depends on the form alone. The
// same availability must go to the check, which goes by the fields that are enabled.
CheckResult Commit(const ItemForm& f, tagLAYITEM* item, int binaryByte = 0) {
    Availability a = ComputeAvailability(f, Availability{});
    return CheckAndStoreItem(f, a, binaryByte, item);
}

TEST(ItemRules, DerivedLengths) {
    struct Case {
        char letter;
        const char* digits;
        int signIndex;
        int32_t length;
    };
    // The length follows from letter, digits and sign kind. B takes 2 bytes up to 4 digits, 4 up
    // to 9 and 8 from 10. P packs two digits to a byte with a half byte for the sign: 7 digits
    // give 4, 8 give 5. Z takes a byte per digit, and sign kinds 3 and 4 add one, so 5 digits give
    // 6.
    const Case cases[] = {
        {'B', "4", -1, 2}, {'B', "5", -1, 4}, {'B', "9", -1, 4}, {'B', "10", -1, 8},
        {'5', "3", -1, 2}, {'P', "7", -1, 4}, {'P', "8", -1, 5}, {'Z', "5", 0, 5},
        {'Z', "5", 1, 5},  {'Z', "5", 2, 5},  {'Z', "5", 3, 6},  {'Z', "5", 4, 6},
        {'S', "0", -1, 2}, {'L', "0", -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + c.digits + "/" + std::to_string(c.signIndex));
        ItemForm f = Form(c.letter, c.letter);
        for (SideForm* s : {&f.in, &f.out}) {
            s->digits = c.digits;
            // -1 leaves the sign box off. Only the Z cases choose a kind, and there 0 is a real
            // choice.
            if (c.signIndex >= 0) {
                s->signBox = true;
                s->signIndex = c.signIndex;
            }
        }
        tagLAYITEM item{};
        // The second Commit runs only when the first has failed, to fetch the message.
        ASSERT_TRUE(Commit(f, &item).ok()) << Commit(f, &item).message;
        EXPECT_EQ(item.in.length, c.length);
        EXPECT_EQ(item.out.length, c.length);
    }
    // BinaryByte 1: the shown length is kept.
    ItemForm f = Form('B', 'B');
    // Four digits would give a length of 2. With binaryByte 1 the typed 1 must stay.
    f.in.digits = f.out.digits = "4";
    f.in.length = f.out.length = "1";
    tagLAYITEM item{};
    ASSERT_TRUE(Commit(f, &item, 1).ok());
    EXPECT_EQ(item.in.length, 1);
}

TEST(ItemRules, ChecksInOrderWithTheirMessages) {
    struct Case {
        const char* name;
        ItemForm form;
        const char* message;
        int focus;
    };
    // The form comes in by value, so each case changes a copy and the cases stay independent.
    auto with = [](ItemForm f, auto change) {
        change(f);
        return f;
    };
    std::vector<Case> cases = {
        {"N of length 3", with(Form('N', 'N'), [](ItemForm& f) { f.in.length = f.out.length = "3"; }),
         "Error in specified Area Length.", IDC_IN_LENGTH},
        {"N of length 4", with(Form('N', 'N'), [](ItemForm& f) { f.in.length = f.out.length = "4"; }),
         "", 0},
        {"R of length 2", with(Form('R', 'R'), [](ItemForm& f) { f.in.length = f.out.length = "2"; }),
         "Error in specified Area Length.", IDC_IN_LENGTH},
        {"R of length 3", with(Form('R', 'R'), [](ItemForm& f) { f.in.length = f.out.length = "3"; }),
         "", 0},
        {"X against Z", with(Form('X', 'Z'), [](ItemForm& f) {
             // Both sides are complete, so the mix of letters is the one thing left to refuse. The
             // next case, with no input item, has nothing to convert and passes.
             f.in.length = "2";
             f.out.digits = "2";
         }),
         "Cannot convert character and numeric attributes.", IDC_OUT_ATTR},
        {"no item against Z", with(Form('-', 'Z'), [](ItemForm& f) {
             f.out.digits = "2";
         }),
         "", 0},
        {"blank input with a position",
         with(Form(' ', ' '), [](ItemForm& f) { f.in.position = "5"; f.out.position = "0"; }),
         "Attributes not specified.", IDC_IN_ATTR},
        {"input letter, output blank", with(Form('X', ' '), [](ItemForm& f) { f.in.length = "1"; }),
         "Attributes not specified.", IDC_OUT_ATTR},
        {"decimals above digits", with(Form('P', 'P'), [](ItemForm& f) {
             // The upper bound in the message is the digit count typed: 2 digits allow decimals
             // from 0 to 2, so 3 is refused and 2, in the next case, passes.
             f.in.digits = f.out.digits = "2";
             f.in.decimals = "3";
         }),
         "Enter an integer between 0 and 2.", IDC_IN_DECIMALS},
        {"decimals equal to digits", with(Form('P', 'P'), [](ItemForm& f) {
             f.in.digits = f.out.digits = "2";
             f.in.decimals = f.out.decimals = "2";
         }),
         "", 0},
        {"digits 0", Form('P', 'P'), "Enter an integer between 1 and 18.", IDC_IN_DIGITS},
        {"Z without a sign kind", with(Form('Z', 'Z'), [](ItemForm& f) {
             // The box says that there is a sign, but no kind has been chosen from the list.
             f.in.digits = f.out.digits = "2";
             f.in.signBox = true;
         }),
         "Sign not specified.", IDC_IN_SIGN_KIND},
        {"position 0", with(Form('X', 'X'), [](ItemForm& f) {
             f.in.position = "0";
             f.in.length = f.out.length = "1";
         }),
         "Enter an integer between 1 and 32767.", IDC_IN_POSITION},
        {"text in a number field", with(Form('X', 'X'), [](ItemForm& f) { f.out.length = "1x"; }),
         "Enter an integer.", IDC_OUT_LENGTH},
        {"name too long", with(Form('X', 'X'), [](ItemForm& f) { f.name = std::string(61, 'A'); }),
         "Enter no more than 60 characters.", IDC_NAME},
        {"OCCURS of 1", with(Form(' ', ' '), [](ItemForm& f) {
             // A count of 1 would be no repetition, so the range starts at 2.
             f.occurs = true;
             f.occursCount = "1";
         }),
         "Enter an integer between 2 and 32767.", IDC_OCCURS_COUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagLAYITEM item{};
        CheckResult r = Commit(c.form, &item);
        // An accepted form gives an empty message and focus 0, so the same two checks serve for
        // passing and failing cases.
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focusId, c.focus);
    }
}

TEST(ItemRules, AvailabilityByFormatAndLetter) {
    // CSV: a V item has no position or length, and both are stored as 0.
    ItemForm f = Form('V', 'V', HV_DTYPE_CSV);
    // Values are typed on purpose: the zeros found later show that fields not available are stored
    // as 0, not copied.
    f.in.position = f.out.position = "7";
    f.in.length = f.out.length = "9";
    Availability a = ComputeAvailability(f, Availability{});
    EXPECT_FALSE(a.in.position);
    EXPECT_FALSE(a.in.length);
    EXPECT_TRUE(a.extension);
    tagLAYITEM item{};
    ASSERT_TRUE(CheckAndStoreItem(f, a, 0, &item).ok());
    EXPECT_EQ(item.in.position, 0);
    EXPECT_EQ(item.out.length, 0);
    EXPECT_EQ(item.in.quote, 1);

    // Output V with fixed output: length and digits become available.
    f.ext.fixedOutput = 1;
    // The availability from the call before goes in as the earlier state, as when the user changes
    // one control in an open dialog.
    a = ComputeAvailability(f, a);
    EXPECT_TRUE(a.out.length);
    EXPECT_TRUE(a.out.digits);

    // A group hides every side property.
    ItemForm g = Form('X', 'X');
    // OCCURS outranks the letters: with X on both sides, the side fields are still hidden.
    g.occurs = true;
    a = ComputeAvailability(g, Availability{});
    EXPECT_TRUE(a.occursCount);
    EXPECT_FALSE(a.in.attr || a.in.position || a.out.length || a.extension);
    EXPECT_TRUE(a.name);

    // Z: the sign-kind list follows the sign box.
    ItemForm z = Form('Z', 'Z');
    EXPECT_FALSE(ComputeAvailability(z, Availability{}).in.signList);
    z.in.signBox = true;
    EXPECT_TRUE(ComputeAvailability(z, Availability{}).in.signList);
    // The length of a Z item follows from its digits and sign, so it is not a field to type in.
    EXPECT_FALSE(ComputeAvailability(z, Availability{}).in.length);
}

TEST(ItemRules, GroupWithCountOneOpensTickedAndMustBeFixed) {
    tagLAYITEM group{};
    group.repetitions = 1;
    ItemForm f = FormFromItem(group, 0, 0);
    EXPECT_TRUE(f.occurs);
    EXPECT_EQ(f.occursCount, "1");
    tagLAYITEM item{};
    // The count 1 read from the record is shown, but the check wants at least 2. The user must
    // raise it or clear the tick.
    EXPECT_FALSE(Commit(f, &item).ok());
    f.occursCount = "3";
    ASSERT_TRUE(Commit(f, &item).ok());
    EXPECT_EQ(item.repetitions, 3);
    f.occurs = false;
    ASSERT_TRUE(Commit(f, &item).ok());
    // The text still says 3. With the tick cleared the count is ignored and 0 is stored.
    EXPECT_EQ(item.repetitions, 0);
    // A level outside 0 to 7 opens unselected and is stored as 0.
    group.level = 9;
    f = FormFromItem(group, 0, 0);
    EXPECT_EQ(f.levelIndex, -1);
}

TEST(ExtensionRules, AvailabilityAndItemLength) {
    ItemForm f = Form('X', 'V');
    f.ext.zeroSuppress = 1;
    ExtensionForm e = ExtensionFromItemForm(f);
    ExtensionAvail a = OpenExtension(&e);
    EXPECT_TRUE(a.zeroSuppress);
    EXPECT_EQ(e.zeroSuppress, 0);  // opens cleared: the input letter is not V
    EXPECT_FALSE(a.xmlGroup);
    // Neither side is XML, so no tag kind is chosen and the group is disabled.
    EXPECT_EQ(e.xmlChoice, -1);

    e.fixedOutput = 1;
    // Changing a member does not update the availability by itself. ApplyExtensionState has to
    // follow each change, here once for each value of fixedOutput.
    ApplyExtensionState(&e, &a);
    EXPECT_TRUE(a.itemLength);
    e.fixedOutput = 0;
    ApplyExtensionState(&e, &a);
    EXPECT_FALSE(a.itemLength);

    // 32768 is one above the range. "12a" starts with a number but does not end as one, and six
    // zeros are still zero. Leading zeros alone do no harm, as 00012 shows below.
    for (const char* text : {"0", "-5", "12a", "", "32768", "000000"}) {
        EXPECT_FALSE(ValidItemLength(text)) << text;
    }
    for (const char* text : {"00012", "1", "32767"}) EXPECT_TRUE(ValidItemLength(text)) << text;

    // XML tag kinds map both ways; without an XML side the kind is 0.
    ItemForm x = Form('M', 'M', HV_DTYPE_XML);
    x.ext.xmlTag = 'E';
    ExtensionForm ex = ExtensionFromItemForm(x);
    EXPECT_EQ(ex.xmlChoice, 2);
    ex.xmlChoice = 3;
    // E opened as choice 2. Choice 3 goes back into the item form as N, so the mapping is tested
    // in both directions.
    TakeExtensionBack(ex, &x);
    EXPECT_EQ(x.ext.xmlTag, 'N');
    ItemForm d = Form('X', 'X');
    d.ext.xmlTag = 'A';
    ExtensionForm ed = ExtensionFromItemForm(d);
    TakeExtensionBack(ed, &d);
    // The A was there before the dialog. Taking the form back clears it, so a tag kind does not
    // stay on an item without an XML side.
    EXPECT_EQ(d.ext.xmlTag, 0);
}

}  // namespace
}  // namespace hvl

#include "dialogrules.h"

namespace hvl {
namespace {

TEST(DialogRules, AllItemsEnablesByOperationAndFormat) {
    const auto& ops = AllItemsOperations();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].code, 1);
    // The two sides are judged separately: the first operation is off for the CSV input and on for
    // the data-file output.
    SideEnables e = AllItemsEnables(ops[0], HV_DTYPE_CSV, HV_DTYPE_DATA);
    EXPECT_FALSE(e.input);
    EXPECT_TRUE(e.output);
    e = AllItemsEnables(ops[1], HV_DTYPE_DATA, HV_DTYPE_DATA);
    EXPECT_FALSE(e.input || e.output);
    e = AllItemsEnables(ops[4], HV_DTYPE_XML, HV_DTYPE_CSV);
    EXPECT_TRUE(e.input && e.output);
}

TEST(DialogRules, CobolOptionEnablings) {
    struct Case {
        const char* name;
        CobolOptions in;
        bool compiler, trz;
        CobolEnables expect;
        CobolOptions out;
    };
    // The enablings go with the options as they come in, before corrections. Without a compiler
    // the method drops from 1 to 0, yet word and byte stay enabled, although the second case,
    // which starts with method 0, has them off.
    const Case cases[] = {
        {"file definition forces Variable",
         {2, 1, 0, 0, 0, 0}, true, true,
         {true, true, false, false, true, true, false, false},
         {2, 1, 1, 0, 0, 0}},
        {"library method greys BINARY and the additional text",
         {0, 0, 2, 1, 1, 0}, true, true,
         {false, false, true, true, true, true, false, false},
         {0, 0, 2, 1, 1, 0}},
        {"compiler on a library member with the box set",
         {0, 1, 0, 0, 1, 1}, true, true,
         {true, true, true, true, true, true, true, true},
         {0, 1, 0, 0, 1, 1}},
        {"no compiler: the library is chosen, enablings as before",
         {0, 1, 0, 0, 0, 1}, false, true,
         {true, true, true, true, false, true, true, false},
         {0, 0, 0, 0, 0, 1}},
        {"no include tool: a TRZ source becomes a library member",
         {1, 1, 0, 0, 0, 0}, true, false,
         {true, true, false, false, true, false, false, false},
         {0, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CobolOptionInit corrects the options in place, so it gets a copy and the table stays as
        // written.
        CobolOptions o = c.in;
        CobolEnables e = CobolOptionInit(&o, c.compiler, c.trz);
        EXPECT_EQ(e.word, c.expect.word);
        EXPECT_EQ(e.byte, c.expect.byte);
        EXPECT_EQ(e.fixed, c.expect.fixed);
        EXPECT_EQ(e.freeForm, c.expect.freeForm);
        EXPECT_EQ(e.compiler, c.expect.compiler);
        EXPECT_EQ(e.trz, c.expect.trz);
        EXPECT_EQ(e.addCopy, c.expect.addCopy);
        EXPECT_EQ(e.addText, c.expect.addText);
        // The corrections to source kind, method and reference format are compared as well, since
        // an enabling could be right while the chosen option is not.
        EXPECT_EQ(o.sourceKind, c.out.sourceKind);
        EXPECT_EQ(o.method, c.out.method);
        EXPECT_EQ(o.refFormat, c.out.refFormat);
    }
    // As with the all-items dialog, input and output are enabled on their own: here the input
    // boxes are off and the output boxes on.
    EXPECT_FALSE(SpecialCodesFor(1, 0).inputBoxes);
    EXPECT_TRUE(SpecialCodesFor(1, 0).outputBoxes);
}

}  // namespace
}  // namespace hvl
