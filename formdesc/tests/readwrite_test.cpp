// Reading, converting and writing whole descriptors built by the tests.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "descriptor_builder.h"
#include "engine.h"
#include "formdesc/decoders.h"
#include "formdesc/formdesc.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "testsupport/form_session.h"
#include "testsupport/scratch_folder.h"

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

using Session = testsupport::FormSession;

class ReadWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("formdesc_rw_");
        dir_ = scratch_->path();
        fs::create_directories(dir_);
        plat::registry_set_folder((dir_ / "registry").string());
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        scratch_.reset();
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
    // Reads a file into the EUC form (level 3) in machine order.
    static std::int32_t LoadEuc(Session& s, const std::string& path) {
        s.rq.target_level = 3;
        s.rq.byte_order = 0;
        return Load(s, path);
    }
    // Writes what a session loaded back into stored form at path, from the
    // caller's level and code type to the given ones.
    static std::int32_t Store(Session& s, const std::string& path, std::uint8_t target_level,
                              std::uint8_t target_code_type) {
        return s.store(path, target_level, target_code_type);
    }
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

// A two-byte host character (JIS 0x3021 + 0x8080) and its Shift_JIS form.
const Bytes kKanji = B({0xB0, 0xA1});

// A generation-0 screen form in host code (level 2): attribute table, items
// with their attributes and data, one panel group, short texts, name texts
// and a title, laid out as the conversion lays descriptors out.
struct ScreenForm {
    DescriptorBuilder d;
    int names_slot, field_slot;
    explicit ScreenForm(bool alternative = false, std::uint8_t level = 2, const Bytes& title = {})
        : d(0, 7, level, alternative),
          names_slot(alternative ? 39 : 38),
          field_slot(alternative ? 35 : 40) {
        d.section(1, Cat({B({0, 1}), Host("AT01"), B({0, 2}), Host("AT02")}));
        d.section(6, Cat({Host("GRP001"), N16(0)}));
        d.section(7, Bytes(18, 0));
        d.section(9, Bytes(34, 0));
        d.section(10, Cat({B({12, 0, 0x44, 0x80}), N16(7), B({0, 0}), N16(9), B({0xC1, 0}),
                           B({12, 0, 0x42, 0x00}), N16(3), B({0, 0}), N16(5), B({0xC2, 0})}));
        // Item data: mixed "A(kanji)B", then single-byte "XYZ" and the space
        // that follows an odd length.
        d.section(11, Cat({Host("A"), B({0x28}), kKanji, B({0x29}), Host("B"), Host("XYZ"),
                           B({0x40})}));
        d.section(12, Bytes(14, 0));
        d.section(21, Cat({B({19, 0x80, 1, 2, 3, 4, 5, 6}), Host("ST01"), B({6}), Host("HELLO"),
                           B({0}), B({0xFF, 0xFF, 0xFF, 0xFF})}));
        if (title.empty()) {
            d.section(31, Cat({N16(12), B({0, 0}), N16(5), Host("TITLE"), B({0})}));
        } else {
            const auto n = static_cast<std::uint16_t>(title.size());
            d.section(31, Cat({N16(static_cast<std::uint16_t>(6 + n + (n % 2 ? 1 : 2))), B({0, 0}),
                               N16(n), title, Bytes(n % 2 ? 1 : 2, 0)}));
        }
        d.section(names_slot, Bytes(32 + 28 + 4 + 28, 0));
        d.section(field_slot, Cat({B({1, 2}), N16(3), B({4, 5}), N16(6), B({7, 0x0A}), N16(8), N16(9),
                           N16(10), Host("FIELD1"), N16(11)}));
        // References, now that the layout stands.
        const std::uint32_t off9 = d.offset(9), off10 = d.offset(10), off11 = d.offset(11);
        const std::uint32_t off7 = d.offset(7);
        d.section(7, Cat({Host("ITEM01"), N16(off9), Host("ITEM02"), N16(off9 + 16), N16(0xFFFF)}));
        d.set16(72, 2);
        d.section(9, Cat({N16(off10), N16(off11), N16(2), N16(3), N16(10), N16(6), N16(1), N16(0),
                          N16(off10 + 12), N16(off11 + 6), N16(4), N16(5), N16(2), N16(3),
                          N16(2), N16(0), N16(0xFFFF)}));
        d.section(12, Cat({N16(14), B({1, 2, 3, 4, 5, 6}), N16(1), N16(off7), N16(0xFFFF)}));
        // Name texts: the form's own name in the first list, the first
        // item's in the third.
        const std::uint32_t pad1 = 8 - ((d.offset(names_slot) + 32 + 28) & 3);
        const std::uint32_t second = 32 + 28 + (pad1 == 8 ? 4 : pad1);
        Bytes names = Cat({N16(32), N16(1), Bytes(4, 0), N16(static_cast<std::uint16_t>(second)),
                           N16(1), Bytes(20, 0), Host("FORM01  ")});
        for (int i = 0; i < 8; ++i) names.insert(names.end(), kKanji.begin(), kKanji.end());
        names.insert(names.end(), 4, 0xFF);
        names.insert(names.end(), pad1 == 8 ? 4 : pad1, 0xFF);
        names = Cat({names, Host("ITEM01  ")});
        for (int i = 0; i < 8; ++i) names.insert(names.end(), {0xB0, 0xA2});
        names.insert(names.end(), 4, 0xFF);
        const std::size_t end = d.offset(names_slot) + names.size();
        const std::size_t pad = 8 - (end & 3) == 8 ? 4 : 8 - (end & 3);
        names.insert(names.end(), pad, 0xFF);
        d.section(names_slot, names);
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

TEST_F(ReadWrite, AlternativeOrderIsHeldInNormalOrderAndStoredBack) {
    const Bytes stored = ScreenForm(true).bytes();
    const std::string in = Write("ALT.SMD", stored);
    Session s;
    ASSERT_EQ(Load(s, in), 0) << s.er.last_error;
    // The section of offset field 208 is held at slot 40, the names at 38.
    const SectionEntry& field = s.result()[40];
    ASSERT_NE(field.address, nullptr);
    EXPECT_EQ(Bytes(field.address + 16, field.address + 20), Host("FIEL"));
    ASSERT_NE(s.result()[38].address, nullptr);
    EXPECT_EQ(get16(s.result()[38].address, true), 32);
    const std::string out = (dir_ / "ALT2.SMD").string();
    ASSERT_EQ(Store(s, out, 2, 1), 0) << s.er.last_error;
    const Bytes written = Read(out);
    EXPECT_TRUE(written == stored) << Diff(written, stored);
    // The held descriptor is in the normal order again: a second save of it
    // (Save As) writes the same bytes.
    ASSERT_NE(s.cx.sections[40].address, nullptr);
    EXPECT_EQ(Bytes(s.cx.sections[40].address + 16, s.cx.sections[40].address + 20), Host("FIEL"));
    const std::string again = (dir_ / "ALT3.SMD").string();
    s.name = again;
    s.rq.name = s.name.c_str();
    ASSERT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), 0) << s.er.last_error;
    EXPECT_TRUE(Read(again) == stored) << Diff(Read(again), stored);
}

// Saving one held descriptor again and again (linked, converted on each
// write) reuses the result set of the save before; a failed save frees the
// sets and leaves no address into them behind, in both clean-up modes.
TEST_F(ReadWrite, RepeatedSavesOfOneHeldDescriptor) {
    const Bytes stored = ScreenForm(true).bytes();
    const std::string in = Write("ALT.SMD", stored);
    for (const std::uint8_t cleanup : {1, 2}) {
        SCOPED_TRACE("clean-up mode " + std::to_string(cleanup));
        Session s;
        s.cx.cleanup_mode = cleanup;
        ASSERT_EQ(Load(s, in), 0) << s.er.last_error;
        const std::string out = (dir_ / "SAVED.SMD").string();
        ASSERT_EQ(Store(s, out, 2, 1), 0) << s.er.last_error;
        for (int save = 2; save <= 20; ++save) {
            SCOPED_TRACE("save " + std::to_string(save));
            ASSERT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), 0) << s.er.last_error;
            EXPECT_TRUE(Read(out) == stored) << Diff(Read(out), stored);
        }
        // A save that fails (the target is a folder) runs the clean-up:
        // mode 1 frees the result set, mode 2 both sets.
        const std::string folder = (dir_ / "FOLDER.SMD").string();
        fs::create_directories(folder);
        s.name = folder;
        s.rq.name = s.name.c_str();
        EXPECT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), -208);
        EXPECT_EQ(s.cx.result_count, 0);
        for (int slot = 0; slot < kFormSlots; ++slot)
            EXPECT_EQ(s.result()[slot].address, nullptr) << "slot " << slot;
        s.name = out;
        s.rq.name = s.name.c_str();
        if (cleanup == 1) {
            ASSERT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), 0) << s.er.last_error;
            EXPECT_TRUE(Read(out) == stored) << Diff(Read(out), stored);
        } else {
            EXPECT_EQ(s.cx.source_count, 0);
            for (int slot = 0; slot < kFormSlots; ++slot)
                EXPECT_EQ(s.cx.sections[slot].address, nullptr) << "slot " << slot;
            EXPECT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), -901);
        }
    }
}

