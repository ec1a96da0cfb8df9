/*
 * Checks the editor's file, registry and message helpers by comparing their exact result codes and
 * texts, mostly against real files in a scratch folder. Failures come in two ways: through the
 * platform's hooks, which tests set and clear around the calls they aim at, and through real
 * holders of a file, either a second handle or a child process. Message boxes go to a scripted
 * presenter, so their text and icon can be read back. The last part plays out starts after a
 * killed save or editor: it lays down leftovers, runs the cleanup and checks both the count
 * returned and what remains on disk.
 */
#include "editor/fileutil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "editor/filestream.h"
#include "editor/messages.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "test_support.h"

namespace {

using edtest::ScratchFolder;
using edtest::Spit;

TEST(FileChecks, PathSyntax) {
    struct Case {
        const char* path;
        int result;
    };
    // A path must start at the root and may have no part that is exactly "." or "..", even as its
    // last part. Dots inside, before or after other characters are ordinary, and so is "...":
    // "/data/..x/.../CUST.DAT" gives 0 while "/data/.." gives -3.
    const Case cases[] = {
        {"/data/files/CUST.DAT", 0},
        {"/data/./CUST.DAT", -3},
        {"/data/../CUST.DAT", -3},
        {"./data/CUST.DAT", -3},
        {"CUST.DAT", -3},
        {"../CUST.DAT", -3},
        {"/data/..", -3},
        {"/data/.", -3},
        {"/data/.hidden/CUST.DAT", 0},
        {"/home/u/.config/orvane/", 0},
        {"/data/v1./CUST.DAT", 0},
        {"/data/CUST.", 0},
        {"/data/..x/.../CUST.DAT", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(editor::CheckPathSyntax(c.path), c.result) << c.path;
}

TEST(FileChecks, ReadWriteAndFolderChecks) {
    ScratchFolder dir;
    Spit(dir / "empty", "");
    Spit(dir / "full", "abc");
    // An empty file has a code of its own, apart from a missing one, so a caller can tell "nothing
    // in it" from "not there".
    EXPECT_EQ(editor::CheckReadFile(dir / "empty"), -104);
    EXPECT_EQ(editor::CheckReadFile(dir / "missing"), -101);
    EXPECT_EQ(editor::CheckReadFile(dir / "full"), 0);
    EXPECT_EQ(editor::GetFileLength64(dir / "full"), 3);
    EXPECT_EQ(editor::GetFileLength64(dir / "missing"), -1);
    // A missing file passes the write check: nothing stands in the way of creating it.
    EXPECT_EQ(editor::CheckWriteFile(dir / "missing"), 0);
    EXPECT_EQ(editor::CheckWriteFile(dir / "full"), 0);
    {
        // The holder denies all sharing, which is how a file in use looks to the checks. The block
        // keeps it to these three calls.
        plat::File holder;
        ASSERT_TRUE(holder.open(dir / "full", plat::Access::kReadWrite, plat::Share::kDenyAll,
                                plat::Disposition::kOpenExisting));
        // Being in use stops only the write check, with -105. The read check still gives 0, and
        // the writable check, told by its second argument that the path is a file, still gives 1.
        EXPECT_EQ(editor::CheckWriteFile(dir / "full"), -105);
        EXPECT_EQ(editor::CheckReadFile(dir / "full"), 0);
        EXPECT_EQ(editor::CheckFolderWritable(dir / "full", true), 1);
    }
    EXPECT_EQ(editor::CheckFolderWritable(dir / "missing", true), 1);
    EXPECT_EQ(editor::CheckFolderWritable(dir.str()), 1);
    EXPECT_EQ(editor::CheckFolderWritable(dir / "no-such-folder"), 0);
    EXPECT_EQ(editor::CheckFolderNotFull(dir.str()), 1);
    // -1 means the same folder and 0 a different one, so the result must not be read as a plain
    // success code.
    EXPECT_EQ(editor::CheckSameFolder(dir.str(), dir.str()), -1);
    EXPECT_EQ(editor::CheckSameFolder(dir.str(), dir / "other"), 0);
    EXPECT_EQ(editor::CheckSameFolder(dir.str(), ""), 0);
}

TEST(FileChecks, FilesThatCannotBeOpenedAreNeitherReadableNorWritable) {
    ScratchFolder dir;
    Spit(dir / "locked", "abc");
    // The platform's fault hook stands in for a file the user may not open.
    for (uint32_t error : {5u, 1117u}) {
        SCOPED_TRACE(error);
        // Both error numbers must end in the same codes, -103 for reading and -106 for writing,
        // which differ from missing (-101) and in use (-105). Here the writable check gives 0,
        // unlike for a file that is merely in use.
        plat::fault::fail_open(dir / "locked", error);
        EXPECT_EQ(editor::CheckReadFile(dir / "locked"), -103);
        EXPECT_EQ(editor::CheckWriteFile(dir / "locked"), -106);
        EXPECT_EQ(editor::CheckFolderWritable(dir / "locked", true), 0);
        // Cleared inside the loop, so that each round meets only the fault it set itself.
        plat::fault::clear();
    }
}

// The probes leave nothing behind, whatever they find; a full disk shows as
// the write of the disk-space probe's byte failing, and only there.
TEST(FileChecks, ProbesAreNamedByTheTimeAndLeaveNothingBehind) {
    // The name is "WT", year, English month, day, hour, minute and second, then ".w". For example,
    // 14 December 2026 at 12:00:00 reads WT2026Dec14120000.w.
    EXPECT_TRUE(std::regex_match(
        editor::ProbeFileName(),
        std::regex("WT20[0-9]{2}(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)"
                   "(0[1-9]|[12][0-9]|3[01])([01][0-9]|2[0-3])[0-5][0-9][0-5][0-9]\\.w")))
        << editor::ProbeFileName();
    ScratchFolder dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir / "b"));
    // Looks into subfolders too, because the same-folder check is also given "b". Folders are not
    // listed, so "b" itself does not count as a leftover.
    const auto leftovers = [&dir] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.str()))
            if (!e.is_directory()) names.push_back(e.path().filename().string());
        return names;
    };
    EXPECT_EQ(editor::CheckFolderNotFull(dir.str()), 1);
    EXPECT_EQ(editor::CheckFolderWritable(dir.str()), 1);
    EXPECT_EQ(editor::CheckSameFolder(dir.str(), dir / "b"), 0);
    // The trailing slash makes the two texts differ, yet the folder is the same.
    EXPECT_EQ(editor::CheckSameFolder(dir / "b", dir / "b/"), -1);
    EXPECT_TRUE(leftovers().empty());

    // A full disk: the folder still takes new files, but is full.
    plat::fault::fail_write_after(1);
    EXPECT_EQ(editor::CheckFolderNotFull(dir.str()), 0);
    // Set again so that this check starts from the same state, however many writes the check
    // before it made.
    plat::fault::fail_write_after(1);
    EXPECT_EQ(editor::CheckFolderWritable(dir.str()), 1);
    // The write fault is still set here. Finding the probe again needs its name only and no
    // written byte, so the answer stays -1.
    EXPECT_EQ(editor::CheckSameFolder(dir.str(), dir.str()), -1);
    plat::fault::clear();
    EXPECT_TRUE(leftovers().empty());

    // A folder that is not there: no probe, but not a full disk either.
    EXPECT_EQ(editor::CheckFolderNotFull(dir / "none"), 1);
    EXPECT_EQ(editor::CheckFolderWritable(dir / "none"), 0);
    // -2 is about the first folder: no probe can be made in it, so there is nothing to look for in
    // the second.
    EXPECT_EQ(editor::CheckSameFolder(dir / "none", dir.str()), -2);
}

