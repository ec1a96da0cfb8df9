/*
 * Runs three modal dialogs through their real controls, looked up by numeric id, and checks which
 * fields they hand back. Each test fills the dialog's fields, registers a when_modal handler and
 * only then calls exec(), which blocks until that handler accepts or rejects. Greying and
 * preselection are checked inside the handler, the resulting fields after exec() returns.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "platform/qt_test_support.h"
#include "smalldlgs.h"
#include "ui_support.h"

namespace hvl {
namespace {

class SmallDialogsTest : public hvltest::LayoutTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        // A QApplication has to exist before a test body constructs its dialog, since Qt widgets
        // cannot be built without one.
        plat::qtest::application();
    }
    template <class T>
    static T* Control(QWidget* w, int id) {
        return plat::qtest::control<T>(w, id);
    }
};

TEST_F(SmallDialogsTest, AllItemsGreysByFormatAndNeedsASelection) {
    CAllItemsDlg dlg;
    dlg.inFormat = 1;
    // 42 matches none of the five list rows, so finding it again after reject() shows that
    // cancelling left the field alone.
    dlg.operationCode = 42;
    bool stayedOpen = false;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* list = Control<QListWidget>(w, 1047);
        EXPECT_EQ(list->count(), 5);
        static_cast<QDialog*>(w)->accept();  // nothing selected: stays open
        stayedOpen = w->isVisible();
        list->setCurrentRow(0);
        hvltest::Shot(w, "all_items");
        EXPECT_FALSE(Control<QCheckBox>(w, 1043)->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(w, 1044)->isEnabled());
        EXPECT_EQ(Control<QLabel>(w, 1046)->text().left(20), "Updates all offsets.");
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dlg.operationCode, 42);

    // The same dialog object runs a second time: row 4, the last of five, comes back as operation
    // code 5, since rows count from 0.
    plat::qtest::when_modal([&](QWidget* w) {
        Control<QListWidget>(w, 1047)->setCurrentRow(4);
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.operationCode, 5);
}

TEST_F(SmallDialogsTest, CobolOptionWithAFileDefinitionChoosesVariable) {
    CCobolOptionDlg dlg;
    dlg.options = {2, 1, 0, 0, 0, 0};
    plat::qtest::when_modal([&](QWidget* w) {
        hvltest::Shot(w, "cobol_option");
        EXPECT_FALSE(Control<QRadioButton>(w, 1291)->isEnabled());
        EXPECT_FALSE(Control<QRadioButton>(w, 1293)->isEnabled());
        EXPECT_TRUE(Control<QRadioButton>(w, 1292)->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(w, 1300)->isEnabled());  // no compiler installed
        EXPECT_TRUE(Control<QRadioButton>(w, 1301)->isChecked());
        static_cast<QDialog*>(w)->accept();
    });
    // The handler changed no control, so these results come from the starting options and the
    // dialog's own preselection.
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.options.refFormat, 1);
    EXPECT_EQ(dlg.options.method, 0);
}

TEST_F(SmallDialogsTest, SpecialCodesGreyTheBoxesOfNonDataSides) {
    CSpecialCodesDlg dlg;
    dlg.layoutName = "LAY";
    dlg.inFormat = 1;
    dlg.outNullDisplay = 1;
    plat::qtest::when_modal([&](QWidget* w) {
        hvltest::Shot(w, "special_codes");
        for (int id : {1043, 1045, 1047, 1050}) EXPECT_FALSE(Control<QCheckBox>(w, id)->isEnabled());
        for (int id : {1044, 1046, 1048}) EXPECT_TRUE(Control<QCheckBox>(w, id)->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(w, 1044)->isChecked());
        // The only box the test changes; outBigEndian must read 1 once the dialog is accepted.
        Control<QCheckBox>(w, 1048)->setChecked(true);
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.outBigEndian, 1);
    EXPECT_EQ(dlg.layoutName, "LAY");
}

}  // namespace
}  // namespace hvl
