// Select Items over an analysis table made in memory, whose item numbers
// have gaps: lines, selections by number, the overlap check and OK.
#include "select/itemselectdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <deque>

#include "areakeep/areakeep.h"
#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "select_shot.h"
#include "select_test_support.h"

namespace {

using editor::ItemLine;
using plat::qtest::control;

class ItemSelect : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        ctx_->messageNumbersOff = 1;
        // The numbers skip 3 and 6, so a number and a position in the list stop agreeing after the
        // second item.
        Add(1, "REC", 1, 0, '2', 'A', 0, 20);
        Add(2, "GRP", 5, 1, '2', 'A', 0, 8);
        Add(4, "CODE", 10, 2, '1', 'A', 0, 4);
        Add(5, "NAME", 10, 2, '1', 'A', 4, 4);
        // These three share byte 8: FLAGS1 has bits 0 to 2, FLAGS2 bits 3 to 7 and FLAGS3 bits 2
        // to 4. BITS starts at bit 6 of byte 9 and runs over into byte 10.
        Add(7, "FLAGS1", 5, 1, '1', 'K', 8, 1, 0, 3);
        Add(8, "FLAGS2", 5, 1, '1', 'K', 8, 1, 3, 5);
        Add(9, "FLAGS3", 5, 1, '1', 'K', 8, 1, 2, 3);
        Add(10, "BITS", 5, 1, '1', 'K', 9, 2, 6, 4);
        Add(11, std::string(60, 'T').c_str(), 5, 1, '1', 'A', 12, 2).occursMark = '1';
        Add(12, "OLD", 5, 1, '1', 'A', 14, 2).excluded = '1';
        // This has to follow the Add of OLD directly, since back() means the item added last.
        // Index 3 is NAME.
        items_.back().redefined = &items_[3];
        Add(13, "TAB", 5, 1, '1', 'A', 16, 2).occursMark = '1';
        // The links are set after the last Add. A deque is not one block of memory, so the list
        // can be followed only through these links.
        for (std::size_t i = 0; i + 1 < items_.size(); ++i) items_[i].next = &items_[i + 1];
        layout_.items = &items_[0];
        layout_.itemCount = static_cast<int32_t>(items_.size());
        layout_.recordLength = 20;
        layouts_[0] = &layout_;
        table_.layoutCount = 1;
        table_.layouts = layouts_;
        ctx_->analysisTable = &table_;
        ctx_->recordLength = 20;
    }
    void TearDown() override {
        // The area is either one a test allocated or one that came with an accepted dialog. It is
        // freed through its handle, which is why pointer and handle have to be stored together.
        if (layout_.selected) LKFreeArea(layout_.selectedHandle, layout_.selected);
        ctx_->analysisTable = nullptr;
    }
    LGItem& Add(int number, const char* name, int level, int depth, char elementary, char letter,
                int offset, int length, int bitOffset = 0, int digits = 0) {
        // emplace_back on a deque leaves references to earlier items valid, so the caller may go
        // on setting marks through the returned one.
        LGItem& it = items_.emplace_back();
        it.itemNumber = number;
        it.nameLength = static_cast<int32_t>(std::strlen(name));
        std::strcpy(it.name, name);
        it.level = static_cast<int16_t>(level);
        it.depth = static_cast<int16_t>(depth);
        it.elementary = elementary;
        it.attribute = letter;
        it.offset = offset;
        it.length = length;
        it.bitOffset = bitOffset;
        // For items without bit fields the digits equal the byte length: CODE with 4 bytes gets 4
        // and shows as X(4).
        it.digits = digits ? digits : length;
        return it;
    }
    const LGItem* Item(const char* name) const {
        for (const LGItem& it : items_)
            if (std::strcmp(it.name, name) == 0) return &it;
        return nullptr;
    }
    ItemLine Line(const char* name) const {
        // The name has to be one added in SetUp, because the result is used without a null test.
        const LGItem* it = Item(name);
        return {it->itemNumber, it, nullptr, it->offset};
    }
    // Runs the dialog: the rows picked by item name, then OK (and Cancel
    // when it stays open).
    int Pick(std::initializer_list<const char*> names) {
        editor::ClItemSelectDlg dlg(ctx_.get());
        plat::qtest::when_modal([&](QWidget* w) {
            auto* list = control<QListWidget>(w, 1154);
            // The dialog opens with the current selection marked, so it is cleared to leave just
            // the names asked for.
            list->clearSelection();
            for (const char* n : names) {
                // The name starts at column 33 of a line. Only its beginning is compared, so TAB
                // also finds TAB(1), and a shared beginning such as FLAGS would pick three lines.
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->text().mid(33).startsWith(n))
                        list->item(i)->setSelected(true);
            }
            control<QPushButton>(w, 1)->click();
            // OK closes the dialog unless the pick is refused. A refused one is ended with Cancel,
            // so Pick returns Rejected and exec does not hang.
            if (w->isVisible()) control<QPushButton>(w, 2)->click();
        });
        const int r = dlg.exec();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return r;
    }
    std::vector<int32_t> Selected() const {
        // With no selection the pointer is null and the count 0, which gives an empty vector.
        return std::vector<int32_t>(layout_.selected, layout_.selected + layout_.selectedCount);
    }

    seltest::Context ctx_;
    // A deque and not a vector, because the items point at one another and must not move while
    // more are added.
    std::deque<LGItem> items_;
    LGRecordLayout layout_{};
    LGRecordLayout* layouts_[1] = {};
    LGAnalysisTable table_{};
    plat::ScriptedMessagePresenter boxes_;
    plat::ScopedMessagePresenter scope_{&boxes_};
};