TEST_F(ReadWrite, MemoryBlockReadsLikeTheFile) {
    const Bytes stored = ScreenForm().bytes();
    Session s;
    s.rq.state = 2;
    s.rq.name = reinterpret_cast<const char*>(stored.data());
    s.rq.handle_or_length = static_cast<std::uint32_t>(stored.size());
    ASSERT_EQ(fcrmain(&s.rq, &s.cx, &s.er, 1), 0) << s.er.last_error;
    EXPECT_EQ(s.rq.state, 2);
    const SectionEntry& data = s.result()[11];
    EXPECT_EQ(Bytes(data.address, data.address + 3), Cat({Host("A"), B({0x28, 0xB0})}));

    // A block shorter than its header, also a 1024-byte print header.
    Bytes print(600, 0);
    print[13] = 0x81;
    for (const Bytes& block : {Bytes(stored.begin(), stored.begin() + 200), print}) {
        Session t;
        t.rq.state = 2;
        t.rq.name = reinterpret_cast<const char*>(block.data());
        t.rq.handle_or_length = static_cast<std::uint32_t>(block.size());
        EXPECT_EQ(fcrmain(&t.rq, &t.cx, &t.er, 1), -204);
        EXPECT_EQ(t.er.last_error, -204);
        EXPECT_EQ(t.cx.source_count + t.cx.result_count, 0);
    }
    // No length: refused and not recorded.
    Session u;
    u.rq.state = 2;
    u.rq.name = reinterpret_cast<const char*>(stored.data());
    EXPECT_EQ(fcrmain(&u.rq, &u.cx, &u.er, 1), -901);
    EXPECT_EQ(u.er.last_error, 0);
}

TEST_F(ReadWrite, SuffixesAreTriedInListOrder) {
    Write("FORM.SMD", ScreenForm().bytes());
    const std::string base = (dir_ / "FORM").string();
    struct Case {
        const char* registry;  // null: no value
        std::uint8_t flags;
        std::int32_t result;
        std::string caller_name;
    } cases[] = {
        {nullptr, 3, 0, base + ".SMD"},
        {nullptr, 1, 0, base},
        {"SMDXYZ;PMD", 3, 0, base + ".SMD"},
        {"PMD", 3, -209, base},
        {"", 3, 0, base + ".SMD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registry ? c.registry : "(none)");
        plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\FOLIANT\\CurrentVersion");
        if (c.registry) {
            plat::RegKey key;
            ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                           "SOFTWARE\\Vantrel\\FOLIANT\\CurrentVersion", key),
                      plat::kRegSuccess);
            plat::reg_set_string(key, "SMDACS_SUF", c.registry);
        }
        char name[300] = {};
        std::snprintf(name, sizeof name, "%s", base.c_str());
        Session s;
        s.rq.name = name;
        s.rq.flags = c.flags;
        EXPECT_EQ(fcrmain(&s.rq, &s.cx, &s.er, 1), c.result);
        EXPECT_EQ(std::string(name), c.caller_name);
        EXPECT_EQ(s.rq.name, name);
    }
    // A name that leaves no room for a suffix is refused, not cut.
    std::string long_name(300, 'N');
    Session s;
    s.rq.name = long_name.c_str();
    s.rq.flags = 1;
    EXPECT_EQ(fcrmain(&s.rq, &s.cx, &s.er, 1), -212);
    EXPECT_EQ(s.er.last_error, -212);
}

TEST_F(ReadWrite, PseudoNameReadsNothing) {
    Session s;
    s.rq.name = "\\\\\\FOLIANT_CNV\\FCRMAIN\\MEDONMEMORY";
    EXPECT_EQ(fcrmain(&s.rq, &s.cx, &s.er, 1), 0);
    EXPECT_EQ(s.cx.result_count, 0);
    EXPECT_EQ(s.result()[0].address, nullptr);
}

TEST_F(ReadWrite, OpenReadThenCancel) {
    const std::string in = Write("FORM.SMD", ScreenForm().bytes());
    Session s;
    s.name = in;
    s.rq.name = s.name.c_str();
    ASSERT_EQ(fcrmain(&s.rq, &s.cx, &s.er, 0), 0);
    EXPECT_EQ(s.rq.state, 1);
    EXPECT_NE(s.rq.handle_or_length, 0u);
    EXPECT_GT(s.cx.result_count, 0);
    EXPECT_EQ(fcrcancel(&s.rq, &s.cx, &s.er), 0);
    EXPECT_EQ(s.rq.state, 0);
    EXPECT_EQ(s.rq.handle_or_length, 0u);
    EXPECT_EQ(s.cx.result_count, 0);
    EXPECT_EQ(s.cx.source_count, 0);
}

TEST_F(ReadWrite, DropFlagLeavesTheNameTextsOut) {
    const std::string in = Write("FORM.SMD", ScreenForm().bytes());
    Session s;
    s.rq.drop_flag = 1;
    ASSERT_EQ(Load(s, in), 0);
    EXPECT_EQ(get32(s.header() + 204, true), 0u);
    EXPECT_EQ(get16(s.header() + 246, true), 0);
    EXPECT_EQ(s.result()[38].address, nullptr);
    EXPECT_NE(s.result()[40].address, nullptr);
}

TEST_F(ReadWrite, LinkModeWritesSectionAddresses) {
    const std::string in = Write("FORM.SMD", ScreenForm().bytes());
    for (std::uint8_t order : {0, 1}) {
        Session s;
        s.rq.byte_order = order;
        s.cx.link_mode = 1;
        ASSERT_EQ(Load(s, in), 0);
        for (int slot : {9, 11, 38}) {
            const auto address = reinterpret_cast<std::uintptr_t>(s.result()[slot].address);
            const std::uint16_t pos = kNormalLayout.rows[slot].offset_pos;
            EXPECT_EQ(get32(s.header() + pos, order == 1), address) << slot;
        }
        EXPECT_EQ(get32(s.header() + 172, order == 1), get32(s.header() + 176, order == 1));
    }
    // Link mode 2 links from the next call on.
    Session s;
    s.cx.link_mode = 2;
    ASSERT_EQ(Load(s, in), 0);
    EXPECT_EQ(s.cx.link_mode, 1);
    EXPECT_LT(get32(s.header() + 184, true), 0x1000u);
}

TEST_F(ReadWrite, OutputChecksBeforeWriting) {
    const Bytes stored = ScreenForm().bytes();
    const std::string in = Write("FORM.SMD", stored);
    const Bytes old = {'o', 'l', 'd'};
    const std::string existing = Write("OLD.SMD", old);
    const std::string locked = Write("LOCKED.SMD", old);
    chmod(locked.c_str(), 0444);
    fs::create_directories(dir_ / "FOLDER.SMD");
    struct Case {
        const char* name;
        std::string path;
        std::uint8_t flags;
        std::uint16_t write_mode;
        std::int32_t result;
        std::uint16_t write_mode_after;
    } cases[] = {
        {"existing, not to be replaced", existing, 0, 0, -310, 1},
        {"read-only target", locked, 1, 0, -318, 0},
        {"a folder", (dir_ / "FOLDER.SMD").string(), 1, 0, -208, 0},
        {"write mode 2 writes nothing", (dir_ / "NONE.SMD").string(), 1, 2, 0, 2},
        {"missing folder", (dir_ / "no" / "X.SMD").string(), 1, 0, -312, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_EQ(Load(s, in), 0);
        s.hand_over();
        s.rq.level = 2;
        s.rq.code_type = 1;
        s.rq.target_code_type = 1;
        s.rq.flags = c.flags;
        s.cx.link_mode = 1;
        s.cx.write_mode = c.write_mode;
        s.name = c.path;
        s.rq.name = s.name.c_str();
        EXPECT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), c.result);
        EXPECT_EQ(s.cx.write_mode, c.write_mode_after);
        EXPECT_EQ(s.rq.state, 0);
        if (c.result != 0) {
            EXPECT_EQ(s.er.last_error, c.result);
        }
    }
    EXPECT_EQ(Read(existing), old);
    EXPECT_EQ(Read(locked), old);
    EXPECT_FALSE(fs::exists(dir_ / "NONE.SMD"));
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(ReadWrite, TooLongDescriptorCreatesNothing) {
    Session s;
    ASSERT_EQ(Load(s, Write("FORM.SMD", ScreenForm().bytes())), 0);
    // The result set already holds the stored form (link mode 0).
    put32(s.result()[0].address + 16, 0x40001, true);
    s.cx.link_mode = 0;
    s.rq.flags = 1;
    s.name = (dir_ / "BIG.SMD").string();
    s.rq.name = s.name.c_str();
    EXPECT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 1), -353);
    EXPECT_EQ(s.er.last_error, -353);
    EXPECT_FALSE(fs::exists(dir_ / "BIG.SMD"));
}

