// The search and replace dialogs: their checks and messages, what they set
// on the engine, and the direction group.
#include "search/searchdlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "platform/qt_text.h"
#include "search_fixture.h"

namespace {

using sstest::Control;

// Runs each dialog on its own, without the main frame, over three records whose NAME is ALPHA,
// beta and gamma and whose AMT is 5, -5 and 7. A dialog checks its fields when a button is
// pressed; a refusal shows a catalogue message and leaves it open. Accepted values are read back
// from the dialog and the engine. Where a replace dialog needs a callback, the test supplies it.
class SearchDialogs : public sstest::Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        Open(3, 3, sstest::MixedLayout(),
             sstest::MixedRecord(1, 5, 10, "ALPHA", 1, "\x82\xa0\x82\xa0", 3) +
                 sstest::MixedRecord(2, -5, -10, "beta", -1, "\x82\xa0\x82\xa0", 4) +
                 sstest::MixedRecord(3, 7, 11, "gamma", 2, "\x82\xa0\x82\xa0", 5));
    }
    // Runs the dialog with the fields set, presses OK and then Cancel if it
    // stays open; the message shown (0 none) and whether it was accepted.
    template <class Dlg>
    std::pair<int, bool> Run(Dlg& dlg, const std::string& name, const std::string& text,
                             const std::function<void(QWidget*)>& more = nullptr) {
        boxes_.clear();
        plat::qtest::when_modal([&](QWidget* w) {
            Control<QLineEdit>(w, 1272)->setText(QString::fromLatin1(name.c_str()));
            Control<QComboBox>(w, 1259)->setEditText(plat::to_qstring(text));
            if (more) more(w);
            Control<QPushButton>(w, 1)->click();
            // A refused OK leaves the dialog up, and without Cancel exec() would never return.
            if (w->isVisible()) Control<QPushButton>(w, 2)->click();
        });
        const bool accepted = dlg.exec() == QDialog::Accepted;
        int message = 0;
        if (boxes_.count() > 0) {
            // A box gives only its text, so the number is found by comparing it with the
            // catalogue's 51001 to 51030. Only the first box is looked at. A text outside that
            // range gives 0, as if no box had come up, but the accepted flag still tells a
            // refusal.
            for (int n = 51001; n <= 51030; ++n)
                if (boxes_.shown()[0].text == editor::CatalogueText(n)) message = n;
        }
        return {message, accepted};
    }
};

// The controls in the order Tab reaches them (by control id).
QStringList TabOrder(QWidget* dialog) {
    QStringList ids;
    // Qt's focus chain is a ring, so the walk ends when it comes back to the dialog itself.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        bool number = false;
        w->objectName().toInt(&number);
        // The chain also holds widgets Tab does not stop at and inner parts without a control id;
        // both are left out.
        if (number && (w->focusPolicy() & Qt::TabFocus)) ids << w->objectName();
    }
    return ids;
}

TEST_F(SearchDialogs, TabGoesDownTheRowsThenToTheButtons) {
    // The dialogs are only constructed, so the order has to be set by then. Text search has the
    // case box 1262 where hexadecimal search has 1270, which ties the search to an item; the
    // hexadecimal replace has neither.
    editor::ClSearchDlg search(&doc_);
    EXPECT_EQ(TabOrder(&search),
              QStringList({"1259", "1262", "1272", "32818", "1269", "1267", "1", "2"}));
    editor::ClHexSearchDlg hex(&doc_);
    EXPECT_EQ(TabOrder(&hex),
              QStringList({"1259", "1270", "1272", "32818", "1269", "1267", "1", "2"}));
    editor::ClReplaceDlg replace(&doc_);
    EXPECT_EQ(TabOrder(&replace), QStringList({"1259", "1261", "1272", "32818", "1269", "1267",
                                               "1262", "1", "1264", "1265", "2"}));
    editor::ClHexReplaceDlg hexReplace(&doc_);
    EXPECT_EQ(TabOrder(&hexReplace), QStringList({"1259", "1261", "1272", "32818", "1269", "1267",
                                                  "1", "1264", "1265", "2"}));
}

