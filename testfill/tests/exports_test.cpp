/*
 * Checks the repeat count and the data generator, partly through classes linked into the test and
 * partly through functions found by name in testfill.so with dlopen. A test saves its rules to the
 * format file X.LDF, writes a control file and hands the path of the control file to the code
 * under test. It then judges the return code, the data and result files and the message boxes.
 * ORVANE_BIN_DIR must name the library's folder, or the tests that load it fail. The later tests
 * corrupt a sound X.LDF or make reads fail, and expect -3 and no data file.
 */
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "control_fixture.h"
#include "fake_viewer.h"
#include "gen_job.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/repeatcalc.h"
#include "testsupport/read_failure.h"

namespace testfill {
namespace {

// Keeps the registry store inside the scratch folder, so that a setting written by a test, such as
// the size limit, stays out of the store used elsewhere.
class RepeatCount : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    void TearDown() override { plat::registry_set_folder(""); }

    // Control file of two numeric items; the second repeats 4 times at level 1.
    std::string job() {
        ControlFixture f;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.items = {{1, "A", "", 4, 0, 5, 5, 0}, {2, "B", "", 4, 0, 5, 5, 0}};
        const std::string path = dir / "ctl.bin";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so ReadControlFile below finds it complete.
        std::ofstream(path, std::ios::binary) << f.bytes();
        ClColMain ctx;
        ctx.control_path = path;
        ctx.call_mode = 2;
        EXPECT_EQ(ctx.ReadControlFile(), 0);
        EXPECT_EQ(ctx.MergeFormatFile(), 0);
        // SetCurrentColumn takes a position counted from 0, while GetColumn below takes an item
        // number: position 1 and number 2 both mean item B.
        ctx.SetCurrentColumn(0);
        EXPECT_EQ(ctx.SetFormat("%3U", "1", "3", "1", false, 0), 1);
        ctx.SetCurrentColumn(1);
        EXPECT_EQ(ctx.SetFormat("%3U", "1", "2", "1", false, 0), 1);
        ClFmtColInf* c = ctx.fmt.GetColumn(2);
        c->record.set_i32(col::kRepeat, 1);
        c->record.set_i32(col::kRepeatLevel, 1);
        c->record.set_i32(col::kRepeatCount, 4);
        // The rules exist only in memory until this save. Calculate is later given just the
        // control file, so it has to find the ranges and the repeat in the format file.
        EXPECT_EQ(ctx.fmt.Save(0), 0);
        return path;
    }
    Scratch dir;
};

TEST_F(RepeatCount, CountOfTheRepeatsAndTheSizeLimit) {
    const std::string path = job();
    ClRepeatCalcMain calc;
    calc.context.control_path = path;
    calc.context.call_mode = 2;
    ASSERT_EQ(calc.Calculate(), 1);
    // Item B runs from 1 to 2, and its two values repeat 4 times: 2 * 4 = 8. Item A has three
    // values but no repeat, and adds nothing.
    EXPECT_EQ(calc.count, 8);

    ClColMain settings;
    // This object serves only to write the setting. It comes after the first calculation, which
    // therefore ran without it. With a limit of 20 the same job still returns 1, but its count is
    // 0.
    ASSERT_EQ(settings.WriteRegistryValue("CheckFileSizeMax", "20"), 0);
    ClRepeatCalcMain limited;
    limited.context.control_path = path;
    limited.context.call_mode = 2;
    ASSERT_EQ(limited.Calculate(), 1);
    EXPECT_EQ(limited.count, 0);

    ClRepeatCalcMain missing;
    missing.context.control_path = dir / "none.bin";
    missing.context.call_mode = 2;
    // A control file that is not there shows in the return value, 0 instead of 1. The count could
    // not tell the two apart, since a limited job has a count of 0 as well.
    EXPECT_EQ(missing.Calculate(), 0);
}

TEST_F(RepeatCount, ExportLoadedByName) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // RTLD_NOW resolves the library's functions at load, so an undefined one fails here with a
    // dlerror text and not in the middle of a call. The null check on bin comes first because a
    // std::string cannot be built from a null pointer.
    void* lib = dlopen((std::string(bin) + "/testfill.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Fn = int (*)(const char*);
    auto check = reinterpret_cast<Fn>(dlsym(lib, "LWCheckRepeatCnt"));
    ASSERT_NE(check, nullptr);
    // The library keeps its registry store where this process does.
    EXPECT_EQ(check(job().c_str()), 0);
    // In the export 0 is the good result and -1 the failure, unlike Calculate, which returns 1 for
    // a good job and 0 for a missing file.
    EXPECT_EQ(check((dir / "none.bin").c_str()), -1);
    EXPECT_EQ(check(nullptr), -1);
    dlclose(lib);
}

// LWCreateData as the record editor calls it: looked up by name in the
// loaded library, caller kind 1, no owner, no repeat count.
class CreateData : public ::testing::Test {
  protected:
    // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
    // TearDown, which is why lib can be null there.
    void SetUp() override {
        plat::registry_set_folder(dir / "registry");
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        lib = dlopen((std::string(bin) + "/testfill.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        create = reinterpret_cast<Fn>(dlsym(lib, "LWCreateData"));
        ASSERT_NE(create, nullptr);
    }
    void TearDown() override {
        // The create pointer leads into the library, so it must not be called after this.
        if (lib) dlclose(lib);
        plat::registry_set_folder("");
    }
    // A control file of item numbers for a rule set of one character item.
    std::string job(const std::string& enumeration) {
        GenJob j(dir);
        j.edit({{4, "CODE", "X(2)", 1, 0, 2, 2, 0}});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a string. The 0 is a position, whereas column(4) below takes the item number.
        EXPECT_GE(j.set(0, {"%2S", "AA", "AZ", "1"}), 0);
        if (!enumeration.empty()) {
            ClFmtColInf* c = j.column(4);
            c->record.set_i32(col::kGenType, 4);
            c->record.set_text(col::kEnumPath, 268, enumeration);
        }
        EXPECT_EQ(j.save(), 0);
        // Both fields have to be set before bytes() is taken. The range AA to AZ has 26 values, so
        // three records end at AC.
        j.f.record_count = 3;
        j.f.short_items = true;
        const std::string path = dir / "gen.ctl";
        std::ofstream(path, std::ios::binary) << j.f.bytes();
        return path;
    }
    // Rules for a letter item CODE and a number AMT, saved; three records.
    void saveCodeAndAmount(GenJob& j) {
        j.edit({{4, "CODE", "X(2)", 1, 0, 2, 2, 0}, {5, "AMT", "", 4, 1, 6, 5, 0}});
        // A failed ASSERT ends only this helper, so a caller has to test HasFatalFailure() before
        // it goes on. The control file is left for the caller to write.
        ASSERT_GE(j.set(0, {"%2S", "AA", "AZ", "1"}), 0);
        ASSERT_GE(j.set(1, {"%5D", "+1", "+99", "1"}), 0);
        ASSERT_EQ(j.save(), 0);
        j.f.record_count = 3;
    }
    using Fn = int (*)(const char*, int, void*, unsigned int, int);
    Scratch dir;
    void* lib = nullptr;
    Fn create = nullptr;
};

TEST_F(CreateData, WritesTheDataAndResultFiles) {
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    ASSERT_EQ(create(job("").c_str(), 1, nullptr, 0, 0), 0);
    EXPECT_EQ(Scratch::slurp(dir / "~X.CSV"), "AA,\nAB,\nAC,\n");
    const std::string log = Scratch::slurp(dir / "~X.log");
    // The result file is binary in spite of its name: five 4-byte words. Its size is checked first
    // because word() reads up to offset 16 below.
    ASSERT_EQ(log.size(), 20u);
    EXPECT_EQ(word(log, 0), 3);
    EXPECT_EQ(word(log, 8), 1);
    EXPECT_EQ(word(log, 16), 4);
    EXPECT_EQ(boxes.count(), 0u);

    // A control file that cannot be read: the message, and the code.
    EXPECT_EQ(create((dir / "none.ctl").c_str(), 1, nullptr, 0, 0), -2);
    ASSERT_EQ(boxes.count(), 1u);
    // The number in the text follows the return code: -2 goes with 99002, and in the tests below
    // -110 goes with 99110 and -135 with 99135.
    EXPECT_EQ(boxes.shown()[0].text, "Failed to generate data.\n99002:Failed to open the control file.");
}

TEST_F(CreateData, DeclinedRepeatsAreAFailure) {
    GenJob j(dir);
    j.edit({{4, "CODE", "X(2)", 1, 0, 2, 2, 0}});
    ASSERT_EQ(j.set(0, {"%2S", "AA", "AC", "1"}), 1);
    // The three values AA to AC, 5 times each, make the 15 records that are passed to create as
    // the repeat count.
    j.repeat(4, 1, 5);
    ASSERT_EQ(j.save(), 0);
    j.f.record_count = 3;
    j.f.short_items = true;
    const std::string path = dir / "gen.ctl";
    std::ofstream(path, std::ios::binary) << j.f.bytes();
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    // The answer must be queued before the call, since the question is asked and answered inside
    // create.
    boxes.queue_answer(plat::kIdNo);
    // 15 records of repeats against 3 asked: the user declines.
    EXPECT_EQ(create(path.c_str(), 2, nullptr, 15, 0), -110);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("99110:", 0), 0u);
    EXPECT_FALSE(fs::exists(dir / "~X.log"));
    boxes.queue_answer(plat::kIdYes);
    EXPECT_EQ(create(path.c_str(), 2, nullptr, 15, 0), 0);
    // Yes lets the run go on, but the file still holds the 3 records asked for and not the 15.
    EXPECT_EQ(Scratch::slurp(dir / "~X.CSV"), "AA,\nAB,\nAC,\n");
}

TEST_F(CreateData, EnumerationErrorsOfferTheErrorFile) {
    const std::string values = dir / "codes.txt";
    std::ofstream(values) << "AB\nABC\n";
    // Must exist before create is called, because its constructor is what points VISUAL at the
    // script.
    FakeViewer viewer(dir);

    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    boxes.queue_answer(plat::kIdYes);
    EXPECT_EQ(create(job(values).c_str(), 1, nullptr, 0, 0), -135);
    ASSERT_EQ(boxes.count(), 1u);
    const auto shown = boxes.shown()[0];
    EXPECT_EQ(shown.style, plat::kMbYesNo | plat::kMbIconExclamation);
    EXPECT_EQ(shown.text.rfind(values + "\n99135:", 0), 0u) << shown.text;
    EXPECT_NE(shown.text.find("\nError file " + values + ".err was created. \nView the file?"), std::string::npos);
    EXPECT_NE(Scratch::slurp(values + ".err").find("2 line of a enum file "), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "~X.CSV"));
    EXPECT_EQ(viewer.shown(), values + ".err");

    // Answered No: nothing is started, the code stays.
    viewer.forget();
    boxes.queue_answer(plat::kIdNo);
    EXPECT_EQ(create(job(values).c_str(), 1, nullptr, 0, 0), -135);
    // The viewer would write its file from a process of its own, so a check made at once would
    // prove little. The pause gives one started by mistake time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(viewer.started());
}

// Damaged format-information files: each count or length the generator
// would trust is checked when the file is read, and the run fails with the
// read error before anything is written.
TEST_F(CreateData, DamagedFormatFilesFailWhenRead) {
    GenJob j(dir);
    saveCodeAndAmount(j);
    if (HasFatalFailure()) return;
    j.f.short_items = true;
    const std::string control = dir / "gen.ctl";
    std::ofstream(control, std::ios::binary) << j.f.bytes();
    const std::string format = dir / "X.LDF";
    const std::string sound = Scratch::slurp(format);
    // One level: its directory at 44, its block at 76 with the column of
    // CODE and its part, then the column of AMT and its part.
    constexpr std::size_t kDirectory = 44, kCode = 76, kCodePart = kCode + 660,
                          kAmt = kCodePart + 608, kAmtPart = kAmt + 660;
    // 44 + 32 + 2 * (660 + 608) = 2612 bytes. The patches below rely on these offsets, so a change
    // of layout has to stop the test here.
    ASSERT_EQ(sound.size(), kAmtPart + 608);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int result;
    };
    // Two of the counts would slip past a size check done in 32 bits: 0x80000001 * 32 wraps to 32,
    // the size of the one real directory record, and 0x80000000 * 608 wraps to 0.
    const Case cases[] = {
        {"sound", 0, 0, 0},
        {"a level count with its top bit set", 32, 0x80000001u, -3},
        {"a level count past the directory", 32, 1000, -3},
        {"a negative column count", kDirectory + 16, 0xFFFFFFFFu, -3},
        {"an item count with its top bit set", kCode + 4, 0x80000000u, -3},
        {"a letter part longer than its two letters", kCodePart + item::kLength, 10, -3},
        {"a letter part of no length", kCodePart + item::kLength, 0, -3},
        {"a numeric part of length 0x7F0007", kAmtPart + item::kLength, 0x7F0007u, -3},
        {"a numeric part of negative length", kAmtPart + item::kLength, 0xFFFFFFFBu, -3},
    };
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = sound;
        // The sound row is not patched, as its offset of 0 would overwrite the signature. Bytes go
        // lowest first: 0x7F0007 is stored as 07 00 7F 00.
        if (c.result != 0)
            for (int i = 0; i < 4; ++i) damaged[c.at + i] = static_cast<char>(c.value >> (8 * i));
        std::ofstream(format, std::ios::binary) << damaged;
        // The data file of the sound row would otherwise look like the output of a damaged one.
        std::filesystem::remove(dir / "~X.CSV");
        EXPECT_EQ(create(control.c_str(), 1, nullptr, 0, 0), c.result);
        EXPECT_EQ(std::filesystem::exists(dir / "~X.CSV"), c.result == 0);
        EXPECT_EQ(Scratch::slurp(format), damaged) << "the file is left as it was";
    }
    // One box for each damaged row and none for the sound one: 9 rows, 8 boxes.
    EXPECT_EQ(boxes.count(), std::size(cases) - 1);
}

