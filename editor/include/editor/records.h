// The record editor's in-memory record model.
//
// While a data file is open the document holds a list of item labels
// (ClLabelList of ClLabel, one per shown item of the chosen layout, built
// from the layout-analysis table), a list of records (ClRecordList of
// ClRecord, one per work-file slot) and, for the records of the held
// window, their cells (ClSellData: the item's bytes in file form and its
// display text). Lists own their elements. Record, label and item numbers
// count from 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recaccess/datafile_context.h"

struct tagLGAnalysisTable;

namespace editor {

// Result codes shared by the record model, the work file and the document.
enum RecordCode {
    kRecordOk = 0,
    kNoAnalysisTable = 100,
    kNoCells = 101,
    kDuplicateKey = 102,
    kKeyMissing = 103,
    kNoRecordThere = 104,
    kKeyLengthDiffers = 106,
    kDuplicateRelativeNo = 108,
    kRelativeNoMissing = 109,
    kSelectionMismatch = 111,
    kOutOfRange = 301,
    kNoMemory = 302,
};

// Record status bits (slot headers, update files and records alike).
enum RecordStatus { kStatusDelete = 1, kStatusInsert = 2, kStatusUpdate = 4, kStatusAdd = 8 };

class ClSellData {
  public:
    void SetDispData(const char* text, int length);
    // Also stamps the cell: items over the same bytes (a REDEFINES) are laid
    // into the record in the order their values were set.
    void SetOrgData(const char* bytes, int length);
    uint64_t OrgStamp() const { return stamp_; }
    const char* GetDispText() const { return disp_.empty() ? nullptr : disp_.c_str(); }
    int GetDispLength() const { return static_cast<int>(disp_.size()); }
    const char* GetOrgData() const { return org_.empty() ? nullptr : org_.data(); }
    int GetOrgLength() const { return static_cast<int>(org_.size()); }
    int itemNo = 0;
    int errorFlag = 0;

  private:
    std::string disp_;
    std::string org_;
    uint64_t stamp_ = 0;
};

class ClSellDataList {
  public:
    ClSellData* FindByItemNo(int n) const;
    ClSellData* GetByNo(int n) const;
    int Count() const { return static_cast<int>(cells_.size()); }
    void Append(std::unique_ptr<ClSellData> cell) { cells_.push_back(std::move(cell)); }
    void Clear() { cells_.clear(); }
    std::vector<std::unique_ptr<ClSellData>>& Cells() { return cells_; }
    const std::vector<std::unique_ptr<ClSellData>>& Cells() const { return cells_; }

  private:
    std::vector<std::unique_ptr<ClSellData>> cells_;
};

class ClRecord {
  public:
    ClSellDataList cells;
    int modified = 0;
    int inserted = 0;
    int cellsBuilt = 0;
    int recordNo = 0;
    int duplicateSeq = 0;
    int recordLength = 0;
    int status = 0;
    int relativeNo = 0;

    int DeleteCells();
    int MoveCellsFrom(ClRecord& other);
    void SetKey(const char* bytes, int length);
    // Length-prefixed (32-bit count, then the bytes), or empty for none.
    void SetKeyCopy(const std::string& prefixedKey) { key_ = prefixedKey; }
    // -1 this key greater, 0 equal, 1 this key smaller, 106 counts differ.
    int CompareKey(const std::string& prefixedKey) const;
    int GetKeyLength() const;
    const std::string& GetKey() const { return key_; }
    bool HasKey() const { return !key_.empty(); }

  private:
    std::string key_;
};

// The records in file order. A record added by Append or Insert is a heap
// object of its own that the list takes over; the records of a whole work
// file (AppendNew) live in blocks of the list's own, since one allocation
// per record made opening a file of 100,000 records slow. A block is one
// 2 MB mapping marked for the system's large pages: its records, built as
// they are taken, cost one page fault instead of 512 (on a virtual machine
// a fault costs as much as tens of thousands of instructions). Either kind
// is reached by GetByNo, and Remove hands either out as a heap object.
class ClRecordList {
  public:
    ClRecordList() = default;
    ~ClRecordList();
    ClRecordList(const ClRecordList&) = delete;
    ClRecordList& operator=(const ClRecordList&) = delete;

