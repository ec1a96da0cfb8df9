// Japanese item names (Shift_JIS) in the test-data dialogs: shown as their
// characters, and chosen by row or by name.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "control_fixture.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/dialogs.h"

namespace testfill {
namespace {

const std::string kCustomer = "\x8C\xDA\x8B\x71\x83\x52\x81\x5B\x83\x68";  // 顧客コード
// The first and last characters end in 0x5C, the ASCII backslash, so code that reads the name byte
// by byte as ASCII would take them for escapes or path separators.
const std::string kPlan = "\x97\x5C\x92\xE8\x95\x5C";  // 予定表 (0x5C second bytes)
const std::string kAmount = "\x8B\xE0\x8A\x7A";        // 金額

class JapaneseDialogs : public ::testing::Test {
  protected:
    // The application must exist before a dialog is built. The context then gets its items from
    // the control file; no format file is merged, because the tests use only the item names.
    void SetUp() override {
        plat::qtest::application();
        plat::registry_set_folder(dir / "registry");
        ControlFixture f;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.items = {{1, kCustomer, "X(10)", 1, 0, 10, 10, 0},
                   {2, kPlan, "X(6)", 1, 0, 6, 6, 0},
                   {3, kAmount, "9(5)", 4, 0, 5, 5, 0}};
        std::ofstream(dir / "ctl.bin", std::ios::binary) << f.bytes();
        ctx.control_path = dir / "ctl.bin";
        ctx.call_mode = 2;
        ASSERT_EQ(ctx.ReadControlFile(), 0);
    }
    void TearDown() override { plat::registry_set_folder(""); }
    Scratch dir;
    ClColMain ctx;
    plat::ScriptedMessagePresenter boxes;
    // Declared after boxes, so it is destroyed first and the presenter is not left pointing at a
    // dead object.
    plat::ScopedMessagePresenter scope{&boxes};
};

TEST_F(JapaneseDialogs, SelectItemShowsTheNamesAndChoosesByRowAndByName) {
    {
        ClLWSelectItemDlg dlg(nullptr, ctx);
        ASSERT_TRUE(dlg.Initialize());
        auto* list = plat::qtest::control<QTreeWidget>(&dlg, 1114);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromUtf16(u"顧客コード"));
        EXPECT_EQ(list->topLevelItem(1)->text(0), QString::fromUtf16(u"予定表"));
        // Choosing a row must copy its name into the edit field 1272.
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_EQ(plat::qtest::control<QLineEdit>(&dlg, 1272)->text(),
                  QString::fromUtf16(u"予定表"));
        // show returns at once, where exec would wait for the user, so the click below can follow
        // in the same test.
        dlg.show();
        if (const char* out = std::getenv("TESTFILL_SHOTS"))
            dlg.grab().save(QString(out) + "/8003_japanese.png");
        plat::qtest::control<QPushButton>(&dlg, 1)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetSelectedIndex(), 1);
        // The chosen name comes back in the Shift_JIS bytes of the item, not in the form shown on
        // screen.
        EXPECT_EQ(dlg.name, kPlan);
    }
    {
        // A preset name finds its row; a name typed in finds its item.
        ClLWSelectItemDlg dlg(nullptr, ctx);
        // The name must be set before Initialize, which looks up its row.
        dlg.name = kAmount;
        ASSERT_TRUE(dlg.Initialize());
        EXPECT_EQ(dlg.GetSelectedIndex(), 2);
        // Row 2 is still selected here, so OnOK must go by the typed text to arrive at index 0.
        plat::qtest::control<QLineEdit>(&dlg, 1272)->setText(QString::fromUtf16(u"顧客コード"));
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetSelectedIndex(), 0);
        EXPECT_EQ(dlg.name, kCustomer);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
}  // namespace testfill
