// The XML input library over small files through the registered DOM server:
// records, values from elements and attributes, repeated groups, the flags,
// the error codes and the message texts.
#include "convxml/convxml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/com/registration.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/common_test.h"

namespace {

using EntryFn = plat::HRESULT (*)();

std::string Crlf(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Item lines: an element, an attribute, an empty element, an unmapped item,
// a group line with its repetitions.
std::string Element(int level, const std::string& name) {
    return std::to_string(level) + ";" + name + ",M;;0;0;0;0;,X;;1;4;0;0;,;;;;,;,,";
}
std::string Attribute(int level, const std::string& name) {
    return Element(level, name) + "A";
}
std::string Empty(int level, const std::string& name) {
    return Element(level, name) + "E";
}
std::string Unmapped(int level, const std::string& name) {
    return Element(level, name) + "N";
}
std::string Group(int level, const std::string& name, int repetitions) {
    return std::to_string(level) + ";" + name + ";" + std::to_string(repetitions) + ",,,,,,";
}

std::string Layout(const std::vector<std::string>& items, const std::string& inType = "XML") {
    std::string s = "LAYOUT-VER=7\nLAYOUT-NAME=ROOT\nRECORD-NAME=R\nIN-DTYPE=" + inType +
                    "\nOUT-DTYPE=CSV\nIN-RECLENG=0\nOUT-RECLENG=0\n"
                    "LAYOUT-COUNT=1\nMLAYOUT-NAME=ONE\nCOMP-CONDITION=NONE\nCOMP-MIN=\n"
                    "COMP-MAX=\nMIN-RECLENG=0\nMOUT-RECLENG=0\nITEM-COUNT=" +
                    std::to_string(items.size()) + "\n";
    for (const auto& item : items) s += "ITEM=" + item + "\n";
    return Crlf(s);
}

class XmlInputTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        CommonTest::SetUp();
        Register();
        InitXmlIO(1, 0);
    }
    void TearDown() override {
        plat::fault::clear();
        CloseXML();
        FreeMemory(records_);
        records_ = nullptr;
        CommonTest::TearDown();
    }
    // The server, registered in this test's registry.
    static void Register() {
        static plat::Module server;
        if (!server.is_loaded()) {
            ASSERT_TRUE(server.load(plat::program_folder() + "/domcom2.so"));
        }
        ASSERT_EQ(server.entry<EntryFn>("DllRegisterServer")(), plat::S_OK);
    }
    // Reads the layout and opens the XML text; the result of OpenXML.
    int Open(const std::vector<std::string>& items, const std::string& xml) {
        WriteFile("job.lay", Layout(items));
        WriteFile("in.xml", xml);
        EXPECT_EQ(ReadLayoutFile(Path("job.lay").c_str()), 0);
        return OpenXML(Path("in.xml").c_str(), &encoding_, &records_, &count_);
    }
    // "NAME:status:kind:value" for every entry of a record.
    std::vector<std::string> Values(int32_t record) {
        std::vector<std::string> out;
        EXPECT_EQ(GetRecordTagData(records_, record), 0);
        for (int32_t i = 0; i < count_; ++i) {
            const XmlItemValue& v = records_[i];
            std::string text = v.value ? std::string(v.value, static_cast<size_t>(v.length)) : "";
            out.push_back(std::string(v.name) + ":" + std::to_string(v.status) + ":" +
                          std::to_string(v.valueKind) + ":" + text);
        }
        return out;
    }

    XmlItemValue* records_ = nullptr;
    int32_t count_ = 0;
    int32_t encoding_ = -1;
};

using Strings = std::vector<std::string>;

