#include "platform/globalmem.h"
#include "testsupport/pass1_fixture.h"
#include "testsupport/read_failure.h"

namespace {

const std::vector<std::string> kSmall = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. SMALL.",
                                         " DATA DIVISION.", " 01 A PIC X."};

}  // namespace

TEST_F(Pass1Test, SourceThatDoesNotOpen) {
    fs::path prof = Profile("HEADER=No\r\n");
    PassRun r = Run(dir / "missing.cbl", &prof);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.errorLine, 0);
    EXPECT_EQ(r.errors, "@missing.cbl (1): Cannot open specified file.\n");
    EXPECT_FALSE(fs::exists(dir / "out.msf"));
}

TEST_F(Pass1Test, ErrorListHeaderModeAndOldLevel) {
    WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. H.",
                                     " PROCEDURE DIVISION.", " P.", "     MOVE A,B TO C."}));
    fs::path prof = Profile("");
    Run(dir / "src.cbl", &prof);
    std::string list = ReadAll(dir / "err.txt");
    EXPECT_EQ(list.rfind("Parlenta V40L10  src.cbl  ", 0), 0u) << list;
    // Written anew: the earlier list is gone even when no message comes.
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    PassRun clean = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(clean.status, 0);
    EXPECT_FALSE(fs::exists(dir / "err.txt"));
    // Old-level mode reads no error list and reports success as status 0.
    WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. H.",
                                     " PROCEDURE DIVISION.", " P.", "     MOVE A,B TO C."}));
    fs::path old = Profile("PARSERLEVEL=V10L10A\r\n");
    PassRun r = Run(dir / "src.cbl", &old);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists(dir / "err.txt"));
}

TEST_F(Pass1Test, KeepFlagAndFailures) {
    WriteAll(dir / "src.cbl",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. K.", " BAD DIVISION."}));
    fs::path prof = Profile("");
    PassRun dropped = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(dropped.status, 3);
    EXPECT_EQ(dropped.errorLine, 3);
    EXPECT_FALSE(fs::exists(dir / "out.msf"));
    PassRun kept = Run(dir / "src.cbl", &prof, false, 1);
    EXPECT_EQ(kept.status, 3);
    EXPECT_TRUE(fs::exists(dir / "out.msf"));
}

// The error line counts lines of the source: a member that cannot be copied
// stands at its COPY, counted from the source's line of the COPY that brought
// in the member of depth 1, or from 7 for the member of PASS1COPY.
TEST_F(Pass1Test, ErrorLinesCountLinesOfTheSource) {
    WriteAll(dir / "LOST.CBL", Fixed({" 05 S1 PIC X.", " COPY NOSUCH."}));
    for (const char* m : {"M.CPY", "M.CBL"})
        WriteAll(dir / m, Fixed({" 01 R.", " 05 A PIC X.", " COPY NOSUCH."}));
    WriteAll(dir / "N.CPY", Fixed({" 01 R.", " 05 A PIC X.", " 05 B PIC X.", " COPY LOST."}));
    WriteAll(dir / "P.CBL",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. P.", " DATA DIVISION.",
                    " WORKING-STORAGE SECTION.", " COPY M.", " PROCEDURE DIVISION."}));
    fs::path prof = Profile("");
    const struct {
        const char* source;
        bool copy;
        int line;
    } cases[] = {{"M.CPY", true, 7 + 3}, {"N.CPY", true, 7 + 4}, {"P.CBL", false, 5 + 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        PassRun r = Run(dir / c.source, &prof, c.copy);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.errorLine, c.line);
    }
}

// A source or copy member whose read fails (here a folder named as the
// file: it opens, and its first read fails) is a file error, never an empty
// or shorter text that passes.
TEST_F(Pass1Test, ReadErrorsOfSourceAndMembersFailThePass) {
    fs::create_directories(dir / "DIR.CBL");
    fs::create_directories(dir / "BAD.CPY");
    WriteAll(dir / "P.CBL",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. P.", " DATA DIVISION.",
                    " WORKING-STORAGE SECTION.", " COPY BAD.", " PROCEDURE DIVISION."}));
    fs::path prof = Profile("");
    for (const char* source : {"DIR.CBL", "P.CBL"}) {
        SCOPED_TRACE(source);
        PassRun r = Run(dir / source, &prof);
        EXPECT_EQ(r.result, 1);
        EXPECT_NE(r.status, 0);
        EXPECT_FALSE(fs::exists(dir / "out.msf"));
    }
}