TEST_F(ItemSelect, ListLines) {
    const std::string code = editor::MakeItemLine(Line("CODE"), false);
    // The level is indented by the depth, here two blanks. Columns 11 to 15 hold the position
    // counted from one, so offset 0 reads 00001. The picture follows from column 17 and the name
    // from 33.
    EXPECT_EQ(code.substr(0, 17), "  10       00001 ");
    EXPECT_NE(code.substr(17, 15).find("X(4)"), std::string::npos);
    EXPECT_EQ(code.substr(33), "CODE");
    EXPECT_EQ(editor::MakeItemLine(Line("GRP"), false).substr(0, 3), " 05");
    // An OCCURS item of 60 characters gets no "(1)"; an excluded redefinition an "R".
    EXPECT_EQ(editor::MakeItemLine(Line(std::string(60, 'T').c_str()), false).substr(33),
              std::string(60, 'T'));
    EXPECT_EQ(editor::MakeItemLine(Line("OLD"), false)[0], 'R');
    ItemLine deep = Line("NAME");
    // A copy is changed so that the item of the fixture keeps its depth. At depth 8 the indent is
    // six blanks and not eight, which keeps the level inside the first eight columns.
    LGItem deeper = *deep.item;
    deeper.depth = 8;
    deep.item = &deeper;
    EXPECT_EQ(editor::MakeItemLine(deep, false).substr(0, 8), "      10");
}

TEST_F(ItemSelect, OverlapOfBytesAndBits) {
    // The expected value is 1 where the second line collides with the first and -1 where none
    // does. FLAGS1 and FLAGS3 share bit 2 of byte 8, FLAGS1 and FLAGS2 only touch. GRP ends with
    // byte 7, just before the flags, while REC covers them.
    struct Case {
        std::vector<const char*> items;
        int overlap;
    } cases[] = {
        {{"GRP", "CODE"}, 1},      {{"CODE", "NAME"}, -1},   {{"FLAGS1", "FLAGS2"}, -1},
        {{"FLAGS1", "FLAGS3"}, 1}, {{"FLAGS2", "BITS"}, -1}, {{"BITS", "NAME"}, -1},
        {{"FLAGS1", "REC"}, 1},    {{"FLAGS1", "GRP"}, -1},
    };
    for (const Case& c : cases) {
        std::vector<ItemLine> lines;
        for (const char* n : c.items) lines.push_back(Line(n));
        EXPECT_EQ(editor::CheckItemOverlap(lines), c.overlap) << c.items[0] << " " << c.items[1];
    }
    // Bit start 6 and 4 bits: the low 2 bits of byte 9 and the high 2 of byte 10.
    LGItem low = *Item("BITS"), high = *Item("BITS");
    // The copies keep the length of two bytes, so by bytes they would overlap BITS. Bit 5 of byte
    // 9 alone is still free, and so are bits 2 to 7 of byte 10.
    low.bitOffset = 5;
    low.digits = 1;
    high.offset = 10;
    high.bitOffset = 2;
    high.digits = 6;
    EXPECT_EQ(editor::CheckItemOverlap({Line("BITS"), {0, &low, nullptr, 9}}), -1);
    EXPECT_EQ(editor::CheckItemOverlap({Line("BITS"), {0, &high, nullptr, 10}}), -1);
    // Two bits from bit 5 now include bit 6, the first one of BITS.
    low.digits = 2;
    EXPECT_EQ(editor::CheckItemOverlap({Line("BITS"), {0, &low, nullptr, 9}}), 1);
}

