// Setup Print Page offscreen, driven by control ids.
#include "print/printsetsheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QInputMethodEvent>
#include <QTest>
#include <map>
#include <memory>

#include "platform/clock.h"
#include "platform/message.h"
#include "platform/qt_fontdialog.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "print/qtprintdevice.h"
#include "test_support.h"

namespace {

// Drives the print setup dialog as a user would, through its controls, and checks the messages
// shown and the settings that reach the document. Open shows a sheet on a chosen tab, Find gets a
// control by its number, Type enters text and Shown gives the start of the last message. Changing
// tabs or calling accept runs the checks of the current page, and a refusal leaves the sheet open
// with result 0. Settings go to a registry folder inside a scratch folder, set in SetUp and unset
// in TearDown, and each test starts with five live records.
class Sheet : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::registry_set_folder(dir_ / "reg");
        Records(5);
    }
    void TearDown() override { plat::registry_set_folder(""); }
    // Appends to the records already there and numbers them on from the last, so a test can top up
    // the five from SetUp.
    void Records(int count, int status = 0) {
        for (int i = 0; i < count; ++i) {
            auto r = std::make_unique<editor::ClRecord>();
            r->recordNo = doc_.records.Count() + 1;
            r->status = status;
            doc_.records.Append(std::move(r));
        }
    }
    std::unique_ptr<editor::ClPrintSetSheet> Open(int page = 0) {
        auto sheet =
            std::make_unique<editor::ClPrintSetSheet>(doc_, "Setup Print Page", nullptr, page);
        sheet->show();
        return sheet;
    }
    // Controls carry their number as object name. The check is an EXPECT because ASSERT can only
    // be used in a function that returns void.
    template <class T>
    static T* Find(QWidget* sheet, int id) {
        T* w = sheet->findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Uses key events, so that the field's own input handling sees each character as it would from
    // a keyboard.
    static void Type(QWidget* sheet, int id, const QString& text) {
        auto* edit = Find<QLineEdit>(sheet, id);
        edit->selectAll();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The first six characters are enough to tell the messages apart: "50001:" for a numbered one,
    // "Please" for a value out of range, and "" when nothing was shown.
    std::string Shown() const {
        return boxes_.count() ? boxes_.shown().back().text.substr(0, 6) : "";
    }

    edtest::ScratchFolder dir_;
    plat::ScriptedMessagePresenter boxes_;
    // Declared after boxes_, whose address it takes, so that it is destroyed first.
    plat::ScopedMessagePresenter scope_{&boxes_};
    editor::CMainDoc doc_;
};

TEST_F(Sheet, RecordRangeIsCheckedWhenThePageIsLeft) {
    struct Case {
        const char *start, *end;
        bool printDeleted;
        const char* message;  // "" accepted
        int first, last;
    };
    doc_.records.GetByNo(2)->status = editor::kStatusDelete;
    doc_.records.GetByNo(3)->status = editor::kStatusDelete;
    // With five records, of which 2 and 3 are deleted: a start after the end gives 50001, a start
    // past the last record 50002, and a range of deleted records only 50005 unless they are to be
    // printed. An end of 0 is accepted and stored as 0. An end past the last record is accepted
    // too, up to 100000.
    for (const Case& c :
         {Case{"3", "2", false, "50001:", 0, 0}, Case{"6", "0", false, "50002:", 0, 0},
          Case{"2", "3", false, "50005:", 0, 0}, Case{"2", "3", true, "", 2, 3},
          Case{"5", "0", false, "", 5, 0}, Case{"0", "3", false, "Please", 0, 0},
          Case{"1", "100001", false, "Please", 0, 0}, Case{"4", "100000", false, "", 4, 100000}}) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        boxes_.clear();
        // Back to the defaults, so that a range accepted in one case does not fill the fields of
        // the next.
        doc_.print = editor::PrintSettings();
        auto sheet = Open();
        Type(sheet.get(), 1247, c.start);
        Type(sheet.get(), 1249, c.end);
        Find<QCheckBox>(sheet.get(), 1256)->setChecked(c.printDeleted);
        // Moving to the next page runs the checks.
        sheet->Tabs()->setCurrentIndex(1);
        // A refused page stays in front, at index 0.
        EXPECT_EQ(sheet->Tabs()->currentIndex(), *c.message ? 0 : 1);
        EXPECT_EQ(Shown(), c.message);
        // Closing runs the same checks, so a refused range cannot get through by pressing OK
        // instead of changing the tab.
        sheet->accept();
        EXPECT_EQ(sheet->result(), *c.message ? 0 : QDialog::Accepted);
        if (!*c.message) {
            EXPECT_EQ(doc_.print.rangeGiven, 1);
            EXPECT_EQ(doc_.print.firstRecord, c.first);
            EXPECT_EQ(doc_.print.lastRecord, c.last);
            EXPECT_EQ(doc_.print.PrnDelRecFlg, c.printDeleted ? 1 : 0);
        }
    }
}