// The same folder is found however its path is written; another folder,
// a missing one or none at all is not it.
TEST(FileChecks, SameFolderByTheProbe) {
    ScratchFolder dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir / "a"));
    ASSERT_TRUE(std::filesystem::create_directory(dir / "b"));
    // The link gives folder "a" a second path that no comparison of the path texts could match.
    std::filesystem::create_directory_symlink(dir / "a", dir / "link");
    struct Case {
        std::string a, b;
        int result;
    };
    // The two arguments are not equal in rank. A missing second folder is simply not the same one
    // (0), while a missing first one is a failure (-2). The pairs giving -1 differ by a trailing
    // slash, a detour through "b/.." and a symbolic link.
    const Case cases[] = {
        {dir / "a", dir / "a", -1},
        {dir / "a", dir / "a/", -1},
        {dir / "a/", dir / "b/../a", -1},
        {dir / "a", dir / "link", -1},
        {dir / "a", dir / "b", 0},
        {dir / "a", dir / "none", 0},
        {dir / "a", "", 0},
        {dir / "none", dir / "a", -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::CheckSameFolder(c.a, c.b), c.result) << c.a << " " << c.b;
}

// Each cause of a failed open gives its own code; a file in a folder that
// is not there is a bad path, a folder is no file to read.
TEST(FileChecks, OpenFailureCauses) {
    ScratchFolder dir;
    Spit(dir / "data", "abc");
    struct Case {
        std::string path;
        int read, write, writableFile;
    };
    // Reading tells the causes apart, and "data/inside", which uses a file as a folder, counts as
    // a bad path like a missing folder. The write check gives 0 for those same paths, so its 0
    // does not promise that the file can be created. Of these paths only the folder itself is
    // refused by all three checks.
    const Case cases[] = {
        {dir / "data", 0, 0, 1},
        {dir / "missing", -101, 0, 1},
        {dir / "no-folder/data", -102, 0, 1},
        {dir / "data/inside", -102, 0, 1},
        {dir.str(), -103, -106, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(editor::CheckReadFile(c.path), c.read);
        EXPECT_EQ(editor::CheckWriteFile(c.path), c.write);
        EXPECT_EQ(editor::CheckFolderWritable(c.path, true), c.writableFile);
    }
    // A folder has no file length and gives the same -1 as a missing file.
    EXPECT_EQ(editor::GetFileLength64(dir.str()), -1);
}

// A file a COBOL program has open for update is held by another program.
TEST(FileChecks, FileAGnuCobolProgramHoldsIsInUse) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "cobc is not installed";
    ScratchFolder dir;
    // Ten bytes make exactly one record of the program's PIC X(10) file.
    Spit(dir / "DATA.DAT", "AAAAAAAAAA");
    // It opens the file, says so, and waits (at most a minute) for "GO".
    Spit(dir / "hold.cob", R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. HOLD.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT HELD-FILE ASSIGN TO "DATA.DAT"
               ORGANIZATION IS SEQUENTIAL.
           SELECT READY-FILE ASSIGN TO "READY"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD HELD-FILE.
       01 REC PIC X(10).
       FD READY-FILE.
       01 RLINE PIC X(2).
       WORKING-STORAGE SECTION.
       01 GO-NAME PIC X(3) VALUE "GO".
       01 GO-INFO PIC X(16).
       01 TRIES PIC 9(3) VALUE 0.
       PROCEDURE DIVISION.
           OPEN I-O HELD-FILE
           OPEN OUTPUT READY-FILE
           MOVE "OK" TO RLINE
           WRITE RLINE
           CLOSE READY-FILE
           PERFORM UNTIL TRIES > 600
               CALL "CBL_CHECK_FILE_EXIST" USING GO-NAME GO-INFO
               IF RETURN-CODE = 0
                   MOVE 999 TO TRIES
               ELSE
                   ADD 1 TO TRIES
                   CALL "CBL_GC_NANOSLEEP" USING 100000000
               END-IF
           END-PERFORM
           CLOSE HELD-FILE
           STOP RUN.
)");
    // The compiler's error output goes to hold.err, so that a failed build can show it in the
    // assertion below.
    const std::string build = "cd '" + dir.str() + "' && cobc -x -o hold hold.cob 2>hold.err";
    ASSERT_EQ(std::system(build.c_str()), 0) << edtest::Slurp(dir / "hold.err");
    // The holder has to be another process, since the point is a lock taken outside this program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program names DATA.DAT, READY and GO without a folder, so it must start in the
        // scratch folder. execl returns only on failure; _exit then ends the child at once,
        // without running the rest of the test or its destructors a second time.
        if (::chdir(dir.str().c_str()) == 0) ::execl("./hold", "hold", nullptr);
        ::_exit(127);
    }
    // A failed ASSERT returns from the test early; this then kills and collects the child, which
    // would otherwise run on. The pid > 0 test matters because kill with pid 0 signals the whole
    // process group.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    // At most 600 waits of 0.1 seconds, about a minute. The program writes READY after opening
    // DATA.DAT, so once READY exists the file is held.
    for (int i = 0; i < 600 && !edtest::Exists(dir / "READY"); ++i) ::usleep(100000);
    ASSERT_TRUE(edtest::Exists(dir / "READY")) << "the COBOL program did not open the file";
    // These are the same three results as for a second handle in this process that denies sharing.
    EXPECT_EQ(editor::CheckWriteFile(dir / "DATA.DAT"), -105);
    EXPECT_EQ(editor::CheckReadFile(dir / "DATA.DAT"), 0);
    EXPECT_EQ(editor::CheckFolderWritable(dir / "DATA.DAT", true), 1);
    // The program looks only for the file's existence, so an empty GO is enough.
    Spit(dir / "GO", "");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child has been collected, so its pid may be given to another process; zero keeps the
    // reaper from signalling it.
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The in-use state ends with the program that held the file.
    EXPECT_EQ(editor::CheckWriteFile(dir / "DATA.DAT"), 0);
}

