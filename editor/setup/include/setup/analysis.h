// The layout analysis run of Data File Setup: the user picks the layout
// source of the data file and it becomes a new test-case file named by the
// dialog's information block (block->testCaseName in the information-files
// folder), which becomes the data file's information file when the dialog
// ends with OK.
//
// Layout-source kinds (the analysis setting CopyFileType): 0 COBOL library,
// 1 TRZ include file (expanded first by the design tool's incexpand), 2 file
// definition, 3 layout-definition file (ClLayout, layout.h). The COBOL kinds
// go through the analyzer passes (AnlyzeType 0: LFTstMain, with an analysis
// option file) or the compiler (other values: ClCobolAnalyzeSAI, with a
// compiler option file). A source whose Code setting is "EUC" or "Unicode"
// is converted first (textconv.h): a TRZ include after its expansion. The
// converted copy keeps the source's name in a folder of its own under the
// work folder ("WT%Y%b%d%H%M%S.CNV"); the user's files are never renamed.
//
// Registry values read (local machine), each "Product_Directory": under
// SOFTWARE\Vantrel\ORVANE\KESTLIB the analyzer's folder, under
// SOFTWARE\Vantrel\TRZ/COBOL the design tool's folder, and for the
// compiler under SOFTWARE\Vantrel\COBOL (compile.h).
//
// Option files end their lines with CR LF. Their LIB(...), FILELIB(...) and
// "..." values cannot be quoted: a folder holding a parenthesis, a
// quotation mark or a line break is refused (message 42016).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/trace.h"
#include "recaccess/datafile_context.h"
#include "setup/infoblock.h"

namespace editor {

// What the run needs of its window.
class AnalysisHost {
  public:
    virtual ~AnalysisHost() = default;
    // The common open-file dialog: the chosen path, or nothing on Cancel.
    // filter is the file dialog's "text|patterns|...||" form (platform's
    // FileDialogRequest), the kind's patterns followed by "All Files (*.*)".
    virtual std::optional<std::string> ChooseFile(const std::string& title,
                                                  const std::string& filter,
                                                  const std::string& initialFolder) = 0;
    // The progress window "Analyzing now." over the dialog, shown and closed.
    virtual void ShowProgress(bool shown) = 0;
    // Lets the progress window paint while the compiler runs.
    virtual void KeepPainting() {}
};

// The display texts of the layout-source kinds 0 to 3.
extern const char* const kSourceKindTexts[4];

class LayoutAnalysis {
  public:
    // libraryFolder is the storage block->sourceFolder points to.
    LayoutAnalysis(tagDATAFILE_INF* context, LFTestcaseInfo* block, std::string* libraryFolder,
                   AnalysisHost* host);

    std::string dataFileName;      // for the format-information file "<name>.LDF"
    ClTraceList* trace = nullptr;  // the timing trace, when there is one

    // The Setup button: 1 when the block names a new test-case file (the
    // block's layout-source name, folder, kind and record length are
    // updated), 0 when cancelled or failed (message shown, block as before,
    // and the test-case file an earlier successful run wrote kept).
    int Run();
    // The layout-source kind of the last run (0 to 3).
    int SourceKind() const { return kind_; }

    // Writes the analysis option file (AnlyzeType 0) or the compiler option
    // file into the work folder and names it in the block: 1, or 0 after
    // showing the failure.
    int WriteOptionFile(int fileDefinition);
    // 0, or -22 (access denied) / -23 (another program holds it) for the
    // error file; a missing file is 0.
    static int CheckErrorFile(const std::string& path);

  private:
    int AnalyzeLayoutDefinition(const std::string& formatInfo, const std::string& folder,
                                const std::string& path, const std::string& name);
    int AnalyzeCobol(const std::string& formatInfo, const std::string& folder,
                     const std::string& chosen, const std::string& name,
                     const std::string& testcase);
    void SetAsideEarlier(const std::string& testcase);
    void Settle(const std::string& testcase, bool succeeded);
    int ExpandInclude(const std::string& include, std::string* expanded);
    int ConvertSource(const std::string& source, const std::string& name);
    int Analyze();
    void Restore();
    void Cleanup();
    void SetSource(const std::string& name, const std::string& folder);
    void Warn(const std::string& text) const;
    std::string Path(const char* folder, const std::string& name) const;

    tagDATAFILE_INF* context_;
    LFTestcaseInfo* block_;
    std::string* libraryFolder_;
    AnalysisHost* host_;
    int kind_ = 0;
    std::string savedName_, savedFolder_;
    std::int32_t savedLength_ = 0;
    std::uint8_t savedKind_ = 0;
    // The information file of an earlier run of the dialog: none, moved
    // aside to earlierPath_, or left in place (it could not be moved).
    enum { kNoEarlier, kEarlierAside, kEarlierInPlace } earlier_ = kNoEarlier;
    std::string earlierPath_;
    std::string expanded_, convertedFolder_, converted_;
    std::string workbenchFolder_;
};

}  // namespace editor