TEST_F(ReadWrite, FailedWriteKeepsTheOldFile) {
    const Bytes stored = ScreenForm().bytes();
    const Bytes old(100, 'o');
    const std::string target = Write("KEEP.SMD", old);
    Session s;
    ASSERT_EQ(Load(s, Write("FORM.SMD", stored)), 0);
    s.cx.link_mode = 0;
    s.rq.flags = 1;
    s.name = target;
    s.rq.name = s.name.c_str();
    // Files may not grow past 300 bytes: the header goes, a section fails.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 300;
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const std::int32_t r = fcwmain(&s.rq, &s.cx, &s.er, 1);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(r, -305);
    EXPECT_EQ(s.rq.state, 0);
    EXPECT_EQ(Read(target), old);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2) << "no partial file is left beside the old one";
}

// The new file beside the target needs no longer name than the target's
// own; an open of the target elsewhere refuses the write as creating the
// target would, and leaves the target as it was.
TEST_F(ReadWrite, WriteTakesTheLongestNameAndKeepsOpensOfTheTarget) {
    const Bytes stored = ScreenForm().bytes();
    const std::string in = Write("FORM.SMD", stored);
    {
        Session s;
        ASSERT_EQ(Load(s, in), 0);
        const std::string longest = (dir_ / (std::string(251, 'N') + ".SMD")).string();
        ASSERT_EQ(Store(s, longest, 2, 1), 0) << s.er.last_error;
        EXPECT_TRUE(Read(longest) == stored) << Diff(Read(longest), stored);
    }
    const Bytes old = {'o', 'l', 'd'};
    const std::string target = Write("HELD.SMD", old);
    plat::File other;
    ASSERT_TRUE(other.open(target, plat::Access::kRead, plat::Share::kDenyNone,
                           plat::Disposition::kOpenExisting));
    {
        Session s;
        ASSERT_EQ(Load(s, in), 0);
        EXPECT_EQ(Store(s, target, 2, 1), -302);
        EXPECT_EQ(s.er.last_error, -302);
        EXPECT_EQ(s.rq.state, 0);
        EXPECT_EQ(Read(target), old);
    }
    other.close();
    Session s;
    ASSERT_EQ(Load(s, in), 0);
    ASSERT_EQ(Store(s, target, 2, 1), 0) << s.er.last_error;
    EXPECT_TRUE(Read(target) == stored) << Diff(Read(target), stored);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 3) << "nothing is left beside the targets";
}

TEST_F(ReadWrite, OpenLeftByWriteIsClosedByCancel) {
    Session s;
    ASSERT_EQ(Load(s, Write("FORM.SMD", ScreenForm().bytes())), 0);
    s.cx.link_mode = 0;
    s.rq.flags = 1;
    s.name = (dir_ / "OPEN.SMD").string();
    s.rq.name = s.name.c_str();
    ASSERT_EQ(fcwmain(&s.rq, &s.cx, &s.er, 0), 0);
    EXPECT_EQ(s.rq.state, 1);
    EXPECT_EQ(fcwcancel(&s.rq, &s.er), 0);
    EXPECT_EQ(s.rq.state, 0);
    // With link mode 0 the held form is written as it stands.
    Bytes held;
    for (int slot = 0; slot < kFormSlots; ++slot) {
        const SectionEntry& e = s.result()[slot];
        if (e.address) held.insert(held.end(), e.address, e.address + e.size);
    }
    EXPECT_TRUE(Read(s.name) == held) << Diff(Read(s.name), held);
}

// Text that grows past its slot's limit is refused, not cut: host kana
// become two bytes each in the EUC form.
TEST_F(ReadWrite, GrowingPastTheSlotLimitIsRefused) {
    DescriptorBuilder d(0, 7, 0);
    constexpr int kItems = 17;
    d.section(10, Cat({B({12, 0, 0x44, 0}), N16(1), B({0, 0}), N16(1), B({0xC1, 0})}));
    d.section(11, Bytes(kItems * 1000, 0x81));
    d.section(9, Bytes(kItems * 16 + 2, 0));
    Bytes items;
    for (int i = 0; i < kItems; ++i)
        items = Cat({items, N16(static_cast<std::uint16_t>(d.offset(10))),
                     N16(static_cast<std::uint16_t>(d.offset(11) + 1000 * i)), N16(0), N16(0),
                     N16(0), N16(1000), N16(static_cast<std::uint16_t>(i)), N16(0)});
    d.section(9, Cat({items, N16(0xFFFF)}));
    const std::string in = Write("KANA.SMD", d.build());
    {
        Session s;
        s.rq.target_level = 3;
        EXPECT_EQ(Load(s, in), -253);
        EXPECT_EQ(s.er.last_error, -253);
        EXPECT_EQ(s.cx.result_count, 0);
    }
    Session s;
    s.rq.target_level = 4;
    ASSERT_GE(Load(s, in), 0) << s.er.last_error;
    EXPECT_EQ(s.result()[11].size, kItems * 1000 + 2);
    const std::string out = (dir_ / "EUC.SMD").string();
    EXPECT_EQ(Store(s, out, 3, 2), -353);
    EXPECT_EQ(s.er.last_error, -353);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ReadWrite, LongTitleIsCutWithItsShift) {
    // 130 two-byte characters in one shift: 262 bytes, cut to 255 with the
    // shift closed.
    Bytes title = {0x28};
    for (int i = 0; i < 130; ++i) title.insert(title.end(), kKanji.begin(), kKanji.end());
    title.push_back(0x29);
    const std::string in = Write("TITLE.SMD", ScreenForm(false, 2, title).bytes());
    // Held as it stands at its own level; in the EUC form the 260 bytes are
    // cut to whole characters.
    for (std::uint8_t level : {128, 3}) {
        Session s;
        s.rq.target_level = level;
        const std::int32_t r = Load(s, in);
        ASSERT_GE(r, 0) << s.er.last_error;
        const SectionEntry& t = s.result()[31];
        const std::uint16_t length = get16(t.address + 4, true);
        EXPECT_EQ(get16(t.address, true), t.size);
        if (level == 128) {
            EXPECT_EQ(r & kFlagTitleCut, 0);
            EXPECT_EQ(length, 262);
        } else {
            EXPECT_EQ(r & kFlagTitleCut, kFlagTitleCut);
            EXPECT_EQ(length, 254);
            EXPECT_EQ(Bytes(t.address + 6 + 252, t.address + 6 + 254), B({0xB0, 0xA1}));
        }
    }
}

// Damaged descriptors fail cleanly: nothing is read or written outside the
// loaded areas (the sanitizer build checks), and every failure is a code.
TEST_F(ReadWrite, DamagedDescriptorsFailCleanly) {
    const Bytes stored = ScreenForm().bytes();
    for (std::size_t cut : {256u, 300u, 400u, 600u, 700u, 767u}) {
        Session s;
        EXPECT_EQ(Load(s, Write("CUT.SMD", Bytes(stored.begin(), stored.begin() + cut))), -204)
            << cut;
    }
    // A data reference past the item pool, and an item length past it.
    ScreenForm form;
    const std::uint32_t item9 = form.d.offset(9);
    for (std::size_t field : {2u, 10u}) {
        Bytes bad = stored;
        put16(bad.data() + item9 + field, 0x7000, true);
        Session s;
        s.rq.target_level = 4;
        EXPECT_EQ(Load(s, Write("BAD.SMD", bad)), -903) << field;
        EXPECT_EQ(s.cx.result_count, 0);
    }
}

TEST(CutText, EndsOnWholeCharacters) {
    struct Case {
        const char* name;
        Bytes text;
        std::uint32_t limit;
        int level;
        std::uint32_t kept;
        int last;  // the last kept byte, -1 unchecked
    };
    auto host = [](std::size_t open_at, std::size_t total) {
        Bytes b(open_at, 0xC1);
        b.push_back(0x28);
        while (b.size() < total) b.push_back(0xB0);
        return b;
    };
    auto euc = [](std::size_t prefix_at) {
        Bytes b(prefix_at, 'a');
        b.insert(b.end(), {0x8F, 0xB0, 0xA1});
        b.resize(300, 'a');
        return b;
    };
    Bytes sjis(254, 'a');
    sjis.insert(sjis.end(), {0x88, 0x9F, 'b'});
    const Case cases[] = {
        {"host, no shift open", Bytes(300, 0xC1), 255, 2, 255, 0xC1},
        {"host, d = 4: shift closed at 253", host(250, 300), 255, 2, 254, 0x29},
        {"host, d = 3: last byte closes", host(251, 300), 255, 2, 255, 0x29},
        {"host, d = 0 drops the shift", host(254, 300), 255, 2, 254, 0xC1},
        {"host, d = 2 drops three", host(252, 300), 255, 2, 252, 0xC1},
        {"EUC, 255th byte completes a character", euc(252), 255, 3, 255, 0xA1},
        {"EUC, character cut after two bytes", euc(253), 255, 3, 253, 'a'},
        {"Shift_JIS lead byte at the end", sjis, 255, 4, 254, 'a'},
        {"short text kept", Bytes(10, 'a'), 255, 4, 10, 'a'},
    };
    for (const Case& c : cases) {
        Bytes text = c.text;
        const std::uint32_t kept = cut_text(text.data(), static_cast<std::uint32_t>(text.size()),
                                            c.limit, c.level);
        EXPECT_EQ(kept, c.kept) << c.name;
        if (c.last >= 0 && kept > 0) {
            EXPECT_EQ(text[kept - 1], c.last) << c.name;
        }
    }
}