TEST(FileChecks, SaveSizeStopsAtTwoGigabytes) {
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    struct Case {
        int accessMode;
        int64_t fileLength, recordLength, added, inserted, deleted;
        int result;
    };
    // The limit falls between 2,100,000,000 + 47,483 × 1000 = 2,147,483,000, which passes, and one
    // record more, 2,147,484,000, which does not; 2^31 is 2,147,483,648. A deleted record makes up
    // for an added one. Access mode 0 has no such limit. In the fifth case 32,760 × 140,000 =
    // 4,586,400,000 does not fit in 32 bits: cut to 32 bits it would be 291,432,704 and wrongly
    // pass.
    const Case cases[] = {
        {1, 2100000000, 1000, 47484, 0, 0, 0}, {1, 2100000000, 1000, 47483, 0, 0, 1},
        {1, 2100000000, 1000, 47484, 0, 1, 1}, {0, 2100000000, 1000, 47484, 0, 0, 1},
        {1, 0, 32760, 140000, 0, 0, 0},        {1, 2100000000, 1000, 0, 0, 5, 1},
    };
    int refused = 0;
    for (const Case& c : cases) {
        editor::SaveSizeInput in{c.accessMode, c.fileLength, c.recordLength};
        EXPECT_EQ(editor::CheckSaveSize(in, c.added, c.inserted, c.deleted), c.result) << c.added;
        refused += c.result == 0;
    }
    // One box for each refused size, two in all, and none for the sizes that pass.
    ASSERT_EQ(boxes.count(), static_cast<size_t>(refused));
    EXPECT_EQ(boxes.shown()[0].text.rfind("10301:The data file will exceed 2GB", 0), 0u);
    EXPECT_EQ(boxes.shown()[0].style & plat::kMbIconMask, plat::kMbIconExclamation);
}