TEST_F(SearchDialogs, SearchChecksTheItemAndText) {
    // NAME: character item of display length 6; AMT: numeric of display length 6.
    struct Case {
        const char* name;
        std::string text;
        int message;
    } cases[] = {
        {"", "A", 51002},
        {"NOPE", "A", 51003},
        {"NAME", "", 51004},
        {"NAME", "ABCDEF", 0},
        {"NAME", "ABCDEFG", 51001},
        {"NAME", "A_B", 51011},
        {"NAME", "A\x81\xa1", 51011},
        {"AMT", "-12345", 0},
        {"AMT", ">=-1234", 0},
        {"AMT", "123456789", 51001},
        {"AMT", "1x", 51005},
    };
    // ABCDEF just fills the 6 positions of NAME and ABCDEFG is one too long. For AMT, -12345 fills
    // the 6 positions with its sign, while >=-1234 has 7 characters and still passes, because the
    // operator is not counted. A dialog is accepted exactly when no message is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        editor::ClSearchDlg dlg(&doc_);
        const auto [message, accepted] = Run(dlg, c.name, c.text);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(accepted, c.message == 0);
        if (accepted) {
            EXPECT_NE(dlg.GetItemNo(), nullptr);
        }
    }
}

TEST_F(SearchDialogs, NumericTextsAreNormalisedAfterTheirOperator) {
    // The value as the engine compares it: the item's zero-filled text.
    struct Case {
        std::string text, data;
    } cases[] = {{">=-5", "-00005"}, {"100", "+00100"}, {"<3", "+00003"}, {"=-0", "+00000"}};
    // The operator is taken off and the value written as a sign and five digits: 100 becomes
    // +00100 and >=-5 becomes -00005. Minus zero gets a plus sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        editor::ClSearchDlg dlg(&doc_);
        // Clears what the last case left, so that the method checked below was set by this dialog.
        doc_.search.Clear();
        ASSERT_TRUE(Run(dlg, "AMT", c.text).second);
        EXPECT_EQ(doc_.search.GetMethod(), 2);
        EXPECT_EQ(dlg.GetSearchData(), c.data);
    }
}

TEST_F(SearchDialogs, DirectionButtonsSayWhatTheyDo) {
    editor::ClSearch& s = doc_.search;
    // The second pass turns the direction round again, so the two results cannot both be just the
    // initial setting.
    for (const char* button : {"backward", "forward"}) {
        SCOPED_TRACE(button);
        const bool back = std::string(button) == "backward";
        editor::ClSearchDlg dlg(&doc_);
        ASSERT_TRUE(Run(dlg, "NAME", "A", [&](QWidget* w) {
                        Control<QRadioButton>(w, back ? 1269 : 1267)->setChecked(true);
                    }).second);
        EXPECT_EQ(dlg.Backward(), back ? 1 : 0);
        // The test puts the chosen direction into the engine itself, with a search kind and a
        // history entry, before the second dialog is built. That dialog takes its button from
        // there.
        s.SetDataKind(1);
        s.SetBackward(dlg.Backward());
        s.AddHistory("A");
        // The next dialog shows the same button chosen.
        editor::ClSearchDlg again(&doc_);
        plat::qtest::when_modal([&](QWidget* w) {
            EXPECT_TRUE(Control<QRadioButton>(w, back ? 1269 : 1267)->isChecked());
            Control<QPushButton>(w, 2)->click();
        });
        again.exec();
    }
}

TEST_F(SearchDialogs, HexSearchChecks) {
    struct Case {
        bool specify;
        const char* name;
        std::string text;
        int message;
        std::string bytes;
    } cases[] = {
        {false, "", "", 51006, ""},
        {false, "", "414", 51010, ""},
        {false, "", "4G", 51007, ""},
        {false, "", "abCD", 0, "\xab\xcd"},
        {true, "", "41", 51002, ""},
        {true, "NOPE", "41", 51003, ""},
        {true, "NAME", "41424344454647", 51001, ""},
        {true, "NAME", "414243444546", 0, "ABCDEF"},
    };
    // Digits come in pairs and in either case: 414 is refused as odd, 4G for its G, and abCD gives
    // the bytes AB CD. The item name counts only when the box is ticked. Then 7 bytes are too long
    // for NAME and 6 just fit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        editor::ClHexSearchDlg dlg(&doc_);
        const auto [message, accepted] = Run(dlg, c.name, c.text, [&](QWidget* w) {
            Control<QCheckBox>(w, 1270)->setChecked(c.specify);
        });
        EXPECT_EQ(message, c.message);
        if (accepted) {
            EXPECT_EQ(dlg.GetSearchData(), c.bytes);
            EXPECT_EQ(doc_.search.GetMethod(), 3);
            EXPECT_EQ(dlg.GetItemNo() != nullptr, c.specify);
        }
    }
}

