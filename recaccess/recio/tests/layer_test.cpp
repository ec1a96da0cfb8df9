// The file-manager layer: loading rtfileman, opens and the error word.
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "recio/cobfile.h"
#include "recio_fixture.h"

using namespace reciotest;

namespace {

class Layer : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = makeFolder("layer");
        setProductFolder(dir_, "SOFTWARE\\Vantrel\\COBOL", binFolder());
    }
    std::string dir_;
};

TEST_F(Layer, LoadingNeedsTheRegistryValueAndEveryEntryPoint) {
    setProductFolder(dir_, nullptr, "");
    EXPECT_EQ(cobfile::StartSession(2), nullptr);
    EXPECT_EQ(cobfile::errorWord(), 0xA0100000u);
    setProductFolder(dir_, "SOFTWARE\\Vantrel\\COBOL", binFolder() + "/partial_rtfileman");
    EXPECT_EQ(cobfile::StartSession(2), nullptr);
    EXPECT_EQ(cobfile::errorWord(), 0xA0100000u);
    // The second key is read when the first is missing.
    setProductFolder(dir_, "SOFTWARE\\Vantrel\\Marvolt", binFolder());
    cobfile::SessionBlock* s = cobfile::StartSession(2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mode, 2);
    EXPECT_EQ(cobfile::EndSession(s), 0);
}

TEST_F(Layer, OpensCheckTheFileFirst) {
    cobfile::SessionBlock* s = cobfile::StartSession(2);
    ASSERT_NE(s, nullptr);
    // A folder opened for input.
    EXPECT_EQ(cobfile::Open(s, dir_, cobfile::kOrgSequential | (1 << 5), 10), nullptr);
    EXPECT_EQ(cobfile::errorWord(), 0xA0020002u);
    // An indexed open of a file without the indexed header.
    spit(dir_ + "/plain", std::string(300, 'x'));
    EXPECT_EQ(cobfile::Open(s, dir_ + "/plain", cobfile::kOrgIndexed | (1 << 5), 10), nullptr);
    EXPECT_EQ(cobfile::errorWord(), 0xA3000000u);
    // A line sequential file with a UTF-8 mark is opened with code set 6.
    spit(dir_ + "/u8",
         "\xEF\xBB\xBF"
         "abc\n");
    cobfile::OpenFile* f = cobfile::Open(
        s, dir_ + "/u8", cobfile::kOrgLineSequential | cobfile::kVariable | (1 << 5), 10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->codeSet, 6);
    char area[10];
    EXPECT_EQ(cobfile::Read(f, area, 1), 3);
    EXPECT_EQ(cobfile::Read(f, area, 1), -1);
    EXPECT_EQ(cobfile::errorWord() >> 16, 0x1000u);  // status 10, end of file
    EXPECT_EQ(cobfile::Close(f), 0);
    // A variable-length indexed file takes its lengths from its header.
    cobfile::KeyDesc key{0, 4, 0, 0};
    f = cobfile::OpenForCreate(
        s, dir_ + "/v.idx", cobfile::kOrgIndexed | cobfile::kVariable | (2 << 5), 10, 80, &key, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(cobfile::Close(f), 0);
    f = cobfile::Open(s, dir_ + "/v.idx", cobfile::kOrgIndexed | (1 << 5), 20);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->minLength, 0u);
    EXPECT_EQ(f->maxLength, 80u);
    EXPECT_EQ(f->recordForm, 0x10);
    cobfile::Close(f);
    // A missing file opened for output is a missing file; mode 0 is a program error.
    EXPECT_EQ(cobfile::Open(s, dir_ + "/none", cobfile::kOrgSequential | (2 << 5), 10), nullptr);
    EXPECT_EQ(cobfile::errorWord() >> 16, 0xA002u);
    EXPECT_EQ(cobfile::Open(s, dir_ + "/u8", cobfile::kOrgSequential, 10), nullptr);
    EXPECT_EQ(cobfile::errorWord(), 0xA2000000u);
    EXPECT_EQ(cobfile::EndSession(s), 0);
}

