/*
 * Checks how message boxes are described, shown and answered. A style yields a button set and a
 * default result; message_box passes the text to the current presenter, which a
 * ScopedMessagePresenter replaces for its own lifetime. The scripted presenter records each box
 * and answers from a queue, while the standard error one prints the text as UTF-8 and answers with
 * the default button. Paths inside a text carry marks so that their bytes escape the CP932
 * conversion.
 */
#include "platform/message.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_kind.h"
#include "platform/message_path.h"

namespace {

TEST(Message, ButtonSetsAndDefaultButtons) {
    struct Case {
        unsigned style;
        std::vector<int> buttons;
        int default_result;
    };
    using namespace plat;
    // The default flag picks by position in the set: kMbDefButton2 means kIdCancel for OK/Cancel
    // but kIdNo for Yes/No. Icon bits are mixed in to show that they change neither the buttons
    // nor the default.
    const Case cases[] = {
        {kMbOk | kMbIconStop, {kIdOk}, kIdOk},
        {kMbOkCancel, {kIdOk, kIdCancel}, kIdOk},
        {kMbOkCancel | kMbDefButton2, {kIdOk, kIdCancel}, kIdCancel},
        {kMbAbortRetryIgnore | kMbDefButton3, {kIdAbort, kIdRetry, kIdIgnore}, kIdIgnore},
        {kMbYesNoCancel | kMbDefButton3 | kMbIconQuestion, {kIdYes, kIdNo, kIdCancel}, kIdCancel},
        {kMbYesNo | kMbDefButton2 | kMbIconExclamation, {kIdYes, kIdNo}, kIdNo},
        {kMbYesNo | kMbDefButton3, {kIdYes, kIdNo}, kIdYes},  // beyond the set: the first
        {kMbRetryCancel | kMbIconInformation, {kIdRetry, kIdCancel}, kIdRetry},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(message_buttons(c.style), c.buttons) << std::hex << c.style;
        EXPECT_EQ(default_message_result(c.style), c.default_result) << std::hex << c.style;
    }
}

TEST(Message, ScriptedPresenterRecordsAndAnswers) {
    plat::ScriptedMessagePresenter script;
    // Declared after the script, the scope is destroyed first, so the previous presenter is back
    // in place before the script goes away.
    plat::ScopedMessagePresenter scope(&script);
    script.queue_answer(plat::kIdNo);
    EXPECT_EQ(plat::message_box(nullptr, "Overwrite?", "recshift", plat::kMbYesNo), plat::kIdNo);
    // With the queue empty: the default button.
    EXPECT_EQ(plat::message_box(nullptr, "Saved.", "", plat::kMbOkCancel | plat::kMbDefButton2),
              plat::kIdCancel);
    auto shown = script.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Overwrite?");
    EXPECT_EQ(shown[0].caption, "recshift");
    EXPECT_EQ(shown[0].style, plat::kMbYesNo);
    EXPECT_EQ(shown[0].result, plat::kIdNo);
    EXPECT_EQ(shown[1].result, plat::kIdCancel);
    script.clear();
    EXPECT_EQ(script.count(), 0u);
}

// The catalogue kinds the record editor and the test-data library share.
TEST(Message, BoxOfKind) {
    using namespace plat;
    ScriptedMessagePresenter script;
    ScopedMessagePresenter scope(&script);
    const struct {
        int kind;
        unsigned style;
    } cases[] = {
        {kKindInformation, kMbOk | kMbIconInformation}, {kKindPlain, kMbOk},
        {kKindWarning, kMbOk | kMbIconExclamation},     {kKindError, kMbOk | kMbIconStop},
        {kKindQuestion, kMbYesNo | kMbIconQuestion},
    };
    for (const auto& c : cases) {
        // Clearing drops the box of the previous round, so the count is 1 and shown()[0] belongs
        // to this kind.
        script.clear();
        // The queued answer is returned as it is, without a check against the buttons: kIdYes
        // comes back even from boxes that only have OK.
        script.queue_answer(kIdYes);
        EXPECT_EQ(message_box_of_kind(nullptr, "text", "caption", c.kind), kIdYes);
        ASSERT_EQ(script.count(), 1u) << c.kind;
        EXPECT_EQ(script.shown()[0].style, c.style) << c.kind;
        EXPECT_EQ(script.shown()[0].caption, "caption");
    }
    // Any other kind shows nothing.
    script.clear();
    for (int kind : {0, 6, -1}) EXPECT_EQ(message_box_of_kind(nullptr, "text", "", kind), 0);
    EXPECT_EQ(script.count(), 0u);
}

TEST(Message, ScopedPresenterRestoresThePrevious) {
    plat::MessagePresenter* before = &plat::message_presenter();
    {
        plat::ScriptedMessagePresenter script;
        plat::ScopedMessagePresenter scope(&script);
        // Addresses are compared, since the presenter in force must be the very object installed
        // and not an equal one.
        EXPECT_EQ(&plat::message_presenter(), &script);
    }
    EXPECT_EQ(&plat::message_presenter(), before);
}

TEST(Message, StandardErrorPresenterPrintsUtf8AndAnswersTheDefault) {
    plat::StderrMessagePresenter presenter;
    testing::internal::CaptureStderr();
    // Each CP932 character here has a trail byte in the ASCII range (0x65, 0x58, 0x67), so lead
    // and trail must be converted as a pair. The three pairs become three UTF-8 sequences of three
    // bytes each.
    int result = presenter.show(nullptr, "\x83\x65\x83\x58\x83\x67\nline 2", "Caption",
                                plat::kMbYesNo | plat::kMbDefButton2);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, plat::kIdNo);
    EXPECT_EQ(out, "Caption: \xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\nline 2\n");
}