TEST(FileChecks, SplitNextField) {
    struct Case {
        const char* line;
        char quote;
        int doubled;
        char pad;
        std::vector<std::string> fields;
    };
    // Padding before a field is dropped, padding after unquoted text is kept: "  a  " gives "a  ".
    // A quote counts only at the start of a field, so x"y" stays whole, and quote 0 turns quoting
    // off. With doubling on, "x""y" gives x"y; with it off, the second quote closes the field and
    // the rest up to the separator is dropped, leaving x. An unclosed quote runs to the end of the
    // line. A pad character equal to the separator does not swallow empty fields.
    const Case cases[] = {
        {"a,b,,c", '"', 1, ' ', {"a", "b", "", "c"}},
        {"\"x\"\"y\",z", '"', 1, ' ', {"x\"y", "z"}},
        {"\"x\"\"y\",z", '"', 0, ' ', {"x", "z"}},
        {"  a  ,  b", '"', 1, ' ', {"a  ", "b"}},
        {"\"q\" junk,next", '"', 1, ' ', {"q", "next"}},
        {",,a", 0, 0, ',', {"", "", "a"}},
        {"\"unclosed,x", '"', 1, ' ', {"unclosed,x"}},
        {"  \"a b \" ,c", '"', 1, ' ', {"a b ", "c"}},
        {"\"a\"\"\",\"\"", '"', 1, ' ', {"a\"", ""}},
        {"\"a\"", '"', 1, ' ', {"a"}},
        {"x\"y\",z", '"', 1, ' ', {"x\"y\"", "z"}},
        {"\"a\",b", 0, 1, ' ', {"\"a\"", "b"}},
        {"a,   ", '"', 1, ' ', {"a", ""}},
        {"**a,*b", '"', 1, '*', {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        editor::SplitSettings s{',', c.quote, c.doubled, c.pad};
        std::string out(64, '\0');
        // The state carries the position from call to call. The output buffer is used again for
        // each field, and its 64 bytes are more than any field here needs.
        editor::SplitState st{0, c.line, static_cast<int>(std::strlen(c.line)), out.data(), 0};
        std::vector<std::string> got;
        // Each call must move the position past a field and its separator, or this loop would not
        // end.
        while (st.position < st.lineLength) {
            EXPECT_EQ(editor::SplitNextField(s, st), 0);
            // The field is copied out before the next call overwrites it, and its length comes
            // from outputLength, not from a terminator.
            got.emplace_back(out.data(), static_cast<size_t>(st.outputLength));
        }
        EXPECT_EQ(got, c.fields);
    }
}

TEST(FileChecks, RegistryValues) {
    ScratchFolder dir;
    // Points the registry store at the scratch folder, so the keys below are made there.
    plat::registry_set_folder(dir.str());
    const char* path = "Software\\Vantrel\\ORVANE\\KW-RALDO_32\\";
    EXPECT_EQ(editor::SetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Empty", ""), 0);
    EXPECT_EQ(
        editor::SetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Name", "abcdef"), 0);
    // Four bytes are too few for "abcdef", which needs seven with its terminator.
    char buffer[4];
    // The size goes in as the room in the buffer and comes back changed by the call, so it is set
    // anew before each read.
    uint32_t size = sizeof buffer;
    // 1 marks a value that exists but is empty, different from a missing value (-3) and a missing
    // key (-2).
    EXPECT_EQ(editor::GetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Empty", buffer,
                                  &size),
              1);
    size = sizeof buffer;
    // 2 means that the value is there but the buffer is too small for it.
    EXPECT_EQ(
        editor::GetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Name", buffer, &size),
        2);
    size = sizeof buffer;
    EXPECT_EQ(
        editor::GetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "None", buffer, &size),
        -3);
    size = sizeof buffer;
    EXPECT_EQ(editor::GetRegValue(plat::RegRoot::CurrentUser, path, "Other", "Name", buffer, &size),
              -2);
    char big[16];
    size = sizeof big;
    EXPECT_EQ(
        editor::GetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Name", big, &size),
        0);
    EXPECT_STREQ(big, "abcdef");
    plat::registry_set_folder("");
}

// Failures other than a missing key or value are -4 (reading) and -1
// (writing); nothing is written where the key cannot be opened.
TEST(FileChecks, RegistryFailures) {
    ScratchFolder dir;
    plat::registry_set_folder(dir.str());
    const char* path = "Software\\Vantrel\\ORVANE\\KW-RALDO_32\\";
    ASSERT_EQ(editor::SetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Name", "abc"),
              0);
    {
        // Adds a numeric value beside the text "Name" in the same key, since SetRegValue writes
        // only texts.
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser,
                                       std::string(path) + "Cobol_Stand", key),
                  plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_dword(key, "Number", 7), plat::kRegSuccess);
    }
    // Hands back the code alone. Each call has a fresh buffer and size, so no read depends on the
    // one before.
    const auto get = [path](const std::string& subkey, const char* name) {
        char buffer[16] = {};
        uint32_t size = sizeof buffer;
        return editor::GetRegValue(plat::RegRoot::CurrentUser, path, subkey, name, buffer, &size);
    };
    EXPECT_EQ(get("Cobol_Stand", "Number"), -4);                        // not a text
    // The subkey alone is 11 + 250 = 261 characters long, before the path is put in front of it.
    EXPECT_EQ(get("Cobol_Stand" + std::string(250, 'x'), "Name"), -4);  // key text too long
    // The failure is set on a parent key and reaches the keys below it, for reading and writing
    // alike.
    plat::registry_fail_open(plat::RegRoot::CurrentUser, "Software\\Vantrel");
    EXPECT_EQ(get("Cobol_Stand", "Name"), -4);
    EXPECT_EQ(editor::SetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Name", "new"),
              -1);
    // Cleared before the final read, which must show that the refused write left "abc" in place.
    plat::registry_clear_failures();
    char buffer[16] = {};
    uint32_t size = sizeof buffer;
    EXPECT_EQ(
        editor::GetRegValue(plat::RegRoot::CurrentUser, path, "Cobol_Stand", "Name", buffer, &size),
        0);
    EXPECT_STREQ(buffer, "abc");
    // The size returned counts the terminator: three characters and one zero byte.
    EXPECT_EQ(size, 4u);
    // A damaged store is a failure of its own, never a missing key.
    Spit(dir / "HKCU.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n\"broken\n");
    // The damage shows at once, without any reopening, so the store's file is looked at again for
    // this read.
    EXPECT_EQ(get("Cobol_Stand", "Name"), -4);
    plat::registry_set_folder("");
}