TEST_F(SearchDialogs, Ucs2HexTextFollowsTheFileOrder) {
    ctx()->InCodeMode = CODE_MODE_UNICODE;
    ctx()->Ucs2EndianMode = 1;  // the file little-endian, the display big-endian
    ctx()->HexInterface = 0;
    editor::ClHexSearchDlg dlg(&doc_);
    ASSERT_TRUE(Run(dlg, "KANJI", "30A2", [&](QWidget* w) {
                    Control<QCheckBox>(w, 1270)->setChecked(true);
                }).second);
    EXPECT_EQ(dlg.GetSearchData(), "\xa2\x30");
    // The bytes are swapped within each group of four digits, not across the whole string: 30A2
    // gives A230 and FF01 gives 01FF.
    EXPECT_EQ(editor::SwapUcs2Bytes("30A2FF01"), "A23001FF");
}

TEST_F(SearchDialogs, ReplaceChecks) {
    struct Case {
        int button;  // 1 Next, 1264 Replace
        const char* name;
        std::string text, with;
        int message;
    } cases[] = {
        {1, "NAME", "", "", 51004},
        {1, "AMT", "1", "", 51018},
        {1264, "NAME", "AL", "", 51013},
        {1264, "NAME", "AL", "AL", 51023},
        {1264, "NAME", "AL", "X_", 51021},
        {1264, "NAME", "AL", "XYZ", 51014},
        {1264, "NAME", "ABCDEFG", "X", 51001},
    };
    // A replacement must be as long as the search text: XYZ for AL is 3 against 2. ABCDEFG with X
    // differs in length too, yet gets 51001, so the search text is checked before the two are
    // compared. Each case shows one message only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + "/" + c.with);
        editor::ClReplaceDlg dlg(&doc_);
        int calls = 0;
        // Both callbacks share one counter and return 0 through the comma. A refused text must not
        // reach either, so the counter stays at 0.
        dlg.searchNext = dlg.replaceCurrent = [&] { return ++calls, 0; };
        boxes_.clear();
        plat::qtest::when_modal([&](QWidget* w) {
            Control<QLineEdit>(w, 1272)->setText(c.name);
            Control<QComboBox>(w, 1259)->setEditText(plat::to_qstring(c.text));
            Control<QComboBox>(w, 1261)->setEditText(plat::to_qstring(c.with));
            Control<QPushButton>(w, c.button)->click();
            Control<QPushButton>(w, 2)->click();
        });
        dlg.exec();
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.message));
        EXPECT_EQ(calls, 0);
    }
}

