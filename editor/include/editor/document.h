// The record editor's document: the data-file context and everything that
// belongs to the open data file (labels, records, work file, plain-file
// reader and writer), and saving the data file.
//
// Views, bars and panes are reached through FrameServices (the window
// program implements it; tests fake it); messages go through the platform's
// message presenter.
//
// Saving (DataFileSave, DataFileSaveAnother) writes the changes from an
// update file built beside the work file; the work file, the record list and
// the data file stay as they were when a save fails, and the failure is
// shown and returned: a negative record-access or plain-file code, or a
// positive editor code (301, 302, 5xx).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/datafileio.h"
#include "editor/itemvalues.h"
#include "editor/records.h"
#include "editor/search.h"
#include "editor/trace.h"
#include "editor/workfile.h"
#include "recaccess/datafile_context.h"

namespace editor {

// A font as the views create it: the display font and its copies.
struct FontDesc {
    int height = -11, width = 0, escapement = 0, orientation = 0, weight = 400;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
    uint8_t outPrecision = 1, clipPrecision = 2, quality = 1, pitchAndFamily = 0x22;
    std::string face = "MS Sans Serif";
};

// Measures text on the screen in a font (the window program implements it;
// tests fake it).
class TextMetrics {
  public:
    struct Size {
        int width = 0, height = 0;
    };
    virtual ~TextMetrics() = default;
    virtual Size Measure(const FontDesc& font, const std::string& text) const = 0;
};

// A printer's settings record (device, paper, orientation and the rest) as
// the window program hands it over; the document only keeps and passes it.
struct PrinterDeviceMode {
    std::vector<uint8_t> bytes;
    bool operator==(const PrinterDeviceMode&) const = default;
};

// What the document needs of the main frame and the application object.
class FrameServices {
  public:
    virtual ~FrameServices() = default;
    // Status-bar pane text (pane 4 carries messages).
    virtual void SetPaneText(int pane, const std::string& text) { (void)pane, (void)text; }
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // 1 when the data file chosen at opening did not exist.
    virtual int NewDataFile() const { return 0; }
    // The recent-file entries of the File menu: (command id, text) from
    // position 12 on, replacing the ones shown before.
    virtual void SetRecentFileEntries(const std::vector<std::pair<int, std::string>>& entries) {
        (void)entries;
    }
    // The client size of the table-format view; false when it is not there.
    virtual bool TableViewSize(int* width, int* height) const {
        (void)width, (void)height;
        return false;
    }
    virtual int VerticalScrollBarWidth() const { return 16; }
    // Free bytes for the disk-space check; the default asks the file system.
    virtual bool FreeSpace(const std::string& folder, uint64_t* bytes) const;
    // The default printer's settings; false when there is no printer.
    virtual bool DefaultPrinterDeviceMode(PrinterDeviceMode* mode) const {
        (void)mode;
        return false;
    }
    // The printer settings the application keeps saved; false when it keeps
    // none.
    virtual bool SavedPrinterDeviceMode(PrinterDeviceMode* mode) const {
        (void)mode;
        return false;
    }
    // Makes mode the application's current printer settings.
    virtual void SetCurrentPrinterDeviceMode(const PrinterDeviceMode& mode) { (void)mode; }
    // Selects the characters start to end (-1: to the end) of the text in
    // the data view's input field.
    virtual void SelectInputFieldText(int start, int end) { (void)start, (void)end; }
};

// The frame's wait cursor while the object lives: around the work file's
// writes and reads, which take time on a large file.
class FrameWaitCursor {
  public:
    explicit FrameWaitCursor(FrameServices& frame) : frame_(frame) { frame_.BeginWaitCursor(); }
    ~FrameWaitCursor() { frame_.EndWaitCursor(); }
    FrameWaitCursor(const FrameWaitCursor&) = delete;
    FrameWaitCursor& operator=(const FrameWaitCursor&) = delete;

  private:
    FrameServices& frame_;
};

// The document's service object: texts the save paths share, and what the
// commands ask of the frame on the document's behalf.
struct ClSubDoc {
    std::string otherDataPath;      // target of saving under another name
    std::string otherTestCasePath;  // its test-case file
    std::string otherUpdatePath;    // ordered copy of the live records
    std::string codeConverterVersion;
    int runTimeV60 = 0;
    int recordLimitHit = 0;
    int allSelEdit = 0;              // Select All Data: entering a record selects its input text
    FrameServices* frame = nullptr;  // the document's frame