TEST_F(ItemSelect, TheCurrentSelectionIsFoundByItemNumber) {
    int32_t handle = 0;
    // Eight bytes hold two item numbers of 32 bits. The area comes from the same allocator that
    // TearDown frees it with.
    auto* area = static_cast<int32_t*>(LKGetArea(8, &handle));
    area[0] = 4;
    area[1] = 8;
    layout_.selected = area;
    layout_.selectedHandle = handle;
    layout_.selectedCount = 2;
    editor::ClItemSelectDlg dlg(ctx_.get());
    plat::qtest::when_modal([&](QWidget* w) {
        auto* list = control<QListWidget>(w, 1154);
        QStringList selected;
        for (QListWidgetItem* it : list->selectedItems()) selected << it->text().mid(33);
        selected.sort();
        // Number 4 is CODE, the third item, and number 8 is FLAGS2, the sixth. Reading the numbers
        // as positions would mark other lines.
        EXPECT_EQ(selected, QStringList({"CODE", "FLAGS2"}));
        EXPECT_FALSE(control<QCheckBox>(w, 1037)->isChecked());
        EXPECT_TRUE(control<QCheckBox>(w, 1037)->isEnabled());
        seltest::Shot(w, "edselect-selectitems");
        // This button empties the selection in the list only. After Cancel the layout still holds
        // 4 and 8.
        control<QPushButton>(w, 1033)->click();
        EXPECT_TRUE(list->selectedItems().isEmpty());
        control<QPushButton>(w, 2)->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(Selected(), std::vector<int32_t>({4, 8}));
}

TEST_F(ItemSelect, OccurrencesAreLinesOfTheirOwn) {
    // The expanded list: the record, then TAB(1) and TAB(2), numbered with gaps.
    LGExpandedItem ex[3] = {};
    ex[0].itemNumber = 1;
    ex[0].item = &items_[0];
    for (int i = 1; i <= 2; ++i) {
        // These numbers also exist in the plain list, where 4 is CODE and 9 is FLAGS3, so a lookup
        // in the wrong list would show.
        ex[i].itemNumber = i == 1 ? 4 : 9;
        ex[i].item = const_cast<LGItem*>(Item("TAB"));
        ex[i].level = 5;
        ex[i].elementary = '1';
        ex[i].subscriptCount = 1;
        ex[i].subscripts[0] = i;
        // Each occurrence is 2 bytes long: the first lies at 16, the second at 16 + 2 * 1 = 18,
        // which the line shows as 00019.
        ex[i].offset = 16 + 2 * (i - 1);
        ex[i - 1].next = &ex[i];
    }
    layout_.expanded = ex;
    layout_.expandedCount = 3;
    // Says that the selected numbers refer to the expanded list, so 9 means TAB(2). The dialog
    // opens with the box ticked because of it.
    layout_.expandedSelected = 1;
    int32_t handle = 0;
    auto* area = static_cast<int32_t*>(LKGetArea(4, &handle));
    area[0] = 9;
    layout_.selected = area;
    layout_.selectedHandle = handle;
    layout_.selectedCount = 1;
    editor::ClItemSelectDlg dlg(ctx_.get());
    plat::qtest::when_modal([&](QWidget* w) {
        auto* list = control<QListWidget>(w, 1154);
        auto* occurs = control<QCheckBox>(w, 1037);
        EXPECT_TRUE(occurs->isEnabled());
        EXPECT_TRUE(occurs->isChecked());
        // The list leaves out the record entry, so three expanded entries give two lines.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().mid(33), "TAB(1)");
        EXPECT_EQ(list->item(1)->text().mid(33), "TAB(2)");
        EXPECT_EQ(list->item(1)->text().mid(11, 5), "00019");
        EXPECT_TRUE(list->item(1)->isSelected());
        EXPECT_FALSE(list->item(0)->isSelected());
        // Unticked: the plain list, "(1)" after the OCCURS item, nothing selected.
        occurs->click();
        EXPECT_GT(list->count(), 2);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(list->item(list->count() - 1)->text().mid(33), "TAB(1)");
        // Ticking again brings back the occurrences. Row 0 is then TAB(1), and its expanded number
        // 4 is what OK stores.
        occurs->click();
        list->item(0)->setSelected(true);
        control<QPushButton>(w, 1)->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(Selected(), std::vector<int32_t>({4}));
    EXPECT_EQ(layout_.expandedSelected, 1);
    // The expanded entries are local to this test, so the layout must not keep pointing at them.
    layout_.expanded = nullptr;
}

TEST_F(ItemSelect, ShiftSelectsTheLinesBetween) {
    editor::ClItemSelectDlg dlg(ctx_.get());
    plat::qtest::when_modal([&](QWidget* w) {
        auto* list = control<QListWidget>(w, 1154);
        auto click = [&](int row, Qt::KeyboardModifiers m) {
            // visualItemRect gives coordinates of the viewport, so the click has to go to the
            // viewport and not to the list widget.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, m,
                              list->visualItemRect(list->item(row)).center());
        };
        // The plain click sets the starting row of the range. The click with Shift then takes rows
        // 1 to 4, both ends included.
        click(1, Qt::NoModifier);
        click(4, Qt::ShiftModifier);
        QStringList selected;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) selected << QString::number(i);
        EXPECT_EQ(selected, QStringList({"1", "2", "3", "4"}));
        click(6, Qt::NoModifier);  // without Shift a click picks one more line
        EXPECT_EQ(list->selectedItems().size(), 5);
        control<QPushButton>(w, 2)->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
}

TEST_F(ItemSelect, OkHandsThePickToTheAnalysis) {
    // The names are given in reverse, but the numbers are stored in list order, 4 before 5.
    EXPECT_EQ(Pick({"NAME", "CODE"}), QDialog::Accepted);
    EXPECT_EQ(Selected(), std::vector<int32_t>({4, 5}));
    EXPECT_EQ(boxes_.count(), 0u);
    // Selecting nothing is allowed: OK stores an empty selection and shows no message.
    EXPECT_EQ(Pick({}), QDialog::Accepted);
    EXPECT_TRUE(Selected().empty());
    // Overlap: the later item is named and the dialog stays.
    EXPECT_EQ(Pick({"GRP", "CODE"}), QDialog::Rejected);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              std::string(editor::CatalogueText(44011)) + " \nItem Name:CODE\nOffset:00001");
    EXPECT_EQ(boxes_.shown()[0].style & plat::kMbIconMask, plat::kMbIconInformation);
}

TEST_F(ItemSelect, KeyItemsOfAnIndexedFileStaySelected) {
    ctx_->organization = 3;
    // The key covers bytes 0 to 5, all of CODE and the first two bytes of NAME. Both are selected
    // although only BITS was picked, so a partial overlap is enough. The group GRP over the same
    // bytes is not added.
    LGKeyEntry keys[] = {{0, 6, 0, 0}};
    table_.keys = keys;
    table_.keyCount = 1;
    EXPECT_EQ(Pick({"BITS"}), QDialog::Accepted);
    EXPECT_EQ(Selected(), std::vector<int32_t>({4, 5, 10}));
    // The key array is local, so the pointer is cleared before it goes.
    table_.keys = nullptr;
}

TEST_F(ItemSelect, UnicodeFileWarnsOfGroupsAndRedefinitions) {
    ctx_->InCodeMode = 3;
    // OLD is an excluded redefinition of NAME. The message only warns: the dialog still closes
    // with Accepted.
    EXPECT_EQ(Pick({"OLD"}), QDialog::Accepted);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(44013));
}

}  // namespace
