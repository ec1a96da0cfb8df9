// Byte streams supplied by a caller: a caller's file system, or a sequential stream.
#pragma once

#include "markscan/base.h"
#include "markscan/export.h"
#include "platform/com/interfaces.h"

namespace RAVAZ {

// Bytes in. Read throws CQnDOMException 0x11FE at the end of the input.
class MARKSCAN_API CXmlByteStreamForReading : public CBaseObject {
  public:
    virtual CVovidString GetCharset() = 0;
    virtual CVovidString GetContentType() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual unsigned char Read() = 0;
};

// Bytes out.
class MARKSCAN_API CXmlByteStreamForWriting : public CBaseObject {
  public:
    virtual void SetCharset(CVovidString charset) = 0;
    virtual void SetContentType(CVovidString contentType) = 0;
    virtual void Open() = 0;
    // Writes what is buffered and ends the output.
    virtual void Close() = 0;
    // Ends the output without writing what is buffered and removes it where the class can.
    virtual void Abort() = 0;
    virtual void Write(unsigned char b) = 0;
};

// A stream object handed out by a caller's file system.
class MARKSCAN_API CXmlFileSystemStream {
  public:
    virtual bool AtEndOfStream() = 0;
    virtual CVovidString GetCharset() = 0;
    virtual void SetCharset(CVovidString) = 0;
    virtual CVovidString GetContentType() = 0;
    virtual void SetContentType(CVovidString) = 0;
    // Ends the stream and releases the stream object itself.
    virtual void Close() = 0;
    // A new byte array of up to count bytes that the caller owns; null on failure.
    virtual tagSAFEARRAY* Read(unsigned long count) = 0;
    virtual void Write(tagSAFEARRAY* bytes) = 0;

  protected:
    ~CXmlFileSystemStream() = default;
};

class MARKSCAN_API CXmlFileSystem {
  public:
    virtual CXmlFileSystemStream* OpenXmlFile(CVovidString path) = 0;
    virtual CXmlFileSystemStream* CreateXmlFile(CVovidString path) = 0;
    virtual void DeleteXmlFile(CVovidString path) = 0;

  protected:
    ~CXmlFileSystem() = default;
};

// A sequential stream; Read returns the count read, 0 at the end.
class MARKSCAN_API CXmlSequentialStream : public CBaseObject {
  public:
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual unsigned long Read(void* buffer, unsigned long count) = 0;
    virtual unsigned long Write(const void* buffer, unsigned long count) = 0;
};

class MARKSCAN_API CXmlByteStreamForReadingImpl : public CXmlByteStreamForReading {
  public:
    CXmlByteStreamForReadingImpl(CVovidString path, CXmlFileSystem* fileSystem);
    ~CXmlByteStreamForReadingImpl() override;
    CVovidString GetCharset() override;
    CVovidString GetContentType() override;
    void Open() override;
    void Close() override;
    unsigned char Read() override;

  private:
    CVovidString m_path;
    CXmlFileSystem* m_fileSystem;
    CXmlFileSystemStream* m_stream = nullptr;
    CXmlByteSafeArray m_block;
    unsigned char* m_data = nullptr;
    unsigned long m_length = 0;
    unsigned long m_position = 0;
};

class MARKSCAN_API CXmlByteStreamForWritingImpl : public CXmlByteStreamForWriting {
  public:
    CXmlByteStreamForWritingImpl(CVovidString path, CXmlFileSystem* fileSystem);
    ~CXmlByteStreamForWritingImpl() override;
    void SetCharset(CVovidString charset) override;
    void SetContentType(CVovidString contentType) override;
    void Open() override;
    void Close() override;
    void Abort() override;
    void Write(unsigned char b) override;

  private:
    void writeBlock(unsigned long n);
    CVovidString m_path;
    CXmlFileSystem* m_fileSystem;
    CXmlFileSystemStream* m_stream = nullptr;
    unsigned char m_bytes[4096];
    unsigned long m_count = 0;
};

class MARKSCAN_API CXmlByteStreamForReadingByIStreamImpl : public CXmlByteStreamForReading {
  public:
    explicit CXmlByteStreamForReadingByIStreamImpl(CXmlSequentialStream* stream);
    ~CXmlByteStreamForReadingByIStreamImpl() override;
    CVovidString GetCharset() override { return CVovidString(); }
    CVovidString GetContentType() override { return CVovidString(); }
    void Open() override;
    void Close() override;
    unsigned char Read() override;

  private:
    CXmlSequentialStream* m_stream;
    unsigned char* m_buffer = nullptr;
    unsigned long m_length = 0;
    unsigned long m_position = 0;
};

class MARKSCAN_API CXmlByteStreamForWritingByIStreamImpl : public CXmlByteStreamForWriting {
  public:
    explicit CXmlByteStreamForWritingByIStreamImpl(CXmlSequentialStream* stream);
    ~CXmlByteStreamForWritingByIStreamImpl() override;
    void SetCharset(CVovidString) override {}
    void SetContentType(CVovidString) override {}
    void Open() override;
    void Close() override;
    void Abort() override;
    void Write(unsigned char b) override;

  private:
    CXmlSequentialStream* m_stream;
    unsigned char* m_buffer = nullptr;
    unsigned long m_count = 0;
};

// The library's sequential stream over a client's COM stream (one answering
// ISequentialStream or IStream). With marshal false the wrapper holds the
// stream and is used on the constructing thread. With marshal true it holds
// only a single-use hand-over of the interface, and Open, called on the
// thread that will read or write, takes the interface there. Read answers 0,
// or fewer bytes than asked, at the end of the stream. COM failures are
// thrown as CQnDOMException 0x114D.
class MARKSCAN_API CXmlSequentialStreamImpl : public CXmlSequentialStream {
  public:
    CXmlSequentialStreamImpl(plat::ISequentialStream* stream, bool marshal);
    ~CXmlSequentialStreamImpl() override;
    CXmlSequentialStreamImpl(const CXmlSequentialStreamImpl&) = delete;
    CXmlSequentialStreamImpl& operator=(const CXmlSequentialStreamImpl&) = delete;
    void Open() override;
    // Releases the client's stream; the wrapper is not opened again.
    void Close() override;
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void* buffer, unsigned long count) override;

  private:
    void releaseAll() noexcept;
    bool m_open = false;
    plat::ISequentialStream* m_stream = nullptr;
    plat::IID m_iid;
    plat::IStream* m_marshalled = nullptr;
};

}  // namespace RAVAZ
