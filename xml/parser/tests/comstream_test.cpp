// The sequential stream over a client's COM stream, alone and under the
// byte-stream reader and writer, on the constructing thread and handed over
// to another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "markscan/bytestream.h"
#include "markscan/readers.h"
#include "platform/com/object.h"
#include "platform/com/threads.h"
#include "test_util.h"

using namespace RAVAZ;
using test::codeOf;

namespace {

// A client stream that answers ISequentialStream only. Its reads follow a
// script of results; writes take up to writeLimit bytes a call.
class ScriptedStream : public plat::ObjectRoot, public plat::ISequentialStream {
  public:
    // The table is static because the caller keeps using the returned pointer after the call has
    // ended.
    static const plat::InterfaceEntry* Interfaces() {
        using namespace plat;
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(ScriptedStream, ISequentialStream),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    // One scripted answer to a Read. The claimed part makes the reported count differ from the
    // bytes stored: {S_OK, 4, 4093} answers a read of 4 bytes by storing 4 and reporting 4097.
    struct Step {
        plat::HRESULT hr;
        plat::ULONG bytes;
        plat::ULONG claimed = 0;  // added to the count reported
    };
    // Consumed from the front, one step a call. Once it is empty, each Read answers S_FALSE with
    // no bytes, which is the end of the stream.
    std::vector<Step> reads;
    plat::HRESULT writeResult = plat::S_OK;
    plat::ULONG writeLimit = ~0u;
    std::string written;

    plat::HRESULT Read(void* buffer, plat::ULONG count, plat::ULONG* read) override {
        Step s = reads.empty() ? Step{plat::S_FALSE, 0} : reads.front();
        if (!reads.empty()) reads.erase(reads.begin());
        // A step never stores more than the caller asked for. What is left of it is dropped, not
        // kept for the next call, because the step has already been erased.
        const plat::ULONG n = std::min(count, s.bytes);
        std::memset(buffer, 'r', n);
        *read = n + s.claimed;
        return s.hr;
    }
    plat::HRESULT Write(const void* buffer, plat::ULONG count, plat::ULONG* done) override {
        // A short write is reported only through the count: with writeLimit 3, ten bytes offered
        // leave three in written, and the result is still writeResult, S_OK by default.
        const plat::ULONG n = std::min(count, writeLimit);
        written.append(static_cast<const char*>(buffer), n);
        *done = n;
        return writeResult;
    }
};

// An object with the stream's members that answers neither stream interface.
using plat::IID;
PLAT_IID(IID_IUnrelated, 0x5B1C7E20, 0x3F4A, 0x4D8E, 0x9A, 0x61, 0x2E, 0x7B, 0x0C, 0x93, 0x44,
         0xD5);

class UnrelatedObject : public ScriptedStream {
  public:
    // Hides the function of the same name in the base class, so a lookup through UnrelatedObject
    // finds this table. Its one entry carries the unrelated IID, though the object still has the
    // stream's methods.
    static const plat::InterfaceEntry* Interfaces() {
        static const plat::InterfaceEntry table[] = {
            PLAT_INTERFACE_IID(UnrelatedObject, IID_IUnrelated, plat::ISequentialStream),
            PLAT_INTERFACE_END,
        };
        return table;
    }
};

template <class T = ScriptedStream>
plat::ComPtr<T> scripted(plat::ComModule& module) {
    plat::HRESULT hr = plat::S_OK;
    return plat::ComPtr<T>(plat::ComObject<T>::Make(module, &hr));
}

// COM offers no call that just reads the count, so this adds a reference and returns what Release
// reports after taking it back. A result of 1 means that only the caller's own pointer is left.
plat::ULONG refs(plat::IUnknown* p) {
    p->AddRef();
    return p->Release();
}

// The period of 23 does not divide 4096, so a block lost or delivered twice shows up in the
// comparison: byte 4096 is 'c', not 'a'. The bytes are all letters, which also lets them stand as
// text inside an element.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
    return s;
}

plat::ComPtr<plat::IStream> memoryWith(const std::string& bytes) {
    plat::ComPtr<plat::IStream> s;
    EXPECT_EQ(plat::CreateMemoryStream(s.Put()), plat::S_OK);
    plat::ULONG n = 0;
    EXPECT_EQ(s->Write(bytes.data(), static_cast<plat::ULONG>(bytes.size()), &n), plat::S_OK);
    // Writing leaves the position behind the last byte; without going back to the start, the first
    // read would find the end at once.
    plat::LARGE_INTEGER start{0};
    s->Seek(start, plat::STREAM_SEEK_SET, nullptr);
    return s;
}

// Takes the size from Stat and then reads from the start, so the stream's position is moved.
// STATFLAG_NONAME spares the caller a name string it would have to free.
std::string contents(plat::IStream* s) {
    plat::STATSTG st{};
    s->Stat(&st, plat::STATFLAG_NONAME);
    std::string out(static_cast<size_t>(st.cbSize.QuadPart), '\0');
    plat::LARGE_INTEGER start{0};
    s->Seek(start, plat::STREAM_SEEK_SET, nullptr);
    plat::ULONG n = 0;
    s->Read(out.data(), static_cast<plat::ULONG>(out.size()), &n);
    out.resize(n);
    return out;
}

// Every byte the byte-stream reader delivers from the stream, to its end.
std::string readAll(CXmlSequentialStream* s) {
    CXmlByteStreamForReadingByIStreamImpl r(s);
    r.Open();
    std::string out;
    // The loop has no exit of its own: the reader reports the end by throwing, and codeOf turns
    // that into the code checked below.
    const unsigned short end = codeOf([&] {
        for (;;) out += static_cast<char>(r.Read());
    });
    EXPECT_EQ(end, 0x11FE);
    r.Close();
    return out;
}

void writeAll(CXmlSequentialStream* s, const std::string& bytes) {
    CXmlByteStreamForWritingByIStreamImpl w(s);
    w.Open();
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (char c : bytes) w.Write(static_cast<unsigned char>(c));
    w.Close();
}

}  // namespace

