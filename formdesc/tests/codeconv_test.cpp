// The codeconv layer driven through a test double of the outside library.
#include <dlfcn.h>

#include <cstring>

#include "../src/codeconv_state.h"
#include "hostcode_test.h"

namespace {

// The fixture holds the double loaded itself, so its counters are the ones
// the layer drives whatever the loader does on unloading, and resets them
// before each test. A load that failed in an earlier test of the process
// (with no folder named) is forgotten, as in a new process.
class Codeconv : public ::testing::Test {
  protected:
    void SetUp() override {
        PrivateRegistry();
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                       "SOFTWARE\\Vantrel\\TRANZO\\Tranzo", key),
                  plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "insdir", FAKE_CODECONV_DIR), plat::kRegSuccess);
        fake_ = dlopen(FAKE_CODECONV_DIR "codeconv.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(fake_, nullptr) << dlerror();
        reinterpret_cast<void (*)()>(Fake("fake_codeconv_reset"))();
        hostcode::g_cc.enabled = true;
    }
    // The folder value goes with the test, so that later tests of the
    // process convert with the own tables again.
    void TearDown() override {
        miconv_relase();
        plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\TRANZO\\Tranzo");
        if (fake_) dlclose(fake_);
    }
    // The double's controls.
    void* Fake(const char* name) { return dlsym(fake_, name); }
    int Count(const char* what) {
        return reinterpret_cast<int (*)(const char*)>(Fake("fake_codeconv_count"))(what);
    }
    void Arm(const char* what, int value) {
        reinterpret_cast<void (*)(const char*, int)>(Fake("fake_codeconv_set"))(what, value);
    }
    void* fake_ = nullptr;
};

TEST_F(Codeconv, SlotsAreOpenedOnceAndReused) {
    // The double copies bytes: the host text arrives unchanged, which shows
    // that codeconv, not the own tables, did the work.
    Converted r = Convert(ebkvftosjis, "AB", 2, 1, "_", "\x81\x51", 0);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.text, "AB");
    EXPECT_TRUE(hostcode::g_cc.loaded);
    EXPECT_EQ(Count("open:sjis<kvfascii"), 1);
    Convert(ebkvftosjis, "CD", 2, 1, "_", "\x81\x51", 0);
    EXPECT_EQ(Count("open"), 1);   // reused with the same mode
    EXPECT_EQ(Count("reset"), 1);  // its state reset first
    EXPECT_EQ(Count("ext"), 2);    // and the parameter block handed over again
    Convert(ebkvftosjis, "CD", 1, 1, "_", "\x81\x51", 0);
    EXPECT_EQ(Count("open:sjis<kvfkana"), 1);  // another mode reopens the slot
    EXPECT_EQ(Count("close"), 1);
    // Slot 3 is reused whatever the mode.
    Convert(hostcode::sjistoeuc, "A", 1, 0x11, "_", "", 0);
    Convert(hostcode::sjistoeuc, "A", 2, 0x11, "_", "", 0);
    EXPECT_EQ(Count("open:U90<sjis"), 1);

    // Release closes every open slot, frees the blocks and buffers, and lets
    // the library go; the next conversion loads it and opens its slot anew.
    miconv_relase();
    EXPECT_EQ(Count("close"), 3);
    EXPECT_FALSE(hostcode::g_cc.loaded);
    EXPECT_EQ(hostcode::g_cc.library, nullptr);
    EXPECT_EQ(hostcode::g_cc.convert, nullptr);
    for (const auto& slot : hostcode::g_cc.slots) {
        EXPECT_EQ(slot.cd, 0);
        EXPECT_EQ(slot.block, nullptr);
    }
    EXPECT_EQ(hostcode::g_cc.in.data, nullptr);
    EXPECT_EQ(hostcode::g_cc.out.data, nullptr);
    r = Convert(ebkvftosjis, "EF", 2, 1, "_", "\x81\x51", 0);
    EXPECT_EQ(r.text, "EF");
    EXPECT_TRUE(hostcode::g_cc.loaded);
    EXPECT_EQ(Count("open:sjis<kvfascii"), 2);
}

