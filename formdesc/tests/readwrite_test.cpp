// Reading, converting and writing whole descriptors built by the tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "descriptor_builder.h"
#include "engine.h"
#include "formdesc/formdesc.h"
#include "platform/registry.h"

namespace fs = std::filesystem;
using namespace formdesc;

namespace {

Bytes B(std::initializer_list<int> v) {
    Bytes b;
    for (int c : v) b.push_back(static_cast<unsigned char>(c));
    return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}
Bytes N16(std::uint16_t v) { return B({v >> 8, v & 0xFF}); }
// EBCDIC capitals and digits of the host code.
Bytes Host(const std::string& s) {
    Bytes b;
    for (char c : s) {
        if (c >= 'A' && c <= 'I') b.push_back(static_cast<unsigned char>(0xC1 + c - 'A'));
        else if (c >= 'J' && c <= 'R') b.push_back(static_cast<unsigned char>(0xD1 + c - 'J'));
        else if (c >= 'S' && c <= 'Z') b.push_back(static_cast<unsigned char>(0xE2 + c - 'S'));
        else if (c >= '0' && c <= '9') b.push_back(static_cast<unsigned char>(0xF0 + c - '0'));
        else b.push_back(0x40);
    }
    return b;
}

// Where two byte strings differ, for failure messages.
std::string Diff(const Bytes& a, const Bytes& b) {
    std::string out = "sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    int shown = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()) && shown < 12; ++i) {
        if (a[i] == b[i]) continue;
        char line[64];
        std::snprintf(line, sizeof line, "; at %zu: %02X / %02X", i, a[i], b[i]);
        out += line;
        ++shown;
    }
    return out;
}

// The caller-owned records of one read or write.
struct Session {
    FormRequest rq{};
    FormContext cx{};
    FormError er{};
    SectionEntry sections[2 * kFormSetEntries]{};
    WorkArea areas[kFormWorkAreas]{};
    std::string name;

    Session() {
        cx.sections = sections;
        cx.areas = areas;
        cx.cleanup_mode = 2;
        er.quiet = 1;
        rq.sb_substitute = "?";
        rq.db_substitute = "\x81\x48";
        rq.option_byte = 2;  // own tables only
        rq.target_level = 128;
        rq.byte_order = 1;
        rq.open_kind = 1;
    }
    ~Session() { fcmfree(&cx, &er, 2); }
    SectionEntry* result() { return sections + kFormSetEntries; }
    const unsigned char* header() { return result()[0].address; }
    // The loaded result becomes the descriptor to be written.
    void hand_over() {
        for (int slot = 0; slot < kFormSlots; ++slot) {
            sections[slot] = result()[slot];
            result()[slot] = SectionEntry{};
        }
        for (int i = 0; i < 8; ++i) {
            areas[1 + i] = areas[kFormResultAreaBase + i];
            areas[kFormResultAreaBase + i] = WorkArea{};
        }
        cx.source_count = cx.result_count;
        cx.result_count = 0;
    }
};

class ReadWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("formdesc_rw_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        plat::registry_set_folder((dir_ / "registry").string());
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Reads a file with the session's request; the result of fcrmain.
    static std::int32_t Load(Session& s, const std::string& path) {
        s.name = path;
        s.rq.name = s.name.c_str();
        return fcrmain(&s.rq, &s.cx, &s.er, 1);
    }
    // Writes what a session loaded back into stored form at path, from the
    // caller's level and code type to the given ones.
    static std::int32_t Store(Session& s, const std::string& path, std::uint8_t target_level,
                              std::uint8_t target_code_type) {
        const unsigned char level_byte = s.header()[32];
        s.hand_over();
        s.rq.level = level_byte & 0x0F;
        s.rq.code_type = s.rq.level < 3 ? 1 : (level_byte & 0x80) ? 3 : 2;
        s.rq.target_level = target_level;
        s.rq.target_code_type = target_code_type;
        s.rq.flags = 1;
        s.cx.link_mode = 1;
        s.cx.write_mode = 0;
        s.name = path;
        s.rq.name = s.name.c_str();
        return fcwmain(&s.rq, &s.cx, &s.er, 1);
    }
    fs::path dir_;
};

// A two-byte host character (JIS 0x3021 + 0x8080) and its Shift_JIS form.
const Bytes kKanji = B({0xB0, 0xA1});

