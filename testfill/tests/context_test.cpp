/*
 * Checks how a ClColMain takes its job from a control file and its limits from the registry, and
 * how it writes the result control file for the generator. ControlFixture supplies the bytes, the
 * fixture's read() stores and loads them, and the tests then look at the context's fields. Reading
 * a control file also reads the settings and creates or repairs them, so the registry has to point
 * into the scratch folder before any read.
 */
#include "testfill/context.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "scratch.h"

namespace testfill {
namespace {

class Context : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    void TearDown() override { plat::registry_set_folder(""); }

    // The path and call mode must be set before ReadControlFile, since the mode decides the layout
    // of the items: 4-byte numbers in mode 3, full item records in modes 1 and 2.
    int read(const std::string& bytes, int call_mode, ClColMain& ctx) {
        const std::string path = dir / "ctl.bin";
        std::ofstream(path, std::ios::binary) << bytes;
        ctx.control_path = path;
        ctx.call_mode = call_mode;
        return ctx.ReadControlFile();
    }
    // Uses a new context, so the value comes from the registry and not from fields that an earlier
    // read has filled.
    std::string setting(const char* name) {
        ClColMain ctx;
        std::string v;
        EXPECT_EQ(ctx.ReadRegistryValue(name, v), 0);
        return v;
    }

