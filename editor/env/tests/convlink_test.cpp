// The converter link's files: layouts built from a record layout of the
// analysis table and read back by the common library's reader, conversion
// files read back by the conversion program's reader.
#include "env/convlink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convcore/convinfo.h"
#include "hvcommon/layfile.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "setup/laydef.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using editor::ConverterLink;

// One item of a test record: level, name, attribute letter, sign, length,
// elementary mark ('2' group), excluded mark.
struct Spec {
    int level;
    const char* name;
    char letter;
    char sign;
    int length;
    char elementary = '1';
    char excluded = '0';
    // 0 means that the digit count equals the length.
    int digits = 0;
};

// Gives each test a document whose analysis table is made by hand, with a scratch folder for the
// registry and the work files. Messages go to a scripted presenter, so a test can read which ones
// were shown.
class ConvLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("convlink");
        dir_ = scratch_->path();
        fs::create_directories(dir_ + "/reg");
        fs::create_directories(dir_ + "/work");
        // The registry must point into the scratch folder before SetLevel writes to it.
        plat::registry_set_folder(dir_ + "/reg");
        std::strcpy(doc_.Context()->workFolder, (dir_ + "/work").c_str());
        // The default level selects the newer layout dialect; tests of the older one call SetLevel
        // again.
        SetLevel("V3.0L40");
    }
    void TearDown() override {
        // The table is a member declared after the document and is destroyed before it, so the
        // document must let go of the pointer first.
        doc_.Context()->analysisTable = nullptr;
        // Detached before the scratch folder that holds the registry files is released.
        plat::registry_set_folder("");
        scratch_.reset();
    }
    // Stores the converter's level, or removes the value for a null pointer, which stands for an
    // installation without one.
    void SetLevel(const char* level) {
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                       "SOFTWARE\\Vantrel\\ORVANE\\KW-HALVEX_32", key),
                  0u);
        if (level)
            plat::reg_set_string(key, "VersionLevel", level);
        else
            plat::reg_delete_value(key, "VersionLevel");
    }
    // The record: items laid one after the other, groups covering the
    // elementary items that follow them.
    void Record(std::initializer_list<Spec> specs) {
        // Both vectors get their full size before addresses are taken. Growing them inside the
        // loop would leave the item and next pointers dangling.
        items_.assign(specs.size(), LGItem{});
        expanded_.assign(specs.size(), LGExpandedItem{});
        int offset = 0, n = 0;
        for (const Spec& s : specs) {
            LGItem& it = items_[n];
            it.itemNumber = n + 1;
            std::snprintf(it.name, sizeof it.name, "%s", s.name);
            it.nameLength = static_cast<int32_t>(std::strlen(s.name));
            it.level = static_cast<int16_t>(s.level);
            it.attribute = s.letter;
            it.sign = s.sign;
            it.elementary = s.elementary;
            it.excluded = s.excluded;
            it.length = s.length;
            // AMOUNT in the data layout test has 10 bytes but 9 digits, so it sets both; other
            // items leave digits at 0.
            it.digits = s.digits ? s.digits : s.length;
            it.offset = offset;
            LGExpandedItem& e = expanded_[n];
            e.itemNumber = n + 1;
            e.level = it.level;
            e.elementary = s.elementary;
            e.offset = offset;
            e.item = &it;
            // A group takes no space of its own and shares the offset of the item after it.
            // Excluded items do move the offset, since their bytes are still in the record.
            if (s.elementary != '2') offset += s.length;
            ++n;
        }
        for (int i = 0; i + 1 < n; ++i) {
            items_[i].next = &items_[i + 1];
            expanded_[i].next = &expanded_[i + 1];
        }
        // The first item stands for the record and gets the total length.
        items_[0].length = offset;
        // Starting from an empty layout also clears a selection left by an earlier Record call in
        // the same test.
        record_ = LGRecordLayout{};
        record_.items = items_.data();
        record_.expanded = expanded_.data();
        record_.itemCount = record_.expandedCount = n;
        record_.recordLength = offset;
        layouts_[0] = &record_;
        table_ = LGAnalysisTable{};
        table_.layoutCount = 1;
        table_.layouts = layouts_;
        doc_.Context()->analysisTable = &table_;
        doc_.Context()->recordLength = offset;
    }
    // The file's lines without their CR LF.
    static std::vector<std::string> Lines(const std::string& path) {
        // Binary mode keeps the CR, so the loop can check that each line ends in CR LF; getline
        // itself takes off only the LF.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Returns the numbers at the start of the messages shown so far and clears them, so the next
    // call sees only newer ones.
    std::vector<int> Shown() {
        std::vector<int> numbers;
        for (const auto& s : presenter_.shown()) numbers.push_back(std::atoi(s.text.c_str()));
        presenter_.clear();
        return numbers;
    }
    // Reads the layout file back with the common library's reader.
    tagLAYOUT ReadBack(const std::string& path) {
        // The caller frees the returned layout's items with HVFreeLayItems. A failed read is
        // recorded, but the test carries on.
        tagLAYOUT l{};
        EXPECT_EQ(HVReadSingleLayoutFile(nullptr, path.c_str(), &l), 0);
        return l;
    }
    ConverterLink Link(int format) {
        ConverterLink link;
        link.doc = &doc_;
        link.format = format;
        return link;
    }

    std::string dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    editor::CMainDoc doc_;
    std::vector<LGItem> items_;
    std::vector<LGExpandedItem> expanded_;
    LGRecordLayout record_{};
    LGRecordLayout* layouts_[1] = {};
    LGAnalysisTable table_{};
    plat::ScriptedMessagePresenter presenter_;
    // Must come after presenter_, whose address it takes; it is then also destroyed first.
    plat::ScopedMessagePresenter scoped_{&presenter_};
};