// A generation-0 screen form in host code (level 2): attribute table, items
// with their attributes and data, one panel group, short texts, name texts
// and a title, laid out as the conversion lays descriptors out.
struct ScreenForm {
    DescriptorBuilder d{0, 7, 2};
    explicit ScreenForm(bool alternative = false) : d(0, 7, 2, alternative) {
        d.section(1, Cat({B({0, 1}), Host("AT01"), B({0, 2}), Host("AT02")}));
        d.section(9, Bytes(34, 0));
        d.section(10, Cat({B({12, 0, 0x44, 0x80}), N16(7), B({0, 0}), N16(9), B({0xC1, 0}),
                           B({12, 0, 0x42, 0x00}), N16(3), B({0, 0}), N16(5), B({0xC2, 0})}));
        // Item data: mixed "A(kanji)B", then single-byte "XYZ" and the space
        // that follows an odd length.
        d.section(11, Cat({Host("A"), B({0x28}), kKanji, B({0x29}), Host("B"), Host("XYZ"),
                           B({0x40})}));
        d.section(12, Bytes(14, 0));
        d.section(21, Cat({B({19, 0, 1, 2, 3, 4, 5, 6}), Host("ST01"), B({6}), Host("HELLO"),
                           B({0}), B({0xFF, 0xFF, 0xFF, 0xFF})}));
        d.section(31, Cat({N16(12), B({0, 0}), N16(5), Host("TITLE"), B({0})}));
        d.section(38, Bytes(32 + 24, 0));
        d.section(40, Cat({B({1, 2}), N16(3), B({4, 5}), N16(6), B({7, 0x0A}), N16(8), N16(9),
                           N16(10), Host("FIELD1"), N16(11)}));
        // References, now that the layout stands.
        const std::uint32_t off9 = d.offset(9), off10 = d.offset(10), off11 = d.offset(11);
        d.section(9, Cat({N16(off10), N16(off11), N16(2), N16(3), N16(10), N16(6), N16(1), N16(0),
                          N16(off10 + 12), N16(off11 + 6), N16(4), N16(5), N16(2), N16(3),
                          N16(2), N16(0), N16(0xFFFF)}));
        d.section(12, Cat({N16(14), B({1, 2, 3, 4, 5, 6}), N16(1), N16(off9), N16(0xFFFF)}));
        // Name texts: the form's own name in the first list.
        Bytes names = Cat({N16(32), N16(1), Bytes(28, 0), Host("FORM01  ")});
        for (int i = 0; i < 8; ++i) names.insert(names.end(), kKanji.begin(), kKanji.end());
        names.insert(names.end(), 4, 0xFF);
        const std::size_t end = d.offset(38) + names.size();
        const std::size_t pad = 8 - (end & 3) == 8 ? 4 : 8 - (end & 3);
        names.insert(names.end(), pad, 0xFF);
        d.section(38, names);
        d.set16(0x64, 6).set16(0x6A, 9).set16(0x7C, 10).set16(0x7E, 6);
    }
    Bytes bytes() const { return d.build(); }
};

TEST_F(ReadWrite, OwnLevelRoundTripIsIdentical) {
    const Bytes stored = ScreenForm().bytes();
    const std::string in = Write("FORM.SMD", stored);
    Session s;
    ASSERT_EQ(Load(s, in), 0) << s.er.last_error;
    EXPECT_EQ(s.rq.generation, 0);
    EXPECT_EQ(s.rq.medium_kind, 7);
    EXPECT_EQ(s.rq.level, 2);
    EXPECT_EQ(s.rq.code_type, 1);
    EXPECT_EQ(s.rq.total_length, stored.size());
    EXPECT_EQ(s.rq.state, 0);
    // The screen panel heads are held 20 bytes longer.
    const SectionEntry& panels = s.result()[12];
    ASSERT_NE(panels.address, nullptr);
    EXPECT_EQ(get16(panels.address, true), 34);
    EXPECT_EQ(panels.size, 34 + 2);
    EXPECT_EQ(get16(s.header() + 0x64, true), 6);
    EXPECT_EQ(get16(s.header() + 0x7C, true), 10);

    const std::string out = (dir_ / "COPY.SMD").string();
    ASSERT_EQ(Store(s, out, 2, 1), 0) << s.er.last_error;
    EXPECT_TRUE(Read(out) == stored) << Diff(Read(out), stored);
}

TEST_F(ReadWrite, ShiftJisAndBackIsIdentical) {
    const ScreenForm form;
    const Bytes stored = form.bytes();
    const std::string in = Write("FORM.SMD", stored);
    Session s;
    s.rq.target_level = 4;
    s.rq.byte_order = 0;
    ASSERT_GE(Load(s, in), 0) << s.er.last_error;
    const unsigned char* h = s.header();
    EXPECT_EQ(h[32], 4);
    const std::uint32_t total = get32(h + 16, false);
    EXPECT_EQ(total % 256, 0u);
    // Item data converted and relocated: "A" kanji "B" is four bytes now.
    const SectionEntry& data = s.result()[11];
    ASSERT_NE(data.address, nullptr);
    EXPECT_EQ(Bytes(data.address, data.address + 8), B({'A', 0x88, 0x9F, 'B', 'X', 'Y', 'Z', ' '}));
    const unsigned char* items = s.result()[9].address;
    const std::uint32_t off11 = get32(h + 184, false);
    EXPECT_EQ(get16(items + 2, false), off11);
    EXPECT_EQ(get16(items + 10, false), 4);
    EXPECT_EQ(get16(items + 16 + 2, false), off11 + 4);
    // The summary follows the new lengths.
    EXPECT_EQ(get16(h + 0x64, false), 4);
    EXPECT_EQ(get16(h + 0x6A, false), 7);
    // Short text and title in Shift_JIS.
    const SectionEntry& shorts = s.result()[21];
    EXPECT_EQ(Bytes(shorts.address + 12, shorts.address + 19), Cat({B({6}), Bytes{'H', 'E', 'L', 'L', 'O', 0}}));
    const SectionEntry& title = s.result()[31];
    EXPECT_EQ(Bytes(title.address + 4, title.address + 11), Cat({B({5, 0}), Bytes{'T', 'I', 'T', 'L', 'E'}}));

    const std::string out = (dir_ / "BACK.SMD").string();
    ASSERT_GE(Store(s, out, 2, 1), 0) << s.er.last_error;
    EXPECT_TRUE(Read(out) == stored) << Diff(Read(out), stored);
}

}  // namespace