TEST(Messages, NumbersPrefixesAndCuts) {
    // All zero, so messageNumbersOff is 0 and texts start with their number.
    tagDATAFILE_INF ctx{};
    // Group and code join to 41 × 1000 + 27 = 41027; the sign of the code is ignored.
    editor::GetMessageText(&ctx, 41, -27);
    // Copied because the next call writes into the same ctx.messageText.
    const std::string a = ctx.messageText;
    editor::GetMessageText(&ctx, 41, 27);
    EXPECT_EQ(a, ctx.messageText);
    EXPECT_EQ(a.rfind("41027:", 0), 0u);
    ctx.messageNumbersOff = 1;
    editor::GetMessageText(&ctx, 60, -1);
    EXPECT_STREQ(ctx.messageText,
                 "Numeric value conversion error. There are non-convertible values.");
    ctx.messageNumbersOff = 0;
    editor::GetMessageText(&ctx, 10, -30);
    // Skips the six characters of "10030:", since codes 30 and 35 share a text but not a number.
    const std::string m30 = std::string(ctx.messageText).substr(6);
    editor::GetMessageText(&ctx, 10, -35);
    EXPECT_EQ(m30, std::string(ctx.messageText).substr(6));
    editor::GetMessageText(&ctx, 99, -999);
    // A number without a text still gives its prefix, and nothing after it.
    EXPECT_STREQ(ctx.messageText, "99999:");

    // A cut never splits a double-byte character.
    char buf[6];
    // Six bytes hold five and a terminator. The fifth would be \x82, the first half of a
    // character, so the cut moves back to "abcd".
    editor::CopyCut(buf, sizeof buf, "abcd\x82\xA0z");
    EXPECT_STREQ(buf, "abcd");
    // Here the two-byte character ends exactly at the fifth byte and is kept; only the "z" goes.
    editor::CopyCut(buf, sizeof buf, "abc\x82\xA0z");
    EXPECT_STREQ(buf, "abc\x82\xA0");
    // What fits is copied whole: a path ending in UTF-8 "語", whose last
    // byte reads as a CP932 lead byte.
    editor::CopyCut(buf, sizeof buf, "a/\xE8\xAA\x9E");
    // Five bytes and the terminator fill the buffer exactly, so no cut takes place and the last
    // byte is not examined as a lead byte.
    EXPECT_STREQ(buf, "a/\xE8\xAA\x9E");

    // A name that looks like a format is put in as it is.
    const std::string f = editor::FormatMessageText(&ctx, 42, -29, "%s%n%d");
    EXPECT_NE(f.find("%s%n%d"), std::string::npos);
}

// Texts from across the catalogue: line breaks, quotes, placeholders and
// trailing breaks kept, and every group found by its number.
TEST(Messages, CatalogueTexts) {
    struct Case {
        int number;
        const char* text;
    };
    // Texts are compared byte for byte, with the blanks around line breaks, and %s and %ld stand
    // unfilled because CatalogueText returns the raw text. A change of wording in the catalogue
    // has to be made here too.
    const Case cases[] = {
        {20091, "UNICODE editing is not allowed with the current environment setup."},
        {41037, "Cannot obtain data file information. \n"},
        {41046,
         "The number of extracted records exceeds the maximum allowed (100,000).\nExtract 100,000 "
         "or fewer records."},
        {42015, "Analyze the Library %s?"},
        {49023,
         "The specified layout file cannot be used to import XML data.\nPlease specify another "
         "layout file which import data form is \"XML form\" and export data form is \"Data file "
         "form\"."},
        {50107,
         "The number of the first page to print exceeds the total number of pages to be printed. "
         "\nNo pages were printed."},
        {52008, "Sortwell loading failed. \n Please verify the Sortwell installation."},
        {43002, "The key offset is not specified. \nPlease enter the offset."},
        {42018,
         "Library EUC SHIFT-JIS conversion error. \nSpecify the COPY clause again. \n Error at: "
         "%s  %s ER:%ld"},
        {61004, "Parameter error in registry access."},
        {53128,
         "The access rights are not set in the condition extraction file. Please notify the "
         "system administrator and acquire the access rights for files in the data file storage "
         "folder."},
        {70042, "A file other than a data file is specified for the data file."},
        {75060,
         "The file size exceeds that which can be processed using binary access. Please process "
         "that file using COBOL large file access."},
        {20061,
         "No index key is specified in the 01 levels of the record.\n The record cannot be added "
         "or copied without an index key value."},
        {41034,
         "Cannot find the information file (.RDC). Check the Information file (.RDC) field in the "
         "Folder tab in Environment Setup.\n"},
    };
    for (const Case& c : cases) {
        const char* text = editor::CatalogueText(c.number);
        ASSERT_NE(text, nullptr) << c.number;
        EXPECT_STREQ(text, c.text) << c.number;
    }
}