TEST_F(Codeconv, ParameterBlockOfHostTargets) {
    Convert(hostcode::sjistokvf, "A", 2, 1, "\x6D", "", 0);
    const unsigned char* b = hostcode::g_cc.slots[5].block;
    ASSERT_NE(b, nullptr);
    std::uint32_t w52, w56;
    std::memcpy(&w52, b + 52, 4);
    std::memcpy(&w56, b + 56, 4);
    EXPECT_EQ(b[44], 0x6D);
    EXPECT_EQ(b[45], 2);
    EXPECT_EQ(w52, 1u);
    EXPECT_EQ(w56, 3u);
    // A substitution by codeconv in a host target sets flag 1.
    Converted r = Convert(hostcode::sjistokvf, B({'A', 0xFE}), 2, 1, "\x6D", "", 0);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(Hex(r.text), Hex(B({'A', 0x6D})));
}

TEST_F(Codeconv, NoEquivalentGetsTheTwoByteSubstitute) {
    Converted r = Convert(ebkvftosjis, B({'A', 0xFF, 0x01, 'B'}), 2, 3, "_", "\x81\x51", 0);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(Hex(r.text), Hex(B({'A', 0x81, 0x51, 'B'})));
    // Without one it is -2, and engine 0 then falls back to the own tables.
    r = Convert(ebkvftosjis, B({0xFF, 0x01}), 2, 3, "_", "", 1);
    EXPECT_EQ(r.result, -2);
}

TEST_F(Codeconv, ControlPairRecoveryRearmsTheBlock) {
    Converted r = Convert(ebkvftosjis, B({'A', 0x30, 0xC0, 'B'}), 2, 3, "_", "\x81\x51", 0);
    EXPECT_EQ(r.result, 2);
    EXPECT_EQ(r.text, "AB");
    std::uint32_t w56;
    std::memcpy(&w56, hostcode::g_cc.slots[6].block + 56, 4);
    EXPECT_EQ(w56, 2u);
    EXPECT_EQ(Count("ext"), 2);
}

TEST_F(Codeconv, FailuresOfTheLibrary) {
    Converted r = Convert(ebkvftosjis, "A", 2, 1, "_", "", 0);  // loads the double
    ASSERT_EQ(r.result, 0);
    Arm("ext", 12);
    EXPECT_EQ(Convert(ebkvftosjis, "A", 2, 1, "_", "", 1).result, -4);
    Arm("ext", 9);
    EXPECT_EQ(Convert(ebkvftosjis, "A", 2, 1, "_", "", 1).result, -3);
    // Engine 0 falls back to the own tables (EBCDIC 0xC1 is "A").
    r = Convert(ebkvftosjis, B({0xC1}), 2, 1, "_", "", 0);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.text, "A");
    Arm("ext", 0);
    Arm("open", 1);
    EXPECT_EQ(Convert(hostcode::euctosjis, "A", 2, 0x11, "_", "", 1).result, -3);
    EXPECT_TRUE(hostcode::codeconv_enabled());
}

TEST_F(Codeconv, KvfToJisThroughTheLibrary) {
    unsigned char kvf[2] = {0x30, 0x21};
    std::uint16_t jis = 0;
    EXPECT_EQ(kvftojis(kvf, &jis, 1), 0);  // the double copies 0x28 0x30 0x21
    EXPECT_EQ(jis, 0x2830);
    EXPECT_EQ(Count("open:jiskana8<kvfkana"), 1);
    unsigned char none[2] = {0xFF, 0xA1};
    EXPECT_EQ(kvftojis(none, &jis, 1), 1);
    unsigned char zero[2] = {0, 0};
    EXPECT_EQ(kvftojis(zero, &jis, 1), 0);
    EXPECT_EQ(jis, 0);
}

}  // namespace
