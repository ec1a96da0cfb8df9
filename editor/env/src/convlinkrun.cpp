/*
 * Runs the editor's imports and exports and reports the outcome in a LinkResult. The Check
 * functions turn a request's paths into a message number, or 0 when there is no objection;
 * CheckXmlLayoutFile also fills in the record length from an existing layout, so it belongs before
 * the import. CSV lines are converted here by CsvReader, while ImportXmlFile calls the engine
 * inside this process. Both imports back up the work file before they change it and put the backup
 * back when that change fails. StartExport saves the records and starts a separate converter, so
 * its files must outlive the call and their paths go back in the result.
 */
#include "env/convlinkrun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

#include "convcore/engine.h"
#include "editor/filestream.h"
#include "editor/fileutil.h"
#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "env/convlink.h"
#include "hvcommon/layfile.h"
#include "layanalyze/layanalyze.h"
#include "platform/module.h"
#include "setup/laydef.h"

namespace editor {

namespace {

constexpr int kImportLimit = 100000;
constexpr int kLineLimit = 32766;
constexpr const char kErrorFileName[] = "raldoimp.err";
// The CSV road's read and write failures, shown as 49011.
constexpr int kCsvFailed = -11;

// A file name of the local time in the pattern ("WT%Y%b%d%H%M%S.BWK").
std::string TimeName(const char* pattern) {
    // The name is only as fine as one second, so two calls within the same second give the same
    // name. The pattern's suffix keeps the backup and the CSV data file apart when both are named
    // in one import.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64] = {};
    std::strftime(name, sizeof name, pattern, &local);
    return name;
}

// The folder part of a path (up to the last separator), "" without one.
std::string FolderOf(const std::string& path) {
    // "/x/a.lay" gives "/x", and "/a.lay" gives "/" rather than an empty string, so a file
    // directly under the root still has a folder to check.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string WorkPath(CMainDoc& doc, const std::string& name) {
    return std::string(doc.Context()->workFolder) + "/" + name;
}

// Copies text into a fixed field of the engine's or converter's structures. Text longer than N - 1
// characters is cut, and the field ends in a zero byte either way.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%s", text.c_str());
}

// A warning by its catalogue number (group x 1000 + code).
void Warn(LinkResult* result, int number, bool showErrorFile = false) {
    // 49011 is split into group 49 and code 11.
    result->messages.push_back({number / 1000, number % 1000, kMessageWarning, showErrorFile});
}

// The error lines' message text without its number.
std::string ErrorText(int code) {
    // The remainder folds the code into one block of the catalogue: 5 and 405 both look up 60005.
    // A number without a text gives an empty string, so the error line is still written.
    const char* text = CatalogueText(60000 + code % 400);
    return text ? text : "";
}

// The work file back from the backup after a failed import: one rename over
// it, so a failed rename leaves the work file as it is and the backup whole.
void RestoreWorkFile(CMainDoc& doc, const std::string& backup, LinkResult* result) {
    // A successful rename also uses up the backup, so nothing is left to delete afterwards.
    if (RenameReplacing(backup, doc.workFile.GetWorkFileName())) {
        result->outcome = LinkOutcome::kFailed;
        return;
    }
    result->outcome = LinkOutcome::kRestoreFailed;
    result->keptBackup = backup;
    // The rename was refused: the user finds the records as they were
    // before the import under the backup's name.
    result->messages.push_back(
        {70, 54, kMessageError, false,
         "\nThe work file as it was before the import is kept as:\n" + backup});
}

// The CSV lines as records of the open layout, written to dataPath.
class CsvReader {
  public:
    // The document, the request and the error path are held by reference and must outlive the
    // reader.
    CsvReader(CMainDoc& doc, const LinkRequest& request, const std::string& errorPath)
        : doc_(doc), request_(request), errorPath_(errorPath) {}
    // 0 done; kCsvFailed; 302 memory.
    int Run(const std::string& dataPath, LinkResult* result);