    // With Select All Data on and the record format shown (the settings'
    // viewMode), selects the whole text of the data view's input field.
    // The navigation and editing commands call it after moving to another
    // record.
    void SelectAllOnEntry(const tagDATAFILE_INF& settings) const;
};

// Print settings kept in the registry (flags, margins in millimetres, the
// header text).
struct PrintSettings {
    int rangeGiven = 0, firstRecord = 1, lastRecord = 0;
    int PrnHexFlg = 0, PrnHeadFlg = 1, PrnDelRecFlg = 0, PrnDevideMode = 1;
    int PrnBlankTop = 25, PrnBlankBottom = 20, PrnBlankLeft = 10, PrnBlankRight = 10;
    int PrnFilenameSet = 1, PrnDateSet = 1, PrnTimeSet = 1, PrnPageNoSet = 1, PrnHeadStringSet = 0;
    char PrnHeadString[68] = {};
    int PrnLineFlg = 0, PrnRecNoSet = 1, PrnRecNoAllSet = 0, PrnStatusSet = 1, PrnCodeSet = 1;
};

// Compares two version texts ("V60L10", "V4.1L10", "V02.0L20") by the numbers
// they hold, in order: <0, 0 or >0. "V10.0L10" is later than "V4.1L10".
int CompareVersions(const std::string& a, const std::string& b);

// A number setting's registry text: true, with *value set, when it reads as a
// number from low to high (the values its dialog accepts); false for anything
// else, a number past 32 bits too, so that the caller keeps its default.
bool SettingNumber(const char* text, long long low, long long high, int32_t* value);

// The code-conversion library's level: 0 when it is not installed (its key
// or the values "insdir" and "ver" cannot be read) or older than level;
// otherwise 1, and the installed level is copied over level (at most 79
// characters). An empty level asks only whether it is installed.
int GetIconvLevel(std::string* level);

// The editor's settings key (current user).
inline constexpr const char kSettingsKey[] = "Software\\Vantrel\\ORVANE\\KW-RALDO_32\\";
inline constexpr const char kSettingsSubkey[] = "Cobol_Stand";

class CMainDoc {
  public:
    explicit CMainDoc(FrameServices* frame = nullptr);
    ~CMainDoc();
    CMainDoc(const CMainDoc&) = delete;
    CMainDoc& operator=(const CMainDoc&) = delete;

    tagDATAFILE_INF* Context() { return ctx_; }

    // Reads every setting from the registry, writing back the defaults of
    // those missing, opens the record-access session and probes the
    // versions of the COBOL run time. The program calls it once at start;
    // from then on the destructor writes the exit values back.
    void LoadSettings();
    // Writes back the values kept across runs (recent files, folders, the
    // output code set and keyword, the print settings).
    void SaveSettings();
    // Writes back only the recent files ("DataFolder1".."DataFile5"), and
    // only in a program that read its settings (LoadSettings).
    void SaveRecentFiles();
    PrintSettings print;
    // The printer's settings: the default printer's until the print setup
    // replaces them. The frame is asked for the default printer's only when
    // they are first wanted, since finding it loads the printing system.
    PrinterDeviceMode& PrinterMode();
    int recordAccessReady = 0;
    int runTimeState = 2;
    int includeToolState = 2;
    int sortAvailable = 0;
    int exitMsgOff = 0;
    int traceEnabled = 0;
    // 1 when the last load extracted more records than the work file holds.
    int overLimit = 0;
    // The timing trace, switched on by the setting "Ability".
    ClTraceList trace;
    FrameServices& Frame() { return *frame_; }

    ClLabelList labels;
    ClRecordList records;
    ClWorkFile workFile;
    ClDataFileIO binaryIO;
    ClSubDoc subDocument;
    ClSearch search{this};
    int sorted = 0;          // the records were re-ordered since opening
    int writeSortOrder = 0;  // write the new order into the data file

    // Layout values of the table-format grid, kept here for the grid.
    int gridColumnCount = 0, gridRecordCount = 0, gridClientWidth = 0, gridClientHeight = 0;
    int gridCurrentItem = 1, gridCurrentRecord = 1, gridScratch = 0;
    int gridVisible = 1;    // the grid has a window of non-zero size
    int layoutPending = 0;  // the grid lays itself out again before painting
    int preview = 0;        // a print preview is shown
    int localSaveMenu = 0;  // the File menu keeps its standard layout
    // The labels printing uses, built by SetPrintLabel like the shown ones.
    ClLabelList printLabels;
    int SetPrintLabel() { return printLabels.BuildFromAnalysis(ctx_); }

