// The work file: the editor's only store of records while a data file is open.
//
// Format: no header; a sequence of slots of S = L + 20 bytes, slot n (from 1)
// at (n - 1) x S, L being the data file's (largest) record length. A slot is
// a 20-byte header of five 32-bit little-endian words (record length, insert
// position, reserved, source number, status bits) and L bytes of record data
// in file form. The number of records is the file length / S (a shorter
// tail is not counted). Update files and the companion file ("...DT2", the
// name with its last character replaced by "2") have the same format.
//
// ClWorkFile opens the file for each operation and closes it before it
// returns. Results: 0, or 100 no analysis table, 101 a record without cells,
// 104 no record there, 301 argument out of range, 302 no memory, 501 no
// work-file name, 502 a file cannot be opened or created, 503 a slot cannot
// be read whole, 504 a slot cannot be written, 505 the disk is full, 401..499
// an item conversion error (the cell shows it; reading goes on).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/generate.h"
#include "editor/records.h"
#include "recaccess/datafile_context.h"

namespace editor {

inline constexpr int kSlotHeaderSize = 20;

// The sort library's key type for an item's attribute letter and sign
// character ('S' signed).
uint8_t SortKeyType(int attribute, int signChar);

struct SlotHeader {
    uint32_t length = 0, insertPos = 0, reserved = 0, source = 0, status = 0;
};
void PutSlotHeader(unsigned char* p, const SlotHeader& h);
SlotHeader GetSlotHeader(const unsigned char* p);

struct KeySegment {
    uint8_t flags = 0;  // 0x40: national (2-byte character) segment
    uint32_t offset = 0;
    uint32_t length = 0;
};

class ClWorkFile {
  public:
    ClWorkFile();

    void SetWorkFileName(const std::string& path) { fileName_ = path; }
    const std::string& GetWorkFileName() const { return fileName_; }
    // The companion file's name: the work-file name with its last character "2".
    std::string MakeTempFileName() const;
    uint32_t GetLayoutLength() const { return layoutLength_; }
    uint32_t RecordCount() const { return recordCount_; }
    uint32_t RecordLength() const { return recordLength_; }
    uint32_t SlotSize() const { return recordLength_ + kSlotHeaderSize; }
    uint32_t KeyLength() const { return keyLength_; }
    const std::vector<KeySegment>& KeySegments() const { return keySegments_; }
    std::vector<unsigned char>& InitialRecord() { return initialRecord_; }
    tagDATAFILE_INF* Context() const { return ctx_; }

    // Reads the work file's size and the primary-key description.
    int Setup(tagDATAFILE_INF* ctx);
    // One record per slot; newFile: the data file did not exist when chosen.
    int BuildRecordList(ClRecordList& list, bool newFile = false);
    // Slots read into cells for the screen so far (ReadRecord and
    // ReadWorkFile), so that a test can count what a move reads.
    uint64_t ScreenReads() const { return screenReads_; }
    // Slot n (0 = the last) into record n's cells.
    int ReadRecord(uint32_t n, ClLabelList* labels, ClRecordList* list);
    int ReadWorkFile(uint32_t first, uint32_t last, ClLabelList* labels, ClRecordList* list);
    // Builds or refreshes the record's cells from the slot buffer.
    int MakeCells(ClLabelList& labels, ClRecord& record);
    // Printing: slots filled with spaces, deleted records left out unless
    // printDeleted, a record shorter than the layout cut at its end.
    int PrintReadWorkFile(uint32_t first, uint32_t last, ClLabelList* labels, ClRecordList* list,
                          bool printDeleted);
    int PrintMakeCells(ClLabelList& labels, ClRecord& record);

    // Counts the signed zoned values of the labels' items in the first
    // maxSlots slots that hold the file's own records (new ones, status 2
    // or 8, are left out): *gnu those in GnuCOBOL's sign zones, *suite those
    // in the converter's. 0, or 501/502 when the work file cannot be read.
    int CountSignZones(const ClLabelList& labels, uint32_t maxSlots, int* gnu, int* suite);