  private:
    // One line into record; false when the error file cannot take a line.
    bool ConvertLine(const std::string& line, int lineNo, std::vector<unsigned char>& record,
                     LinkResult* result);

    CMainDoc& doc_;
    const LinkRequest& request_;
    const std::string& errorPath_;
    // Opened at the first refused value, so an import without errors creates no error file.
    std::FILE* errorFile_ = nullptr;
    // Scratch buffer for one field, sized once in Run and reused for the later lines.
    std::vector<char> field_;
};

// Walks the labels in layout order and gives the next CSV field to each one that takes part. A
// refused value is logged and skipped rather than ending the line, so one bad field does not cost
// the rest of the record.
bool CsvReader::ConvertLine(const std::string& line, int lineNo, std::vector<unsigned char>& record,
                            LinkResult* result) {
    tagDATAFILE_INF* ctx = doc_.Context();
    const int length = ctx->recordLength;
    SplitSettings split;
    split.delimiter = ',';
    split.quote = request_.quotes == 1 ? '"' : 0;
    split.doubledQuote = 1;
    split.pad = ' ';
    // Carries the position in the line from one SplitNextField call to the next, so the call must
    // be made once for each label that has a column.
    SplitState state;
    state.line = line.data();
    state.lineLength = static_cast<int>(line.size());
    state.output = field_.data();
    for (int n = 1; n <= doc_.labels.Count(); ++n) {
        const ClLabel& label = *doc_.labels.GetByNo(n);
        // These labels have no column in the CSV line. They are passed over before the split,
        // otherwise the following values would land one item too far along.
        if (!label.isDataItem || label.excluded ||
            (doc_.GetFileOrg() == ORG_RELATIVE && label.isRelativeNo))
            continue;
        SplitNextField(split, state);
        const std::string value(field_.data(), static_cast<size_t>(state.outputLength));
        ClSellData cell;
        if (const int e = SetItemValue(ctx, value.c_str(), label, cell)) {
            // Marks the import as having errors without failing it: the item keeps its bytes from
            // the initial record and the record is still written.
            result->errors = 1;
            if (!errorFile_) errorFile_ = std::fopen(errorPath_.c_str(), "w");
            if (errorFile_ && std::fprintf(errorFile_, "%.6d %30s %s\n", lineNo, label.name.c_str(),
                                           ErrorText(e).c_str()) < 0)
                return false;
            continue;
        }
        // A bit item goes through PutBitItem because the copy below moves whole bytes.
        if (label.IsBitItem()) {
            PutBitItem(label, cell, record.data());
        } else if (cell.GetOrgData() && label.byteOffset < length) {
            // Cuts a value that would run past the record: with a record of 20 bytes, an item at
            // offset 18 and a value of 5 bytes, 2 are copied.
            const int n = std::min(cell.GetOrgLength(), length - label.byteOffset);
            std::memcpy(record.data() + label.byteOffset, cell.GetOrgData(),
                        static_cast<size_t>(n));
        }
    }
    return true;
}

// Converts the whole CSV file into fixed-length records in dataPath and hands that file to the
// work file in one call at the end. A failure while reading or converting therefore comes before
// the work file is touched, and dataPath is removed on the failure paths once it has been created.
int CsvReader::Run(const std::string& dataPath, LinkResult* result) {
    tagDATAFILE_INF* ctx = doc_.Context();
    std::FILE* data = std::fopen(dataPath.c_str(), "wb");
    if (!data) return kCsvFailed;
    std::FILE* csv = std::fopen(request_.dataFilePath.c_str(), "r");
    if (!csv) {
        std::fclose(data);
        std::remove(dataPath.c_str());
        return kCsvFailed;
    }
    int rc = 0;
    // The buffers are allocated inside the try block, so running out of memory ends in the 302
    // result with the files closed.
    try {
        const int length = ctx->recordLength;
        std::vector<unsigned char> record(static_cast<size_t>(length) + 1, 0);
        const std::vector<unsigned char>& initial = doc_.workFile.InitialRecord();
        // The initial record is copied only as far as the record, the layout and the stored bytes
        // all reach; the max with 0 keeps a negative length from turning into a huge unsigned one.
        const size_t initialBytes = std::min<size_t>(
            {static_cast<size_t>(std::max(ctx->recordLength, 0)),
             static_cast<size_t>(std::max(ctx->layoutRecordLength, 0)), initial.size()});
        // Room for a whole line as one field, plus one byte.
        field_.assign(static_cast<size_t>(kLineLimit) + 1, 0);
        int lines = 0;
        // getline allocates and enlarges this buffer itself, so it is released with free once
        // after the loop.
        char* buffer = nullptr;
        size_t capacity = 0;
        ssize_t got = 0;
        while (rc == 0 && (got = ::getline(&buffer, &capacity, csv)) >= 0) {
            ++lines;
            // Lines beyond the limit are left out without an error. With 99998 records present,
            // two lines are taken and the third stops the loop; with 100000 present, lines falls
            // back to 0 and the import fails below.
            if (doc_.records.Count() + lines > kImportLimit) {
                --lines;
                break;
            }
            std::string line(buffer, static_cast<size_t>(got));
            // The line end is no part of the last field (CR LF as well).
            if (!line.empty() && line.back() == '\n') line.pop_back();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > static_cast<size_t>(kLineLimit)) line.resize(kLineLimit);
            // The record is rebuilt for each line, so an item that is skipped or refused does not
            // show the value of the line before.
            std::fill(record.begin(), record.end(), 0);
            std::copy_n(initial.begin(), initialBytes, record.begin());
            if (!ConvertLine(line, lines, record, result)) {
                rc = kCsvFailed;
                break;
            }
            if (std::fwrite(record.data(), 1, static_cast<size_t>(length), data) !=
                static_cast<size_t>(length))
                rc = kCsvFailed;
        }
        std::free(buffer);
        // getline returns -1 at the end of the file and on a read error alike; ferror tells the
        // two apart.
        if (rc == 0 && std::ferror(csv)) rc = kCsvFailed;
        // Buffered bytes may fail to reach the disk only at the close, so its result counts. The
        // close also has to come before ImportDataFile reads the file, and it stands before the rc
        // test so that it happens after a failure too.
        if (std::fclose(data) != 0 && rc == 0) rc = kCsvFailed;
        // Cleared so that the bad_alloc handler does not close the file a second time.
        data = nullptr;
        std::fclose(csv);
        csv = nullptr;
        if (errorFile_ && std::fclose(errorFile_) != 0 && rc == 0) rc = kCsvFailed;
        errorFile_ = nullptr;
        // An empty CSV file, or one with no room left for its first line, counts as a failure.
        if (rc == 0 && lines == 0) rc = kCsvFailed;
        if (rc != 0) {
            std::remove(dataPath.c_str());
            return rc;
        }
        if (doc_.workFile.ImportDataFile(request_.insertPosition, dataPath, 0) != 0) {
            std::remove(dataPath.c_str());
            return kCsvFailed;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        if (data) std::fclose(data);
        if (csv) std::fclose(csv);
        if (errorFile_) std::fclose(errorFile_);
        errorFile_ = nullptr;
        std::remove(dataPath.c_str());
        // The memory message is added here, which is why ImportCsvFile adds no warning of its own
        // for 302.
        result->messages.push_back({73, -3, kMessageError, false});
        return 302;
    }
}

// HVApi of the engine in the install folder over the request's files: the
// engine's result, or with *refusal set (a message number) when it cannot be
// called. The current folder is the install folder while it runs.
int RunEngine(HVApiLink& api, const std::string& currentDir, int* refusal) {
    std::string folder;
    if (!ConverterFolder(&folder)) {
        *refusal = 49001;
        return 0;
    }
    // The error code form does not throw. A failed change of folder is not reported; the load
    // below gets the folder explicitly.
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    // Stays 0 when the engine is refused, so the caller must look at *refusal before it trusts the
    // result.
    int rc = 0;
    {
        // The block ends the module's lifetime before the current folder is changed back.
        plat::Module engine;
        if (!engine.load("convcore.DLL", folder)) {
            *refusal = 49026;
        } else if (auto* convert = engine.entry<int32_t (*)(HVApiLink*)>("HVApi")) {
            rc = convert(&api);
        } else {
            *refusal = 49027;
        }
    }
    std::filesystem::current_path(currentDir, ec);
    return rc;
}

}  // namespace