TEST(LayoutAttributes, MappingAndSignKinds) {
    // A row gives an item's letter, sign and default word, then the attribute and sign kind
    // expected. The letter A shows the effect of the default word: X with 1, C with 2. The letter
    // O shows that of the sign: kind 4 with S, 0 without. An unknown letter falls back to X.
    struct Case {
        char letter, sign;
        int defaultWord;
        char attribute;
        int signKind;
    } cases[] = {
        {'H', 'S', 1, '5', 1}, {'Y', ' ', 1, '5', 0}, {'I', ' ', 1, 'N', 0}, {'J', ' ', 2, 'C', 0},
        {'M', 'S', 1, 'Z', 2}, {'N', 'S', 1, 'Z', 1}, {'O', 'S', 1, 'Z', 4}, {'P', 'S', 1, 'Z', 5},
        {'Q', 'S', 1, 'Z', 1}, {'O', ' ', 1, 'Z', 0}, {'R', 'S', 1, 'P', 1}, {'W', ' ', 1, 'P', 0},
        {'S', 'S', 1, 'B', 1}, {'T', ' ', 1, 'B', 0}, {'X', ' ', 1, 'B', 0}, {'A', ' ', 1, 'X', 0},
        {'A', ' ', 2, 'C', 0}, {'G', ' ', 1, 'X', 0}, {'?', ' ', 1, 'X', 0},
    };
    for (const Case& c : cases) {
        const char a = editor::LayoutAttribute(c.letter, c.defaultWord);
        EXPECT_EQ(a, c.attribute) << c.letter;
        // X, N and C are character attributes, so the sign kind of those rows is not tested.
        if (a != 'X' && a != 'N' && a != 'C') {
            EXPECT_EQ(editor::LayoutSignKind(a, c.letter, c.sign), c.signKind) << c.letter;
        }
    }
}

TEST(LayoutAttributes, LevelsByFirstAppearance) {
    // A level gets the next free number when it first appears and keeps it: 1, 5 and 10 become 0,
    // 1 and 2, the second 5 is 1 again, and 3 becomes 3 although it is smaller than 5. The order
    // of the values plays no part.
    EXPECT_EQ(editor::LayoutLevels({1, 5, 10, 5, 3}), (std::vector<int16_t>{0, 1, 2, 1, 3}));
    EXPECT_EQ(editor::LayoutLevels({5, 10, 15, 10, 5}), (std::vector<int16_t>{0, 1, 2, 1, 0}));
}