// A read error in the control file or the format file (an I/O error part
// way) fails the run as a damaged file does: no data file, files as they were.
TEST_F(CreateData, ReadErrorsFailAsDamagedFilesDo) {
    GenJob j(dir);
    saveCodeAndAmount(j);
    if (HasFatalFailure()) return;
    const std::string control = dir / "gen.ctl";
    std::ofstream(control, std::ios::binary) << j.f.bytes();
    const std::string format = Scratch::slurp(dir / "X.LDF");
    struct Case {
        const char* what;
        const char* failing;
        std::int64_t from;
    };
    // Byte 800 of the format file lies within the part of CODE, which starts at 736, so the
    // header, the directory and the first column come before the fault.
    const Case cases[] = {{"control file", "gen.ctl", 100}, {"format file", "X.LDF", 800}};
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / "~X.CSV");
        int rc = 0;
        {
            // The fault lasts as long as this object. The inner block ends it before the files are
            // read back for comparison, and rc is declared outside so that it outlives the block.
            auto fail = testsupport::FailReads::FromByte(c.from, c.failing);
            rc = create(control.c_str(), 1, nullptr, 0, 0);
            // Without this check a -3 with some other cause would pass for the read error.
            EXPECT_GT(fail.Failed(), 0) << "the read fault fired";
        }
        EXPECT_EQ(rc, -3);
        EXPECT_FALSE(std::filesystem::exists(dir / "~X.CSV"));
        EXPECT_EQ(Scratch::slurp(control), j.f.bytes());
        EXPECT_EQ(Scratch::slurp(dir / "X.LDF"), format);
    }
    EXPECT_EQ(create(control.c_str(), 1, nullptr, 0, 0), 0) << "and sound once the disk reads";
}

