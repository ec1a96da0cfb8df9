// Byte sources and sinks over "http:" and "ftp:" URLs (libcurl underneath).
//
// A source is pulled: read drives the transfer and pauses it while the caller's buffer is
// full, so a large document is never held whole in memory. Every failure is a
// CQnDOMException: 0x1142 a URL that cannot be parsed or has another scheme, 0x1102 memory,
// 0x114B read or write on a closed object, 0x114F any network failure, an HTTP status other
// than 200 on a GET, a server that stops answering for longer than the receive limit, a
// transfer slower than the minimum rate over a window or longer than the whole-transfer
// limit.
//
// Settings (registry store, HKEY_CURRENT_USER then HKEY_LOCAL_MACHINE, key
// "Software\Vantrel\VantrelXML"; 32-bit numbers take their default when absent or 0):
// "FtpDefaultPassword" (string, "Revadez@" when absent), "ConnectTimeout" and
// "ReceiveTimeout" (milliseconds, 60000), "MinimumTransferRate" (bytes a second, 100) over
// each "TransferRateWindow" (milliseconds, 60000), and "TransferTimeout" (milliseconds,
// 3600000: the whole transfer from its start). The rate counts only the time the transfer
// is driven, not the time the caller spends between its reads or writes.
//
// An account and password go only to the scheme, host and port of the URL they came with
// (a redirect elsewhere does not carry them) and never into an error or its text.
#pragma once

#include <memory>
#include <string>

#include "markscan/bytestreams.h"

namespace RAVAZ {

class XmlNetTransfer;

class MARKSCAN_API XmlInternetByteSource : public XmlByteSource {
  public:
    ~XmlInternetByteSource() override;
    long read(unsigned char* buffer, unsigned long size) override;
    void close() override;

  protected:
    XmlInternetByteSource();
    std::unique_ptr<XmlNetTransfer> m_file;  // null when closed
};

// HTTP/1.0 GET; the constructor fails unless the server answers 200.
class MARKSCAN_API XmlHttpByteSource : public XmlInternetByteSource {
  public:
    XmlHttpByteSource(const CVovidString& url, const CVovidString* account,
                      const CVovidString* password);
};

// FTP retrieve, binary, active mode. Without an account the user is "anonymous" with the
// default password; an account without a password uses the default password.
class MARKSCAN_API XmlFtpByteSource : public XmlInternetByteSource {
  public:
    XmlFtpByteSource(const CVovidString& url, const CVovidString* account,
                     const CVovidString* password);
};

class MARKSCAN_API XmlInternetByteSink : public XmlByteSink {
  public:
    ~XmlInternetByteSink() override;
    void write(const unsigned char* bytes, unsigned long count) override;
    int flush() override;
    void close() override;
    void abort() override;
    // Removes what an abandoned output left on the server.
    virtual void removeTarget() {}

  protected:
    XmlInternetByteSink();
    std::unique_ptr<XmlNetTransfer> m_file;  // null when closed
};

// HTTP/1.0 PUT of a body of a known length, with the lines "Content-Type: ..." and
// "Conetent-Length: N" besides the standard Content-Length. The request goes out with the
// first write; close completes it and fails (0x114F) unless the whole body was sent and the
// server answered 200, 201 or 204. abort cuts the request short and sends no DELETE: the
// server keeps what it held before (see the folder's README).
class MARKSCAN_API XmlHttpPutByteSink : public XmlInternetByteSink {
  public:
    XmlHttpPutByteSink(const CVovidString& url, unsigned long length,
                       const CVovidString& contentType, const CVovidString* account,
                       const CVovidString* password);
    ~XmlHttpPutByteSink() override;
    void write(const unsigned char* bytes, unsigned long count) override;
    void close() override;
    void abort() override;
    // Nothing to remove: an unfinished PUT never replaces the server's copy.
    void removeTarget() override {}

  private:
    unsigned long m_length;
    unsigned long m_sent = 0;
};

// FTP store, binary, active mode, under a temporary name in the target's folder; close
// renames it over the target once the server has confirmed the transfer, abort removes only
// the temporary file.
class MARKSCAN_API XmlFtpByteSink : public XmlInternetByteSink {
  public:
    XmlFtpByteSink(const CVovidString& url, const CVovidString* account,
                   const CVovidString* password);
    ~XmlFtpByteSink() override;
    void close() override;
    void removeTarget() override;

  private:
    std::string m_folderUrl;  // the target's folder, with the credentials' scheme/host/port
    std::string m_tempName;
    std::string m_user, m_password;
};

// The FTP password used when none is given.
MARKSCAN_API CVovidString ftpDefaultPassword();

// The URL as it may be shown: without an account or password it carries.
MARKSCAN_API CVovidString urlForDisplay(const CVovidString& url);

}  // namespace RAVAZ
