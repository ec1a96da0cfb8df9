/*
 * Carries conversion settings between a job and the wizard's page data and applies the rules of
 * each page on entry and exit. JobToWizard fills WizardData and WizardToJob writes it back. For a
 * file page, ActivateFilePage sets defaults and yields the FileEnabling that CheckFilePage and
 * LeaveFilePage then take, so that result has to match the page's current fields. The output page
 * also depends on the input page's file name and on the lengths and layout count found by the
 * layout page.
 */
#include "wizard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "platform/path.h"
#include "resstr.h"

namespace recshift {

// The lists end at the empty name, since code 0 is a valid choice. Unicode is a single entry here;
// byte order and UTF-8 are kept in separate page fields, which LoadCode and StoreCode translate.
const ChoiceRow kGeneralCodes[] = {{"ASCII", 0},   {"EBCDIC", 2},    {"Unicode", 4},
                                   {"Latin1", 10}, {"CodePage", 11}, {"", 0}};
const ChoiceRow kXmlCodes[] = {{"ASCII", 0}, {"Unicode", 4}, {"Latin1", 10}, {"", 0}};
const ChoiceRow kFileTypes[] = {{"Binary or Text file", 0},         {"Marvolt Sequential file", 1},
                                {"Marvolt LineSequential file", 4}, {"Marvolt Relative file", 2},
                                {"Marvolt Index file", 3},          {"", 0}};
const ChoiceRow kNewLineCodes[] = {
    {"No", 0}, {"New line code (CR+LF)", 1}, {"New line code (LF)", 2}, {"", 0}};

// Gives -1 for a code that is not in the list, which ChoiceCode in turn maps to the first row.
int ChoiceIndex(const ChoiceRow* list, int32_t code) {
    for (int i = 0; list[i].name[0] != '\0'; ++i) {
        if (list[i].code == code) return i;
    }
    return -1;
}

// There is no upper check: index must lie within the list.
int32_t ChoiceCode(const ChoiceRow* list, int index) {
    return index < 0 ? list[0].code : list[index].code;
}

// The wizard owns its condition list until WizardToJob moves it into the job and leaves null here.
WizardData::~WizardData() {
    HVCondListFree(layout.conds);
}

namespace {

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// The name up to its extension's dot (a dot inside a folder name is not one).
std::string Stem(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    // "data.d/in" has its last dot before the slash and is returned whole, while "data.d/in.txt"
    // gives "data.d/in".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// Any count other than 2 shows the first byte alone.
std::string Hex(const uint8_t* bytes, int count) {
    char text[8];
    if (count == 2) {
        std::snprintf(text, sizeof text, "%02X%02X", bytes[0], bytes[1]);
    } else {
        std::snprintf(text, sizeof text, "%02X", bytes[0]);
    }
    return text;
}

// Up to two bytes of hexadecimal text; empty or unreadable text gives zeros.
void HexToBytes(const std::string& text, uint8_t* bytes) {
    // Cleared first, so that empty or unreadable text leaves no earlier substitute in the job.
    bytes[0] = bytes[1] = 0;
    if (text.empty()) return;
    unsigned char out[2] = {0, 0};
    int32_t count = 2;
    if (HVHexToBytes(text.c_str(), &count, out) == 1) {
        bytes[0] = out[0];
        bytes[1] = out[1];
    }
}

bool IsUnicodeCode(int32_t code) {
    return code == 4 || code == 7 || code == 8 || code == 9;
}

// Loads one side of the job. Tape settings are taken over for input only, and keys only for an
// indexed output file.
void FileToPage(const HVFileDef& def, FilePage& page, bool output) {
    LoadCode(def.code, page);
    page.fileType = def.fileType;
    page.newLine = def.delimiter;
    page.recordForm = def.recordAttr;
    page.fileName = def.fileName;
    page.codePage = def.codeName;
    page.recordLength = def.recordLength;
    page.csvDelimiter = def.csvSeparator;
    page.csvQuote = def.csvQuote;
    page.csvQuoteDoubling = def.quoteDoubling != 0;
    page.csvNull = def.csvNull != 0;
    page.csvLabel = def.csvLabel != 0;
    page.dataType = def.dataType;
    if (!output && def.tapeUse) {
        page.tapeUse = true;
        page.tapeDrive = def.tapeDrive;
        page.tapeNumber = def.tapeFileNumber;
    }
    // Keys from an earlier load must not survive when the file is not an indexed output.
    std::memset(page.keys, 0, sizeof page.keys);
    if (output && def.fileType == HV_FTYPE_IDX) std::memcpy(page.keys, def.keys, sizeof page.keys);
}

// Writes only what applies to every job. Data type, CSV, tape and key settings are added by
// WizardToJob where its conditions allow them.
void PageToFile(const FilePage& page, HVFileDef& def) {
    def.code = StoreCode(page);
    def.fileType = page.fileType;
    def.delimiter = page.newLine;
    def.recordAttr = page.recordForm;
    HVCopyText(def.fileName, sizeof def.fileName, page.fileName.c_str());
    HVCopyText(def.codeName, sizeof def.codeName, page.codePage.c_str());
    def.recordLength = page.recordLength;
}

// The heading flag is stored only when heading permits it, whatever the page holds.
void CsvToFile(const FilePage& page, HVFileDef& def, bool heading) {
    def.csvSeparator = page.csvDelimiter;
    def.csvQuote = page.csvQuote;
    def.quoteDoubling = page.csvQuoteDoubling ? 1 : 0;
    def.csvNull = page.csvNull ? 1 : 0;
    def.csvLabel = heading && page.csvLabel ? 1 : 0;
}

}  // namespace

// Combines the page's Unicode choice with its file type into the stored code; any other code
// passes through unchanged. A plain file can have all three forms, a line sequential file is UTF-8
// or little endian whatever byteOrder says, and the remaining types ignore the UTF-8 choice.
int32_t StoreCode(const FilePage& page) {
    if (page.code != HV_CODE_UCS) return page.code;
    const bool utf8 = page.unicodeForm == 1;
    const bool little = page.byteOrder == 1;
    switch (page.fileType) {
        case HV_FTYPE_BINARY:
            return utf8 ? HV_CODE_UTF8 : little ? HV_CODE_UCSL : HV_CODE_UCSB;
        case HV_FTYPE_LSQ:
            return utf8 ? HV_CODE_UTF8 : HV_CODE_UCSL;
        default:
            return little ? HV_CODE_UCSL : HV_CODE_UCSB;
    }
}

// The reverse of StoreCode, except that HV_CODE_UCS is read as little endian and therefore comes
// back from StoreCode as HV_CODE_UCSL. UTF-8 leaves byteOrder as it was.
void LoadCode(int32_t code, FilePage& page) {
    switch (code) {
        case HV_CODE_UCSB:
            page.code = HV_CODE_UCS, page.unicodeForm = 0, page.byteOrder = 0;
            break;
        case HV_CODE_UCS:
        case HV_CODE_UCSL:
            page.code = HV_CODE_UCS, page.unicodeForm = 0, page.byteOrder = 1;
            break;
        case HV_CODE_UTF8:
            page.code = HV_CODE_UCS, page.unicodeForm = 1;
            break;
        default:
            page.code = code;
            break;
    }
}

// Copies everything, the condition list included, so that the wizard can be changed or dropped
// without affecting the job.
void JobToWizard(const HVConvInfo& job, WizardData& w) {
    w.init.mode = job.fileMode;
    w.init.folder = job.currentDir;
    w.layout.fileName = job.layoutFile;
    // The wizard may still hold the list of an earlier load.
    HVCondListFree(w.layout.conds);
    w.layout.conds = nullptr;
    if (job.conds != nullptr) w.layout.conds = HVCondListCopy(HVCondListCreate(), job.conds);
    w.layout.inDataType = job.in.dataType;
    w.layout.outDataType = job.out.dataType;
    FileToPage(job.in, w.in, false);
    FileToPage(job.out, w.out, true);
    w.in.codes = job.in.dataType == HV_DTYPE_XML ? kXmlCodes : kGeneralCodes;
    w.out.codes = job.out.dataType == HV_DTYPE_XML ? kXmlCodes : kGeneralCodes;
    w.out.noSignature = job.omitSig != 0;
    w.out.xmlTemplate = job.xmlTemplate;
    w.out.stdTemplate = job.stdTemplate != 0;
    // The code systems and iconv keys as loaded are kept beside the page fields, so that
    // WizardToJob can tell whether the user changed a code system.
    w.jobCodeMode = job.codeMode;
    w.jobInCode = job.in.code;
    w.jobOutCode = job.out.code;
    w.inIconvKey = job.in.iconvKey;
    w.outIconvKey = job.out.iconvKey;
    w.other.tranzo = job.codeMode == 1;
    w.other.cvTable = job.cvTable;
    w.other.errFile = job.errFile;
    w.other.errLimit = job.errMax;
    w.other.continueOnErrors = job.nonStop != 0;
    // Decides how much of the substitute is shown: bytes 0x30, 0x00 become "3000" for these output
    // codes and "30" for others, and two zero bytes become an empty text.
    const bool wide = job.out.code == 7 || job.out.code == 8 || job.out.code == 9;
    w.other.substitute1 =
        job.amend1[0] == 0 && job.amend1[1] == 0 ? "" : Hex(job.amend1, wide ? 2 : 1);
    w.other.substitute2 = job.amend2[0] == 0 ? "" : Hex(job.amend2, 2);
    w.other.noConv = job.noConv != 0;
    w.other.outputErrors = job.outputLimit == 1;
    w.other.dontOutputErrors = job.outputLimit != 1;
}

// Rebuilds the job from scratch and returns 0, or the layout reader's error. On an error the
// wizard still owns its conditions, because they are moved only near the end.
int WizardToJob(WizardData& w, HVConvInfo& job, void* owner) {
    const bool data = w.init.mode == 0;
    // The fields stored before the layout is read; a failed read ends the
    // store after them, the fields below staying cleared.
    auto storeHead = [&] {
        HVFreeConvInfo(&job);
        job.fileMode = w.init.mode;
        HVCopyText(job.currentDir, sizeof job.currentDir, w.init.folder.c_str());
        HVCopyText(job.layoutFile, sizeof job.layoutFile, w.layout.fileName.c_str());
    };
    storeHead();
    // Text conversion reads no layout file, even if a name is set.
    if (data && !w.layout.fileName.empty()) {
        const int r = HVReadLayoutFile(owner, job.layoutFile, &job.mlayout);
        if (r != 0) {
            // Run again to free whatever the failed read left in the job and to restore the head
            // fields.
            storeHead();
            return r;
        }
    }
    if (data) job.in.dataType = w.layout.inDataType;
    job.out.dataType = data ? w.layout.outDataType : 0;
    // With several layouts no CSV heading is stored on either side.
    const bool single = w.layout.layoutCount <= 1;
    // Input.
    PageToFile(w.in, job.in);
    if (data && job.in.dataType == HV_DTYPE_CSV) CsvToFile(w.in, job.in, single);
    if (w.in.tapeUse) {
        job.in.tapeUse = 1;
        HVCopyText(job.in.tapeDrive, sizeof job.in.tapeDrive, w.in.tapeDrive.c_str());
        job.in.tapeFileNumber = w.in.tapeNumber;
    }
    // Output.
    PageToFile(w.out, job.out);
    // The signature choice is kept only for Unicode output to a plain file, and never for the Data
    // type in data mode. In other cases omitSig keeps its cleared value.
    if (w.out.code == HV_CODE_UCS && IsUnicodeCode(job.out.code) &&
        job.out.fileType == HV_FTYPE_BINARY &&
        (!data || job.out.dataType == HV_DTYPE_CSV || job.out.dataType == HV_DTYPE_XML)) {
        job.omitSig = w.out.noSignature ? 1 : 0;
    }
    if (data && job.out.dataType == HV_DTYPE_CSV) CsvToFile(w.out, job.out, single);
    if (data && job.out.dataType == HV_DTYPE_XML) {
        HVCopyText(job.xmlTemplate, sizeof job.xmlTemplate, w.out.xmlTemplate.c_str());
        job.stdTemplate = w.out.stdTemplate ? 1 : 0;
    }
    if (job.out.fileType == HV_FTYPE_IDX)
        std::memcpy(job.out.keys, w.out.keys, sizeof job.out.keys);
    // Code conversion: a job that converts by iconv keys keeps them while
    // neither code system was changed.
    if (w.jobCodeMode == 1 && !w.inIconvKey.empty() && !w.outIconvKey.empty() &&
        job.in.code == w.jobInCode && job.out.code == w.jobOutCode) {
        // Both codes were set by PageToFile above, so the comparison sees what the pages hold now.
        job.codeMode = 1;
        HVCopyText(job.in.iconvKey, sizeof job.in.iconvKey, w.inIconvKey.c_str());
        HVCopyText(job.out.iconvKey, sizeof job.out.iconvKey, w.outIconvKey.c_str());
    } else {
        auto pageCode = [](int32_t c) { return c == HV_CODE_LATIN1 || c == HV_CODE_CODEPAGE; };
        // Latin1 or a code page on either side selects mode 3; ASCII to EBCDIC, for example, gives
        // mode 0.
        job.codeMode = pageCode(job.in.code) || pageCode(job.out.code) ? 3 : 0;
    }
    // Other information.
    HVCopyText(job.cvTable, sizeof job.cvTable, w.other.cvTable.c_str());
    HVCopyText(job.errFile, sizeof job.errFile, w.other.errFile.c_str());
    job.errMax = w.other.errLimit;
    job.nonStop = w.other.continueOnErrors ? 1 : 0;
    HexToBytes(w.other.substitute1, job.amend1);
    // The two-byte substitute has no control of its own: it passes through.
    HexToBytes(w.other.substitute2, job.amend2);
    job.noConv = w.other.noConv ? 1 : 0;
    // Ownership moves to the job here. Without the null below, the list would be freed twice.
    job.conds = w.layout.conds;
    w.layout.conds = nullptr;
    job.outputLimit = w.other.outputErrors ? 1 : 0;
    return 0;
}

// index counts from 0: index 0 of 6 gives "Step 1 of 6".
std::string StepCaption(int index, int count) {
    char text[80];
    std::snprintf(text, sizeof text, "Conversion Wizard - Step %d of %d", index + 1, count);
    return text;
}

// The order of the tests settles overlaps: index 0 comes first even when count is 1, and the last
// page comes before the special case for a linked job at index 3.
StepButtons StepButtonsFor(int index, int count, bool linked) {
    if (index == 0) return {false, true, false};
    if (index + 1 == count) return {true, false, true};
    if (index == 3 && linked) return {false, true, false};
    return {true, true, false};
}

// Works out which controls are usable and also corrects page fields that the rules leave no choice
// about, such as recordForm. It must therefore run again after any change to code, file type,
// record form or Unicode form.
FileEnabling ApplyEnablingRules(FilePage& p, const WizardData& w) {
    FileEnabling e;
    const bool dataMode = w.init.mode == 0;
    const bool dataType = p.dataType == HV_DTYPE_DATA;
    // Several layouts matter only for the Data type; in CSV and XML the branches that depend on
    // multi do not apply.
    const bool multi = w.layout.layoutCount > 1 && dataType;
    const bool differ = p.isInput ? w.layout.inLengthsDiffer : w.layout.outLengthsDiffer;
    // 1.
    e.fixed = e.variable = true;
    e.codePage = p.code == HV_CODE_CODEPAGE;
    e.keyInfo = !p.isInput && dataMode && dataType && p.fileType == HV_FTYPE_IDX;
    const bool ebcdicLike =
        p.code == HV_CODE_KVF || p.code == HV_CODE_NAMED || p.code == HV_CODE_KVFA;
    if (ebcdicLike) {
        // 2. and 3.
        if (p.code == HV_CODE_KVF && dataMode && dataType) {
            e.fileType = true;
        } else {
            e.fileType = false;
            e.keyInfo = false;
        }
        // 5. (several layouts of another data type than Data: both stay enabled)
        if (w.layout.layoutCount <= 1) {
            // A plain file in this code with a single layout is held to fixed records.
            if (p.code == HV_CODE_KVF && dataMode && p.fileType == HV_FTYPE_BINARY) {
                p.recordForm = 0;
                e.variable = false;
            }
        } else if (multi && differ) {
            // Layouts of different lengths force variable records. CheckFilePage demands a
            // delimiter for those in a plain file, and the CR+LF set here meets it.
            e.fixed = false;
            p.recordForm = 1;
            p.newLine = HV_RDLM_CRLF;
        } else if (multi && p.fileType == HV_FTYPE_BINARY) {
            p.recordForm = 0;
            e.variable = false;
        }
        e.newLine = false;
        e.recordLength = true;
        e.unicodeGroup = e.noSignature = false;
    } else {
        // 4.
        e.fileType = dataMode && dataType;
        // Reads recordForm, so it gives a different answer once that field changes. Delimited
        // variable records of a plain file switch the record length off; a fixed input record or
        // another file type switches the new line code off.
        auto recordRules = [&]() {
            e.variable = true;
            e.recordLength = true;
            if (p.fileType != HV_FTYPE_BINARY || (p.isInput && p.recordForm == 0)) {
                e.newLine = false;
            } else {
                e.newLine = true;
                if (p.recordForm == 1) e.recordLength = false;
            }
        };
        recordRules();
        if (p.code == HV_CODE_UCS) {
            // 6.
            e.unicodeGroup = true;
            // Text conversion, CSV and plain Data files offer both UCS2 and UTF-8; byte order can
            // be chosen only while UTF-8 is not selected.
            if (!dataMode || p.dataType == HV_DTYPE_CSV ||
                (dataType && p.fileType == HV_FTYPE_BINARY)) {
                e.codeLabel = e.ucs2 = e.utf8 = true;
                e.endian = e.big = e.little = p.unicodeForm == 0;
                e.noSignature = !dataMode || p.dataType == HV_DTYPE_CSV;
            } else if (p.dataType == HV_DTYPE_XML) {
                // XML leaves no choice but UTF-8.
                p.unicodeForm = 1;
                e.codeLabel = e.utf8 = true;
                e.noSignature = true;
            } else if (p.fileType == HV_FTYPE_LSQ) {
                if (p.isInput) {
                    e.unicodeGroup = false;
                } else {
                    e.codeLabel = e.ucs2 = e.utf8 = true;
                }
            } else {
                // The remaining file types hold UCS2 only, so just the byte order is open.
                p.unicodeForm = 0;
                e.endian = e.big = e.little = true;
            }
        }
        if (multi) {
            if (differ) {
                e.fixed = false;
                p.recordForm = 1;
            }
            // Needed a second time because recordForm may just have become 1. For a plain input
            // file that was fixed, the new line code is now enabled and the record length
            // disabled.
            recordRules();
        }
    }
    if (!e.fileType) e.keyInfo = false;
    // 7.
    e.browse = !p.tapeUse;
    return e;
}

// Fills in missing values first and computes the enabling last, since the rules read the fields
// set here.
FileActivation ActivateFilePage(FilePage& p, WizardData& w) {
    FileActivation a;
    const bool dataMode = w.init.mode == 0;
    p.fileNameSet = false;
    static const char* const kTypes[] = {"Data", "CSV", "XML"};
    a.title = LoadResString(p.isInput ? IDS_INPUT_TITLE : IDS_OUTPUT_TITLE);
    if (dataMode)
        a.title +=
            std::string("Format: ") + kTypes[p.dataType >= 0 && p.dataType <= 2 ? p.dataType : 0];
    if (p.dataType == HV_DTYPE_CSV && p.csvDelimiter == 0) p.csvDelimiter = ',';
    if (dataMode && p.dataType == HV_DTYPE_DATA) {
        const int length = p.isInput ? w.layout.inLength : w.layout.outLength;
        const bool differ = p.isInput ? w.layout.inLengthsDiffer : w.layout.outLengthsDiffer;
        a.layoutLength = std::to_string(length) + (differ ? "(Multi)" : "");
        // The layout's length is only a default: a record length that is already set stays.
        if (p.recordLength == 0) p.recordLength = length;
    }
    // Still no length, as with CSV or text conversion, so records are taken as delimited: CR+LF
    // for codes 0 and 4, LF for 1 and 5. Other codes keep their settings.
    if (p.recordLength == 0) {
        if (p.code == 0 || p.code == 4) p.recordForm = 1, p.newLine = HV_RDLM_CRLF;
        if (p.code == 1 || p.code == 5) p.recordForm = 1, p.newLine = HV_RDLM_LF;
    }
    // An existing output name is never replaced; fileNameSet records that this one was derived.
    if (!p.isInput && p.fileName.empty()) {
        p.fileName = DeriveOutputName(w.in.fileName, p.dataType);
        p.fileNameSet = true;
    }
    // Must precede ApplyEnablingRules, which reads the file type: only Data files can be anything
    // but plain.
    if (!dataMode || p.dataType != HV_DTYPE_DATA) p.fileType = HV_FTYPE_BINARY;
    a.enabling = ApplyEnablingRules(p, w);
    a.enabling.csvDetails = dataMode && p.dataType == HV_DTYPE_CSV;
    a.enabling.xmlInfo = dataMode && !p.isInput && p.dataType == HV_DTYPE_XML;
    a.enabling.layoutLength = dataMode && p.dataType == HV_DTYPE_DATA;
    return a;
}

// "in/ORDER.dat" gives "in/ORDER.csv" for CSV. An input with * or ? names no single file, so only
// the extension is returned.
std::string DeriveOutputName(const std::string& input, int dataType) {
    const char* ext = dataType == HV_DTYPE_CSV   ? ".csv"
                      : dataType == HV_DTYPE_XML ? ".xml"
                                                 : ".out";
    return HasWildcard(input) ? std::string(ext) : Stem(input) + ext;
}

std::string DeriveErrorFile(const std::string& input) {
    return HasWildcard(input) ? std::string("Recshift.err") : Stem(input) + ".err";
}

// The slash added to the folder keeps "/data" from matching "/database/a". "/data/in/a" becomes
// "in/a", while a path outside the folder, or one equal to it, is returned unchanged.
std::string RelativeToFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return path;
    std::string prefix = folder;
    if (prefix.back() != '/') prefix += '/';
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
        return path.substr(prefix.size());
    }
    return path;
}

