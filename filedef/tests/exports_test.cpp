// Opening, the first-record check, and the short operations.
#include "platform/files.h"
#include "testsupport/ffd_fixture.h"

using namespace ffdtest;

namespace {

// The HD record is 72 bytes, so substr(72) swaps it for another while the rest of the definition
// stays. A demanded kind of 0 accepts whichever kind is found; demanding 2 of an L file gives -6.
// The kind column is compared only where the open succeeds.
TEST(FfdOpen, FirstRecordCheck) {
    Folder dir;
    Definition good;
    good.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "R"))).add(En());
    Rec mg("MG", 72, "  ");
    auto mgType = [&](int t) {
        Rec r = mg;
        r.u8(17, t);
        return r.b;
    };
    Rec wrongLength = Hd('L');
    // Only the length field says 76; the record still has its 72 bytes.
    wrongLength.be16(0, 76);
    struct Case {
        const char* name;
        std::string bytes;
        int demanded;
        int result, kind;
    } cases[] = {
        {"old generation, L", good.bytes, 0, 1, 1},
        {"R", Hd('R').b + good.bytes.substr(72), 0, 1, 2},
        {"P", Hd('P').b + good.bytes.substr(72), 0, 1, 4},
        {"another kind demanded", good.bytes, 2, -6, 2},
        {"71 bytes", good.bytes.substr(0, 71), 0, -6, 0},
        {"HD of another length", wrongLength.b + good.bytes.substr(72), 0, -6, 0},
        {"unknown type letter", Hd('Q').b + good.bytes.substr(72), 0, -6, 0},
        {"no FL behind HD", Hd('L').b + std::string(20, '\0'), 0, -6, 0},
        {"new generation", mgType(33), 0, 1, 3},
        {"new generation type 3", mgType(3), 0, -3, 0},
        {"new generation type 51", mgType(51), 0, -6, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Caller c(dir.put("o.ffd", k.bytes));
        c.b.definitionKind = static_cast<std::uint8_t>(k.demanded);
        EXPECT_EQ(c.open(), k.result);
        if (k.result == 1) {
            EXPECT_EQ(c.b.definitionKind, k.kind);
        }
        // Closing must return 1 after a refused open too.
        EXPECT_EQ(c.close(), 1);
    }
    EXPECT_EQ(fivlffd(nullptr), 3);
}

// An old-generation file of name form 0 needs the caller's queue, whether or
// not the names go to the caller's buffers.
TEST(FfdOpen, NameFormZeroNeedsTheQueue) {
    // Without the queue form 0 gives -3 for both settings of namesToCaller, while form 1 opens
    // without one.
    struct {
        int nameForm;
        bool queue;
        int namesToCaller;
        int result;
    } cases[] = {
        {0, false, 0, -3}, {0, false, 1, -3}, {0, true, 1, 1}, {0, true, 0, 1}, {1, false, 1, 1},
    };
    Folder dir;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.nameForm) + "/" + std::to_string(k.queue) + "/" +
                     std::to_string(k.namesToCaller));
        Definition d;
        d.add(Hd('L')).add(Fl(0, k.nameForm, NameField(0, ""), Text8(0, "R"))).add(En());
        Caller c(dir.put("q.ffd", d.bytes));
        if (!k.queue) c.b.queuedRecords = nullptr;
        c.b.namesToCaller = static_cast<std::uint8_t>(k.namesToCaller);
        EXPECT_EQ(c.open(), k.result);
        c.close();
    }
}

TEST(FfdOpen, OutputFiles) {
    Folder dir;
    std::string path = dir.put("x.ffd", "old");
    Caller c(path);
    // Mode 2 without a create option must not touch an existing file: the open gives -2 with
    // system error 80 and leaves no handle.
    EXPECT_EQ(c.open(2), -2);
    EXPECT_EQ(c.b.fileHandle, 0);
    EXPECT_EQ(c.b.systemError, 80);
    // Nothing written: cancelling keeps a new file.
    Caller n(dir / "new.ffd");
    ASSERT_EQ(n.open(2), 1);
    EXPECT_EQ(n.b.fileState, 0x11);
    EXPECT_EQ(ficnffd(&n.b), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "new.ffd"));
    // Replace: the old file stays until the new one is closed.
    Caller r(path);
    r.b.createOption = 512;
    ASSERT_EQ(r.open(2), 1);
    EXPECT_EQ(ScratchFolder::slurp(path), "old");
    std::string en = En().b;
    // Callers hand records over with the length in processor order. Swapping the first two bytes
    // of the file form gives that, and the file must hold the unswapped EN again.
    std::swap(en[0], en[1]);
    ASSERT_EQ(r.write(en), 1);
    ASSERT_EQ(fiwbffd(&r.b), 1);
    ASSERT_EQ(r.close(), 1);
    EXPECT_EQ(ScratchFolder::slurp(path), En().b);
    // Cancelled after writing: the old definition stays.
    Caller x(path);
    x.b.createOption = 512;
    ASSERT_EQ(x.open(2), 1);
    ASSERT_EQ(x.write(en), 1);
    ASSERT_EQ(fiwbffd(&x.b), 1);
    ASSERT_EQ(ficnffd(&x.b), 1);
    // The file holds EN from the replacement above, so that is the old definition here.
    EXPECT_EQ(ScratchFolder::slurp(path), En().b);
    // Just x.ffd and new.ffd: neither the replacement nor the cancelled one leaves a temporary
    // file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    Caller missing(dir / "none.ffd");
    EXPECT_EQ(missing.open(), -1);
    EXPECT_EQ(missing.b.systemError, 2);
}

