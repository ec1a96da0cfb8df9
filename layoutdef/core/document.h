// The layout document: the content of one layout-definition file.
//
// CHVLDoc owns the multi-layout read from or written to the file and a
// working layout, the layout that the view's grid shows. The grid is the
// editing copy: saving first pushes the grid into the working layout (view
// update hint 1), stores it into the multi-layout, checks and writes the
// multi-layout, and reloads the grid (hint 0). Every operation reports its
// failures itself (messages of the converter common library or the program's
// string table) and returns false / -1 / 0 as documented.
#pragma once

#include <string>
#include <vector>

#include "hvcommon/layout.h"
#include "itemrows.h"

namespace hvl {

inline constexpr const char* kUntitled = "Untitled";
inline constexpr const char* kNoLayoutName = "- NONE -";

// The view as the document sees it.
class CHVLDocView {
  public:
    virtual ~CHVLDocView() = default;
    virtual CItemRows& Rows() = 0;
    virtual int CurrentLayoutIndex() const = 0;
    // Hint 1: copy the grid into the working layout; hint 0: reload the grid.
    virtual void OnUpdate(int hint) = 0;
    // The view's first update after New or Open (reloads and releases the
    // working layout's items).
    virtual void OnInitialUpdate() = 0;
    virtual void FocusGrid() {}
};

// The services of the application and frame the document uses.
class CHVLDocHost {
  public:
    virtual ~CHVLDocHost() = default;
    // Owner window of message boxes (null when there is none).
    virtual void* MainWindow() { return nullptr; }
    // Layout bar: the layout combo box and the condition text.
    virtual void SetLayoutList(const std::vector<std::string>& /*names*/, int /*selected*/) {}
    virtual void SetConditionText(const std::string& /*text*/) {}
    // The combo box's selection (-1 none) and selecting an entry.
    virtual int LayoutSelection() { return 0; }
    virtual void SelectLayout(int /*index*/) {}
    // The layout file dialog in save mode; false when cancelled.
    virtual bool AskSavePath(const std::string& /*current*/, std::string* /*path*/) {
        return false;
    }
    // A path that became the document's path (the recent-file list).
    virtual void AddToRecentFiles(const std::string& /*path*/) {}
    virtual void SetLastFolder(const std::string& /*path*/) {}
    virtual void TitleChanged() {}
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The application's last-used folder (with its trailing "/", or empty).
    virtual std::string LastFolder() const { return {}; }
    // The status bar's message, repainted at once.
    virtual void SetStatusText(const std::string& /*text*/) {}
};

class CHVLDoc {
  public:
    CHVLDoc();
    ~CHVLDoc();
    CHVLDoc(const CHVLDoc&) = delete;
    CHVLDoc& operator=(const CHVLDoc&) = delete;

    void SetView(CHVLDocView* view) { view_ = view; }
    void SetHost(CHVLDocHost* host) { host_ = host ? host : &noHost_; }
    CHVLDocView* View() const { return view_; }
    CHVLDocHost& Host() const { return *host_; }

    // Framework-level commands: New and Open of a path, as the application runs them.
    bool NewFile();
    bool OpenFile(const std::string& path);

    bool OnNewDocument();
    // True also when the file could not be read: the document is then new
    // and untitled (see unreadable_).
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    bool OnSaveOldDocument(const std::string& path);
    // Asks to save a modified document; false when closing must stop.
    bool SaveModified();
    void DeleteContents();

    int SetClipFormat(int16_t rows);
    int SetLayoutitem();
    static tagLAYITEM SetItemClipFormat(const std::string& text);
    int LayoutToMultiLayout(void* owner, int index);
    int MultiLayoutToLayout(void* owner, int index);
    static std::string MakeConditionSetting(const tagMLAYOUTITEM* entry);
    // Deriving layouts (each shows its own failures): a new document from a
    // COBOL source or a C header, and layout index replaced by a COBOL source
    // or by the one layout of a layout file.
    bool CopyAnalyzeNewDocument(const std::string& path);
    bool CopyAnalyzeReplaceDocument(const std::string& path, int index);
    bool LayoutReplaceDocument(const std::string& path, int index);
    bool StructAnalyzeNewDocument(const std::string& path);

    // The combo box entries: each layout's MLAYOUT-NAME, or "- NONE -".
    std::vector<std::string> LayoutNames() const;

    // Framework document state.
    const std::string& GetPathName() const { return path_; }
    const std::string& GetTitle() const { return title_; }
    void SetPathName(const std::string& path);
    void SetTitle(const std::string& title);
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    tagLAYOUT& WorkingLayout() { return layout_; }
    tagMLAYOUT& MultiLayout() { return mlayout_; }
    int requestedLayoutIndex = -1;

  private:
    void* Owner() const { return host_->MainWindow(); }
    void FillLayoutBar();
    // Pushes the grid into the working layout, stores it into the multi-layout,
    // checks the multi-layout (or the working layout alone) and reloads the grid.
    bool StoreAndCheck(bool wholeMultiLayout);
    // Analyses a COBOL source into the working layout by CobolAnalyzType.
    bool AnalyzeCobol(const std::string& path);
    // Stores the derived working layout at index and shows it.
    void StoreDerived(int index);

    tagLAYOUT layout_{};
    tagMLAYOUT mlayout_{};
    std::string path_;
    std::string title_ = kUntitled;
    bool modified_ = false;
    bool unreadable_ = false;  // the last Open could not read its file
    CHVLDocView* view_ = nullptr;
    CHVLDocHost noHost_;
    CHVLDocHost* host_ = &noHost_;
};

}  // namespace hvl