// Every number of the catalogue's groups: its box says more than the number.
TEST(Messages, EveryNumberOfTheCatalogueHasAText) {
    struct Range {
        int first, last;
    };
    // Both ends belong to a range. The gaps between ranges are numbers this test makes no claim
    // about.
    const Range ranges[] = {
        {10001, 10030}, {10035, 10036}, {10101, 10103}, {10201, 10207}, {10211, 10212},
        {10301, 10301}, {20001, 20051}, {20061, 20061}, {20091, 20091}, {41001, 41029},
        {41032, 41042}, {41046, 41049}, {41051, 41051}, {41061, 41062}, {41066, 41068},
        {41071, 41078}, {41101, 41104}, {41999, 41999}, {42001, 42031}, {42034, 42035},
        {43001, 43022}, {44004, 44004}, {44011, 44011}, {44013, 44013}, {45001, 45004},
        {45007, 45012}, {45014, 45018}, {45022, 45022}, {45031, 45031}, {46001, 46004},
        {47001, 47001}, {48001, 48001}, {49001, 49033}, {49044, 49045}, {50001, 50005},
        {50101, 50108}, {51001, 51030}, {52001, 52008}, {52100, 52104}, {53001, 53011},
        {53101, 53128}, {58101, 58101}, {60001, 60010}, {60020, 60020}, {60030, 60031},
        {60039, 60039}, {60099, 60099}, {61001, 61004}, {70002, 70044}, {70051, 70054},
        {70060, 70064}, {70101, 70101}, {71001, 71017}, {72001, 72031}, {73001, 73003},
        {74001, 74061}, {75001, 75061}, {76001, 76007},
    };
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    tagDATAFILE_INF ctx{};
    int numbers = 0;
    for (const Range& r : ranges) {
        for (int n = r.first; n <= r.last; ++n, ++numbers) {
            const char* text = editor::CatalogueText(n);
            EXPECT_TRUE(text && *text) << n;
            // Splits the number the way callers pass it: 41027 goes in as group 41 and code -27.
            editor::ShowMessage(&ctx, n / 1000, -(n % 1000), editor::kMessageWarning);
            const std::string prefix = std::to_string(n) + ":";
            ASSERT_FALSE(boxes.shown().empty());
            const std::string shown = boxes.shown().back().text;
            EXPECT_EQ(shown.rfind(prefix, 0), 0u) << shown;
            // More than eight characters must follow the prefix, so a stub of a text fails as
            // well.
            EXPECT_GT(shown.size(), prefix.size() + 8) << shown;
        }
    }
    // Guards the table itself: a range lost or mistyped would otherwise just test fewer numbers.
    EXPECT_EQ(numbers, 625);
}

// Every message the editor's code asks for by a literal number has a text:
// no box of the program reads as a bare "<number>:".
TEST(Messages, EveryNumberTheProgramShowsHasAText) {
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "ORVANE_SOURCE_DIR is not set (run through ctest)";
    namespace fs = std::filesystem;
    // Matches a call whose first argument has no comma outside one level of parentheses, followed
    // by a literal two-digit group and a code of up to three digits. ShowMessage(&ctx, 41, -27
    // gives "41" and "27". Calls that pass a variable as the number are not matched, so they are
    // not checked here.
    const std::regex byGroup(
        R"((?:ShowMessage|GetMessageText|FormatMessageText|ShowFileAccessError)\((?:[^,()]|\([^()]*\))*,\s*(\d\d),\s*-?(\d{1,3})\b)");
    const std::regex byNumber(R"(ShowTwo\((\d{5}))");
    int calls = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(root) / "editor")) {
        const std::string path = e.path().string();
        // Tests are left out because they ask for unknown numbers on purpose, as with 99, -999
        // above.
        if (e.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos) continue;
        std::ifstream in(e.path());
        std::stringstream all;
        // The whole file goes into one string, so that a call broken over several lines is still
        // found.
        all << in.rdbuf();
        const std::string text = all.str();
        for (std::sregex_iterator it(text.begin(), text.end(), byGroup), end; it != end; ++it) {
            const int n = std::stoi((*it)[1]) * 1000 + std::stoi((*it)[2]);
            EXPECT_NE(editor::CatalogueText(n), nullptr) << n << " in " << path;
            ++calls;
        }
        for (std::sregex_iterator it(text.begin(), text.end(), byNumber), end; it != end; ++it) {
            EXPECT_NE(editor::CatalogueText(std::stoi((*it)[1])), nullptr)
                << (*it)[1] << " in " << path;
            ++calls;
        }
    }
    EXPECT_GT(calls, 50);  // the scan found the program's calls
}

TEST(Messages, KindsChooseTheIcon) {
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    tagDATAFILE_INF ctx{};
    EXPECT_EQ(editor::ShowMessage(&ctx, 20, -19, editor::kMessagePlain), plat::kIdOk);
    // An unknown kind shows no box and returns 0; the count of two below depends on it.
    EXPECT_EQ(editor::ShowMessage(&ctx, 20, -19, 5), 0);
    EXPECT_EQ(editor::ShowMessage(&ctx, 73, -3, editor::kMessageError), plat::kIdOk);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "20019:First record.");
    EXPECT_EQ(boxes.shown()[0].style & plat::kMbIconMask, 0u);
    EXPECT_EQ(boxes.shown()[1].style & plat::kMbIconMask, plat::kMbIconStop);
    EXPECT_EQ(boxes.shown()[1].caption, editor::kApplicationTitle);
}

}  // namespace

