// The built recshift program: command lines, batch runs, messages and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/scratch_folder.h"
#include "testsupport/text_util.h"

namespace fs = std::filesystem;

namespace {

using convtest::Crlf;

class RecshiftTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("recshift");
        dir_ = scratch_->path();
        fs::create_directories(dir_ + "/registry");
        fs::create_directories(dir_ + "/work");
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        program_ = std::string(bin ? bin : "build/dev/bin") + "/recshift";
        // A one-item layout: 4 bytes of text in, 4 bytes out.
        Write("a.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                            "OUT-DTYPE=DATA\nIN-RECLENG=4\nOUT-RECLENG=4\nITEM-COUNT=1\n"
                            "ITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\n"));
    }
    void TearDown() override { scratch_.reset(); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream out(dir_ + "/" + name, std::ios::binary);
        out << bytes;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A job from sequential 4-byte records (input and output names given).
    void Job(const std::string& name, const std::string& in, const std::string& out,
             const std::string& extra = "") {
        Write(name, Crlf("CONTROL-VER=3\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\n"
                         "ERR-MAX=100\nIN-CODE=SJIS\nIN-FNAME=" +
                         in +
                         "\nIN-RATTR=FREC\nIN-RECL=4\nIN-DTYPE=DATA\nIN-FTYPE=BINARY\n"
                         "OUT-CODE=KVF\nOUT-FNAME=" +
                         out + "\nOUT-RATTR=FREC\nOUT-RECL=4\nOUT-DTYPE=DATA\nOUT-FTYPE=BINARY\n" +
                         extra));
    }
    // Runs recshift in the test folder; returns its exit code, standard error in err_.
    // env: more "NAME=value " settings for the program.
    int Run(const std::string& args, const std::string& env = "") {
        std::string command = "cd '" + dir_ + "' && " + env + "ORVANE_REGISTRY='" + dir_ +
                              "/registry' TMPDIR='" + dir_ + "/work' '" + program_ + "' " + args +
                              " 2>'" + dir_ + "/stderr.txt' >/dev/null";
        int status = std::system(command.c_str());
        err_ = Read("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() { return Read("work/RECSHIFT.LOG"); }
    // Starts recshift with args in the test folder as a child process;
    // fileSizeLimit: the largest file it may write (standard error then goes
    // to stderr.txt).
    pid_t Start(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
        const std::string errPath = dir_ + "/stderr.txt";
        pid_t child = fork();
        if (child == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(127);
            setenv("ORVANE_REGISTRY", (dir_ + "/registry").c_str(), 1);
            setenv("TMPDIR", (dir_ + "/work").c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            if (fileSizeLimit != RLIM_INFINITY) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
                int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (err >= 0) dup2(err, 2);
            }
            std::vector<char*> argv = {program_.data()};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program_.c_str(), argv.data());
            _exit(127);
        }
        return child;
    }
    // Hidden temporary files beside name (".name.XXXXXXXX.tmp").
    size_t Temporaries(const std::string& name) {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            n += e.path().filename().string().rfind("." + name + ".", 0) == 0;
        return n;
    }

    std::string dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::string program_;
    std::string err_;
};

// The program exports the converter common library's two layout
// conversions by name, as every conversion-side deliverable does.
TEST_F(RecshiftTest, ExportsTheLayoutConversionsByName) {
    if (std::system("nm --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no nm";
    const std::string command =
        "nm -D --defined-only '" + program_ + "' >'" + dir_ + "/symbols.txt'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string symbols = Read("symbols.txt");
    EXPECT_NE(symbols.find(" T LayoutToMultiLayout\n"), std::string::npos) << symbols;
    EXPECT_NE(symbols.find(" T MultiLayoutToLayout\n"), std::string::npos) << symbols;
}

TEST_F(RecshiftTest, RefusedCommandLinesOpenNoWindow) {
    // A refused option and a batch option without its file end with exit
    // code 3 before any window.
    EXPECT_EQ(Run("-XB job.cif"), 3);
    EXPECT_NE(err_.find("Incorrect parameters specified."), std::string::npos);
    // A wrong option or -h: the message, then the usage, on standard error.
    for (const char* args : {"-h", "-Z job.cif", "-B job.cif -K", "-Z -B job.cif -F"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Run(args), 3);
        const size_t message = err_.find("Incorrect parameters specified.");
        const size_t usage = err_.find("usage: recshift -B job.cif");
        ASSERT_NE(message, std::string::npos) << err_;
        ASSERT_NE(usage, std::string::npos) << err_;
        EXPECT_LT(message, usage);
        EXPECT_NE(err_.find("-F ", usage), std::string::npos) << err_;
        EXPECT_EQ(err_.find("usage:", usage + 1), std::string::npos) << "usage shown once";
    }
    // The conversion file is the word after -B: a word before it is not taken.
    Write("in.dat", "ABCD");
    Job("job.cif", "in.dat", "out.dat");
    for (const char* args : {"-B", "job.cif -B -F"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Run(args), 3);
        EXPECT_NE(err_.find("File name not specified."), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.dat"));
}

// The usage and a batch run without a window load nothing the windows need
// (the dynamic loader names every library it loads); the windows' road loads
// them from the windows' library.
TEST_F(RecshiftTest, OnlyTheWindowsLoadTheWindowToolkit) {
    Write("in.dat", "ABCD");
    Job("job.cif", "in.dat", "out.dat");
    // -X without a display runs as -B does; with one it shows the progress window.
    // None of them loads the XML input library (and the COM layer under it):
    // only an XML input does.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    struct Case {
        const char* args;
        std::string env;
        int exitCode;
        bool windows;
    } const cases[] = {
        {"-h", noDisplay, 3, false},
        {"-B job.cif -F", "", 0, false},
        {"-X job.cif -F", noDisplay, 0, false},
        {"-X job.cif -F", "QT_QPA_PLATFORM=offscreen ", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + c.args);
        EXPECT_EQ(Run(c.args, c.env + "LD_DEBUG=libs "), c.exitCode) << err_;
        EXPECT_EQ(err_.find("libQt6Widgets") != std::string::npos, c.windows) << err_;
        EXPECT_EQ(err_.find("recshiftwin.so") != std::string::npos, c.windows);
        EXPECT_EQ(err_.find("convxml.so"), std::string::npos);
        EXPECT_EQ(err_.find("platform_com.so"), std::string::npos);
    }
}

// An installation without the XML input library still starts and converts
// data; an XML input then fails with the load error and leaves no output.
TEST_F(RecshiftTest, XmlInputWithoutTheXmlLibraryFailsCleanly) {
    fs::create_directories(dir_ + "/alone");
    const std::string bin = fs::path(program_).parent_path().string();
    fs::copy_file(program_, dir_ + "/alone/recshift");
    program_ = dir_ + "/alone/recshift";
    const std::string libraries = "LD_LIBRARY_PATH='" + bin + "' ";
    Write("in.dat", "ABCD");
    Job("data.cif", "in.dat", "out.dat");
    EXPECT_EQ(Run("-B data.cif -F", libraries), 0) << err_;
    EXPECT_EQ(Read("out.dat"), "\xC1\xC2\xC3\xC4");

    Write("in.xml", "<?xml version=\"1.0\"?>\r\n<L><R><A>ABCD</A></R></L>\r\n");
    std::string job = Read("data.cif");
    job.replace(job.find("IN-FNAME=in.dat"), 15, "IN-FNAME=in.xml");
    job.replace(job.find("IN-DTYPE=DATA"), 13, "IN-DTYPE=XML");
    job.replace(job.find("OUT-FNAME=out.dat"), 17, "OUT-FNAME=xml.dat");
    Write("xml.cif", job);
    std::string layout = Read("a.lay");
    layout.replace(layout.find("IN-DTYPE=DATA"), 13, "IN-DTYPE=XML");
    Write("a.lay", layout);
    EXPECT_NE(Run("-B xml.cif -F", libraries), 0);
    EXPECT_NE(err_.find("LoadLibrary error:126"), std::string::npos) << err_;
    EXPECT_NE(err_.find("FileName:convxml.so"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(dir_ + "/xml.dat"));
    EXPECT_EQ(Temporaries("xml.dat"), 0u);
}

TEST_F(RecshiftTest, OptionsInEitherFormAndAbsolutePaths) {
    Write("in.dat", "ABCDabcd");
    Job("job.cif", "in.dat", "out.dat");
    EXPECT_EQ(Run("/b job.cif"), 0) << err_;
    EXPECT_EQ(Read("out.dat"), "\xC1\xC2\xC3\xC4\x81\x82\x83\x84");
    // An absolute path is a parameter, not an option.
    EXPECT_EQ(Run("-X '" + dir_ + "/job.cif' -F -C '" + dir_ + "'"), 0) << err_;
    EXPECT_NE(Log().find("Conversion successful."), std::string::npos);
    // The query exit comes from the install folder.
    EXPECT_EQ(Run("-B job.cif -F -Q"), 0) << err_;
}

TEST_F(RecshiftTest, RelativeDefaultFolderIsAppliedOnce) {
    fs::create_directories(dir_ + "/samples");
    Write("samples/a.lay", Read("a.lay"));
    Write("samples/in.dat", "ABCD");
    Write("samples/t.xml", "<?xml version=\"1.0\"?>\r\n");
    const std::string xmlLayout = Crlf(
        "LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=XML\n"
        "IN-RECLENG=4\nOUT-RECLENG=0\nITEM-COUNT=1\nITEM=0;A,X;;1;4;0;0;,M;;0;0;0;0;,;;;;,;,,\n");
    Write("samples/x.lay", xmlLayout);
    struct Case {
        const char* name;
        std::string extra;  // added to the job
        const char* args;
        const char* output;
        std::string expected;
    } const cases[] = {
        {"-C option", "", "-B samples/job.cif -C samples", "out.dat", "\xC1\xC2\xC3\xC4"},
        {"CURRENT-DIR", "CURRENT-DIR=samples\n", "-B samples/job.cif", "out.dat",
         "\xC1\xC2\xC3\xC4"},
        {"XML template", "CURRENT-DIR=samples\n", "-B samples/xml.cif", "out.xml",
         "<?xml version=\"1.0\"?>\r\n<L>\r\n<R><A>ABCD</A></R>\r\n</L>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ + "/samples/" + c.output);
        Job("samples/job.cif", "in.dat", "out.dat", c.extra);
        std::string xml = Read("samples/job.cif");
        xml.replace(xml.find("a.lay"), 5, "x.lay");
        xml.replace(xml.find("OUT-FNAME=out.dat"), 17, "OUT-FNAME=out.xml");
        xml.replace(xml.find("OUT-CODE=KVF"), 12, "OUT-CODE=SJIS");
        xml.replace(xml.find("OUT-RECL=4"), 10, "OUT-RECL=0");
        xml.replace(xml.find("OUT-RATTR=FREC"), 14, "OUT-RATTR=VREC\r\nOUT-RDLM=CRLF");
        xml.replace(xml.find("OUT-DTYPE=DATA"), 14, "OUT-DTYPE=XML\r\nXML-TEMPLATE=t.xml");
        Write("samples/xml.cif", xml);
        EXPECT_EQ(Run(c.args), 0) << err_;
        EXPECT_EQ(Read("samples/" + std::string(c.output)), c.expected);
    }
}

TEST_F(RecshiftTest, ExistingOutputNeedsTheOverwriteOption) {
    Write("in.dat", "ABCD");
    Write("out.dat", "old!");
    Job("job.cif", "in.dat", "out.dat");
    EXPECT_EQ(Run("-B job.cif"), 3);
    EXPECT_NE(err_.find("Output file has already existed."), std::string::npos);
    EXPECT_EQ(Read("out.dat"), "old!");
    EXPECT_EQ(Run("-B job.cif -F"), 0) << err_;
    EXPECT_EQ(Read("out.dat"), "\xC1\xC2\xC3\xC4");
}

TEST_F(RecshiftTest, WildcardInputsWithExtensionAllInOneAndNumberedOutputs) {
    fs::create_directories(dir_ + "/data");
    Write("data/a.dat", "AAAA");
    Write("data/b.dat", "BBBBCCCC");
    Job("job.cif", "data/*.dat", "x");
    EXPECT_EQ(Run("-B job.cif -O .out"), 0) << err_;
    EXPECT_EQ(Read("data/a.out"), "\xC1\xC1\xC1\xC1");
    EXPECT_EQ(Read("data/b.out"), "\xC2\xC2\xC2\xC2\xC3\xC3\xC3\xC3");
    EXPECT_EQ(Run("-B job.cif -O all.dat"), 0) << err_;
    EXPECT_EQ(Read("all.dat"), "\xC1\xC1\xC1\xC1\xC2\xC2\xC2\xC2\xC3\xC3\xC3\xC3");
    EXPECT_EQ(Run("-B job.cif -O part*.dat"), 0) << err_;
    EXPECT_EQ(Read("parta00000.dat"), "\xC1\xC1\xC1\xC1");
    EXPECT_EQ(Read("partb00000.dat"), "\xC2\xC2\xC2\xC2");
    EXPECT_EQ(Read("partb00001.dat"), "\xC3\xC3\xC3\xC3");
}

TEST_F(RecshiftTest, IndexedOutputWithNumberedNameIsRefused) {
    Write("in.dat", "ABCD");
    Job("job.cif", "in.dat", "out*.idx");
    std::string text = Read("job.cif");
    text.replace(text.find("OUT-FTYPE=BINARY"), 16, "OUT-FTYPE=Marvolt,IDX,1;4;UNQ");
    Write("job.cif", text);
    EXPECT_EQ(Run("-B job.cif"), 3);
    EXPECT_NE(err_.find("Output File Format Error."), std::string::npos);
}

TEST_F(RecshiftTest, ExitCodesFollowTheWorstInput) {
    fs::create_directories(dir_ + "/data");
    Write("data/a.dat", "AB\x80\x41");  // one byte without an EBCDIC code
    Write("data/b.dat", "ABCD");
    Job("job.cif", "data/*.dat", ".out");
    EXPECT_EQ(Run("-B job.cif"), 1) << err_;
    EXPECT_NE(Read("job.err").find("Code conversion error (0x80)"), std::string::npos);
    Job("none.cif", "data/*.nothing", "x.out");
    EXPECT_EQ(Run("-B none.cif"), 3);
    EXPECT_NE(err_.find("File not found."), std::string::npos) << err_;
    // Nothing matched: an existing output is still refused before the engine.
    Write("x.out", "old!");
    EXPECT_EQ(Run("-B none.cif"), 3);
    EXPECT_NE(err_.find("Output file has already existed."), std::string::npos) << err_;
    EXPECT_EQ(Read("x.out"), "old!");
    EXPECT_EQ(Run("-B missing.cif"), 3);
    EXPECT_NE(err_.find("File not found."), std::string::npos);
}

TEST_F(RecshiftTest, UnwritableLogEndsWithExitCodeThree) {
    Write("in.dat", "ABCD");
    Job("job.cif", "in.dat", "out.dat");
    fs::create_directories(dir_ + "/work/RECSHIFT.LOG");  // a folder: no log can be written
    EXPECT_EQ(Run("-B job.cif"), 3);
    // Standard error says why: the log by its path and the system's reason.
    EXPECT_NE(err_.find("Cannot write the log file \"" + dir_ + "/work/RECSHIFT.LOG\"."),
              std::string::npos)
        << err_;
    EXPECT_NE(err_.find("Access is denied. (5)"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(dir_ + "/out.dat"));
}

// The log takes the start line but not the end line (it reaches the largest
// file the run may write): the output is in place, and the exit code 2 says
// that only the log failed; standard error names the log.
TEST_F(RecshiftTest, ALogThatFailsAfterTheOutputIsInPlaceGivesExitCodeTwo) {
    Write("in.dat", "ABCD");
    Job("job.cif", "in.dat", "out.dat");
    fs::create_directories(dir_ + "/work");
    // Room for the start line (about 60 bytes) and not for the end line.
    constexpr rlim_t kLimit = 64 << 10;
    Write("work/RECSHIFT.LOG", std::string(kLimit - 80, 'L'));
    int status = 0;
    waitpid(Start({"-B", "job.cif"}, kLimit), &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    err_ = Read("stderr.txt");
    EXPECT_EQ(WEXITSTATUS(status), 2) << err_;
    EXPECT_NE(Log().find("Starts the conversion process."), std::string::npos);
    EXPECT_NE(err_.find("Cannot write the log file \"" + dir_ + "/work/RECSHIFT.LOG\"."),
              std::string::npos)
        << err_;
    EXPECT_EQ(Read("out.dat"), "\xC1\xC2\xC3\xC4");
}

// What the conversion-file documents say of ERR-MAX in batch: past the limit
// the run stops with exit code 3 and keeps no output; NONSTOP goes on.
TEST_F(RecshiftTest, BatchStopsPastTheErrorLimitUnlessNonstop) {
    // A numeric item: each of the three records is a conversion error.
    Write("z.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                        "OUT-DTYPE=DATA\nIN-RECLENG=4\nOUT-RECLENG=4\nITEM-COUNT=1\n"
                        "ITEM=0;A,Z;;1;4;4;0;,Z;;1;4;4;0;,;;;;,;,,\n"));
    Write("in.dat", "IJKLIJKLIJKL");
    const struct {
        const char* errMax;
        int exitCode;
        bool outputKept;
    } cases[] = {{"1", 3, false}, {"1,NONSTOP", 1, true}, {"5", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errMax);
        Write("out.dat", "old!");
        Job("job.cif", "in.dat", "out.dat", "");
        std::string job = Read("job.cif");
        job.replace(job.find("LAYOUT-FILE=a.lay"), 17, "LAYOUT-FILE=z.lay");
        job.replace(job.find("ERR-MAX=100"), 11, std::string("ERR-MAX=") + c.errMax);
        Write("job.cif", job);
        EXPECT_EQ(Run("-B job.cif -F"), c.exitCode) << err_;
        EXPECT_EQ(Read("out.dat") != "old!", c.outputKept);
    }
    EXPECT_NE(Log().find("Too many errors, conversion aborted."), std::string::npos);
}

TEST_F(RecshiftTest, UnmatchedRecordFileMustNotExist) {
    Write("in.dat", "ABCD");
    Write("un.dat", "x");
    Job("job.cif", "in.dat", "out.dat",
        "EXT-DATA-CNT=1\nEXT-FNAME=un.dat\nEXT-OUT-FLAG=1\nEXT-INFO=0,A,0,1,ABCD\n");
    EXPECT_EQ(Run("-B job.cif"), 3);
    EXPECT_NE(err_.find("Unmatched record file exists."), std::string::npos);
}

}  // namespace

namespace {

TEST_F(RecshiftTest, StandardXmlTemplateNeedsTheProductFolder) {
    Write("in.dat", "ABCD");
    Job("job.cif", "in.dat", "out.xml", "OUT-XML-DTEMP=YES\n");
    EXPECT_EQ(Run("-B job.cif -V"), 3);
    EXPECT_NE(err_.find("The product folder is not registered."), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ + "/out.xml"));
    // An input that matches no file: the engine names it; no template is looked for.
    Job("gone.cif", "gone.dat", "out.xml", "OUT-XML-DTEMP=YES\n");
    EXPECT_EQ(Run("-B gone.cif"), 3);
    EXPECT_NE(err_.find("File not found."), std::string::npos) << err_;
    EXPECT_EQ(err_.find("The product folder is not registered."), std::string::npos) << err_;
}

}  // namespace

namespace {

// No file a run writes or removes may be one it reads: each pair is refused
// with message 214 before anything is written (also with -F).
TEST_F(RecshiftTest, FilesTheJobReadsAreNeverWrittenOrRemoved) {
    fs::create_directories(dir_ + "/data");
    Write("in.dat", "ABCD");
    Write("data/a.dat", "AAAA");
    Write("data/b.dat", "BBBB");
    Job("job.cif", "in.dat", "out.dat");
    Job("unmatched.cif", "in.dat", "out.dat",
        "EXT-DATA-CNT=1\nEXT-FNAME=unmatched.cif\nEXT-OUT-FLAG=1\nEXT-INFO=0,A,0,1,ABCD\n");
    const std::string folder = fs::path(dir_).filename().string();
    const std::vector<std::string> files = {"in.dat",        "a.lay",      "job.cif",
                                            "unmatched.cif", "data/a.dat", "data/b.dat"};
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(Read(f));
    const char* const cases[] = {
        "-B job.cif -E in.dat",  // the error file is the input (removed at the end)
        "-B job.cif -E a.lay",
        "-B job.cif -O in.dat",
        "-B job.cif -O ./a.lay",  // the layout-definition file
        "-B job.cif -O job.cif",  // the conversion file
        "-B job.cif -E job.cif",
        "-B unmatched.cif",  // the unmatched-record file is the conversion file
        "-B job.cif -I 'data/*.dat' -O data/b.dat",  // one output of all inputs is an input
        "-B job.cif -I 'data/*.dat' -E data/b.dat",
        "-B job.cif -O 'job*.cif'",  // a numbered name (job + in + 5 digits) links job.cif
    };
    fs::create_hard_link(dir_ + "/job.cif", dir_ + "/jobin00002.cif");
    for (const char* c : cases) {
        EXPECT_EQ(Run(std::string(c) + " -F"), 3) << c << ": " << err_;
        EXPECT_NE(err_.find("Input and output files are same."), std::string::npos) << c << err_;
        for (size_t k = 0; k < files.size(); ++k) EXPECT_EQ(Read(files[k]), before[k]) << c;
    }
    // Another spelling of the conversion file's path.
    EXPECT_EQ(Run("-B job.cif -O ../" + folder + "/job.cif -F"), 3);
    EXPECT_EQ(Read("job.cif"), before[2]);
    EXPECT_FALSE(fs::exists(dir_ + "/out.dat"));
}

// kill -9 at random moments of a conversion, of an overwrite and of one output
// of several inputs: afterwards the output is the old one or the whole new one,
// and the next run removes the temporary file that the killed one left.
TEST_F(RecshiftTest, KilledRunsLeaveTheOldOutputOrTheWholeNewOne) {
    fs::create_directories(dir_ + "/data");
    const std::string records(3 << 20, 'A');
    Write("in.dat", records);
    for (const char* name : {"data/a.dat", "data/b.dat", "data/c.dat"})
        Write(name, records.substr(0, 1 << 20));
    Job("job.cif", "in.dat", "out.dat");
    std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
    struct Kind {
        const char* what;
        std::vector<std::string> args;
    } const kinds[] = {
        {"overwrite", {"-B", "job.cif", "-F"}},
        {"one output of three inputs", {"-B", "job.cif", "-I", "data/*.dat", "-F"}},
    };
    for (const Kind& kind : kinds) {
        // A whole run gives the new output, and how long a run takes.
        std::vector<std::string> args = kind.args;
        args.insert(args.end(), {"-O", "new.dat"});
        auto start = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(Start(args), &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kind.what;
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        const std::string complete = Read("new.dat");
        ASSERT_FALSE(complete.empty());
        args = kind.args;
        args.insert(args.end(), {"-O", "out.dat"});
        Write("out.dat", "old output");
        for (int kill = 0; kill < 5; ++kill) {
            // Mostly after the start-up, while the output is written and put in place.
            const auto at = std::chrono::microseconds(
                std::uniform_int_distribution<long>(took.count() / 4, took.count())(random));
            pid_t child = Start(args);
            std::this_thread::sleep_for(at);
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
            const std::string out = Read("out.dat");
            EXPECT_TRUE(out == "old output" || out == complete)
                << kind.what << ", killed after " << at.count() << " us: " << out.size()
                << " bytes";
            EXPECT_LE(Temporaries("out.dat"), 1u) << kind.what;
        }
        waitpid(Start(args), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kind.what;
        EXPECT_EQ(Read("out.dat"), complete) << kind.what;
        EXPECT_EQ(Temporaries("out.dat"), 0u) << kind.what;
    }
}

// A file-size limit fails the write as a full disk does: the message, exit
// code 3, the old output and no temporary file (not the signal's silent end).
TEST_F(RecshiftTest, FileSizeLimitFailsLikeAFullDisk) {
    Write("in.dat", std::string(3 << 20, 'A'));
    Job("job.cif", "in.dat", "out.dat");
    Write("out.dat", "old output");
    int status = 0;
    waitpid(Start({"-B", "job.cif", "-F"}, 1 << 20), &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    err_ = Read("stderr.txt");
    const std::string said = err_ + Log();
    EXPECT_NE(said.find("Insufficient disk space"), std::string::npos) << said;
    EXPECT_EQ(Read("out.dat"), "old output");
    EXPECT_EQ(Temporaries("out.dat"), 0u);
}

}  // namespace
