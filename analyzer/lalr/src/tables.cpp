// Loading the parser-table files.
#include "lalr/tables.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <vector>

#include "analyzer/host.h"

namespace lalr {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads up to `count` entries into `out`; returns how many were read whole.
int32_t ReadEntries(std::FILE* f, int32_t* out, int32_t count, std::vector<unsigned char>& buf) {
    buf.resize(static_cast<size_t>(count) * 4);
    size_t got = std::fread(buf.data(), 1, buf.size(), f);
    int32_t n = static_cast<int32_t>(got / 4);
    for (int32_t i = 0; i < n; ++i) out[i] = LittleEndian32(buf.data() + 4 * i);
    return n;
}

}  // namespace

int32_t LittleEndian32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

void* ParserTableSet::TakeBlock(size_t bytes) {
    if (blocks_ >= kRegistrySlots) return nullptr;
    void* block = ana::GlobalBlockAlloc(bytes);
    if (!block) return nullptr;
    registry_[blocks_++] = block;
    return block;
}

const int32_t* ParserTableSet::MapFile(const std::string& path, int32_t entries, bool spare) {
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    if (mapped_ >= kMappingSlots) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    const uint64_t need = static_cast<uint64_t>(entries) * 4;
    bool fits =
        ::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<uint64_t>(st.st_size) >= need;
    // The spare entry after the count is the file's next value, or zero: the
    // zeros that fill the mapping's last page past the end of the file (none
    // when the file ends at a page boundary).
    if (fits && spare && static_cast<uint64_t>(st.st_size) < need + 4)
        fits = static_cast<uint64_t>(st.st_size) == need &&
               need % static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) != 0;
    // Every table's pages are mapped in the one call, not one page fault at
    // a time. A plain table (the spare entry is asked for) is read
    // throughout by a parse. The chunked tables are read here and there, but
    // even a small program's parse faults on a dozen or more of their 64 KB
    // stretches, and on a virtual machine a fault costs as much as mapping
    // some fifty pages in one call: all of their pages in at once cost a
    // fraction of the faults.
    const int flags = MAP_PRIVATE | MAP_POPULATE;
    void* at = fits ? ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, flags, fd, 0)
                    : MAP_FAILED;
    ::close(fd);
    if (at == MAP_FAILED) return nullptr;
    mappings_[mapped_++] = {at, static_cast<size_t>(st.st_size)};
    return static_cast<const int32_t*>(at);
}

const int32_t* ParserTableSet::LoadTable(const std::string& path, int32_t entries) {
    if (entries < 0) return nullptr;
    // The file's entries are this host's integers: the table is a read-only
    // mapping of the file, whose pages come from the page cache that every
    // process shares (no copy of them, and few page faults).
    if (const int32_t* mapped = MapFile(path, entries, true)) return mapped;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return nullptr;
    auto* table =
        static_cast<int32_t*>(TakeBlock((static_cast<size_t>(entries) + 1) * sizeof(int32_t)));
    if (!table) return nullptr;
    // Read in runs of 1,000 entries; at most entries + 1 values are taken.
    std::vector<unsigned char> buf;
    int32_t have = 0;
    while (have < entries + 1) {
        int32_t want = std::min<int32_t>(1000, entries + 1 - have);
        int32_t got = ReadEntries(f.get(), table + have, want, buf);
        have += got;
        if (got < want) break;
    }
    if (std::ferror(f.get())) return nullptr;
    // A file cut short would leave the tail of the table zero and the parser
    // quietly wrong: refuse it.
    if (have < entries) return nullptr;
    return table;
}

int32_t** ParserTableSet::LoadChunkedTable(const std::string& path, int32_t entries,
                                           int32_t chunk) {
    if (entries < 0 || chunk <= 0) return nullptr;
    const int32_t chunks = entries / chunk + 1;
    if constexpr (std::endian::native == std::endian::little) {
        // The file's entries are this host's integers: the chunks lie in a
        // read-only mapping of the file (no copy of its pages), and the page
        // cache is shared between processes.
        const int32_t* at = MapFile(path, entries, false);
        if (!at) return nullptr;
        auto** index =
            static_cast<int32_t**>(TakeBlock(static_cast<size_t>(chunks) * sizeof(int32_t*)));
        if (!index) return nullptr;
        // The parser reads the tables only, and no entry past the count
        // (tableLast), so the last chunk may end past the file.
        auto* base = const_cast<int32_t*>(at);
        for (int32_t c = 0; c < chunks; ++c) index[c] = base + static_cast<size_t>(c) * chunk;
        return index;
    }
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return nullptr;
    auto** index =
        static_cast<int32_t**>(TakeBlock(static_cast<size_t>(chunks) * sizeof(int32_t*)));
    if (!index) return nullptr;
    for (int32_t c = 0; c < chunks; ++c) {
        index[c] = static_cast<int32_t*>(TakeBlock(static_cast<size_t>(chunk) * sizeof(int32_t)));
        if (!index[c]) return nullptr;
    }
    std::vector<unsigned char> buf;
    int32_t have = 0;
    for (int32_t c = 0; c < chunks; ++c) {
        int32_t got = ReadEntries(f.get(), index[c], chunk, buf);
        have += got;
        if (got < chunk) break;
    }
    if (std::ferror(f.get()) || have < entries) return nullptr;
    return index;
}

void ParserTableSet::Load(const std::string& folder, int firstNumber, const GrammarCounts& counts) {
    Free();
    if (folder.empty()) return;
    const std::string base = folder + "cbtab" + std::to_string(firstNumber / 10);
    auto name = [&](int k) { return base + std::to_string(k) + ".tbl"; };
    view_.lhs = LoadTable(name(0), counts.rules);
    view_.len = LoadTable(name(1), counts.rules);
    view_.defred = LoadTable(name(2), counts.states);
    view_.dgoto = LoadTable(name(3), counts.nonterminals);
    view_.sindex = LoadTable(name(4), counts.states);
    view_.rindex = LoadTable(name(5), counts.states);
    view_.gindex = LoadTable(name(6), counts.nonterminals);
    view_.table = LoadChunkedTable(name(7), counts.tableEntries, kChunkSize);
    view_.check = LoadChunkedTable(name(8), counts.tableEntries, kChunkSize);
    if constexpr (std::endian::native == std::endian::little) {
        // Mapped files: each table's chunks follow one another.
        if (view_.table) view_.flatTable = view_.table[0];
        if (view_.check) view_.flatCheck = view_.check[0];
    }
    view_.tableLast = counts.tableEntries - 1;
    view_.finalState = counts.finalState;
    view_.rules = counts.rules;
    view_.states = counts.states;
    view_.nonterminals = counts.nonterminals;
}

void ParserTableSet::Free() {
    for (int i = 0; i < blocks_ && registry_[i]; ++i) {
        ana::GlobalBlockFree(registry_[i]);
        registry_[i] = nullptr;
    }
    blocks_ = 0;
    for (int i = 0; i < mapped_; ++i) ::munmap(mappings_[i].at, mappings_[i].size);
    mapped_ = 0;
    view_ = ParserTables{};
}

}  // namespace lalr