namespace {

// Temporary files of killed saves go; those a save still holds, and every
// other file, stay.
TEST(FileChecks, StaleTemporaryFilesOfKilledSavesGo) {
    edtest::ScratchFolder dir;
    // The first two names are leftovers of killed saves; the other three only look similar or are
    // real data, and must stay.
    for (const char* name : {"RDT1A2B.TMP", ".DATA.DAT.bak.0123abcd.tmp", "DATA.DAT",
                             "WT2026Dec14120000.DT1", "RBK77.TMP"})
        edtest::Spit(dir / name, "x");
    // Two saves of different kinds are under way during the sweep, each holding a temporary file
    // of its own.
    editor::FileReplacement running;
    ASSERT_TRUE(running.Begin(dir / "DATA.DAT"));
    plat::AtomicFile atomic;
    ASSERT_TRUE(atomic.begin(dir / "DATA.DAT.bak"));
    // Counts the two planted leftovers and not the files in use.
    EXPECT_EQ(editor::RemoveStaleTempFiles(dir.str()), 2);
    EXPECT_FALSE(edtest::Exists(dir / "RDT1A2B.TMP"));
    EXPECT_FALSE(edtest::Exists(dir / ".DATA.DAT.bak.0123abcd.tmp"));
    for (const char* name : {"DATA.DAT", "WT2026Dec14120000.DT1", "RBK77.TMP"})
        EXPECT_TRUE(edtest::Exists(dir / name)) << name;
    EXPECT_TRUE(edtest::Exists(running.TempPath()));
    // Finishing both saves proves that the sweep took nothing they needed. For the atomic file
    // this is the only check that its temporary file survived.
    ASSERT_TRUE(running.File().write(std::string("new")));
    EXPECT_TRUE(running.Commit());
    EXPECT_EQ(edtest::Slurp(dir / "DATA.DAT"), "new");
    ASSERT_TRUE(atomic.write(std::string("bak")));
    EXPECT_TRUE(atomic.commit());
    EXPECT_EQ(edtest::Slurp(dir / "DATA.DAT.bak"), "bak");
}

// A save killed in a backup folder of its own leaves the older backup aside:
// the next start puts it back there when the save made no new backup; an
// aside a running save holds stays.
TEST(FileChecks, BackupsKeptAsideComeBackInTheBackupFolder) {
    edtest::ScratchFolder dir;
    // Three cases: "lost" has no new backup beside it, "done" gets a newer one, and "running" is
    // held open during the first sweep.
    const std::string lost = editor::CreateBackupAside(dir / "DATA.DAT.bak");
    const std::string done = editor::CreateBackupAside(dir / "DONE.DAT.bak");
    const std::string running = editor::CreateBackupAside(dir / "BUSY.DAT.bak");
    ASSERT_FALSE(lost.empty() || done.empty() || running.empty());
    edtest::Spit(lost, "older");
    edtest::Spit(done, "older");
    edtest::Spit(dir / "DONE.DAT.bak", "newer");
    edtest::Spit(running, "older");
    plat::File held;
    ASSERT_TRUE(held.open(running, plat::Access::kRead, plat::Share::kDenyAll,
                          plat::Disposition::kOpenExisting));
    // The count covers both outcomes: one aside put back as DATA.DAT.bak and one removed because
    // DONE.DAT.bak is newer.
    EXPECT_EQ(editor::RemoveStaleTempFiles(dir.str()), 2);
    EXPECT_EQ(edtest::Slurp(dir / "DATA.DAT.bak"), "older");
    EXPECT_EQ(edtest::Slurp(dir / "DONE.DAT.bak"), "newer");
    EXPECT_FALSE(edtest::Exists(lost));
    EXPECT_FALSE(edtest::Exists(done));
    EXPECT_TRUE(edtest::Exists(running));
    EXPECT_FALSE(edtest::Exists(dir / "BUSY.DAT.bak"));
    held.close();
    // With the holder closed, the last aside is treated like "lost" and comes back under its own
    // name.
    EXPECT_EQ(editor::RemoveStaleTempFiles(dir.str()), 1);
    EXPECT_EQ(edtest::Slurp(dir / "BUSY.DAT.bak"), "older");
}

}  // namespace

namespace {

// What an editor killed in its work folder left goes at the next start, but
// only when no other editor uses the folder; files not the editor's stay.
class WorkFolderLeftovers : public ::testing::Test {
  protected:
    // Also called a second time from a test body, so it must work on a folder that already holds
    // some of these files.
    void SetUp() override {
        for (const char* name : kLeftovers) edtest::Spit(dir_ / name, "x");
        for (const char* name : kOthers) edtest::Spit(dir_ / name, "keep");
        // A folder named like a work file; the cleanup may remove files only, which TearDown
        // checks.
        std::filesystem::create_directory(dir_ / "WT2026Dec14120001.DT1");
        // Killed while saving: the older backup kept aside, the new backup
        // missing (put back) or written already (aside goes).
        aside_ = editor::CreateBackupAside(dir_ / "DATA.DAT.bak");
        ASSERT_FALSE(aside_.empty());
        edtest::Spit(aside_, "older");
        stale_ = editor::CreateBackupAside(dir_ / "KEEP.DAT.bak");
        ASSERT_FALSE(stale_.empty());
        edtest::Spit(stale_, "older");
        edtest::Spit(dir_ / "KEEP.DAT.bak", "newer");
    }
    // A missing DATA.DAT.bak is part of "untouched": its presence would mean that the aside had
    // been put back.
    void ExpectAllThere() {
        for (const char* name : kLeftovers) EXPECT_TRUE(edtest::Exists(dir_ / name)) << name;
        EXPECT_TRUE(edtest::Exists(aside_));
        EXPECT_TRUE(edtest::Exists(stale_));
        EXPECT_FALSE(edtest::Exists(dir_ / "DATA.DAT.bak"));
    }
    void ExpectCleared() {
        for (const char* name : kLeftovers) EXPECT_FALSE(edtest::Exists(dir_ / name)) << name;
        EXPECT_FALSE(edtest::Exists(aside_));
        EXPECT_FALSE(edtest::Exists(stale_));
        EXPECT_EQ(edtest::Slurp(dir_ / "DATA.DAT.bak"), "older");
    }
    // Runs after each test of the fixture, so what is not the editor's is checked however the test
    // went.
    void TearDown() override {
        for (const char* name : kOthers) EXPECT_EQ(edtest::Slurp(dir_ / name), "keep") << name;
        EXPECT_EQ(edtest::Slurp(dir_ / "KEEP.DAT.bak"), "newer");
        EXPECT_TRUE(std::filesystem::is_directory(dir_ / "WT2026Dec14120001.DT1"));
    }

