/*
 * Checks how the program settings are read from the registry into a tagREGIST_INF: defaults for
 * missing values, correction of values out of range, and what is written back. HVGetRegistInf with
 * 0 reads the stored values and stores corrections, with 1 it gives defaults and leaves the
 * registry alone. The fixture points TMPDIR, the fallback work folder, at the test's folder.
 * Further tests cover the registry helpers' return codes and the comparison of version levels.
 */
#include "hvcommon/settings.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "hvcommon/fileio.h"
#include "platform/environment.h"
#include "testsupport/common_test.h"

namespace {

// The program's settings are stored under the user's root, the facts about installed products
// under the machine's.
constexpr int32_t kUser = HV_HKEY_CURRENT_USER;
constexpr int32_t kMachine = HV_HKEY_LOCAL_MACHINE;

class SettingsTest : public hvtest::CommonTest {
  protected:
    // The base set-up has to run first, as it creates the folder that TMPDIR is pointed at.
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        saved_ = plat::get_env("TMPDIR");
        plat::set_env("TMPDIR", dir_);
    }
    // The next test's set-up makes its folder below the system's temporary folder, which follows
    // TMPDIR. Left as it is, TMPDIR would name a folder that has been removed.
    void TearDown() override {
        plat::set_env("TMPDIR", saved_);
        hvtest::CommonTest::TearDown();
    }
    int32_t Stored(const char* name) { return HVRegGetDword(kUser, HV_SETTINGS_KEY, name); }
    void Store(const char* name, int32_t value) {
        // A failed ASSERT leaves this helper but not the calling test, which runs on with the
        // value not stored.
        ASSERT_EQ(HVRegSetDword(kUser, HV_SETTINGS_KEY, name, value), 1);
    }
    void StoreText(const char* name, const std::string& text) {
        ASSERT_EQ(HVRegSetString(kUser, HV_SETTINGS_KEY, name, text.c_str()), 1);
    }

    std::optional<std::string> saved_;
    tagREGIST_INF info_{};
};