    // One string value of the editor settings key (local machine when
    // machine is not 0): the results of GetRegValue; buffer holds size bytes.
    int GetRegString(int machine, const char* valueName, char* buffer, uint32_t size) const;
    // 0 written, -1 failure.
    int SetRegString(int machine, const char* valueName, const char* text) const;
    // The setup dialogs work on a copy of the context and store it back.
    void SetSettings(const tagDATAFILE_INF& source) { *ctx_ = source; }
    void GetSettings(tagDATAFILE_INF* target) const { *target = *ctx_; }

    // The code-conversion library: 1 when it is installed in version
    // "V2.1L00" or later (probed by LoadSettings).
    int codeConverterReady = 0;

    // Display metrics. The display font and its copies; the widths and
    // heights measured in it through the text metrics set by the window.
    FontDesc displayLogFont, secondLogFont, printLogFont;
    // The font of the Unicode Edit window, as the window leaves it.
    FontDesc unicodeLogFont;
    void SetTextMetrics(const TextMetrics* metrics) { metrics_ = metrics; }
    // Every label's column width, the line height and the width of "M" in
    // the display font; nothing without text metrics.
    void CalcColumnWidths();
    // The grid's width of a label's column: 0 for a label that is no data
    // item or is excluded, else at most the table view's width.
    int GetColumnWidth(const ClLabel& label) const;
    // The column width of label n (from 1); 0 when there is none.
    int GetItemColumnWidth(int n) const;
    int GetCharWidth() const { return charWidth_; }
    void SetCharWidth(int width) { charWidth_ = width; }
    // The height of a grid line: the text height and 8.
    int GetLineHeight() const { return lineHeight_ + 8; }
    // Record-format view columns 1..5 (status, offset, description, item
    // name, level number); 0 outside that range.
    int GetRecordViewColumn(int n) const;
    void SetRecordViewColumn(int n, int width);
    int GetGridWidth() const { return gridWidth_; }
    void SetGridWidth(int width) { gridWidth_ = width; }
    int GetKeysValid() const { return keysValid; }
    void SetKeysValid(int valid) { keysValid = valid; }
    // The process of the conversion program started from the editor.
    void SetConverterProcess(intptr_t process) { converterProcess_ = process; }
    intptr_t GetConverterProcess() const { return converterProcess_; }
    int GetViewMode() const { return ctx_->viewMode; }
    void SetViewMode(int mode) { ctx_->viewMode = mode; }
    int GetEditMode() const { return ctx_->EDITMODE; }
    int GetFileOrg() const { return ctx_->organization; }
    int GetRecFormat() const { return ctx_->recordFormat; }
    int GetMinRecLength() const { return ctx_->minRecordLength; }
    char* GetRecordBuffer() const { return ctx_->recordBuffer; }
    int GetRangeMode() const { return ctx_->rangeMode; }
    int GetRecordAccessReady() const { return recordAccessReady; }

    // Path of the open data file (recentFolder1 + "/" + recentFile1).
    std::string DataPath() const;

    // Records in memory. Results: 0 or a number for ShowError.
    // The labels of the chosen layout, then the key marks.
    int SetLabel();
    // One record object per slot of the work file.
    int ReadRecords();
    // Cells for records first..last (0 = to the end); the held window grows
    // or moves.
    int LoadData(int first, int last);
    // Writes back and releases part of the held window.
    int ReleaseRecords(int first, int last);
    void ResetData();
    // The initial record: every item at its initial value.
    void InitRecordValues();
    int AddRecord(int count);
    int InsertRecord(int position, int count);
    int CopyRecord(int position, int count);
    // Stores an entered value in the current record's cell of item itemNumber.
    int SetCurrentItemValue(const char* text, int itemNumber);
    // The sign zones the data file's signed zoned items are written in, told
    // by the values of the file's first records in the work file (most of
    // them decide), kept once read until the document is reset; kUnknown for
    // a file whose records tell nothing (a new file), whose new values keep
    // the converter's form.
    SignZones FileSignZones();
    // Add mode reads none of the file's records into the work file: the
    // load reads the first kSignZoneRecords into a work file of their own
    // first, kept here for FileSignZones; the file goes at ResetData and
    // with the document.
    void KeepSignZoneSample(const std::string& path);
    // How many of the file's first records tell its sign zones.
    static constexpr uint32_t kSignZoneRecords = 1000;
    // Marks the current record deleted (or takes the mark away again).
    int DeleteCurrentRecord();
    // Indexed files: the record's key from its cells; the current (new or
    // changed) record placed at its key position. Relative files likewise
    // by its relative record number. 0, 102, 103, 108, 110 or a work-file code.
    int BuildRecordKey(ClRecord& record);
    int PlaceIndexedRecord();
    int PlaceRelativeRecord();
    void CheckKeyPositions();
    void MarkKeyItems();
    int keysValid = 0;