TEST(PadSection, KindsAndPositions) {
    struct Case {
        int kind;
        std::uint32_t position;
        std::int32_t result;
        std::uint32_t count;
    } cases[] = {{0, 5, 0, 0},   {1, 5, 0, 2},     {2, 4, 0, 4},    {2, 5, 0, 7},
                 {2, 7, 0, 5},   {3, 256, 0, 0},   {3, 257, 0, 255}, {3, 511, 0, 1},
                 {4, 0, -903, 0}};
    for (const Case& c : cases) {
        unsigned char buffer[300];
        Out o{buffer, sizeof buffer};
        ConversionParameters p{};
        EXPECT_EQ(pad_section(o, c.position, c.kind, &p), c.result) << c.kind << "/" << c.position;
        EXPECT_EQ(o.length, c.count) << c.kind << "/" << c.position;
    }
}

// A form loaded for decoding (Shift_JIS, machine order, linked) and the
// caller's decode context.
class Decode : public ReadWrite {
  protected:
    void SetUp() override {
        ReadWrite::SetUp();
        context_[1] = summary_;
        context_[2] = item_;
        context_[3] = group_;
        context_[4] = attribute_;
        ScreenForm form;
        LoadForDecoding(s_, "FORM.SMD", form);
    }
    // Loads `form` into `s` and points the decode context at it.
    void LoadForDecoding(Session& s, const char* file, ScreenForm& form) {
        s.rq.target_level = 4;
        s.rq.byte_order = 0;
        s.cx.link_mode = 1;
        ASSERT_GE(Load(s, Write(file, form.bytes())), 0) << s.er.last_error;
        context_[0] = const_cast<unsigned char*>(s.header());
        ASSERT_EQ(frmdinit(context_), static_cast<std::int32_t>(get32(s.header() + 16, false)));
    }
    Session s_, other_;
    unsigned char summary_[32], item_[92], group_[36], attribute_[24];
    void* context_[5] = {};
    char name_[64] = {};
};

const std::string kKanjiSjis8 = [] {
    std::string s;
    for (int i = 0; i < 8; ++i) s += "\x88\x9F";
    return s;
}();

TEST_F(Decode, SummaryAndFormName) {
    EXPECT_EQ(frmdcst(1, context_, name_), 1);
    EXPECT_EQ(std::string(name_), kKanjiSjis8);
    EXPECT_EQ(summary_[0], 4);
    EXPECT_EQ(summary_[1], 7);
    EXPECT_EQ(get32(summary_ + 4, false), get32(s_.header() + 16, false));
    EXPECT_EQ(frmdcst(2, context_, name_), -4);
    EXPECT_EQ(frmdcst(1, context_, nullptr), 0);
    EXPECT_EQ(frmedchk(context_), 1);
}

TEST_F(Decode, ItemsInListOrderAndRestart) {
    EXPECT_EQ(frmditm(2, context_, name_, 2), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(item_), 6), "ITEM01");
    EXPECT_EQ(std::string(name_).substr(0, 2), "\x88\xA0");
    EXPECT_EQ(get16(item_ + 8, false), 2);        // row
    EXPECT_EQ(get16(item_ + 14, false), 4);       // data length, in Shift_JIS
    EXPECT_EQ(item_[16], 0x44);                   // class byte
    EXPECT_EQ(item_[19], 0x01);                   // flags
    EXPECT_EQ(get16(item_ + 20, false), 1);       // item number
    EXPECT_EQ(frmditm(2, context_, name_, 2), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(item_), 6), "ITEM02");
    EXPECT_EQ(std::string(name_), "");
    EXPECT_EQ(item_[16], 0x42);
    EXPECT_EQ(frmditm(2, context_, name_, 2), -1);
    EXPECT_EQ(frmditm(2, context_, name_, 2), -1);
    EXPECT_EQ(frreadinit(1, context_, 2), 1);
    EXPECT_EQ(frmditm(2, context_, name_, 1), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(item_), 6), "ITEM01");

    struct Case {
        std::int32_t level, mode, result;
    } cases[] = {{4, 2, -4}, {0, 2, -4}, {2, 3, -5}, {3, 0, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(frmditm(c.level, context_, name_, c.mode), c.result) << c.level << "/" << c.mode;
    EXPECT_EQ(frmditm(2, context_, nullptr, 2), 0);
    EXPECT_EQ(frreadinit(1, context_, 3), -6);
    EXPECT_EQ(frreadinit(2, context_, 2), -4);
    // A missing record is a missing argument, answered before the level.
    void* without_item[5] = {context_[0], context_[1], nullptr, context_[3], context_[4]};
    EXPECT_EQ(frreadinit(0, without_item, 2), 0);
    EXPECT_EQ(frreadinit(0, without_item, 4), -4);
}

TEST_F(Decode, GroupsAndMembers) {
    char member[8] = {};
    EXPECT_EQ(frmdgrp(1, context_, 1, name_, nullptr, 0, nullptr), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(group_), 6), "GRP001");
    EXPECT_EQ(get16(group_ + 6, false), 1);
    EXPECT_EQ(frmdgrp(1, context_, 2, nullptr, nullptr, 0, member), 1);
    EXPECT_EQ(std::string(member, 6), "ITEM01");
    EXPECT_EQ(frmdgrp(1, context_, 2, nullptr, nullptr, 0, member), -1);
    EXPECT_EQ(frmdgrp(1, context_, 1, name_, nullptr, 0, nullptr), -1);

    struct Case {
        const char* group;
        std::int32_t member, result;
    } cases[] = {{"GRP001", 1, 1}, {"GRP001", 2, -1}, {"NOGRP ", 1, 0}, {"GRP001", 0, 0}};
    for (const Case& c : cases) {
        std::memset(member, 0, sizeof member);
        EXPECT_EQ(frmdgrp(1, context_, 3, nullptr, c.group, c.member, member), c.result)
            << c.group << " " << c.member;
        if (c.result == 1) {
            EXPECT_EQ(std::string(member, 6), "ITEM01");
        }
    }
    EXPECT_EQ(frmdgrp(2, context_, 1, name_, nullptr, 0, nullptr), -4);
    EXPECT_EQ(frmdgrp(1, context_, 4, name_, nullptr, 0, nullptr), -5);
    EXPECT_EQ(frmdgrp(2, nullptr, 1, name_, nullptr, 0, nullptr), -4) << "level before arguments";
}

TEST_F(Decode, AttributesOfBothLevels) {
    // Level 2: the attribute table only.
    EXPECT_EQ(frmdatmn(2, context_, name_), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(attribute_ + 4), 4), "AT01");
    EXPECT_EQ(attribute_[1], 0x11);
    EXPECT_EQ(attribute_[3], 0x40);
    EXPECT_EQ(frmdatmn(2, context_, name_), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(attribute_ + 4), 4), "AT02");
    EXPECT_EQ(frmdatmn(2, context_, name_), -1);
    // Level 1: then the flagged entries of the item attribute list.
    EXPECT_EQ(frreadinit(1, context_, 4), 1);
    std::vector<std::string> names;
    while (frmdatmn(1, context_, name_) == 1)
        names.emplace_back(reinterpret_cast<char*>(attribute_ + 4), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"AT01", "AT02", "ST01"}));
    EXPECT_EQ(attribute_[3], 0x20);
    EXPECT_EQ(frmdatmn(3, context_, name_), -4);
}

