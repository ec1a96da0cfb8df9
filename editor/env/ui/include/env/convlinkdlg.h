// The Link to Vesna Converter dialog (template 161): exchanges the records of
// the open data file with the conversion tools. It collects the options and
// shows the results of the runs of convlinkrun.h (export, CSV import, XML
// import).
#pragma once

#include <QDialog>
#include <string>

#include "editor/document.h"
#include "env/convlinkrun.h"
#include "platform/process.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace editor {

class ClConverterLinkDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClConverterLinkDlg(CMainDoc* doc, QWidget* parent = nullptr);

    // Exchanged with the controls.
    int outputSelectItems = 0;    // 1210
    int format = 0;               // 1204: 0 DATA, 1 CSV, 2 XML
    int direction = 0;            // 1179: 0 import, 1 export
    unsigned insertPosition = 0;  // 1189: 0 appends
    int quotes = 0;               // 1308: 0 none, 1 the double quote
    std::string layoutPath;       // 1502
    int layoutChoice = 0;         // 1504: 0 existing file, 1 new file
    std::string dataFilePath;     // 1510: the file to import

    std::string convertedPath;   // the engine's output (XML import), the local file (export)
    std::string layoutInUse;     // the layout file handed to the converter
    std::string localPath;       // the local data file of an export
    std::string conversionPath;  // the conversion file of an export
    int imported = 0;            // an import changed the work file
    int errors = 0;              // the import wrote lines into the error file
    int recordCount = 0;         // records of the work file (set by the caller)
    int outRecLength = 0;        // OUT-RECLENG of the existing layout of an XML import

    // The conversion program an export started.
    plat::Process converter;

    int exec() override;
    void OnInitDialog();
    // Reads the controls; false when a value cannot be taken (message shown).
    bool ReadControls();
    void UpdateControls();
    void OnImport();
    void OnExport();
    void OnBrowseDataFile();
    void OnBrowseLayoutFile();
    void OnRunConverter();

    // 1 passes, 0 refused (message shown).
    int CheckImportFile();
    int CheckLayoutFile();
    // 1: the dialog ends (the work file changed or restored); 0 stays open.
    int ImportCsv();
    int ImportXml();
    // 1 started; 0 failed (message shown, the files of the export removed).
    int StartConverter();

  signals:
    // Help (9): the dialog's help (template 161).
    void helpRequested(int templateId);

  private:
    // The run's inputs from the members.
    LinkRequest Request();
    // Shows a run's messages and takes its files and error flag.
    LinkOutcome ShowResult(const LinkResult& result);
    void Warn(int number) const;
    void Enable(int id, bool on);
    void Select(QButtonGroup* group, int id);

    CMainDoc* doc_;
    QButtonGroup *direction_, *format_, *layoutChoice_;
    QLineEdit *position_, *dataFile_, *layout_;
    QSpinBox* spin_;
    QComboBox* quotes_;
};

}  // namespace editor