TEST_F(XmlInputTest, RecordsAreTheRootOrItsChildrenOfTheRecordName) {
    // The root named like the record is the one record; its first entry is
    // the whole root's text, the record entry of the layout is not used.
    ASSERT_EQ(Open({Element(0, "A"), Element(0, "B")}, "<R>x<A>1</A><B/><!--c--></R>"), 1);
    EXPECT_EQ(count_, 3);
    EXPECT_EQ(encoding_, 1);
    EXPECT_EQ(Values(1), (Strings{"R:0:0:x1", "A:0:0:1", "B:2:-1:"}));
    CloseXML();
    FreeMemory(records_);
    records_ = nullptr;

    // Three record elements among other children; a fourth number finds none.
    ASSERT_EQ(Open({Element(0, "A")},
                   "<ROOT><R><A>1</A></R><X><A>9</A></X><R><A>2</A></R><R>t<A>3</A></R></ROOT>"),
              3);
    EXPECT_EQ(Values(1), (Strings{"R:0:0:1", "A:0:0:1"}));
    EXPECT_EQ(Values(3), (Strings{"R:0:0:t3", "A:0:0:3"}));
    EXPECT_EQ(Values(4), (Strings{"R:1:-1:", "A:1:-1:"}));
    EXPECT_EQ(Values(2), (Strings{"R:0:0:2", "A:0:0:2"}));
}

TEST_F(XmlInputTest, AttributesComeFromTheEnclosingElement) {
    // Before and after the group's elements alike; missing or empty gives status 2.
    ASSERT_EQ(Open({Group(0, "G", 1), Attribute(1, "id"), Element(1, "V"), Attribute(1, "k"),
                    Attribute(0, "top")},
                   "<ROOT><R top=\"T\"><G id=\"7\" k=\"q\"><V k=\"no\">v</V></G></R>"
                   "<R><G k=\"\"><V>w</V></G></R></ROOT>"),
              2);
    EXPECT_EQ(Values(1),
              (Strings{"R:0:0:v", "G:0:0:v", "id:0:1:7", "V:0:0:v", "k:0:1:q", "top:0:1:T"}));
    EXPECT_EQ(Values(2),
              (Strings{"R:0:0:w", "G:0:0:w", "id:2:-1:", "V:0:0:w", "k:2:-1:", "top:2:-1:"}));
}

TEST_F(XmlInputTest, RepeatedGroupsGiveEveryOccurrence) {
    // Three occurrences of which the file has two; a repeated group inside.
    ASSERT_EQ(Open({Element(0, "H"), Group(0, "G", 3), Element(1, "V"), Group(1, "S", 2),
                    Element(2, "W"), Element(0, "T")},
                   "<ROOT><R><H>h</H><G><V>a</V><S><W>1</W></S><S><W>2</W></S></G>"
                   "<G><V>b</V><S><W>3</W></S></G><T>t</T></R></ROOT>"),
              1);
    EXPECT_EQ(count_, 1 + 1 + 3 * (1 + 1 + 2 * 2) + 1);
    EXPECT_EQ(Values(1),
              (Strings{"R:0:0:ha12b3t", "H:0:0:h", "G:0:0:a12", "V:0:0:a", "S:0:0:1", "W:0:0:1",
                       "S:0:0:2",       "W:0:0:2", "G:0:0:b3",  "V:0:0:b", "S:0:0:3", "W:0:0:3",
                       "S:1:-1:",       "W:1:-1:", "G:1:-1:",   "V:1:-1:", "S:1:-1:", "W:1:-1:",
                       "S:1:-1:",       "W:1:-1:", "T:0:0:t"}));
}

// An unnamed (N) repetition line: its items repeat inside the record, and
// occurrence n of each is the n-th child of its name.
TEST_F(XmlInputTest, ItemsOfAnUnnamedRepetitionRepeatInTheEnclosingElement) {
    ASSERT_EQ(Open({Group(0, "P", 2) + "N", Element(1, "K"), Element(1, "V"), Element(0, "T")},
                   "<ROOT><R><K>a</K><V>1</V><K>b</K><V>2</V><T>t</T></R></ROOT>"),
              1);
    EXPECT_EQ(count_, 1 + 1 + 2 * 2 + 1);
    EXPECT_EQ(Values(1), (Strings{"R:0:0:a1b2t", "P:1:-1:", "K:0:0:a", "V:0:0:1", "K:0:0:b",
                                  "V:0:0:2", "T:0:0:t"}));
}

