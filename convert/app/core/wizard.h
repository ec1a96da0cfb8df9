// The conversion wizard without its windows: the data of its five pages, the
// moves of a job into the pages and back, the file pages' enabling rules and
// checks, the derived names, the key texts and the step caption.
//
// Pages: 0 common information, 1 layout, 2 input file, 3 output file,
// 4 other information. Names inside the job's default folder are kept
// relative to it; "inside" compares exactly (file names are case-sensitive).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "convcore/convinfo.h"

namespace recshift {

inline constexpr int kWizardPages = 5;

// A choice list: rows of a name and a code, ended by an empty name.
struct ChoiceRow {
    const char* name;
    int32_t code;
};
extern const ChoiceRow kGeneralCodes[];
extern const ChoiceRow kXmlCodes[];
extern const ChoiceRow kFileTypes[];
extern const ChoiceRow kNewLineCodes[];
// The row of code in list (-1 when absent) and the code of a row (the first
// row's for -1).
int ChoiceIndex(const ChoiceRow* list, int32_t code);
int32_t ChoiceCode(const ChoiceRow* list, int index);

struct InitPage {
    int mode = 0;        // 0 data file conversion, 1 text conversion
    std::string folder;  // default folder
};

struct LayoutPage {
    std::string fileName;
    HVCondList* conds = nullptr;  // owned by the page
    int layoutCount = 0;
    bool inLengthsDiffer = false, outLengthsDiffer = false;
    int inLength = 0, outLength = 0;
    int inDataType = 0, outDataType = 0;
};

// The record length the file pages accept while its edit is enabled.
constexpr int kMinRecordLength = 1;
constexpr int kMaxRecordLength = 32767;

struct FilePage {
    bool isInput = true;
    int recordForm = 0;  // 0 fixed, 1 variable
    int32_t code = 0;    // code system of the list (Unicode is 4)
    int32_t fileType = 0;
    int32_t newLine = 0;  // 0 none, 1 CR+LF, 2 LF
    int unicodeForm = 0;  // 0 UCS-2, 1 UTF-8
    int byteOrder = 0;    // 0 big, 1 little
    HVFileKey keys[HV_MAX_KEYS]{};
    bool noSignature = false;
    std::string codePage;  // code page number (or the job's code name)
    std::string fileName;
    bool tapeUse = false;
    std::string tapeDrive;
    int tapeNumber = 0;
    int recordLength = 0;  // -1: the edit holds no number
    bool fileNameSet = false;
    bool csvQuoteDoubling = false, csvNull = false, csvLabel = false;
    uint8_t csvDelimiter = 0, csvQuote = 0;
    std::string xmlTemplate;
    bool stdTemplate = false;
    int dataType = 0;
    const ChoiceRow* codes = kGeneralCodes;
};

struct OtherPage {
    int errLimit = 0;
    bool continueOnErrors = false;
    std::string substitute1, substitute2;
    std::string cvTable, errFile;
    bool tranzo = false;
    bool noConv = false;
    bool dontOutputErrors = true;  // box 1076
    bool outputErrors = false;     // box 1075
};

struct WizardData {
    InitPage init;
    LayoutPage layout;
    FilePage in, out;
    OtherPage other;
    bool linked = false;
    int direction = 0;  // 1 after Next or Finish, 0 after Back
    // What the job held that no page shows; Finish keeps it unless the code
    // systems were changed.
    int32_t jobCodeMode = 0;
    int32_t jobInCode = -1, jobOutCode = -1;
    std::string inIconvKey, outIconvKey;
    WizardData() { out.isInput = false; }
    ~WizardData();
    WizardData(const WizardData&) = delete;
    WizardData& operator=(const WizardData&) = delete;
};

// Fills the pages from the job (a deep copy of its conditions).
void JobToWizard(const HVConvInfo& job, WizardData& wizard);
// Rebuilds the job from the pages; 0, or the layout reader's failure (the job
// is then left cleared). The conditions move from the wizard to the job.
int WizardToJob(WizardData& wizard, HVConvInfo& job, void* owner);

// The job block's code for a page's code system and Unicode choices, and back.
int32_t StoreCode(const FilePage& page);
void LoadCode(int32_t code, FilePage& page);

// "Conversion Wizard - Step %d of %d" and the buttons offered on page index.
std::string StepCaption(int index, int count);
struct StepButtons {
    bool back, next, finish;
};
StepButtons StepButtonsFor(int index, int count, bool linked);

// Which controls of a file page are enabled.
struct FileEnabling {
    bool fixed = true, variable = true, codePage = false, keyInfo = false, fileType = false;
    bool newLine = false, recordLength = false, unicodeGroup = false, codeLabel = false;
    bool ucs2 = false, utf8 = false, endian = false, big = false, little = false;
    bool noSignature = false, browse = true;
    bool csvDetails = false, xmlInfo = false, layoutLength = false;
};
// Applies the enabling rules after a change; they may also change choices
// (Variable checked, UTF-8 or UCS-2 chosen, the new-line code).
FileEnabling ApplyEnablingRules(FilePage& page, const WizardData& wizard);
// The page's activation: title line, derived output name, record form
// defaults and the buttons a data type offers; then the enabling rules.
struct FileActivation {
    std::string title;         // static 1001
    std::string layoutLength;  // static 1019
    FileEnabling enabling;
};
FileActivation ActivateFilePage(FilePage& page, WizardData& wizard);

// The output name proposed for an input name and a data type (IN.csv,
// ".out" for a wildcard input) and the error file name (IN.err, Recshift.err).
std::string DeriveOutputName(const std::string& inputName, int dataType);
std::string DeriveErrorFile(const std::string& inputName);

// A path made relative to folder when it lies inside it (an exact prefix
// comparison); else unchanged.
std::string RelativeToFolder(const std::string& path, const std::string& folder);

// Checks of leaving a file page forward, in order: the message to show (a
// string id of the program's table, or a converter message number when
// converter is set) and the control to focus; id 0 when the page may be left.
struct PageRefusal {
    PageRefusal(int id = 0, bool converter = false, int control = 0, std::string text = {})
        : id(id), converter(converter), control(control), text(std::move(text)) {}
    int id;
    bool converter;
    int control;
    std::string text;  // the message, when it is not id's text as it stands
};
PageRefusal CheckFilePage(FilePage& page, const FileEnabling& enabling, const WizardData& wizard,
                          bool cobolInstalled);
// Leaving in either direction: the error file derived on the output page and
// the values of disabled controls cleared.
void LeaveFilePage(FilePage& page, const FileEnabling& enabling, WizardData& wizard);

// Key texts of the key dialog: "1,8/20,4" (";" read as "," and "/" by turns).
std::string FormatKey(const HVFileKey& key);
bool ParseKeyText(const std::string& text, int recordLength, HVFileKey* key);

// Activation of the other-information page: limit 100 for 0, and whether the
// same-code box is enabled (its flag cleared while it is not).
bool ActivateOtherPage(WizardData& wizard);

}  // namespace recshift
