// Create COBOL library and Create DTD run from the main window on rows in
// the grid. The copy text is compiled by GnuCOBOL and each DTD checked by
// xmllint against documents of the layout's shape (skipped without them).
#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "convcore/convinfo.h"
#include "convcore/engine.h"
#include "filedialog.h"
#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "hvcommon/settings.h"
#include "platform/qt_test_support.h"
#include "resstr.h"
#include "settings.h"
#include "textout.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

class OutputTest : public hvltest::FrameTest {
  protected:
    // Fills the grid: one row per text of columns 1 to 17 joined by "|",
    // then "#" and the TAG text when there is one.
    void SetRows(const std::vector<std::string>& rows) {
        CItemRows& grid = frame_->View()->Rows();
        grid.Clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto row = CItemCellArray::Blank(static_cast<int>(i) + 1);
            const std::size_t hash = rows[i].find('#');
            if (hash != std::string::npos) row->SetText(COL_TAG, rows[i].substr(hash + 1));
            std::stringstream fields(rows[i].substr(0, hash));
            std::string text;
            for (int column = 1; std::getline(fields, text, '|'); ++column) {
                row->SetText(column, text);
            }
            grid.Insert(static_cast<int>(i), std::move(row));
        }
    }
    void SetLayout(const char* recordName, int inFormat, int outFormat) {
        tagLAYOUT& layout = frame_->Document().WorkingLayout();
        std::strcpy(layout.recordName, recordName);
        layout.inDataType = inFormat;
        layout.outDataType = outFormat;
    }
    // Runs a command whose file dialog answers path (and whose side dialog,
    // when there is one, chooses input data when input is set).
    void Run(int id, const std::string& path, bool sideDialog = false, bool input = false) {
        plat::set_file_dialog_answer(
            [path](const plat::FileDialogRequest& request) -> std::optional<std::string> {
                EXPECT_FALSE(request.open);
                return path;
            });
        if (sideDialog) {
            plat::qtest::when_modal([input](QWidget* w) {
                hvltest::Shot(w, "create_copy");
                for (auto* b : w->findChildren<QRadioButton*>()) {
                    if (b->text().contains(input ? "Input" : "Output")) b->setChecked(true);
                }
                static_cast<QDialog*>(w)->accept();
            });
        }
        frame_->RunCommand(id);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    static bool Have(const char* tool) {
        return std::system((std::string(tool) + " --version >/dev/null 2>&1").c_str()) == 0;
    }
    int Shell(const std::string& command) {
        return std::system(("cd '" + dir_ + "' && " + command + " 2>/dev/null").c_str());
    }
};

// A record of the data-file format: 10 + 4 + 3 * (5 + 6) = 47 bytes.
const std::vector<std::string> kCustomer = {
    "0||CUST-ID|X||1|10||||X||1|10",       "0||AMOUNT|P|S|11|4|7|2||P|S|11|4|7|2", "0|3|LINE-TBL",
    "1||QTY|Z|LS|15|5|4|0||Z|LS|15|5|4|0", "1||NOTE|X||20|6||||X||20|6",
};

TEST_F(OutputTest, CobolCopyTextOfTheGridCompilesToTheSameRecord) {
    SetRows(kCustomer);
    SetLayout("CUST-REC", 0, 0);
    Run(ID_CREATE_COPY, Path("cust.cpy"), true);
    const std::string expected =
        "       01 CUST-REC.\r\n"
        "         03 CUST-ID PIC X(10).\r\n"
        "         03 AMOUNT PIC S9(5)V9(2) PACKED-DECIMAL.\r\n"
        "         03 LINE-TBL OCCURS 3.\r\n"
        "           05 QTY PIC S9(4) SIGN LEADING SEPARATE.\r\n"
        "           05 NOTE PIC X(6).\r\n";
    EXPECT_EQ(ReadFile(Path("cust.cpy")), expected);
    EXPECT_EQ(BoxCount(), 0u) << LastText();
    char folder[261] = {};
    HVRegGetString(HV_HKEY_CURRENT_USER, kProgramKey, "CopyFolder", folder, sizeof folder);
    EXPECT_EQ(std::string(folder), dir_ + "/");

    if (!Have("cobc")) GTEST_SKIP() << "no cobc";
    WriteFile("p.cbl",
              "       IDENTIFICATION DIVISION.\n"
              "       PROGRAM-ID. P.\n"
              "       DATA DIVISION.\n"
              "       WORKING-STORAGE SECTION.\n"
              "       COPY \"cust.cpy\".\n"
              "       PROCEDURE DIVISION.\n"
              "           DISPLAY LENGTH OF CUST-REC.\n"
              "           STOP RUN.\n");
    ASSERT_EQ(Shell("cobc -fsyntax-only p.cbl >/dev/null"), 0);
    ASSERT_EQ(Shell("cobc -x -o p p.cbl && ./p > out.txt"), 0);
    EXPECT_EQ(std::atoi(ReadFile(Path("out.txt")).c_str()), 47);
}