// A value is never more than the engine can take: a text of 300,000
// characters gives its first 131,068 (the longest value, 65,534 bytes, twice).
TEST_F(XmlInputTest, LongTextsAreCutToTheLongestValue) {
    std::string text(300000, 'x');
    for (size_t k = 0; k < text.size(); k += 1000) text[k] = static_cast<char>('a' + k / 1000 % 26);
    ASSERT_EQ(Open({Element(0, "A")}, "<ROOT><R><A>" + text + "</A></R></ROOT>"), 1);
    ASSERT_EQ(GetRecordTagData(records_, 1), 0);
    ASSERT_EQ(records_[1].length, 131068);
    EXPECT_EQ(std::string(records_[1].value, 131068), text.substr(0, 131068));
}

// Two items whose texts pass the longest value together but not alone: the
// record's value is cut, each item's is whole.
TEST_F(XmlInputTest, ItemsKeepTheirWholeTextsWhenTheRecordsValueIsCut) {
    const std::string a(100000, 'a'), b(100000, 'b');
    ASSERT_EQ(Open({Element(0, "A"), Element(0, "B")},
                   "<ROOT><R><A>" + a + "</A>-<B>" + b + "</B></R></ROOT>"),
              1);
    ASSERT_EQ(GetRecordTagData(records_, 1), 0);
    ASSERT_EQ(records_[0].length, 131068);
    EXPECT_EQ(std::string(records_[0].value, 131068), (a + "-" + b).substr(0, 131068));
    ASSERT_EQ(records_[1].length, 100000);
    EXPECT_EQ(std::string(records_[1].value, 100000), a);
    ASSERT_EQ(records_[2].length, 100000);
    EXPECT_EQ(std::string(records_[2].value, 100000), b);
}

// UTF-8 text: what strict Shift_JIS decoders give for CP932's wave dash,
// minus, cent, pound, not and double bar is read as those CP932 characters;
// a character CP932 has not becomes "?" and is reported with its offset.
TEST_F(XmlInputTest, Utf8TextInTheProgramsCode) {
    ASSERT_EQ(Open({Element(0, "A"), Element(0, "B")},
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><R>"
                   "<A>\xE3\x80\x9C\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\xE2\x80\x96</A>"
                   "<B>x\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80</B></R></ROOT>"),
              1);
    EXPECT_EQ(
        Values(1),
        (Strings{"R:0:0:\x81\x60\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x61x?\x82\xA0?",
                 "A:0:0:\x81\x60\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x61", "B:0:0:x?\x82\xA0?"}));
    EXPECT_EQ(GetUnconvertedChars(records_, 1, nullptr, 0), 0);
    int32_t offsets[4] = {};
    ASSERT_EQ(GetUnconvertedChars(records_, 2, offsets, 4), 2);
    EXPECT_EQ(offsets[0], 1);
    EXPECT_EQ(offsets[1], 4);
}