// The data of a kind-7 item (two bytes and a number) and of a kind-14 item
// (two bytes) have their own place in the item record, behind the four bytes
// of kind-6 data and before the three definition bytes (48 to 50), which
// only a field-list entry fills. In the large format the data reference
// counts words from the start of slot 11, so 0 is the first data record (a
// byte reference of 0 is none).
TEST_F(Decode, KindSevenAndFourteenDataBehindTheKindSixPlace) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large format" : "byte references");
        ScreenForm form;
        form.d.section(10, Cat({B({12, 0, 0x47, 0x80}), N16(7), B({0, 0}), N16(9), B({0xC1, 0}),
                                B({12, 0, 0x4E, 0x00}), N16(3), B({0, 0}), N16(5), B({0xC2, 0})}));
        // The first item's data starts at 0 (six bytes of kind-7 data), the
        // second's at 6: eight bytes of kind-14 data.
        form.d.section(11, Cat({B({0, 0x11, 0x12, 0x34, 0x05, 0}),
                                B({0x00, 0x21, 0x77, 0x77, 0x77, 0x77, 0x0D, 0x77})}));
        const std::uint32_t off10 = form.d.offset(10), off11 = form.d.offset(11);
        if (large) {
            form.d.set8(33, 0x01);
            // Items by words into slot 9, attributes by bytes into slot 10,
            // data by words into slot 11.
            form.d.section(7, Cat({Host("ITEM01"), N16(0), Host("ITEM02"), N16(8), N16(0xFFFF)}));
            form.d.section(
                9, Cat({N16(0), N16(0), N16(2), N16(3), N16(10), N16(6), N16(1), N16(0), N16(12),
                        N16(3), N16(4), N16(5), N16(2), N16(8), N16(2), N16(0), N16(0xFFFF)}));
        } else {
            form.d.section(9, Cat({N16(off10), N16(off11), N16(2), N16(3), N16(10), N16(6), N16(1),
                                   N16(0), N16(off10 + 12), N16(off11 + 6), N16(4), N16(5), N16(2),
                                   N16(8), N16(2), N16(0), N16(0xFFFF)}));
        }
        Session s;
        LoadForDecoding(s, large ? "KIND7L.SMD" : "KIND7.SMD", form);
        ASSERT_EQ(frmditm(2, context_, name_, 2), 1);
        EXPECT_EQ(item_[16], 0x47) << "the class of a kind-7 item";
        EXPECT_EQ(Bytes(item_ + 40, item_ + 44), B({0, 0, 0, 0}));
        EXPECT_EQ(item_[44], 0x11);
        EXPECT_EQ(item_[45], 0x05);
        EXPECT_EQ(get16(item_ + 46, false), 0x1234);
        EXPECT_EQ(Bytes(item_ + 48, item_ + 51), B({0, 0, 0}));
        ASSERT_EQ(frmditm(2, context_, name_, 2), 1);
        EXPECT_EQ(item_[16], 0x27) << "the class of a kind-14 item";
        EXPECT_EQ(Bytes(item_ + 40, item_ + 44), B({0, 0, 0, 0}));
        EXPECT_EQ(item_[44], 0xB1) << "byte 1 with 0xB0";
        EXPECT_EQ(item_[45], 0x05) << "byte 6 masked to 0..7";
        EXPECT_EQ(Bytes(item_ + 46, item_ + 51), B({0, 0, 0, 0, 0}));
    }
}

// A name that the attribute table gives twice is delivered once at level 1,
// whose walk skips every name met before.
TEST_F(Decode, RepeatedAttributeNameOnceAtLevelOne) {
    ScreenForm form;
    form.d.section(1, Cat({B({0, 1}), Host("AT01"), B({0, 2}), Host("AT01")}));
    LoadForDecoding(other_, "REPEAT.SMD", form);
    ASSERT_EQ(frreadinit(1, context_, 4), 1);
    std::vector<std::string> names;
    while (frmdatmn(1, context_, name_) == 1)
        names.emplace_back(reinterpret_cast<char*>(attribute_ + 4), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"AT01", "ST01"}));
}

// Decoding a descriptor whose counts and references were damaged after
// loading stays within its sections.
TEST_F(Decode, DamagedReferencesStayInside) {
    unsigned char* items = s_.result()[7].address;
    put16(items + 6, 0x7FF0, false);
    put16(s_.result()[6].address + 6, 0x7000, false);
    put16(const_cast<unsigned char*>(s_.header()) + 72, 500, false);
    int delivered = 0;
    while (frmditm(2, context_, name_, 2) > 0 && delivered < 10) ++delivered;
    EXPECT_LT(delivered, 10);
    EXPECT_EQ(frmdgrp(1, context_, 1, name_, nullptr, 0, nullptr), -1);
}

// A variable-length name text longer than a name is cut to the 16
// characters a name buffer takes, and its length byte says so.
TEST_F(Decode, LongNameTextsAreCutToTheBuffer) {
    auto* h = const_cast<unsigned char*>(s_.header());
    unsigned char* form_name = s_.result()[38].address + 32;
    h[158] = 192;
    form_name[9] = 20;
    std::memset(name_, 0x55, sizeof name_);
    EXPECT_EQ(frmdcst(1, context_, name_), 1);
    EXPECT_EQ(name_[0], 16);
    EXPECT_EQ(name_[1], static_cast<char>(form_name[8]));
    EXPECT_EQ(std::memcmp(name_ + 2, form_name + 10, 16), 0);
    EXPECT_EQ(name_[18], 0);
    EXPECT_EQ(name_[19], 0x55);
}

// A generation-16 screen form in Shift_JIS (level 4, code type 2) with a
// 384-byte header: items whose data lie in the item pool, the edit pool and
// the text pool, described rows, short texts and a title. In the large
// format the item references count from the start of their slots, so the
// first item's data reference is 0.
struct PanelForm {
    DescriptorBuilder d{16, 3, 4};
    explicit PanelForm(bool large = false) {
        d.set8(266, 1);
        if (large) d.set8(33, 0x01);
        d.section(9, Bytes(34, 0));
        d.section(10, Cat({B({12, 0, 0x44, 0}), N16(0), B({0, 0}), N16(0), B({'A', 0}),
                           B({20, 0, 0x21, 0x10}), N16(0), B({0, 0}), N16(0), B({'B', 0}),
                           N16(0), B({0, 0, 0, 0}), N16(0)}));
        d.section(11, B({'A', 0x88, 0x9F, 'B'}));
        d.section(14, Cat({B({0, 0, 0x80, 0}), N16(0), N16(0), N16(0), N16(0), B({0, 0}), N16(0)}));
        d.section(15, B({'1', '2', 0x43, 0}));
        d.section(16, Cat({B({0, 0, 0x08, 0}), N16(0), N16(16), B({0, 0, 0, 0})}));
        d.section(21, Cat({B({19, 0x80, 1, 2, 3, 4, 5, 6}), Bytes{'S', 'T', '0', '1'}, B({6}),
                           Bytes{'H', 'E', 'L', 'L', 'O', 0}, B({0xFF, 0xFF, 0xFF, 0xFF})}));
        d.section(25, Cat({B({0, 0, 0, 4, 0, 0, 0, 3}), B({'0', '0', '1', 0x44}),
                           Bytes{'A', 'B', 'C', 'X', 'Y', 'Z'}}));
        d.section(30, Cat({Bytes(16, 0), N16(5), Bytes{'T', 'I', 'T', 'L', 'E'}, B({0})}));
        d.section(31, Cat({N16(12), B({0, 0}), N16(5), Bytes{'T', 'I', 'T', 'L', 'E'}, B({0})}));
        d.section(41, Cat({N16(1), N16(1), Bytes(16, 0), B({0, 0}), N16(4), B({1}), Bytes(11, 0),
                           B({0, 0}), N16(3), B({0}), Bytes(11, 0)}));
        const std::uint32_t off10 = large ? 0 : d.offset(10), off11 = large ? 0 : d.offset(11);
        d.section(9, Cat({N16(off10), N16(off11), N16(0), N16(0), N16(8), N16(4), N16(1), N16(0),
                          N16(off10 + 12), N16(0), N16(0), N16(0), N16(2), N16(3), N16(2), N16(0),
                          N16(0xFFFF)}));
        d.set16(0x64, 4).set16(0x6A, 4).set16(0x7C, 11).set16(0x7E, 4);
    }
};

TEST_F(ReadWrite, NewerGenerationPoolsRowsAndBack) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large format" : "byte references");
        const PanelForm form(large);
        const Bytes stored = form.d.build();
        const std::string in = Write("PANEL.SMD", stored);
        Session s;
        s.rq.target_level = 2;
        s.rq.byte_order = 0;
        const std::int32_t r = Load(s, in);
        ASSERT_GE(r, 0) << s.er.last_error;
        EXPECT_EQ(r & kFlagDataLength, kFlagDataLength);
        const unsigned char* h = s.header();
        EXPECT_EQ(h[32], 2);
        // Item data in host code, its length raised to six.
        const SectionEntry* res = s.result();
        EXPECT_EQ(Bytes(res[11].address, res[11].address + 6),
                  Cat({Host("A"), B({0x28}), kKanji, B({0x29}), Host("B")}));
        EXPECT_EQ(get16(res[9].address + 10, false), 6);
        EXPECT_EQ(get16(h + 0x64, false), 6);
        EXPECT_EQ(get16(h + 0x7E, false), 6);
        EXPECT_EQ(get16(h + 0x7C, false), 11);
        // The zoned edit data in the host form, the pool text in host code.
        EXPECT_EQ(Bytes(res[15].address, res[15].address + 3), B({0xF1, 0xF2, 0xC3}));
        EXPECT_EQ(Bytes(res[30].address + 16, res[30].address + 23),
                  Cat({B({5, 0}), Host("TITLE")}));
        // Described rows: the zoned field and the single-byte rows.
        EXPECT_EQ(Bytes(res[25].address, res[25].address + 18),
                  Cat({B({4, 0, 0, 0, 3, 0, 0, 0}), B({0xF0, 0xF0, 0xF1, 0xC4}), Host("ABC"),
                       Host("XYZ")}));
        // Sections before an edit pool, rows and short texts end on four bytes.
        for (int slot : {14, 16, 21})
            EXPECT_EQ((get32(h + kNormalLayout.rows[slot].offset_pos, false) + res[slot].size) % 4,
                      0u)
                << slot;

        const std::string out = (dir_ / "PANEL2.SMD").string();
        ASSERT_GE(Store(s, out, 4, 2), 0) << s.er.last_error;
        const Bytes written = Read(out);
        EXPECT_TRUE(written == stored) << Diff(written, stored);
    }
}