TEST_F(OutputTest, InputSideOfACsvLayoutIsAModel) {
    SetRows({"0||NAME|M||||||1|X||1|8", "0||QTY|V||||||0|Z||9|3|3|0"});
    SetLayout("", 1, 0);
    Run(ID_CREATE_COPY, Path("in.cpy"), true, true);
    EXPECT_EQ(ReadFile(Path("in.cpy")),
              "       01 .\r\n"
              "         03 NAME PIC X(1).\r\n"
              "         03 QTY PIC X(1).\r\n");
    EXPECT_EQ(LastText(), LoadResString(IDS_MODEL_COPY_CSV));

    // Nothing in the grid: nothing to write.
    SetRows({});
    Run(ID_CREATE_COPY, Path("none.cpy"));
    EXPECT_EQ(LastText(), LoadResString(IDS_NO_ITEM_DEFINITION));
}

TEST_F(OutputTest, FailedCheckWritesNothing) {
    SetRows({"0||A|X||1|10||||X||1|10", "0||B|Q||11|2||||X||11|2"});
    Run(ID_CREATE_COPY, Path("bad.cpy"));
    EXPECT_EQ(LastText(), LoadResString(IDS_LAYOUT_ERROR));
    EXPECT_EQ(ReadFile(Path("bad.cpy")), "");
}

TEST_F(OutputTest, DtdOnlyForXmlLayouts) {
    SetRows(kCustomer);
    SetLayout("REC", 0, 0);
    frame_->UpdateCommandStates();
    EXPECT_FALSE(frame_->Action(ID_CREATE_DTD)->isEnabled());
    SetLayout("REC", 0, 2);
    frame_->UpdateCommandStates();
    EXPECT_TRUE(frame_->Action(ID_CREATE_DTD)->isEnabled());
}

// An XML output side: M items, group G (E with attribute K), repetition LINE.
const std::vector<std::string> kOrder = {
    "0||ID|X||1|4||||M|||4#A",
    "0||NAME|X||5|8||||M|||8",
    "0||GRP#E",
    "1||K|X||13|2||||M|||2#A",
    "0|2|LINE",
    "1||X|X||15|1||||M|||1",
    "1||Y|X||16|1||||M|||1",
    "0||HIDE|X||19|1||||M|||1#N",
};

