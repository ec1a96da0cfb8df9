// The environment sheet, the splash window and a job handed over by the
// record editor (link mode).
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>

#include "app.h"
#include "envsheet.h"
#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "splash.h"
#include "testsupport/text_util.h"
#include "ui_support.h"
#include "wizard_ui.h"

namespace fs = std::filesystem;
using convtest::Crlf;

namespace recshift {
namespace {

using plat::qtest::control;

class EnvTest : public rstest::UiTest {};

// Reads a text value of the user's settings. The result of the call is not looked at, so the
// buffer starts as an empty string, and it is one byte larger than the size passed.
std::string Value(const char* name) {
    char buffer[261] = "";
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name, buffer, 260);
    return buffer;
}

TEST_F(EnvTest, SheetChecksTheWorkFolderAndWritesOnlyOnOk) {
    WriteFile("afile", "x");
    {
        // The first sheet lives in its own block, so it is gone before the second one is built and
        // cannot hand its edits on.
        CHVPEnvSheet sheet;
        sheet.show();
        rstest::Shot(&sheet, "envsheet");
        control<QLineEdit>(&sheet, 1028)->setText("/tmp/x.log");
        sheet.reject();
    }
    // The log file is still the one in the test folder: reject dropped the typed /tmp/x.log.
    EXPECT_EQ(Value("LogFile"), Path("RECSHIFT.LOG"));
    CHVPEnvSheet sheet;
    sheet.show();
    // A work folder naming a file is refused when the page is left.
    control<QLineEdit>(&sheet, 1027)->setText(QString::fromStdString(Path("afile")));
    // Changing the tab from code makes the sheet check the page being left. The refusal shows as
    // the index going back to 0 together with the message.
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    EXPECT_EQ(LastText(), "Incorrect folder specified.");
    // An empty one is accepted and stored empty.
    control<QLineEdit>(&sheet, 1027)->clear();
    sheet.Tabs()->setCurrentIndex(1);
    control<QCheckBox>(&sheet, 1062)->setChecked(true);
    sheet.accept();
    EXPECT_EQ(Value("TempDirectory"), "");
    // The setting is checked twice, in the registry and in the program settings in memory, because
    // OK has to bring both up to date.
    EXPECT_EQ(HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "LargeFile"), 1);
    EXPECT_EQ(HVGetProgramSettings()->LargeFile, 1);
}

TEST_F(EnvTest, SplashClosesAfterTwoSecondsOrOnAKey) {
    QWidget owner;
    owner.show();
    // With the splash switched off, ShowSplashScreen must create no window at all, so Current
    // stays null.
    CHVPSplashWnd::EnableSplashScreen(false);
    CHVPSplashWnd::ShowSplashScreen(&owner);
    EXPECT_EQ(CHVPSplashWnd::Current(), nullptr);
    CHVPSplashWnd::EnableSplashScreen(true);
    CHVPSplashWnd::ShowSplashScreen(&owner);
    ASSERT_NE(CHVPSplashWnd::Current(), nullptr);
    rstest::Shot(CHVPSplashWnd::Current(), "splash");
    QElapsedTimer timer;
    timer.start();
    // The limit of 5000 ms leaves room above the 2000 ms of the splash and ends the loop if it
    // never closes. Outside a running event loop processEvents does not carry out deferred
    // deletes, so they are sent explicitly; otherwise a window closed with deleteLater would stay
    // alive.
    while (CHVPSplashWnd::Current() && timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(CHVPSplashWnd::Current(), nullptr);
    EXPECT_EQ(CHVPSplashWnd::kMilliseconds, 2000);
    CHVPSplashWnd::ShowSplashScreen(&owner);
    ASSERT_NE(CHVPSplashWnd::Current(), nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // The key goes to the owner and not to the splash, which must close on it all the same.
    QApplication::sendEvent(&owner, &key);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(CHVPSplashWnd::Current(), nullptr);
    // The switch is static and outlives this test, so it is turned off again for the tests that
    // follow in the same process.
    CHVPSplashWnd::EnableSplashScreen(false);
}

TEST_F(EnvTest, LinkModeOpensTheWizardAndRemovesTheEditorsFilesOnClose) {
    fs::create_directories(Path("ed"));
    WriteFile("ed/RDO1.tmp", "ABCD");
    WriteFile("ed/RDO2.tmp", rstest::kLayout4);
    // The three files belong together: RDO3 is the job, RDO2 its layout and RDO1 the data, with
    // the names relative to CURRENT-DIR. OUT-FNAME is empty, which leaves the output for the
    // wizard to ask.
    WriteFile("ed/RDO3.tmp",
              Crlf("CONTROL-VER=3\nCURRENT-DIR=" + Path("ed") +
                   "\nFILECV-MODE=DATA\nLAYOUT-FILE=RDO2.tmp\nIN-CODE=SJIS\nIN-FNAME=RDO1.tmp\n"
                   "IN-RATTR=FREC\nIN-RECL=4\nOUT-CODE=SJIS\nOUT-FNAME=\nOUT-RATTR=FREC\n"
                   "OUT-RECL=4\n"));
    CHVPApp::Instance().commandLine.link = true;
    {
        CHVPFrame frame;
        frame.OnCreate(false);
        frame.show();
        ASSERT_TRUE(frame.OpenDocumentFile(Path("ed/RDO3.tmp")));
        EXPECT_FALSE(frame.Action(ID_FILE_OPEN)->isEnabled());
        // Stays at -1 if no wizard comes up, so the check for page 3 also proves that it opened.
        int page = -1;
        plat::qtest::when_modal([&](QWidget* w) {
            auto* sheet = qobject_cast<CHVPPropertySheet*>(w);
            ASSERT_NE(sheet, nullptr);
            page = sheet->ActiveIndex();
            control<QLineEdit>(sheet->Page(3), 1044)
                ->setText(QString::fromStdString(Path("out.dat")));
            // The sheet starts on page 3, so a single Next reaches the last page before Finish.
            sheet->Next();
            sheet->Finish();
        });
        // The wizard comes from the first update of the view and not from a menu command, so the
        // update is called by hand after the handler is in place.
        frame.View()->OnInitialUpdate();
        EXPECT_EQ(page, 3);
        EXPECT_STREQ(frame.Document().Job().errFile, "RDO1.err");
        // Finish has set an output name, yet in link mode the document does not count as changed.
        EXPECT_FALSE(frame.Document().IsModified());
        frame.RunCommand(ID_CONVERT);
        EXPECT_EQ(ReadFile(Path("out.dat")), "ABCD");
        // Closing the window removes the three RDO files; out.dat lies outside the editor's folder
        // and must survive.
        frame.close();
    }
    EXPECT_FALSE(fs::exists(Path("ed/RDO1.tmp")));
    EXPECT_FALSE(fs::exists(Path("ed/RDO2.tmp")));
    EXPECT_FALSE(fs::exists(Path("ed/RDO3.tmp")));
    EXPECT_TRUE(fs::exists(Path("out.dat")));
}

}  // namespace
}  // namespace recshift