// Reads the install folder from the registry. A missing value and an empty one both give false, so
// after true the string has at least one character, which StartExport relies on when it looks at
// the last one.
bool ConverterFolder(std::string* folder) {
    char buffer[260] = {};
    std::uint32_t size = sizeof buffer;
    if (GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\", "KW-HALVEX_32",
                    "Product_Directory", buffer, &size) != 0)
        return false;
    *folder = buffer;
    return !folder->empty();
}

// Returns the message number of the first objection to the input file, or 0. The path's own length
// is tested before the file system is asked.
int CheckImportDataFile(const LinkRequest& request) {
    const std::string& path = request.dataFilePath;
    if (path.empty()) return 49016;
    if (path.size() > 260) return 49017;
    const int r = CheckReadFile(path);
    if (r == -104) return 49028;
    if (r == -101 || r == -102) return 49017;
    // -103: the file is there but cannot be opened; what the user must hear
    // of is the missing access, not a missing file.
    if (r == -103) return 49018;
    // The write check does not hold back format 2, the XML import.
    if (CheckFolderWritable(path, true) == 0 && request.format != 2) return 49018;
    return 0;
}

// Applies to format 2 only. A new layout must not exist yet, while an existing one must be
// readable, writable, valid and made for the direction asked for.
int CheckXmlLayoutFile(LinkRequest* request) {
    if (request->format != 2) return 0;
    const std::string& path = request->layoutPath;
    if (path.empty() || path.size() > 260) return 49019;
    const std::string folder = FolderOf(path);
    if (CheckFolderNotFull(folder) == 0) return 20030;
    if (CheckFolderWritable(folder) == 0) return 49033;
    const int r = CheckReadFile(path);
    // -103: a file is there that cannot be opened: in the way of a new
    // layout, and one whose access is missing when it is to be used.
    if (request->layoutChoice == 1) return r == 0 || r == -104 || r == -103 ? 49025 : 0;
    // Tested before the general negative case, which would report the file as missing instead of
    // inaccessible.
    if (r == -103) return 49021;
    if (r < 0) return 49020;
    if (CheckFolderWritable(path, true) == 0) return 49021;
    tagLAYOUT layout{};
    // The check runs only on a layout that was read, and the items are freed after a failure of
    // either step.
    if (ReadLayoutDefinition(nullptr, path.c_str(), &layout) != 0 ||
        CheckLayoutDefinition(nullptr, &layout, 0) != 0) {
        HVFreeLayItems(nullptr, &layout);
        return 49022;
    }
    int refusal = 0;
    // An export reads data and writes XML; an import needs a layout with the two sides the other
    // way round.
    if (request->direction == 1) {
        if (layout.inDataType != HV_DTYPE_DATA || layout.outDataType != HV_DTYPE_XML)
            refusal = 49024;
    } else if (layout.inDataType != HV_DTYPE_XML || layout.outDataType != HV_DTYPE_DATA) {
        refusal = 49023;
    } else {
        // ImportXmlFile passes this length on to ImportDataFile. With a new layout the function
        // has returned earlier, and the field keeps the caller's value.
        request->outRecLength = layout.outRecLength;
    }
    HVFreeLayItems(nullptr, &layout);
    return refusal;
}

