// The heading corner's printing: a real print to PDF read back with the
// PDF tools, the preview window and its bar, and the corner's pop-up menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "grid_fixture.h"
#include "mainframe.h"
#include "platform/qt_text.h"
#include "platform/registry.h"
#include "print/qtprintdevice.h"

namespace {

using editor::CMainFrame;

// 01 R. 05 顧客番号 PIC 9(4). 05 氏名 PIC X(10).
infofile::Record JapaneseLayout() {
    return infofile::Record{
        14,
        {{1, 1, "R", ' ', 'F', false, true, 0, 14, 0, 14},
         {2, 5, "\x8C\xDA\x8B\x71\x94\xD4\x8D\x86", ' ', 'Q', false, false, 0, 4, 0, 4},
         {3, 5, "\x8E\x81\x96\xBC", ' ', 'B', false, false, 0, 10, 4, 10}},
        {}};
}

const char kYamada[] = "\x8E\x52\x93\x63\x91\xBE\x98\x59";  // 山田太郎

// Double-byte characters pass the context's tables unchanged.
void PassShiftJis(tagDATAFILE_INF* c) {
    for (int slot : {CODE_TABLE_FILE_TO_DISPLAY, CODE_TABLE_DISPLAY_TO_FILE}) {
        LHCodeTable* t = c->codeTables[slot];
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead > 0x9F && lead < 0xE0) continue;
            t->singleFlags[lead] |= LH_MAP_LEAD;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const int k = lead * 256 + trail;
                t->doubleMap[2 * k] = static_cast<uint8_t>(lead);
                t->doubleMap[2 * k + 1] = static_cast<uint8_t>(trail);
                t->doubleFlags[k] = LH_MAP_PRESENT | LH_MAP_DOUBLE;
            }
        }
    }
}

std::string Utf8(const std::string& cp932) {
    return plat::to_qstring(cp932).toStdString();
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(text.substr(from, nl - from));
    return out;
}

class StaticView : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        plat::registry_set_folder(dir_ / "reg");
    }
    void TearDown() override {
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    std::unique_ptr<CMainFrame> OpenFrame(int mode, int count) {
        auto frame = std::make_unique<CMainFrame>();
        editor::CMainDoc& doc = frame->Document();
        Prepare(doc);
        PassShiftJis(doc.Context());
        doc.Context()->viewMode = mode;
        std::string data;
        for (int i = 1; i <= count; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%04d", i);
            data += std::string(number) + kYamada + "  ";
        }
        OpenIn(doc, count, 100, JapaneseLayout(), data);
        EXPECT_EQ(doc.LoadData(1, 0), 0);
        doc.records.SetCurrentNo(1);
        EXPECT_EQ(frame->CreateInputBar(), 0);
        EXPECT_EQ(frame->CreateRecBar(), 0);
        frame->resize(900, 500);
        frame->show();
        frame->RefreshViews();
        return frame;
    }
    // Prints go to a PDF file in the scratch folder, on A4.
    void ToPdf(CMainFrame& frame, int* dialogs = nullptr) {
        editor::ClStaticView* view = frame.StaticView();
        const std::string pdf = Pdf();
        view->preparePrinter = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setPageSize(QPageSize(QPageSize::A4));
        };
        view->printDialog = [dialogs](QPrinter&) {
            if (dialogs) ++*dialogs;
            return true;
        };
    }
    std::string Pdf() const { return dir_ / "out.pdf"; }
    // The layout the job computes on the same printer.
    int ExpectedPages(CMainFrame& frame, int* recordsPerPage) {
        editor::ClStaticView* view = frame.StaticView();
        QPrinter printer(QPrinter::HighResolution);
        view->preparePrinter(printer);
        editor::ClPrintJob job(frame.Document(), *view);
        editor::PrintInfo info;
        EXPECT_NE(job.OnPreparePrinting(info), 0);
        editor::QtPrintDevice measure(nullptr, printer);
        job.OnBeginPrinting(measure, info);
        const int pages = job.totalPages;
        *recordsPerPage = job.recordsPerPage;
        job.OnEndPrinting(info);
        return pages;
    }
};