TEST_F(ConvLinkTest, DataLayoutIsReadBackByTheCommonReader) {
    // The items lie at these offsets: KEY 0, AMOUNT 4, HIDDEN 14, FLAG 17. The record is 19 bytes
    // long.
    Record({{1, "REC", 'A', ' ', 0, '2'},
            {5, "KEY", 'A', ' ', 4},
            {5, "GRP", 'A', ' ', 0, '2'},
            {10, "AMOUNT", 'O', 'S', 10, '1', '0', 9},
            {10, "HIDDEN", 'A', ' ', 3, '1', '1'},
            {5, "FLAG", 'A', ' ', 2}});
    ConverterLink link = Link(HV_DTYPE_DATA);
    link.outputSelected = 1;
    ASSERT_EQ(editor::BuildLayoutFile(link), 1)
        << (presenter_.shown().empty() ? std::string() : presenter_.shown()[0].text);
    // BuildLayoutFile chooses the file name itself, in the document's work folder.
    EXPECT_EQ(fs::path(link.layoutPath).parent_path(), fs::path(dir_ + "/work"));
    EXPECT_EQ(fs::path(link.layoutPath).filename().string().substr(0, 3), "RDO");
    EXPECT_EQ(link.settings.layout.items, nullptr);  // freed
    const auto lines = Lines(link.layoutPath);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "LAYOUT-VER=5");
    EXPECT_TRUE(Has(lines, "RECORD-NAME=REC"));
    EXPECT_TRUE(Has(lines, "ITEM-COUNT=3"));

    tagLAYOUT l = ReadBack(link.layoutPath);
    EXPECT_EQ(editor::CheckLayoutDefinition(nullptr, &l, 0), 0);
    ASSERT_EQ(l.itemCount, 3);  // the groups, the record and the excluded item are absent
    EXPECT_STREQ(l.recordName, "REC");
    // Positions count from 1. On the input side FLAG is at 18, offset 17 plus 1, because HIDDEN
    // still occupies its 3 bytes there. The output closes the gap, so FLAG follows KEY and AMOUNT
    // at 1 + 4 + 10 = 15.
    const struct {
        const char* name;
        char attribute;
        int sign, inPosition, length, outPosition;
    } want[] = {
        {"KEY", 'X', 0, 1, 4, 1}, {"AMOUNT", 'Z', 4, 5, 10, 5}, {"FLAG", 'X', 0, 18, 2, 15}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(l.items[i].name, want[i].name);
        EXPECT_EQ(l.items[i].in.attribute, want[i].attribute) << i;
        EXPECT_EQ(l.items[i].in.sign, want[i].sign) << i;
        EXPECT_EQ(l.items[i].in.position, want[i].inPosition) << i;
        EXPECT_EQ(l.items[i].in.length, want[i].length) << i;
        EXPECT_EQ(l.items[i].out.position, want[i].outPosition) << i;
    }
    HVFreeLayItems(nullptr, &l);
}

