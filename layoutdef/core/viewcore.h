// The main view's state and the commands that need no window: reloading the
// grid rows from the document's working layout, pushing them back, and Save.
// The Qt view (ui/view.h) derives from it and adds painting and input.
#pragma once

#include <functional>
#include <vector>

#include "commoninfo.h"
#include "dialogrules.h"
#include "document.h"
#include "itemrows.h"
#include "layoutcond.h"

namespace hvl {

class CHVLViewCore : public CHVLDocView {
  public:
    explicit CHVLViewCore(CHVLDoc* doc);
    ~CHVLViewCore() override;

    CHVLDoc* GetDocument() const { return doc_; }
    CItemRows& Rows() override { return rows_; }
    int CurrentLayoutIndex() const override { return currentLayout_; }
    void SetCurrentLayoutIndex(int index) { currentLayout_ = index; }
    void OnUpdate(int hint) override;
    void OnInitialUpdate() override;

    // Reloads the rows from the working layout; 0 when memory ran out.
    int ReloadRows();
    // Save (57603): writes the document to its file; a document whose file
    // has gone is refused (33128). Nothing happens without a file.
    bool OnFileSave();
    // Whether Save is enabled: the document is modified and has a file
    // (an untitled one is named with Save As).
    bool CanSave() const;

    // The multi-layout commands and the layout combo box (1088).
    void OnInsertLayout(bool after);  // Insert (32809) or Add (32816) new layout
    void OnEditLayoutCondition();     // 32810
    void OnDeleteLayout();            // 32811
    // The combo box's selection changed to selection.
    void OnLayoutSelChange(int selection);
    // Fills the combo box with the layouts' names (selects nothing new).
    void RefillLayoutCombo(int selected);

    // What the Layout Definition Template edits: the fields of the layout at
    // index, which Previous and Next move in the multi-layout (changed set
    // when they stored a change).
    struct LayoutCondRequest {
        LayoutCondition fields;
        int index = 0;
        int mode = 1;
        tagMLAYOUT* multiLayout = nullptr;
        bool changed = false;
    };
    // Runs the dialog; true on OK.
    virtual bool RunLayoutCondDlg(LayoutCondRequest* /*request*/) { return false; }
    bool LayoutInserted() const { return layoutInserted_; }
    // The multi-layout library's insert that Insert and Add call (null: the
    // library's own); tests put in one that fails as the library does when
    // memory runs out.
    using InsertEntryFunc = int (*)(void*, tagMLAYOUT*, const tagMLAYOUTITEM*, int32_t);
    static void SetInsertEntry(InsertEntryFunc insert);

    // The output commands: COBOL copy text (32806) and the XML DTD (32802,
    // enabled only while a side of the working layout is XML).
    void OnCreateCobolCopy();
    void OnCreateDtd();
    bool CanCreateDtd();
    // The entries of the last Create DTD, in grid order after the record's.
    const XmlTagDtdList& XmlTags() const { return xmlTags_; }

    // A file dialog the commands run: open or save, its filter
    // ("text|pattern|...||"), title (empty: the dialog's own) and start path.
    struct FileRequest {
        bool open = true;
        const char* filter = "";
        std::string title;
        std::string start;
    };
    virtual bool AskFile(const FileRequest& /*request*/, std::string* /*path*/) { return false; }
    // The Create COBOL Library dialog: *side 0 output data, -1 input data.
    virtual bool AskCopySide(int* /*side*/) { return false; }

    // The layout-wide commands of the Layout menu: Special Codes (32782),
    // Data Format (32780) and All Items (32793).
    void OnSpecialCodes();
    void OnDataFormat();
    void OnAllItems();
    // Switches the data formats of the working layout, every grid row and
    // every layout of the multi-layout: to the formats the Data Format dialog
    // gives (withDialog) or those of layout 0; withQuestion asks before items
    // change. False when nothing changed.
    bool ConvertDataFormat(bool withDialog, bool withQuestion);
    // Whether the current layout has content: two rows or more, or one with
    // a cell of columns 2 to 24 filled.
    bool HasContent();

    struct SpecialCodes {
        std::string layoutName, recordName;
        int inFormat = 0, outFormat = 0;
        int inNullDisplay = 0, outNullDisplay = 0, inEucKana = 0, outEucKana = 0;
        int inBigEndian = 0, outBigEndian = 0, inNullEnd = 0;
    };
    virtual bool AskSpecialCodes(SpecialCodes* /*codes*/) { return false; }
    // The Data Format dialog: starts on the formats given.
    virtual bool AskDataFormat(int* /*in*/, int* /*out*/) { return false; }
    // The All Items dialog: the operation code and the Input and Output boxes.
    virtual bool AskAllItems(int /*inFormat*/, int /*outFormat*/, int* /*code*/, bool* /*in*/,
                             bool* /*out*/) {
        return false;
    }

    // Deriving and replacing layouts: Create from COBOL library (32789),
    // Create from C header (32795), COBOL Library Analysis Option (32798),
    // the C-structure options (32797), Replace Layout file (32813), Replace
    // COBOL file (32814) and Output layout file (old Version) (32812).
    void OnCreateFromCobol();
    void OnCreateFromC();
    void OnCobolOption();
    void OnStructOptions();
    void OnReplaceLayout();
    void OnReplaceCobol();
    void OnOutputOld();

    virtual bool AskCobolOption(CobolOptions* /*options*/, std::string* /*addText*/) {
        return false;
    }
    // The C-structure option sheet: integer size and alignment index of the
    // input ({in[0], in[1]}) and output sides.
    virtual bool AskStructOptions(int* /*in*/, int* /*out*/) { return false; }

    // Double-click action: 0 the Item Definition Template, 1 edit in the sheet.
    int layItemEditor = 0;
    int rowCount = 1;
    bool extendedDisplay = false;

  protected:
    // Selects a row in the grid and makes it the selection mark.
    virtual void SelectRow(int /*row*/) {}
    virtual void FitFrameWidth() {}
    bool fitWidthPending_ = true;

  private:
    // Loads layout index into the working layout and the grid.
    void LoadLayout(int index);
    void* Owner() const;
    int ComboSelection() const;
    // Stores the grid into the current layout and checks the multi-layout
    // (batch mode: faults go to the log); false after 33123.
    bool CheckBeforeOutput();
    // An open-mode request starting in the last-used folder.
    FileRequest OpenRequest(const char* filter, const char* title) const;
    // A new document derived from path, then its data formats chosen.
    void CreateFrom(const std::string& path, const std::function<bool(const std::string&)>& derive);
    // The replace commands' middle: the 33129 question when the layout has
    // content, then replace under the wait cursor and "Analyzing...".
    bool ReplaceWith(const std::function<bool()>& replace);
    bool CheckTags(const std::string& recordName);
    void BuildXmlTags(const std::string& recordName);

    CHVLDoc* doc_;
    CItemRows rows_;
    int currentLayout_ = 0;
    bool layoutInserted_ = false;
    XmlTagDtdList xmlTags_;
};

}  // namespace hvl