TEST_F(StaticView, PrintedPdfReadsBackWithHeadingsValuesNumbersAndEndMarks) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed";
    auto frame = OpenFrame(VIEW_MODE_TABLE, 120);
    int dialogs = 0;
    ToPdf(*frame, &dialogs);
    int perPage = 0;
    const int pages = ExpectedPages(*frame, &perPage);
    ASSERT_GT(pages, 1);
    frame->StaticView()->OnFilePrint();
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(edtest::Exists(Pdf()));
    const std::string info = Output("pdfinfo '" + Pdf() + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), pages) << info;

    const std::vector<std::string> first =
        Lines(Output("pdftotext -layout -f 1 -l 1 '" + Pdf() + "' -"));
    auto find = [](const std::vector<std::string>& lines, const std::string& what) {
        for (const std::string& l : lines)
            if (l.find(what) != std::string::npos) return l;
        return std::string();
    };
    // The header names the data file; the headings are the item names.
    EXPECT_NE(find(first, "DATA.DAT"), "");
    const std::string heading = find(first, "Status");
    EXPECT_NE(heading.find("Item"), std::string::npos);
    EXPECT_NE(heading.find(Utf8("\x8C\xDA\x8B\x71\x94\xD4\x8D\x86")), std::string::npos) << heading;
    EXPECT_NE(heading.find(Utf8("\x8E\x81\x96\xBC")), std::string::npos) << heading;
    // Each record: its number, its values and the end mark, in columns.
    const std::string one = find(first, "000001"), two = find(first, "000002");
    ASSERT_NE(one, "");
    ASSERT_NE(two, "");
    EXPECT_NE(one.find("0001"), std::string::npos);
    EXPECT_NE(one.find(Utf8(kYamada)), std::string::npos) << one;
    ASSERT_NE(one.find("<!"), std::string::npos) << one;
    EXPECT_EQ(one.find("<!"), two.find("<!"));
    EXPECT_EQ(one.find(Utf8(kYamada)), two.find(Utf8(kYamada)));
    // The second page begins with the next block of records.
    char next[16];
    std::snprintf(next, sizeof next, "%06d", perPage + 1);
    const std::string second = Output("pdftotext -layout -f 2 -l 2 '" + Pdf() + "' -");
    EXPECT_NE(second.find(next), std::string::npos);
    EXPECT_NE(second.find("- 2 -"), std::string::npos);
    // Afterwards the window is the document's again.
    EXPECT_EQ(frame->Document().preview, 0);
    EXPECT_EQ(frame->Document().printLabels.Count(), 0);
}

// Without a printer, Print offers Qt's PDF printer; when nothing takes the
// pages, the user is told.
TEST_F(StaticView, WithoutAPrinterPrintOffersAPdfFileAndSaysWhenNothingPrints) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    auto frame = OpenFrame(VIEW_MODE_TABLE, 5);
    editor::ClStaticView* view = frame->StaticView();
    std::string target = Pdf();
    bool offeredPdf = false;
    QString offeredName;
    view->printDialog = [&](QPrinter& printer) {
        offeredPdf = printer.outputFormat() == QPrinter::PdfFormat;
        offeredName = printer.outputFileName();
        printer.setOutputFileName(QString::fromStdString(target));
        return true;
    };
    boxes_.clear();
    view->OnFilePrint();
    EXPECT_TRUE(offeredPdf);
    EXPECT_TRUE(offeredName.endsWith(".pdf")) << offeredName.toStdString();
    EXPECT_TRUE(edtest::Exists(Pdf()));
    EXPECT_EQ(boxes_.count(), 0u);

    target = dir_ / "no-such-folder/out.pdf";
    view->OnFilePrint();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.rfind("Nothing could be printed", 0), 0u)
        << boxes_.shown()[0].text;
}

TEST_F(StaticView, RecordFormatPrintsEveryRecordAndKeepsTheCurrentOne) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 5);
    editor::CMainDoc& doc = frame->Document();
    doc.records.SetCurrentNo(3);
    int dialogs = 0;
    ToPdf(*frame, &dialogs);
    frame->StaticView()->OnFilePrint();
    EXPECT_EQ(dialogs, 1);
    // The window is the current record before and after the job.
    EXPECT_EQ(doc.records.firstHeld, 3);
    EXPECT_EQ(doc.records.lastHeld, 3);
    EXPECT_EQ(doc.records.GetByNo(3)->cellsBuilt, 1);
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) return;
    const std::string text = Output("pdftotext -layout '" + Pdf() + "' -");
    EXPECT_NE(text.find("000001"), std::string::npos);
    EXPECT_NE(text.find("000005"), std::string::npos);
}

