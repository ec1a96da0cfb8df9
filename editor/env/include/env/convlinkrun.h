// The runs of the converter link without a window: the checks of the files
// the Link to Vesna Converter dialog names, the CSV and XML imports into the
// work file, and the export's start of the conversion program.
//
// - CSV import: each line of a CSV file becomes a record through the item
//   conversions of the open layout; the records go into the work file at the
//   insert position. Rejected values are listed in "raldoimp.err" of the
//   work folder.
// - XML import: HVApi of convcore (loaded from the converter's install
//   folder) converts the XML file into a data file, which goes into the work
//   file.
// - Export: the work file's records go into a local data file "RDO..." in
//   the work folder, a layout-definition file and a conversion file are
//   written for it (convlink.h), and the conversion program recshift is
//   started with "/L" and the conversion file (an argument vector, never a
//   shell, by its full path in the converter's install folder).
//
// Both imports copy the work file to a backup first and put it back when the
// import fails; nothing is inserted after a failed conversion. Putting it
// back is one rename over the work file: when that rename fails, the work
// file stays as the failed import left it (the work file's own writes never
// keep part of an import), the backup is kept under its name and the run
// ends with kRestoreFailed and message 70054 naming the backup kept.
//
// A run returns the catalogue messages to show, in the order they arose; the
// layout builders of convlink.h show their own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/document.h"
#include "editor/messages.h"
#include "platform/process.h"

namespace editor {

// What the dialog collects for a run.
struct LinkRequest {
    int format = 1;               // 0 DATA, 1 CSV, 2 XML
    int direction = 0;            // 0 import, 1 export
    int outputSelectItems = 0;    // export of DATA: packed positions of the selected items
    unsigned insertPosition = 0;  // import: 0 appends
    int quotes = 0;               // CSV import: 1 fields may be in double quotes
    std::string dataFilePath;     // import: the CSV or XML file
    std::string layoutPath;       // XML: the layout-definition file
    int layoutChoice = 0;         // XML: 0 the existing file, 1 a new file
    int outRecLength = 0;         // XML import: OUT-RECLENG of the existing layout
    void* owner = nullptr;        // the window the layout writers' file errors belong to
};

// One catalogue message (group and code as ShowMessage takes them).
struct LinkMessage {
    LinkMessage(int group = 0, int code = 0, int kind = kMessageWarning, bool showErrorFile = false,
                std::string detail = {})
        : group(group),
          code(code),
          kind(kind),
          showErrorFile(showErrorFile),
          detail(std::move(detail)) {}
    int group;
    int code;
    int kind;
    bool showErrorFile;  // then the error file goes to the error-file editor
    std::string detail;  // shown after the catalogue text (a kept file's path)
    bool operator==(const LinkMessage&) const = default;
};

enum class LinkOutcome {
    kDone,           // imported (or the conversion program started)
    kNotStarted,     // refused or failed before the work file was touched
    kFailed,         // the work file was put back as it was before the import
    kRestoreFailed,  // the work file could not be put back (its backup kept)
};

struct LinkResult {
    LinkOutcome outcome = LinkOutcome::kNotStarted;
    std::vector<LinkMessage> messages;
    int errors = 0;              // CSV: the error file got lines
    std::string convertedPath;   // XML import: the engine's output; export: the local file
    std::string layoutInUse;     // the layout file handed to the converter
    std::string localPath;       // export: the local data file
    std::string conversionPath;  // export: the conversion file
    std::string errorFile;       // import: "raldoimp.err" in the work folder
    std::string keptBackup;      // kRestoreFailed: the backup of the work file
};

// The checks before an import; the failed check's message number, 0 passes.
// A layout check of an XML import that passes stores the layout's
// OUT-RECLENG in request->outRecLength.
int CheckImportDataFile(const LinkRequest& request);
int CheckXmlLayoutFile(LinkRequest* request);

// The imports into the open document's work file.
LinkResult ImportCsvFile(CMainDoc& doc, const LinkRequest& request);
LinkResult ImportXmlFile(CMainDoc& doc, const LinkRequest& request);

// The export: the local file, the layout and conversion files, then the
// conversion program started into converter (the editor does not wait).
LinkResult StartExport(CMainDoc& doc, const LinkRequest& request, plat::Process& converter);

// The converter's install folder (HKLM "SOFTWARE\Vantrel\ORVANE\KW-HALVEX_32",
// "Product_Directory"); false when it cannot be read.
bool ConverterFolder(std::string* folder);

}  // namespace editor
