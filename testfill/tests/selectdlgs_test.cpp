/*
 * Runs the item selection dialog and the format example dialog without a user, and checks the
 * registry values in which the examples are kept. A context is first read from a control file
 * written by the fixture; the dialogs then work on that context. Controls are found by their
 * numeric ids, handlers are called directly or through clicks, and message boxes go to a scripted
 * presenter that records them and returns queued answers. The application must exist before a
 * widget is made, and the registry folder must be set before examples are loaded or stored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "control_fixture.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/dialogs.h"
#include "testfill/examples.h"

namespace testfill {
namespace {

// The registry store lies inside the scratch folder. TearDown lets go of it before the fixture's
// members, and with them the folder, are destroyed.
class SelectDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::registry_set_folder(dir / "registry");
    }
    void TearDown() override { plat::registry_set_folder(""); }
    // A context of the items, read from a control file.
    void read(ClColMain& ctx, std::vector<FixtureItem> items) {
        ControlFixture f;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.items = std::move(items);
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream still open could leave ReadControlFile with an incomplete file.
        std::ofstream(dir / "ctl.bin", std::ios::binary) << f.bytes();
        ctx.control_path = dir / "ctl.bin";
        ctx.call_mode = 2;
        // A failed ASSERT leaves only this helper. The calling test carries on with a context that
        // was not read.
        ASSERT_EQ(ctx.ReadControlFile(), 0);
    }
    static void shot(QWidget* w, const char* name) {
        // Pictures are saved only when the variable names a folder; otherwise the call does
        // nothing.
        if (const char* out = std::getenv("TESTFILL_SHOTS")) w->grab().save(QString(out) + "/" + name + ".png");
    }
    Scratch dir;
};

// Returns the nine preset examples followed by count own ones, each exactly length characters
// long. For length 20 the first is '1000'% (7 characters), twelve nines and a U. The number keeps
// the texts distinct. Length must be at least 8, or the subtraction below wraps around.
std::vector<std::string> OwnExamples(int count, std::size_t length) {
    std::vector<std::string> list = {"%D", "%U", "%s", "%S", "%N", "%YMD", "%YMA", "%T", "%TS"};
    for (int i = 0; i < count; ++i) {
        std::string e = "'" + std::to_string(1000 + i) + "'%";
        e += std::string(length - e.size() - 1, '9') + "U";
        list.push_back(e);
    }
    return list;
}

TEST_F(SelectDialogs, ExamplesAreStoredInThreeValues) {
    ClColMain ctx;
    read(ctx, {});
    struct Row {
        int count;
        std::size_t length;
        std::vector<std::size_t> sizes;  // of ListFmt1..3
    };
    // An example is never split between values, and n examples of one length take n * (length + 1)
    // - 1 characters with their commas. With length 20, 48 fit in the first value (1007) and the
    // other 43 go to the second. With length 40 a value takes 24 (983), as a 25th would make 1024.
    // The presets are not written, so a count of 0 leaves the values empty.
    const Row rows[] = {
        {91, 20, {1007, 43 * 21 - 1, 0}},
        {1, 20, {20, 0, 0}},
        {0, 20, {0, 0, 0}},
        {91, 40, {24 * 41 - 1, 24 * 41 - 1, 24 * 41 - 1}},  // what does not fit in three values is dropped
    };
    for (const Row& r : rows) {
        // A longer list stored first: values it needed and this one does not are emptied.
        ASSERT_EQ(StoreFormatExamples(ctx, OwnExamples(91, 30)), 0);
        ASSERT_EQ(StoreFormatExamples(ctx, OwnExamples(r.count, r.length)), 0);
        const char* names[] = {"ListFmt1", "ListFmt2", "ListFmt3"};
        for (int k = 0; k < 3; ++k) {
            std::string value;
            ctx.ReadRegistryValue(names[k], value);
            EXPECT_EQ(value.size(), r.sizes[static_cast<std::size_t>(k)]) << r.count << " " << names[k];
        }
        const auto loaded = LoadFormatExamples(ctx);
        const auto stored = OwnExamples(r.count, r.length);
        // Adding 3 gives back the comma that the last example of a value lacks; for an empty value
        // the surplus disappears in the division. For 91 examples of length 20 this is 9 + (1007 +
        // 902 + 3) / 21 = 9 + 91. For length 40 it is 9 + 2952 / 41 = 81.
        const std::size_t kept = 9 + (r.sizes[0] + r.sizes[1] + r.sizes[2] + 3) / (r.length + 1);
        ASSERT_EQ(loaded.size(), kept) << r.count;
        // Compares only as many entries as were loaded; stored is longer when some were dropped.
        EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), stored.begin())) << r.count;
    }
    // More than 91 own examples in the registry load only up to 100 entries.
    ASSERT_EQ(ctx.WriteRegistryValue("ListFmt1", "%1U,%2U,%3U"), 0);
    // The 95 texts repeat nine different ones, so reaching 100 also shows that loading does not
    // merge duplicates.
    std::string many;
    for (int i = 0; i < 95; ++i) many += (i ? "," : "") + std::string("%") + std::to_string(i % 9 + 1) + "S";
    ASSERT_EQ(ctx.WriteRegistryValue("ListFmt2", many), 0);
    EXPECT_EQ(LoadFormatExamples(ctx).size(), 100u);
}

TEST_F(SelectDialogs, SelectItemByNameAndByRow) {
    ClColMain ctx;
    read(ctx, {{1, "CODE", "X(4)", 1, 0, 4, 4, 0}, {2, "AMOUNT", "9(5)", 4, 0, 5, 5, 0},
               {3, "CODE", "X(2)", 1, 0, 2, 2, 0}});
    plat::ScriptedMessagePresenter boxes;
    // Declared after boxes so that it is destroyed first and the presenter is no longer installed
    // when boxes goes away.
    plat::ScopedMessagePresenter scope(&boxes);
    {
        // Two items of one name: the row chosen is the one returned.
        ClLWSelectItemDlg dlg(nullptr, ctx);
        ASSERT_TRUE(dlg.Initialize());
        EXPECT_EQ(dlg.windowTitle(), "Select Item");
        auto* list = plat::qtest::control<QTreeWidget>(&dlg, 1114);
        EXPECT_EQ(list->headerItem()->text(0), "Item");
        EXPECT_EQ(dlg.GetSelectedIndex(), 0);
        list->setCurrentItem(list->topLevelItem(2));
        EXPECT_EQ(plat::qtest::control<QLineEdit>(&dlg, 1272)->text(), "CODE");
        dlg.show();
        shot(&dlg, "8003");
        plat::qtest::control<QPushButton>(&dlg, 1)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetSelectedIndex(), 2);
    }
    {
        // A preset that names no item: nothing chosen, and OK refuses it.
        ClLWSelectItemDlg dlg(nullptr, ctx);
        // The kind and the preset name have to be set before Initialize, which uses them for the
        // title and the first selection.
        dlg.system_kind = 2;
        dlg.name = "NOPE";
        ASSERT_TRUE(dlg.Initialize());
        EXPECT_EQ(dlg.windowTitle(), "Select Column");
        EXPECT_EQ(dlg.GetSelectedIndex(), -1);
        dlg.OnOK();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), "99072:");
        // A name typed by hand is looked up when OK is pressed, and the row found becomes the
        // selected index.
        plat::qtest::control<QLineEdit>(&dlg, 1272)->setText("AMOUNT");
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetSelectedIndex(), 1);
        EXPECT_NE(dlg.focusWidget(), plat::qtest::control<QTreeWidget>(&dlg, 1114));
        // An empty name has its own message, different from the one for an unknown name. The
        // dialog result is still Accepted from the call before, so only the box tells that this
        // one was refused.
        plat::qtest::control<QLineEdit>(&dlg, 1272)->clear();
        dlg.OnOK();
        EXPECT_EQ(boxes.shown().back().text.substr(0, 6), "99042:");
    }
    {
        // A preset that names an item: that row is chosen and the list has the focus.
        ClLWSelectItemDlg dlg(nullptr, ctx);
        dlg.name = "AMOUNT";
        ASSERT_TRUE(dlg.Initialize());
        EXPECT_EQ(dlg.GetSelectedIndex(), 1);
        EXPECT_EQ(dlg.focusWidget(), plat::qtest::control<QTreeWidget>(&dlg, 1114));
    }
    {
        // The list selects its chosen row again when it loses the focus.
        ClLWSelectItemDlg dlg(nullptr, ctx);
        ASSERT_TRUE(dlg.Initialize());
        // The window must be shown, as the row rectangles and the clicks below depend on a
        // laid-out list.
        dlg.show();
        auto* list = plat::qtest::control<QTreeWidget>(&dlg, 1114);
        const QPoint row1 = list->visualItemRect(list->topLevelItem(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
        ASSERT_EQ(dlg.GetSelectedIndex(), 1);
        // A click with Control takes the highlight off the row just chosen. That is the state the
        // list has to repair when it loses the focus.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row1);
        ASSERT_TRUE(list->selectedItems().empty());
        // sendEvent delivers at once and does not take ownership, so an event on the stack will
        // do.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(list, &out);
        ASSERT_EQ(list->selectedItems().size(), 1u);
        EXPECT_EQ(list->indexOfTopLevelItem(list->selectedItems()[0]), 1);
    }
    ClColMain empty;
    read(empty, {});
    ClLWSelectItemDlg none(nullptr, empty);
    // Without items there is nothing to choose from, and Initialize reports that instead of
    // opening an empty list.
    EXPECT_FALSE(none.Initialize());
}

TEST_F(SelectDialogs, FormatExamplesAddDeleteAndCancel) {
    ClColMain ctx;
    read(ctx, {});
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWFormatExampleDlg dlg(nullptr, ctx);
    ASSERT_TRUE(dlg.Initialize());
    auto* list = plat::qtest::control<QListWidget>(&dlg, 1429);
    auto* edit = plat::qtest::control<QLineEdit>(&dlg, 1030);
    // The field opens with the caller's text, empty here, not the first example.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(edit->text(), "");
    auto* del = plat::qtest::control<QPushButton>(&dlg, 1401);
    ASSERT_EQ(list->count(), 9);
    // Delete stays disabled while the list holds only the nine presets, which cannot be removed.
    EXPECT_FALSE(del->isEnabled());
    struct Row {
        const char* text;
        const char* message;  // prefix of the box shown, empty: added
    };
    // The first text is already in the list and the second has an unknown specifier. The last two
    // are added, which makes 11 entries.
    const Row rows[] = {{"%D", "99047:"}, {"%3X", "99007:"}, {"'A'%3U", ""}, {"%3.2U", ""}};
    for (const Row& r : rows) {
        const std::size_t before = boxes.count();
        edit->setText(r.text);
        dlg.OnAdd();
        if (*r.message) {
            ASSERT_EQ(boxes.count(), before + 1) << r.text;
            EXPECT_EQ(boxes.shown().back().text.substr(0, 6), r.message) << r.text;
        } else {
            EXPECT_EQ(boxes.count(), before) << r.text;
            EXPECT_EQ(list->currentItem()->text(), r.text);
        }
    }
    EXPECT_EQ(list->count(), 11);
    EXPECT_TRUE(del->isEnabled());
    // Row 8 is the last preset, %TS, and is refused. Row 9 below is the first own example; once it
    // is deleted, the field shows the entry before it.
    list->setCurrentRow(8);
    dlg.OnDelete();
    EXPECT_EQ(boxes.shown().back().text.substr(0, 6), "99048:");
    dlg.show();
    dlg.activateWindow();
    // hasFocus is true only in an active window, so the focus check further down needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    list->setCurrentRow(9);
    del->setFocus();
    dlg.OnDelete();
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(edit->text(), "%TS");
    EXPECT_TRUE(dlg.hasFocus()) << "Delete leaves the focus with the dialog";
    shot(&dlg, "8005");

    // Cancel after a change asks; Yes stays, No leaves without saving.
    boxes.queue_answer(plat::kIdYes);
    dlg.OnCancel();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(boxes.shown().back().text.substr(0, 6), "99107:");
    boxes.queue_answer(plat::kIdNo);
    dlg.OnCancel();
    EXPECT_FALSE(dlg.isVisible());
    // Added entries live only in the dialog until OK: after leaving without saving, the registry
    // still yields just the presets.
    EXPECT_EQ(LoadFormatExamples(ctx).size(), 9u);

    ClLWFormatExampleDlg again(nullptr, ctx);
    ASSERT_TRUE(again.Initialize());
    plat::qtest::control<QLineEdit>(&again, 1030)->setText("%3.2U");
    again.OnAdd();
    // OK does two things: it stores the list, and it hands the text of the field to the caller in
    // format.
    again.OnOK();
    EXPECT_EQ(again.format, "%3.2U");
    EXPECT_EQ(LoadFormatExamples(ctx).back(), "%3.2U");
}

}  // namespace
}  // namespace testfill
