// Key Information Setup (template 135): the keys of an indexed file typed
// as texts (keytext.h). The caller sets the key area (may be empty), the
// maximum record length (1 to 32,760), the minimum record length and the
// variable-length flag, runs the dialog, and after OK takes the new area
// (its address, the work-area handle and the number of entries) and the
// possibly raised minimum; it releases the old area itself. Cancel changes
// nothing, and no area is taken before every key has passed its checks.
#pragma once

#include <QDialog>
#include <array>

#include "setup/keytext.h"

class QCheckBox;
class QLineEdit;

namespace editor {

class ClKeySetupDlg : public QDialog {
  public:
    ClKeySetupDlg(tagDATAFILE_INF* context, QWidget* parent = nullptr);

    LICobKeyEntry* keyArea = nullptr;
    std::int32_t keyHandle = 0;
    std::int32_t keyCount = 0;
    int maxRecordLength = 0;
    int minRecordLength = 0;
    int variableLength = 0;
    KeyTexts keys;

    // Fills the edits from the key area; exec() does this itself.
    void OnInitDialog();
    int exec() override;
    void accept() override;

  private:
    tagDATAFILE_INF* context_;
    bool minimumWarned_ = false;  // 43022 is shown once per run of the dialog
    std::array<QLineEdit*, kKeyCount> edits_{};
    std::array<QCheckBox*, kKeyCount> duplicates_{};
};

}  // namespace editor