TEST_F(ConvLinkTest, TheConverterLevelChoosesTheDialect) {
    Record({{1, "REC", 'A', ' ', 0, '2'}, {5, "NAME", 'A', ' ', 8}, {5, "QTY", 'N', 'S', 5}});
    // With default word 2 the character item NAME is expected as C on the input side instead of X.
    doc_.Context()->DefaultWord = 2;
    // V10.0L10 has to count as newer than V3.0L40, which a plain text comparison would get wrong
    // because '1' sorts before '3'. A missing level is treated like the older converter.
    struct Case {
        const char* level;
        const char* version;
        std::size_t fields;
    } cases[] = {{"V3.0L40", "5", 7}, {"V10.0L10", "5", 7}, {"V3.0L30", "3", 6}, {nullptr, "3", 6}};
    for (const Case& c : cases) {
        SetLevel(c.level);
        ConverterLink link = Link(HV_DTYPE_CSV);
        ASSERT_EQ(editor::BuildLayoutFile(link), 1) << (c.level ? c.level : "none");
        const auto lines = Lines(link.layoutPath);
        EXPECT_EQ(lines[0], std::string("LAYOUT-VER=") + c.version);
        // The two dialects may spell the value differently; either form is accepted here, and the
        // reader below must turn it into 1.
        EXPECT_TRUE(Has(lines, "IN-NULLEND=YES") || Has(lines, "IN-NULLEND=1"));
        for (const std::string& line : lines) {
            if (line.rfind("ITEM=", 0) != 0) continue;
            // A line of n fields has n - 1 commas, so version 5 lines have 6 and version 3 lines
            // have 5.
            EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')),
                      c.fields - 1)
                << line;
        }
        tagLAYOUT l = ReadBack(link.layoutPath);
        ASSERT_EQ(l.itemCount, 2);
        EXPECT_EQ(l.items[0].in.attribute, 'C');  // NULL embedded characters
        // Only the output side takes the CSV attributes, M for text and V for numbers; the input
        // side still describes the data record.
        EXPECT_EQ(l.items[0].out.attribute, 'M');
        EXPECT_EQ(l.items[0].out.quote, 1);
        EXPECT_EQ(l.items[1].out.attribute, 'V');
        EXPECT_EQ(l.items[1].out.sign, 1);
        EXPECT_EQ(l.inNullEnd, 1);
        EXPECT_EQ(l.outDataType, HV_DTYPE_CSV);
        HVFreeLayItems(nullptr, &l);
        fs::remove(link.layoutPath);
    }
    // The older converter knows no XML.
    SetLevel("V3.0L30");
    ConverterLink xml = Link(HV_DTYPE_XML);
    // The XML builder writes to the path its caller sets, whereas BuildLayoutFile makes up a name.
    xml.layoutPath = dir_ + "/new.lay";
    EXPECT_EQ(editor::BuildXmlLayoutFile(xml), 0);
    // The refusal must come before a file is created at the user's path.
    EXPECT_FALSE(fs::exists(dir_ + "/new.lay"));
    EXPECT_FALSE(presenter_.shown().empty());
}

TEST_F(ConvLinkTest, SelectionsAndTheItemLimit) {
    Record({{1, "REC", 'A', ' ', 0, '2'},
            {5, "A", 'A', ' ', 2, '1', '1'},
            {5, "B", 'A', ' ', 2},
            {5, "C", 'A', ' ', 2}});
    // The numbers count from REC as 1, so 2 is A and 4 is C. A carries the excluded mark, yet
    // naming it in the selection brings it in.
    std::vector<int32_t> chosen = {2, 4};  // an excluded item too
    record_.selected = chosen.data();
    record_.selectedCount = 2;
    ConverterLink link = Link(HV_DTYPE_DATA);
    ASSERT_EQ(editor::BuildLayoutFile(link), 1);
    tagLAYOUT l = ReadBack(link.layoutPath);
    ASSERT_EQ(l.itemCount, 2);
    EXPECT_STREQ(l.items[0].name, "A");
    EXPECT_STREQ(l.items[1].name, "C");
    HVFreeLayItems(nullptr, &l);

    // The same item 3001 times: the limit applies to the number of entries, not to how many
    // different items they name.
    std::vector<int32_t> many(3001, 3);
    record_.selected = many.data();
    record_.selectedCount = 3001;
    ConverterLink refused = Link(HV_DTYPE_DATA);
    EXPECT_EQ(editor::BuildLayoutFile(refused), 0);
    EXPECT_EQ(Shown(), std::vector<int>{49007});
    // The refused build must leave no layout file behind.
    EXPECT_FALSE(fs::exists(refused.layoutPath));
}

