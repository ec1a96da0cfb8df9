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
#include "select/itemlines.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace editor {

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