// A generation-0 print form with a 1024-byte header, stored in the
// alternative order: the section of offset field 208 follows slot 34.
DescriptorBuilder PrintForm() {
    DescriptorBuilder d(0, 0x81, 4, true);
    d.section(31, Cat({N16(12), B({0, 0}), N16(5), Bytes{'T', 'I', 'T', 'L', 'E'}, B({0})}));
    d.section(33, Cat({N16(0x1234), Bytes(66, 7)}));
    d.section(34, Cat({N16(8), N16(4), B({0, 1}), N16(2), B({'A', 0x88, 0x9F, 'B'})}));
    d.section(35, Cat({B({1, 2}), N16(3), B({4, 5}), N16(6), B({7, 0x0A}), N16(8), N16(9),
                       N16(10), Bytes{'F', 'I', 'E', 'L', 'D', '1'}, N16(11)}));
    return d;
}

TEST_F(ReadWrite, PrintFormInTheAlternativeOrder) {
    const Bytes stored = PrintForm().build();
    EXPECT_EQ(get32(stored.data() + 208, true), get32(stored.data() + 516, true) + 12)
        << "stored right after slot 34";
    const std::string in = Write("FORM.PMD", stored);
    for (std::uint8_t level : {128, 2}) {
        SCOPED_TRACE(level);
        Session s;
        s.rq.target_level = level;
        ASSERT_GE(Load(s, in), 0) << s.er.last_error;
        EXPECT_EQ(s.rq.medium_kind, 0x81);
        const SectionEntry* res = s.result();
        ASSERT_NE(res[40].address, nullptr);
        EXPECT_EQ(res[40].size, 26);
        if (level == 2) {
            // The block text in host code, its length in the head.
            EXPECT_EQ(get16(res[34].address + 2, true), 6);
            EXPECT_EQ(Bytes(res[34].address + 8, res[34].address + 14),
                      Cat({Host("A"), B({0x28}), kKanji, B({0x29}), Host("B")}));
        }
        const std::string out = (dir_ / "COPY.PMD").string();
        ASSERT_GE(Store(s, out, 4, 2), 0) << s.er.last_error;
        const Bytes written = Read(out);
        EXPECT_TRUE(written == stored) << Diff(written, stored);
    }
}

TEST_F(ReadWrite, ResultHeaderAndForms) {
    {
        // Shift_JIS with zoned numbers of code type 3.
        Session s;
        s.rq.target_level = 4;
        s.rq.target_code_type = 3;
        ASSERT_GE(Load(s, Write("FORM.SMD", ScreenForm().bytes())), 0);
        EXPECT_EQ(s.header()[32], 0x84);
    }
    {
        // Source form 1: the rows of slot 25 are taken over as they stand.
        const PanelForm form;
        Session s;
        s.rq.target_level = 2;
        s.rq.byte_order = 0;
        s.rq.source_form = 1;
        ASSERT_GE(Load(s, Write("PANEL.SMD", form.d.build())), 0) << s.er.last_error;
        EXPECT_EQ(Bytes(s.result()[25].address, s.result()[25].address + 18),
                  Cat({B({0, 0, 0, 4, 0, 0, 0, 3}), B({'0', '0', '1', 0x44}),
                       Bytes{'A', 'B', 'C', 'X', 'Y', 'Z'}}));
    }
}

// A tables flag of 1 installs the kind mask of each level pair (source level
// x 8 + target level): text and zoned numbers where the level family changes
// (0-2 host, 3 EUC, 4 Shift_JIS), 0x0400 within EUC or Shift_JIS, and 0 for
// host to host and every pair with a level that does not convert (5-7).
TEST_F(ReadWrite, InstalledKindMasksOfTheLevelPairs) {
    Session s;
    s.cx.tables_flag = 1;
    ASSERT_EQ(Load(s, Write("FORM.SMD", ScreenForm().bytes())), 0) << s.er.last_error;
    ASSERT_NE(s.cx.tables[2], nullptr);
    EXPECT_EQ(s.cx.tables_flag, 0);
    const auto* masks = static_cast<const std::uint16_t*>(s.cx.tables[2]);
    const struct {
        int source, target;
        std::uint16_t mask;
    } pairs[] = {{0, 0, 0},      {2, 1, 0},      {0, 3, 0xE400}, {2, 4, 0xE400},
                 {3, 0, 0xE400}, {3, 4, 0xE400}, {4, 3, 0xE400}, {4, 2, 0xE400},
                 {3, 3, 0x0400}, {4, 4, 0x0400}, {5, 5, 0},      {3, 5, 0},
                 {5, 3, 0},      {6, 7, 0},      {7, 0, 0},      {0, 7, 0}};
    for (const auto& p : pairs) {
        EXPECT_EQ(masks[p.source * 8 + p.target], p.mask) << p.source << " -> " << p.target;
    }
}

// At target level 128 (the descriptor's own) the descriptor's own code type
// is used whatever target code type the request gives; other levels refuse
// a code type they cannot have.
TEST_F(ReadWrite, OwnLevelTakesTheOwnCodeTypeWhateverTheRequestGives) {
    const std::string in = Write("FORM.SMD", ScreenForm().bytes());
    struct Case {
        std::uint8_t target_level, target_code_type;
        std::int32_t result;
    } cases[] = {{128, 1, 0},   {128, 2, 0},  {128, 4, 0}, {128, 5, 0},
                 {128, 255, 0}, {4, 4, -901}, {2, 2, -901}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target_level) + " " + std::to_string(c.target_code_type));
        Session s;
        s.rq.target_level = c.target_level;
        s.rq.target_code_type = c.target_code_type;
        ASSERT_EQ(Load(s, in), c.result) << s.er.last_error;
        if (c.result != 0) {
            EXPECT_EQ(s.er.last_error, c.result);
            continue;
        }
        EXPECT_EQ(s.header()[32], 2);  // the stored level byte
        EXPECT_EQ(s.rq.code_type, 1);
    }
}

TEST_F(ReadWrite, GrowthBeyondTheEstimateTakesAnotherArea) {
    // Host kana double in the EUC form, which the estimate does not expect.
    DescriptorBuilder d(0, 7, 0);
    constexpr int kItems = 5;
    d.section(10, Cat({B({12, 0, 0x44, 0}), N16(1), B({0, 0}), N16(1), B({0xC1, 0})}));
    d.section(11, Bytes(kItems * 1000, 0x81));
    d.section(9, Bytes(kItems * 16 + 2, 0));
    Bytes items;
    for (int i = 0; i < kItems; ++i)
        items = Cat({items, N16(static_cast<std::uint16_t>(d.offset(10))),
                     N16(static_cast<std::uint16_t>(d.offset(11) + 1000 * i)), N16(0), N16(0),
                     N16(0), N16(1000), N16(static_cast<std::uint16_t>(i)), N16(0)});
    d.section(9, Cat({items, N16(0xFFFF)}));
    Session s;
    s.rq.target_level = 3;
    ASSERT_GE(Load(s, Write("KANA.SMD", d.build())), 0) << s.er.last_error;
    EXPECT_EQ(s.cx.result_count, 2);
    const SectionEntry& pool = s.result()[11];
    EXPECT_EQ(pool.size, kItems * 2000 + 2);
    EXPECT_EQ(Bytes(pool.address, pool.address + 2), B({0x8E, 0xB1}));
    EXPECT_NE(s.result()[11].area, s.result()[0].area);
}

TEST_F(ReadWrite, LargeFormatLiftsTheSlotLimit) {
    Bytes fields;
    for (int i = 0; i < 0xC000 / 8; ++i) fields = Cat({fields, Host("FIELD1"), N16(1)});
    for (bool large : {true, false}) {
        DescriptorBuilder d(0, 7, 2);
        if (large) d.set8(33, 0x01);
        d.section(8, fields);
        Session s;
        s.rq.byte_order = 0;
        EXPECT_EQ(Load(s, Write("WIDE.SMD", d.build())), large ? 0 : -253) << large;
        if (large) {
            EXPECT_EQ(s.result()[8].size, 0xC000 + 2);
            EXPECT_EQ(get16(s.result()[8].address + 6, false), 1);
        }
    }
}