TEST(ComStream, MemoryStreamIsReadToItsEnd) {
    // The memory stream answers S_FALSE to the short read at its end, with
    // the bytes of that read.
    for (size_t size : {size_t(0), size_t(10), size_t(4096), size_t(5000), size_t(8195)}) {
        SCOPED_TRACE(size);
        const std::string bytes = pattern(size);
        auto stream = memoryWith(bytes);
        {
            CXmlSequentialStreamImpl w(stream.Get(), false);
            // One reference belongs to the test's pointer, the other to the wrapper, which takes
            // it on construction, before Open.
            EXPECT_EQ(refs(stream.Get()), 2u);
            EXPECT_EQ(readAll(&w), bytes);
            EXPECT_EQ(refs(stream.Get()), 1u);  // released at Close
        }
        EXPECT_EQ(refs(stream.Get()), 1u);
    }
}

TEST(ComStream, SequentialOnlyStream) {
    plat::ComModule module;
    auto s = scripted(module);
    // The bytes that come with S_FALSE count too: 4096 + 7 gives the 4103 expected below.
    s->reads = {{plat::S_OK, 4096}, {plat::S_FALSE, 7}};
    {
        CXmlSequentialStreamImpl w(s.Get(), false);
        EXPECT_EQ(readAll(&w).size(), 4103u);
        EXPECT_TRUE(s->reads.empty());
    }
    {
        // A second wrapper is needed because one that has been closed refuses to open again, as
        // the cases below check.
        CXmlSequentialStreamImpl w(s.Get(), false);
        writeAll(&w, pattern(5000));
        EXPECT_EQ(s->written, pattern(5000));
    }

    // Failures of the client's stream, and use before Open.
    struct Case {
        ScriptedStream::Step step;
        unsigned short code;
    };
    // In the second row the read stores 3 bytes and fails all the same; the failure decides, not
    // the count.
    const Case cases[] = {
        {{plat::E_FAIL, 0}, 0x114D},
        {{plat::STG_E_INVALIDPOINTER, 3}, 0x114D},
        {{plat::S_OK, 4, 4093}, 0x114D},  // more reported than asked for
    };
    for (const Case& k : cases) {
        s->reads = {k.step};
        CXmlSequentialStreamImpl w(s.Get(), false);
        char buf[4];
        // Use before Open has to be refused without calling the client. Otherwise the scripted
        // step would be used up here, and the read after Open would meet the plain end of the
        // stream instead of the failure.
        EXPECT_EQ(codeOf([&] { w.Read(buf, 4); }), 0x1145);
        EXPECT_EQ(codeOf([&] { w.Write(buf, 4); }), 0x1145);
        w.Open();
        EXPECT_EQ(codeOf([&] { w.Read(buf, 4); }), k.code);
        w.Close();
        EXPECT_EQ(codeOf([&] { w.Read(buf, 4); }), 0x1145);
        // A wrapper serves for one Open and Close only; opening it again gives the same code as
        // constructing one over a null stream.
        EXPECT_EQ(codeOf([&] { w.Open(); }), 0x1103);
    }
    EXPECT_EQ(refs(s.Get()), 1u);
}