// A read that fails part way through the source or a copy member ends the
// run as a file error: no marked source is left as if it were complete.
TEST_F(Pass1Test, ReadFailingPartWayFailsThePass) {
    std::vector<std::string> lines = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P.",
                                      " DATA DIVISION.", " WORKING-STORAGE SECTION.",
                                      " COPY MEM."};
    for (int i = 0; i < 20; ++i) lines.push_back(" 01 A" + std::to_string(i) + " PIC X.");
    WriteAll(dir / "P.CBL", Fixed(lines));
    WriteAll(dir / "MEM.CBL", Fixed(std::vector<std::string>(20, " 01 M PIC X.")));
    fs::path prof = Profile("");
    ASSERT_EQ(Run(dir / "P.CBL", &prof).status, 0);
    for (const char* file : {"P.CBL", "MEM.CBL"}) {
        SCOPED_TRACE(file);
        PassRun r;
        {
            auto fault = testsupport::FailReads::FromByte(200, file);
            r = Run(dir / "P.CBL", &prof);
            EXPECT_GT(fault.Failed(), 0);
        }
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.status, 3);
        EXPECT_FALSE(fs::exists(dir / "out.msf"));
    }
}

// A line of 518 characters or more is read in pieces; CR LF line ends give
// the same pieces, and so the same line numbers, as LF.
TEST_F(Pass1Test, LongLinesWithCrLfKeepTheirLineNumbers) {
    std::vector<std::string> lines = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. L.",
                                      "*" + std::string(510, 'c'), " DATA DIVISION.",
                                      " WORKING-STORAGE SECTION.", "#01 A PIC X."};
    fs::path prof = Profile("");
    for (size_t length : {511u, 516u, 517u, 518u, 600u}) {
        SCOPED_TRACE(length);
        lines[2] = "*" + std::string(length - 7, 'c');
        const std::string lf = Fixed(lines);
        std::string crlf;
        for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteAll(dir / "L.CBL", lf);
        PassRun withLf = Run(dir / "L.CBL", &prof);
        if (length < 518) EXPECT_NE(withLf.errors.find("L.CBL (6): "), std::string::npos);
        WriteAll(dir / "L.CBL", crlf);
        PassRun withCrLf = Run(dir / "L.CBL", &prof);
        EXPECT_EQ(withCrLf.errors, withLf.errors);
        EXPECT_EQ(withCrLf.errorLine, withLf.errorLine);
    }
}

TEST_F(Pass1Test, MissingLibrariesGiveTheirStatus) {
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    fs::path prof = Profile("");
    struct {
        const char* remove;
        int status;
    } cases[] = {{"formrec.so", 14}, {"ffdloader.so", 16}, {"compopts.so", 10}};
    for (auto c : cases) {
        SCOPED_TRACE(c.remove);
        fs::remove(install / c.remove);
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.status, c.status);
        fs::create_symlink(bin / c.remove, install / c.remove);
    }
    // CODE=EUC without srcconv.
    fs::remove(install / "srcconv.so");
    fs::path euc = Profile("CODE=EUC\r\n");
    EXPECT_EQ(Run(dir / "src.cbl", &euc).status, 12);
}

// A helper library that loads but lacks its entries, a missing or unreadable
// profile, and both described-library loaders missing at once.
TEST_F(Pass1Test, StatusesOfMissingEntriesAndProfile) {
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    fs::path prof = Profile("");
    fs::path euc = Profile("CODE=EUC\r\n");
    struct {
        std::vector<std::pair<const char*, const char*>> swap;  // name, stand-in (null: none)
        bool withEuc;
        int status;
    } cases[] = {
        {{{"formrec.so", "ffdloader.so"}}, false, 15},
        {{{"ffdloader.so", "formrec.so"}}, false, 17},
        {{{"srcconv.so", "formrec.so"}}, true, 13},
        {{{"formrec.so", nullptr}, {"ffdloader.so", nullptr}}, false, 16},
    };
    for (const auto& c : cases) {
        for (auto [name, standIn] : c.swap) {
            fs::remove(install / name);
            if (standIn) fs::create_symlink(bin / standIn, install / name);
        }
        fs::path p = c.withEuc ? euc : prof;
        PassRun r = Run(dir / "src.cbl", &p);
        EXPECT_EQ(r.result, 1) << c.status;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.marked, "") << c.status;  // a failed run leaves no output
        for (auto [name, standIn] : c.swap) {
            fs::remove(install / name);
            fs::create_symlink(bin / name, install / name);
        }
    }
    // A profile that is missing, and one that opens but cannot be read (a
    // folder), are the profile's status, not an internal error.
    fs::create_directories(dir / "folder-profile.ini");
    for (fs::path unreadable : {dir / "no-such-profile.ini", dir / "folder-profile.ini"}) {
        PassRun r = Run(dir / "src.cbl", &unreadable);
        EXPECT_EQ(r.result, 1) << unreadable;
        EXPECT_EQ(r.status, 11) << unreadable;
    }
}

