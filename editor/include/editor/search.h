// ClSearch: the document's search and replace engine.
//
// It searches the work file slot by slot (every record of the data file, not
// only those held in memory), from the document's current record and item
// (the grid cursor: CMainDoc::gridCurrentRecord, gridCurrentItem) toward
// higher record numbers or, backward, toward record 1; it never wraps. On a
// match the cursor moves to the record and item found.
//
// Methods: 1 a text inside the display text of one character item (letters
// in either case when match-case is 0; never a match starting on a trail
// byte); 2 the display text of a numeric item compared with a normalised
// value by an operator (0 =, 1 >, 2 >=, 3 <, 4 <=); 3 raw bytes inside the
// file-form bytes of the items, never across an item's end or the record's
// actual length. Replacement exists for methods 1 and 3, within one item.
//
// Results: 0 found / done, 1 not found, 302 no memory, 502 the work file
// cannot be opened, 503 a slot cannot be read whole.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace editor {

class CMainDoc;
class ClLabel;
class ClLabelList;

class ClSearch {
  public:
    explicit ClSearch(CMainDoc* doc) : doc_(doc) { Clear(); }
    ClSearch(const ClSearch&) = delete;
    ClSearch& operator=(const ClSearch&) = delete;

    // Forgets the search (data, patterns, items, kind, method, flags); the
    // histories stay.
    void Clear();

    void SetSearchData(int length, const char* bytes) { Store(data_, length, bytes); }
    void SetPattern(int length, const char* bytes) { Store(pattern_, length, bytes); }
    void SetUpperPattern(int length, const char* bytes) { Store(upper_, length, bytes); }
    void SetLowerPattern(int length, const char* bytes) { Store(lower_, length, bytes); }
    void SetReplaceData(int length, const char* bytes) { Store(replace_, length, bytes); }
    const std::string& GetSearchData() const { return data_; }

    // 0 no search since Clear, 1 character data, 2 hexadecimal data.
    void SetDataKind(int kind) { kind_ = kind; }
    int GetDataKind() const { return kind_; }
    // The direction of the current data kind: 1 toward record 1, 0 toward
    // the last record.
    void SetBackward(int flag);
    int GetBackward(int kind) const;
    // 1: the next search starts at the current item itself; 0: next to it.
    void SetNewSearch(int flag) { fresh_ = flag; }
    int IsNewSearch() const { return fresh_; }
    void SetMethod(int method) { method_ = method; }
    int GetMethod() const { return method_; }
    void SetMatchCase(int flag) { matchCase_ = flag; }
    int GetMatchCase() const { return matchCase_; }
    void SetCompareOp(int op) { op_ = op; }
    // 0 no sign, 1 the value begins with '+', 2 with '-'.
    void SetValueSign(int sign) { sign_ = sign; }

    // The search restricted to one item, or all items of the list that can
    // hold the search data (SetSearchData first). Always 0.
    void SetSearchItem(const ClLabel& label);
    int SetSearchItems(const ClLabelList& labels);

    int Search();
    // Replaces in the current record's item (all 0) or in every record.
    int Replace(int all);
    unsigned GetReplacedCount() const { return replaced_; }

    // The four input histories, at most 5 texts each, newest first.
    void AddHistory(const std::string& text) { Add(history_, text); }
    void AddHexHistory(const std::string& text) { Add(hexHistory_, text); }
    void AddReplaceHistory(const std::string& text) { Add(replaceHistory_, text); }
    void AddHexReplaceHistory(const std::string& text) { Add(hexReplaceHistory_, text); }
    int GetHistoryCount() const { return int(history_.size()); }
    int GetHexHistoryCount() const { return int(hexHistory_.size()); }
    int GetReplaceHistoryCount() const { return int(replaceHistory_.size()); }
    int GetHexReplaceHistoryCount() const { return int(hexReplaceHistory_.size()); }
    // The n-th entry (from 1); empty past the end.
    std::string GetHistory(int n) const { return Get(history_, n); }
    std::string GetHexHistory(int n) const { return Get(hexHistory_, n); }
    std::string GetReplaceHistory(int n) const { return Get(replaceHistory_, n); }
    std::string GetHexReplaceHistory(int n) const { return Get(hexReplaceHistory_, n); }

    void SetItemName(const std::string& name) { itemName_ = name; }
    std::string GetItemName() const { return itemName_; }
    void SetHexItemSpecified(int flag) { hexItem_ = flag; }
    int IsHexItemSpecified() const { return hexItem_; }
    void SetHexItemName(const std::string& name) { hexItemName_ = name; }
    std::string GetHexItemName() const { return hexItemName_; }

    static constexpr int kHistoryLimit = 5;

  private:
    struct Item {
        int number, first, last;
    };
    static void Store(std::string& field, int length, const char* bytes);
    static void Add(std::deque<std::string>& list, const std::string& text);
    static std::string Get(const std::deque<std::string>& list, int n);

    // Runs the visit of records by the method; fills record_ and found_.
    int Run();
    // Tests one item of the slot in slot_; 1 matched, 0 not, -1 the record
    // ends here.
    int TestItem(const Item& item, uint32_t actualLength);
    // text holds length bytes (no NUL among them).
    bool MatchText(const char* text, int length) const;
    bool CompareValue(const char* text) const;
    int ReplaceRecord(const ClLabel& label, bool* changed);

    CMainDoc* doc_;
    unsigned replaced_ = 0;
    std::string data_, pattern_, upper_, lower_, replace_;
    std::deque<std::string> history_, hexHistory_, replaceHistory_, hexReplaceHistory_;
    int fresh_ = 0;
    int record_ = 0, found_ = 0;
    std::vector<Item> items_;
    int kind_ = 0, method_ = 0, op_ = 0, sign_ = 0;
    int matchCase_ = 1, hexItem_ = 0, backwardChar_ = 0, backwardHex_ = 0;
    std::string itemName_, hexItemName_;
    std::vector<unsigned char> slot_;
    std::string value_;  // an item cut short by its record, filled up
    // The labels of the search items, for the display conversion.
    std::vector<const ClLabel*> labels_;
};

// Character class at 1-based position k of a NUL-terminated Shift-JIS text:
// 1 lead byte, 2 trail byte, 3 ASCII letter, 0 any other byte or past the end.
int CharClass(const char* text, int k);

}  // namespace editor