// Two different failures: a write that succeeds but takes 3 of 10 bytes gives 0x1140, and one that
// takes all the bytes but returns a failing result gives 0x114D. The limit is lifted in between so
// that only the result is at fault the second time.
TEST(ComStream, ShortOrFailedWritesAreErrors) {
    plat::ComModule module;
    auto s = scripted(module);
    s->writeLimit = 3;
    {
        CXmlSequentialStreamImpl w(s.Get(), false);
        EXPECT_EQ(codeOf([&] { writeAll(&w, "0123456789"); }), 0x1140);
    }
    s->writeLimit = ~0u;
    s->writeResult = plat::STG_E_MEDIUMFULL;
    {
        CXmlSequentialStreamImpl w(s.Get(), false);
        EXPECT_EQ(codeOf([&] { writeAll(&w, "0123456789"); }), 0x114D);
    }
    EXPECT_EQ(refs(s.Get()), 1u);
}

TEST(ComStream, RefusedStreams) {
    EXPECT_EQ(codeOf([] { CXmlSequentialStreamImpl w(nullptr, false); }), 0x1103);

    plat::ComModule module;
    auto neither = scripted<UnrelatedObject>(module);
    // The constructor itself refuses the object, with or without marshalling, and must leave no
    // reference behind.
    for (bool marshal : {false, true})
        EXPECT_EQ(codeOf([&] { CXmlSequentialStreamImpl w(neither.Get(), marshal); }), 0x114D);
    EXPECT_EQ(refs(neither.Get()), 1u);

    auto stream = memoryWith("x");
    // Taken after the stream exists, so that a difference at the end can only come from the failed
    // constructor.
    const plat::LONG locks = plat::LayerModule().LockCount();
    plat::ComFailNextMarshal(plat::E_OUTOFMEMORY);
    EXPECT_EQ(codeOf([&] { CXmlSequentialStreamImpl w(stream.Get(), true); }), 0x114D);
    EXPECT_EQ(refs(stream.Get()), 1u);
    EXPECT_EQ(plat::LayerModule().LockCount(), locks);
}

TEST(ComStream, HandedOverToAWorkingThread) {
    // Pure ASCII, so each byte becomes exactly one UTF-16 unit and the check below can widen the
    // string byte by byte.
    std::string text = "<?xml version=\"1.0\"?><a>" + pattern(6000) + "</a>";
    auto in = memoryWith(text);
    plat::ComPtr<plat::IStream> out;
    ASSERT_EQ(plat::CreateMemoryStream(out.Put()), plat::S_OK);
    const plat::LONG locks = plat::LayerModule().LockCount();
    {
        CXmlSequentialStreamImpl reading(in.Get(), true);
        CXmlSequentialStreamImpl writing(out.Get(), true);
        // Never opened, so its hand-over is never picked up by another thread; the destructor
        // alone has to release it.
        CXmlSequentialStreamImpl unused(in.Get(), true);
        char buf[1];
        EXPECT_EQ(codeOf([&] { reading.Read(buf, 1); }), 0x1145);  // not opened yet

        std::u16string chars;
        int encoding = -1;
        // The lambda works on the locals by reference without a lock. That holds because the main
        // thread touches them again only after join.
        std::thread worker([&] {
            // The reader opens the wrapper here, and deletes its byte stream.
            CAdminObject<CWynXmlByteStreamReader> r(new CWynXmlByteStreamReader(
                new CXmlByteStreamForReadingByIStreamImpl(&reading), nullptr));
            encoding = r->Open();
            char16_t block[1000];
            // read returns the number of units stored, and zero or less ends the loop. The text is
            // longer than 6000 units, so blocks of 1000 take several rounds.
            for (int n; (n = r->read(block, 0, 1000)) > 0;) chars.append(block, n);
            r->Close();
            writeAll(&writing, text);
        });
        worker.join();
        EXPECT_EQ(encoding, 1);
        EXPECT_EQ(chars, std::u16string(text.begin(), text.end()));
        EXPECT_EQ(contents(out.Get()), text);
    }
    // The hand-overs, used or not, and the wrappers' references are all gone.
    EXPECT_EQ(refs(in.Get()), 1u);
    EXPECT_EQ(refs(out.Get()), 1u);
    EXPECT_EQ(plat::LayerModule().LockCount(), locks);
}