TEST_F(OutputTest, DtdOfTheGridValidatesDocumentsOfItsShape) {
    struct Case {
        const char* record;
        std::vector<std::string> rows;
        const char* dtd;   // after the declaration line, LF for CR LF
        const char* good;  // a document of the layout's shape
        const char* bad;   // the same with an element misplaced
    };
    // The shape of the engine's XML: the root element (the layout name),
    // one element per record, one element per occurrence of a repetition
    // line, the text of an N item in its element, attributes in the start
    // tag of the enclosing element.
    const Case cases[] = {
        {"ORDER", kOrder,
         "<!ELEMENT   ORDERS   (ORDER*)>\n"
         "<!ELEMENT   ORDER   (#PCDATA|NAME|GRP|LINE)*>\n"
         "<!ATTLIST   ORDER   ID   CDATA #IMPLIED>\n"
         "<!ELEMENT   NAME   (#PCDATA)>\n"
         "<!ELEMENT   GRP   EMPTY>\n"
         "<!ATTLIST   GRP   K   CDATA #IMPLIED>\n"
         "<!ELEMENT   LINE   (X,Y)>\n"
         "<!ELEMENT   X   (#PCDATA)>\n"
         "<!ELEMENT   Y   (#PCDATA)>\n",
         "<ORDERS>\n<ORDER ID=\"A1\"><NAME>N</NAME><GRP K=\"7\"/>"
         "<LINE><X>1</X><Y>2</Y></LINE><LINE><X>3</X><Y>4</Y></LINE>h</ORDER>\n</ORDERS>",
         "<ORDERS><ORDER><NAME>N</NAME><LINE><X>1</X><Y>2</Y><X>3</X><Y>4</Y></LINE></ORDER>"
         "</ORDERS>"},
        // One child repeated.
        {"REC",
         {"0|10|LINES", "1||ITEM|X||1|1||||M|||1", "0||LAST|X||2|1||||M|||1"},
         "<!ELEMENT   ORDERS   (REC*)>\n"
         "<!ELEMENT   REC   (LINES+,LAST)>\n"
         "<!ELEMENT   LINES   (ITEM)>\n"
         "<!ELEMENT   ITEM   (#PCDATA)>\n"
         "<!ELEMENT   LAST   (#PCDATA)>\n",
         "<ORDERS><REC><LINES><ITEM>a</ITEM></LINES><LINES><ITEM>b</ITEM></LINES>"
         "<LAST>x</LAST></REC></ORDERS>",
         "<ORDERS><REC><LINES><ITEM>a</ITEM><ITEM>b</ITEM></LINES><LAST>x</LAST></REC></ORDERS>"},
        // A repetition line tagged N: its items repeat in the record itself.
        {"REC",
         {"0|3|PAIR#N", "1||K|X||1|1||||M|||1", "1||V|X||2|1||||M|||1"},
         "<!ELEMENT   ORDERS   (REC*)>\n"
         "<!ELEMENT   REC   ((K,V)+)>\n"
         "<!-- ELEMENT   PAIR   (K,V) -->\n"
         "<!ELEMENT   K   (#PCDATA)>\n"
         "<!ELEMENT   V   (#PCDATA)>\n",
         "<ORDERS><REC><K>a</K><V>1</V><K>b</K><V>2</V><K>c</K><V>3</V></REC></ORDERS>",
         "<ORDERS><REC><PAIR><K>a</K><V>1</V></PAIR></REC></ORDERS>"},
        // A repetition line without a name (an elementary OCCURS): its item
        // repeats in the record itself, as the engine writes it.
        {"REC",
         {"0|10|", "1||R-FLAG|X||1|1||||M|||1"},
         "<!ELEMENT   ORDERS   (REC*)>\n"
         "<!ELEMENT   REC   ((R-FLAG)+)>\n"
         "<!ELEMENT   R-FLAG   (#PCDATA)>\n",
         "<ORDERS><REC><R-FLAG>1</R-FLAG><R-FLAG>2</R-FLAG></REC></ORDERS>",
         "<ORDERS><REC><X><R-FLAG>1</R-FLAG></X></REC></ORDERS>"},
        // A name of CP932's own rows ("髙", FB FC), which a strict Shift_JIS
        // reader refuses: the declaration names CP932.
        {"REC",
         {"0||\xFB\xFC|X||1|1||||M|||1"},
         "<!ELEMENT   ORDERS   (REC*)>\n"
         "<!ELEMENT   REC   (\xFB\xFC)>\n"
         "<!ELEMENT   \xFB\xFC   (#PCDATA)>\n",
         "<?xml version=\"1.0\" encoding=\"windows-31j\"?>"
         "<ORDERS><REC><\xFB\xFC>a</\xFB\xFC></REC></ORDERS>",
         "<?xml version=\"1.0\" encoding=\"windows-31j\"?>"
         "<ORDERS><REC><\xFB\xFC>a</\xFB\xFC><\xFB\xFC>b</\xFB\xFC></REC></ORDERS>"},
        // Without a record name the level-0 items of each record stand in the root.
        {"",
         {"0||A|X||1|1||||M|||1", "0||B|X||2|1||||M|||1"},
         "<!ELEMENT   ORDERS   ((A,B)*)>\n<!ELEMENT   A   (#PCDATA)>\n<!ELEMENT   B   (#PCDATA)>\n",
         "<ORDERS><A>1</A><B>2</B><A>3</A><B>4</B></ORDERS>",
         "<ORDERS><A>1</A><A><B/></A></ORDERS>"},
    };
    const bool lint = Have("xmllint");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.good);
        presenter_.clear();
        SetRows(c.rows);
        SetLayout(c.record, 0, 2);
        std::strcpy(frame_->Document().WorkingLayout().layoutName, "ORDERS");
        const std::string name = "t" + std::to_string(++n) + ".dtd";
        Run(ID_CREATE_DTD, Path(name));
        EXPECT_EQ(BoxCount(), 0u) << LastText();
        EXPECT_EQ(ReadFile(Path(name)), hvltest::Crlf(std::string(kDtdDeclaration) + "\n" + c.dtd));
        if (!lint) continue;
        WriteFile("good.xml", c.good);
        WriteFile("bad.xml", c.bad);
        EXPECT_EQ(Shell("xmllint --noout --dtdvalid " + name + " good.xml"), 0);
        EXPECT_NE(Shell("xmllint --noout --dtdvalid " + name + " bad.xml >/dev/null"), 0);
    }
    char folder[261] = {};
    HVRegGetString(HV_HKEY_CURRENT_USER, kProgramKey, "DtdFolder", folder, sizeof folder);
    EXPECT_EQ(std::string(folder), dir_ + "/");
}