    // Writing back (the slot buffer holds the slot being built).
    // Lays the record's cells over the slot buffer (SettleCells).
    int BuildSlot(ClLabelList& labels, ClRecord& record);
    // Lays the data items of the record's cells that start within length
    // bytes into data (a record of RecordLength bytes), in the order their
    // values were set, so that of items over the same bytes (REDEFINES) the
    // value set last is what the record holds; a cell whose value no longer
    // stands there is read again from data, so every item shows the
    // record's bytes. The offset of the first item past length, or -1.
    int SettleCells(ClLabelList& labels, ClRecord& record, unsigned char* data, uint32_t length);
    // Rewrites slot n in place from record n.
    int RewriteRecords(uint32_t n, ClLabelList* labels, ClRecordList* list, bool release);
    // n = 0: appends the list's last record (an inserted one) as a new slot;
    // otherwise rebuilds the file through the companion with record n
    // before the old slot n (inserted) or in its place.
    int WriteWorkFile(uint32_t n, ClLabelList* labels, ClRecordList* list, bool release);
    // Writes every changed record of first..last (0 = to the end) back.
    int UpdateWorkFile(uint32_t first, uint32_t last, ClLabelList* labels, ClRecordList* list,
                       bool release);
    // count copies of the slot the caller prepared in the slot buffer,
    // before slot n (n = 0: appended). While the generator is active each
    // copy is filled with its next generated record; the result is then the
    // generator's last one when its state is not 0 (the records are written
    // all the same: RecordCount tells whether they were).
    int WriteNewRecords(uint32_t n, uint32_t count);
    // Overwrites slot after slot with the generator's next record; each
    // written record's status becomes the slot's new header status. The new
    // file takes the work file's place only when complete, so a failure
    // leaves the work file and the statuses as they were.
    int ReplaceWorkFile(ClRecordList* list);

    // The reader of generated item values (set up by ReadLog before use).
    ClGenerateDataFile generator;
    // The update file of the changed records with their final statuses,
    // written to updatePath beside the work file; the work file and the
    // list stay as they are, so a failed save costs nothing.
    int GetUpdateData(ClRecordList& list, const std::string& updatePath);
    // Every live record in its current order (unchanged ones with status 4),
    // written to updatePath.
    int GetUpdateDataAnother(ClRecordList& list, const std::string& updatePath);

    // Export, import and copy.
    // Every slot's record data, whatever its status, into a new file target.
    int SaveLocalFile(const std::string& target);
    // Every record of a flat file (records of sourceLength bytes, 0 = L)
    // as new slots before slot n (0: at the end); the source is removed.
    int ImportDataFile(uint32_t n, const std::string& source, uint32_t sourceLength);
    // Copies a file; with overwrite 0 a non-empty target is refused (501).
    static int BackupWorkFile(const std::string& source, const std::string& target, bool overwrite);

    // Sorts every slot by the key item into outputPath through the sort
    // library named by the registry (the work file itself is not touched):
    // 0 sorted; -1 the library failed and was closed; -2 it failed before it
    // opened; -3 its close call failed; -8 it cannot be loaded (message
    // 52008). A failure of the library shows 52007 with its detail code.
    int SortWorkFile(const std::string& outputPath, const ClLabel& key, int descending);

    // The slot buffer (20-byte header and L bytes).
    std::vector<unsigned char>& SlotBuffer() { return slot_; }

    // The byte position of slot n (from 1).
    static int64_t SlotPosition(uint32_t n, uint32_t slotSize);

    // A data item's cell from the record data (the item at its offset):
    // its bytes and display text; 0 or the mapped conversion error.
    int FillCell(const ClLabel& label, ClSellData& cell, const unsigned char* data);

  private:
    uint64_t screenReads_ = 0;
    int ReadSlots(uint32_t first, uint32_t last, ClLabelList* labels, ClRecordList* list,
                  bool print, bool printDeleted);
    // Copies the template into buf and lets an active generator fill it
    // with its generated record number index (from 0).
    void NextNewRecord(const std::vector<unsigned char>& tmpl, unsigned char* buf, uint32_t index,
                       int* counter, int* result);
    int RebuildAround(
        uint32_t n, const std::function<int(class BufferedReader&, class BufferedWriter&)>& middle);

    tagDATAFILE_INF* ctx_ = nullptr;
    uint32_t recordCount_ = 0;
    uint32_t recordLength_ = 0;
    uint32_t keyLength_ = 0;
    std::vector<KeySegment> keySegments_;
    std::vector<unsigned char> slot_;
    std::vector<unsigned char> initialRecord_;
    std::string fileName_;
    uint32_t layoutLength_ = 0;
    int organization_ = 0;
};

}  // namespace editor