// A date, time or time stamp whose start text a damaged file cut short is
// refused when the file is read: the system kinds that write its fields
// apart would otherwise cut fields the text does not hold.
TEST_F(CreateData, DamagedDateAndTimeTextsFailWhenRead) {
    struct Case {
        const char* what;
        FixtureItem item;
        Rule rule;
        const char* data;
    };
    // Each range has a later end value, but one record is asked for, so the data is the start
    // value alone with its separators. The third row shows that %4YMA takes 30 February.
    const Case cases[] = {
        {"date of 8 digits", {4, "D", "", 28, 0, 8, 8, 0}, {"%4YMD", "20380118", "20380119", "1"}, "2038/01/18,\n"},
        {"date of 6 digits", {4, "D", "", 28, 0, 6, 6, 0}, {"%YMD", "991231", "000101", "1"}, "99/12/31,\n"},
        {"date of any day", {4, "D", "", 28, 0, 8, 8, 0}, {"%4YMA", "20200230", "20200301", "1"}, "2020/02/30,\n"},
        {"time", {4, "T", "", 31, 0, 6, 6, 0}, {"%T", "235958", "235959", "1"}, "23:59:58,\n"},
        {"time stamp",
         {4, "S", "", 32, 0, 19, 15, 0},
         {"%TS", "20380119 031406", "20380119 031407", "1"},
         "2038/01/19 03:14:06,\n"},
    };
    constexpr std::size_t kPartAt = 76 + 660;  // the one column's one part
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string format = dir / "X.LDF";
        // Removes the rule saved by the previous case, which used the same item number 4 with
        // another format or type.
        std::filesystem::remove(format);
        GenJob j(dir, 2);
        j.edit({c.item});
        ASSERT_EQ(j.set(0, c.rule), 1);
        ASSERT_EQ(j.save(), 0);
        j.f.record_count = 1;
        j.f.short_items = true;
        const std::string control = dir / "gen.ctl";
        std::ofstream(control, std::ios::binary) << j.f.bytes();
        std::filesystem::remove(dir / "~X.CSV");
        // The sound run comes first to show that the job itself is good, so that the -3 below can
        // be laid to the cut text.
        ASSERT_EQ(create(control.c_str(), 1, nullptr, 0, 0), 0);
        EXPECT_EQ(Scratch::slurp(dir / "~X.CSV"), c.data);

        std::string damaged = Scratch::slurp(format);
        ASSERT_EQ(damaged.substr(kPartAt + item::kStartText, std::strlen(c.rule.start)), c.rule.start);
        // A zero byte in place of the fifth character ends the text early: "20380118" becomes
        // "2038" and "235958" becomes "2359".
        damaged[kPartAt + item::kStartText + 4] = '\0';
        std::ofstream(format, std::ios::binary) << damaged;
        std::filesystem::remove(dir / "~X.CSV");
        // The cases share one presenter, whose count carries over, so the new box is measured as a
        // difference.
        const std::size_t before = boxes.count();
        EXPECT_EQ(create(control.c_str(), 1, nullptr, 0, 0), -3);
        EXPECT_EQ(boxes.count(), before + 1);
        EXPECT_FALSE(std::filesystem::exists(dir / "~X.CSV"));
    }
}

}  // namespace
}  // namespace testfill