// A selection names items by their numbers, which carry on from the layouts
// before and have gaps where items were left out; a selection made on the
// expanded list names the occurrences' numbers.
TEST_F(ConvLinkTest, SelectionsNameItemsByNumberNotByPlace) {
    // The rows are chosen so that reading a number as a place would fail. In the first, 12 and 14
    // lie beyond the four items. In the second, place 4 would be C, but number 4 is B. In the
    // third, 3 and 4 are numbers of the expanded list, where B and C are third and fourth, while
    // the items themselves are numbered 4 and 5.
    struct Row {
        std::vector<int32_t> numbers;  // of REC, A, B, C
        std::vector<int32_t> chosen;
        int expandedSelected;
        const char* names;
    } rows[] = {
        {{11, 12, 13, 14}, {12, 14}, 0, "A,C"},  // a second record layout
        {{1, 2, 4, 5}, {4, 5}, 0, "B,C"},        // item 3 was left out
        {{1, 2, 4, 5}, {3, 4}, 1, "B,C"},        // the occurrences' own numbers
    };
    for (const Row& row : rows) {
        Record({{1, "REC", 'A', ' ', 0, '2'},
                {5, "A", 'A', ' ', 2},
                {5, "B", 'A', ' ', 2},
                {5, "C", 'A', ' ', 2}});
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // Record numbers the items from 1, so the row's numbers are put in afterwards. The
            // expanded entries keep 1 to 4 only when the selection refers to them.
            items_[i].itemNumber = row.numbers[i];
            expanded_[i].itemNumber = row.expandedSelected ? static_cast<int32_t>(i + 1)
                                                           : row.numbers[i];
        }
        // The layout takes a pointer to changeable numbers, and the row is const, so a local copy
        // is used.
        std::vector<int32_t> chosen = row.chosen;
        record_.selected = chosen.data();
        record_.selectedCount = static_cast<int32_t>(chosen.size());
        record_.expandedSelected = row.expandedSelected;
        ConverterLink link = Link(HV_DTYPE_DATA);
        ASSERT_EQ(editor::BuildLayoutFile(link), 1) << row.names;
        tagLAYOUT l = ReadBack(link.layoutPath);
        std::string names;
        // Joins the names with commas, so a wrong item, a missing one and a wrong order all show
        // in one comparison.
        for (int i = 0; i < l.itemCount; ++i) names += (i ? "," : "") + std::string(l.items[i].name);
        EXPECT_EQ(names, row.names);
        HVFreeLayItems(nullptr, &l);
    }
}

TEST_F(ConvLinkTest, XmlLayoutKeepsGroupsAndNumbersTheLevels) {
    // HEAD and BODY are groups that the data layout would leave out; in the XML layout they stay,
    // because they carry the nesting.
    Record({{1, "REC", 'A', ' ', 0, '2'},
            {5, "HEAD", 'A', ' ', 0, '2'},
            {10, "CODE", 'A', ' ', 3},
            {5, "BODY", 'A', ' ', 0, '2'},
            {10, "TAIL", 'N', ' ', 4}});
    // COBOL levels 01 (left out), 05, 10, 05, 10 -> 0, 1, 0, 1.
    ConverterLink link = Link(HV_DTYPE_XML);
    link.layoutPath = dir_ + "/new.lay";
    ASSERT_EQ(editor::BuildXmlLayoutFile(link), 1)
        << (presenter_.shown().empty() ? std::string() : presenter_.shown()[0].text);
    tagLAYOUT l = ReadBack(link.layoutPath);
    EXPECT_EQ(editor::CheckLayoutDefinition(nullptr, &l, 0), 0);
    // Two groups and two elementary items remain; the record item REC is left out.
    ASSERT_EQ(l.itemCount, 4);
    const int levels[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.items[i].level, levels[i]) << i;
    // A group: a repetition line of count 1 without attribute.
    EXPECT_EQ(l.items[0].repetitions, 1);
    // A blank and a zero byte both count as no attribute.
    EXPECT_TRUE(l.items[0].in.attribute == ' ' || l.items[0].in.attribute == 0);
    // For an export the data record is the input, so CODE is X there and M on the XML side.
    EXPECT_EQ(l.items[1].in.attribute, 'X');
    EXPECT_EQ(l.items[1].out.attribute, 'M');
    EXPECT_EQ(l.items[3].out.attribute, 'V');
    EXPECT_EQ(l.outDataType, HV_DTYPE_XML);
    HVFreeLayItems(nullptr, &l);

    // An import: the XML side is the input.
    link = Link(HV_DTYPE_XML);
    link.import = 1;
    link.layoutPath = dir_ + "/in.lay";
    ASSERT_EQ(editor::BuildXmlLayoutFile(link), 1);
    l = ReadBack(link.layoutPath);
    EXPECT_EQ(l.inDataType, HV_DTYPE_XML);
    // The same item as in the export, with the attributes of the two sides exchanged.
    EXPECT_EQ(l.items[1].in.attribute, 'M');
    EXPECT_EQ(l.items[1].out.attribute, 'X');
    HVFreeLayItems(nullptr, &l);

    // A record without items of its own.
    Record({{1, "REC", 'A', ' ', 4}});
    link = Link(HV_DTYPE_XML);
    link.layoutPath = dir_ + "/none.lay";
    EXPECT_EQ(editor::BuildXmlLayoutFile(link), 0);
    EXPECT_EQ(Shown(), std::vector<int>{49032});
    EXPECT_FALSE(fs::exists(dir_ + "/none.lay"));
}

