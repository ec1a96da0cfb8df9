// Byte streams over a caller's file system or sequential stream.
#include "markscan/bytestream.h"

#include <cstdlib>
#include <cstring>

namespace RAVAZ {

namespace {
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

CXmlByteStreamForReadingImpl::~CXmlByteStreamForReadingImpl() {
    if (m_stream) {
        try {
            Close();
        } catch (...) {
        }
    }
}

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
    m_length = m_position = 0;
    m_stream = m_fileSystem->OpenXmlFile(m_path);
    if (!m_stream) fail(0x1145);
}

unsigned char CXmlByteStreamForReadingImpl::Read() {
    if (!m_stream) fail(0x1103);
    if (m_position < m_length) return m_data[m_position++];
    if (m_stream->AtEndOfStream()) fail(0x11FE);
    if (m_data) m_block.UnaccessData();
    m_data = nullptr;
    m_block.Destroy();
    tagSAFEARRAY* bytes = m_stream->Read(kBlock);
    if (!bytes) fail(0x1140);
    m_block.Attach(bytes);
    m_length = m_block.GetSize();
    m_position = 0;
    if (m_length == 0) fail(0x11FE);
    m_data = m_block.AccessData();
    return m_data[m_position++];
}

void CXmlByteStreamForReadingImpl::Close() {
    if (!m_stream) fail(0x1103);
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

CXmlByteStreamForWritingImpl::~CXmlByteStreamForWritingImpl() {
    if (m_stream) {
        try {
            m_stream->Close();
        } catch (...) {
        }
    }
}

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
    m_length = m_position = kBlock;
}

unsigned char CXmlByteStreamForReadingByIStreamImpl::Read() {
    if (!m_buffer) fail(0x1103);
    if (m_position < m_length) return m_buffer[m_position++];
    if (m_length < kBlock) fail(0x11FE);
    m_length = m_stream->Read(m_buffer, kBlock);
    m_position = 0;
    if (m_length == 0) fail(0x11FE);
    return m_buffer[m_position++];
}

void CXmlByteStreamForReadingByIStreamImpl::Close() {
    if (!m_buffer || !m_stream) fail(0x1103);
    CXmlSequentialStream* s = m_stream;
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
    bool shortWrite = n > 0 && m_stream->Write(m_buffer, n) < n;
    CXmlSequentialStream* s = m_stream;
    m_stream = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    s->Close();
    if (shortWrite) fail(0x1140);
}

void CXmlByteStreamForWritingByIStreamImpl::Abort() {
    if (!m_buffer || !m_stream) fail(0x1103);
    CXmlSequentialStream* s = m_stream;
    m_stream = nullptr;
    std::free(m_buffer);
    m_buffer = nullptr;
    m_count = 0;
    s->Close();
}

}  // namespace RAVAZ