TEST_F(Sheet, OptionsAloneKeepTheRangeKindAndCancelKeepsEverything) {
    auto sheet = Open();
    EXPECT_EQ(Find<QLineEdit>(sheet.get(), 1247)->text(), "1");
    EXPECT_EQ(Find<QLineEdit>(sheet.get(), 1249)->text(), "5");
    Find<QCheckBox>(sheet.get(), 1255)->setChecked(true);
    Find<QRadioButton>(sheet.get(), 1286)->setChecked(true);
    sheet->accept();
    // The fields showed 1 and 5 but were not edited, so the range does not count as given even
    // though the sheet was accepted.
    EXPECT_EQ(doc_.print.rangeGiven, 0);
    EXPECT_EQ(doc_.print.PrnHexFlg, 1);
    EXPECT_EQ(doc_.print.PrnRecNoAllSet, 1);

    sheet = Open();
    Find<QCheckBox>(sheet.get(), 1255)->setChecked(false);
    Type(sheet.get(), 1247, "2");
    // Both the cleared box and the typed start are dropped; the values from the first sheet stand.
    sheet->reject();
    EXPECT_EQ(doc_.print.PrnHexFlg, 1);
    EXPECT_EQ(doc_.print.firstRecord, 1);
}

TEST_F(Sheet, DependentControlsFollowTheirCheckBoxes) {
    auto sheet = Open();
    auto* recNo = Find<QCheckBox>(sheet.get(), 1295);
    auto* standard = Find<QCheckBox>(sheet.get(), 1258);
    // Without record numbers, the choice of the sheets they appear on (1285 and 1286) has no
    // effect and is disabled. Box 1258 controls 1299 in the same way.
    recNo->setChecked(false);
    EXPECT_FALSE(Find<QRadioButton>(sheet.get(), 1285)->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>(sheet.get(), 1286)->isEnabled());
    standard->setChecked(false);
    EXPECT_FALSE(Find<QCheckBox>(sheet.get(), 1299)->isEnabled());
    recNo->setChecked(true);
    standard->setChecked(true);
    EXPECT_TRUE(Find<QRadioButton>(sheet.get(), 1286)->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(sheet.get(), 1299)->isEnabled());

    sheet->Tabs()->setCurrentIndex(3);
    auto* string = Find<QCheckBox>(sheet.get(), 1260);
    EXPECT_FALSE(Find<QLineEdit>(sheet.get(), 1190)->isEnabled());
    EXPECT_FALSE(Find<QLabel>(sheet.get(), 1273)->isEnabled());
    string->setChecked(true);
    EXPECT_TRUE(Find<QLineEdit>(sheet.get(), 1190)->isEnabled());
    // On with an empty string: 50004 and the page stays.
    sheet->accept();
    EXPECT_EQ(Shown(), "50004:");
    EXPECT_EQ(sheet->result(), 0);
    // At most 64 bytes: a double-byte character that would make 65 is refused.
    QTest::keyClicks(Find<QLineEdit>(sheet.get(), 1190), QString(63, QLatin1Char('a')));
    // This character takes two bytes in the code page, though three in UTF-8 and one in the field.
    // 63 + 2 is over 64, so the text stays as it was, and the single byte of "z" then fills it to
    // exactly 64.
    Find<QLineEdit>(sheet.get(), 1190)->insert(QString::fromUtf8("\xE5\xB1\xB1"));
    EXPECT_EQ(Find<QLineEdit>(sheet.get(), 1190)->text().size(), 63);
    QTest::keyClicks(Find<QLineEdit>(sheet.get(), 1190), QStringLiteral("z"));
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(std::string(doc_.print.PrnHeadString), std::string(63, 'a') + "z");
    EXPECT_EQ(doc_.print.PrnHeadStringSet, 1);
}