TEST_F(ConvLinkTest, ConversionFileIsReadBackByTheConvertersReader) {
    Record({{1, "REC", 'A', ' ', 0, '2'}, {5, "NAME", 'A', ' ', 8}});
    // Code mode 3 is the one where the byte order matters: endian 1 gives UCS and 0 gives UCSB.
    // The codeLine column is the text in the file and the code column is what the reader must make
    // of it.
    struct Case {
        int inCode, endian, format;
        const char* codeLine;
        int code;
    } cases[] = {{0, 0, HV_DTYPE_CSV, "IN-CODE=SJIS", HV_CODE_SJIS},
                 {2, 0, HV_DTYPE_DATA, "IN-CODE=KVF", HV_CODE_KVF},
                 {3, 1, HV_DTYPE_CSV, "IN-CODE=UCS", HV_CODE_UCS},
                 {3, 0, HV_DTYPE_XML, "IN-CODE=UCSB", HV_CODE_UCSB}};
    for (const Case& c : cases) {
        doc_.Context()->InCodeMode = c.inCode;
        doc_.Context()->Ucs2EndianMode = c.endian;
        ConverterLink link = Link(c.format);
        ASSERT_EQ(editor::BuildLayoutFile(link), 1);
        // The layout has to be built first, because the conversion file names it in its
        // LAYOUT-FILE line.
        ASSERT_EQ(editor::CreateConversionFile(link, dir_ + "/work/local.dat"), 1);
        const auto lines = Lines(link.conversionPath);
        EXPECT_EQ(lines[0], "[COMMON-DEF]");
        EXPECT_EQ(lines[1], "CONTROL-VER=2");
        EXPECT_TRUE(Has(lines, c.codeLine)) << c.codeLine;
        EXPECT_TRUE(Has(lines, "LAYOUT-FILE=" + link.layoutPath));
        EXPECT_TRUE(Has(lines, "AMEND1=0000"));
        // The length comes from the context: NAME is the only item with bytes of its own, 8 of
        // them.
        EXPECT_TRUE(Has(lines, "IN-RECL=8"));
        EXPECT_TRUE(Has(lines, "OUT-FTYPE=BINARY"));
        // The CSV settings are expected for XML output as well and are absent only when the output
        // is plain data.
        const char* csv[] = {"OUT-CSV-DLMT=00", "OUT-CSV-QUOT=00", "OUT-CSV-NULL=NULL",
                             "OUT-CSV-LABEL=NO"};
        for (const char* line : csv) EXPECT_EQ(Has(lines, line), c.format != HV_DTYPE_DATA) << line;
        EXPECT_EQ(lines.back(), "OUT-XML-DTEMP=NO");

        HVConvInfo job{};
        // Reading the file with the converter's own reader shows that the lines mean to it what
        // the editor intended, beyond the text comparison above.
        ASSERT_EQ(HVReadConvFile(nullptr, link.conversionPath.c_str(), &job), 0) << c.codeLine;
        EXPECT_EQ(job.in.code, c.code);
        EXPECT_STREQ(job.in.fileName, (dir_ + "/work/local.dat").c_str());
        EXPECT_EQ(job.in.recordLength, 8);
        // In an export the input is the data record whatever the format, and the format asked for
        // appears on the output side.
        EXPECT_EQ(job.in.dataType, HV_DTYPE_DATA);
        EXPECT_EQ(job.out.dataType, c.format);
        EXPECT_STREQ(job.layoutFile, link.layoutPath.c_str());
        HVFreeConvInfo(&job);
    }
}

