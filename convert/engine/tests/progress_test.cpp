// The progress window of an interactive run, rendered offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "convcore/engine.h"
#include "convprogress/progress_window.h"
#include "hvcommon/fileio.h"
#include "platform/module.h"
#include "testsupport/common_test.h"
#include "testsupport/text_util.h"

namespace {

// Runs a real 1000-record conversion (4000 bytes in records of 4) through the engine and checks
// what the progress window shows and what is left on disk. SetUp installs the window handler,
// writes the layout and input, and fills job_; each test then calls the engine once on that job.
// TearDown removes the handler, frees the job and restores the working directory.
class ProgressTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        CommonTest::SetUp();
        // As a window program does: the engine's runs show the Qt window.
        HVSetProgressHandler(HVProgressWindowHandler());
        WriteFile("job.lay", convtest::Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\n"
                                            "IN-DTYPE=DATA\nOUT-DTYPE=DATA\nIN-RECLENG=4\n"
                                            "OUT-RECLENG=4\nITEM-COUNT=1\n"
                                            "ITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\n"));
        WriteFile("in.dat", std::string(4000, 'A'));
        HVCopyText(job_.currentDir, sizeof job_.currentDir, dir_.c_str());
        HVCopyText(job_.layoutFile, sizeof job_.layoutFile, "job.lay");
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.dat").c_str());
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("out.dat").c_str());
        job_.in.recordLength = job_.out.recordLength = 4;
        job_.errMax = 100;
        job_.settings = *HVGetProgramSettings();
    }
    void TearDown() override {
        HVSetProgressHandler(nullptr);
        HVFreeConvInfo(&job_);
        std::filesystem::current_path(cwd_);
        CommonTest::TearDown();
    }
    HVConvInfo job_{};
    // Taken when the fixture is constructed, before SetUp runs, so it holds the directory that
    // TearDown must go back to.
    std::filesystem::path cwd_ = std::filesystem::current_path();
};

TEST_F(ProgressTest, AbortAnsweredYesEndsTheRunAsAborted) {
    // QApplication keeps references to argc and argv, so they are declared before it and outlive
    // it.
    int argc = 1;
    char name[] = "progress_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QWidget owner;
    job_.owner = &owner;
    bool seen = false;
    // A zero timer fires only once events are processed, so this body runs inside the HVengine
    // call below, while the window is up. An ASSERT failing here leaves only the lambda; the seen
    // flag tells the test body that the window was found.
    QTimer::singleShot(0, [&]() {
        QWidget* window = convcore::ProgressWindow();
        ASSERT_NE(window, nullptr);
        seen = true;
        EXPECT_EQ(window->parentWidget(), &owner);  // owned by the job's owner window
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->objectName(), "102");
        EXPECT_EQ(window->windowTitle(), "Vesna Converter");
        window->grab().save(QString::fromStdString(Path("progress.png")));
        if (const char* keep = std::getenv("ORVANE_KEEP_PNG")) window->grab().save(keep);
        auto* abort = window->findChild<QPushButton*>("1005");
        ASSERT_NE(abort, nullptr);
        EXPECT_EQ(abort->text(), "&Abort");
        // The answer is queued first because click() runs the button's handler before it returns.
        presenter_.queue_answer(HV_IDNO);  // No: the run goes on
        abort->click();
        presenter_.queue_answer(HV_IDYES);
        abort->click();
    });
    // Existing content lets the test tell an untouched output file from one replaced or deleted by
    // the aborted run.
    WriteFile("out.dat", "previous");
    int32_t r = HVengine(&job_, 0, 0, 1);
    EXPECT_TRUE(seen);
    // Aborted: a failure, and nothing of the run's output is kept.
    EXPECT_EQ(r, -1);
    EXPECT_NE(LastText().find("Conversion aborted."), std::string::npos) << LastText();
    EXPECT_EQ(HVGetBatchInfo()->status, 3);
    EXPECT_EQ(ReadFile(Path("out.dat")), "previous");
    // rfind with position 0 returns 0 only for a name that starts with the prefix: ".out.dat.x"
    // would fail, while "out.dat" gives npos and passes.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().rfind(".out.dat.", 0), 0u) << e.path();
    EXPECT_EQ(convcore::ProgressWindow(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(Path("progress.png")));
    // owner is a local of this test, but job_ lives on until TearDown frees it, so the pointer is
    // cleared before it dangles.
    job_.owner = nullptr;
}

TEST_F(ProgressTest, WithoutAWindowProgramTheRunShowsNoWindow) {
    // Holds only while no QApplication exists in the process; the other tests keep theirs as
    // locals, destroyed when they end.
    ASSERT_EQ(QApplication::instance(), nullptr);
    EXPECT_EQ(HVengine(&job_, 0, 0, 1), 0);
    EXPECT_EQ(ReadFile(Path("out.dat")).size(), 4000u);
}

// A window program that loads convcore.so by name and sets no handler sees
// the window all the same: the library loads its window library beside it.
TEST_F(ProgressTest, TheLoadedEngineShowsTheWindowToACallerThatSetNone) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    plat::Module engine;
    ASSERT_TRUE(engine.load("convcore.DLL", bin)) << engine.error_text();
    // The entry is looked up by name, so the compiler cannot check this signature; it must be kept
    // in step with HVengine by hand.
    auto run = engine.entry<int32_t (*)(HVConvInfo*, int32_t, int32_t, int32_t)>("HVengine");
    ASSERT_NE(run, nullptr);
    int argc = 1;
    char name[] = "progress_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // Finds the window through Qt's list of top-level widgets, and counts only visible ones, so a
    // hidden leftover does not matter.
    auto shownWindows = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "102" && w->isVisible()) ++count;
        return count;
    };
    int seen = 0;
    QTimer::singleShot(0, [&]() { seen = shownWindows(); });
    EXPECT_EQ(run(&job_, 0, 0, 1), 0) << LastText();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(shownWindows(), 0);
    EXPECT_EQ(convcore::ProgressWindow(), nullptr);  // not this program's own window
    EXPECT_EQ(ReadFile(Path("out.dat")).size(), 4000u);
}

}  // namespace