// A character the code page cannot hold is refused where it is typed, with
// its message: the printed header never shows "?" for it.
TEST_F(Sheet, TheHeaderStringRefusesCharactersTheCodePageCannotHold) {
    auto sheet = Open();
    sheet->Tabs()->setCurrentIndex(3);
    Find<QCheckBox>(sheet.get(), 1260)->setChecked(true);
    auto* text = Find<QLineEdit>(sheet.get(), 1190);
    text->clear();
    // An input method delivers a whole string at once. The first and last strings are taken,
    // including the one of two characters; the other two are refused with one message each. The
    // first of those is a surrogate pair in UTF-16, and its message names the full code point.
    for (const char16_t* typed : {u"A", u"\U0001F600", u"\u00E9", u"\u5C71Z"}) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf16(typed));
        QApplication::sendEvent(text, &event);
        QApplication::processEvents();
    }
    EXPECT_EQ(text->text(), QString::fromUtf16(u"A\u5C71Z"));
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text, "The character U+1F600 cannot be used.\nEnter another character.");
    EXPECT_EQ(boxes_.shown()[1].text, "The character U+00E9 cannot be used.\nEnter another character.");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // The document receives the text in the code page, where U+5C71 is the two bytes 8E 52.
    EXPECT_EQ(std::string(doc_.print.PrnHeadString), "A\x8E\x52Z");
}

// An arrow held down steps faster the longer it is held: auto-repeat
// releases, clicks and presses it again every interval while it stays down
// (as the button's repeat timer does), and the hold counts from the first
// press, so after 2, 3, 4 and 5 seconds the steps are 5, 10, 20 and 50.
TEST_F(Sheet, AHeldArrowStepsFasterTheLongerItIsHeld) {
    // Tops up the five records from SetUp to 40000.
    Records(40000 - 5);
    auto sheet = Open();
    Type(sheet.get(), 1247, "0");
    auto* spin = sheet->findChild<editor::ClSpinButton*>("spin1247");
    ASSERT_NE(spin, nullptr);
    auto* up = spin->findChild<QToolButton*>("up");
    ASSERT_NE(up, nullptr);
    auto* field = Find<QLineEdit>(sheet.get(), 1247);
    for (int hold = 0; hold < 2; ++hold) {  // a second hold starts slow again
        SCOPED_TRACE(hold);
        // The hold is timed by a settable clock, so five seconds pass without waiting and the
        // steps do not depend on the speed of the machine.
        plat::clock_set_tick(1000000);
        QTest::mousePress(up, Qt::LeftButton);
        ASSERT_TRUE(up->isDown());
        std::map<int, int> stepAt;  // held milliseconds: the step of that repeat
        for (int held = 100; held <= 5500; held += 100) {
            plat::clock_advance_tick(100);
            const long before = field->text().toLong();
            // The three signals are sent while the button is still down, in the order of an
            // auto-repeat. The release in the middle must not restart the timing; if it did, each
            // repeat would count as held for 100 ms and the step would stay at 1.
            emit up->released();
            emit up->clicked();
            emit up->pressed();
            // The change of the field over one repeat is the step. A whole hold adds up to roughly
            // 670, far from the upper limit of the arrows, so no step is shortened by it.
            stepAt[held] = static_cast<int>(field->text().toLong() - before);
        }
        // A real release, with the button no longer down, ends the hold. The next round has to
        // begin again with steps of 1.
        QTest::mouseRelease(up, Qt::LeftButton);
        EXPECT_FALSE(up->isDown());
        // Read in the middle of each interval, half a second or more from the points where the
        // step changes.
        EXPECT_EQ(stepAt[900], 1);
        EXPECT_EQ(stepAt[2500], 5);
        EXPECT_EQ(stepAt[3500], 10);
        EXPECT_EQ(stepAt[4500], 20);
        EXPECT_EQ(stepAt[5500], 50);
        Type(sheet.get(), 1247, "0");
    }
    // The clock is shared by the whole program, so it goes back to real time for the tests that
    // follow.
    plat::clock_reset();
}

TEST_F(Sheet, SpinControlsStopAt32767WhileTypedValuesGoTo100000) {
    // Makes 40000 records, since a start of 39999 would otherwise be refused as past the last
    // record.
    Records(40000 - 5);
    auto sheet = Open();
    for (const char* name : {"spin1247", "spin1249"}) {
        auto* spin = sheet->findChild<editor::ClSpinButton*>(name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->Low(), 0);
        EXPECT_EQ(spin->High(), 32767);
    }
    Type(sheet.get(), 1247, "32760");
    auto* spin = sheet->findChild<editor::ClSpinButton*>("spin1247");
    // 32760 + 50 would pass the limit, so the value stops at 32767. The step back after 2.5
    // seconds is 5 and gives 32762.
    spin->Step(1, 5000);  // held five seconds: steps of 50
    EXPECT_EQ(Find<QLineEdit>(sheet.get(), 1247)->text(), "32767");
    spin->Step(-1, 2500);
    EXPECT_EQ(Find<QLineEdit>(sheet.get(), 1247)->text(), "32762");
    // Above what the arrows reach, yet taken as typed: their limit does not apply to the field.
    Type(sheet.get(), 1247, "39999");
    Type(sheet.get(), 1249, "100000");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(doc_.print.firstRecord, 39999);
    EXPECT_EQ(doc_.print.lastRecord, 100000);
}