TEST_F(Pass1Test, EmptyInstallFolderLoadsNothingFromTheSearchPath) {
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    SetInstallFolder("");
    // Even with the libraries on the loader's search path, nothing is loaded.
    setenv("LD_LIBRARY_PATH", bin.c_str(), 1);
    fs::path prof = Profile("");
    PassRun r = Run(dir / "src.cbl", &prof);
    unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 10);
}

TEST_F(Pass1Test, FatalFileErrorUnwindsToTheEntryPoint) {
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    fs::path prof = Profile("");
    using Fn = int (*)(ana::AnalyzerPassBlock*);
    auto fn = reinterpret_cast<Fn>(dlsym(lib, "PASS1"));
    std::string src = (dir / "src.cbl").string(), p = prof.string();
    std::string marked = (dir / "no-such-folder" / "out.msf").string();
    ana::AnalyzerPassBlock b{};
    b.optionsProfile = p.c_str();
    b.source = src.c_str();
    b.markedSource = marked.c_str();
    EXPECT_EQ(fn(&b), 1);  // the process goes on
    EXPECT_EQ(b.status, 3);
    EXPECT_EQ(b.statusRecord, nullptr);
    // A file-access failure in the middle of the output (the error list
    // cannot be written) removes the half-written marked source.
    WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. W.",
                                     " PROCEDURE DIVISION.", " P.", "     MOVE A,B TO C."}));
    fs::path full = dir / "full.ini";
    WriteAll(full, "[Other Options]\r\nERRORFILE=/dev/full\r\nERRORFILEMODE=Append\r\n");
    std::string fp = full.string(), good = (dir / "out.msf").string();
    b = ana::AnalyzerPassBlock{};
    b.optionsProfile = fp.c_str();
    b.source = src.c_str();
    b.markedSource = good.c_str();
    EXPECT_EQ(fn(&b), 1);
    EXPECT_EQ(b.status, 3);
    EXPECT_FALSE(fs::exists(good));  // The library is usable again afterwards.
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    EXPECT_EQ(Run(dir / "src.cbl", &prof).status, 0);
}

// A call that fails before its worker begins leaves the status record in
// the block to the caller that holds it from an earlier run.
TEST_F(Pass1Test, FailedCallLeavesTheCallersRecord) {
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    WriteAll(dir / "REC.CPY", Fixed({" 01 R PIC X."}));
    fs::path prof = Profile("");
    std::string src = (dir / "src.cbl").string(), member = (dir / "REC.CPY").string();
    std::string p = prof.string(), marked = (dir / "out.msf").string();
    ana::AnalyzerPassBlock b{};
    b.optionsProfile = p.c_str();
    b.source = src.c_str();
    b.markedSource = marked.c_str();
    ASSERT_EQ(reinterpret_cast<int (*)(ana::AnalyzerPassBlock*)>(dlsym(lib, "PASS1"))(&b), 0);
    ana::PassStatusRecord* first = b.statusRecord;
    ASSERT_NE(first, nullptr);
    // The generated program of PASS1COPY cannot be created.
    setenv("TMPDIR", (dir / "no-such-folder").c_str(), 1);
    b.source = member.c_str();
    EXPECT_EQ(reinterpret_cast<int (*)(ana::AnalyzerPassBlock*)>(dlsym(lib, "PASS1COPY"))(&b), 1);
    unsetenv("TMPDIR");
    EXPECT_EQ(b.status, 3);
    EXPECT_EQ(b.statusRecord, first);
    ASSERT_NE(plat::global_handle(first), nullptr);
    ana::FreePassStatusRecord(first);
}