// A generation-0 screen form with a 384-byte header in host code: two items
// sharing their data, an item with attached records, extension records,
// record lists, panel groups and references to them, and tab lists.
struct ListsForm {
    DescriptorBuilder d{0, 8, 2};
    ListsForm() {
        d.set8(158, 1);
        d.section(9, Bytes(50, 0));
        d.section(10, Cat({B({12, 0, 0x44, 0}), N16(0), B({0, 0}), N16(0), B({0xC1, 0}),
                           B({12, 0, 0x01, 0}), N16(0), B({0, 0}), N16(0), B({0xC2, 0})}));
        d.section(11, Cat({Host("A"), B({0x28}), kKanji, B({0x29}), Host("B")}));
        // Two panel groups; the second is referenced from slot 24.
        d.section(12, Cat({N16(14), B({1, 2, 3, 4, 5, 6}), N16(1), N16(0x11), N16(0xFFFF),
                           N16(14), B({1, 2, 3, 4, 5, 6}), N16(2), N16(0x22), N16(0xFFFF)}));
        d.section(13, Cat({B({12, 1, 2, 3}), N16(4), B({5, 6}), N16(7), B({0xC1, 8}),
                           B({20, 1, 2, 3}), N16(4), B({5, 6}), N16(7), B({0xC2, 8}), N16(9),
                           N16(10), B({11, 0}), N16(12)}));
        d.section(14, Cat({B({0, 0, 0x10, 0}), N16(1), N16(2), N16(0), N16(4), B({0, 0}), N16(5)}));
        // Its fourth byte asks for the first reference (at 8), one record.
        d.section(18, Cat({B({0, 0}), N16(0x4040), N16(2), B({1, 0}), N16(0), N16(0), N16(0),
                           Bytes(6, 0)}));
        d.section(19, B({6, 0, 0xF1, 0xF2, 0xC3, 0}));
        Bytes lists = Cat({Bytes(4, 0), Host("LISTHEAD"), N16(48), N16(0), N16(0), N16(0), N16(0),
                           N16(0), N16(0), Bytes(22, 0), N16(1), N16(2), N16(3), N16(4), N16(3),
                           N16(9), Host("ABC"), B({0xFF, 0xFF, 0xFF, 0xFF})});
        d.section(20, lists);
        const std::size_t end = d.offset(20) + lists.size();
        lists.insert(lists.end(), 8 - (end & 3) == 8 ? 4 : 8 - (end & 3), 0xFF);
        d.section(20, lists);
        d.section(24, Cat({N16(12), N16(14), B({0, 0, 0, 0}), N16(7), N16(0xFFFF)}));
        d.section(28, Cat({B({10, 1, 2, 3}), N16(1), N16(2), N16(3), B({12, 1, 2, 3}), N16(1),
                           N16(2), N16(3), N16(4), B({16, 1, 2, 3}), N16(1), N16(2), N16(3),
                           N16(4), N16(5), N16(6)}));
        d.section(39, Cat({N16(32), Bytes(30, 0), Host("TAB1    "), Host("TABTEXT         "),
                           B({0xFF, 0xFF, 0xFF, 0xFF})}));
        const std::uint32_t off10 = d.offset(10), off11 = d.offset(11);
        d.section(9, Cat({N16(off10), N16(off11), N16(0), N16(0), N16(0), N16(6), N16(1), N16(0),
                          N16(off10), N16(off11), N16(0), N16(0), N16(0), N16(6), N16(2), N16(0),
                          N16(off10 + 12), N16(0x8000), N16(0), N16(0), N16(0), N16(3), N16(3),
                          N16(0), N16(0xFFFF)}));
        // The largest data length is the slot-13 record's 10.
        d.set16(0x64, 10).set16(0x6A, 12).set16(0x7C, 6).set16(0x7E, 6);
    }
};