TEST_F(Sheet, MarginsAndHeaderGoToTheDocumentAndTheRegistryAtExit) {
    auto sheet = Open(2);
    EXPECT_EQ(Find<QLineEdit>(sheet.get(), 1224)->text(), "25");
    for (int id : {1212, 1213, 1214, 1215})
        EXPECT_EQ(Find<editor::ClSpinButton>(sheet.get(), id)->High(), 50);
    // One over the largest margin: the sheet stays open with a message. The values 0 and 50 that
    // follow are the two ends of the accepted range.
    Type(sheet.get(), 1224, "51");
    sheet->accept();
    EXPECT_EQ(Shown(), "Please");
    EXPECT_EQ(sheet->result(), 0);
    Type(sheet.get(), 1224, "0");
    Type(sheet.get(), 1195, "50");
    sheet->Tabs()->setCurrentIndex(3);
    Find<QCheckBox>(sheet.get(), 1380)->setChecked(false);
    sheet->accept();
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(doc_.print.PrnBlankTop, 0);
    EXPECT_EQ(doc_.print.PrnBlankRight, 50);
    EXPECT_EQ(doc_.print.PrnCodeSet, 0);
    // Accepting the sheet fills the document's settings; this call writes them to the registry,
    // where the numbers are kept as decimal text. GetRegString returns 0 when the value is found.
    doc_.SaveSettings();
    char text[16] = {};
    ASSERT_EQ(doc_.GetRegString(0, "PrnBlankTop", text, sizeof text), 0);
    EXPECT_STREQ(text, "0");
    ASSERT_EQ(doc_.GetRegString(0, "PrnBlankRight", text, sizeof text), 0);
    EXPECT_STREQ(text, "50");
    ASSERT_EQ(doc_.GetRegString(0, "PrnCodeSet", text, sizeof text), 0);
    EXPECT_STREQ(text, "0");
}

