// The converter link's imports without a window: a CSV file and an XML file
// (through a stand-in engine) into the work file of a plain file, and a
// failed import whose work file cannot be put back by its rename.
#include "env/convlinkrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editor/filestream.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "link_support.h"
#include "plain_document.h"
#include "platform/message.h"

namespace {

namespace fs = std::filesystem;
using editor::LinkMessage;
using editor::LinkOutcome;

// Two records "0001N00001", "0002N00002" of 01 R. 05 ID PIC 9(4). 05 NAME PIC X(6).
class LinkRun : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::set_message_presenter(&boxes_);
        fs::create_directories(dir_ / "reg");
        plat::registry_set_folder(dir_ / "reg");
        edtest::PrepareDocument(doc_, dir_);
        edtest::OpenPlainFile(doc_, dir_, 2);
    }
    void TearDown() override {
        editor::fault::FailRenameAfter(0);
        ::unsetenv("ORVANE_FAKE_HVAPI_RESULT");
        plat::registry_set_folder("");
        plat::set_message_presenter(nullptr);
    }
    std::vector<std::string> WorkRecords() { return edtest::WorkRecords(dir_); }
    std::vector<std::string> Leftovers() { return edtest::ImportLeftovers(dir_); }
    void SetMachineValue(const char* name, const std::string& value) {
        ASSERT_EQ(editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\",
                                      "KW-HALVEX_32", name, value),
                  0);
    }

    edtest::ScratchFolder dir_;
    plat::ScriptedMessagePresenter boxes_;
    editor::FrameServices frame_;
    editor::CMainDoc doc_{&frame_};
};

TEST_F(LinkRun, CsvLinesBecomeRecordsAndRejectedValuesAreListed) {
    edtest::Spit(dir_ / "in.csv", "7,\"A,B\"\r\n8x,BAD\n");
    editor::LinkRequest request;
    request.format = 1;
    request.quotes = 1;
    request.insertPosition = 2;
    request.dataFilePath = dir_ / "in.csv";
    const editor::LinkResult r = editor::ImportCsvFile(doc_, request);
    EXPECT_EQ(r.outcome, LinkOutcome::kDone);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.errors, 1);
    const std::vector<std::string> want = {"0001N00001", "0007A,B   ",
                                           std::string(4, '\0') + "BAD   ", "0002N00002"};
    EXPECT_EQ(WorkRecords(), want);
    EXPECT_EQ(edtest::Slurp(r.errorFile), std::string("000002 ") + std::string(28, ' ') + "ID " +
                                              editor::CatalogueText(60008) + "\n");
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(boxes_.shown().empty());  // the run shows nothing itself
}

TEST_F(LinkRun, XmlImportTakesWhatTheEngineConvertedUnlessItFailed) {
    SetMachineValue("Product_Directory", FAKE_API_DIR);
    SetMachineValue("VersionLevel", "V3.0L40");
    edtest::Spit(dir_ / "in.xml", "<ROOT><R><ID>12</ID><NAME>XY</NAME></R></ROOT>");
    struct Case {
        const char* engineResult;
        LinkOutcome outcome;
        std::vector<LinkMessage> messages;
    } cases[] = {
        {"0", LinkOutcome::kDone, {}},
        {"1", LinkOutcome::kDone, {{49, 30, editor::kMessageWarning, true}}},
        {"2", LinkOutcome::kNotStarted, {{49, 31, editor::kMessageWarning, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engineResult);
        ::setenv("ORVANE_FAKE_HVAPI_RESULT", c.engineResult, 1);
        editor::LinkRequest request;
        request.format = 2;
        request.insertPosition = 1;
        request.dataFilePath = dir_ / "in.xml";
        request.layoutChoice = 1;  // a new layout file
        request.layoutPath = dir_ / ("new" + std::string(c.engineResult) + ".lay");
        const std::vector<std::string> before = WorkRecords();
        const editor::LinkResult r = editor::ImportXmlFile(doc_, request);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.messages, c.messages);
        std::vector<std::string> want = before;
        if (c.outcome == LinkOutcome::kDone) want.insert(want.begin(), "9999FAKE  ");
        EXPECT_EQ(WorkRecords(), want);
        EXPECT_EQ(fs::exists(request.layoutPath), c.outcome == LinkOutcome::kDone);
        EXPECT_FALSE(fs::exists(r.convertedPath));
        EXPECT_TRUE(Leftovers().empty());
    }
}

TEST_F(LinkRun, AWorkFileThatCannotBePutBackIsReportedAndItsBackupKept) {
    const std::string before = edtest::Slurp(dir_ / "WT.DT1");
    editor::LinkRequest request;
    request.format = 1;
    request.dataFilePath = dir_ / "none.csv";  // the read fails after the backup
    // The first rename makes the backup; the second would put it back.
    editor::fault::FailRenameAfter(2);
    const editor::LinkResult r = editor::ImportCsvFile(doc_, request);
    EXPECT_EQ(r.outcome, LinkOutcome::kRestoreFailed);
    ASSERT_FALSE(r.keptBackup.empty());
    // The message names the backup kept.
    EXPECT_EQ(r.messages,
              (std::vector<LinkMessage>{
                  {49, 11, editor::kMessageWarning, false},
                  {70, 54, editor::kMessageError, false,
                   "\nThe work file as it was before the import is kept as:\n" + r.keptBackup}}));
    // The work file is there and whole; so is the backup, named in the result.
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1"), before);
    EXPECT_EQ(edtest::Slurp(r.keptBackup), before);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{r.keptBackup});

    // With the rename working the backup goes back and nothing is left.
    fs::remove(r.keptBackup);
    const editor::LinkResult again = editor::ImportCsvFile(doc_, request);
    EXPECT_EQ(again.outcome, LinkOutcome::kFailed);
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1"), before);
    EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
