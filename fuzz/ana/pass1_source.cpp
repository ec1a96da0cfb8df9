// Fuzz target of the analyzer's pass 1: the input is the text of a COBOL
// program, read in fixed form by PASS1 and, as a lone member, in free form by
// PASS1COPY. Its COPY statements find the members written beside it in the
// scratch folder (among them SELF, the input itself, so a member can copy
// itself), and the library texts of the COBOL-85 corpus through -I when the
// corpus is at hand.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analyzer/passblock.h"
#include "fuzz_scratch.h"
#include "pass1/entry.h"

namespace {

namespace fs = std::filesystem;

fs::path g_dir;
std::string g_fixed, g_free, g_source, g_member, g_marked;

// Members the seeds copy: data entries, statements with text for REPLACING,
// and a member that copies another.
const struct {
    const char* name;
    const char* text;
} kMembers[] = {
    {"MEMDATA.CBL",
     "       01  MEM-REC.\n"
     "           05  MEM-A      PIC X(10) VALUE \"ABC\".\n"
     "           05  MEM-B      PIC S9(4) COMP-3 VALUE -12.\n"
     "           05  MEM-C      OCCURS 3 TIMES PIC N(2).\n"},
    {"MEMPROC.CBL",
     "           MOVE :TAG:-A TO :TAG:-A\n"
     "           DISPLAY ==X== \"DONE\" 'IT''S' X\"41\".\n"},
    {"MEMNEST.CBL",
     "      * A member that copies another.\n"
     "           COPY MEMDATA REPLACING ==MEM== BY ==NEST==.\n"},
    {"MEMSQL.CBL",
     "           EXEC SQL SELECT A INTO :MEM-A FROM T WHERE B = 1\n"
     "           END-EXEC.\n"},
};

// The options profile of one form of the source.
std::string Profile(const char* name, const char* form, const fs::path& lib) {
    const fs::path path = g_dir / name;
    std::string options = std::string("-WC,\"SRF(") + form + "," + form + ")\"";
    if (!lib.empty()) options += " -I" + lib.string();
    fuzzana::WriteFile(path, "[Other Options]\r\nERRORFILE=" + (g_dir / "err.txt").string() +
                                 "\r\n[Compile Options]\r\n" + options + "\r\n");
    return path.string();
}

// The corpus's library texts, offered under the extension the library
// search knows; empty when the corpus is not at hand.
fs::path CorpusLibrary() {
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    const fs::path books =
        fs::path(root ? root : ".") / ".." / "shared" / "testdata" / "cobol" / "nist" / "copybooks";
    std::error_code ec;
    if (!fs::is_directory(books, ec)) return {};
    const fs::path lib = g_dir / "lib";
    fs::create_directories(lib);
    for (const auto& e : fs::directory_iterator(books, ec))
        fs::create_symlink(fs::absolute(e.path()), lib / (e.path().stem().string() + ".CBL"), ec);
    return lib;
}

void Run(int (*pass)(ana::AnalyzerPassBlock*), const std::string& source,
         const std::string& profile) {
    ana::AnalyzerPassBlock b{};
    b.optionsProfile = profile.c_str();
    b.source = source.c_str();
    b.markedSource = g_marked.c_str();
    pass(&b);
    if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fuzzana::MakeScratch("fuzz_pass1_");
    // Pass 1's own work files (the folder lists of -I) go to TMPDIR.
    setenv("TMPDIR", g_dir.c_str(), 1);
    const fs::path install = g_dir / "install";
    fuzzana::InstallLibraries(install, {"compopts.so", "formrec.so", "ffdloader.so"});
    fuzzana::UseRegistry(g_dir, install);
    for (const auto& m : kMembers) fuzzana::WriteFile(g_dir / m.name, std::string(m.text));
    const fs::path lib = CorpusLibrary();
    g_fixed = Profile("fixed.ini", "FIX", lib);
    g_free = Profile("free.ini", "FREE", lib);
    g_source = (g_dir / "PROG.CBL").string();
    g_member = (g_dir / "SELF.CBL").string();
    g_marked = (g_dir / "out.msf").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzana::WriteFile(g_source, data, size);
    fuzzana::WriteFile(g_member, data, size);
    Run(PASS1, g_source, g_fixed);
    Run(PASS1COPY, g_member, g_free);
    return 0;
}
