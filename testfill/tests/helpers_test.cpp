/*
 * Checks the small helpers without a context or files. Format strings go through CheckFormatSyntax
 * for a code and two counts, cell texts through ShortenCellText with a made-up width function, and
 * message boxes through ShowCodeMessage with a scripted presenter that records each box.
 */
#include "testfill/helpers.h"

#include <gtest/gtest.h>

#include "platform/message.h"

namespace testfill {
namespace {

TEST(FormatSyntax, Cases) {
    struct Row {
        const char* format;
        int code;
        int variable;
        int fixed;
    };
    const Row rows[] = {
        {"'AB'%3D", 0, 1, 1},
        {"%3X", -7, 0, 0},
        {"%3.D", -52, 0, 0},
        {"%129S", -52, 0, 0},
        {"%128S", 0, 1, 0},
        {"'ABC", -35, 0, 0},
        {"ABC", -35, 0, 0},
        {"", -35, 0, 0},
        {"'A'B", -35, 0, 0},
        {"'A''B''C''D'", -11, 0, 0},
        {"%3.2U %YMD", 0, 2, 0},
        {"%4YMD", 0, 1, 0},
        {"%TS", 0, 1, 0},
        {"%1.2.3D", -52, 0, 0},
        {"'ABC'", 0, 0, 1},
    };
    for (const Row& r : rows) {
        // Both start at -1 so that a count left unwritten shows up; they are compared only when
        // the code is 0.
        int variable = -1, fixed = -1;
        EXPECT_EQ(CheckFormatSyntax(r.format, &variable, &fixed), r.code) << r.format;
        if (r.code == 0) {
            EXPECT_EQ(variable, r.variable) << r.format;
            EXPECT_EQ(fixed, r.fixed) << r.format;
        }
    }
    // Fixed text and width together over 128.
    EXPECT_EQ(CheckFormatSyntax("'" + std::string(100, 'A') + "'%29S", nullptr, nullptr), -52);
}

TEST(CellText, ShortenedWithDots) {
    // Each byte counts as 10, so "ABCDEF" is 60 wide and "AB..." is 50.
    auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    EXPECT_EQ(ShortenCellText("ABCDEF", 64, true, width), "ABCDEF");
    EXPECT_EQ(ShortenCellText("ABCDEF", 64, false, width), "AB...");
    EXPECT_EQ(ShortenCellText("ABCDEF", 30, true, width), "");
    // Never half a double-byte character.
    EXPECT_EQ(ShortenCellText("A\x82\xA0\x82\xA1ZZ", 73, true, width), "A\x82\xA0...");
    // Cutting after the first byte of the kana would give 50 and fit into 63, but the whole
    // character goes, leaving "A..." at 40.
    EXPECT_EQ(ShortenCellText("A\x82\xA0\x82\xA1Z", 63, true, width), "A...");
    EXPECT_EQ(ShortenCellText("\x82\xA0\x82\xA1Z", 53, true, width), "...");
}

TEST(CodeMessage, TextValueDetailAndAnswer) {
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    boxes.queue_answer(6);
    EXPECT_EQ(ShowCodeMessage(nullptr, 1, -110, kQuestion, "", 1234), 6);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("specified number.1234 data items"), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].style, unsigned(plat::kMbYesNo | plat::kMbIconQuestion));
    // The signs %s and %n in the detail must come out unchanged. No answer is queued for this box,
    // and the result is 0.
    EXPECT_EQ(ShowCodeMessage(nullptr, 2, -114, kWarning, "\n/tmp/%s%n.txt", 0), 0);
    EXPECT_EQ(boxes.shown()[1].text, "99114:The target file does not exist.\n/tmp/%s%n.txt");
}

}  // namespace
}  // namespace testfill