// Every character whose value bytes do not say what the document held is
// listed with its place in the value and in the text as UTF-8: "?" for one
// CP932 has not (GetUnconvertedChar), the CP932 form of one it holds only as
// another (GetMappedChar: ¢ as ￠, whose bytes read back as three UTF-8 bytes).
TEST_F(XmlInputTest, CharactersHeldAsAnotherAreListedWithTheirPlaces) {
    // "value offset@text offset:UTF-8 bytes" of each listed character.
    auto list = [this](decltype(&GetMappedChar) get) {
        std::string out;
        XmlUnconvertedChar c{};
        for (int32_t k = 0; get(records_, 1, k, &c) == 0; ++k) {
            out += (out.empty() ? "" : " ") + std::to_string(c.offset) + "@" +
                   std::to_string(c.sourceOffset) + ":";
            for (int32_t b = 0; b < c.byteCount; ++b) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", c.bytes[b]);
                out += hex;
            }
        }
        return out;
    };
    const struct {
        const char* text;
        const char* mapped;
        const char* unconverted;
    } cases[] = {
        {"a\xC2\xA2", "1@1:C2A2", ""},
        {"\xC2\xA2\xC2\xA3\xC2\xAC", "0@0:C2A2 2@2:C2A3 4@4:C2AC", ""},
        {"\xEF\xBF\xA0x", "", ""},  // ￠ itself reads back as it is
        {"\xE3\x80\x9C\xE2\x88\x92\xE2\x80\x96", "0@0:E3809C 2@3:E28892 4@6:E28096", ""},
        {"\xC2\xA2\xE2\x82\xAC\xC2\xAC", "0@0:C2A2 3@5:C2AC", "2@2:E282AC"},
        {"\xE6\x97\xA5\xF0\x9F\x98\x80\xC2\xA3", "3@7:C2A3", "2@3:F09F9880"},
        {"plain \xE6\x97\xA5", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Open({Element(0, "A")}, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                      "<ROOT><R><A>") +
                                              c.text + "</A></R></ROOT>"),
                  1);
        Values(1);
        EXPECT_EQ(list(GetMappedChar), c.mapped);
        EXPECT_EQ(list(GetUnconvertedChar), c.unconverted);
        CloseXML();
        FreeMemory(records_);
        records_ = nullptr;
    }
    // Nothing for an entry or array that is not there.
    EXPECT_EQ(GetMappedChar(records_, 1, 0, nullptr), -1);
}

TEST_F(XmlInputTest, TextIsTheDataOfDescendantTextNodesOnly) {
    ASSERT_EQ(Open({Element(0, "A"), Element(0, "B"), Element(0, "C"), Empty(0, "E")},
                   "<!DOCTYPE R [<!ENTITY e \"ent\">]>"
                   "<R><A><![CDATA[x]]></A><B>a&amp;b<!--c--><?p i?>&#x41;<i>in<![CDATA[no]]>"
                   "</i>&e;</B><C>  </C><E>ignored</E></R>"),
              1);
    EXPECT_EQ(Values(1), (Strings{"R:0:0:a&bAinent  ignored", "A:2:-1:", "B:0:0:a&bAinent",
                                  "C:0:0:  ", "E:2:2:"}));
}

// A data file is record data: no file its DOCTYPE names is read, neither an
// external entity (by a file: address or a relative name) nor an external DTD
// subset; each reference to such an entity is named once per record.
TEST_F(XmlInputTest, ExternalEntitiesAreNeverReadAndAreNamedPerRecord) {
    WriteFile("secret.txt", "SECRET");
    WriteFile("ext.dtd", "<!ENTITY leak SYSTEM \"secret.txt\"><!ENTITY inner \"from-dtd\">");
    const std::string url = "file://" + Path("secret.txt");
    ASSERT_EQ(Open({Element(0, "A"), Element(0, "B")},
                   "<!DOCTYPE ROOT SYSTEM \"ext.dtd\" [<!ENTITY f SYSTEM \"" + url +
                       "\"><!ENTITY rel SYSTEM \"secret.txt\"><!ENTITY ok \"fine\">"
                       "<!ENTITY none \"\">]>"
                       "<ROOT><R><A>1&f;&ok;&none;</A><B>&rel;&f;</B></R>"
                       "<R><A>2&leak;</A><B>&ok;</B></R><R><A>3</A></R></ROOT>"),
              3);
    auto unread = [] {
        std::string names;
        char name[8];
        for (int32_t k = 0; GetUnreadEntity(k, name, sizeof name) == 0; ++k)
            names += std::string(name) + ";";
        return names;
    };
    EXPECT_EQ(Values(1), (Strings{"R:0:0:1fine", "A:0:0:1fine", "B:2:-1:"}));
    EXPECT_EQ(unread(), "f;rel;");
    EXPECT_EQ(Values(2), (Strings{"R:0:0:2fine", "A:0:0:2", "B:0:0:fine"}));
    EXPECT_EQ(unread(), "leak;");
    EXPECT_EQ(Values(3), (Strings{"R:0:0:3", "A:0:0:3", "B:1:-1:"}));
    EXPECT_EQ(unread(), "");
    // A name is cut to the buffer.
    Values(1);
    char two[2];
    ASSERT_EQ(GetUnreadEntity(1, two, sizeof two), 0);
    EXPECT_STREQ(two, "r");
    EXPECT_EQ(GetUnreadEntity(2, two, sizeof two), -1);
}

