// The Key Information dialog (template 166, "Key Information"): the keys of
// an indexed file, one row each in three lists that scroll together (kind,
// duplicates, segments as "offset,length" joined by "/").
//
// Modal for a file being chosen (the caller fills keyCount and keys), or,
// with a data file open, the modeless window of Display Key Information
// (command 32816) over the document's analysis table: ToggleKeyInformation
// opens and closes it and keeps the menu item's check mark.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "editor/document.h"
#include "layanalyze/layanalyze.h"

class QListWidget;
class QScrollBar;

namespace editor {

class ClKeyInfoDlg : public QDialog {
    Q_OBJECT
  public:
    ClKeyInfoDlg(CMainDoc* doc, QWidget* parent = nullptr);
    // The key table of a modal caller (used when no data file is open):
    // 6-byte segment entries (flags 0x20 the key goes on, 0x01 another key
    // follows, 0x10 duplicates allowed).
    int keyCount = 0;
    const LGKeyEntry* keys = nullptr;
    // The modeless window's link to the frame: called with false when the
    // window closes (the check mark of 32816 goes, the frame's flag clears).
    std::function<void(bool)> openChanged;

    int exec() override;
    void accept() override;
    void reject() override;
    // Fills the lists; also done by exec().
    void OnInitDialog();

    int Rows() const { return rows_; }
    // The three texts of a row: kind, duplicates, segments.
    QStringList Row(int row) const;

  private:
    bool DataFileOpen() const;
    void ShowFrom(int position);
    void LineSelected(QListWidget* list);
    void Close();

    CMainDoc* doc_;
    QListWidget *offsets_, *duplicates_, *kinds_;
    QScrollBar* scroll_;
    int rows_ = 0;
    int position_ = 1;
};

// Command 32816: closes an open window (*window becomes null) or opens a new
// one as a child window of frame. setChecked(true/false) follows the window.
void ToggleKeyInformation(CMainDoc* doc, QWidget* frame, ClKeyInfoDlg** window,
                          const std::function<void(bool)>& setChecked);

}  // namespace editor
