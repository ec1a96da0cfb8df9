// The main view: the caption band above the item grid, the grid itself, and
// the line, file, item-definition and environment commands.
#pragma once

#include <QWidget>

#include "document.h"
#include "itemgrid.h"
#include "viewcore.h"

class QMenu;

namespace hvl {

class CMainFrame;

// Command ids of the view and the frame.
enum Command : int {
    ID_INSERT = 32774,
    ID_DELETE = 32775,
    ID_RESET_CELLS = 32776,
    ID_APPEND = 32777,
    ID_DATA_FORMAT = 32780,
    ID_ITEM_DEFINITION = 32781,
    ID_SPECIAL_CODES = 32782,
    ID_EXTENDED = 32788,
    ID_CREATE_FROM_COBOL = 32789,
    ID_ALL_ITEMS = 32793,
    ID_CREATE_FROM_C = 32795,
    ID_C_OPTIONS = 32797,
    ID_COBOL_OPTION = 32798,
    ID_ENV_SETUP = 32801,
    ID_CREATE_DTD = 32802,
    ID_CREATE_COPY = 32806,
    ID_NOTHING = 32808,
    ID_INSERT_LAYOUT = 32809,
    ID_EDIT_LAYOUT = 32810,
    ID_DELETE_LAYOUT = 32811,
    ID_OUTPUT_OLD = 32812,
    ID_REPLACE_LAYOUT = 32813,
    ID_REPLACE_COBOL = 32814,
    ID_ADD_LAYOUT = 32816,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU = 57616,
    ID_COPY = 57634,
    ID_CUT = 57635,
    ID_PASTE = 57637,
    ID_ABOUT = 57664,
    ID_EXIT = 57665,
    ID_HELP_TOPICS = 57667,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS = 59393,
};

class CHVLView : public QWidget, public CHVLViewCore {
    Q_OBJECT
  public:
    CHVLView(CHVLDoc* doc, CMainFrame* frame, QWidget* parent = nullptr);
    ~CHVLView() override;

    CItemListCtrl* Grid() const { return grid_; }
    void FocusGrid() override;

    // Commands; each returns whether it ran to its end.
    void OnInsert();
    void OnAppend();
    void OnDelete();
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnExtendedDisplay();
    void OnResetCellSizes();
    void OnItemDefinition();
    void OnFileOpen();
    void OnFileSaveAs();
    void OnEnvironmentSetup();
    // Opens the Item Definition Template on a row.
    void OpenItemTemplate(int row);
    // The Edit menu as a context menu, with its entries enabled as the grid allows.
    QMenu* BuildContextMenu(QWidget* parent);

    bool CanEditLines() const { return const_cast<CHVLView*>(this)->Rows().Count() != 0; }
    bool CanPaste() const {
        return CanEditLines() && const_cast<CHVLView*>(this)->Rows().ClipboardFilled();
    }

    void OnInitialUpdate() override;
    bool RunLayoutCondDlg(LayoutCondRequest* request) override;
    bool AskFile(const FileRequest& request, std::string* path) override;
    bool AskCopySide(int* side) override;
    bool AskSpecialCodes(SpecialCodes* codes) override;
    bool AskDataFormat(int* in, int* out) override;
    bool AskAllItems(int inFormat, int outFormat, int* code, bool* in, bool* out) override;
    bool AskCobolOption(CobolOptions* options, std::string* addText) override;
    bool AskStructOptions(int* in, int* out) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void SelectRow(int row) override;
    void FitFrameWidth() override;

  private:
    void AfterLineCommand(const LineResult& result, int focusRow);
    int ColumnRight(int column) const;
    int GridChromeWidth() const;

    CMainFrame* frame_;
    CItemListCtrl* grid_;
    bool columnsInserted_ = false;
    int initialHeight_ = 0;
};

}  // namespace hvl