// Three items share one reference into the slot-11 data, each longer than
// the one before: each longer one appends the conversion of its further bytes
// to the length of the one before it, so no item loses data.
TEST_F(ReadWrite, ItemsSharingOneDataReferenceKeepTheirLengths) {
    ListsForm form;
    const std::uint32_t off10 = form.d.offset(10), off11 = form.d.offset(11);
    Bytes items;
    for (int length : {1, 5, 6})
        items = Cat(
            {items, N16(off10), N16(off11), N16(0), N16(0), N16(0), N16(length), N16(1), N16(0)});
    form.d.section(9, Cat({items, N16(0xFFFF)}));
    const Bytes stored = form.d.build();
    Session s;
    s.rq.target_level = 4;
    s.rq.byte_order = 0;
    ASSERT_GE(Load(s, Write("SHARED.SMD", stored)), 0) << s.er.last_error;
    const SectionEntry* res = s.result();
    // "A", then "A" and the kanji, then all of "A", the kanji and "B".
    EXPECT_EQ(Bytes(res[11].address, res[11].address + 4), B({'A', 0x88, 0x9F, 'B'}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(get16(res[9].address + 16 * i + 2, false), get16(res[9].address + 2, false));
        EXPECT_EQ(get16(res[9].address + 16 * i + 10, false), (std::array<int, 3>{1, 3, 4}[i]));
    }
}

TEST_F(ReadWrite, ListsPoolsAndReferencesToShiftJisAndBack) {
    const ListsForm form;
    const Bytes stored = form.d.build();
    Session s;
    s.rq.target_level = 4;
    s.rq.byte_order = 0;
    const std::int32_t r = Load(s, Write("LISTS.SMD", stored));
    ASSERT_GE(r, 0) << s.er.last_error;
    const SectionEntry* res = s.result();
    const unsigned char* h = s.header();
    // One copy of the shared data, both items pointing at it.
    const std::uint32_t off11 = get32(h + 184, false);
    EXPECT_EQ(Bytes(res[11].address, res[11].address + 4), B({'A', 0x88, 0x9F, 'B'}));
    EXPECT_EQ(res[11].size, 4 + 2);
    EXPECT_EQ(get16(res[9].address + 2, false), off11);
    EXPECT_EQ(get16(res[9].address + 16 + 2, false), off11);
    EXPECT_EQ(get16(res[9].address + 10, false), 4);
    EXPECT_EQ(get16(res[9].address + 16 + 10, false), 4);
    // The attached record's zoned data in code type 2.
    EXPECT_EQ(Bytes(res[19].address, res[19].address + 6), B({6, 0, '1', '2', 0x43, 0}));
    // The record list's text, its offset rewritten in machine order.
    EXPECT_EQ(get16(res[20].address + 12, false), 48);
    EXPECT_EQ(Bytes(res[20].address + 60, res[20].address + 63), (Bytes{'A', 'B', 'C'}));
    // The reference to the second panel group counts the widened heads.
    EXPECT_EQ(get16(res[24].address + 2, false), 14 + 20);
    EXPECT_EQ(get16(res[12].address + 34, false), 34);
    // Extension records: numbers swapped in every part.
    EXPECT_EQ(get16(res[28].address + 10 + 10, false), 4);
    EXPECT_EQ(get16(res[28].address + 22 + 14, false), 6);
    EXPECT_EQ(get16(res[13].address + 12 + 18, false), 12);
    // The tab list's texts.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(res[39].address) + 32, 8), "TAB1    ");

    const std::string out = (dir_ / "LISTS2.SMD").string();
    ASSERT_GE(Store(s, out, 2, 1), 0) << s.er.last_error;
    const Bytes written = Read(out);
    EXPECT_TRUE(written == stored) << Diff(written, stored);
}

// Mixed edit texts keep their field: a longer result is cut on a whole
// character, a shorter one is filled with spaces of the target.
TEST_F(ReadWrite, EditTextsKeepTheirFields) {
    DescriptorBuilder d(0, 8, 0);
    d.section(10, Cat({B({12, 0, 0x04, 0}), N16(0), B({0, 0}), N16(0), B({0xC1, 0})}));
    d.section(14, Cat({B({0, 0, 0x80, 0}), N16(0), N16(0), N16(0), N16(0), B({0, 0}), N16(0),
                       B({0, 0, 0x80, 0}), N16(0), N16(6), N16(0), N16(0), B({0, 0}), N16(0)}));
    // Four host kana; then one two-byte character in its shift.
    d.section(15, Cat({N16(4), B({0x81, 0x82, 0x83, 0x84}), N16(4), B({0x28, 0xB0, 0xA1, 0x29})}));
    d.section(9, Bytes(34, 0));
    const std::uint32_t off10 = d.offset(10);
    d.section(9, Cat({N16(off10), N16(0x8000), N16(0), N16(0), N16(0), N16(6), N16(1), N16(0),
                      N16(off10), N16(0x8000 | 16), N16(0), N16(0), N16(0), N16(6), N16(2), N16(0),
                      N16(0xFFFF)}));
    d.set16(0x64, 6).set16(0x7C, 6);
    Session s;
    const std::int32_t r = LoadEuc(s, Write("EDIT.SMD", d.build()));
    ASSERT_GE(r, 0) << s.er.last_error;
    EXPECT_EQ(r & kFlagEditCut, kFlagEditCut);
    const SectionEntry& pool = s.result()[15];
    EXPECT_EQ(Bytes(pool.address, pool.address + 12),
              B({4, 0, 0x8E, 0xB1, 0x8E, 0xB2, 2, 0, 0xB0, 0xA1, 0x20, 0x20}));
    EXPECT_EQ(get16(s.result()[14].address + 16 + 6, false), 6);
}

// Single-byte edit data (attribute kind 2, or kind 1 with the record's text
// flag) converts as single-byte text, also behind the 16-bit length of a
// prefixed entry: host kana stay one byte each in the EUC form and the text
// keeps its field.
TEST_F(ReadWrite, PrefixedSingleByteEditDataStaysSingleByte) {
    struct Kind {
        int attribute;
        int flag;  // the slot-14 record's fourth byte
    };
    for (const Kind kind : {Kind{2, 0}, Kind{1, 0x80}}) {
        for (bool prefixed : {false, true}) {
            SCOPED_TRACE(std::string(prefixed ? "prefixed" : "plain") + " kind " +
                         std::to_string(kind.attribute));
            DescriptorBuilder d(0, 8, 0);
            if (prefixed) d.set8(28, 0x40);
            d.section(
                10, Cat({B({12, 0, kind.attribute, 0}), N16(0), B({0, 0}), N16(0), B({0xC1, 0})}));
            d.section(14, Cat({B({0, 0, static_cast<int>(prefixed ? 0xC0 : 0x80), kind.flag}),
                               N16(0), N16(0), N16(0), N16(0), B({0, 0}), N16(0)}));
            // "A", two host kana, a shift-out byte, "C" and ".".
            const Bytes text = B({0xC1, 0x81, 0x82, 0x28, 0xC3, 0x4B});
            d.section(15, prefixed ? Cat({N16(6), text}) : Cat({text, B({0x5B, 0x40})}));
            d.section(9, Bytes(18, 0));
            const std::uint32_t off10 = d.offset(10);
            d.section(9, Cat({N16(off10), N16(0x8000), N16(0), N16(0), N16(0), N16(8), N16(1),
                              N16(0), N16(0xFFFF)}));
            d.set16(0x64, 8).set16(0x7C, 8);
            Session s;
            const std::int32_t r = LoadEuc(s, Write("EDIT1.SMD", d.build()));
            ASSERT_GE(r, 0) << s.er.last_error;
            EXPECT_EQ(r & kFlagEditCut, 0);
            const SectionEntry& pool = s.result()[15];
            ASSERT_GE(pool.size, 8u);
            const Bytes converted = B({0x41, 0xB1, 0xB2, 0x3F, 0x43, 0x2E});
            EXPECT_EQ(Bytes(pool.address, pool.address + 8),
                      prefixed ? Cat({B({6, 0}), converted}) : Cat({converted, B({0x5C, 0x20})}));
        }
    }
}

// Walks every decoder over a loaded descriptor until each says it is done.
void DecodeAll(const unsigned char* header) {
    unsigned char summary[32] = {}, item[92] = {}, group[36] = {}, attribute[24] = {};
    void* context[5] = {const_cast<unsigned char*>(header), summary, item, group, attribute};
    char name[64], member[8];
    frmdinit(context);
    frmdcst(1, context, name);
    for (int mode : {2, 1}) {
        frreadinit(1, context, 2);
        for (int i = 0; i < 200 && frmditm(3, context, name, mode) > 0; ++i) {
        }
    }
    for (int i = 0; i < 50 && frmdgrp(1, context, 1, name, nullptr, 0, nullptr) > 0; ++i)
        for (int j = 0; j < 50 && frmdgrp(1, context, 2, nullptr, nullptr, 0, member) > 0; ++j) {
        }
    frmdgrp(1, context, 3, nullptr, "GRP001", 1, member);
    for (int level : {1, 2}) {
        frreadinit(1, context, 4);
        for (int i = 0; i < 200 && frmdatmn(level, context, name) > 0; ++i) {
        }
    }
}

// Random damage to whole descriptors of every shape: any result, but a
// clean one; what loads is decoded and written back.
TEST_F(ReadWrite, RandomDamageFailsCleanly) {
    const Bytes forms[] = {ScreenForm().bytes(), PanelForm().d.build(), PrintForm().build(),
                           ScreenForm(true).bytes(), ListsForm().d.build()};
    std::uint32_t seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    int loaded = 0;
    for (int round = 0; round < 600; ++round) {
        Bytes bad = forms[round % 5];
        const int hits = 1 + static_cast<int>(next() % 6);
        for (int i = 0; i < hits; ++i) {
            const std::size_t at = 128 + next() % (bad.size() - 128);
            bad[at] = static_cast<unsigned char>(next());
        }
        Session s;
        s.rq.target_level = static_cast<std::uint8_t>(round % 3 == 0 ? 3 : round % 3 == 1 ? 2 : 4);
        s.rq.byte_order = 0;
        s.cx.link_mode = static_cast<std::uint8_t>(round % 2);
        s.rq.name = reinterpret_cast<const char*>(bad.data());
        s.rq.state = 2;
        s.rq.handle_or_length = static_cast<std::uint32_t>(bad.size());
        const std::int32_t r = fcrmain(&s.rq, &s.cx, &s.er, 1);
        if (r < 0) {
            EXPECT_EQ(s.cx.result_count, 0);
            continue;
        }
        ++loaded;
        if (s.cx.link_mode == 1) DecodeAll(s.header());
        s.cx.link_mode = 0;  // the held form is written as it stands
        const std::string out = (dir_ / "OUT.SMD").string();
        s.rq.flags = 1;
        s.name = out;
        s.rq.name = s.name.c_str();
        fcwmain(&s.rq, &s.cx, &s.er, 1);
    }
    EXPECT_GT(loaded, 0);
}

// Descriptors with one damaged reference, count or offset: each either
// fails to load, or loads and decodes with every reference taken within the
// section it leads into (the sanitizer build checks that nothing outside is
// read). items: how many items the list-order walk delivers.
TEST_F(ReadWrite, DamagedReferencesAreCheckedBeforeUse) {
    const ScreenForm screen;
    const std::uint32_t item9 = screen.d.offset(9), list7 = screen.d.offset(7);
    const std::uint32_t groups6 = screen.d.offset(6), defs12 = screen.d.offset(12);
    const std::uint32_t names = screen.d.offset(screen.names_slot);
    struct Case {
        const char* what;
        const DescriptorBuilder& form;
        std::uint32_t at;  // a big-endian 16-bit field of the stored form
        std::uint16_t value;
        bool loads;
        int items;
    };
    const Case cases[] = {
        {"a data reference to slot 14, which a 256-byte header has not", screen.d, item9 + 2,
         0x8000, true, 2},
        {"a data reference to the last slot-14 record there could be", screen.d, item9 + 2, 0xFFFF,
         true, 2},
        {"an item-list reference into the header", screen.d, list7 + 6, 0x0010, true, 0},
        {"an item-list reference with bit 15", screen.d, list7 + 6, 0x8000, true, 0},
        {"an item-list reference past the descriptor", screen.d, list7 + 6, 0x7FFF, true, 0},
        {"an attribute reference past slot 10", screen.d, item9, 0x7FF0, false, 0},
        {"a group-definition reference past slot 12", screen.d, groups6 + 6, 0x7000, true, 2},
        {"a member reference into the header", screen.d, defs12 + 10, 0x0004, true, 2},
        {"item counts far beyond the item list", screen.d, 72, 0x7FFF, true, 2},
        {"a name-text offset past its section", screen.d, names + 8, 0x7FFF, false, 0},
        {"variable-length name texts in fixed entries", screen.d, 158, 0xC000, false, 0},
        {"the large format over byte references", screen.d, 32, 0x0201, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = c.form.build();
        ASSERT_LE(c.at + 2, bad.size());
        put16(bad.data() + c.at, c.value, true);
        for (std::uint8_t level : {2, 3, 4}) {
            Session s;
            s.rq.target_level = level;
            s.rq.byte_order = 0;
            s.cx.link_mode = 1;
            const std::int32_t r = Load(s, Write("BAD.SMD", bad));
            EXPECT_EQ(r >= 0, c.loads) << r << " at level " << int{level};
            if (r < 0) {
                EXPECT_EQ(s.cx.result_count, 0);
                continue;
            }
            DecodeAll(s.header());
            unsigned char item[92] = {};
            void* context[5] = {const_cast<unsigned char*>(s.header()), nullptr, item, nullptr,
                                nullptr};
            char name[32];
            int items = 0;
            while (frmditm(2, context, name, 2) > 0 && items < 10) ++items;
            EXPECT_EQ(items, c.items) << "level " << int{level};
        }
    }
}

}  // namespace