TEST(Message, APathInATextKeepsItsBytes) {
    // "テスト" as CP932 text, and a path of UTF-8 names.
    const std::string path = "/home/u/Caf\xC3\xA9 x/\xE6\x97\xA5\xE6\x9C\xAC/OLD.DAT";
    const std::string text = "\x83\x65\x83\x58\x83\x67 '" + plat::shown_path(path) + "'";
    const std::vector<plat::MessagePiece> pieces = plat::message_pieces(text);
    // The marks split the text in three: the CP932 words with the opening quote, the path, and the
    // closing quote. The marks themselves belong to no piece.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].bytes, "\x83\x65\x83\x58\x83\x67 '");
    EXPECT_FALSE(pieces[0].path);
    EXPECT_EQ(pieces[1].bytes, path);
    EXPECT_TRUE(pieces[1].path);
    EXPECT_EQ(pieces[2].bytes, "'");
    EXPECT_EQ(plat::without_path_marks(text), "\x83\x65\x83\x58\x83\x67 '" + path + "'");
    // A text cut inside the path: the path runs to the end.
    const std::string cut = text.substr(0, text.size() - 6);
    // The six bytes cut off are the closing quote, the one-byte end mark and ".DAT", so the text
    // ends inside the path with no end mark to find.
    ASSERT_EQ(plat::message_pieces(cut).size(), 2u);
    EXPECT_TRUE(plat::message_pieces(cut)[1].path);
    EXPECT_EQ(plat::without_path_marks(cut),
              "\x83\x65\x83\x58\x83\x67 '" + path.substr(0, path.size() - 4));

    // The terminal shows the text as UTF-8 and the path as its bytes; a test
    // sees the bytes without the marks.
    plat::StderrMessagePresenter terminal;
    testing::internal::CaptureStderr();
    // With an empty caption the output starts directly with the text, without the "Caption: "
    // prefix seen in the test above.
    terminal.show(nullptr, text, "", plat::kMbOk);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 '" + path + "'\n");
    plat::ScriptedMessagePresenter script;
    script.show(nullptr, text, "", plat::kMbOk);
    EXPECT_EQ(script.shown()[0].text, plat::without_path_marks(text));
}

}  // namespace