    Scratch dir;
};

TEST_F(Context, HeaderAloneIsAJobWithoutItemsAndAShortHeaderFails) {
    ControlFixture f;
    f.work_folder = dir.path();
    ClColMain ctx;
    EXPECT_EQ(read(f.bytes(), 1, ctx), 0);
    EXPECT_TRUE(ctx.items.empty());
    EXPECT_EQ(ctx.record_count, 10);
    EXPECT_EQ(ctx.system_kind, 1);
    EXPECT_EQ(ctx.fmt.path(), "/tmp/X.LDF");

    ClColMain shorter;
    // The header takes 1020 bytes, so 1019 is one short and gives -3. A file that cannot be found
    // gives -2.
    EXPECT_EQ(read(f.bytes().substr(0, 1019), 1, shorter), -3);
    ClColMain missing;
    missing.control_path = dir / "none.bin";
    EXPECT_EQ(missing.ReadControlFile(), -2);
}

TEST_F(Context, ItemRecordsAreReadAndInvalidOnesNamed) {
    ControlFixture f;
    // For record data only C-ITEM is named invalid; B-ITEM, with 3 decimals in 2 digits, just has
    // its decimals set to 0. For table data it is the other way round: 3 > 2 names B-ITEM, while
    // the 12 decimals of C-ITEM fit in its 24 digits. An invalid item does not make the read fail.
    f.items = {
        {3, "A-ITEM", "X(4)", 1, 0, 4, 4, 0},
        {4, "B-ITEM", "9(2)V9(3)", 4, 0, 5, 2, 3},   // more decimals than digits
        {5, "C-ITEM", "9(12)V9(12)", 4, 1, 24, 24, 12},  // 12 decimals: invalid for record data
        {6, "D-ITEM", "N(2)", 11, 0, 2, 2, 0, 0},
    };
    ClColMain ctx;
    ASSERT_EQ(read(f.bytes(), 2, ctx), 0);
    ASSERT_EQ(ctx.items.size(), 4u);
    EXPECT_EQ(ctx.items[0]->name, "A-ITEM");
    EXPECT_EQ(ctx.items[0]->description, "X(4)");
    EXPECT_EQ(ctx.items[0]->is_signed, 1);  // attributes 1 to 3 always carry a sign
    EXPECT_EQ(ctx.items[1]->decimals, 0);
    EXPECT_EQ(ctx.items[2]->decimals, 12);
    EXPECT_EQ(ctx.items[3]->null_allowed, 0);
    EXPECT_EQ(ctx.invalid_code, -75);
    EXPECT_EQ(ctx.invalid_names, "C-ITEM ");

    // Table data checks decimals against digits instead.
    f.system_kind = 2;
    ClColMain table;
    ASSERT_EQ(read(f.bytes(), 2, table), 0);
    EXPECT_EQ(table.invalid_code, -75);
    EXPECT_EQ(table.invalid_names, "B-ITEM ");

    // A cut item record fails; the entries before it stay.
    ClColMain cut;
    // Header, one whole item of 136 bytes and 100 bytes of the second: the first entry is kept and
    // the second is not added.
    EXPECT_EQ(read(f.bytes().substr(0, 1020 + 136 + 100), 2, cut), -3);
    EXPECT_EQ(cut.items.size(), 1u);

    f.short_items = true;
    ClColMain gen;
    ASSERT_EQ(read(f.bytes(), 3, gen), 0);
    ASSERT_EQ(gen.items.size(), 4u);
    EXPECT_EQ(gen.items[2]->number, 5);
}

TEST_F(Context, SettingsAreCreatedAndRepaired) {
    ControlFixture f;
    ClColMain fresh;
    // With no settings stored yet, the read takes the defaults and also writes them to the
    // registry.
    ASSERT_EQ(read(f.bytes(), 1, fresh), 0);
    EXPECT_EQ(fresh.size_limit, 10000000000LL);
    EXPECT_EQ(fresh.repeat_level_limit, 0);
    EXPECT_EQ(setting("CheckFileSizeMax"), "10000000000");
    EXPECT_EQ(setting("RepeatLevelNumMax"), "0");

    struct Row {
        const char* size_text;
        const char* repeat_text;
        std::int64_t size;
        std::int64_t repeat;
        const char* size_after;
        const char* repeat_after;
    };
    // Text that is not a number is replaced in the registry by the default. A size of "0" is
    // different: the context uses 10000000000 but the stored "0" stays. For the repeat level 0 is
    // an ordinary value, so it is taken as it is.
    const Row rows[] = {
        {"12a", "3", 10000000000LL, 3, "10000000000", "3"},
        {"0", "x1", 10000000000LL, 0, "0", "0"},
        {"5000", "0", 5000, 0, "5000", "0"},
        // Beyond what 64 bits hold: taken as a bad value, not as a wrapped one.
        {"99999999999999999999", "99999999999999999999", 10000000000LL, 0, "10000000000", "0"},
    };
    for (const Row& r : rows) {
        ClColMain ctx;
        ASSERT_EQ(ctx.WriteRegistryValue("CheckFileSizeMax", r.size_text), 0);
        ASSERT_EQ(ctx.WriteRegistryValue("RepeatLevelNumMax", r.repeat_text), 0);
        ASSERT_EQ(read(f.bytes(), 1, ctx), 0);
        EXPECT_EQ(ctx.size_limit, r.size) << r.size_text;
        EXPECT_EQ(ctx.repeat_level_limit, r.repeat) << r.repeat_text;
        EXPECT_EQ(setting("CheckFileSizeMax"), r.size_after);
        EXPECT_EQ(setting("RepeatLevelNumMax"), r.repeat_after);
    }

    ClColMain ctx;
    std::string v;
    // A setting that was never written gives -60 and an empty one -62. The text has 7 characters,
    // and a size of 7 fails with -63 while 8 is enough, so room for a terminator is counted.
    EXPECT_EQ(ctx.ReadRegistryValue("ListFmt1", v), -60);
    ASSERT_EQ(ctx.WriteRegistryValue("ListFmt1", ""), 0);
    EXPECT_EQ(ctx.ReadRegistryValue("ListFmt1", v), -62);
    ASSERT_EQ(ctx.WriteRegistryValue("ListFmt1", "%3U,%5S"), 0);
    EXPECT_EQ(ctx.ReadRegistryValue("ListFmt1", v, 7), -63);
    EXPECT_EQ(ctx.ReadRegistryValue("ListFmt1", v, 8), 0);
    EXPECT_EQ(v, "%3U,%5S");
    EXPECT_EQ(ctx.RegistryPath(), "Software\\Vantrel\\ORVANE\\KW-RALDO_32\\Cobol_Stand\\testfill");
}

TEST_F(Context, ResultControlFileCarriesTheSavedItemNumbers) {
    ControlFixture f;
    f.work_folder = dir.path();
    f.format_path = dir / "X.LDF";
    f.items = {{3, "A", "", 4, 0, 3, 3, 0}, {4, "B", "", 4, 0, 3, 3, 0}, {5, "C", "", 4, 0, 3, 3, 0}};
    ClColMain ctx;
    const std::string original = f.bytes();
    ASSERT_EQ(read(original, 1, ctx), 0);
    ASSERT_EQ(ctx.fmt.Open(ctx.level, 3, ctx.record_count, 1), 0);
    ctx.fmt.call_mode = 1;
    // The order 5, 3, 4 differs from that of the items, so the numbers at the end of the result
    // file show that it follows the saved columns and not the control file.
    for (int n : {5, 3, 4}) {
        auto c = std::make_unique<ClFmtColInf>();
        c->record.set_i32(col::kNumber, n);
        c->items.push_back(std::make_unique<ClFmtItemInf>());
        ctx.fmt.GetCurrentLevel()->columns.push_back(std::move(c));
    }
    ASSERT_EQ(ctx.fmt.Save(0), 0);
    // Must come after Save, whose columns it lists. It also moves control_path to the new LW*.TMP
    // file, which the checks below read.
    ASSERT_EQ(ctx.WriteResultControlFile(), 0);
    const std::string name = std::string(plat::path::file_name(ctx.control_path));
    EXPECT_EQ(name.substr(0, 2), "LW");
    EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
    const std::string bytes = Scratch::slurp(ctx.control_path);
    // 1020 bytes of header and three 4-byte numbers. The header is copied except for the item
    // count at offset 20, so the bytes before it and the 996 after it are compared with the
    // original.
    ASSERT_EQ(bytes.size(), 1032u);
    EXPECT_EQ(bytes.substr(0, 20), original.substr(0, 20));
    EXPECT_EQ(word(bytes, 20), 3);
    EXPECT_EQ(bytes.substr(24, 996), original.substr(24, 996));
    EXPECT_EQ(word(bytes, 1020), 5);
    EXPECT_EQ(word(bytes, 1024), 3);
    EXPECT_EQ(word(bytes, 1028), 4);

    // The file must be readable in mode 3, the layout with bare item numbers.
    ClColMain gen;
    gen.control_path = ctx.control_path;
    gen.call_mode = 3;
    ASSERT_EQ(gen.ReadControlFile(), 0);
    EXPECT_EQ(gen.items.size(), 3u);
}

// Setting an entry that was marked deleted returns true and leaves only the added flag, so the
// delete mark is gone. Once an entry is marked replaced, a later MarkSet(false) does not turn it
// into an added one.
TEST(ItemEntry, ChangeFlags) {
    ClLWCol e;
    e.MarkDeleted();
    EXPECT_TRUE(e.MarkSet(false));
    EXPECT_EQ(e.change_flags, kChangeAdded);
    ClLWCol r;
    EXPECT_FALSE(r.MarkSet(true));
    EXPECT_FALSE(r.MarkSet(false));
    EXPECT_EQ(r.change_flags, kChangeReplaced);
}

}  // namespace
}  // namespace testfill
