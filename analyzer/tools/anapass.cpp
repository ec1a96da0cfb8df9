// Developer tool: runs one analyzer pass from a shell, as the callers do.
//
//   anapass [-1|-1c|-2|-3] -s source [-p profile] [-m marked] [-t tokens] [-k] [-d folder]
//
// -1 runs PASS1 (default), -1c PASS1COPY, -2 PASS2. -3 runs passes 1, 2 and 3
// in one session and prints the layout of every record of every program:
// level, name, offset, length, data class, usage, digits, scale and occurs.
// The passes are this program's own code, and so are the helper libraries
// pass 1 loads from the install folder (compopts.so's option-text converters,
// formrec.so and ffdloader.so: the files must be there, their code comes from
// here); with -d, the pass libraries are loaded by name from that folder
// instead, and they load the helper libraries' files. The parser tables and
// the helper libraries come from the analyzer's install folder (registry value
// "Product_Directory" of HKEY_LOCAL_MACHINE\SOFTWARE\Vantrel\ORVANE\KESTLIB).
// The marked source and the token stream go to -m and -t, else to temporary
// files that are removed at the end. Prints the result, the status and the error line.
// The heap is put on large pages first (large_page_heap.cpp).
//
// Built as a static program (ANAPASS_LOADER defined), it cannot load
// libraries: with -d it runs ANAPASS_LOADER, the same program linked against
// the C library, from its own folder with the same arguments.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analyzer/options.h"
#include "analyzer/passblock.h"
#include "carried_libraries.h"
#include "carried_passes.h"
#include "large_page_heap.h"
#include "layout_print.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/registry.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: anapass [-1|-1c|-2|-3] -s source [-p profile] [-m marked] [-t tokens] "
                 "[-k] [-d folder]\n");
    return 2;
}

// The passes read their parser tables and load their helper libraries from
// the install folder the registry names: without it they cannot load.
bool InstallFolderKnown() {
    char folder[512] = {};
    if (ana::GetAnalyzerDirectory(folder, sizeof folder) == 0) {
        std::fprintf(
            stderr,
            "anapass: the analyzer's install folder is not set: the registry value "
            "\"Product_Directory\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB "
            "(registry folder %s) must name the folder that holds the parser tables "
            "cbtab20.tbl .. cbtab38.tbl and compopts.so\n",
            plat::registry_folder().c_str());
        return false;
    }
    struct stat st {};
    if (::stat((std::string(folder) + "cbtab20.tbl").c_str(), &st) != 0) {
        std::fprintf(
            stderr,
            "anapass: the analyzer's install folder %s (registry value \"Product_Directory\" "
            "of HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB) holds no parser "
            "tables (cbtab20.tbl)\n",
            folder);
        return false;
    }
    return true;
}

// The folder for temporary files: the first of TMPDIR, TMP, TEMP and TEMPDIR
// that is set, else /tmp; /tmp too when the one named is not a folder.
std::string TempFolder() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        struct stat st {};
        return ::stat(value, &st) == 0 && S_ISDIR(st.st_mode) ? value : "/tmp";
    }
    return "/tmp";
}

// A work file named on the command line, or a temporary file removed when
// the run ends.
class WorkFile {
  public:
    // False when no temporary file could be made.
    bool Choose(const char* given) {
        if (given) {
            path_ = given;
            return true;
        }
        const std::string tmp = TempFolder();
        path_ = plat::create_temp_file(tmp, "ANA");
        temporary_ = !path_.empty();
        if (!temporary_)
            std::fprintf(stderr, "anapass: cannot make a temporary work file in %s\n", tmp.c_str());
        return temporary_;
    }
    ~WorkFile() { Remove(); }
    // Removes a temporary file (a named one stays).
    void Remove() {
        if (temporary_) std::remove(path_.c_str());
        temporary_ = false;
    }
    const char* path() const { return path_.c_str(); }

  private:
    std::string path_;
    bool temporary_ = false;
};

int RunPass(const std::string& pass, const std::string& folder, const char* source,
            const char* profile, const char* marked, const char* tokens, bool keep);

}  // namespace