TEST_F(XmlInputTest, FlagsForWideTextAndUnmappedItems) {
    const Strings items = {Element(0, "A"), Unmapped(0, "N"), Element(0, "K")};
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><R><A>AB</A><N>n</N>"
        "<K>\x93\xFA\x96\x7B</K></R>";
    ASSERT_EQ(Open(items, xml), 1);
    EXPECT_EQ(encoding_, 5);
    EXPECT_EQ(Values(1), (Strings{"R:0:0:ABn\x93\xFA\x96\x7B", "A:0:0:AB",
                                  "N:1:-1:", "K:0:0:\x93\xFA\x96\x7B"}));
    CloseXML();
    FreeMemory(records_);
    records_ = nullptr;

    EXPECT_EQ(InitXmlIO(0, 1), 0);
    ASSERT_EQ(Open(items, xml), 1);
    ASSERT_EQ(count_, 3);
    ASSERT_EQ(GetRecordTagData(records_, 1), 0);
    EXPECT_EQ(records_[1].length, 4);
    EXPECT_EQ(std::string(records_[1].value, 5), std::string("A\0B\0\0", 5));
    EXPECT_STREQ(records_[2].name, "K");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(records_[2].value),
                             static_cast<size_t>(records_[2].length) / 2),
              u"\u65E5\u672C");
}

// An unmapped item's value is the text its element holds itself after the
// child element of the item before it (or at its start): only whitespace
// there, or another element first, gives none; two in a row find one text.
TEST_F(XmlInputTest, UnmappedItemsTakeTheirElementsOwnTextAtTheirPlace) {
    ASSERT_EQ(Open({Unmapped(0, "N0"), Element(0, "A"), Unmapped(0, "N1"), Unmapped(0, "N2"),
                    Group(0, "G", 1), Unmapped(1, "GN"), Element(1, "V"), Unmapped(1, "GW"),
                    Element(0, "K"), Unmapped(0, "N3")},
                   "<ROOT><R> \n <A>1</A>x&amp;<!--c-->y<G>g<V>v</V>\n</G><K>k</K></R>"
                   "<R>s<A>2</A><N1>no</N1><K>k</K>z</R></ROOT>"),
              2);
    EXPECT_EQ(Values(1), (Strings{"R:0:0: \n 1x&ygv\nk", "N0:1:-1:", "A:0:0:1", "N1:0:0:x&y",
                                  "N2:1:-1:", "G:0:0:gv\n", "GN:0:0:g", "V:0:0:v", "GW:1:-1:",
                                  "K:0:0:k", "N3:1:-1:"}));
    EXPECT_EQ(Values(2), (Strings{"R:0:0:s2nokz", "N0:0:0:s", "A:0:0:2", "N1:1:-1:", "N2:1:-1:",
                                  "G:1:-1:", "GN:1:-1:", "V:1:-1:", "GW:1:-1:", "K:0:0:k",
                                  "N3:0:0:z"}));
}

TEST_F(XmlInputTest, PathAsDeepAsTheLayout) {
    // Items at every level under the record: the path holds them all.
    Strings items;
    std::string open, close;
    for (int level = 0; level < 7; ++level) {
        const std::string name = "G" + std::to_string(level);
        items.push_back(Group(level, name, 1));
        open += "<" + name + ">";
        close = "</" + name + ">" + close;
    }
    items.push_back(Element(7, "D"));
    items.push_back(Element(0, "Z"));
    ASSERT_EQ(Open(items, "<ROOT><R>" + open + "<D>deep</D>" + close + "<Z>z</Z></R></ROOT>"), 1);
    const Strings v = Values(1);
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[1], "G0:0:0:deep");
    EXPECT_EQ(v[8], "D:0:0:deep");
    EXPECT_EQ(v[9], "Z:0:0:z");
}

