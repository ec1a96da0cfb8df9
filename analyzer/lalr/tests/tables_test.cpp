// Loading parser-table files: counts, chunking, short and long files.
#include "lalr/tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

namespace lalr {
namespace {

namespace fs = std::filesystem;

class TablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("lalr_tables_");
        dir_ = scratch_->path();
    }
    void TearDown() override { scratch_.reset(); }
    std::string Write(const std::string& name, const std::vector<int32_t>& values) {
        std::string path = (dir_ / name).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (int32_t v : values) {
            uint32_t u = static_cast<uint32_t>(v);
            unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                  static_cast<unsigned char>(u >> 16),
                                  static_cast<unsigned char>(u >> 24)};
            std::fwrite(b, 1, 4, f);
        }
        std::fclose(f);
        return path;
    }
    static std::vector<int32_t> Ramp(int32_t n, int32_t start = 0) {
        std::vector<int32_t> v(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = start + i;
        return v;
    }
    void WriteSet(const GrammarCounts& c) {
        const int32_t counts[9] = {c.rules,        c.rules,        c.states,
                                   c.nonterminals, c.states,       c.states,
                                   c.nonterminals, c.tableEntries, c.tableEntries};
        for (int k = 0; k < 9; ++k)
            Write("cbtab2" + std::to_string(k) + ".tbl", Ramp(counts[k], k == 7 ? 0 : -5));
    }
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(TablesTest, ReadsLittleEndianSignedEntries) {
    const unsigned char bytes[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(LittleEndian32(bytes), -2);
    const unsigned char more[4] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(LittleEndian32(more), 0x04030201);
}

TEST_F(TablesTest, LoadsAllNineTablesAndIndexesChunks) {
    const GrammarCounts c{1856, 3040, 455, 149541, 3};
    WriteSet(c);
    ParserTableSet set;
    set.Load(dir_.string() + "/", 20, c);
    ASSERT_EQ(set.Missing(), 0);
    // Entry 149,540 of the packed table lies in chunk 18 at 2,084.
    EXPECT_EQ(set.View().Table(149540), 149540);
    EXPECT_EQ(set.View().table[18][2084], 149540);
    // The parser's accessors and the chunk index agree on both sides of a
    // chunk's end.
    for (int32_t i : {8191, 8192, 149540}) {
        EXPECT_EQ(set.View().Table(i), set.View().table[i / kChunkSize][i % kChunkSize]);
        EXPECT_EQ(set.View().Check(i), set.View().check[i / kChunkSize][i % kChunkSize]);
    }
    EXPECT_EQ(set.View().tableLast, 149540);
    EXPECT_EQ(set.View().lhs[1855], 1850);
    EXPECT_EQ(set.View().lhs[1856], 0);  // the spare entry stays zero
    // 7 plain tables + 2 x (index + 19 chunks), or only the 2 indexes where
    // the files hold the host's integers (every table a mapping of its file).
    EXPECT_EQ(set.BlockCount(), std::endian::native == std::endian::little ? 2 : 47);
    set.Free();
    EXPECT_EQ(set.BlockCount(), 0);
    EXPECT_EQ(set.Missing(), 1);
}

TEST_F(TablesTest, MissingOrShortFilesAreRefused) {
    const GrammarCounts c{100, 50, 20, 9000, 3};
    struct Case {
        const char* what;
        int file;
        int32_t entries;  // -1: remove the file
    } cases[] = {
        {"missing reduce bases", 5, -1}, {"short default gotos", 3, 19},
        {"short rule lengths", 1, 0},    {"short action table", 7, 8999},
        {"short check table", 8, 8192},
    };
    for (const auto& k : cases) {
        WriteSet(c);
        std::string name = "cbtab2" + std::to_string(k.file) + ".tbl";
        if (k.entries < 0)
            fs::remove(dir_ / name);
        else
            Write(name, Ramp(k.entries));
        ParserTableSet set;
        set.Load(dir_.string() + "/", 20, c);
        EXPECT_EQ(set.Missing(), 1) << k.what;
    }
}

TEST_F(TablesTest, LongerFilesGiveOnlyTheirCount) {
    const GrammarCounts c{100, 50, 20, 9000, 3};
    WriteSet(c);
    Write("cbtab23.tbl", Ramp(5000, 7));
    Write("cbtab27.tbl", Ramp(20000));
    ParserTableSet set;
    set.Load(dir_.string() + "/", 20, c);
    ASSERT_EQ(set.Missing(), 0);
    EXPECT_EQ(set.View().dgoto[19], 26);
    EXPECT_EQ(set.View().dgoto[20], 27);  // the spare entry takes one more value
    EXPECT_EQ(set.View().Table(8999), 8999);
    // The chunks hold whole chunks of the file beyond the count.
    EXPECT_EQ(set.View().table[1][8191], 16383);
    // A second set loads the same files: each set has tables of its own.
    ParserTableSet other;
    other.Load(dir_.string() + "/", 20, c);
    set.Free();
    ASSERT_EQ(other.Missing(), 0);
    EXPECT_EQ(other.View().Table(8999), 8999);
}

// The spare entry after a table's count is zero when the file ends there,
// also where the file ends at a page boundary (nothing of the file's mapping
// lies past its end).
TEST_F(TablesTest, TheSpareEntryIsZeroWhereverTheFileEnds) {
    for (int32_t nonterminals : {20, 1024, 2048}) {
        SCOPED_TRACE(nonterminals);
        const GrammarCounts c{100, 50, nonterminals, 9000, 3};
        WriteSet(c);
        ParserTableSet set;
        set.Load(dir_.string() + "/", 20, c);
        ASSERT_EQ(set.Missing(), 0);
        EXPECT_EQ(set.View().dgoto[nonterminals - 1], nonterminals - 6);
        EXPECT_EQ(set.View().dgoto[nonterminals], 0);
        EXPECT_EQ(set.View().gindex[nonterminals], 0);
    }
}

TEST_F(TablesTest, NoFolderLoadsNothing) {
    ParserTableSet set;
    set.Load("", 20, {10, 10, 10, 10, 3});
    EXPECT_EQ(set.Missing(), 1);
    EXPECT_EQ(set.BlockCount(), 0);
}

}  // namespace
}  // namespace lalr
