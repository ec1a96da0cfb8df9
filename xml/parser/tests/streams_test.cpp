/*
 * Checks how the byte sources, byte sinks and character readers of the parser library behave on
 * real files and in memory. The file tests build a TempDir, put a file in it with a plain
 * ofstream, run a source, sink or reader over it, and read the result back with slurp, so the
 * library's output is judged by independent means. Refusals are checked through codeOf, which
 * turns the thrown exception into its number. Order matters within a test: closing, aborting or a
 * failed write changes what later calls on the same object may do. One test also changes the
 * process-wide file-size limit and a signal handler, and has to put both back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "markscan/bytestreams.h"
#include "markscan/readers.h"
#include "test_util.h"
#include "testsupport/scratch_folder.h"

using namespace RAVAZ;
using test::codeOf;
using test::str;

namespace {

// Members are built in declaration order and path is initialised from folder, so folder must stay
// declared first.
struct TempDir {
    testsupport::ScratchFolder folder{"markscan-"};
    std::string path = folder.path();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// A file that cannot be opened gives an empty string, the same as an empty file, so a comparison
// with non-empty text also proves that the file exists.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path as a system id: the file system's bytes read as UTF-8 (the scratch
// folder's name holds letters outside ASCII).
CVovidString path16(const std::string& p) {
    return localPathText(p);
}

}  // namespace

TEST(FileSource, ReadsAndRefusesWhatIsNoFile) {
    TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the source opens it.
    std::ofstream(dir.file("a.xml")) << "<a/>";
    XmlFileByteSource source(path16(dir.file("a.xml")));
    unsigned char buf[16];
    // The buffer is larger than the file, so the first read returns the 4 bytes there are and the
    // next returns 0 for the end. After close the same call throws instead of reporting the end
    // again.
    EXPECT_EQ(source.read(buf, sizeof buf), 4);
    EXPECT_EQ(source.read(buf, sizeof buf), 0);
    source.close();
    EXPECT_EQ(codeOf([&] { source.read(buf, 1); }), 0x114B);
    // Both refusals come from the constructor: a missing file and a folder are told apart by their
    // codes.
    EXPECT_EQ(codeOf([&] { XmlFileByteSource s(path16(dir.file("missing.xml"))); }), 0x1144);
    EXPECT_EQ(codeOf([&] { XmlFileByteSource s(path16(dir.path)); }), 0x1145);
}

TEST(FileSink, ReplacesTheTargetOnlyWhenComplete) {
    TempDir dir;
    const std::string target = dir.file("out.xml");
    std::ofstream(target) << "old";
    {
        XmlFileByteSink sink(path16(target));
        sink.write(reinterpret_cast<const unsigned char*>("new!"), 4);
        EXPECT_EQ(slurp(target), "old");  // nothing replaced while writing
        sink.abort();
    }
    EXPECT_EQ(slurp(target), "old");
    {
        XmlFileByteSink sink(path16(target));
        sink.write(reinterpret_cast<const unsigned char*>("new!"), 4);
    }  // destroyed without close: as good as an abort
    EXPECT_EQ(slurp(target), "old");
    {
        XmlFileByteSink sink(path16(target));
        sink.write(reinterpret_cast<const unsigned char*>("new!"), 4);
        EXPECT_EQ(sink.flush(), 0);
        sink.close();
        EXPECT_EQ(codeOf([&] { sink.flush(); }), 0x114B);
    }
    EXPECT_EQ(slurp(target), "new!");
    // No temporary file is left behind.
    EXPECT_EQ(std::system(("test $(ls '" + dir.path + "' | wc -l) -eq 1").c_str()), 0);
    EXPECT_EQ(codeOf([&] { XmlFileByteSink s(path16(dir.path)); }), 0x1145);
}

TEST(FileSink, AFailedWriteIsAnErrorAndLeavesTheTarget) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // A sink over a full device cannot complete: its temporary beside /dev is refused or the
    // write fails; either way an error, never success.
    EXPECT_NE(codeOf([] {
                  // Any of the three steps may throw, so the whole life of the sink sits inside
                  // the lambda and only a non-zero code is asked for.
                  XmlFileByteSink sink(str(u"/dev/full"));
                  sink.write(reinterpret_cast<const unsigned char*>("x"), 1);
                  sink.close();
              }),
              0);
}

TEST(FileSink, AFullDiskOrALockedTargetLeavesTheOldFile) {
    TempDir dir;
    const std::string target = dir.file("out.xml");
    std::ofstream(target) << "old";
    const unsigned char bytes[] = "new!";
    {
        XmlFileByteSink sink(path16(target));
        sink.write(bytes, 4);
        // A file-size limit makes the next write fail as a full disk would.
        struct rlimit old;
        ::getrlimit(RLIMIT_FSIZE, &old);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit fails with an error the sink can report.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered, so it can be raised again without privileges. The first
        // 4 bytes fit under 6, but 4 more would make 8.
        small.rlim_cur = 6;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The code is kept and compared only after the limit and the handler are restored, because
        // the limit holds for every file the process writes, including redirected test output.
        int code = codeOf([&] { sink.write(bytes, 4); });
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(code, 0x114A);
        // The failed sink is closed: later calls are refused, and nothing is completed.
        EXPECT_EQ(codeOf([&] { sink.write(bytes, 4); }), 0x114B);
        // Closing after the failure throws nothing, yet it must not move the partial output over
        // the target, as the next check of the old text shows.
        EXPECT_EQ(codeOf([&] { sink.close(); }), 0);
    }
    EXPECT_EQ(slurp(target), "old");
    // The -A option also counts names that start with a dot, so a hidden temporary file would make
    // the count 2.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir.path + "' | wc -l) -eq 1").c_str()), 0);

    ::chmod(target.c_str(), 0444);  // a read-only file is not replaced
    EXPECT_EQ(codeOf([&] { XmlFileByteSink s(path16(target)); }), 0x1145);
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(codeOf([&] { XmlFileByteSink s(path16(dir.file("no/such/folder.xml"))); }), 0x1144);
}

TEST(FileSink, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const std::string target = dir.file("out.xml");
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0640);
    XmlFileByteSink sink(path16(target));
    sink.write(reinterpret_cast<const unsigned char*>("new"), 3);
    sink.close();
    sink.close();  // a second close does nothing
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(slurp(target), "new");
}

TEST(MemorySink, KeepsEveryByteInOrder) {
    XmlMemoryByteSink sink(4);
    const unsigned char bytes[] = "0123456789ABCDE";
    // The running totals are 4, 5 and 15 against the 4 given to the constructor: exactly reached,
    // passed by one, then passed several times over in a single write.
    sink.write(bytes, 4);
    sink.write(bytes + 4, 1);
    sink.write(bytes + 5, 10);
    const unsigned char* data;
    unsigned long length;
    sink.getData(data, length);
    ASSERT_EQ(length, 15u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 15), "0123456789ABCDE");
    sink.abort();
    sink.getData(data, length);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(codeOf([] { XmlMemoryByteSink s(0); }), 0x1142);
    // A closed sink has given its bytes up and takes no more.
    XmlMemoryByteSink closed(4);
    closed.write(bytes, 3);
    closed.close();
    closed.getData(data, length);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(codeOf([&] { closed.write(bytes, 1); }), 0x114B);
    EXPECT_EQ(codeOf([&] { closed.flush(); }), 0x114B);
}

TEST(Readers, StringReaderAndSignatureDetection) {
    CWynXmlStringReader s(str(u"0123456789"));
    char16_t buf[8];
    // Ten units in steps of 4 come out as 4, 4 and 2. The end is then -1, unlike the byte source,
    // which reports 0.
    EXPECT_EQ(s.read(buf, 0, 4), 4);
    EXPECT_EQ(s.read(buf, 0, 4), 4);
    EXPECT_EQ(s.read(buf, 0, 4), 2);
    EXPECT_EQ(s.read(buf, 0, 4), -1);
    s.Close();
    EXPECT_EQ(codeOf([&] { s.read(buf, 0, 1); }), 0x114B);

    struct Case {
        std::string bytes;
        int openType;    // what Open reports
        char16_t first;  // the first unit read
    };
    // Entries holding zero bytes pass their length, since a plain literal would end at the first
    // zero. The first unit is '<' throughout, so a signature is consumed and never handed on as
    // text.
    const Case cases[] = {
        {"\xEF\xBB\xBF<a/>", 1, u'<'},
        {std::string("\xFE\xFF\0<", 4), 2, u'<'},
        {std::string("\xFF\xFE<\0", 4), 3, u'<'},
        {std::string("\0<\0?", 4), 7, u'<'},
        {"<a/>", 1, u'<'},
    };
    for (const Case& k : cases) {
        CWynXmlByteSourceReader r(new XmlMemoryByteSource(k.bytes.data(), k.bytes.size()), nullptr);
        EXPECT_EQ(r.Open(), k.openType);
        char16_t u[4];
        ASSERT_GT(r.read(u, 0, 1), 0);
        EXPECT_EQ(u[0], k.first);
        r.Close();
    }
    const std::string ucs4("\0\0\0<", 4);
    CWynXmlByteSourceReader r(new XmlMemoryByteSource(ucs4.data(), ucs4.size()), nullptr);
    EXPECT_EQ(codeOf([&] { r.Open(); }), 0x113E);
    EXPECT_EQ(codeOf([&] { CWynXmlFileReader f(CVovidString(), nullptr); }), 0x1142);
}

TEST(Readers, ASecondOpenOfAFileReaderIsRefusedAndOpensNothing) {
    TempDir dir;
    std::ofstream(dir.file("a.xml")) << "<a/>";
    // Counts open descriptors by probing numbers 0 to 1023; F_GETFD fails on a closed one and
    // opens nothing itself, so the count does not disturb what it measures.
    auto descriptors = [] {
        int n = 0;
        for (int fd = 0; fd < 1024; ++fd) n += ::fcntl(fd, F_GETFD) != -1;
        return n;
    };
    const int before = descriptors();
    {
        CAdminObject<CWynXmlFileReader> r(new CWynXmlFileReader(path16(dir.file("a.xml")), nullptr));
        r->Open();
        EXPECT_EQ(codeOf([&] { r->Open(); }), 0x114B);
        char16_t u[8];
        EXPECT_EQ(r->read(u, 0, 8), 4);  // the first source still reads
        r->Close();
        // Checked while the reader still exists, so it is Close that gives the descriptor back,
        // not the destructor.
        EXPECT_EQ(descriptors(), before);
    }
    EXPECT_EQ(descriptors(), before);
}

TEST(Readers, DeclaredEncodingAgainstTheSignature) {
    // The returned reader carries the reference taken here, so the caller must release it once.
    auto open = [](const std::string& bytes) {
        auto* r = new CWynXmlByteSourceReader(new XmlMemoryByteSource(bytes.data(), bytes.size()),
                                              nullptr);
        r->addRef();
        r->Open();
        return r;
    };
    CWynXmlByteSourceReader* be = open(std::string("\xFE\xFF\0<", 4));
    EXPECT_EQ(codeOf([&] { be->setEncoding(CXmlEncoding(str(u"Shift_JIS"))); }), 0x1143);
    // The refused name before this leaves the reader usable. The type stays 2, which is what Open
    // reports for the bytes FE FF.
    EXPECT_EQ(be->setEncoding(CXmlEncoding(str(u"UTF-16"))).getType(), 2);
    be->release();
    // After a UTF-8 signature only UTF-8 may be declared (W3C case hst-lhs-007).
    for (const auto& [declared, code] : {std::pair{u"ISO-8859-1", 0x1143},
                                         {u"Shift_JIS", 0x1143},
                                         {u"UTF-16", 0x1143},
                                         {u"utf-8", 0},
                                         {u"UTF-8", 0}}) {
        CWynXmlByteSourceReader* r = open("\xEF\xBB\xBF<?xml?>");
        EXPECT_EQ(codeOf([&] { r->setEncoding(CXmlEncoding(str(declared))); }), code);
        r->release();
    }
    // Without a signature the ASCII read so far may be any encoding's.
    CWynXmlByteSourceReader* plain = open("<?xml?>");
    EXPECT_EQ(plain->setEncoding(CXmlEncoding(str(u"ISO-8859-1"))).getType(),
              CXmlEncoding(str(u"ISO-8859-1")).getType());
    plain->release();
    // No signature: the declared encoding decodes everything not yet passed through.
    CWynXmlByteSourceReader* sj = open("<?x?>\x82\xA0");
    char16_t u[8];
    // Eight units are asked for but 5 arrive: the read stops before 0x82, which cannot start a
    // UTF-8 character, and leaves both last bytes for the encoding set next. Shift_JIS then turns
    // 82 A0 into the single unit U+3042.
    EXPECT_EQ(sj->read(u, 0, 8), 5);
    sj->setEncoding(CXmlEncoding(str(u"shift_jis")));
    EXPECT_EQ(sj->getEncoding().getType(), 5);
    EXPECT_EQ(sj->read(u, 0, 8), 1);
    EXPECT_EQ(u[0], u'\u3042');
    sj->release();
}