    static constexpr const char* kLeftovers[] = {"WT2026Dec14120000.DT1",
                                                 "WT2026Dec14120000.DTU",
                                                 "WT2026Dec14120000.DTA",
                                                 "83415077.tmp",
                                                 "83415077.tmp.rfmtmp",
                                                 "83415078.tmp.rfmjnl",
                                                 "LWF0A1B.TMP"};
    // Near misses of the names above: another extension, letters among the digits of a .tmp name,
    // or .rfmtmp after something other than digits.
    static constexpr const char* kOthers[] = {
        "DATA.DAT", "notes.txt", "WT2026Dec14120000.DAT", "WT2026Dec14120000.PRM", "abc.tmp",
        "12a.tmp",  "RBK77.TMP", "DATA.DAT.rfmtmp",       "RDO.tmp.rfmtmp"};
    edtest::ScratchFolder dir_;
    // aside_ belongs to the backup that is missing, stale_ to the one that a newer backup has
    // replaced.
    std::string aside_, stale_;
};

TEST_F(WorkFolderLeftovers, GoWhenNoOtherEditorUsesTheFolder) {
    plat::File hold;
    // Nine is the seven leftover files plus the two asides, of which one is put back and one
    // removed.
    EXPECT_EQ(editor::HoldWorkFolder(dir_.str(), &hold), 9);
    EXPECT_TRUE(hold.is_open());
    ExpectCleared();
    // A start while this editor runs removes nothing, not even leftovers.
    edtest::Spit(dir_ / "WT2026Dec14130000.DT1", "in use");
    plat::File second;
    EXPECT_EQ(editor::HoldWorkFolder(dir_.str(), &second), 0);
    // Several editors can hold the folder together. A return of 0 means that nothing was cleaned
    // up, not that the hold failed.
    EXPECT_TRUE(second.is_open());
    EXPECT_TRUE(edtest::Exists(dir_ / "WT2026Dec14130000.DT1"));
    hold.close();
    EXPECT_EQ(editor::HoldWorkFolder(dir_.str(), &hold), 0);  // the second still runs
    second.close();
    hold.close();
    // Both holds had to be closed first; now this start is alone and removes the one work file
    // laid down above.
    EXPECT_EQ(editor::HoldWorkFolder(dir_.str(), &hold), 1);
    EXPECT_FALSE(edtest::Exists(dir_ / "WT2026Dec14130000.DT1"));
}

TEST_F(WorkFolderLeftovers, StayWhileAnEditorRunsAndGoOnceItIsKilled) {
    // The pipe lets the parent wait until the child holds the folder and has made its work file.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An editor: it takes its share of the folder and makes a work file.
        plat::File hold;
        editor::HoldWorkFolder(dir_.str(), &hold);
        const std::string work = plat::create_work_file(dir_.str(), ".DT1");
        const char c = work.empty() ? 'n' : 'y';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        // Stays alive with the hold open until it is killed, so nothing gets the chance to tidy
        // up.
        for (;;) ::pause();
    }
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    ::close(ready[1]);
    char c = 0;
    // The parent has closed its own write end, so if the child dies before reporting, read returns
    // 0 instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(c, 'y');
    // Its own leftovers went when it started alone; lay them down again.
    std::filesystem::remove(dir_ / "DATA.DAT.bak");
    // The child's start had put DATA.DAT.bak back. It is removed just before this call, because
    // ExpectAllThere needs it to be missing.
    SetUp();
    std::vector<plat::FolderEntry> made;
    ASSERT_TRUE(plat::find_files(dir_ / "WT*.DT1", &made));
    // The pattern also finds the folder WT2026Dec14120001.DT1, which is no work file.
    std::erase_if(made,
                  [](const plat::FolderEntry& e) { return e.attributes & plat::kAttrDirectory; });
    ASSERT_EQ(made.size(), 2u);  // the child's and the test's
    plat::File hold;
    EXPECT_EQ(editor::HoldWorkFolder(dir_.str(), &hold), 0);
    ExpectAllThere();
    for (const plat::FolderEntry& e : made) EXPECT_TRUE(edtest::Exists(dir_ / e.name)) << e.name;
    // Let go before the child is killed; a hold still open here would make the next start one of
    // two and stop its cleanup.
    hold.close();
    ::kill(child, SIGKILL);
    // Waiting makes sure that the child is gone, and its hold with it, before the folder is tried
    // again.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    reaper.pid = 0;
    // The nine of the other test and the killed child's own work file.
    EXPECT_EQ(editor::HoldWorkFolder(dir_.str(), &hold), 10);
    ExpectCleared();
    for (const plat::FolderEntry& e : made) EXPECT_FALSE(edtest::Exists(dir_ / e.name)) << e.name;
}

}  // namespace
