/*
 * Checks a registry kept in text files, HKCU.reg and HKLM.reg, one for each root used here. Tests
 * create or open keys, set, read, list and delete values, and often look at the file itself or
 * rewrite it as another program would. Reads normally notice such a change through handles already
 * open, and a write takes it in before saving. The store folder, armed failures and kept reads are
 * state outside the key handles, so the tests set them and put them back.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("orvane-reg-");
        folder_ = scratch_->path();
        // Points the store at the scratch folder, so that the tests do not touch the user's own.
        registry_set_folder(folder_);
    }
    void TearDown() override {
        registry_clear_failures();
        // An empty name hands the choice of the folder back to the environment.
        registry_set_folder("");
        scratch_.reset();
    }

    std::string read_store(const char* name = "HKCU.reg") const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write_store(const std::string& text, const char* name = "HKCU.reg") const {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
    }
    // Makes the store load its files again, as a new program would.
    void reload() const {
        // The folder named here does not have to exist; it is the change of folder that makes the
        // store forget what it loaded.
        registry_set_folder(folder_ + "/elsewhere");
        registry_set_folder(folder_);
    }
    // Uses EXPECT because gtest's ASSERT needs a function returning void. A failed creation is
    // therefore reported here, and the caller goes on with whatever key holds.
    RegKey create(const char* path, RegRoot root = RegRoot::CurrentUser) {
        RegKey key;
        EXPECT_EQ(reg_create_key(root, path, key), kRegSuccess);
        return key;
    }

    std::string folder_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(RegistryTest, StringAndDwordValuesWithSizes) {
    RegKey key = create("Software\\Vantrel\\ORVANE\\KW-HALVEX_32");
    ASSERT_EQ(reg_set_string(key, "TempDirectory", "/tmp/work"), kRegSuccess);
    ASSERT_EQ(reg_set_string(key, "LogFile", ""), kRegSuccess);
    ASSERT_EQ(reg_set_dword(key, "CobolDBSize", 0xFFFFFFFE), kRegSuccess);

    RegKey ro;
    // Case differs from the creation and a backslash ends the path; neither matters for finding
    // the key.
    ASSERT_EQ(reg_open_key(RegRoot::CurrentUser, "software\\VANTREL\\orvane\\kw-halvex_32\\",
                           RegAccess::Read, ro),
              kRegSuccess);
    char buf[32];
    std::uint32_t size = sizeof buf;
    EXPECT_EQ(reg_get_string(ro, "tempdirectory", buf, &size), kRegSuccess);
    EXPECT_STREQ(buf, "/tmp/work");
    // Sizes of strings include the closing NUL: 9 characters of /tmp/work make 10.
    EXPECT_EQ(size, 10u);

    size = sizeof buf;
    EXPECT_EQ(reg_get_string(ro, "LogFile", buf, &size), kRegSuccess);
    EXPECT_EQ(size, 1u);  // an empty string is told by its size
    EXPECT_STREQ(buf, "");

    // Too small: nothing stored, the needed size reported; a null buffer only asks.
    std::memcpy(buf, "untouched", 10);
    // One byte less than needed, to hit the limit exactly.
    size = 9;
    EXPECT_EQ(reg_get_string(ro, "TempDirectory", buf, &size), kRegMoreData);
    EXPECT_EQ(size, 10u);
    EXPECT_STREQ(buf, "untouched");
    size = 0;
    // A null buffer is a question and not a failed copy, so the result is success even with a size
    // of 0.
    EXPECT_EQ(reg_get_string(ro, "TempDirectory", nullptr, &size), kRegSuccess);
    EXPECT_EQ(size, 10u);

    std::uint32_t n = 0;
    EXPECT_EQ(reg_get_dword(ro, "CobolDBSize", n), kRegSuccess);
    EXPECT_EQ(n, 0xFFFFFFFEu);
    RegType type = RegType::None;
    // Gives type and size without the data; a dword takes 4 bytes.
    EXPECT_EQ(reg_query_value(ro, "CobolDBSize", &type, &size), kRegSuccess);
    EXPECT_EQ(type, RegType::Dword);
    EXPECT_EQ(size, 4u);

    // Missing value, missing key, wrong type, write through a read-only key.
    EXPECT_EQ(reg_get_string(ro, "Missing", buf, &size), kRegNotFound);
    EXPECT_EQ(reg_get_dword(ro, "TempDirectory", n), kRegWrongType);
    EXPECT_EQ(reg_get_string(ro, "CobolDBSize", buf, &size), kRegWrongType);
    EXPECT_EQ(reg_set_dword(ro, "X", 1), kRegAccessDenied);
    RegKey missing;
    EXPECT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\Nobody", RegAccess::Read, missing),
              kRegNotFound);
    // A failed open leaves the key closed, and using it gives an error code of its own instead of
    // "not found".
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(reg_get_dword(missing, "X", n), kRegInvalidHandle);
    // The roots are apart.
    EXPECT_EQ(reg_open_key(RegRoot::LocalMachine, "Software\\Vantrel", RegAccess::Read, missing),
              kRegNotFound);
}

TEST_F(RegistryTest, SlashBelongsToTheKeyName) {
    // Paths are split at backslashes alone. TRZ/COBOL is thus one key below Vantrel, the backslash
    // at the end adds no empty key, and opening TRZ finds nothing.
    RegKey trz = create("SOFTWARE\\Vantrel\\TRZ/COBOL\\", RegRoot::LocalMachine);
    ASSERT_EQ(reg_set_string(trz, "Product_Directory", "/opt/trz"), kRegSuccess);

    RegKey vantrel;
    ASSERT_EQ(reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Vantrel", RegAccess::Read, vantrel),
              kRegSuccess);
    std::string name;
    EXPECT_EQ(reg_enum_key(vantrel, 0, name), kRegSuccess);
    EXPECT_EQ(name, "TRZ/COBOL");
    EXPECT_EQ(reg_enum_key(vantrel, 1, name), kRegNoMoreItems);
    RegKey none;
    EXPECT_EQ(reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\TRZ", RegAccess::Read, none),
              kRegNotFound);
    EXPECT_NE(read_store("HKLM.reg").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\TRZ/COBOL]"),
              std::string::npos);
}

TEST_F(RegistryTest, SavedAsRegedit4WithCrLf) {
    RegKey key = create("Software\\Vantrel");
    reg_set_string(key, "", "default");
    reg_set_string(key, "Path", "C:\\x \"y\"");
    reg_set_dword(key, "Flag", 10);
    // The parent Software gets a header of its own although it has no values. The value with the
    // empty name is written as @, quotes and backslashes get a backslash in front, and a dword is
    // eight lower-case hex digits, so 10 becomes 0000000a. Values stand in the order they were
    // set.
    EXPECT_EQ(read_store(),
              "REGEDIT4\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Vantrel]\r\n"
              "@=\"default\"\r\n"
              "\"Path\"=\"C:\\\\x \\\"y\\\"\"\r\n"
              "\"Flag\"=dword:0000000a\r\n\r\n");
}

TEST_F(RegistryTest, ValuesSurviveSaveAndLoad) {
    // Texts that could break a line-based format with quotes: empty, with the quote and escape
    // characters themselves, with line breaks inside the value, and very long. In the kanji text
    // the bytes 5C equal a backslash, so they have to come back neither doubled nor dropped.
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" and \\ backslash",
                                 "line\r\nbreak\ttab",
                                 "\x95\x5c\x8a\x5c kanji",
                                 std::string(300, 'x')};
    RegKey key = create("Software\\Round");
    for (std::size_t i = 0; i < std::size(texts); ++i)
        ASSERT_EQ(reg_set_string(key, "v" + std::to_string(i), texts[i]), kRegSuccess);
    ASSERT_EQ(reg_set_dword(key, "d", 0x80000001u), kRegSuccess);
    // Without this the reads could be answered from memory and would prove nothing about the file.
    reload();
    RegKey ro;
    ASSERT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\Round", RegAccess::Read, ro),
              kRegSuccess);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        std::string value;
        EXPECT_EQ(reg_get_string(ro, "v" + std::to_string(i), value), kRegSuccess);
        EXPECT_EQ(value, texts[i]) << i;
    }
    std::uint32_t d = 0;
    EXPECT_EQ(reg_get_dword(ro, "d", d), kRegSuccess);
    EXPECT_EQ(d, 0x80000001u);
}

TEST_F(RegistryTest, ReadsHandWrittenFiles) {
    // Covers forms the store does not write for its own strings: LF and CRLF mixed, a hex list
    // continued on the next line after a backslash, a value removed by =- and a key removed by a
    // minus sign after the bracket. Later lines act on earlier ones, so Gone and B are absent once
    // the file is loaded.
    write_store(
        "REGEDIT4\n"
        "; a comment\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\A]\n"
        "\"S\"=\"text\"\n"
        "\"H\"=hex(1):41,42,\\\n"
        "  43,00\n"
        "\"Bin\"=hex:01,02\n"
        "\"Exp\"=hex(2):25,00\n"
        "\"Gone\"=\"x\"\n"
        "\"Gone\"=-\n"
        "[hkey_current_user\\Software\\B]\r\n"
        "[-HKEY_CURRENT_USER\\Software\\B]\r\n");
    RegKey a;
    // Opened for writing because a value is set further down; reading through the same key works
    // as well.
    ASSERT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\A", RegAccess::Write, a), kRegSuccess);
    std::string value;
    EXPECT_EQ(reg_get_string(a, "S", value), kRegSuccess);
    EXPECT_EQ(value, "text");
    EXPECT_EQ(reg_get_string(a, "H", value), kRegSuccess);
    // hex(1) holds a string as bytes: 41, 42, 43 are A, B, C, and the closing 00 is not part of
    // the value.
    EXPECT_EQ(value, "ABC");
    EXPECT_EQ(reg_get_string(a, "Bin", value), kRegWrongType);
    EXPECT_EQ(reg_get_string(a, "Gone", value), kRegNotFound);
    RegKey b;
    EXPECT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\B", RegAccess::Read, b), kRegNotFound);

    // Values of other types are kept when the file is written again.
    ASSERT_EQ(reg_set_dword(a, "New", 1), kRegSuccess);
    std::string text = read_store();
    EXPECT_NE(text.find("\"Bin\"=hex:01,02\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"Exp\"=hex(2):25,00\r\n"), std::string::npos);
    // The string given as hex comes back in the quoted form, while the two types the store cannot
    // hand out as text keep their hex bytes.
    EXPECT_NE(text.find("\"H\"=\"ABC\"\r\n"), std::string::npos);
}

TEST_F(RegistryTest, DamagedFileIsAnErrorAndLeftAlone) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // One fault in each file: missing or different first line, a value before any key, a key of
    // the other root, nine digits for a dword, an open quote, a bad hex digit, an open bracket,
    // and a line of no known form. reason is a piece of the message that has to name the fault or
    // its line.
    const Case cases[] = {
        {"", "REGEDIT4"},
        {"Windows Registry Editor Version 5.00\r\n", "REGEDIT4"},
        {"REGEDIT4\r\n\"A\"=\"x\"\r\n", "line 2"},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\X]\r\n", "outside HKEY_CURRENT_USER"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\X]\r\n\"A\"=dword:123456789\r\n", "dword"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\X]\r\n\"A\"=\"open\r\n", "closing quote"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\X]\r\n\"A\"=hex:1g\r\n", "hex"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\X\r\n", "']'"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\X]\r\njunk\r\n", "line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_store(c.text);
        reload();
        RegKey key;
        EXPECT_EQ(reg_open_key(RegRoot::CurrentUser, "X", RegAccess::Read, key), kRegBadDb);
        EXPECT_NE(registry_error_text().find("HKCU.reg"), std::string::npos);
        EXPECT_NE(registry_error_text().find(c.reason), std::string::npos) << registry_error_text();
        // Creating a key would normally save the file. Here it has to fail as well, or the
        // unreadable content would be replaced by an almost empty store.
        EXPECT_EQ(reg_create_key(RegRoot::CurrentUser, "Y", key), kRegBadDb);
        EXPECT_EQ(read_store(), c.text);
    }
    // The other root is not affected, and a repaired file is used again.
    RegKey other;
    EXPECT_EQ(reg_create_key(RegRoot::LocalMachine, "Y", other), kRegSuccess);
    write_store("REGEDIT4\r\n[HKEY_CURRENT_USER\\X]\r\n");
    RegKey key;
    // No reload is needed: the error is not remembered once the file on disk has changed.
    EXPECT_EQ(reg_open_key(RegRoot::CurrentUser, "X", RegAccess::Read, key), kRegSuccess);
}

TEST_F(RegistryTest, DeleteAndEnumerate) {
    RegKey top = create("Software\\T");
    create("Software\\T\\One\\Deep");
    create("Software\\T\\Two");
    reg_set_string(top, "a", "1");
    reg_set_dword(top, "b", 2);

    std::string name;
    RegType type;
    // Positions count from 0 in the order the values were set, so 1 is b and 2 is past the end.
    ASSERT_EQ(reg_enum_value(top, 1, name, &type), kRegSuccess);
    EXPECT_EQ(name, "b");
    EXPECT_EQ(type, RegType::Dword);
    EXPECT_EQ(reg_enum_value(top, 2, name, &type), kRegNoMoreItems);
    EXPECT_EQ(reg_enum_key(top, 0, name), kRegSuccess);
    EXPECT_EQ(name, "One");

    EXPECT_EQ(reg_delete_value(top, "A"), kRegSuccess);
    EXPECT_EQ(reg_delete_value(top, "A"), kRegNotFound);
    RegKey deep;
    ASSERT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\T\\One\\Deep", RegAccess::Read, deep),
              kRegSuccess);
    // Takes the keys below along. The handle to Deep stays a valid object, but its use reports
    // that the key is deleted.
    EXPECT_EQ(reg_delete_key(RegRoot::CurrentUser, "software\\t\\one"), kRegSuccess);
    EXPECT_EQ(reg_enum_value(deep, 0, name), kRegKeyDeleted);
    EXPECT_EQ(reg_delete_key(RegRoot::CurrentUser, "Software\\T\\One"), kRegNotFound);
    // An empty path would mean the root itself, which cannot be deleted.
    EXPECT_EQ(reg_delete_key(RegRoot::CurrentUser, ""), kRegInvalidParameter);
    EXPECT_EQ(reg_enum_key(top, 0, name), kRegSuccess);
    // Positions close up after a deletion: Two was second and is now at 0. A loop that deletes
    // while it counts upwards would skip keys.
    EXPECT_EQ(name, "Two");
    reload();
    EXPECT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\T\\One", RegAccess::Read, deep),
              kRegNotFound);
}

TEST_F(RegistryTest, BadNames) {
    RegKey key;
    // A line break cannot stand in a key header or a value name of a line-based file, so such
    // names are refused at creation. A single name of 256 characters is refused too.
    EXPECT_EQ(reg_create_key(RegRoot::CurrentUser, "A\nB", key), kRegInvalidParameter);
    EXPECT_EQ(reg_create_key(RegRoot::CurrentUser, std::string(256, 'k'), key),
              kRegInvalidParameter);
    key = create("A");
    EXPECT_EQ(reg_set_string(key, "bad\rname", "x"), kRegInvalidParameter);
}

TEST_F(RegistryTest, FailOpenHookMatchesWholeComponents) {
    // The keys are made before the failure is armed, since creating below the chosen path is
    // denied as well.
    create("SOFTWARE\\Vantrel\\ORVANE\\KESTLIB", RegRoot::LocalMachine);
    create("SOFTWARE\\Vantrel\\ORVANEX", RegRoot::LocalMachine);
    registry_fail_open(RegRoot::LocalMachine, "software\\vantrel\\orvane");
    RegKey key;
    EXPECT_EQ(reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB",
                           RegAccess::Read, key),
              kRegAccessDenied);
    EXPECT_EQ(reg_create_key(RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\New", key),
              kRegAccessDenied);
    // ORVANEX merely begins with the same letters. The match ends at a whole name, so this key
    // opens, as does the same path under the other root below.
    EXPECT_EQ(
        reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANEX", RegAccess::Read, key),
        kRegSuccess);
    EXPECT_EQ(reg_create_key(RegRoot::CurrentUser, "SOFTWARE\\Vantrel\\ORVANE", key), kRegSuccess);
    registry_clear_failures();
    EXPECT_EQ(reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB",
                           RegAccess::Read, key),
              kRegSuccess);
}

TEST_F(RegistryTest, SeesChangesOfAnotherProgram) {
    RegKey key = create("Software\\Shared");
    // This saves the file, so the text read next already contains the value.
    reg_set_string(key, "v", "mine");
    // Another program replaces the file.
    std::string text = read_store();
    text.replace(text.find("mine"), 4, "theirs");
    write_store(text + "[HKEY_CURRENT_USER\\Software\\Added]\r\n");
    std::string value;
    // key was opened before the change; the handle finds its key again in the newly loaded
    // content.
    EXPECT_EQ(reg_get_string(key, "v", value), kRegSuccess);
    EXPECT_EQ(value, "theirs");
    RegKey added;
    EXPECT_EQ(reg_open_key(RegRoot::CurrentUser, "Software\\Added", RegAccess::Read, added),
              kRegSuccess);
}

// A one-shot program keeps what it loaded: reads do not look for the changes
// of another program, a write of its own does (and keeps them).
TEST_F(RegistryTest, KeptReadsLookForChangesOnlyAtAWrite) {
    // Resets the mode on every way out of the test, since later tests expect changes to be seen at
    // once.
    struct Keeping {
        Keeping() { registry_keep_reads(true); }
        ~Keeping() { registry_keep_reads(false); }
    } keeping;
    RegKey key = create("Software\\Shared");
    ASSERT_EQ(reg_set_string(key, "v", "mine"), kRegSuccess);
    // from has to be in the file: with nothing found, std::string::replace would throw
    // std::out_of_range.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = read_store();
        text.replace(text.find(from), from.size(), to);
        write_store(text);
    };
    replace("mine", "theirs");
    std::string value;
    EXPECT_EQ(reg_get_string(key, "v", value), kRegSuccess);
    // The file already says theirs, but a kept read does not look at it.
    EXPECT_EQ(value, "mine");
    // The write loads the file first and then adds its own value, so saving does not put the old
    // mine back over the other program's change.
    ASSERT_EQ(reg_set_string(key, "w", "own"), kRegSuccess);
    EXPECT_EQ(reg_get_string(key, "v", value), kRegSuccess);
    EXPECT_EQ(value, "theirs");
    EXPECT_NE(read_store().find("\"v\"=\"theirs\""), std::string::npos);
    EXPECT_NE(read_store().find("\"w\"=\"own\""), std::string::npos);

    // From here on reads look at the file again, without a write in between.
    registry_keep_reads(false);
    replace("theirs", "again");
    EXPECT_EQ(reg_get_string(key, "v", value), kRegSuccess);
    EXPECT_EQ(value, "again");
}

TEST_F(RegistryTest, SeesReplacementsOfTheSameSizeAndTime) {
    RegKey key = create("Software\\Shared");
    ASSERT_EQ(reg_set_string(key, "v", "aaaa"), kRegSuccess);
    std::string value;
    ASSERT_EQ(reg_get_string(key, "v", value), kRegSuccess);
    const std::string path = folder_ + "/HKCU.reg";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Another program saves twice (write beside, rename over); the second
    // file has the size and the time of the one this program loaded.
    std::string text = read_store();
    // Two rounds matter: the first rename frees the inode of the loaded file, and the file system
    // may give that number to the second file. Then not even the inode number tells the two apart.
    for (const char* next : {"bbbb", "cccc"}) {
        // The inner find locates the name, + 4 steps over "v"= to the opening quote, and + 1 goes
        // to the first letter. Replacing 4 letters by 4 keeps the file size the same.
        text.replace(text.find('"', text.find("\"v\"=") + 4) + 1, 4, next);
        write_store(text, "HKCU.reg.new");
        ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
    }
    // Puts the old access and modification times on the new file. The change time cannot be set
    // this way; the system updates it itself.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(reg_get_string(key, "v", value), kRegSuccess);
    EXPECT_EQ(value, "cccc");
}

TEST_F(RegistryTest, TwoProgramsWritingAtOnceLoseNothing) {
    // Made before the fork, so both processes open the same existing key and start from the same
    // loaded state.
    create("Software\\Race");
    constexpr int kEach = 40;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    const char* who = child == 0 ? "child" : "parent";
    RegKey key;
    bool ok =
        reg_open_key(RegRoot::CurrentUser, "Software\\Race", RegAccess::Write, key) == kRegSuccess;
    // Every set is a load, change and save of the whole file. If one process saved over the
    // other's newer content, values would be missing from the 2 * 40 = 80 counted at the end.
    for (int i = 0; i < kEach && ok; ++i)
        ok = reg_set_dword(key, std::string(who) + std::to_string(i),
                           static_cast<std::uint32_t>(i)) == kRegSuccess;
    // The child leaves without destructors or TearDown, which would otherwise delete the folder
    // while the parent still writes to it.
    if (child == 0) _exit(ok ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string name;
    // Counts by asking for rising positions until the first one that is not there.
    std::uint32_t count = 0;
    while (reg_enum_value(key, count, name) == kRegSuccess) ++count;
    EXPECT_EQ(count, 2u * kEach);
}

TEST_F(RegistryTest, StoreFolderFromEnvironmentAndUnwritableFolder) {
    // Remembers whether the variable was set at all, so that an unset one is unset again and not
    // left empty.
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
        explicit SavedEnv(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedEnv() {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    } saved[] = {SavedEnv("ORVANE_REGISTRY"), SavedEnv("XDG_CONFIG_HOME"), SavedEnv("HOME")};
    // The folder set by the fixture has to be dropped first, or the variables would not be asked.
    registry_set_folder("");
    setenv("ORVANE_REGISTRY", folder_.c_str(), 1);
    // ORVANE_REGISTRY names the folder itself, XDG_CONFIG_HOME gets /orvane added, and HOME gets
    // /.config/orvane. The variables are removed one after the other so that the next one decides.
    EXPECT_EQ(registry_folder(), folder_);
    unsetenv("ORVANE_REGISTRY");
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(registry_folder(), "/xdg/orvane");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(registry_folder(), "/home/someone/.config/orvane");

    write_store("not a folder", "plain");
    // The parent is a plain file, so the folder cannot be made, not even by root, for whom removed
    // write permission would have no effect.
    registry_set_folder(folder_ + "/plain/sub");
    RegKey key;
    EXPECT_EQ(reg_create_key(RegRoot::CurrentUser, "Software", key), kRegCantWrite);
    // The message names the path, so that a user can see which folder was meant.
    EXPECT_NE(registry_error_text().find("plain/sub"), std::string::npos);
}

}  // namespace