// Takes the backup, converts and imports through CsvReader, then either deletes the backup or
// renames it back over the work file.
LinkResult ImportCsvFile(CMainDoc& doc, const LinkRequest& request) {
    LinkResult result;
    result.errorFile = WorkPath(doc, kErrorFileName);
    const std::string backup = WorkPath(doc, TimeName("WT%Y%b%d%H%M%S.BWK"));
    // Without a backup nothing is started, since a failed import could not be undone.
    if (ClWorkFile::BackupWorkFile(doc.workFile.GetWorkFileName(), backup, false) != 0) {
        Warn(&result, 49011);
        return result;
    }
    CsvReader reader(doc, request, result.errorFile);
    const int rc = reader.Run(WorkPath(doc, TimeName("WT%Y%b%d%H%M%S.DT1")), &result);
    if (rc == 0) {
        result.outcome = LinkOutcome::kDone;
        std::remove(backup.c_str());
        return result;
    }
    if (rc != 302) Warn(&result, 49011);
    RestoreWorkFile(doc, backup, &result);
    return result;
}

// Builds or takes over a layout, lets the engine convert the input into a temporary data file, and
// imports that file. The backup comes only after the conversion, so a failed conversion has
// nothing to restore.
LinkResult ImportXmlFile(CMainDoc& doc, const LinkRequest& request) {
    tagDATAFILE_INF* ctx = doc.Context();
    LinkResult result;
    const std::string currentDir = std::filesystem::current_path().string();
    const bool newLayout = request.layoutChoice == 1;
    ConverterLink link;
    link.doc = &doc;
    link.owner = request.owner;
    link.format = request.format;
    link.import = 1;
    result.convertedPath = TemporaryFileName(ctx);
    const std::string& converted = result.convertedPath;
    if (!converted.empty()) std::remove(converted.c_str());
    result.errorFile = WorkPath(doc, kErrorFileName);
    const std::string& errorPath = result.errorFile;
    // An error file that cannot be written draws a warning, but the import goes on.
    if (CheckReadFile(errorPath) >= 0 && CheckWriteFile(errorPath) != 0) Warn(&result, 49029);
    // An old error file must be gone before the engine runs, because its presence afterwards is
    // taken as a sign that this run wrote it.
    std::remove(errorPath.c_str());
    if (newLayout) {
        link.layoutPath = request.layoutPath;
        if (!BuildXmlLayoutFile(link)) return result;
    }
    result.layoutInUse = request.layoutPath;
    // Deletes the layout only if it was built here; one the user chose is left alone.
    auto dropLayout = [&] {
        if (newLayout) std::remove(result.layoutInUse.c_str());
    };

    HVApiLink api{};
    Put(api.inFile, request.dataFilePath);
    Put(api.outFile, converted);
    Put(api.errFile, errorPath);
    Put(api.layoutFile, result.layoutInUse);
    Put(api.currentDir, currentDir);
    // The engine's kinds are one higher than the formats: format 2 becomes 3, and the output kind
    // 1 is what format 0 would give.
    api.inKind = request.format + 1;
    api.outKind = 1;
    api.errMax = 100;
    api.nonStop = 1;
    // Text input (CSV, XML) is read as variable-length lines.
    api.inRecordAttr = request.format == 0 ? 0 : 1;
    api.inDelimiter = request.format == 0 ? 0 : 1;

    int refusal = 0;
    const int rc = RunEngine(api, currentDir, &refusal);
    if (refusal) {
        Warn(&result, refusal);
        dropLayout();
        return result;
    }
    // 2: the conversion failed; whatever it wrote is not imported.
    if (rc == 2 || (rc != 0 && CheckReadFile(errorPath) < 0)) {
        // A nonzero result other than 2 also ends here when no readable error file explains it.
        Warn(&result, 49031);
        if (!converted.empty()) std::remove(converted.c_str());
        dropLayout();
        return result;
    }
    // The remaining nonzero results are partial: the user is pointed to the error file and the
    // converted records are still imported.
    if (rc != 0) Warn(&result, 49030, true);

    const std::string backup = WorkPath(doc, TimeName("WT%Y%b%d%H%M%S.BWK"));
    if (ClWorkFile::BackupWorkFile(doc.workFile.GetWorkFileName(), backup, false) != 0) {
        Warn(&result, 49011);
        std::remove(converted.c_str());
        result.outcome = LinkOutcome::kFailed;
        return result;
    }
    if (doc.workFile.ImportDataFile(request.insertPosition, converted,
                                    static_cast<uint32_t>(request.outRecLength)) != 0) {
        Warn(&result, 49011);
        std::remove(converted.c_str());
        RestoreWorkFile(doc, backup, &result);
        return result;
    }
    result.outcome = LinkOutcome::kDone;
    std::remove(backup.c_str());
    return result;
}