// Every conversion a run opens is closed, also when the run ends in a fatal
// error.
TEST_F(Pass1Test, ConversionIsClosedAfterAFatalError) {
    fs::remove(install / "srcconv.so");
    fs::create_symlink(bin / "fake_srcconv.so", install / "srcconv.so");
    void* fake = dlopen((bin / "fake_srcconv.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr) << dlerror();
    auto counts = reinterpret_cast<void (*)(int*, int*)>(dlsym(fake, "FakeConversionCounts"));
    ASSERT_NE(counts, nullptr);
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    fs::path prof = Profile("CODE=EUC\r\n");
    auto fn = reinterpret_cast<int (*)(ana::AnalyzerPassBlock*)>(dlsym(lib, "PASS1"));
    std::string src = (dir / "src.cbl").string(), p = prof.string();
    for (const fs::path& marked : {dir / "no-such-folder" / "out.msf", dir / "out.msf"}) {
        SCOPED_TRACE(marked.string());
        std::string m = marked.string();
        ana::AnalyzerPassBlock b{};
        b.optionsProfile = p.c_str();
        b.source = src.c_str();
        b.markedSource = m.c_str();
        fn(&b);
        if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
        int opened = 0, closed = 0;
        counts(&opened, &closed);
        EXPECT_GT(opened, 0);
        EXPECT_EQ(closed, opened);
    }
    dlclose(fake);
}

TEST_F(Pass1Test, ProgramNamesAndCurrencySigns) {
    WriteAll(dir / "src.cbl",
             Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. OUTER.", " ENVIRONMENT DIVISION.",
                    " CONFIGURATION SECTION.", " SPECIAL-NAMES.", "     CURRENCY SIGN IS \"$\".",
                    " DATA DIVISION.", " 01 A PIC $$9.", " PROCEDURE DIVISION.", " P.",
                    "     STOP RUN.", " END PROGRAM OUTER.", " IDENTIFICATION DIVISION.",
                    " PROGRAM-ID. SECOND.", " PROCEDURE DIVISION.", " Q.", "     STOP RUN."}));
    fs::path prof = Profile("");
    PassRun r = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.programs.size(), 2u);
    EXPECT_EQ(r.programs[0], std::make_pair(std::string("OUTER"), unsigned('$')));
    EXPECT_EQ(r.programs[1], std::make_pair(std::string("SECOND"), 0u));
    EXPECT_NE(Squeeze(r.marked).find("{ Pic \\\\9 }"), std::string::npos) << r.marked;
}

// The status record and the program list are locked blocks of the process's
// global memory, which the callers free; a run that cannot have its record
// fails as an analysis error.
TEST_F(Pass1Test, StatusRecordIsGlobalMemory) {
    WriteAll(dir / "src.cbl", Fixed(kSmall));
    fs::path prof = Profile("");
    auto fn = reinterpret_cast<int (*)(ana::AnalyzerPassBlock*)>(dlsym(lib, "PASS1"));
    std::string src = (dir / "src.cbl").string(), p = prof.string();
    std::string marked = (dir / "out.msf").string();
    ana::AnalyzerPassBlock b{};
    b.optionsProfile = p.c_str();
    b.source = src.c_str();
    b.markedSource = marked.c_str();
    ASSERT_EQ(fn(&b), 0);
    ASSERT_NE(b.statusRecord, nullptr);
    ASSERT_NE(b.statusRecord->currencyList, nullptr);
    for (const void* block : {static_cast<const void*>(b.statusRecord),
                              static_cast<const void*>(b.statusRecord->currencyList),
                              static_cast<const void*>(b.statusRecord->currencyList->name)}) {
        plat::HGlobal h = plat::global_handle(block);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(plat::global_lock_count(h), 1u);
    }
    ana::FreePassStatusRecord(b.statusRecord);

    b = ana::AnalyzerPassBlock{};
    b.optionsProfile = p.c_str();
    b.source = src.c_str();
    b.markedSource = marked.c_str();
    plat::global_fail_allocation(1);
    EXPECT_EQ(fn(&b), 1);
    plat::global_fail_allocation(0);
    EXPECT_EQ(b.status, 3);
    EXPECT_EQ(b.statusRecord, nullptr);
    EXPECT_FALSE(fs::exists(marked));
}