// The preview reads its pages' records into the cells: the record format
// behind it keeps showing the values it showed, item by item.
TEST_F(StaticView, TheRecordFormatBehindAPreviewKeepsItsValues) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 30);
    ToPdf(*frame);
    QWidget* grid = frame->DataView()->viewport();
    // The grid's own picture, without its editors (their focus goes to the preview).
    auto picture = [grid] {
        QImage image(grid->size(), QImage::Format_RGB32);
        grid->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const QImage before = picture();
    editor::ClStaticView* view = frame->StaticView();
    view->OnFilePrintPreview();
    ASSERT_NE(view->Preview(), nullptr);
    view->Preview()->View()->updatePreview();
    QApplication::processEvents();
    const QImage during = picture();
    Save(during, "record_during_preview");
    // The bars the preview takes away leave the grid taller.
    EXPECT_EQ(during.copy(QRect(QPoint(0, 0), before.size())), before);
    view->ClosePreview();
    QApplication::processEvents();
    EXPECT_EQ(frame->Document().preview, 0);
    EXPECT_EQ(picture(), before);
}

TEST_F(StaticView, AGridResizedBehindAPreviewLeavesThePreviewsRecordsAlone) {
    auto frame = OpenFrame(VIEW_MODE_TABLE, 300);
    ToPdf(*frame);
    editor::CMainDoc& doc = frame->Document();
    const int shownBefore = doc.records.lastShown;
    editor::ClStaticView* view = frame->StaticView();
    view->OnFilePrintPreview();
    ASSERT_NE(view->Preview(), nullptr);
    view->Preview()->View()->updatePreview();
    // The pages were drawn: the records of the last one are held for it.
    const int firstHeld = doc.records.firstHeld, lastHeld = doc.records.lastHeld;
    EXPECT_GT(firstHeld, shownBefore);
    // The bars the preview took away make the grid taller; it keeps its
    // picture and reads no records of its own into the preview's window.
    QApplication::processEvents();
    EXPECT_EQ(doc.records.firstHeld, firstHeld);
    EXPECT_EQ(doc.records.lastHeld, lastHeld);
    EXPECT_EQ(doc.records.lastShown, shownBefore);
    // Keys and clicks on the grid and the panes' menus wait for the preview
    // to end.
    editor::ClDataView* grid = frame->DataView();
    QTest::keyClick(grid, Qt::Key_PageDown);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doc.records.firstHeld, firstHeld);
    EXPECT_FALSE(grid->CellEditor()->IsShown());
    for (QWidget* pane : {static_cast<QWidget*>(view), frame->Splitter()->Pane(1, 0)}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                pane->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(pane, &event);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    view->ClosePreview();
    QApplication::processEvents();
    EXPECT_TRUE(grid->isEnabled());
    // Afterwards the grid holds and shows its records again.
    EXPECT_EQ(doc.records.firstShown, 1);
    EXPECT_EQ(doc.records.lastShown, shownBefore);
    EXPECT_LE(doc.records.firstHeld, 1);
    ASSERT_NE(doc.records.GetByNo(1), nullptr);
    EXPECT_NE(doc.records.GetByNo(1)->cells.GetByNo(1), nullptr);
}

