// The record editor's main window: the fixed 2x2 split of the four panes
// (heading corner ClStaticView, item headings ClLabelView, record headings
// ClRecView, the grid ClDataView), the tool bar, the six status panes
// (object names "0" to "5"), the control bars of the record form and the
// display settings kept in the registry ("LevelNo", "Attribute", "SeqPos",
// "HexEditBar", "HexEditDialog", "WindowSizeMax").
//
// The frame owns the document and is what the document asks of the window
// (FrameServices) and how it measures text (TextMetrics). Commands of the
// menus, the tool bar and the pop-up menus go out through command(id); the
// program wires the ones other windows serve.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "controlbars.h"
#include "dataview.h"
#include "editor/document.h"
#include "headerpanes.h"
#include "print/printjob.h"
#include "print/printpreview.h"

class QLabel;
class QPrinter;

namespace editor {

// Pane (0, 0): the heading corner, and the view that prints. On screen it
// shows the column headings of the other panes (record format: level
// number, item name, description, offset; table format: item and status)
// and sizes the corner from them each time the views are updated; its
// pop-up menu is the grid's (132 table, 134 record format).
//
// Printing: File > Print (57607) runs a print job through the print dialog
// onto the printer, Print Preview (57609) shows the job's pages in a
// preview window of their own; both commit the input first and put the
// views back afterwards.
class ClStaticView : public QWidget, public PrintHost {
    Q_OBJECT
  public:
    ClStaticView(CMainDoc& doc, class ClSplit* split, QWidget* parent = nullptr);
    ~ClStaticView() override;
    // The menu's check marks it sizes by.
    bool levelNo = true, description = true, offset = true;
    class CMainFrame* frame = nullptr;
    void OnUpdate();

    void OnFilePrint();
    void OnFilePrintPreview();
    // 1 when a job may start; commits the pending input first.
    int CanPrint();
    void RestoreViews();
    // The preview shown now (null without one) and its closing; without a
    // preview window only the document's preview flag is reset.
    ClPrintPreview* Preview() const { return preview_; }
    void ClosePreview();
    // The print dialog; tests set their own. True when the user chose to
    // print; the printer then holds the choices.
    std::function<bool(QPrinter& printer)> printDialog;
    // Called on every new printer before it is used (tests print to PDF).
    std::function<void(QPrinter& printer)> preparePrinter;
    // The print setup sheet, run modally from the preview's Setup button
    // (tests set their own).
    std::function<void(QWidget* parent)> printSetup;

    // PrintHost.
    bool DescriptionShown() const override { return description; }
    bool OffsetShown() const override { return offset; }
    bool DoPreparePrinting(PrintInfo& info) override;
    int DestroyInputBar() override;
    int DestroyRecBar() override;
    int DestroyInputHexBar() override;
    int CreateInputBar() override;
    int CreateRecBar() override;
    int CreateInputHexBar() override;
    void UpdateBars() override;

  signals:
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    std::unique_ptr<QPrinter> NewPrinter() const;
    void PaintPreview(QPrinter* printer);
    void EndPreview();
    void OnPreviewSetup();

    CMainDoc& doc_;
    ClSplit* split_;
    QPrinter* dialogPrinter_ = nullptr;
    ClPrintPreview* preview_ = nullptr;
    std::unique_ptr<ClPrintJob> previewJob_;
    PrintInfo previewInfo_;
};

// The frame's 2x2 split: column 0 is cornerWidth wide and row 0 cornerHeight
// high (as far as the window allows); the split bars cannot be moved.
class ClSplit : public QWidget {
    Q_OBJECT
  public:
    explicit ClSplit(QWidget* parent = nullptr) : QWidget(parent) {}
    int cornerWidth = 1100, cornerHeight = 1100;
    // The document shown: with a data file open, a heading corner too wide
    // for the window (a large font) leaves the data pane its room and a
    // horizontal scroll bar ("split-hbar") brings it into view.
    const CMainDoc* doc = nullptr;
    void SetPane(int row, int column, QWidget* pane);
    QWidget* Pane(int row, int column) const;
    void RecalcLayout();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* panes_[2][2] = {};
    class QScrollBar* hbar_ = nullptr;
};

class CMainFrame : public QMainWindow, public FrameServices, public TextMetrics {
    Q_OBJECT
  public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CMainDoc& Document() { return *doc_; }

    // Settings kept across runs (1 shown).
    int Attribute = 1, LevelNo = 1, SeqPos = 1, HexEditBar = 0, HexEditDialog = 0;
    int WindowSizeMax = 0;
    int changed = 0;         // Select Items changed the shown items
    int newDataFile = 0;     // the data file did not exist when chosen
    int keyInfoShown = 0;    // the key-information window is open
    int addCopyWarning = 0;  // Add/Copy: ask before placing a record