TEST_F(XmlInputTest, StateErrors) {
    WriteFile("job.lay", Layout({Element(0, "A")}));
    ASSERT_EQ(ReadLayoutFile(Path("job.lay").c_str()), 0);
    EXPECT_EQ(ReadLayoutFile(Path("job.lay").c_str()), -22);
    WriteFile("in.xml", "<ROOT><R><A>1</A></R></ROOT>");
    ASSERT_EQ(OpenXML(Path("in.xml").c_str(), &encoding_, &records_, &count_), 1);
    XmlItemValue* again = nullptr;
    EXPECT_EQ(OpenXML(Path("in.xml").c_str(), &encoding_, &records_, &count_), -23);
    EXPECT_EQ(OpenXML(Path("in.xml").c_str(), &encoding_, &again, &count_), -23);
    EXPECT_EQ(again, nullptr);
    // The data file stays held until CloseXML.
    plat::File writer;
    EXPECT_FALSE(writer.open(Path("in.xml"), plat::Access::kWrite, plat::Share::kDenyNone,
                             plat::Disposition::kOpenExisting));
    CloseXML();
    EXPECT_TRUE(writer.open(Path("in.xml"), plat::Access::kWrite, plat::Share::kDenyNone,
                            plat::Disposition::kOpenExisting));
    writer.close();
    FreeMemory(records_);
    records_ = nullptr;

    // Layout refusals.
    WriteFile("data.lay", Layout({"0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,"}, "DATA"));
    EXPECT_EQ(ReadLayoutFile(Path("data.lay").c_str()), -38);
    WriteFile("bad.lay", "LAYOUT-VER=7\r\nITEM-COUNT=x\r\n");
    EXPECT_EQ(ReadLayoutFile(Path("bad.lay").c_str()), -37);
}

TEST_F(XmlInputTest, DocumentErrors) {
    struct Case {
        const char* xml;
        int code;
    };
    const Case cases[] = {
        {"<ROOT/>", -60},
        {"<ROOT><X/></ROOT>", -63},
        {"<ROOT><R><A>1</A></R>", -61},
        {"<ROOT><R></ROOT>", -61},
        {"", -61},
        {"<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;"
         "&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;"
         "&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;"
         "&g;&g;&g;&g;&g;&g;&g;&g;\">]><R><A>&h;</A></R>",
         -61},
        {nullptr, -61},  // nested too deep, built below
    };
    for (const Case& c : cases) {
        std::string xml = c.xml ? c.xml : "";
        if (!c.xml) {
            for (int i = 0; i < 100000; ++i) xml += "<R>";
            for (int i = 0; i < 100000; ++i) xml += "</R>";
        }
        SCOPED_TRACE(xml.substr(0, 60));
        EXPECT_EQ(Open({Element(0, "A")}, xml), c.code);
        EXPECT_EQ(records_, nullptr);
        FreeMemory(records_);
    }
}

