// The search and replace dialogs: Search (template 170), Search the
// hexadecimal data (9006), Replace (175) and Replace Hexadecimal (9014).
// Each checks the input against the chosen item, converts it (display text
// to file form, hexadecimal text to bytes) and sets the method and its
// options on the document's search engine; the commands take the data from
// the accessors and drive the engine.
//
// Direction: the group's value is the index of the chosen button, 0 "Search
// B&ackward", 1 "Search &Forward"; Backward() gives the engine's flag (1
// toward record 1) for it, and the group shows the engine's flag the same
// way round.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "editor/document.h"
#include "search/searchtext.h"

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace editor {

// What the four dialogs share: the item-name field (1272), the search combo
// (1259), the direction group (1269, 1267), the Browse button (32818).
class ClSearchDlgBase : public QDialog {
    Q_OBJECT
  public:
    ClSearchDlgBase(CMainDoc* doc, const char* caption, QWidget* parent);

    std::string itemName;  // preset by the caller
    int direction = 1;     // 0 "Search B&ackward", 1 "Search &Forward"
    int Backward() const { return direction == 0 ? 1 : 0; }
    // The Select Item dialog behind Browse; tests replace it.
    std::function<bool(std::string* name)> selectItem;

  protected:
    // Message 51000 + n in a plain box.
    void ShowMsg(int n);
    void SetDirectionFromEngine(int kind, bool historyEmpty);
    void StoreDirection();
    std::string Text(QComboBox* combo) const;
    std::string Name() const;
    void FillCombo(QComboBox* combo, int count, const std::function<std::string(int)>& entry);
    // Checks each history entry picked in combo (its selection confirmed):
    // when the item-name field names an item for which limit gives a length
    // (not below 0) and the entry is longer, message 51000 + n is shown and
    // drop forgets the dialog's chosen item.
    void CheckPicks(QComboBox* combo, int n, std::function<int(const ClLabel&)> limit,
                    std::function<void()> drop);

    CMainDoc* doc_;
    QLineEdit* name_;
    QComboBox* search_;
    QRadioButton* backward_;
    QRadioButton* forward_;
    QWidget* browse_;
    QGridLayout* grid_;
};

class ClSearchDlg : public ClSearchDlgBase {
    Q_OBJECT
  public:
    explicit ClSearchDlg(CMainDoc* doc, QWidget* parent = nullptr);
    int exec() override;
    void accept() override;
    // The search data (display form) and its length; empty when none.
    const std::string& GetSearchData() const { return data_; }
    void FreeSearchData() { data_.clear(); }
    const ClLabel* GetItemNo() const { return label_; }
    std::string searchText;

  private:
    void Browse();
    QCheckBox* case_;
    std::string data_;
    const ClLabel* label_ = nullptr;
};

class ClHexSearchDlg : public ClSearchDlgBase {
    Q_OBJECT
  public:
    explicit ClHexSearchDlg(CMainDoc* doc, QWidget* parent = nullptr);
    int exec() override;
    void accept() override;
    const std::string& GetSearchData() const { return bytes_; }
    void FreeSearchData() { bytes_.clear(); }
    // Null when no item was specified.
    const ClLabel* GetItemNo() const { return label_; }
    int specifyItem = 0;
    std::string hexText;

  private:
    void Browse();
    void SetFormat(const ClLabel* label);
    QCheckBox* specify_;
    QLabel* format_;
    QLabel* order_;
    std::string bytes_;
    const ClLabel* label_ = nullptr;
};

// The two replace dialogs stay open while Next, Replace and Replace All call
// the commands (set by the caller; each returns 0, 1 nothing found, or a
// failure) and show the outcome.
class ClReplaceDlgBase : public ClSearchDlgBase {
    Q_OBJECT
  public:
    ClReplaceDlgBase(CMainDoc* doc, const char* caption, QWidget* parent);
    std::function<int()> searchNext, replaceCurrent, replaceAll;
    const ClLabel* GetItemNo() const { return label_; }
    std::string searchText, replaceText;

  protected:
    // 0, or the check failed (its message shown).
    virtual int Check(bool replacing) = 0;
    virtual unsigned ReplacedCount() const { return doc_->search.GetReplacedCount(); }
    void Run(int button);
    QComboBox* with_;
    const ClLabel* label_ = nullptr;
};

class ClReplaceDlg : public ClReplaceDlgBase {
    Q_OBJECT
  public:
    explicit ClReplaceDlg(CMainDoc* doc, QWidget* parent = nullptr);
    int exec() override;
    // Converts text to the item's file form (a copy of the context with
    // DefaultWord 2); search 1 keeps it as the search text, 0 as the
    // replacement. 0, or the converter's nonzero result.
    int CheckValue(const std::string& text, int search);
    const std::string& GetSearchData() const { return search_text_; }
    const std::string& GetReplaceData() const { return replace_text_; }
    void FreeSearchData() { search_text_.clear(), search_file_.clear(); }
    void FreeBuffers() { FreeSearchData(), replace_text_.clear(), replace_file_.clear(); }
    // The texts into the histories (with replacing also the replacement),
    // the combos refilled.
    void LoadHistory(int replacing);
    int MatchCase() const;

  protected:
    int Check(bool replacing) override;

  private:
    QCheckBox* case_;
    std::string search_text_, replace_text_, search_file_, replace_file_;
};

class ClHexReplaceDlg : public ClReplaceDlgBase {
    Q_OBJECT
  public:
    explicit ClHexReplaceDlg(CMainDoc* doc, QWidget* parent = nullptr);
    int exec() override;
    const std::string& GetSearchData() const { return search_bytes_; }
    const std::string& GetReplaceData() const { return replace_bytes_; }
    void FreeSearchData() { search_bytes_.clear(); }
    void FreeBuffers() { search_bytes_.clear(), replace_bytes_.clear(); }
    void LoadHistory(int replacing);

  protected:
    int Check(bool replacing) override;

  private:
    QLabel* format_;
    QLabel* order_;
    std::string search_bytes_, replace_bytes_;
};

}  // namespace editor