int main(int argc, char** argv) {
    // A run's heap is mostly fresh memory: on large pages it costs a few
    // page faults instead of one for every 4 KB touched.
    UseLargePageHeap(std::size_t{64} << 20);
    // No folder: the passes this program carries.
    std::string pass = "1", folder;
    const char *source = nullptr, *profile = nullptr, *marked = nullptr, *tokens = nullptr;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "-1" || a == "-1c" || a == "-2" || a == "-3")
            pass = a.substr(1);
        else if (a == "-s")
            source = value();
        else if (a == "-p")
            profile = value();
        else if (a == "-m")
            marked = value();
        else if (a == "-t")
            tokens = value();
        else if (a == "-d")
            folder = value() ? argv[i] : folder;
        else if (a == "-k")
            keep = true;
        else
            return Usage();
    }
    if (!source) return Usage();
#ifdef ANAPASS_LOADER
    if (!folder.empty()) {
        const std::string loader = plat::program_folder() + "/" + ANAPASS_LOADER;
        argv[0] = const_cast<char*>(loader.c_str());
        ::execv(loader.c_str(), argv);
        std::fprintf(stderr, "anapass: cannot start %s: %s\n", loader.c_str(),
                     std::strerror(errno));
        return 1;
    }
#endif
    if (folder.empty()) CarryHelperLibraries();
    // The passes read the options file (-p) a dozen times and the registry
    // some twenty times, and write neither.
    plat::keep_profiles_read(true);
    plat::registry_keep_reads(true);
    if (!InstallFolderKnown()) return 1;
    WorkFile markedFile, tokenFile;
    if (!markedFile.Choose(marked) || !tokenFile.Choose(tokens)) return 1;
    marked = markedFile.path();
    tokens = tokenFile.path();
    const int result = RunPass(pass, folder, source, profile, marked, tokens, keep);
    // The process ends here, once the work files are gone and the output is
    // out: the teardown of the pass libraries (unloading the helper libraries
    // they keep, unmapping the parser tables, freeing their blocks one by
    // one) would only give back piece by piece what the end of the process
    // gives back at once, and cost more than a small program's analysis.
    markedFile.Remove();
    tokenFile.Remove();
    std::fflush(nullptr);
    std::_Exit(result);
}

namespace {

int RunPass(const std::string& pass, const std::string& folder, const char* source,
            const char* profile, const char* marked, const char* tokens, bool keep) {
    if (pass == "3") return RunLayout(folder, source, profile, marked, tokens);
    int (*fn)(ana::AnalyzerPassBlock*) = pass == "1"    ? PASS1
                                         : pass == "1c" ? PASS1COPY
                                                        : pass2::Pass2;
    if (!folder.empty()) {
        const char* name = pass == "2" ? "anapass2.dll" : "anapass1.dll";
        // Loaded until the process ends: unloading it just before would only cost time.
        plat::Module& lib = *new plat::Module;
        if (!lib.load(name, folder)) {
            std::fprintf(stderr, "cannot load %s from %s: %s\n", name, folder.c_str(),
                         lib.error_text().c_str());
            return 1;
        }
        const char* entry = pass == "1" ? "PASS1" : pass == "1c" ? "PASS1COPY" : "PASS2";
        fn = lib.entry<int (*)(ana::AnalyzerPassBlock*)>(entry);
        if (!fn) {
            std::fprintf(stderr, "%s has no entry %s\n", lib.path().c_str(), entry);
            return 1;
        }
    }
    ana::AnalyzerPassBlock block{};
    block.optionsProfile = profile;
    block.source = source;
    block.markedSource = marked;
    block.tokenStream = tokens;
    block.keep = keep ? 1 : 0;
    int result = fn(&block);
    std::printf("result %d status %u error line %d\n", result, block.status, block.errorLine);
    if (block.statusRecord) {
        for (auto* e = block.statusRecord->currencyList; e; e = e->next) {
            std::printf("program %s currency %u\n", e->name, e->currency);
        }
        ana::FreePassStatusRecord(block.statusRecord);
    }
    return result;
}

}  // namespace