// filsffd returns 1 in both modes but only mode 1 goes back. Opened for reading, the next read
// continues with FL; in mode 1, even after reading to the end, it starts again at HD.
TEST(FfdOpen, RewindOnlyInPlace) {
    Folder dir;
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "R"))).add(En());
    std::string path = dir.put("r.ffd", d.bytes);
    Caller in(path, 3072, 1);
    ASSERT_EQ(in.open(), 1);
    ASSERT_EQ(in.read(), 1);
    EXPECT_EQ(filsffd(&in.b), 1);
    ASSERT_EQ(in.read(), 1);
    EXPECT_EQ(in.kind(), "FL");  // nothing changed
    in.close();
    Caller io(path, 3072, 1);
    ASSERT_EQ(io.open(1), 1);
    while (io.read() == 1) {
    }
    ASSERT_EQ(filsffd(&io.b), 1);
    ASSERT_EQ(io.read(), 1);
    EXPECT_EQ(io.kind(), "HD");  // from the start again
    io.close();
}

}  // namespace

namespace {

TEST(FfdOpen, OverwriteReplacesAtClose) {
    Folder dir;
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "R"))).add(En());
    std::string path = dir.put("o.ffd", d.bytes);
    std::string en = En().b;
    std::swap(en[0], en[1]);
    // Cancelling comes first because it leaves the definition whole for the second pass. The other
    // way round, the second open would find only an EN record.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        Caller w(path, 3072, 1);
        ASSERT_EQ(w.open(3), 1);
        // The kind is known already, as mode 3 checks the existing file's first record when
        // opening.
        EXPECT_EQ(w.b.definitionKind, 1);
        ASSERT_EQ(w.write(en), 1);
        ASSERT_EQ(fiwbffd(&w.b), 1);
        EXPECT_TRUE(ScratchFolder::slurp(path) == d.bytes);  // not yet replaced
        ASSERT_EQ(cancel ? ficnffd(&w.b) : w.close(), 1);
        EXPECT_TRUE(ScratchFolder::slurp(path) == (cancel ? d.bytes : En().b));
    }
    // Only a file definition may be overwritten.
    std::string other = dir.put("x.txt", std::string(100, 'x'));
    Caller n(other, 3072, 1);
    // The check fails before anything is written, so the 100 bytes must still be there after the
    // close.
    EXPECT_EQ(n.open(3), -6);
    n.close();
    EXPECT_EQ(ScratchFolder::slurp(other), std::string(100, 'x'));
}

TEST(FfdOpen, RewindWritesBackARewrittenBuffer) {
    Folder dir;
    Definition d;
    d.add(Hd('L')).add(Fl(0, 1, NameField(0, ""), Text8(0, "R"))).add(En());
    std::string path = dir.put("r.ffd", d.bytes);
    Caller io(path, 3072, 1);
    ASSERT_EQ(io.open(1), 1);
    ASSERT_EQ(io.read(), 1);
    ASSERT_EQ(io.read(), 1);
    // The second read delivered FL, which starts at 72 in the file, so its byte 21 is file byte
    // 93.
    io.record[21] = static_cast<char>(Ebc('Q'));
    ASSERT_EQ(fiwtffd(&io.b), 1);
    ASSERT_EQ(filsffd(&io.b), 1);
    // Read from disk while the file is still open, so the change must have been written by the
    // rewind, not by a close.
    EXPECT_EQ(static_cast<unsigned char>(ScratchFolder::slurp(path)[72 + 21]), Ebc('Q'));
    // A write-back that fails is reported.
    ASSERT_EQ(io.read(), 1);
    ASSERT_EQ(fiwtffd(&io.b), 1);
    // Set after the record is rewritten, so that the failure meets the write-back in ficlffd. It
    // is put back to 0 afterwards to keep it from other tests.
    plat::fault::fail_write_after(1);
    EXPECT_EQ(ficlffd(&io.b), -1);
    plat::fault::fail_write_after(0);
}

}  // namespace