namespace {

// Works on the text alone, without the file system: "./a.txt" in folder "/data" and "/data/a.txt"
// both give "/data/a.txt", but links are not followed.
std::string Resolved(const std::string& name, const std::string& folder) {
    std::filesystem::path p = name;
    if (p.is_relative() && !folder.empty()) p = std::filesystem::path(folder) / p;
    return p.lexically_normal().string();
}

}  // namespace

// Returns the first refusal found, or an empty one when the page may be left. It also changes the
// page, clearing the record length of delimited plain records.
PageRefusal CheckFilePage(FilePage& p, const FileEnabling& e, const WizardData& w,
                          bool cobolInstalled) {
    const bool tape = w.in.tapeUse;
    if (p.fileName.empty() && !tape) return {IDS_NO_FILE_NAME, false, 1044};
    if (!p.isInput && !tape &&
        Resolved(p.fileName, w.init.folder) == Resolved(w.in.fileName, w.init.folder)) {
        return {IDS_SAME_NAME, false, 1044};
    }
    if (p.isInput && p.tapeUse) {
        if (p.tapeDrive.empty()) return {IDS_NO_DRIVE, false, 1068};
        // On tape either a name or a file number is enough.
        if (p.fileName.empty() && p.tapeNumber == 0) return {IDS_NO_FILE_NAME, false, 1044};
    }
    // The record length counts while its edit is enabled, unless delimited
    // records of a plain file leave it without use.
    bool lengthInForce = e.recordLength;
    if (p.fileType == HV_FTYPE_BINARY && p.recordForm == 1) {
        if (p.newLine != HV_RDLM_CRLF && p.newLine != HV_RDLM_LF) {
            return {IDS_VARIABLE_NEEDS_DELIMITER, false, 1046};
        }
        p.recordLength = 0;
        lengthInForce = false;
    }
    if (p.fileType != HV_FTYPE_BINARY && !cobolInstalled) return {IDS_NO_COBOL, false, 1045};
    if (e.codePage) {
        if (p.codePage.empty()) return {251, true, 1085};
        // The job keeps the number in 8 characters.
        bool digits = p.codePage.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || p.codePage.size() > 8 ||
            std::strtoull(p.codePage.c_str(), nullptr, 10) > 4294967295ULL) {
            return {252, true, 1085};
        }
    }
    // The limits are put into the message here, so the text always names the range that was
    // tested.
    if (lengthInForce && (p.recordLength < kMinRecordLength || p.recordLength > kMaxRecordLength)) {
        return {IDS_INT_RANGE, false, 1051,
                FormatResString(IDS_INT_RANGE, {std::to_string(kMinRecordLength),
                                                std::to_string(kMaxRecordLength)})};
    }
    return {};
}