// Brings the work file up to date, saves it as a local file, prepares layout and conversion file,
// and starts the converter on them. Each failure removes the files made up to that point.
LinkResult StartExport(CMainDoc& doc, const LinkRequest& request, plat::Process& converter) {
    LinkResult result;
    if (doc.workFile.UpdateWorkFile(1, 0, &doc.labels, &doc.records, false) != 0) {
        Warn(&result, 49005);
        return result;
    }
    // The update above has just written the current record, so it no longer counts as modified.
    if (ClRecord* r = doc.records.GetCurrentRecord()) r->modified = 0;
    result.localPath = TemporaryFileName(doc.Context());
    const std::string& localPath = result.localPath;
    result.convertedPath = localPath;
    if (localPath.empty() || doc.workFile.SaveLocalFile(localPath) != 0) {
        if (!localPath.empty()) std::remove(localPath.c_str());
        Warn(&result, 49006);
        return result;
    }
    ConverterLink link;
    link.doc = &doc;
    link.owner = request.owner;
    link.format = request.format;
    link.import = 0;
    link.outputSelected = request.outputSelectItems;
    // False for a layout the user supplied, which keeps removeFiles from deleting it.
    bool madeLayout = true;
    int built = 0;
    if (request.format == 2 && request.layoutChoice == 0) {
        madeLayout = false;
        link.layoutPath = request.layoutPath;
        // No builder runs on this path, so the layout name is put into the settings by hand.
        Put(link.settings.layoutFile, request.layoutPath);
        built = 1;
    } else if (request.format == 2) {
        link.layoutPath = request.layoutPath;
        built = BuildXmlLayoutFile(link);
    } else {
        built = BuildLayoutFile(link);
    }
    result.layoutInUse = link.layoutPath;
    // The flag says whether a conversion file has been made yet and has to go as well.
    auto removeFiles = [&](bool conversion) {
        std::remove(localPath.c_str());
        if (madeLayout && !result.layoutInUse.empty()) std::remove(result.layoutInUse.c_str());
        if (conversion && !result.conversionPath.empty())
            std::remove(result.conversionPath.c_str());
    };
    if (!built) {
        std::remove(localPath.c_str());
        return result;
    }
    if (!CreateConversionFile(link, localPath)) {
        removeFiles(false);
        return result;
    }
    result.conversionPath = link.conversionPath;
    std::string folder;
    if (!ConverterFolder(&folder)) {
        Warn(&result, 49001);
        removeFiles(true);
        return result;
    }
    if (folder.back() != '/') folder += '/';
    // By its full path in the install folder, with an argument vector.
    if (plat::start_process({folder + "recshift.EXE", "/L", result.conversionPath}, {},
                            converter) != 0) {
        Warn(&result, 49002);
        removeFiles(true);
        return result;
    }
    doc.SetConverterProcess(converter.pid());
    // Done means here that the converter was started; it may still be reading the files named in
    // the result.
    result.outcome = LinkOutcome::kDone;
    return result;
}

}  // namespace editor