TEST_F(OutputTest, TagChecksStopTheDtd) {
    struct Case {
        const char* record;
        std::vector<std::string> rows;
        int message;
    };
    const Case cases[] = {
        {"R", {"0||A|X||1|1||||M|||1#X"}, IDS_TAG_ERROR},
        {"R", {"0||G#A", "1||B|X||1|1||||M|||1"}, IDS_TAG_ERROR},
        {"R", {"0||B|X||1|1||||M|||1#E"}, IDS_TAG_ERROR},
        {"", {"0||B|X||1|1||||M|||1#A"}, IDS_TAG_NEEDS_RECORD},
        // An attribute under a row that is an attribute or hidden has no owner.
        {"", {"0||G#N", "1||B|X||1|1||||M|||1#A"}, IDS_TAG_ERROR},
        // Nor one whose own group is hidden, though an element stands above
        // in an earlier group, or whose groups have no name.
        {"",
         {"0||G1", "1||X|X||1|1||||M|||1", "0||G2#N", "1||K|X||2|1||||M|||1#A",
          "1||V|X||3|1||||M|||1"},
         IDS_TAG_ERROR},
        {"", {"0||", "1||K|X||1|1||||M|||1#A", "1||V|X||2|1||||M|||1"}, IDS_TAG_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.back());
        presenter_.clear();
        SetRows(c.rows);
        SetLayout(c.record, 0, 2);
        Run(ID_CREATE_DTD, Path("t.dtd"));
        EXPECT_EQ(LastText(), LoadResString(c.message));
        EXPECT_EQ(ReadFile(Path("t.dtd")), "");
    }
}

TEST_F(OutputTest, DtdRecordsThatCannotAllBeBuiltGiveNoDtd) {
    SetRows({"0||A|X||1|1||||M|||1", "0||B|X||2|1||||M|||1"});
    SetLayout("", 0, 2);
    // Records that cannot all be built give no DTD at all.
    CHVLCommonInfo::SetRecordAllocationLimit(1);
    Run(ID_CREATE_DTD, Path("short.dtd"));
    CHVLCommonInfo::SetRecordAllocationLimit(-1);
    EXPECT_EQ(LastText(), LoadResString(IDS_NO_MEMORY));
    EXPECT_EQ(ReadFile(Path("short.dtd")), "");
}

TEST_F(OutputTest, DtdValidatesTheXmlTheEngineWritesForTheLayout) {
    if (!Have("xmllint")) GTEST_SKIP() << "no xmllint";
    SetRows(kOrder);
    SetLayout("ORDER", 0, 2);
    std::strcpy(frame_->Document().WorkingLayout().layoutName, "ORDERS");
    Run(ID_CREATE_DTD, Path("order.dtd"));
    ASSERT_EQ(BoxCount(), 0u) << LastText();
    ASSERT_TRUE(frame_->Document().OnSaveDocument(Path("order.lay"))) << LastText();
    // Two records of 19 bytes: ID, NAME, K, two LINE occurrences of X and Y
    // and the N item HIDE.
    WriteFile("order.dat",
              "A1  NAME1   K1xyuvh"
              "B2  NAME2   K2abcdi");
    HVConvInfo job{};
    HVCopyText(job.layoutFile, sizeof job.layoutFile, Path("order.lay").c_str());
    HVCopyText(job.in.fileName, sizeof job.in.fileName, Path("order.dat").c_str());
    HVCopyText(job.out.fileName, sizeof job.out.fileName, Path("order.xml").c_str());
    HVCopyText(job.errFile, sizeof job.errFile, Path("order.err").c_str());
    job.errMax = 100;
    job.settings = *HVGetProgramSettings();
    job.in.recordLength = 19;
    job.out.dataType = HV_DTYPE_XML;
    job.out.delimiter = HV_RDLM_LF;
    ASSERT_EQ(HVengine(&job, 1, 0, 1), 0) << LastText() << ReadFile(Path("order.err"));
    HVFreeMLayout(nullptr, &job.mlayout);  // the job holds no data conditions
    const std::string xml = ReadFile(Path("order.xml"));
    EXPECT_NE(xml.find("<LINE><X>x</X><Y>y</Y></LINE>"), std::string::npos) << xml;
    EXPECT_EQ(Shell("xmllint --noout --dtdvalid order.dtd order.xml"), 0)
        << xml << ReadFile(Path("order.dtd"));
}

}  // namespace
}  // namespace hvl