    void CountChanges(int* updated, int* added, int* deleted, int* inserted) const;
    int CountLiveRecords() const;
    // Writes every changed record of the held window back into the work file.
    int SaveData();

    // trace, when given, names the caller's step: it is appended to the box
    // of a failed rebuild, and a failure the save itself did not show is
    // shown with it (a negative result as file-access group 72).
    int DataFileSave(const std::string& trace = "");
    int DataFileSaveBin();
    int DataFileSaveCob();
    int DataFileSaveAnother();
    int DataFileSaveAnotherBin();
    int DataFileSaveAnotherCob();
    int TestcaseSave(int saveSelection, int transfer);
    // Ends the access to the data file that choosing it left open, writing
    // nothing: the plain-file reader is closed, or the record-access
    // library's open file released. 0 or a negative record-access code.
    int ReleaseDataFile(const std::string& workPath);

    // Catalogue message group*1000+|code| followed by text: group 72 in a
    // box captioned "COBOL file access" with the exclamation icon, other
    // groups with the application's caption and no icon. -99: the record-
    // access library's own text, already in the message buffer.
    void ShowFileAccessError(int group, int code, const std::string& text);
    // The message of an editor result number (box or status bar) with a
    // trace text appended; 1 shown or deliberately not shown, 0 empty text.
    int ShowError(int number, const std::string& trace = "");
    // 1 when the data file's folder has room for count more records (or the
    // room cannot be told), 0 after message 20040.
    int CheckDiskSpace(int64_t count);
    // Writes a probe file as large as the work file will grow (kind 2 copy,
    // 8 add) under a name of its own in the work folder, and removes it:
    // 0, 502, 505; 503 when the work file cannot be read whole.
    int ProbeWorkFileSpace(int kind);
    int OpenWorkFile(const std::string& path);
    // The recent files 1-5 as File-menu entries.
    int UpdateFileMenu();
    static std::string ShortenPath(const std::string& folder, const std::string& file);
    static std::string EscapeAmpersand(const std::string& text);
    int TermAnalyzeTable();
    // A conversion or navigation message in the status bar (pane 4);
    // 1 shown, 0 when the text is empty.
    int ShowConvError(int number);
    // Relative files: the number of the last record not deleted, else 0.
    int GetLastRelativeNo() const;
    unsigned relativeCountAtOpen = 0;

  private:
    std::string UpdateFilePath(char last) const;
    int WriteCob(uint8_t flags, int changedOnly, int count, const std::string& updatePath,
                 int32_t* failures);
    int BuildCob(uint8_t flags, int count, bool withKeys, const std::string& target,
                 const std::string& source, int32_t* failures);
    void ShowCobolFailure(int result, int32_t failures);
    int ReplaceWithBackup(const std::string& target);
    // The ".bak" the record-access library writes before it changes the data file.
    std::string CobolBackupPath() const;
    // A write of the record-access library let go of the data file since
    // it was opened (until the document is reset).
    bool dataFileLetGo_ = false;
    // The caller's trace while DataFileSave runs, and the failure boxes
    // and status-bar messages shown so far.
    std::string saveTrace_;
    unsigned failuresShown_ = 0;
    SignZones signZones_ = SignZones::kUnknown;
    bool signZonesRead_ = false;  // the work file was read for them
    std::string signZoneSample_;  // Add mode: the file's first records
    // The zones the sample's values are in, counted over the items of labels.
    SignZones SampleSignZones(const ClLabelList& over);

    const TextMetrics* metrics_ = nullptr;
    int charWidth_ = 0;
    int lineHeight_ = 12;
    int recordViewColumns_[5] = {};
    int gridWidth_ = 0;
    intptr_t converterProcess_ = 0;
    bool settingsLoaded_ = false;
    PrinterDeviceMode printerDeviceMode_;
    bool printerModeAsked_ = false;
    FrameServices ownFrame_;
    FrameServices* frame_;
    tagDATAFILE_INF* ctx_ = nullptr;
    // The context and the areas it points to, each from the work-area
    // library with its handle; returned when the document goes.
    struct Area {
        int32_t handle;
        void* area;
    };
    std::vector<Area> areas_;
};

}  // namespace editor
