/*
 * Gives each window test a process set up as the program has it at start, with a folder, settings
 * and application object of the test's own. SetUp moves into the test's folder, points the
 * settings at it and resets the one CHVPApp before a test touches a window; TearDown undoes this
 * before the base class clears up. Click and SetText stand in for the user, finding controls by
 * id.
 */
#include "ui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>

#include "app.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"

namespace rstest {

const char* const kLayout4 =
    "LAYOUT-VER=6\r\nLAYOUT-NAME=L\r\nRECORD-NAME=R\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\n"
    "IN-RECLENG=4\r\nOUT-RECLENG=4\r\nITEM-COUNT=1\r\nITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,"
    "\r\n";

void UiTest::SetUp() {
    CommonTest::SetUp();
    plat::qtest::application();
    // As the program does at start: the guard is the program's own, so that a
    // library loaded later (extractdlg) does not install one of its own code.
    plat::install_text_input_guard();
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    binDir_ = bin ? bin : std::filesystem::absolute("build/dev/bin").string();
    oldFolder_ = plat::current_folder();
    plat::set_current_folder(dir_);
    std::filesystem::create_directories(Path("work"));
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "TempDirectory", Path("work").c_str());
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "LogFile", Path("RECSHIFT.LOG").c_str());
    recshift::CHVPApp& app = recshift::CHVPApp::Instance();
    // The application object is shared by the whole process, so it is replaced in place; the
    // folder and openPage must be set after this, or they would be lost.
    app = recshift::CHVPApp{};
    app.installFolder = binDir_;
    app.openPage = [](const std::string&) { return true; };
    HVGetRegistInf(0, HVGetProgramSettings());
}

void UiTest::TearDown() {
    plat::set_file_dialog_answer(nullptr);
    recshift::CHVPApp::Instance() = recshift::CHVPApp{};
    plat::set_current_folder(oldFolder_);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    CommonTest::TearDown();
}

void UiTest::Click(QWidget* parent, int id) {
    auto* b = plat::qtest::control<QAbstractButton>(parent, id);
    // Ends only Click when the control is missing; the calling test runs on.
    ASSERT_NE(b, nullptr) << id;
    b->click();
    QApplication::processEvents();
}

void UiTest::SetText(QWidget* parent, int id, const std::string& text) {
    auto* e = plat::qtest::control<QLineEdit>(parent, id);
    ASSERT_NE(e, nullptr) << id;
    // A file or folder name as the file system's bytes, other text as CP932.
    e->setText(plat::is_path_edit(e) ? plat::path_to_qstring(text) : plat::to_qstring(text));
    // setText alone emits no textEdited, so the signal is sent by hand for code that waits for
    // typing.
    emit e->textEdited(e->text());
}

void Shot(QWidget* widget, const std::string& name) {
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    if (!dir || !*dir) return;
    widget->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace rstest
