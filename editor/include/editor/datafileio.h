// Plain record files ("binary access"): fixed-length records laid end to end,
// possibly with a shorter last record.
//
// ClDataFileIO copies the data file (or a byte range of it) into a work file
// of 20-byte slot headers and records, and writes the editor's changes back:
// in place when only records were updated (UpdateInPlace), otherwise by
// building the new contents in a temporary file beside the data file that
// replaces it only when it is complete (MergeWrite, RewriteAll). A failed
// save therefore leaves the data file as it was. A backup copy
// ("<backup folder>/<name>.BAK") can be made first.
//
// Every negative result is an error code whose text is catalogue message
// 75000 + |code|. Opening a file maps the failure's cause to one of eight
// codes in a block whose base depends on the file (disk full, access denied,
// not found, bad path, too many open files, generic, sharing violation,
// other): data file -1, length check -9, work file -17, second work file
// -25, backup -50, WriteToFile target -1. Others: -33 short read of the data
// file (or the source of WriteAll/WriteToFile), -34 short read of the work
// file, -35/-36/-37 write failed on the data file / work file / new data
// file, -38/-39/-40 disk full on the same, -41 the new data file could not
// take the old one's place, -42 already open, -43 not open, -44/-45 work or
// backup path longer than 260 characters, -47 no parameters, -48 parameters
// incomplete, -58/-59 backup write failed / disk full, -60 the data file is
// 2 GB or larger, -61 the range starts beyond the end of the file.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

struct ClSubDoc;

// Record limit of one read.
inline constexpr int kRecordReadLimit = 100000;

struct DataFileParams {
    std::string dataFile;
    std::string workFolder;
    std::string backupFolder;
    int editMode = 1;  // 1 update, 2 view, 3 add
    int recordLength = 0;
    int rangeMode = 0;   // 0 whole file, 1 byte range
    int rangeFirst = 0;  // 1-based first byte of the range
    int rangeLast = 0;   // 1-based last byte; 0 = to the end
    int newFile = 0;     // 1: the data file does not exist yet
    int readOnly = 0;
};

class ClDataFileIO {
  public:
    ClDataFileIO() = default;
    ~ClDataFileIO();
    ClDataFileIO(const ClDataFileIO&) = delete;
    ClDataFileIO& operator=(const ClDataFileIO&) = delete;

    // The file's length, or -9..-16.
    static std::int64_t CheckDataFile(const std::string& path);

    int SetParams(const DataFileParams* params);
    int Open();
    // Closes the data file; a file that Open created and that is still
    // empty is removed. Nothing when not open.
    void Close();
    // Copies the read range into a new work file; the number of records in
    // the range (more than were copied when it exceeds the read limit).
    int ReadRecords(const std::string& workFilePath);
    // Applies count update-file slots from the work file.
    int WriteChanges(int makeBackup, int merge, int count);
    // Writes the count slots of the ordered copy (every live record in its
    // new order, the sub-document's otherUpdatePath) as the file's records.
    int RewriteAll(int makeBackup, int ignored, int count);
    // Writes the records of count slots of the ordered copy to a new plain
    // file target.
    int WriteToFile(const std::string& target, int count);

    // The document part that names the ordered copy the whole-file writes
    // read (the document binds its own; null: no copy, the source's open
    // fails with its work-file code).
    void SetSubDocument(const ClSubDoc* subDocument) { subDocument_ = subDocument; }
    // The parameters as SetParams left them (before it: the unset marks,
    // edit mode and range bounds -1).
    const DataFileParams& Params() const { return params_; }

    // The slot file the write operations read (an update file in place of
    // the work file that ReadRecords wrote).
    void UseWorkFile(const std::string& path) { workFilePath_ = path; }

    int RemainderBytes() const { return remainderBytes_; }
    int RecordCount() const { return recordCount_; }
    int ChangeCount() const { return changeCount_; }
    std::int64_t FileLength() const { return fileLength_; }
    int RecordLength() const { return params_.recordLength; }
    bool IsOpen() const { return isOpen_; }
    const std::string& DataFileName() const { return params_.dataFile; }
    const std::string& WorkFilePath() const { return workFilePath_; }
    const std::string& SecondWorkPath() const { return secondWorkPath_; }
    std::string BackupPath() const;
    // The journal an in-place update keeps beside the data file while it
    // writes ("<data file>.RDJ").
    static std::string JournalPath(const std::string& dataFile);
    // Puts back the records of an in-place update that a crash cut off (its
    // journal found beside the data file): 1 when rolled back, 0 without a
    // journal, -1 when it could not be (the journal stays).
    static int RecoverInterruptedUpdate(const std::string& dataFile);

  private:
    int MakeBackup();
    int WriteAll(const std::string& source);
    int UpdateInPlace();
    int MergeWrite();
    int ReopenAfterReplace();

    std::string OrderedCopyPath() const;

    // Unset until SetParams: no edit mode and no range.
    DataFileParams params_ = UnsetParams();
    static DataFileParams UnsetParams() {
        DataFileParams p;
        p.editMode = -1;
        p.rangeFirst = -1;
        p.rangeLast = -1;
        return p;
    }
    const ClSubDoc* subDocument_ = nullptr;
    int remainderBytes_ = 0;
    int recordCount_ = 0;
    int changeCount_ = 0;
    std::string workFilePath_;
    std::string secondWorkPath_;
    bool isOpen_ = false;
    bool createdByOpen_ = false;
    std::int64_t fileLength_ = 0;
    // Of the last read: the records in the range beyond the read limit, and
    // the bytes of the range that the copied records end at and the range ends at.
    bool capped_ = false;
    int tailRemainder_ = 0;
    std::int64_t readEnd_ = 0;
    std::int64_t rangeEnd_ = 0;
    struct Handle;
    Handle* file_ = nullptr;
};

}  // namespace editor