TEST_F(ConvLinkTest, ConversionFileFieldsAsTheReaderTakesThem) {
    // Filled by hand rather than by CreateConversionFile, to reach fields that the builder tests
    // do not set. Starting from zero leaves the others unset.
    editor::ConvSettings s{};
    s.codeMode = 1;
    s.errMax = 5;
    s.nonStop = 1;
    // The bytes are written as hex digits in order, giving AMEND1=12AB.
    s.amend1[0] = 0x12;
    s.amend1[1] = 0xAB;
    std::strcpy(s.layoutFile, "job.lay");
    std::strcpy(s.in.iconvKey, "sjisms");
    std::strcpy(s.in.fileName, "in.dat");
    s.in.recordLength = 20;
    s.out.dataType = HV_DTYPE_CSV;
    // The separator and the quote appear as hex codes, 2C and 22; quoteDoubling adds the D after
    // the quote.
    s.out.csvSeparator = ',';
    s.out.csvQuote = '"';
    s.out.quoteDoubling = 1;
    s.out.csvLabel = 1;
    std::strcpy(s.out.fileName, "out.dat");
    s.out.fileType = 3;
    // A key lists its positions, then its lengths, then whether duplicates are allowed. The file
    // pairs them: positions 1 and 9 with lengths 4 and 2 become 1;4;9;2;DUP, and the second key
    // becomes 5;3;UNQ.
    s.out.keys[0] = {{1, 9}, {4, 2}, 1};
    s.out.keys[1] = {{5}, {3}, 0};
    // An extension with a file name but no entries: the count line says 0 and no EXT-INFO line may
    // follow. The settings hold only its address, so it must live until the last write.
    editor::ConvExtension none;
    none.fileName = "ext.txt";
    s.extension = &none;
    const std::string path = dir_ + "/job.cif";
    ASSERT_EQ(editor::WriteConversionFile(nullptr, path.c_str(), &s), 0);
    const auto lines = Lines(path);
    for (const char* line :
         {"CONTROL-VER=2", "CODECV-MODE=TRANZO", "FILECV-MODE=DATA", "LAYOUT-FILE=job.lay",
          "ERR-MAX=5,NONSTOP", "AMEND1=12AB", "IN-ICONVKEY=sjisms", "OUT-CSV-DLMT=2C",
          "OUT-CSV-QUOT=22,D", "OUT-CSV-LABEL=YES", "OUT-FTYPE=Marvolt,IDX,1;4;9;2;DUP,5;3;UNQ",
          "EXT-DATA-CNT=0", "EXT-FNAME=ext.txt", "EXT-OUT-FLAG=0"})
        EXPECT_TRUE(Has(lines, line)) << line;
    // rfind from position 0 finds the text only at the start of the line, so this says that no
    // line begins with it.
    for (const std::string& line : lines) EXPECT_NE(line.rfind("EXT-INFO", 0), 0u) << line;

    // Text mode: its word, and no layout file.
    s.fileMode = 1;
    // Writes over the same path, so the lines read next also show that nothing of the first file
    // is left.
    ASSERT_EQ(editor::WriteConversionFile(nullptr, path.c_str(), &s), 0);
    const auto text = Lines(path);
    EXPECT_TRUE(Has(text, "FILECV-MODE=TEXT"));
    for (const std::string& line : text) EXPECT_NE(line.rfind("LAYOUT-FILE", 0), 0u) << line;
    HVConvInfo job{};
    ASSERT_EQ(HVReadConvFile(nullptr, path.c_str(), &job), 0);
    // The words TEXT and TRANZO must come back as the numbers that were written, 1 in both cases.
    EXPECT_EQ(job.fileMode, 1);
    EXPECT_EQ(job.codeMode, 1);
    HVFreeConvInfo(&job);
}

}  // namespace
