// The Select Items dialog (template 139, "Select Items"): the items of one
// record format of the layout analysis, with level, offset, description and
// name, picked for display. OK checks that the picked items share no byte
// (or bit) of the record and hands the choice to LGModItm. Items and
// selections are matched by item number (numbers have gaps), never by
// position.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "layanalyze/layanalyze.h"
#include "recaccess/datafile_context.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace editor {

// One line of the list: an item, or one occurrence of it.
struct ItemLine {
    int32_t number = 0;  // item number in the shown list
    const LGItem* item = nullptr;
    const LGExpandedItem* occurrence = nullptr;  // null in the plain list
    int32_t offset = 0;
    bool Group() const;
    bool Excluded() const;
};

// The 96-character list line of an entry (occurrences shows the expanded list).
std::string MakeItemLine(const ItemLine& line, bool occurrences);

// The overlap check over the record's bytes and bits: the index in lines of
// the first item that shares a byte or bit with an earlier one, or -1.
int CheckItemOverlap(const std::vector<ItemLine>& lines);

class ClItemSelectDlg : public QDialog {
    Q_OBJECT
  public:
    ClItemSelectDlg(tagDATAFILE_INF* ctx, QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    // The lines shown now.
    const std::vector<ItemLine>& Lines() const { return lines_; }

  private:
    void OnInitDialog();
    void FillList();
    void SelectCurrentSelection();
    void SetOccursBox();
    void FormatChanged();
    void SelectionChanged();
    LGRecordLayout* Layout() const;
    bool ShowsOccurrences() const;

    tagDATAFILE_INF* ctx_;
    LGAnalysisTable* table_ = nullptr;
    int layoutIndex_ = 0;
    std::string formatName_;
    QComboBox* format_;
    QCheckBox* occurs_;
    QListWidget* list_;
    std::vector<ItemLine> lines_;
    int previousCaret_ = -1, currentCaret_ = -1;
    bool firstChange_ = true;
    bool filling_ = false;
};

}  // namespace editor