TEST_F(Pass1Test, CopyMemberThroughGeneratedProgram) {
    // The path holds a quote and a parenthesis: it must stay one literal.
    // Work files go to a folder of this test.
    fs::create_directories(dir / "tmp");
    setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    fs::path member = dir / "we'ird (1)" / "REC";
    WriteAll(member, Fixed({" 01 R.", "   05 F PIC X."}));
    fs::path prof = Profile("", "-WC,\"APOST\"");
    PassRun r = Run(member, &prof, true);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(Squeeze(r.marked).find("PROGRAM-ID . 'REC' ."), std::string::npos) << r.marked;
    EXPECT_NE(r.marked.find("{file  \"@we'ird (1)/REC\" 1 \"@we'ird (1)/REC\" } "),
              std::string::npos)
        << r.marked;
    EXPECT_NE(r.marked.find(".\n {file2  "), std::string::npos);
    // No generated program is left behind.
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // A path longer than one line of the generated program is continued.
    fs::path deep = dir / std::string(80, 'd') / std::string(80, 'e') / "MEMBERNAME.CPY";
    WriteAll(deep, Fixed({" 01 R PIC X."}));
    PassRun longPath = Run(deep, &prof, true);
    EXPECT_EQ(longPath.status, 0) << longPath.errors;
    EXPECT_NE(longPath.marked.find(deep.filename().string() + "\" 1 "), std::string::npos);
    // A path of double-byte characters is continued between two characters:
    // the kept generated program's continued line starts on a character.
    // Both parities of the path's length in bytes; the path about 230 bytes
    // long, past the line's 200 and within what a COPY literal takes.
    const size_t base = dir.string().size() + 8;
    const size_t chars = base < 200 ? (230 - base) / 2 : 0;
    for (const char* lead : {"", "x", "xx", "xxx"}) {
        if (chars == 0) break;
        std::string wide = lead;
        for (size_t i = 0; i < chars; ++i) wide += "\x82\xA0";
        fs::path dbcs = dir / wide / "M.CPY";
        WriteAll(dbcs, Fixed({" 01 R PIC X."}));
        PassRun kept = Run(dbcs, &prof, true, 1);
        EXPECT_EQ(kept.status, 0) << kept.errors;
        for (const auto& e : fs::directory_iterator(dir / "tmp")) {
            const std::string text = ReadAll(e.path());
            if (text.find("COPY") == std::string::npos) continue;
            const size_t cont = text.find("000000-    '");
            ASSERT_NE(cont, std::string::npos) << text;
            // The bytes before the line end form whole characters.
            size_t i = text.rfind("'", text.rfind("\r\n", cont - 1));
            while (i < cont && text[i] != '\r')
                i += static_cast<unsigned char>(text[i]) >= 0x81 &&
                             static_cast<unsigned char>(text[i]) <= 0x9F
                         ? 2
                         : 1;
            EXPECT_EQ(text.compare(i, 2, "\r\n"), 0) << text;
            fs::remove(e.path());
        }
    }
    // As a file definition the member goes through the described-file loader,
    // which finds no access library here.
    fs::path asFile = Profile("PASS1COPY=FILE\r\n");
    PassRun f = Run(member, &asFile, true);
    EXPECT_EQ(f.status, 3);
    EXPECT_NE(f.errors.find("Cannot find file."), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // Options that cannot be read end the run; a kept generated program
    // holds the lines written before them.
    fs::path missing = dir / "no-such-profile.ini";
    PassRun noOptions = Run(member, &missing, true, 1);
    EXPECT_EQ(noOptions.status, 11);
    EXPECT_FALSE(fs::is_empty(dir / "tmp"));
    for (const auto& e : fs::directory_iterator(dir / "tmp")) {
        EXPECT_EQ(ReadAll(e.path()),
                  "000000 IDENTIFICATION DIVISION.\r\n000000 PROGRAM-ID. 'REC'.\r\n000000 "
                  "ENVIRONMENT DIVISION.\r\n000000 DATA DIVISION.\r\n000000 WORKING-STORAGE "
                  "SECTION.\r\n");
        fs::remove(e.path());
    }
    // A line end in the path cannot be written into the generated program.
    fs::path broken = dir / "two\nlines";
    WriteAll(broken, Fixed({" 01 R PIC X."}));
    PassRun nl = Run(broken, &prof, true);
    EXPECT_EQ(nl.result, 1);
    EXPECT_EQ(nl.status, 3);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    unsetenv("TMPDIR");
}

// Also when the lines go through the EUC conversion first: the CR must not
// come back as a blank at the end of a continued literal.
TEST_F(Pass1Test, CrLfLineEndsReadLikeLf) {
    std::vector<std::string> lines = kSmall;
    lines.back() = " 01 A PIC X(6) VALUE 'ABC";
    lines.push_back("-    'DEF'.");
    std::string lf = Fixed(lines), crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const char* profile : {"", "CODE=EUC\r\n"}) {
        SCOPED_TRACE(profile);
        WriteAll(dir / "src.cbl", lf);
        fs::path prof = Profile(profile);
        std::string expect = Run(dir / "src.cbl", &prof).marked;
        EXPECT_NE(expect.find("'ABC{"), std::string::npos) << expect;
        WriteAll(dir / "src.cbl", crlf);
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.marked, expect);
    }
}

TEST_F(Pass1Test, EucSourceIsConvertedBeforeReading) {
    WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. E.",
                                     " DATA DIVISION.", " 01 A PIC N(1) VALUE N\"\xA4\xA2\"."}));
    fs::path prof = Profile("CODE=EUC\r\n");
    PassRun r = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.marked.find("N\"\x82\xA0\""), std::string::npos) << r.marked;
}