TEST_F(SettingsTest, EmptyKeyGivesDefaultsAndWritesThemBack) {
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    EXPECT_EQ(std::string(info_.workFolder), dir_ + "/");
    EXPECT_EQ(std::string(info_.logFile), dir_ + "/RECSHIFT.LOG");
    EXPECT_STREQ(info_.errorViewer, "NOTEPAD.EXE");
    // The table copies the fields' values, so it has to be built after the call that fills info_.
    struct {
        const char* name;
        int32_t field;
        int32_t value;
    } cases[] = {
        {"LargeFile", info_.LargeFile, 0},         {"BinaryByte", info_.BinaryByte, 0},
        {"CobolFileType", info_.CobolFileType, 0}, {"CobolAnalyzType", info_.CobolAnalyzType, 0},
        {"CobolCopyType", info_.CobolCopyType, 1}, {"CobolBinary", info_.CobolBinary, 0},
        {"CobolAddCopy", info_.CobolAddCopy, 0},   {"CobolDBSize", info_.CobolDBSize, 2},
        {"CobolDispType", info_.CobolDispType, 0}, {"UnicodeCobol", info_.UnicodeCobol, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, c.value) << c.name;
        EXPECT_EQ(Stored(c.name), c.value) << c.name;
    }
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(SettingsTest, OutOfRangeValuesAndTheSpecialOnes) {
    Store("CobolCopyType", 7);
    Store("CobolDBSize", 1);
    // The default is 1, so this shows that a stored 0 is kept and not taken for a missing value.
    Store("UnicodeCobol", 0);
    Store("BinaryByte", 1);
    Store("LargeFile", -3);
    StoreText("LogFile", "/nowhere/my.log");
    StoreText("ConvErrViwer", "less");
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    EXPECT_EQ(info_.CobolCopyType, 1);
    EXPECT_EQ(Stored("CobolCopyType"), 1);
    EXPECT_EQ(info_.CobolDBSize, 2);
    EXPECT_EQ(Stored("CobolDBSize"), 1);  // used as 2, left alone
    EXPECT_EQ(info_.UnicodeCobol, 0);
    EXPECT_EQ(info_.BinaryByte, 1);
    EXPECT_EQ(info_.LargeFile, 0);
    EXPECT_EQ(Stored("LargeFile"), 0);
    EXPECT_STREQ(info_.logFile, "/nowhere/my.log");
    EXPECT_STREQ(info_.errorViewer, "less");
}

TEST_F(SettingsTest, AdditionalCopyText) {
    Store("CobolAddCopy", 1);
    StoreText("CobolAddString", std::string(200, 'a'));
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    EXPECT_EQ(info_.CobolAddCopy, 1);
    // Of the 200 characters 127 are kept.
    EXPECT_EQ(std::string(info_.CobolAddString), std::string(127, 'a'));

    StoreText("CobolAddString", "");
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    // An empty text switches the addition off for this read, while the stored switch stays 1. The
    // include file case below resets the stored one as well.
    EXPECT_EQ(info_.CobolAddCopy, 0);
    EXPECT_EQ(Stored("CobolAddCopy"), 1);

    // A TRZ include file takes no additional text: the switch is reset.
    StoreText("CobolAddString", "X");
    Store("CobolFileType", 1);
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    EXPECT_EQ(info_.CobolAddCopy, 0);
    EXPECT_EQ(Stored("CobolAddCopy"), 0);
}

TEST_F(SettingsTest, WorkFolderNamingAFileFallsBackToTheTemporaryFolder) {
    WriteFile("plain", "x");
    StoreText("TempDirectory", Path("plain"));
    char buffer[HV_MAX_PATH];
    // Asked directly, the work folder is an error with a box; HVGetRegistInf below succeeds with
    // the temporary folder instead.
    EXPECT_EQ(HVGetWorkFolder(nullptr, buffer), -1);
    EXPECT_EQ(LastText(), "Cannot not get the work folder.\n" + Path("plain"));
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    EXPECT_EQ(std::string(info_.workFolder), dir_ + "/");
    EXPECT_EQ(std::string(info_.logFile), dir_ + "/RECSHIFT.LOG");

    std::filesystem::create_directories(Path("work"));
    StoreText("TempDirectory", Path("work"));
    // Drops the box from the direct call above, which the count of 0 below would otherwise
    // include.
    presenter_.clear();
    ASSERT_EQ(HVGetRegistInf(0, &info_), 0);
    EXPECT_EQ(std::string(info_.workFolder), Path("work") + "/");
    EXPECT_EQ(std::string(info_.logFile), Path("work") + "/RECSHIFT.LOG");
    EXPECT_EQ(BoxCount(), 0u);

    // With no stored folder and a temporary folder that does not exist there is nothing to fall
    // back on, so both modes fail.
    plat::set_env("TMPDIR", Path("missing"));
    StoreText("TempDirectory", "");
    EXPECT_EQ(HVGetRegistInf(0, &info_), -1);
    EXPECT_EQ(HVGetRegistInf(1, &info_), -1);
}

TEST_F(SettingsTest, DefaultsOnlyLeaveTheRegistryAlone) {
    ASSERT_EQ(HVGetRegistInf(1, &info_), 0);
    EXPECT_EQ(std::string(info_.workFolder), dir_ + "/");
    EXPECT_EQ(std::string(info_.logFile), dir_ + "/RECSHIFT.LOG");
    EXPECT_EQ(info_.CobolCopyType, 1);
    EXPECT_EQ(info_.CobolDBSize, 2);
    EXPECT_EQ(info_.UnicodeCobol, 0);
    // -2 means that the key itself is missing, so nothing at all was written.
    EXPECT_EQ(Stored("CobolCopyType"), -2);
}

TEST_F(SettingsTest, RegistryHelpers) {
    char buffer[HV_MAX_PATH];
    EXPECT_EQ(HVRegGetDword(kUser, "Software\\None", "X"), -2);
    EXPECT_EQ(HVRegGetString(kUser, "Software\\None", "X", buffer, sizeof buffer), -2);
    // This write creates the key; from here on a missing number gives -1, no longer -2.
    Store("Number", 5);
    EXPECT_EQ(Stored("Number"), 5);
    EXPECT_EQ(Stored("Missing"), -1);
    StoreText("Text", "hello");
    // A text's length is returned, so a missing value, 0 with an empty buffer, looks like a stored
    // empty text. HVRegGetPath turns the empty case into -1.
    EXPECT_EQ(HVRegGetString(kUser, HV_SETTINGS_KEY, "Text", buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(HVRegGetString(kUser, HV_SETTINGS_KEY, "Missing", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(HVRegGetPath(kUser, HV_SETTINGS_KEY, "Text", buffer), 0);
    StoreText("Empty", "");
    EXPECT_EQ(HVRegGetPath(kUser, HV_SETTINGS_KEY, "Empty", buffer), -1);
    StoreText("Long", std::string(300, 'p'));
    EXPECT_EQ(HVRegGetPath(kUser, HV_SETTINGS_KEY, "Long", buffer), -1);

    EXPECT_EQ(HVGetCobolVersionLevel(buffer), 0);
    ASSERT_EQ(HVRegSetString(kMachine, HV_KESTLIB_KEY, "VersionLevel", "V40L10"), 1);
    EXPECT_NE(HVGetCobolVersionLevel(buffer), 0);
    EXPECT_STREQ(buffer, "V40L10");
}

TEST_F(SettingsTest, IncludeToolVersionComparesByNumbers) {
    EXPECT_EQ(HVTrzInstCheck(), 0);
    EXPECT_EQ(HVTrzAvailable(), 0);
    ASSERT_EQ(HVRegSetString(kMachine, HV_TRZ_KEY, "Product_Directory", "/opt/trz"), 1);
    EXPECT_EQ(HVTrzInstCheck(), 1);
    // V4.1L10 is the lowest level accepted here. Compared as text, V4.1L9 would come after it and
    // V10.0L10 before it; as numbers, 9 is below 10 and 10 above 4.
    struct {
        const char* level;
        int available;
    } cases[] = {{"V4.0L20", 0},  {"V4.1L10", 1}, {"V5.0L10", 1},  {"V4.1L9", 0},
                 {"V4.10L01", 1}, {"V4.1L11", 1}, {"V10.0L10", 1}, {"", 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(HVRegSetString(kMachine, HV_TRZ_KEY, "VersionLevel", c.level), 1);
        EXPECT_EQ(HVTrzAvailable(), c.available) << c.level;
    }
    EXPECT_LT(HVCompareVersionLevel("V4.1L9", "V4.1L10"), 0);
    EXPECT_EQ(HVCompareVersionLevel("V4.1L10", "V4.1L10"), 0);
}

TEST_F(SettingsTest, SourceKindOfTheProgramsOwnBlock) {
    // Both checks take no argument and follow the program's own block, so info_ and the registry
    // play no part here.
    HVGetProgramSettings()->CobolFileType = 1;
    EXPECT_EQ(HVIsTrzSource(), 1);
    EXPECT_EQ(HVIsFileDefinition(), 0);
    HVGetProgramSettings()->CobolFileType = 2;
    EXPECT_EQ(HVIsTrzSource(), 0);
    EXPECT_EQ(HVIsFileDefinition(), 1);
}

}  // namespace