    // The pane at (row, column), each 0 or 1; null otherwise.
    QWidget* GetView(int row, int column) const;
    ClDataView* DataView() const { return dataView_; }
    ClLabelView* LabelView() const { return labelView_; }
    ClRecView* RecView() const { return recView_; }
    ClStaticView* StaticView() const { return staticView_; }
    ClSplit* Splitter() const { return split_; }
    ClInputBar* InputBar() const { return inputBar_; }
    ClRecBar* RecBar() const { return recBar_; }
    ClInputHexBar* InputHexBar() const { return hexBar_; }
    QLabel* StatusPane(int n) const;
    // The menu command with that id (a check mark or the enabled state).
    QAction* Command(int id) const;

    // The bars of the record form: 0, or 601 when one cannot be made. The
    // hexadecimal bar only while "HexEditBar" is on.
    int CreateInputBar();
    int CreateRecBar();
    int CreateInputHexBar();
    int DestroyInputBar();
    int DestroyRecBar();
    int DestroyInputHexBar();

    // Commits the record editor and places a new record of an indexed or
    // relative file (asking first when ask and the Add/Copy warning is
    // on): 0 when the command may go on.
    int CommitRecord(int ask);
    int CommitRecordOnClose();
    // The control bars' state (tool bar and status bar shown or not) in the
    // profile section "General": the HKCU keys "General-Bar0" (the tool bar)
    // and "General-Bar1" (the status bar) under the settings key's
    // "Cobol_Stand" and the application title, values "BarID" and "Visible"
    // (32-bit). Loaded at creation, saved by the close of the window; a
    // missing value leaves the bar shown.
    void LoadBarState();
    void SaveBarState();
    // A record length typed for a variable-length record becomes its length.
    void ApplyRecLength();
    // 0 valid or not asked; 999 refused (message shown, the focus in the
    // record-length field).
    int CheckRecLength();
    void UpdateRecBar(const ClRecord& record);
    // Pane 4 at once.
    void SetStatusText(const std::string& text);
    void UpdateFocus();
    // Opens the data file named on the command line.
    void OpenFromCommandLine(const std::string& text);
    int GetAttributeFlag() const { return Attribute; }
    int GetSeqPosFlag() const { return SeqPos; }
    // Redisplay after a command: the panes, the split, the bars, and the
    // focus unless moveFocus is false (the control that has it keeps it).
    void RefreshViews(bool moveFocus = true);

    // What the program wires: opening a data file (0 opened, 1 nothing
    // opened, other: failed) and the close question (1: the user cancelled).
    std::function<int(const std::string& folder, const std::string& name)> initialData;
    std::function<int()> closeQuery;
    // Brings the commands' enabling up to date (the program's command rules).
    std::function<void()> updateCommands;

    // FrameServices.
    void SetPaneText(int pane, const std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int NewDataFile() const override { return newDataFile; }
    bool TableViewSize(int* width, int* height) const override;
    int VerticalScrollBarWidth() const override;
    void SelectInputFieldText(int start, int end) override;
    // The recent files of the File menu, above Exit.
    void SetRecentFileEntries(const std::vector<std::pair<int, std::string>>& entries) override;
    // The platform's default printer.
    bool DefaultPrinterDeviceMode(PrinterDeviceMode* mode) const override;
    // TextMetrics.
    Size Measure(const FontDesc& font, const std::string& text) const override;

  signals:
    void command(int id);

  protected:
    // A menu entry's or tool button's prompt goes to the message pane while
    // the pointer is on it ("Ready" again after).
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The window shows no pop-up menu of its own (none to hide the bars).
    QMenu* createPopupMenu() override { return nullptr; }

  private:
    // Activates the frame when no window is (after a dialog).
    void TakeKeyboardBack();
    void ReadSetting(const char* name, int* member);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildClient();
    void AddBar(QToolBar* bar);
    // Sets the window's least width to that of its widest bar or pane.
    void KeepBarsWhole();

    QMenu* fileMenu_ = nullptr;
    QAction* exitAction_ = nullptr;  // the recent files go above it
    std::vector<QAction*> recent_;   // their entries and their separator

    std::unique_ptr<CMainDoc> doc_;
    QtTextMetrics metrics_;
    ClSplit* split_ = nullptr;
    ClStaticView* staticView_ = nullptr;
    ClLabelView* labelView_ = nullptr;
    ClRecView* recView_ = nullptr;
    ClDataView* dataView_ = nullptr;
    ClInputBar* inputBar_ = nullptr;
    ClRecBar* recBar_ = nullptr;
    ClInputHexBar* hexBar_ = nullptr;
    QLabel* panes_[6] = {};
};

}  // namespace editor
