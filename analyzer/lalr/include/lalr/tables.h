// Parser-table files and the table set loaded from them.
//
// A table file holds nothing but signed 32-bit little-endian integers, entry
// 0 first. The nine files of one grammar hold, in file order, the left-hand
// side and the length of each rule, the default reduction of each state, the
// default goto of each nonterminal, the shift, reduce and goto bases, and the
// packed action table with its check table (the last two in chunks).
#pragma once

#include <cstdint>
#include <string>

namespace lalr {

constexpr int32_t kChunkSize = 8192;
constexpr int32_t kChunkShift = 13;
constexpr int kRegistrySlots = 100;
constexpr int kMappingSlots = 9;

// Entry counts of one grammar's nine tables.
struct GrammarCounts {
    int32_t rules;
    int32_t states;
    int32_t nonterminals;
    int32_t tableEntries;
    int32_t finalState;
};

// The read-only view of one grammar's tables that the parser driver indexes.
struct ParserTables {
    const int32_t* lhs = nullptr;
    const int32_t* len = nullptr;
    const int32_t* defred = nullptr;
    const int32_t* dgoto = nullptr;
    const int32_t* sindex = nullptr;
    const int32_t* rindex = nullptr;
    const int32_t* gindex = nullptr;
    int32_t* const* table = nullptr;  // chunk index
    int32_t* const* check = nullptr;  // chunk index
    // The same entries when their chunks lie end to end (a mapped file, a
    // table built into the program): read without going through the index.
    const int32_t* flatTable = nullptr;
    const int32_t* flatCheck = nullptr;
    int32_t tableLast = -1;           // highest valid index of table and check
    int32_t finalState = 0;
    int32_t rules = 0;
    int32_t states = 0;
    int32_t nonterminals = 0;

    int32_t Table(int32_t i) const {
        return flatTable ? flatTable[i] : table[i >> kChunkShift][i & (kChunkSize - 1)];
    }
    int32_t Check(int32_t i) const {
        return flatCheck ? flatCheck[i] : check[i >> kChunkShift][i & (kChunkSize - 1)];
    }
    bool Complete() const {
        return lhs && len && defred && dgoto && sindex && rindex && gindex && table && check;
    }
};

// The nine tables of one grammar, with the registry of every block taken for
// them. Blocks are released in registry order by Free (and the destructor).
class ParserTableSet {
  public:
    ParserTableSet() = default;
    ~ParserTableSet() { Free(); }
    ParserTableSet(const ParserTableSet&) = delete;
    ParserTableSet& operator=(const ParserTableSet&) = delete;

    // Loads cbtabN0.tbl .. cbtabN8.tbl from `folder` (ending in "/"), N =
    // firstNumber / 10. A table that cannot be loaded, or whose file is
    // shorter than its count, stays null.
    void Load(const std::string& folder, int firstNumber, const GrammarCounts& counts);
    // 1 when any of the nine tables is missing, else 0.
    int Missing() const { return view_.Complete() ? 0 : 1; }
    void Free();

    const ParserTables& View() const { return view_; }
    int BlockCount() const { return blocks_; }

    // One plain table of `entries` values (plus one spare: the file's next
    // value, or zero); null when the file is missing, unreadable or shorter
    // than `entries` values. On a little-endian host the table is a read-only
    // mapping of the file.
    const int32_t* LoadTable(const std::string& path, int32_t entries);
    // A chunked table: an index of entries / chunk + 1 chunks of `chunk`
    // values each; null on the same conditions. On a little-endian host the
    // chunks lie in a read-only mapping of the file (never written; the last
    // chunk may end past the file, so no entry past the count is read).
    int32_t** LoadChunkedTable(const std::string& path, int32_t entries, int32_t chunk);

  private:
    void* TakeBlock(size_t bytes);
    // A read-only mapping of a file of at least `entries` values (and the
    // spare after them, when asked for); null when the host's integers are
    // not the files' or the file cannot be mapped.
    const int32_t* MapFile(const std::string& path, int32_t entries, bool spare);

    ParserTables view_;
    void* registry_[kRegistrySlots] = {};
    int blocks_ = 0;
    struct Mapping {
        void* at;
        size_t size;
    };
    Mapping mappings_[kMappingSlots] = {};
    int mapped_ = 0;
};

// Converts little-endian bytes to entries (exposed for tests).
int32_t LittleEndian32(const unsigned char* p);

}  // namespace lalr
