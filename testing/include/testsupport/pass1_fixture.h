// Runs pass 1 the way its callers do: the library is loaded by name from an
// install folder named in the registry store, and driven with a pass block.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/passblock.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;

// The status record and its program list are blocks of global memory, which
// the caller frees.
inline void FreeRecord(ana::PassStatusRecord* r) {
    ana::FreePassStatusRecord(r);
}

inline std::string ReadAll(const fs::path& p) {
    return testsupport::ScratchFolder::slurp(p.string());
}

inline void WriteAll(const fs::path& p, const std::string& text) {
    // Opening a stream for writing does not create missing folders, so they are made first.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Fixed-form source from lines written from column 7 on (indicator first).
inline std::string Fixed(const std::vector<std::string>& lines) {
    std::string s;
    int n = 1;
    for (const auto& l : lines) {
        char seq[16];
        std::snprintf(seq, sizeof seq, "%06d", (n++ * 100) % 1000000);
        s += seq + l + "\n";
    }
    return s;
}

struct PassRun {
    int result = -1;
    int status = -1;
    int errorLine = 0;
    std::string marked;  // line ends as LF, paths of this run shown as "@"
    std::string errors;  // error list without its header line
    std::vector<std::pair<std::string, unsigned>> programs;
};

class Pass1Test : public ::testing::Test {
  protected:
    fs::path dir, install, bin;
    void* lib = nullptr;

    // A failed ASSERT returns from here at once, but gtest still calls TearDown, which therefore
    // has to cope with a library that was never loaded.
    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        folder_ = std::make_unique<testsupport::ScratchFolder>("pass1_");
        dir = folder_->path();
        fs::create_directories(dir / "reg");
        install = dir / "install";
        fs::create_directories(install);
        for (const char* so : {"compopts.so", "formrec.so", "ffdloader.so", "srcconv.so"}) {
            fs::create_symlink(bin / so, install / so);
        }
        SetInstallFolder(install.string());
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
        // RTLD_NOW makes an unresolved symbol fail here, with a message from dlerror, instead of
        // at the first call into the library.
        lib = dlopen((bin / "anapass1.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
    }

    void TearDown() override {
        if (lib) dlclose(lib);
        unsetenv("ORVANE_REGISTRY");
        folder_.reset();
    }

    // Rewrites the whole registry file, so a test can call it again to point the pass at another
    // folder.
    void SetInstallFolder(const std::string& folder) {
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" +
                     folder + "\"\r\n");
    }

    // Profile with "Other Options" keys and the compile option text.
    fs::path Profile(const std::string& other, const std::string& options = "-WC,\"\"",
                     const std::string& libraries = "") {
        fs::path p = dir / "prof.ini";
        // The text in `other` must be empty or end with a line end, since the next section header
        // follows it directly. The error file named here is the one Run reads back. Each call
        // replaces the profile of the call before.
        WriteAll(p, "[Other Options]\r\nERRORFILE=" + (dir / "err.txt").string() + "\r\n" + other +
                        "[Compile Options]\r\n" + options + "\r\n[IN/OF Libraries]\r\n" +
                        libraries);
        return p;
    }

    // Fills a pass block, calls the chosen entry point and copies what it left into a PassRun, so
    // that nothing in the result points into the library's memory. A null profile is passed on as
    // null.
    PassRun Run(const fs::path& source, const fs::path* profile, bool copy = false, int keep = 0,
                bool withMarked = true) {
        using Fn = int (*)(ana::AnalyzerPassBlock*);
        auto fn = reinterpret_cast<Fn>(dlsym(lib, copy ? "PASS1COPY" : "PASS1"));
        EXPECT_NE(fn, nullptr);
        // The block holds bare pointers into these strings and into `marked`, so they have to
        // outlive the call.
        std::string src = source.string(), prof = profile ? profile->string() : "";
        fs::path marked = dir / "out.msf";
        ana::AnalyzerPassBlock b{};
        b.optionsProfile = profile ? prof.c_str() : nullptr;
        b.source = src.c_str();
        b.markedSource = withMarked ? marked.c_str() : nullptr;
        b.keep = static_cast<uint16_t>(keep);
        PassRun r;
        r.result = fn(&b);
        // Compares addresses, not text: the pass must leave the caller's pointer as it was.
        EXPECT_EQ(b.source, src.c_str());
        r.status = b.status;
        r.errorLine = b.errorLine;
        r.marked = Shorten(Lf(ReadAll(marked)));
        std::string e = Lf(ReadAll(dir / "err.txt"));
        // Without a line end, find gives npos, and adding 1 wraps to 0, so the text is kept whole.
        if (e.rfind("Parlenta", 0) == 0) e = e.substr(e.find('\n') + 1);
        r.errors = Shorten(e);
        if (b.statusRecord) {
            // The names are copied into strings here, before the record and its list are freed.
            for (auto* p = b.statusRecord->currencyList; p; p = p->next) {
                r.programs.emplace_back(p->name, p->currency);
            }
            FreeRecord(b.statusRecord);
        }
        return r;
    }

    // Drops a CR only when an LF follows it, so a lone CR stays visible to the comparison:
    // "a\r\r\nb" becomes "a\r\nb".
    static std::string Lf(const std::string& m) {
        std::string lf;
        for (size_t i = 0; i < m.size(); ++i) {
            if (m[i] == '\r' && i + 1 < m.size() && m[i + 1] == '\n') continue;
            lf += m[i];
        }
        return lf;
    }

    // The scratch folder differs from run to run, so its path is replaced to allow fixed expected
    // texts: "<dir>/err.txt" becomes "@err.txt". Every replacement makes the text shorter, which
    // ends the loop.
    std::string Shorten(std::string s) const {
        std::string d = dir.string() + "/";
        for (size_t p; (p = s.find(d)) != std::string::npos;) s.replace(p, d.size(), "@");
        return s;
    }

  private:
    std::unique_ptr<testsupport::ScratchFolder> folder_;
};

// A fixed-form line whose columns 73 to 80 hold `tail`.
inline std::string WithSequence(const std::string& text, const std::string& tail) {
    // The text starts in column 7, so 66 characters fill it up to column 72; a longer text is cut
    // there. The result is meant as a line for Fixed, which adds columns 1 to 6.
    std::string t = text;
    t.resize(66, ' ');
    return t + tail;
}

// Collapses runs of blanks to one, for comparing marked source by tokens.
inline std::string Squeeze(const std::string& s) {
    // Only spaces are collapsed; tabs and line ends stay. A run at the start of a line leaves one
    // blank.
    std::string o;
    for (char c : s) {
        if (c == ' ' && !o.empty() && o.back() == ' ') continue;
        o += c;
    }
    return o;
}