    int allowDuplicates = 0;
    int heldCount = 0;
    int currentNo = 0;
    int firstShown = 0, lastShown = 0;
    int firstHeld = 0, lastHeld = 0;
    int savedFirstHeld = 0, savedLastHeld = 0;

    int Count() const { return static_cast<int>(records_.size()); }
    ClRecord* GetByNo(int n) const;
    ClRecord* Last() const { return records_.empty() ? nullptr : records_.back().record; }
    void Append(std::unique_ptr<ClRecord> r) { records_.push_back({r.release(), true}); }
    // A new empty record at the end, kept in the list's blocks.
    ClRecord& AppendNew();
    // Room for n records in all, so that a list of known size is built
    // without moving its entries.
    void Reserve(int n) { records_.reserve(static_cast<size_t>(std::max(n, 0))); }
    void Insert(int index, std::unique_ptr<ClRecord> r);
    std::unique_ptr<ClRecord> Remove(int index);
    void Clear();
    void SetCurrentNo(int n);
    ClRecord* GetCurrentRecord();
    int FindKeyPosition(int* pos);
    int FindRelativePosition(int* pos);
    int RenumberDuplicates();

  private:
    struct Entry {
        ClRecord* record;
        bool owned;  // a heap object of its own, else in blocks_
    };
    static constexpr size_t kBlockBytes = size_t{2} << 20;
    static constexpr size_t kBlockRecords = kBlockBytes / sizeof(ClRecord);
    struct Block {
        ClRecord* records;
        bool mapped;  // a large-page mapping, else from the heap
    };
    void ReleaseBlocks();
    std::vector<Entry> records_;
    std::vector<Block> blocks_;
    size_t blockUsed_ = kBlockRecords;  // records built in the last block
    ClRecord* cached_ = nullptr;
};

class ClLabel {
  public:
    int bitOffset = 0;
    int signChar = 0;
    std::string levelText;
    std::string typeText;
    int levelNo = 0;
    int itemId = 0;
    int seqNo = 0;
    std::string name;
    int attribute = 0;
    int digits = 0;
    int scale = 0;
    int byteLength = 0;
    int dispLength = 0;
    int byteOffset = 0;
    int columnWidth = 0;
    int isDataItem = 0;
    int isRelativeNo = 0;
    int excluded = 0;

    bool IsCharItem() const { return attribute >= 'A' && attribute <= 'J' && attribute != 'H'; }
    bool IsBitItem() const { return bitOffset != 0; }
    // Bytes of the item in the record: a bit item covers ceil((digits + bit offset) / 8).
    int FileBytes() const { return IsBitItem() ? (digits + bitOffset + 7) / 8 : byteLength; }
};

class ClLabelList {
  public:
    int totalWidth = 0;
    int firstShown = 0, lastShown = 0;
    int firstItem = 0, lastItem = 0;
    int savedFirstItem = 0, savedLastItem = 0;
    // Set by BuildFromAnalysis: a label whose letter is not K, U, V or Z exists.
    int sortableItemPresent = 0;

    int Count() const { return static_cast<int>(labels_.size()); }
    ClLabel* GetByNo(int n) const;
    ClLabel* FindByName(const std::string& name) const;
    int GetShownCount() const { return lastItem - firstItem + 1; }
    int LeftEdge(int n) const;
    int ItemAtX(unsigned* x) const;
    void Clear();
    void Append(std::unique_ptr<ClLabel> label) { labels_.push_back(std::move(label)); }
    void AddRelativeNoLabel();
    int BuildFromAnalysis(const tagDATAFILE_INF* ctx);

  private:
    std::vector<std::unique_ptr<ClLabel>> labels_;
};

// Appends the subscripts of an occurrence to the name of nameLength bytes at
// the start of target: "ITEM-A" becomes "ITEM-A(2,5)" for subscripts 2 and 5
// under depth 1. Appends nothing when nameLength exceeds 62; the suffix is
// cut so that nameLength plus its length stays within 62. target holds at
// least 63 bytes; the name ends with a zero after the call. Always 0.
int MakeSubscriptName(char* target, int nameLength, int depth, const int32_t* subscripts);

}  // namespace editor
