// Byte streams over a caller's file system or sequential stream.
#include "markscan/bytestream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/com/threads.h"

namespace RAVAZ {

namespace {
// Turns byte-at-a-time reading and writing into block transfers of 4096 bytes. One pair of classes
// works on a path in a caller's file system and moves blocks as safe arrays; the other works on a
// sequential stream through a plain heap buffer, and the last class adapts a client's COM stream
// to that sequential interface. Open must come first, then Read or Write, then Close, or Abort to
// give an output up. Misuse and failure are thrown as CQnDOMException codes, and so is the end of
// the input, as 0x11FE, because Read has no spare return value to mark it.
constexpr unsigned long kBlock = 4096;
[[noreturn]] void fail(unsigned short code) {
    throw CQnDOMException(code);
}
}  // namespace

// ---- over a file system, reading ----

CXmlByteStreamForReadingImpl::CXmlByteStreamForReadingImpl(CVovidString path,
                                                           CXmlFileSystem* fileSystem)
    : m_path(path), m_fileSystem(fileSystem) {
    if (!fileSystem) fail(0x1103);
}

// An exception leaving a destructor would end the program, so an error from this late Close is
// dropped. Callers who need to see it must call Close themselves.
CXmlByteStreamForReadingImpl::~CXmlByteStreamForReadingImpl() {
    if (m_stream) {
        try {
            Close();
        } catch (...) {
        }
    }
}

// The answer comes from the open stream, so it can be asked for only between Open and Close.
CVovidString CXmlByteStreamForReadingImpl::GetCharset() {
    if (!m_stream) fail(0x1103);
    return m_stream->GetCharset();
}

CVovidString CXmlByteStreamForReadingImpl::GetContentType() {
    if (!m_stream) fail(0x1103);
    return m_stream->GetContentType();
}

void CXmlByteStreamForReadingImpl::Open() {
    if (m_stream) fail(0x1145);
    // With both at 0, the first Read finds no block at hand and fetches one.
    m_length = m_position = 0;
    m_stream = m_fileSystem->OpenXmlFile(m_path);
    if (!m_stream) fail(0x1145);
}

unsigned char CXmlByteStreamForReadingImpl::Read() {
    if (!m_stream) fail(0x1103);
    if (m_position < m_length) return m_data[m_position++];
    if (m_stream->AtEndOfStream()) fail(0x11FE);
    // The old block is unlocked before it is destroyed, since a safe array cannot be destroyed
    // while its data is being accessed.
    if (m_data) m_block.UnaccessData();
    m_data = nullptr;
    m_block.Destroy();
    tagSAFEARRAY* bytes = m_stream->Read(kBlock);
    if (!bytes) fail(0x1140);
    m_block.Attach(bytes);
    m_length = m_block.GetSize();
    m_position = 0;
    // An empty block counts as the end too. m_data is still null here, so a later Close does not
    // unlock a block that was never accessed.
    if (m_length == 0) fail(0x11FE);
    m_data = m_block.AccessData();
    return m_data[m_position++];
}

void CXmlByteStreamForReadingImpl::Close() {
    if (!m_stream) fail(0x1103);
    // The member is cleared before the stream is closed: if s->Close() throws, this object already
    // counts as closed and the destructor does not try again. It may then be opened anew on the
    // same path.
    CXmlFileSystemStream* s = m_stream;
    m_stream = nullptr;
    if (m_data) m_block.UnaccessData();
    m_data = nullptr;
    m_block.Destroy();
    m_length = m_position = 0;
    s->Close();
}

// ---- over a file system, writing ----

CXmlByteStreamForWritingImpl::CXmlByteStreamForWritingImpl(CVovidString path,
                                                           CXmlFileSystem* fileSystem)
    : m_path(path), m_fileSystem(fileSystem) {
    if (!fileSystem) fail(0x1103);
}

// Closes the stream directly instead of calling Close(), so bytes still waiting in m_bytes are not
// written. A complete output needs an explicit Close.
CXmlByteStreamForWritingImpl::~CXmlByteStreamForWritingImpl() {
    if (m_stream) {
        try {
            m_stream->Close();
        } catch (...) {
        }
    }
}

// Passed straight to the open stream and not remembered here, so it must be set again after
// another Open.
void CXmlByteStreamForWritingImpl::SetCharset(CVovidString charset) {
    if (!m_stream) fail(0x1103);
    m_stream->SetCharset(charset);
}

void CXmlByteStreamForWritingImpl::SetContentType(CVovidString contentType) {
    if (!m_stream) fail(0x1103);
    m_stream->SetContentType(contentType);
}

void CXmlByteStreamForWritingImpl::Open() {
    if (m_stream) fail(0x1145);
    m_count = 0;
    m_stream = m_fileSystem->CreateXmlFile(m_path);
    if (!m_stream) fail(0x1145);
}

// Sends the first n bytes of m_bytes as a safe array of exactly n elements, so a short last block
// carries no stale bytes.
void CXmlByteStreamForWritingImpl::writeBlock(unsigned long n) {
    CXmlByteSafeArray block;
    block.Create(n);
    std::memcpy(block.AccessData(), m_bytes, n);
    block.UnaccessData();
    m_stream->Write(block);
}

void CXmlByteStreamForWritingImpl::Write(unsigned char b) {
    if (!m_stream) fail(0x1103);
    m_bytes[m_count++] = b;
    if (m_count == kBlock) {
        // Reset before the write: if writeBlock throws, the next Write starts again at index 0
        // instead of running past the block.
        m_count = 0;
        writeBlock(kBlock);
    }
}

void CXmlByteStreamForWritingImpl::Close() {
    if (!m_stream) fail(0x1103);
    if (m_count > 0) {
        unsigned long n = m_count;
        m_count = 0;
        writeBlock(n);
    }
    CXmlFileSystemStream* s = m_stream;
    m_stream = nullptr;
    s->Close();
}

// Drops the buffered bytes, then closes the stream before deleting the file, so that the file is
// no longer held open by it.
void CXmlByteStreamForWritingImpl::Abort() {
    if (!m_stream) fail(0x1103);
    CXmlFileSystemStream* s = m_stream;
    m_stream = nullptr;
    m_count = 0;
    s->Close();
    m_fileSystem->DeleteXmlFile(m_path);
}

// ---- over a sequential stream ----

CXmlByteStreamForReadingByIStreamImpl::CXmlByteStreamForReadingByIStreamImpl(
    CXmlSequentialStream* stream)
    : m_stream(stream) {
    if (!stream) fail(0x1103);
}

CXmlByteStreamForReadingByIStreamImpl::~CXmlByteStreamForReadingByIStreamImpl() {
    if (m_stream && m_buffer) {
        try {
            m_stream->Close();
        } catch (...) {
        }
    }
    std::free(m_buffer);
}

void CXmlByteStreamForReadingByIStreamImpl::Open() {
    if (m_buffer) fail(0x1145);
    if (!m_stream) fail(0x1103);
    m_stream->Open();
    m_buffer = static_cast<unsigned char*>(std::malloc(kBlock));
    if (!m_buffer) fail(0x1102);
    // Both at 4096 means "a full block, all used up", which makes the first Read fetch. Zeros
    // would look like a short block and report the end at once.
    m_length = m_position = kBlock;
}

unsigned char CXmlByteStreamForReadingByIStreamImpl::Read() {
    if (!m_buffer) fail(0x1103);
    if (m_position < m_length) return m_buffer[m_position++];
    // A block shorter than 4096 is taken as the last one. With 5000 bytes, the blocks are 4096 and
    // 904, and the next Read fails here without asking the stream; with exactly 4096, a second
    // fetch returns 0 and ends it below.
    if (m_length < kBlock) fail(0x11FE);
    m_length = m_stream->Read(m_buffer, kBlock);
    m_position = 0;
    if (m_length == 0) fail(0x11FE);
    return m_buffer[m_position++];
}

void CXmlByteStreamForReadingByIStreamImpl::Close() {
    if (!m_buffer || !m_stream) fail(0x1103);
    CXmlSequentialStream* s = m_stream;
    // Giving up the stream makes this object single-use: a later Open fails with 0x1103.
    m_stream = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    m_length = m_position = 0;
    s->Close();
}

CXmlByteStreamForWritingByIStreamImpl::CXmlByteStreamForWritingByIStreamImpl(
    CXmlSequentialStream* stream)
    : m_stream(stream) {
    if (!stream) fail(0x1103);
}

// As m_buffer is set only by a successful Open, it tells whether there is a stream to close.
// Buffered bytes are not written here.
CXmlByteStreamForWritingByIStreamImpl::~CXmlByteStreamForWritingByIStreamImpl() {
    if (m_stream && m_buffer) {
        try {
            m_stream->Close();
        } catch (...) {
        }
    }
    std::free(m_buffer);
}

void CXmlByteStreamForWritingByIStreamImpl::Open() {
    if (m_buffer) fail(0x1145);
    if (!m_stream) fail(0x1103);
    m_stream->Open();
    m_buffer = static_cast<unsigned char*>(std::malloc(kBlock));
    if (!m_buffer) fail(0x1102);
    m_count = 0;
}

void CXmlByteStreamForWritingByIStreamImpl::Write(unsigned char b) {
    if (!m_buffer) fail(0x1103);
    m_buffer[m_count++] = b;
    if (m_count == kBlock) {
        m_count = 0;
        if (m_stream->Write(m_buffer, kBlock) < kBlock) fail(0x1140);
    }
}

void CXmlByteStreamForWritingByIStreamImpl::Close() {
    if (!m_buffer || !m_stream) fail(0x1103);
    // A short write at the end is an error too, never taken as done.
    unsigned long n = m_count;
    m_count = 0;
    // The shortfall is only noted here and thrown last, so the stream is closed and the buffer
    // freed first. If 900 of 904 bytes are taken, Close still finishes its cleanup and then throws
    // 0x1140.
    bool shortWrite = n > 0 && m_stream->Write(m_buffer, n) < n;
    CXmlSequentialStream* s = m_stream;
    m_stream = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    s->Close();
    if (shortWrite) fail(0x1140);
}

// Only the unsent bytes are discarded; blocks already handed to the stream are not taken back.
void CXmlByteStreamForWritingByIStreamImpl::Abort() {
    if (!m_buffer || !m_stream) fail(0x1103);
    CXmlSequentialStream* s = m_stream;
    m_stream = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    m_count = 0;
    s->Close();
}

// ---- over a client's COM stream ----

namespace {
// The sequential-stream view of an interface pointer obtained for iid.
plat::ISequentialStream* asSequential(void* p, const plat::IID& iid) {
    // A void pointer must be cast back to the very interface it was obtained as; only then may it
    // convert to the base interface.
    if (iid == plat::IID_IStream) return static_cast<plat::IStream*>(p);
    return static_cast<plat::ISequentialStream*>(p);
}
}  // namespace

CXmlSequentialStreamImpl::CXmlSequentialStreamImpl(plat::ISequentialStream* stream, bool marshal) {
    if (!stream) fail(0x1103);
    const plat::IID* kinds[] = {&plat::IID_ISequentialStream, &plat::IID_IStream};
    const plat::IID* found = nullptr;
    // Probes which interface the client's object answers to, the sequential one first. The probe
    // is released at once, as only the identifier is needed, for marshalling and for the cast in
    // Open.
    for (const plat::IID* iid : kinds) {
        plat::IUnknown* probe = nullptr;
        if (plat::SUCCEEDED(stream->QueryInterface(*iid, reinterpret_cast<void**>(&probe))) &&
            probe) {
            probe->Release();
            found = iid;
            break;
        }
    }
    if (!found) fail(0x114D);
    m_iid = *found;
    if (marshal) {
        // The interface is packed for another thread; Open unpacks it on the thread that calls it,
        // which is the one that should then read or write.
        if (plat::FAILED(
                plat::CoMarshalInterThreadInterfaceInStream(m_iid, stream, &m_marshalled)) ||
            !m_marshalled) {
            m_marshalled = nullptr;
            fail(0x114D);
        }
    } else {
        // Without marshalling, the object takes its own reference, given back in releaseAll.
        stream->AddRef();
        m_stream = stream;
    }
}

CXmlSequentialStreamImpl::~CXmlSequentialStreamImpl() {
    releaseAll();
}

void CXmlSequentialStreamImpl::releaseAll() noexcept {
    if (m_stream) std::exchange(m_stream, nullptr)->Release();
    // An unused hand-over releases the interface it carries.
    if (m_marshalled) std::exchange(m_marshalled, nullptr)->Release();
}

void CXmlSequentialStreamImpl::Open() {
    if (m_marshalled) {
        // The hand-over is used up (and released) whatever the outcome.
        void* got = nullptr;
        const plat::HRESULT hr =
            plat::CoGetInterfaceAndReleaseStream(std::exchange(m_marshalled, nullptr), m_iid, &got);
        if (plat::FAILED(hr) || !got) fail(0x114D);
        if (m_stream) m_stream->Release();
        m_stream = asSequential(got, m_iid);
    }
    // Nothing left to open once Close has released the client's stream.
    if (!m_stream) fail(0x1103);
    m_open = true;
}

void CXmlSequentialStreamImpl::Close() {
    m_open = false;
    releaseAll();
}

unsigned long CXmlSequentialStreamImpl::Read(void* buffer, unsigned long count) {
    if (!m_open) fail(0x1145);
    plat::ULONG got = 0;
    const plat::ULONG asked =
        static_cast<plat::ULONG>(std::min<unsigned long>(count, 0xFFFFFFFFul));
    // S_FALSE is the end of the stream, with the bytes read before it.
    const plat::HRESULT hr = m_stream->Read(buffer, asked, &got);
    // A count above the one asked for is refused, because callers use it as the limit for indexing
    // their buffer.
    if (plat::FAILED(hr) || got > asked) fail(0x114D);
    return got;
}

unsigned long CXmlSequentialStreamImpl::Write(const void* buffer, unsigned long count) {
    if (!m_open) fail(0x1145);
    plat::ULONG done = 0;
    const plat::ULONG given =
        static_cast<plat::ULONG>(std::min<unsigned long>(count, 0xFFFFFFFFul));
    const plat::HRESULT hr = m_stream->Write(buffer, given, &done);
    if (plat::FAILED(hr)) fail(0x114D);
    // A short count is returned, not thrown; the caller compares it with what it gave. The result
    // is capped so that it cannot exceed the bytes offered.
    return done < given ? done : given;
}

}  // namespace RAVAZ