// Clears the value of each disabled control, so that a setting from an earlier choice does not
// reach the job. To be called after CheckFilePage has accepted the page.
void LeaveFilePage(FilePage& p, const FileEnabling& e, WizardData& w) {
    if (!p.isInput && w.in.fileNameSet) w.other.errFile = DeriveErrorFile(w.in.fileName);
    if (!e.codePage) p.codePage.clear();
    if (!e.fileType) p.fileType = 0;
    if (!e.newLine) p.newLine = 0;
    if (!e.recordLength) p.recordLength = 0;
}

// Parts end at the first position that is not positive. Positions 1 and 20 with lengths 8 and 4
// give "1,8/20,4".
std::string FormatKey(const HVFileKey& key) {
    std::string text;
    for (int i = 0; i < HV_KEY_PARTS && key.position[i] > 0; ++i) {
        if (i) text += '/';
        text += std::to_string(key.position[i]) + "," + std::to_string(key.length[i]);
    }
    return text;
}

// Writes to key only when the whole text is valid; on any error key keeps its old contents.
bool ParseKeyText(const std::string& source, int recordLength, HVFileKey* key) {
    std::string text = source;
    bool comma = true;
    // Semicolons stand in turn for a comma and a slash, so "1;8;20;4" is read as "1,8/20,4".
    for (char& c : text) {
        if (c == ';') {
            c = comma ? ',' : '/';
            comma = !comma;
        }
    }
    // Pieces between slashes; empty ones ("1,8/", "1,8//20,4") are skipped.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        std::string part =
            text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) parts.push_back(std::move(part));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.empty() || parts.size() >= HV_KEY_PARTS) return false;
    HVFileKey out{};
    auto number = [](const std::string& s, int32_t* value) {
        // At most five digits, so neither atoi nor the sum of position and length below can
        // overflow.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *value = std::atoi(s.c_str());
        return true;
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t c = parts[i].find(',');
        if (c == std::string::npos || parts[i].find(',', c + 1) != std::string::npos) return false;
        int32_t position = 0, length = 0;
        if (!number(parts[i].substr(0, c), &position) || !number(parts[i].substr(c + 1), &length))
            return false;
        // The part must end inside the record. With length 80, "77,4" ends at 80 and passes, while
        // "77,5" would end at 81 and is refused.
        if (position < 1 || position > recordLength || length < 1 ||
            position + length - 1 > recordLength)
            return false;
        out.position[i] = position;
        out.length[i] = length;
    }
    // The text says nothing about duplicates, so the flag of the existing key is carried over.
    out.duplicates = key->duplicates;
    *key = out;
    return true;
}

// Returns whether both pages have the same code system, comparing code page names as well where
// both use one. Switching conversion off is possible only then, so noConv is cleared otherwise. An
// error limit of 0 becomes 100.
bool ActivateOtherPage(WizardData& w) {
    if (w.other.errLimit == 0) w.other.errLimit = 100;
    bool same = w.in.code == w.out.code;
    if (same && w.in.code == HV_CODE_CODEPAGE) same = w.in.codePage == w.out.codePage;
    if (!same) w.other.noConv = false;
    return same;
}

}  // namespace recshift
