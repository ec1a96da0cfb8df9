// Files reached through the outside file layer (a test double of recalloc).
#include <dlfcn.h>

#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

class FileLayer : public ::testing::Test {
  protected:
    Folder dir;
    FileLayerState layer{};
    std::int32_t errorWord = 0, messageSize = 200;
    char message[200] = {};
    FileLayerState::ErrorBlock errors{&errorWord, message, &messageSize};

    void SetUp() override {
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                       "SOFTWARE\\Vantrel\\BASECMN\\CurrentVersion\\C306", key),
                  plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "ComponentPath", FAKE_RECALLOC_DIR), plat::kRegSuccess);
        layer.errorBlock = &errors;
    }
    template <class F>
    F Fake(const char* name) {
        void* h = dlopen(FAKE_RECALLOC_DIR "/recalloc.so", RTLD_NOW | RTLD_NOLOAD);
        void* f = h ? dlsym(h, name) : nullptr;
        if (h) dlclose(h);
        return reinterpret_cast<F>(f);
    }
    // Keeps the double loaded between the library's own loads, so that its
    // settings and counts survive them.
    void* Hold() { return dlopen(FAKE_RECALLOC_DIR "/recalloc.so", RTLD_NOW); }
    void Set(const char* name, int value) {
        Fake<void (*)(const char*, int)>("fake_recalloc_set")(name, value);
    }
    int Count(const char* name) { return Fake<int (*)(const char*)>("fake_recalloc_count")(name); }
    std::string OldDefinition() {
        ffdtest::Definition d;
        d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "R"))).add(En());
        return d.bytes;
    }
};

TEST_F(FileLayer, DriveClassesChooseThePath) {
    void* hold = Hold();
    ASSERT_NE(hold, nullptr);
    std::string path = dir.put("a.ffd", OldDefinition());
    struct Case {
        const char* name;
        int raw, mode, result, onLayer;
    } cases[] = {
        {"class 32 on the layer", 0x20, 0, 1, 1},
        {"class 0x10000 on the system", 0x10000, 0, 1, 0},
        {"class 64 widened and accepted", 64, 1, 1, 1},
        {"class 1 not accepted for writing", 1, 1, 4, 1},
        {"class 1 read", 1, 0, 1, 1},
        {"the layer does not tell", 0, 0, -1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Set("class", k.raw);
        Caller c(path, 3072, 1);
        c.b.fileLayer = &layer;
        int reads = Count("read");
        EXPECT_EQ(c.open(k.mode), k.result);
        EXPECT_EQ(c.b.onFileLayer, k.onLayer);
        if (k.result > 0) {
            ASSERT_EQ(c.read(), 1);
            EXPECT_EQ(c.kind(), "HD");
            EXPECT_EQ(Count("read") > reads, k.onLayer == 1);
        }
        c.close();
        EXPECT_EQ(layer.library, nullptr);  // unloaded again
    }
    EXPECT_EQ(Count("prefix:/"), 6);
    dlclose(hold);
}

TEST_F(FileLayer, OpenFailuresAndOutput) {
    void* hold = Hold();
    Set("class", 0x20);
    Set("fail_create", 77);
    Caller c(dir.put("a.ffd", OldDefinition()), 3072, 1);
    c.b.fileLayer = &layer;
    EXPECT_EQ(c.open(), -1);
    EXPECT_EQ(c.b.layerErrorPending, 1);
    EXPECT_EQ(errorWord, 77);
    EXPECT_EQ(std::string(message), "layer error 77");
    Set("fail_create", 0);
    // Replacing through the layer deletes first; writing and cancelling
    // deletes the new output.
    Caller w(dir / "out.ffd", 3072, 1);
    w.b.fileLayer = &layer;
    w.b.createOption = 512;
    ASSERT_EQ(w.open(2), 1);
    int deletes = Count("delete");
    std::string en = En().b;
    std::swap(en[0], en[1]);
    ASSERT_EQ(w.write(en), 1);
    ASSERT_EQ(fiwbffd(&w.b), 1);
    EXPECT_EQ(ficnffd(&w.b), 1);
    EXPECT_EQ(Count("delete"), deletes + 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.ffd"));
    // Every delete passes the out block, class 32 too.
    EXPECT_EQ(Count("delete with out block"), Count("delete"));
    // A new output file that is not there yet: the layer reports "file not
    // found" as a system code, and the open is tried again to create it.
    // A layer that writes its text's length into the size word leaves the
    // caller's size, and the retry zero-fills the whole buffer.
    Set("error_size", 12);
    std::memset(message, 'x', sizeof message);
    Caller n(dir / "new.ffd", 3072, 1);
    n.b.fileLayer = &layer;
    ASSERT_EQ(n.open(2), 1);
    Set("error_size", 0);
    EXPECT_EQ(Count("error size in"), 200);
    EXPECT_EQ(messageSize, 200);
    EXPECT_EQ(std::string(message, sizeof message), std::string(sizeof message, '\0'));
    ASSERT_EQ(n.write(en), 1);
    EXPECT_EQ(n.close(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "new.ffd"));
    // Classes from 64 on replace without deleting first.
    Set("class", 64);
    Caller r(dir / "new.ffd", 3072, 1);
    r.b.fileLayer = &layer;
    r.b.createOption = 512;
    deletes = Count("delete");
    ASSERT_EQ(r.open(2), 1);
    EXPECT_EQ(Count("delete"), deletes);
    ASSERT_EQ(r.write(en), 1);
    EXPECT_EQ(r.close(), 1);
    // A layer that answers "already exists" with its system code: the new
    // output fails for good with 80, which the open reports as -2.
    Set("class", 0x20);
    Set("fail_create", 183);
    Caller x(dir / "new.ffd", 3072, 1);
    x.b.fileLayer = &layer;
    EXPECT_EQ(x.open(2), -2);
    EXPECT_EQ(x.b.systemError, 80);
    Set("fail_create", 0);
    dlclose(hold);
}

TEST_F(FileLayer, RewriteReadsThroughTheLayer) {
    void* hold = Hold();
    Set("class", 0x20);
    std::string tmp = dir / "tmp";
    std::filesystem::create_directory(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::vector<ItemSpec> items = {{"A", "", 0, 2, 145, 1, 2}};
    Caller c(dir.put("n.ffd", NewGen(items).bytes));
    c.b.fileLayer = &layer;
    ASSERT_EQ(c.open(), 1);
    c.b.definitionKind = 1;
    int reads = Count("read");
    int r, records = 0;
    while ((r = c.read()) == 1) ++records;
    EXPECT_EQ(r, 0);
    EXPECT_GT(records, 8);
    EXPECT_GT(Count("read"), reads);
    c.close();
    unsetenv("TMPDIR");
    dlclose(hold);
}

}  // namespace