TEST_F(Sheet, PagePageShowsThePrinterPaperAndOrientation) {
    struct Case {
        const char* what;
        bool known;
        int paper, orientation;
        const char *printer, *paperText, *orientationText;
    };
    for (const Case& c :
         {Case{"no printer", false, 0, 1, "Unknown", "Unknown", "Portrait"},
          Case{"A4 landscape", true, 9, 2, "office", "A4 (210 x 297 mm)", "Landscape"},
          Case{"letter", true, 1, 1, "office", "Letter (8 1/2 x 11 in)", "Portrait"},
          Case{"code 42", true, 42, 1, "office", "Unknown", "Portrait"}}) {
        SCOPED_TRACE(c.what);
        // Without a known printer the mode is empty, and the page falls back to "Unknown" and
        // Portrait. A known printer with a paper code that has no name, such as 42, still shows
        // the printer.
        doc_.PrinterMode() = c.known ? editor::EncodeDeviceMode({"office", c.paper, c.orientation})
                                     : editor::PrinterDeviceMode();
        auto sheet = Open(1);
        EXPECT_EQ(sheet->findChild<QLabel*>("printer")->text().toStdString(), c.printer);
        EXPECT_EQ(sheet->findChild<QLabel*>("paper")->text().toStdString(), c.paperText);
        EXPECT_EQ(Find<QLabel>(sheet.get(), 1287)->text().toStdString(), c.orientationText);
        // The preview picture is there in each case, even when the paper is unknown.
        EXPECT_FALSE(Find<QLabel>(sheet.get(), 1283)->pixmap().isNull());
    }
    // Properties stores what the printer setup chose; Font the chosen font.
    auto sheet = Open(1);
    auto* page = static_cast<editor::ClPrintPageSet*>(sheet->Page(1));
    // Both hooks are replaced before the buttons are clicked, so that no real dialog opens and
    // blocks the test.
    page->printerSetup = [](editor::PrinterDeviceMode* mode) {
        *mode = editor::EncodeDeviceMode({"lab", 11, 1});
        return true;
    };
    page->chooseFont = [](editor::FontDesc* font) {
        font->face = "IPAGothic";
        font->height = -13;
        return true;
    };
    QTest::mouseClick(sheet->findChild<QPushButton*>("properties"), Qt::LeftButton);
    // The new paper shows at once, before OK.
    EXPECT_EQ(sheet->findChild<QLabel*>("paper")->text().toStdString(), "A5 (148 x 210 mm)");
    QTest::mouseClick(sheet->findChild<QPushButton*>("font"), Qt::LeftButton);
    EXPECT_EQ(doc_.printLogFont.face, "MS Sans Serif");  // only OK takes it
    sheet->accept();
    EXPECT_EQ(doc_.printLogFont.face, "IPAGothic");
    EXPECT_EQ(doc_.printLogFont.height, -13);
    // The page's own font chooser: fixed-pitch scalable faces of 6 to 26
    // points, no effects; the size chosen is the size kept.
    editor::ClPrintPageSet fresh(doc_);
    plat::FontDialogRequest asked;
    plat::set_font_dialog_answer([&](const plat::FontDialogRequest& r) {
        // Keeps the request for the checks below. The lambda refers to a local variable, so the
        // answer is taken out again with nullptr as soon as the chooser has returned.
        asked = r;
        plat::FontChoice c;
        c.face = "Courier";
        c.points = 20;
        c.bold = true;
        return std::optional<plat::FontChoice>(c);
    });
    editor::FontDesc font;
    font.face = "IPAGothic";
    font.height = -13;
    ASSERT_TRUE(fresh.chooseFont(&font));
    plat::set_font_dialog_answer(nullptr);
    EXPECT_EQ(asked.min_points, 6);
    EXPECT_EQ(asked.max_points, 26);
    EXPECT_FALSE(asked.effects);
    EXPECT_TRUE(asked.fixed_pitch);
    EXPECT_EQ(asked.initial.face, "IPAGothic");
    // The stored height is counted in hundredths of an inch: 13 * 72 / 100 is 9.36, shown as 9
    // points.
    EXPECT_EQ(asked.initial.points, 9);
    EXPECT_EQ(font.face, "Courier");
    // The way back: 20 * 100 / 72 is 27.7, cut to 27, and negative like the height passed in. Bold
    // becomes weight 700.
    EXPECT_EQ(font.height, -20 * 100 / 72);
    EXPECT_EQ(font.weight, 700);
    // Runs only when the environment variable names a folder: saves a picture of the sheet and one
    // of each tab to look at, and checks nothing.
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) {
        sheet->grab().save(QString::fromUtf8(dir) + "/print_setup_page.png");
        auto* tabs = sheet->findChild<QTabWidget*>();
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            sheet->grab().save(QString::fromUtf8(dir) + "/print_setup_tab" + QString::number(i) +
                               ".png");
        }
    }
}

TEST(PaperCodes, MapToQtPageSizesAndBack) {
    struct Case {
        int code;
        QPageSize::PageSizeId id;
    };
    // Each code must survive the way to the Qt page size and back, so no two of them may share a
    // page size.
    for (const Case& c :
         {Case{1, QPageSize::Letter}, Case{5, QPageSize::Legal}, Case{8, QPageSize::A3},
          Case{9, QPageSize::A4}, Case{11, QPageSize::A5}, Case{20, QPageSize::Comm10E},
          Case{27, QPageSize::DLE}, Case{28, QPageSize::C5E}}) {
        SCOPED_TRACE(c.code);
        int id = 0;
        ASSERT_TRUE(editor::PageSizeIdOf(c.code, &id));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(editor::PaperCodeOf(id), c.code);
    }
    int id = 0;
    // Codes without a Qt page size are reported by the return value: 0, and 42, which the setup
    // page shows as "Unknown".
    EXPECT_FALSE(editor::PageSizeIdOf(0, &id));
    EXPECT_FALSE(editor::PageSizeIdOf(42, &id));
    editor::DeviceMode mode;
    // An empty mode cannot be decoded. A filled one returns its three values unchanged, also when
    // the printer name contains a blank.
    EXPECT_FALSE(editor::DecodeDeviceMode(editor::PrinterDeviceMode(), &mode));
    ASSERT_TRUE(editor::DecodeDeviceMode(editor::EncodeDeviceMode({"p q", 9, 2}), &mode));
    EXPECT_EQ(mode.printerName, "p q");
    EXPECT_EQ(mode.paperCode, 9);
    EXPECT_EQ(mode.orientation, 2);
}

}  // namespace