TEST_F(XmlInputTest, OpenFailuresByCause) {
    WriteFile("job.lay", Layout({Element(0, "A")}));
    WriteFile("in.xml", "<R><A>1</A></R>");
    struct Case {
        uint32_t error;
        int layout;
        int xml;
    };
    const Case cases[] = {{112, -24, -51}, {5, -25, -52},  {2, -26, -53},  {3, -27, -54},
                          {4, -28, -55},   {31, -29, -56}, {32, -30, -57}, {87, -31, -58}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        plat::fault::fail_open(Path("job.lay"), c.error);
        EXPECT_EQ(ReadLayoutFile(Path("job.lay").c_str()), c.layout);
        plat::fault::clear();
        ASSERT_EQ(ReadLayoutFile(Path("job.lay").c_str()), 0);
        plat::fault::fail_open(Path("in.xml"), c.error);
        EXPECT_EQ(OpenXML(Path("in.xml").c_str(), &encoding_, &records_, &count_), c.xml);
        EXPECT_EQ(records_, nullptr);
        plat::fault::clear();
        FreeMemory(records_);
    }
    // Really missing files, and a file another of our programs writes.
    EXPECT_EQ(ReadLayoutFile(Path("none.lay").c_str()), -26);
    ASSERT_EQ(ReadLayoutFile(Path("job.lay").c_str()), 0);
    EXPECT_EQ(OpenXML(Path("none.xml").c_str(), &encoding_, &records_, &count_), -53);
    plat::File writer;
    ASSERT_TRUE(writer.open(Path("in.xml"), plat::Access::kWrite, plat::Share::kDenyNone,
                            plat::Disposition::kOpenExisting));
    EXPECT_EQ(OpenXML(Path("in.xml").c_str(), &encoding_, &records_, &count_), -57);
    writer.close();
    EXPECT_EQ(OpenXML(Path("in.xml").c_str(), &encoding_, &records_, &count_), 1);
}

TEST_F(XmlInputTest, ManagerThatCannotBeCreated) {
    plat::registry_set_folder(Path("empty-registry"));
    EXPECT_EQ(Open({Element(0, "A")}, "<R><A>1</A></R>"), -1);
    EXPECT_EQ(records_, nullptr);
}

TEST_F(XmlInputTest, TagDataByExplicitPath) {
    ASSERT_EQ(
        Open({Element(0, "A")}, "<ROOT><R><A id=\"i1\">1</A><A>2</A></R><R><A></A></R></ROOT>"), 2);
    auto step = [](const char* name, int32_t occurrence) {
        XmlPathEntry e{};
        std::snprintf(e.name, sizeof e.name, "%s", name);
        e.occurrence = occurrence;
        return e;
    };
    XmlItemValue v{};
    const XmlPathEntry second[] = {step("R", 0), step("A", 2)};
    EXPECT_EQ(GetTagData(&v, second, 2, 1, 0), 0);
    EXPECT_EQ(std::string(v.value, static_cast<size_t>(v.length)), "2");
    const XmlPathEntry attr[] = {step("R", 0), step("A", 0), step("id", 0)};
    EXPECT_EQ(GetTagData(&v, attr, 3, 1, 1), 0);
    EXPECT_EQ(std::string(v.value, static_cast<size_t>(v.length)), "i1");
    EXPECT_EQ(v.valueKind, 1);
    EXPECT_EQ(GetTagData(&v, second, 2, 2, 0), -99);  // no second A
    EXPECT_EQ(v.status, 1);
    EXPECT_EQ(GetTagData(&v, second, 1, 2, 0), -99);  // empty text
    EXPECT_EQ(v.status, 2);
    EXPECT_EQ(GetTagData(&v, second, 2, 1, 5), -99);
    std::free(v.value);
}

TEST(XmlMessages, TextsFitTheBufferTheyAreGiven) {
    char small[16] = "abcdefghij";  // ten bytes noted
    small[11] = 'z';
    LZGetXmlMsg(small, 1, -22);
    EXPECT_EQ(std::string(small, 11), std::string("XML-R-022:\0", 11));
    EXPECT_EQ(small[11], 'z');

    std::string big(600, ' ');
    LZGetXmlMsg(big.data(), 1, -61);
    const std::string expected =
        "XML-R-061:" +
        plat::from_utf8(
            "読み込み対象のXMLﾌｧｲﾙに文法上の問題があります。\n対象のXMLﾌｧｲﾙの文法を確認"
            "して再度実行してください。",
            932);
    EXPECT_EQ(std::string(big.c_str()), expected);

    std::string other(40, ' ');
    LZGetXmlMsg(other.data(), 2, -61);
    EXPECT_EQ(std::string(other.c_str()), "XML-W-061:");
    LZGetXmlMsg(other.data(), 1, -98);  // unknown code: the head alone
    EXPECT_EQ(std::string(other.c_str()), "XML-R-098:");
}

}  // namespace