// Reads by key, sent again as first built, follow the key of reference
// from read to read, and a relative file's reads by number their number.
TEST_F(Layer, KeyedReadsFollowTheKeyOfReferenceAndTheNumber) {
    cobfile::SessionBlock* s = cobfile::StartSession(2);
    ASSERT_NE(s, nullptr);
    // A new file of the records (all of one length), written and closed.
    auto make = [&](const std::string& name, std::uint8_t organization,
                    const cobfile::KeyDesc* keys, std::vector<std::string> records) {
        const auto length = static_cast<std::uint32_t>(records[0].size());
        cobfile::OpenFile* f =
            cobfile::OpenForCreate(s, dir_ + name, organization | (2 << 5), 0, length, keys, 0);
        ASSERT_NE(f, nullptr);
        for (std::string& record : records)
            ASSERT_EQ(cobfile::Write(f, record.data(), 1), static_cast<int>(length)) << record;
        ASSERT_EQ(cobfile::Close(f), 0);
    };
    const cobfile::KeyDesc keys[2] = {{0, 2, 0x01, 0}, {2, 2, 0x10, 0}};
    make("/k2.idx", cobfile::kOrgIndexed, keys, {"a1z9r1", "b2y8r2", "c3x7r3"});
    make("/r.rel", cobfile::kOrgRelative, nullptr, {"one", "two", "six"});
    cobfile::OpenFile* f = nullptr;
    f = cobfile::Open(s, dir_ + "/k2.idx", cobfile::kOrgIndexed | (1 << 5), 6);
    ASSERT_NE(f, nullptr);
    struct Case {
        std::uint32_t key;
        const char* area;  // the key's bytes where that key lies
        const char* record;
    };
    for (const Case& c : std::vector<Case>{{0, "b2....", "b2y8r2"},
                                           {1, "..x7..", "c3x7r3"},
                                           {1, "..z9..", "a1z9r1"},
                                           {0, "c3....", "c3x7r3"},
                                           {0, "a1....", "a1z9r1"},
                                           {1, "..y8..", "b2y8r2"}}) {
        char area[6];
        std::memcpy(area, c.area, 6);
        f->number = c.key;
        ASSERT_EQ(cobfile::Read(f, area, 4), 6) << c.area;
        EXPECT_EQ(std::string(area, 6), c.record);
    }
    f->number = 1;
    char missing[6] = {'.', '.', 'q', 'q', '.', '.'};
    EXPECT_EQ(cobfile::Read(f, missing, 4), -1);
    EXPECT_EQ(f->lastError >> 24, 0x23u);
    EXPECT_EQ(cobfile::Close(f), 0);
    f = cobfile::Open(s, dir_ + "/r.rel", cobfile::kOrgRelative | (1 << 5), 3);
    ASSERT_NE(f, nullptr);
    for (const auto& [number, record] : std::vector<std::pair<std::uint32_t, std::string>>{
             {3, "six"}, {1, "one"}, {2, "two"}, {3, "six"}}) {
        char area[3] = {};
        f->number = number;
        ASSERT_EQ(cobfile::Read(f, area, 4), 3) << number;
        EXPECT_EQ(std::string(area, 3), record);
    }
    EXPECT_EQ(cobfile::Close(f), 0);
    EXPECT_EQ(cobfile::EndSession(s), 0);
}

// An indexed file of a layout version other than the file manager's is no
// indexed file to the layer: refused before any request is sent, as a file
// without the indexed header is.
TEST_F(Layer, AnIndexedFileOfAnotherLayoutIsRefused) {
    cobfile::SessionBlock* s = cobfile::StartSession(2);
    ASSERT_NE(s, nullptr);
    const std::string path = dir_ + "/layout.idx";
    const cobfile::KeyDesc key{0, 4, 0, 0};
    cobfile::OpenFile* f =
        cobfile::OpenForCreate(s, path, cobfile::kOrgIndexed | (2 << 5), 0, 10, &key, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(cobfile::Close(f), 0);
    const std::string made = slurp(path);
    ASSERT_GE(made.size(), 68u);
    for (std::uint8_t version : {2, 1, 3}) {
        SCOPED_TRACE(int{version});
        std::string bytes = made;
        bytes[67] = static_cast<char>(version);  // offset 64, big-endian
        spit(path, bytes);
        cobfile::Probe p{};
        f = cobfile::Open(s, path, cobfile::kOrgIndexed | (1 << 5), 10);
        if (version == 2) {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(cobfile::Close(f), 0);
            ASSERT_EQ(cobfile::ProbeFile(path, &p), 0);
            EXPECT_EQ(p.organization, 4);
            continue;
        }
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(cobfile::errorWord(), 0xA3000000u);
        char text[256];
        CobFileMessage(text);
        EXPECT_STREQ(text, "Cannot identify as indexed file");
        ASSERT_EQ(cobfile::ProbeFile(path, &p), 0);
        EXPECT_EQ(p.organization, 3);  // as any file without the indexed header
    }
    EXPECT_EQ(cobfile::EndSession(s), 0);
}

TEST_F(Layer, StatusesArePackedBigEndian) {
    std::uint32_t w = 0;
    const std::uint8_t st[2] = {0x23, 0x00};
    cobfile::PackStatus(&w, st, 2);
    EXPECT_EQ(w, 0x23000000u);
    const std::uint8_t four[4] = {0x93, 0x02, 0x01, 0x05};
    cobfile::PackStatus(&w, four, 4);
    EXPECT_EQ(w, 0x93020105u);
}

}  // namespace

