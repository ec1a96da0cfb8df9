// HTTP and FTP sources, sinks, readers and writers against loopback servers that the
// tests start (tests/netserver.py: Python's http.server and pyftpdlib).
#include "markscan/netstreams.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../tools/event_printer.h"
#include "markscan/readers.h"
#include "markscan/writers.h"
#include "platform/registry.h"
#include "test_util.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;
using namespace RAVAZ;
using RAVAZ::test::codeOf;
using RAVAZ::test::str;
using RAVAZ::test::u16;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
}

CVovidString wide(const std::string& ascii) {
    return str(std::u16string(ascii.begin(), ascii.end()));
}

// One server process on 127.0.0.1; it ends when its standard input closes.
class LoopServer {
  public:
    LoopServer(const char* kind, const fs::path& root, const fs::path& log = fs::path())
        : m_root(root), m_log(log.empty() ? root / "server.log" : log) {
        fs::create_directories(root);
        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            dup2(in[0], 0);
            close(out[0]);
            close(in[1]);
            execl("/usr/bin/python3", "/usr/bin/python3", MARKSCAN_TEST_DIR "/netserver.py", kind,
                  m_root.c_str(), m_log.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        close(in[0]);
        m_stdin = in[1];
        FILE* f = fdopen(out[0], "r");
        if (f && std::fscanf(f, "%d", &m_port) != 1) m_port = 0;
        if (f) std::fclose(f);
    }
    ~LoopServer() {
        if (m_stdin >= 0) close(m_stdin);
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    int port() const { return m_port; }
    std::string url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }
    std::string log() const { return readFile(m_log); }
    const fs::path& root() const { return m_root; }

  private:
    fs::path m_root, m_log;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

class NetStreams : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        scratch_ = std::make_unique<testsupport::ScratchFolder>("markscan_net_");
        m_dir = scratch_->path();
        plat::registry_set_folder((m_dir / "registry").string());
        fs::create_directories(m_dir / "registry");
    }
    void TearDown() override {
        plat::registry_set_folder("");
        scratch_.reset();
    }
    void setLimit(const char* name, std::uint32_t ms) {
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, "Software\\Vantrel\\VantrelXML",
                                       key),
                  plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_dword(key, name, ms), plat::kRegSuccess);
    }
    static std::string readAll(XmlByteSource& source, unsigned long piece) {
        std::string out;
        std::string buffer(piece, '\0');
        for (;;) {
            long n = source.read(reinterpret_cast<unsigned char*>(buffer.data()), piece);
            if (n <= 0) break;
            out.append(buffer.data(), static_cast<size_t>(n));
        }
        return out;
    }
    // The length of a body read with a pause of the caller after its first 100 bytes.
    static std::size_t readWithPause(const std::string& url, int pauseMs) {
        XmlHttpByteSource source(wide(url), nullptr, nullptr);
        unsigned char first[100];
        const long n = source.read(first, sizeof first);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        return static_cast<std::size_t>(n) + readAll(source, 4096).size();
    }
    fs::path m_dir;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(NetStreams, HttpGetAnswersByStatusAndContentType) {
    LoopServer http("http", m_dir / "www");
    ASSERT_NE(http.port(), 0);
    writeFile(http.root() / "a.xml", "<a/>");
    struct Row {
        std::string query;
        unsigned short code;
        std::u16string contentType;
    } rows[] = {
        {"", 0, u"text/xml"},
        {"?type=none", 0, u""},
        {"?type=application/xml;%20charset=UTF-8", 0, u"application/xml; charset=UTF-8"},
        {"?status=404", 0x114F, u""},
        {"?status=201", 0x114F, u""},
        {"?status=500", 0x114F, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        std::unique_ptr<XmlHttpByteSource> source;
        unsigned short code = codeOf([&] {
            source = std::make_unique<XmlHttpByteSource>(wide(http.url("http", "a.xml" + row.query)),
                                                         nullptr, nullptr);
        });
        EXPECT_EQ(code, row.code);
        if (!source) continue;
        EXPECT_EQ(u16(source->contentType()), row.contentType);
        EXPECT_EQ(readAll(*source, 100), "<a/>");
        source->close();
        EXPECT_EQ(codeOf([&] { source->read(nullptr, 1); }), 0x114B);
    }
}

TEST_F(NetStreams, LargeBodyArrivesWholeThroughSmallReads) {
    LoopServer http("http", m_dir / "www");
    std::string big;
    for (int i = 0; big.size() < 3'000'000; ++i) big += "<r n='" + std::to_string(i) + "'/>\n";
    writeFile(http.root() / "big.xml", big);
    for (unsigned long piece : {1ul, 777ul, 65536ul}) {
        if (piece == 1) {
            // One byte at a time through readByte, on a smaller file.
            writeFile(http.root() / "small.xml", big.substr(0, 50000));
            XmlHttpByteSource source(wide(http.url("http", "small.xml")), nullptr, nullptr);
            std::string got;
            for (int b; (b = source.readByte()) >= 0;) got += static_cast<char>(b);
            EXPECT_EQ(got, big.substr(0, 50000));
            continue;
        }
        XmlHttpByteSource source(wide(http.url("http", "big.xml")), nullptr, nullptr);
        EXPECT_EQ(readAll(source, piece) == big, true) << piece;
    }
}

TEST_F(NetStreams, HttpReaderTakesTheCharsetOfTheResponse) {
    LoopServer http("http", m_dir / "www");
    // "<a>" U+65E5 U+672C "</a>" in Shift_JIS, declared as UTF-8 in the document itself.
    writeFile(http.root() / "sj.xml",
              "<?xml version='1.0' encoding='UTF-8'?><a>\x93\xfa\x96\x7b</a>");
    CWynXmlHttpReader reader(wide(http.url("HTTP", "sj.xml?type=text/xml;%20charset=Shift_JIS")),
                             nullptr, CVovidString(), CVovidString());
    EXPECT_EQ(reader.Open(), CXmlEncoding::XML_ENC_SHIFT_JIS);
    EXPECT_TRUE(reader.isContentTypeSupported());
    EXPECT_EQ(u16(reader.getMediaType()), u"text/xml");
    char16_t buffer[64];
    std::u16string text;
    for (int n; (n = reader.read(buffer, 0, 64)) > 0;) text.append(buffer, n);
    EXPECT_NE(text.find(u"<a>\u65E5\u672C</a>"), std::u16string::npos);
    reader.Close();

    for (const char* bad : {"", "http:", "ftp:", "file:///a.xml", "gopher://x/"})
        EXPECT_EQ(codeOf([&] { CWynXmlHttpReader(wide(bad), nullptr, CVovidString(),
                                                 CVovidString()); }),
                  0x1142)
            << bad;
    CWynXmlHttpReader missing(wide(http.url("http", "missing.xml")), nullptr, CVovidString(),
                              CVovidString());
    EXPECT_EQ(codeOf([&] { missing.Open(); }), 0x114F);
    EXPECT_EQ(codeOf([&] { missing.read(buffer, 0, 1); }), 0x114B);
}

TEST_F(NetStreams, CredentialsStayWithTheirOwnServer) {
    LoopServer http("http", m_dir / "www");
    LoopServer other("http", m_dir / "other");
    writeFile(other.root() / "b.xml", "<b/>");
    writeFile(http.root() / "a.xml", "<a/>");
    CVovidString account = wide("alice"), password = wide("s3cret");
    {
        XmlHttpByteSource direct(wide(http.url("http", "a.xml")), &account, &password);
        EXPECT_EQ(readAll(direct, 64), "<a/>");
    }
    EXPECT_NE(http.log().find("Authorization: Basic YWxpY2U6czNjcmV0"), std::string::npos);
    // Redirected to another port: the account does not follow.
    std::string to = other.url("http", "b.xml");
    XmlHttpByteSource redirected(wide(http.url("http", "a.xml?redirect=" + to)), &account,
                                 &password);
    EXPECT_EQ(readAll(redirected, 64), "<b/>");
    EXPECT_NE(other.log().find("GET /b.xml HTTP/1.0"), std::string::npos);
    EXPECT_EQ(other.log().find("Authorization"), std::string::npos);

    EXPECT_EQ(u16(urlForDisplay(wide("http://alice:s3cret@host:81/a.xml"))),
              u"http://host:81/a.xml");
    EXPECT_EQ(u16(urlForDisplay(wide("ftp://host/a.xml"))), u"ftp://host/a.xml");
}

TEST_F(NetStreams, DeadOrSilentServerEndsWithinTheLimit) {
    setLimit("ReceiveTimeout", 1000);
    setLimit("ConnectTimeout", 1000);
    LoopServer http("http", m_dir / "www");
    writeFile(http.root() / "a.xml", "<abcdefghij/>");
    // A reader that takes its time is no silent server.
    writeFile(http.root() / "slow.xml", std::string(200000, 'x'));
    EXPECT_EQ(readWithPause(http.url("http", "slow.xml"), 1500), 200000u);
    auto start = std::chrono::steady_clock::now();
    XmlHttpByteSource source(wide(http.url("http", "a.xml?stall=1")), nullptr, nullptr);
    unsigned char buffer[64];
    EXPECT_EQ(codeOf([&] {
                  while (source.read(buffer, sizeof buffer) > 0) {
                  }
              }),
              0x114F);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Nobody listens on a port that was just freed.
    int port;
    {
        LoopServer gone("http", m_dir / "gone");
        port = gone.port();
    }
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/a.xml";
    EXPECT_EQ(codeOf([&] { XmlHttpByteSource(wide(url), nullptr, nullptr); }), 0x114F);
}

// A server that keeps sending too little, or that never ends its body, is cut off by the
// minimum rate or the whole-transfer limit; a caller's own pauses do not count for the rate.
TEST_F(NetStreams, TrickleOrEndlessBodyEndsWithinTheTransferLimits) {
    setLimit("ReceiveTimeout", 2000);
    setLimit("MinimumTransferRate", 1000);
    setLimit("TransferRateWindow", 500);
    setLimit("TransferTimeout", 1500);
    LoopServer http("http", m_dir / "www");
    writeFile(http.root() / "a.xml", "<abcdefghijklmnopqrstuvwxyz/>");
    writeFile(http.root() / "big.xml", std::string(300000, 'x'));
    EXPECT_EQ(readWithPause(http.url("http", "big.xml"), 1000), 300000u);
    unsigned char buffer[4096];
    for (const char* query : {"?trickle=0.1", "?endless=1"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(codeOf([&] {
                      XmlHttpByteSource source(wide(http.url("http", std::string("a.xml") + query)),
                                               nullptr, nullptr);
                      while (source.read(buffer, sizeof buffer) > 0) {
                      }
                  }),
                  0x114F)
            << query;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(3500)) << query;
    }
}

// xmlevents reports a body that never ends as a failure of its read, not by aborting.
TEST_F(NetStreams, XmlEventsReportsAnEndlessBody) {
    if (!std::getenv("ORVANE_BIN_DIR")) GTEST_SKIP() << "ORVANE_BIN_DIR is not set";
    setLimit("TransferTimeout", 1500);
    LoopServer http("http", m_dir / "www");
    writeFile(http.root() / "a.xml", "<a>");
    const std::string command = "ORVANE_REGISTRY='" + (m_dir / "registry").string() + "' '" +
                                std::getenv("ORVANE_BIN_DIR") + "/xmlevents' '" +
                                http.url("http", "a.xml?endless=1") + "' >/dev/null 2>'" +
                                (m_dir / "err.txt").string() + "'";
    const int rc = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << rc;
    EXPECT_NE(WEXITSTATUS(rc), 0);
    EXPECT_NE(readFile(m_dir / "err.txt").find("error 0x114F"), std::string::npos)
        << readFile(m_dir / "err.txt");
}

TEST_F(NetStreams, HttpWriterPutsTheWholeDocumentAtClose) {
    LoopServer http("http", m_dir / "www");
    CXmlEncoding utf8(CXmlEncoding::XML_ENC_UTF8);
    {
        CWynXmlHttpWriter writer(wide(http.url("HTTP", "out.xml")),
                                 CWynXmlStreamWriter::MODE_LF, &utf8, CVovidString(),
                                 CVovidString(), CVovidString());
        writer.Open();
        writer.Write(str(u"<a>\u00e9</a>\n"));
        writer.Close();
    }
    std::string log = http.log();
    EXPECT_NE(log.find("PUT /out.xml HTTP/1.0\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Content-Type: application/xml\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Content-Length: 10\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Conetent-Length: 10\n"), std::string::npos) << log;
    EXPECT_NE(log.find("BODY 10\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("DELETE"), std::string::npos);
    EXPECT_EQ(readFile(http.root() / "out.xml"), "<a>\xc3\xa9</a>\n");

    // 201 and 204 are success, anything else fails at Close; Abort sends nothing.
    for (auto [query, code] : {std::pair{"?status=201", 0}, {"?status=204", 0},
                               {"?status=403", 0x114F}}) {
        CWynXmlHttpWriter writer(wide(http.url("http", std::string("o.xml") + query)),
                                 CWynXmlStreamWriter::MODE_LF, &utf8, wide("alice"),
                                 wide("pw"), wide("text/xml"));
        writer.Open();
        writer.Write(str(u"<b/>"));
        EXPECT_EQ(codeOf([&] { writer.Close(); }), code) << query;
    }
    EXPECT_NE(http.log().find("Content-Type: text/xml\n"), std::string::npos);
    size_t before = http.log().size();
    {
        CWynXmlHttpWriter writer(wide(http.url("http", "aborted.xml")),
                                 CWynXmlStreamWriter::MODE_LF, &utf8, CVovidString(),
                                 CVovidString(), CVovidString());
        writer.Open();
        writer.Write(str(u"<c/>"));
        writer.Abort();
        CWynXmlHttpWriter unclosed(wide(http.url("http", "unclosed.xml")),
                                   CWynXmlStreamWriter::MODE_LF, &utf8, CVovidString(),
                                   CVovidString(), CVovidString());
        unclosed.Open();
        unclosed.Write(str(u"<d/>"));
    }
    EXPECT_EQ(http.log().size(), before);
    EXPECT_EQ(codeOf([&] {
                  CWynXmlHttpWriter(wide("gopher://x/a"), CWynXmlStreamWriter::MODE_LF, &utf8,
                                    CVovidString(), CVovidString(), CVovidString());
              }),
              0x1142);
    EXPECT_EQ(codeOf([&] {
                  XmlHttpPutByteSink(wide(http.url("http", "x")), 1, wide("a\r\nX-Evil: 1"),
                                     nullptr, nullptr);
              }),
              0x1142);
}

TEST_F(NetStreams, FtpReadsAsAnonymousOrWithAnAccount) {
    LoopServer ftp("ftp", m_dir / "ftp");
    ASSERT_NE(ftp.port(), 0);
    writeFile(ftp.root() / "a.xml", "<a>ftp</a>");
    {
        CWynXmlHttpReader reader(wide(ftp.url("FTP", "a.xml")), nullptr, CVovidString(),
                                 CVovidString());
        reader.Open();
        EXPECT_FALSE(reader.isContentTypeSupported());
        char16_t buffer[64];
        std::u16string text;
        for (int n; (n = reader.read(buffer, 0, 64)) > 0;) text.append(buffer, n);
        EXPECT_EQ(text, u"<a>ftp</a>");
        reader.Close();
    }
    std::string log = ftp.log();
    for (const char* line : {"USER anonymous\n", "PASS Revadez@\n", "TYPE I\n", "PORT 127,0,0,1,",
                             "RETR a.xml\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("PASV"), std::string::npos);

    CVovidString account = wide("alice"), password = wide("s3cret");
    XmlFtpByteSource withAccount(wide(ftp.url("ftp", "a.xml")), &account, &password);
    EXPECT_EQ(readAll(withAccount, 3), "<a>ftp</a>");
    EXPECT_NE(ftp.log().find("USER alice\nPASS s3cret\n"), std::string::npos);
    EXPECT_EQ(u16(withAccount.contentType()), u"");

    // An account without a password pointer logs in with the default password.
    CVovidString bob = wide("bob");
    XmlFtpByteSource defaultPassword(wide(ftp.url("ftp", "a.xml")), &bob, nullptr);
    EXPECT_NE(ftp.log().find("USER bob\nPASS Revadez@\n"), std::string::npos);

    CVovidString wrong = wide("nope");
    EXPECT_EQ(codeOf([&] { XmlFtpByteSource(wide(ftp.url("ftp", "a.xml")), &account, &wrong); }),
              0x114F);
    EXPECT_EQ(codeOf([&] { XmlFtpByteSource(wide(ftp.url("ftp", "none.xml")), nullptr, nullptr); }),
              0x114F);

    // The default password is a setting.
    plat::RegKey key;
    ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, "Software\\Vantrel\\VantrelXML", key),
              plat::kRegSuccess);
    ASSERT_EQ(plat::reg_set_string(key, "FtpDefaultPassword", "guest@example"), plat::kRegSuccess);
    XmlFtpByteSource anonymous(wide(ftp.url("ftp", "a.xml")), nullptr, nullptr);
    EXPECT_NE(ftp.log().find("PASS guest@example\n"), std::string::npos);
}

TEST_F(NetStreams, FtpWriterReplacesTheTargetOnlyAtClose) {
    LoopServer ftp("ftp", m_dir / "ftp");
    fs::create_directories(ftp.root() / "sub");
    writeFile(ftp.root() / "sub" / "t.xml", "old");
    CXmlEncoding utf8(CXmlEncoding::XML_ENC_UTF8);
    std::string big(200000, 'x');
    {
        CWynXmlHttpWriter writer(wide(ftp.url("ftp", "sub/t.xml")), CWynXmlStreamWriter::MODE_LF,
                                 &utf8, wide("alice"), wide("s3cret"), CVovidString());
        writer.Open();
        writer.Write(str(u"<a>") );
        writer.Write(str(std::u16string(big.begin(), big.end())));
        writer.Write(str(u"</a>"));
        EXPECT_EQ(readFile(ftp.root() / "sub" / "t.xml"), "old");
        writer.Close();
    }
    EXPECT_EQ(readFile(ftp.root() / "sub" / "t.xml"), "<a>" + big + "</a>");
    std::string log = ftp.log();
    for (const char* line : {"USER alice\n", "TYPE I\n", "PORT ", "STOR t.xml.", "RNFR t.xml.",
                             "RNTO t.xml\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

    // An aborted save removes only its temporary file.
    {
        CWynXmlHttpWriter writer(wide(ftp.url("ftp", "sub/t.xml")), CWynXmlStreamWriter::MODE_LF,
                                 &utf8, CVovidString(), CVovidString(), CVovidString());
        writer.Open();
        writer.Write(str(std::u16string(big.begin(), big.end())));
        writer.Abort();
    }
    EXPECT_EQ(readFile(ftp.root() / "sub" / "t.xml"), "<a>" + big + "</a>");
    log = ftp.log();
    EXPECT_EQ(log.find("DELE t.xml\n"), std::string::npos) << log;
    EXPECT_NE(log.find("DELE t.xml."), std::string::npos) << log;
    int files = 0;
    for (auto& e : fs::directory_iterator(ftp.root() / "sub")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);

    // A login the server refuses fails at Open.
    CWynXmlHttpWriter badLogin(wide(ftp.url("ftp", "sub/t.xml")), CWynXmlStreamWriter::MODE_LF,
                               &utf8, wide("alice"), wide("wrong"), CVovidString());
    EXPECT_EQ(codeOf([&] { badLogin.Open(); }), 0x114F);

    // A rename the server refuses fails the save and leaves no temporary file behind.
    fs::create_directories(ftp.root() / "sub" / "dir.xml");
    CWynXmlHttpWriter refused(wide(ftp.url("ftp", "sub/dir.xml")), CWynXmlStreamWriter::MODE_LF,
                              &utf8, CVovidString(), CVovidString(), CVovidString());
    refused.Open();
    refused.Write(str(u"<a/>"));
    EXPECT_EQ(codeOf([&] { refused.Close(); }), 0x114F);
    files = 0;
    for (auto& e : fs::directory_iterator(ftp.root() / "sub")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(NetStreams, DocumentsOverHttpGiveTheEventsOfTheirFiles) {
    fs::path suite = fs::path(MARKSCAN_SHARED_DIR) / "testdata/xmlconf/xmltest/valid/sa";
    if (!fs::exists(suite)) GTEST_SKIP() << "no " << suite;
    LoopServer http("http", suite, m_dir / "suite.log");
    int compared = 0;
    for (int i = 1; i <= 119; i += 6) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.xml", i);
        if (!fs::exists(suite / name)) continue;
        if (readFile(suite / name).find("SYSTEM") != std::string::npos) continue;
        XmlEventRecorder fromFile, fromUrl;
        bool fileOk = fromFile.parseFile((suite / name).string());
        bool urlOk = fromUrl.parseUrl(http.url("http", name) + "?type=application/xml");
        // How the encoding was settled differs (detected from a file, announced over HTTP);
        // every other event is the same.
        auto events = [](const XmlEventRecorder& r) {
            std::vector<std::string> lines;
            for (const std::string& l : r.lines())
                if (l.rfind("contentType", 0) != 0 && l.rfind("detectEncoding", 0) != 0)
                    lines.push_back(l);
            return lines;
        };
        EXPECT_EQ(fileOk, urlOk) << name;
        EXPECT_EQ(events(fromFile), events(fromUrl)) << name;
        ++compared;
        // The tool prints the same lines when it is given the URL.
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin || !fileOk) continue;
        std::string command = std::string(bin) + "/xmlevents '" + http.url("http", name) +
                              "?type=application/xml'";
        FILE* tool = popen(command.c_str(), "r");
        ASSERT_NE(tool, nullptr);
        std::string printed;
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, tool)) > 0;) printed.append(chunk, n);
        EXPECT_EQ(pclose(tool), 0) << name;
        EXPECT_EQ(printed, fromUrl.text()) << name;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
