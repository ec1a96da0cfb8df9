// Byte sources and sinks under the character readers and writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "markscan/base.h"
#include "markscan/bytestream.h"
#include "markscan/export.h"

namespace plat {
class File;
class AtomicFile;
}  // namespace plat

namespace RAVAZ {

// Where the readers take their bytes from.
class MARKSCAN_API XmlByteSource {
  public:
    virtual ~XmlByteSource() {}
    // Up to size bytes; 0 at the end of the input.
    virtual long read(unsigned char* buffer, unsigned long size) = 0;
    // One byte 0-255, or -1 at the end.
    virtual int readByte();
    virtual void close() = 0;
    virtual const CVovidString& contentType() const { return m_contentType; }

  protected:
    CVovidString m_contentType;
};

// Where the encoders put their bytes.
class MARKSCAN_API XmlByteSink {
  public:
    virtual ~XmlByteSink() {}
    virtual void write(const unsigned char* bytes, unsigned long count) = 0;
    virtual int flush() = 0;
    // Completes the output.
    virtual void close() = 0;
    // Gives the output up; what was written is removed where the class can.
    virtual void abort() = 0;
};

// A sink that keeps nothing: an encoder over it tells whether the output encoding holds
// a character, however many are probed.
class XmlDiscardingByteSink final : public XmlByteSink {
  public:
    void write(const unsigned char*, unsigned long) override {}
    int flush() override { return 0; }
    void close() override {}
    void abort() override {}
};

// A local file, named by a path or a "file:" URI.
class MARKSCAN_API XmlFileByteSource : public XmlByteSource {
  public:
    explicit XmlFileByteSource(const CVovidString& systemId);
    ~XmlFileByteSource() override;
    long read(unsigned char* buffer, unsigned long size) override;
    void close() override;
    virtual void closeQuietly();

  private:
    std::unique_ptr<plat::File> m_file;  // null once closed
};

// Bytes already in memory (copied at construction).
class MARKSCAN_API XmlMemoryByteSource : public XmlByteSource {
  public:
    XmlMemoryByteSource(const void* data, unsigned long length);
    long read(unsigned char* buffer, unsigned long size) override;
    void close() override { m_open = false; }

  private:
    std::string m_data;
    unsigned long m_position = 0;
    bool m_open = true;
};

// A file written beside its target and moved over it only when complete: an aborted or
// failed output leaves an earlier file of that name as it was.
class MARKSCAN_API XmlFileByteSink : public XmlByteSink {
  public:
    explicit XmlFileByteSink(const CVovidString& systemId);
    ~XmlFileByteSink() override;
    void write(const unsigned char* bytes, unsigned long count) override;
    // Holds nothing of its own: only refuses a sink that is not open (0x114B).
    int flush() override;
    void close() override;
    void abort() override;
    virtual void closeQuietly();
    virtual void removeFile();

  private:
    std::unique_ptr<plat::AtomicFile> m_save;  // the temporary file until close moves it
};

// Collects the output in memory, in whole chunks.
class MARKSCAN_API XmlMemoryByteSink : public XmlByteSink {
  public:
    explicit XmlMemoryByteSink(unsigned long chunkSize);
    ~XmlMemoryByteSink() override;
    void write(const unsigned char* bytes, unsigned long count) override;
    int flush() override;
    // The collected bytes are taken with getData before the sink is closed: close frees them.
    void close() override { discard(); }
    void abort() override;
    virtual void discard();
    void getData(const unsigned char*& data, unsigned long& length) const;

  private:
    unsigned char* m_data = nullptr;
    unsigned long m_committed = 0;
    unsigned long m_fill = 0;
    unsigned long m_chunk;
    bool m_closing = false;
};

// A caller's reading byte stream (not owned; the byte-stream reader closes it).
class MARKSCAN_API XmlStreamByteSource : public XmlByteSource {
  public:
    explicit XmlStreamByteSource(CXmlByteStreamForReading* stream);
    long read(unsigned char* buffer, unsigned long size) override;
    void close() override { m_stream = nullptr; }

  private:
    CXmlByteStreamForReading* m_stream;
};

// A caller's writing byte stream (not owned; the byte-stream writer closes it).
class MARKSCAN_API XmlStreamByteSink : public XmlByteSink {
  public:
    XmlStreamByteSink(CXmlByteStreamForWriting* stream, const CVovidString& contentType,
                      const CVovidString& charset);
    void write(const unsigned char* bytes, unsigned long count) override;
    int flush() override;
    void close() override { m_stream = nullptr; }
    void abort() override;

  private:
    CXmlByteStreamForWriting* m_stream;
};

// The local path of a system id ("file:" URIs and %-escapes resolved). An escape that
// would put a NUL or a path separator into the name is refused with 0x1142.
MARKSCAN_API CVovidString toLocalFilePath(const CVovidString& systemId);

// The same as the file system's bytes for the file functions: the UTF-8 form of the
// path's characters.
MARKSCAN_API std::string toLocalFilePathBytes(const CVovidString& systemId);

// The other way: a local path (the file system's bytes) as the library holds a path, its
// bytes read as UTF-8. Every path that comes from the system (a command line, the current
// folder) becomes text through this, never byte by byte.
MARKSCAN_API CVovidString localPathText(const std::string& path);

// The current folder as an escaped "file:" URI ending in "/" (the base of relative
// system ids); empty when the folder cannot be read.
MARKSCAN_API CVovidString currentFolderUri();

// A local path (the file system's bytes) as a "file:" URI that names those bytes, UTF-8
// or not: each byte a URI cannot hold is escaped as it stands, and "?" (a path has no query). A relative path is taken
// in the current folder (left relative when that cannot be read).
MARKSCAN_API CVovidString localPathUri(const std::string& path);

// A file named on a command line: a URI (it holds "://") as written, in UTF-8; a path
// as the file URI of its bytes (`localPathUri`).
MARKSCAN_API CVovidString commandLineFileId(const std::string& arg);

// The error code of a C library error number.
MARKSCAN_API unsigned short fileErrorCode(int err);

// The error code of a system error number left by the platform's file functions.
MARKSCAN_API unsigned short fileErrorCodeOf(std::uint32_t systemError);

}  // namespace RAVAZ