namespace {

TEST_F(Layer, TheEngineNamesOfTheLayer) {
    cobfile::SessionBlock* s = CobFileSessionStart(2);
    ASSERT_NE(s, nullptr);
    const std::string path = dir_ + "/e.idx";
    const cobfile::KeyDesc key{0, 3, 0, 0};
    cobfile::OpenFile* f = CobFileCreate(s, path.c_str(), cobfile::kOrgIndexed | 64, 0, 8, &key, 0);
    ASSERT_NE(f, nullptr);
    for (const char* r : {"bbb12345", "aaa12345", "aaa99999"}) {
        f->recordLength = 8;
        int result = CobFileWrite(f, r, 17);
        if (std::string(r) == "aaa99999") {
            EXPECT_LT(result, 0);
            EXPECT_EQ(f->lastError >> 24, 0x22u);  // duplicate key
            char text[256];
            CobFileMessage(text);
            EXPECT_STREQ(text, "Duplicate key value.");
        } else {
            EXPECT_EQ(result, 8);
        }
    }
    ASSERT_EQ(CobFileClose(f), 0);
    std::uint32_t probe[2] = {};
    ASSERT_EQ(CobFileProbe(path.c_str(), probe), 0);
    EXPECT_EQ(probe[0] & 0x10, 0x10u);
    EXPECT_EQ(probe[1], 0u);
    f = CobFileOpen(s, path.c_str(), cobfile::kOrgIndexed | 32, 8);
    ASSERT_NE(f, nullptr);
    char area[8];
    ASSERT_EQ(CobFileReadNext(f, area, 1), 8);
    EXPECT_EQ(std::string(area, 8), "aaa12345");
    ASSERT_EQ(CobFileReadNext(f, area, 1), 8);
    EXPECT_EQ(CobFileReadNext(f, area, 1), -1);
    EXPECT_EQ(f->lastError >> 24, 0x10u);
    EXPECT_EQ(CobFileClose(f), 0);
    EXPECT_EQ(CobFileSessionEnd(s), 0);
}

}  // namespace

namespace {

// System failures met by the layer itself, as error words.
TEST_F(Layer, SystemFailuresGiveTheirErrorWords) {
    cobfile::SessionBlock* s = cobfile::StartSession(2);
    ASSERT_NE(s, nullptr);
    const std::string seq = dir_ + "/seq.dat", idx = dir_ + "/k.idx";
    spit(seq, "abcd");
    const cobfile::KeyDesc key{0, 2, 0, 0};
    cobfile::OpenFile* f =
        cobfile::OpenForCreate(s, idx, cobfile::kOrgIndexed | (2 << 5), 0, 4, &key, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(cobfile::Close(f), 0);
    struct Case {
        const char* name;
        const std::string* path;
        std::uint32_t error;  // the system error of the failing open
        std::uint8_t flags;
        std::uint32_t word;
    };
    const std::vector<Case> cases = {
        {"denied for update", &seq, 5, cobfile::kOrgSequential | (2 << 5), 0xA020000Du},
        {"in use, for input", &seq, 32, cobfile::kOrgSequential | (1 << 5), 0xA0020020u},
        {"header not readable", &idx, 32, cobfile::kOrgIndexed, 0xA0030020u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::fault::fail_open(*c.path, c.error);
        EXPECT_EQ(cobfile::Open(s, *c.path, c.flags, 4), nullptr);
        EXPECT_EQ(cobfile::errorWord(), c.word);
        plat::fault::clear();
    }
    // The probe of a file whose header cannot be read fails the same way.
    cobfile::Probe p{};
    plat::fault::fail_open(idx, 32);
    EXPECT_EQ(cobfile::ProbeFile(idx, &p), -1);
    EXPECT_EQ(cobfile::errorWord(), 0xA0030020u);
    plat::fault::clear();
    // A failed request leaves its error word in the file's block too.
    f = cobfile::Open(s, idx, cobfile::kOrgIndexed | (1 << 5), 4);
    ASSERT_NE(f, nullptr);
    char area[4] = {'z', 'z', 0, 0};
    f->number = 0;
    EXPECT_EQ(cobfile::Read(f, area, 4), -1);
    EXPECT_EQ(f->lastError >> 24, 0x23u);
    f->number = 3;  // no such key
    EXPECT_EQ(cobfile::Read(f, area, 4), -1);
    EXPECT_EQ(f->lastError, 0xA2000000u);
    EXPECT_EQ(cobfile::Close(f), 0);
    EXPECT_EQ(cobfile::EndSession(s), 0);
    // Neither registry key can be opened: the run time cannot be found.
    plat::registry_fail_open(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel");
    EXPECT_EQ(cobfile::StartSession(2), nullptr);
    EXPECT_EQ(cobfile::errorWord(), 0xA0100000u);
    plat::registry_clear_failures();
}

}  // namespace
