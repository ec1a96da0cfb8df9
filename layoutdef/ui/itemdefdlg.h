// The Item Definition Template (template 136): edits one item of the grid at
// a time in form view and moves to the first, previous, next and last row.
// Every move and OK commits the shown item into its row after the item
// checks; a changed length can shift the positions of the following items.
#pragma once

#include <QDialog>

#include "itemrules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace hvl {

class CHVLView;

class CItemDefDlg : public QDialog {
    Q_OBJECT
  public:
    CItemDefDlg(CHVLView* view, int row, QWidget* parent = nullptr);

    bool CommittedChanges() const { return committed_; }
    int CurrentRow() const { return row_; }
    const ItemForm& Form() const { return form_; }

    void OnNext();
    void OnPrevious();
    void OnTop();
    void OnBottom();
    void OnExtension();
    void accept() override;
    void reject() override;

  private:
    struct SideControls {
        QComboBox* attr;
        QLineEdit* position;
        QLineEdit* length;
        QCheckBox* sign;
        QComboBox* signKind;
        QLineEdit* digits;
        QLineEdit* decimals;
    };
    SideControls MakeSide(const char* title, int attrId, int positionId, int lengthId, int signId,
                          int signKindId, int digitsId, int decimalsId, QWidget** box);
    void LoadRow(int row);
    void ShowForm();
    void ReadForm();
    void ApplyAvailability();
    // Checks and stores the shown item; when it changed, marks the commit and
    // runs the following-offsets update. False when the action must end.
    bool CheckCommit();
    void WriteCurrent();
    bool UpdateFollowingOffsets();
    bool InRepetitionStructure() const;
    void SelectCurrentRow();
    void Say(const char* text);

    CHVLView* view_;
    int row_;
    bool rowAdded_ = false;
    bool committed_ = false;
    tagLAYITEM loaded_{};
    tagLAYITEM edited_{};
    ItemForm form_;
    Availability avail_;

    QComboBox* level_;
    QCheckBox* occurs_;
    QLineEdit* occursCount_;
    QLineEdit* name_;
    SideControls in_{}, out_{};
    QPushButton* extension_;
};

}  // namespace hvl
