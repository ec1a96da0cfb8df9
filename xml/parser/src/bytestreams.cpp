// Byte sources and sinks for local files and memory.
#include "markscan/bytestreams.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "markscan/chartype.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/syserror.h"
#include "textconv.h"

namespace RAVAZ {

// Moves the raw bytes of documents between the parser and local files, memory blocks or stream
// objects supplied by a caller. A system id becomes a local path by unescaping it and then
// dropping its "file:" prefix; the opposite direction builds an escaped file URI from a path.
// Sources return the number of bytes read, with 0 for the end of the input, and report failures as
// CQnDOMException codes, platform errors being mapped by fileErrorCodeOf. A file sink needs close
// to put its output in place, because its destructor throws away whatever was not completed.
int XmlByteSource::readByte() {
    unsigned char b;
    long n = read(&b, 1);
    return n == 1 ? b : -1;
}

// The errno counterpart of fileErrorCodeOf: keep the two in step, so that one kind of failure
// gives one code whichever way it was noticed. A missing file, for example, is 0x1144 in both.
unsigned short fileErrorCode(int err) {
    switch (err) {
        case ENOENT:
            return 0x1144;
        case EIO:
            return 0x1146;
        case E2BIG:
        case ENAMETOOLONG:
            return 0x1142;
        case EBADF:
            return 0x114B;
        case EACCES:
        case EPERM:
            return 0x1145;
        case ENFILE:
        case EMFILE:
            return 0x114C;
        case ENOSPC:
            return 0x114A;
        case EROFS:
            return 0x1147;
        default:
            return 0x1140;
    }
}

// Several system errors fold into one code, so the result cannot be mapped back: a sharing
// violation reports the same 0x1145 as a denied access. Anything unlisted becomes the general
// 0x1140.
unsigned short fileErrorCodeOf(std::uint32_t systemError) {
    switch (systemError) {
        case plat::kErrorFileNotFound:
        case plat::kErrorPathNotFound:
            return 0x1144;
        case plat::kErrorWriteFault:
        case plat::kErrorReadFault:
        case plat::kErrorGenFailure:
            return 0x1146;
        case plat::kErrorInvalidName:
        case plat::kErrorFilenameExcedRange:
            return 0x1142;
        case plat::kErrorInvalidHandle:
            return 0x114B;
        case plat::kErrorAccessDenied:
        case plat::kErrorSharingViolation:
            return 0x1145;
        case plat::kErrorTooManyOpenFiles:
            return 0x114C;
        case plat::kErrorDiskFull:
            return 0x114A;
        case plat::kErrorWriteProtect:
            return 0x1147;
        default:
            return 0x1140;
    }
}

namespace {

// The code for the platform's last error after a failed file call.
[[noreturn]] void throwLastFileError() {
    // Call this directly after the failed operation, since another platform call in between may
    // replace the last error.
    throw CQnDOMException(fileErrorCodeOf(plat::last_error()));
}

// Whether path names something that is there but is no regular file (a folder, a device,
// a pipe): neither a source nor a sink works on those.
bool namesNonFile(const std::string& path) {
    struct stat st;
    // A failed stat answers false, so a path that does not exist passes here. The sink can then
    // create it, and the source reports it through its own failed open.
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

template <class Char>
bool isFileScheme(const Char* p, unsigned long n) {
    static const char kFile[] = "file:";
    if (n < 5) return false;
    // Setting bit 0x20 folds ASCII capitals, so "FILE:" matches too. The colon is compared exactly
    // below, because the same folding would turn the control unit 0x1A into 0x3A, a colon.
    for (int i = 0; i < 4; ++i)
        if ((p[i] | 0x20) != static_cast<Char>(kFile[i])) return false;
    return p[4] == ':';
}

// Where the local path starts in a decoded system id: after "file:" and its host part
// (only the local host is meaningful here); 0x1142 for a "file:" URI that names no path.
template <class Char>
unsigned long localPathStart(const Char* p, unsigned long n) {
    // Zero means that the whole text is already a path; a bare "file:" of five units is treated
    // that way as well.
    if (n <= 5 || !isFileScheme(p, n)) return 0;
    if (n >= 8 && p[5] == '/' && p[6] == '/' && p[7] == '/') {
        if (n == 8) throw CQnDOMException(0x1142);
        return 7;  // keep the leading "/" of the absolute path
    }
    if (n >= 7 && p[5] == '/' && p[6] == '/') {
        if (n == 7) throw CQnDOMException(0x1142);
        static const char kLocal[] = "localhost/";
        unsigned long i = 7, k = 0;
        while (kLocal[k] && i < n && p[i] == static_cast<Char>(kLocal[k])) ++i, ++k;
        if (kLocal[k] != 0) throw CQnDOMException(0x1142);
        return i - 1;
    }
    if (p[5] == '/' && n == 6) throw CQnDOMException(0x1142);
    return 5;  // "file:/dir/a.xml", or "file:dir/a.xml": a relative path
}

}  // namespace

CVovidString toLocalFilePath(const CVovidString& systemId) {
    CVovidString decoded;
    // Unescaping comes before the prefix is measured, so the offset from localPathStart counts
    // decoded units and can be applied to p directly.
    if (!CXmlUtility::fromEscapedPath(systemId, decoded)) throw CQnDOMException(0x1142);
    const char16_t* p = decoded.getBuffer();
    unsigned long n = decoded.length();
    unsigned long start = localPathStart(p, n);
    if (start == 0) return decoded;
    return CVovidString(g_pETC_MemMngMalloc, p + start, n - start);
}

// The escapes of the id are the bytes of the name as they stand, UTF-8 or not: a folder
// named in CP932 bytes ("%83%5C") is opened by those bytes.
std::string toLocalFilePathBytes(const CVovidString& systemId) {
    std::string bytes;
    if (!CXmlUtility::fromEscapedPathBytes(systemId, bytes)) throw CQnDOMException(0x1142);
    // A plain path gives offset 0, and erasing nothing leaves it whole.
    bytes.erase(0, localPathStart(bytes.data(), bytes.size()));
    // A NUL inside the name would end it early wherever it is passed as a C string, as in
    // namesNonFile, and a different file would be meant.
    if (bytes.empty() || bytes.find('\0') != std::string::npos) throw CQnDOMException(0x1142);
    return bytes;
}

CVovidString localPathText(const std::string& path) {
    const std::u16string text = plat::to_utf16(path, plat::kCpUtf8);
    if (text.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, text.data(), text.size());
}

CVovidString currentFolderUri() {
    std::vector<char> buffer(4096);
    // ERANGE means that the buffer is too small, so it doubles from 4096 bytes up to 1 MiB.
    // Another error, such as a current folder that has been deleted, ends the search at once.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() >= (1u << 20))
            return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
        buffer.resize(buffer.size() * 2);
    }
    std::string folder(buffer.data());
    // Without the closing slash a relative reference would replace the last folder name instead of
    // being added below it, and localPathUri appends its escaped name directly to this text.
    if (folder.back() != '/') folder += '/';
    return localPathUri(folder);
}

// This and currentFolderUri call each other. The recursion stops because a folder that begins with
// "/" takes the branch that needs no base.
CVovidString localPathUri(const std::string& path) {
    // A path has no query: its "?" is a character of a name, escaped, or a
    // reference resolved against the URI would cut the name there.
    const CVovidString escapedUri = CXmlUtility::toEscapedUriBytes(path);
    std::u16string escaped;
    for (const char16_t c : std::u16string_view(escapedUri.getBuffer(), escapedUri.length()))
        escaped += c == u'?' ? std::u16string_view(u"%3F") : std::u16string_view(&c, 1);
    std::u16string uri;
    if (!path.empty() && path[0] == '/') {
        uri = u"file://";
    } else {
        const CVovidString base = currentFolderUri();
        uri.assign(base.getBuffer(), base.length());
    }
    uri += escaped;
    return CVovidString(g_pETC_MemMngMalloc, uri.data(), uri.size());
}

CVovidString commandLineFileId(const std::string& arg) {
    // The presence of "://" decides: such an argument is taken as a finished URI and is not
    // escaped again, while the rest is handled as a path and escaped.
    if (arg.find("://") == std::string::npos) return localPathUri(arg);
    const std::u16string uri = plat::to_utf16(arg, plat::kCpUtf8);
    return CVovidString(g_pETC_MemMngMalloc, uri.data(), uri.size());
}

// ---- file source ----

XmlFileByteSource::XmlFileByteSource(const CVovidString& systemId) {
    std::string path = toLocalFilePathBytes(systemId);
    // Tested before the open, since opening a pipe for reading can block until somebody writes to
    // it.
    if (namesNonFile(path)) throw CQnDOMException(0x1145);
    auto file = std::make_unique<plat::File>();
    if (!file->open(path, plat::Access::kRead, plat::Share::kDenyNone,
                    plat::Disposition::kOpenExisting))
        throwLastFileError();
    // Stored after a successful open, so a non-null m_file stands for an open file in the other
    // methods.
    m_file = std::move(file);
}

XmlFileByteSource::~XmlFileByteSource() {
    closeQuietly();
}

long XmlFileByteSource::read(unsigned char* buffer, unsigned long size) {
    if (!m_file) throw CQnDOMException(0x114B);
    std::int64_t n = m_file->read(buffer, size);
    if (n >= 0) return static_cast<long>(n);
    // The error is fetched before closeQuietly, whose own platform call could overwrite it. After
    // this failure the source is closed, and a further read gives 0x114B.
    std::uint32_t err = plat::last_error();
    closeQuietly();
    throw CQnDOMException(fileErrorCodeOf(err));
}

void XmlFileByteSource::close() {
    if (!m_file) return;
    // Taking the file out of the member first leaves the source closed even when the close fails
    // and throws; a second close then returns quietly.
    std::unique_ptr<plat::File> file = std::move(m_file);
    if (!file->close()) throwLastFileError();
}

// Ignores the result of the close, because it runs in the destructor and while another error is
// being reported.
void XmlFileByteSource::closeQuietly() {
    if (m_file) m_file->close();
    m_file.reset();
}

// ---- memory source ----

XmlMemoryByteSource::XmlMemoryByteSource(const void* data, unsigned long length)
    : m_data(static_cast<const char*>(data), length) {}

long XmlMemoryByteSource::read(unsigned char* buffer, unsigned long size) {
    if (!m_open) throw CQnDOMException(0x114B);
    // m_position never passes the size, so the subtraction cannot wrap. With 10 bytes, position 8
    // and a request for 4, this call returns 2 and the next one 0.
    unsigned long n = m_data.size() - m_position;
    if (n > size) n = size;
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<long>(n);
}

// ---- caller's streams ----

XmlStreamByteSource::XmlStreamByteSource(CXmlByteStreamForReading* stream) : m_stream(stream) {
    if (!stream) throw CQnDOMException(0x1142);
    stream->Open();
    CVovidString type = stream->GetContentType();
    CVovidString charset = stream->GetCharset();
    // A charset without a content type is dropped. With "text/xml" and "utf-8" the result is
    // text/xml; charset="utf-8".
    if (!type.isEmpty()) {
        std::u16string composed(type.getBuffer(), type.length());
        if (!charset.isEmpty()) {
            composed += u"; charset=\"";
            composed.append(charset.getBuffer(), charset.length());
            composed += u'"';
        }
        m_contentType = CVovidString(g_pETC_MemMngMalloc, composed.data(), composed.size());
    }
}

long XmlStreamByteSource::read(unsigned char* buffer, unsigned long size) {
    if (!m_stream) throw CQnDOMException(0x114B);
    unsigned long n = 0;
    try {
        // The stream has no count to return: it signals its end by throwing 0x11FE from Read. The
        // bytes stored before that are still returned as a short count; other exceptions go on to
        // the caller.
        for (; n < size; ++n) buffer[n] = m_stream->Read();
    } catch (const CQnDOMException& e) {
        if (e.WCode() != 0x11FE) throw;
    }
    return static_cast<long>(n);
}

XmlStreamByteSink::XmlStreamByteSink(CXmlByteStreamForWriting* stream,
                                     const CVovidString& contentType, const CVovidString& charset)
    : m_stream(stream) {
    if (!stream) throw CQnDOMException(0x1142);
    // The stream is opened before its type and charset are set, and both are set before the first
    // byte is written.
    stream->Open();
    stream->SetContentType(contentType);
    stream->SetCharset(charset);
}

void XmlStreamByteSink::write(const unsigned char* bytes, unsigned long count) {
    if (!m_stream) throw CQnDOMException(0x114B);
    for (unsigned long i = 0; i < count; ++i) m_stream->Write(bytes[i]);
}

// Nothing is held back here, since write passes each byte straight on; the call merely checks that
// the sink is still open.
int XmlStreamByteSink::flush() {
    if (!m_stream) throw CQnDOMException(0x114B);
    return 0;
}

void XmlStreamByteSink::abort() {
    if (!m_stream) return;
    CXmlByteStreamForWriting* s = m_stream;
    // Cleared before Abort runs, so the sink already counts as closed if that call throws, and a
    // second abort does nothing.
    m_stream = nullptr;
    s->Abort();
}

// ---- file sink ----

// The output goes to a temporary file beside the target, which replaces the target only when
// close completes it: an aborted, failed or abandoned output leaves an earlier file as it was.
XmlFileByteSink::XmlFileByteSink(const CVovidString& systemId) {
    std::string target = toLocalFilePathBytes(systemId);
    if (namesNonFile(target)) throw CQnDOMException(0x1145);
    auto save = std::make_unique<plat::AtomicFile>();
    if (!save->begin(target)) throwLastFileError();
    m_save = std::move(save);
}

XmlFileByteSink::~XmlFileByteSink() {
    // Never completed: the target stays as it was.
    removeFile();
}

void XmlFileByteSink::write(const unsigned char* bytes, unsigned long count) {
    // Two states count as closed: m_save given away by close or removeFile, and m_save kept with
    // its file shut by closeQuietly.
    if (!m_save || !m_save->file().is_open()) throw CQnDOMException(0x114B);
    if (count == 0) return;
    // The platform writes all of it or fails (a full disk included), never a short count.
    if (m_save->write(bytes, count)) return;
    // Saved before removeFile, which makes platform calls of its own. The output is given up as a
    // whole, so a half-written file cannot be committed later.
    std::uint32_t err = plat::last_error();
    removeFile();
    throw CQnDOMException(fileErrorCodeOf(err));
}

int XmlFileByteSink::flush() {
    if (!m_save || !m_save->file().is_open()) throw CQnDOMException(0x114B);
    return 0;
}

void XmlFileByteSink::close() {
    if (!m_save) return;
    // Ownership leaves the member before the commit, so the sink is closed whether the commit
    // succeeds or throws, and the destructor finds nothing to remove.
    std::unique_ptr<plat::AtomicFile> save = std::move(m_save);
    if (!save->file().is_open()) return;  // given up before: nothing to complete
    if (!save->commit()) throwLastFileError();
}

void XmlFileByteSink::abort() {
    removeFile();
}

// Shuts the file but keeps m_save, so a later close finds no open file and returns without
// replacing the target.
void XmlFileByteSink::closeQuietly() {
    if (m_save) m_save->file().close();
}

void XmlFileByteSink::removeFile() {
    if (m_save) m_save->abort();
    m_save.reset();
}

// ---- memory sink ----

XmlMemoryByteSink::XmlMemoryByteSink(unsigned long chunkSize) : m_chunk(chunkSize) {
    // write divides by m_chunk when it rounds up, so zero has to be refused here.
    if (chunkSize == 0) throw CQnDOMException(0x1142);
    // The block holds m_committed + m_chunk bytes: full chunks first, then the current one with
    // m_fill bytes in use. write and flush have to keep that relation.
    m_data = static_cast<unsigned char*>(std::malloc(chunkSize));
    if (!m_data) throw CQnDOMException(0x1102);
}

XmlMemoryByteSink::~XmlMemoryByteSink() {
    std::free(m_data);
}

void XmlMemoryByteSink::write(const unsigned char* bytes, unsigned long count) {
    if (!m_data) throw CQnDOMException(0x114B);
    if (count <= m_chunk - m_fill) {
        std::memcpy(m_data + m_committed + m_fill, bytes, count);
        m_fill += count;
        if (m_fill == m_chunk) flush();
        return;
    }
    // With a chunk of 4, nothing committed, 3 bytes filled and 6 more arriving, need is 9 and size
    // 12, so m_committed becomes 8 and m_fill 1. When need is an exact multiple, m_fill equals
    // m_chunk and the next write grows the block.
    unsigned long need = m_committed + m_fill + count;
    unsigned long size = (need + m_chunk - 1) / m_chunk * m_chunk;
    auto* grown = static_cast<unsigned char*>(std::realloc(m_data, size));
    // A failed realloc leaves the old block valid, which is why the result goes through grown:
    // m_data still owns the earlier bytes.
    if (!grown) throw CQnDOMException(0x1102);
    m_data = grown;
    std::memcpy(m_data + m_committed + m_fill, bytes, count);
    m_committed = size - m_chunk;
    m_fill = need - m_committed;
}

int XmlMemoryByteSink::flush() {
    if (!m_data) throw CQnDOMException(0x114B);
    // A partly filled chunk needs no work; room for another chunk is added when the current one is
    // full.
    if (m_fill < m_chunk) return 0;
    if (m_closing) {
        abort();
        return 0;
    }
    auto* grown = static_cast<unsigned char*>(std::realloc(m_data, m_committed + 2 * m_chunk));
    if (!grown) throw CQnDOMException(0x1102);
    m_data = grown;
    m_committed += m_chunk;
    m_fill = 0;
    return 0;
}

// The null m_data marks the sink as closed: write and flush then throw 0x114B, and getData hands
// out null with length 0.
void XmlMemoryByteSink::discard() {
    std::free(m_data);
    m_data = nullptr;
    m_committed = m_fill = 0;
}

void XmlMemoryByteSink::abort() {
    m_closing = true;
    discard();
}

// The pointer still belongs to the sink. A later write or flush may move the block, and abort or
// the destructor frees it.
void XmlMemoryByteSink::getData(const unsigned char*& data, unsigned long& length) const {
    data = m_data;
    length = m_committed + m_fill;
}

}  // namespace RAVAZ