TEST_F(StaticView, PreviewHasItsBarAndGivesTheBarsBack) {
    auto frame = OpenFrame(VIEW_MODE_TABLE, 30);
    ToPdf(*frame);
    editor::ClStaticView* view = frame->StaticView();
    view->OnFilePrintPreview();
    editor::ClPrintPreview* preview = view->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame->Document().preview, 1);
    EXPECT_EQ(frame->InputBar(), nullptr);
    for (const char* id : {"57607", "58115", "58114", "58117", "58118", "156", "58112"})
        EXPECT_NE(preview->findChild<QPushButton*>(id), nullptr) << id;
    EXPECT_EQ(preview->findChild<QPushButton*>("58115")->text(), "P&revious");
    preview->View()->updatePreview();
    EXPECT_GE(preview->View()->pageCount(), 1);
    Save(preview->grab().toImage(), "print_preview");

    // Setup (the sheet cancelled): the preview is closed and opened again.
    QString title;
    QTimer::singleShot(0, [&title] {
        QWidget* sheet = QApplication::activeModalWidget();
        ASSERT_NE(sheet, nullptr);
        title = sheet->windowTitle();
        static_cast<QDialog*>(sheet)->reject();
    });
    QTest::mouseClick(preview->findChild<QPushButton*>("156"), Qt::LeftButton);
    EXPECT_EQ(title, plat::to_qstring("\x88\xF3\x8D\xFC\xCD\xDF\xB0\xBC\xDE\x90\xDD\x92\xE8"));
    ASSERT_NE(view->Preview(), nullptr);
    EXPECT_NE(view->Preview(), preview);
    EXPECT_EQ(frame->Document().preview, 1);

    // Close: the bars and the window come back.
    QTest::mouseClick(view->Preview()->findChild<QPushButton*>("58112"), Qt::LeftButton);
    EXPECT_EQ(view->Preview(), nullptr);
    EXPECT_EQ(frame->Document().preview, 0);
    EXPECT_NE(frame->InputBar(), nullptr);
    EXPECT_EQ(frame->Document().printLabels.Count(), 0);
}

TEST_F(StaticView, PrintFromAPreviewWithALayoutErrorPrintsNothing) {
    auto frame = OpenFrame(VIEW_MODE_TABLE, 5);
    int dialogs = 0;
    ToPdf(*frame, &dialogs);
    // Margins wider than the sheet: 50101, the job's error flag set.
    frame->Document().print.PrnBlankLeft = frame->Document().print.PrnBlankRight = 200;
    editor::ClStaticView* view = frame->StaticView();
    view->OnFilePrintPreview();
    ASSERT_NE(view->Preview(), nullptr);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "50101:");
    QTest::mouseClick(view->Preview()->findChild<QPushButton*>("57607"), Qt::LeftButton);
    EXPECT_EQ(view->Preview(), nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(edtest::Exists(Pdf()));
}

TEST_F(StaticView, CornerMenuFollowsTheFormat) {
    struct Case {
        int mode;
        const char* menu;
    };
    for (const Case& c : {Case{VIEW_MODE_TABLE, "132"}, Case{VIEW_MODE_RECORD, "134"}}) {
        SCOPED_TRACE(c.menu);
        auto frame = OpenFrame(c.mode, 3);
        editor::ClStaticView* view = frame->StaticView();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                view->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(view, &event);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), c.menu);
        popup->close();
        edtest::GridFixture::Save(view->grab().toImage(),
                                  c.mode == VIEW_MODE_TABLE ? "corner_table" : "corner_record");
    }
}

}  // namespace

namespace {

// The corner's item-name column is ColumnLength + 1 letters wide; a value
// the Environment sheet would not store (edited in the registry) is taken
// as 0, the widest column, and the corner is drawn.
TEST_F(StaticView, AColumnLengthOutsideItsRangeGivesTheWidestItemNameColumn) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 3);
    editor::CMainDoc& doc = frame->Document();
    editor::ClStaticView* view = frame->StaticView();
    auto corner = [&](int32_t columnLength) {
        doc.Context()->ColumnLength = columnLength;
        view->OnUpdate();
        view->grab();
        return frame->Splitter()->cornerWidth;
    };
    const int widest = corner(0);
    EXPECT_LT(corner(20), widest);
    for (const int32_t stored : {-2, 61, 100000, 2147483647, INT32_MIN}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(corner(stored), widest);
    }
}

// A preview the job refuses (a record range that holds no record to print)
// does not open: the job's reason, then the command's failure.
TEST_F(StaticView, APreviewTheJobRefusesSaysTheCommandFailed) {
    auto frame = OpenFrame(VIEW_MODE_TABLE, 3);
    ToPdf(*frame);
    editor::CMainDoc& doc = frame->Document();
    doc.print.rangeGiven = 1;
    doc.print.firstRecord = 3;
    doc.print.lastRecord = 2;
    boxes_.clear();
    frame->StaticView()->OnFilePrintPreview();
    EXPECT_EQ(frame->StaticView()->Preview(), nullptr);
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "50103:");
    EXPECT_EQ(boxes_.shown()[1].text, "Command failed.");
    EXPECT_NE(frame->InputBar(), nullptr);
}

}  // namespace