// A history entry picked for a character item is checked at once: one
// longer than the item allows shows its message; a short one none.
TEST_F(SearchDialogs, PickedHistoryEntriesAreCheckedAgainstTheItem) {
    editor::ClSearch& s = doc_.search;
    s.AddHistory("ABCDEFG");  // NAME holds 6 characters (12 hexadecimal digits)
    s.AddHistory("ABC");
    s.AddReplaceHistory("XYZWVUT");
    s.AddReplaceHistory("XYZ");
    s.AddHexHistory("41424344454647");
    s.AddHexHistory("414243");
    s.AddHexReplaceHistory("58595A5B5C5D5E");
    s.AddHexReplaceHistory("58595A");
    struct Case {
        const char* what;
        int dialog;  // 0 Search, 1 Replace, 2 Replace Hexadecimal
        int combo;
        const char* entry;
        int message;
    } cases[] = {
        {"search: too long", 0, 1259, "ABCDEFG", 51001},
        {"search: short", 0, 1259, "ABC", 0},
        {"replace, search combo", 1, 1259, "ABCDEFG", 51001},
        {"replace, replacement combo", 1, 1261, "XYZWVUT", 51028},
        {"replace: short", 1, 1261, "XYZ", 0},
        {"hexadecimal, search combo", 2, 1259, "41424344454647", 51029},
        {"hexadecimal, replacement combo", 2, 1261, "58595A5B5C5D5E", 51030},
        {"hexadecimal: short", 2, 1261, "58595A", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.clear();
        // Built after the histories are filled, so that the entries are in its lists.
        std::unique_ptr<QDialog> dlg;
        if (c.dialog == 0) dlg = std::make_unique<editor::ClSearchDlg>(&doc_);
        if (c.dialog == 1) dlg = std::make_unique<editor::ClReplaceDlg>(&doc_);
        if (c.dialog == 2) dlg = std::make_unique<editor::ClHexReplaceDlg>(&doc_);
        plat::qtest::when_modal([&](QWidget* w) {
            // The item is set before an entry is picked, because the length allowed depends on it.
            Control<QLineEdit>(w, 1272)->setText("NAME");
            QComboBox* combo = Control<QComboBox>(w, c.combo);
            const int index = combo->findText(c.entry);
            ASSERT_GE(index, 0);
            combo->setCurrentIndex(index);
            // Setting the index from code does not emit activated, which Qt keeps for a choice by
            // the user, so the test emits it to start the check.
            emit combo->activated(index);
            Control<QPushButton>(w, 2)->click();
        });
        dlg->exec();
        if (c.message == 0) {
            EXPECT_EQ(boxes_.count(), 0u);
        } else {
            ASSERT_EQ(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.message));
        }
    }
}

TEST_F(SearchDialogs, ReplaceAllAsksAndReportsTheCount) {
    struct Case {
        int answer;
        const char* text;
        int calls;
        std::string last;  // the last box's text
    } cases[] = {
        {plat::kIdNo, "AL", 0, editor::CatalogueText(51024)},
        {plat::kIdYes, "AL", 1, "Replaced the 1 string(s)."},
        {plat::kIdYes, "QQ", 1, editor::CatalogueText(20042)},
    };
    // The cases share one work file, so their order counts. No leaves it as it was, so the second
    // case still finds AL, once, in the ALPHA of record 1. The third looks for QQ, which is in no
    // record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        editor::ClReplaceDlg dlg(&doc_);
        int calls = 0;
        // The engine set up as the frame does, on the real work file.
        dlg.replaceAll = [&] {
            ++calls;
            editor::ClSearch& s = doc_.search;
            // The length 2 is fixed here, so the texts in the cases must have two characters, like
            // the replacement XY.
            s.SetPattern(2, dlg.searchText.data());
            s.SetReplaceData(2, dlg.replaceText.data());
            s.SetDataKind(1);
            s.SetSearchItem(*dlg.GetItemNo());
            return s.Replace(1);
        };
        boxes_.clear();
        boxes_.queue_answer(c.answer);
        plat::qtest::when_modal([&](QWidget* w) {
            Control<QLineEdit>(w, 1272)->setText("NAME");
            Control<QComboBox>(w, 1259)->setEditText(c.text);
            Control<QComboBox>(w, 1261)->setEditText("XY");
            Control<QCheckBox>(w, 1262)->setChecked(true);
            Control<QPushButton>(w, 1265)->click();
            Control<QPushButton>(w, 2)->click();
        });
        dlg.exec();
        EXPECT_EQ(calls, c.calls);
        ASSERT_GE(boxes_.count(), 1u);
        // The question must come before any replacing, so it is the first box for each answer; the
        // outcome is the last.
        EXPECT_EQ(boxes_.shown()[0].style & plat::kMbTypeMask, plat::kMbYesNo);
        EXPECT_EQ(boxes_.shown().back().text, c.last);
    }
    // Read from the file itself: ALPHA with its first two letters replaced shows that the change
    // was written, not only counted.
    EXPECT_NE(WorkFile().find("XYPHA"), std::string::npos);
}

}  // namespace
