// Setup Print Page: the sheet of four pages that edits the document's print
// settings. Each page copies the settings when it is made and gives them
// back on OK; Cancel leaves the document alone. Controls carry their ids as
// object names.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "editor/document.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace editor {

// A pair of arrow buttons that steps a number edit within a range, faster
// the longer an arrow is held (1 s: 1, 2 s: 5, 3 s: 10, 4 s: 20, 5 s: 50).
class ClSpinButton : public QWidget {
    Q_OBJECT
  public:
    ClSpinButton(QLineEdit* buddy, int low, int high, QWidget* parent = nullptr);
    void SetRange(int low, int high);
    int Low() const { return low_; }
    int High() const { return high_; }
    // One step up (positive) or down, as a held arrow makes it after
    // heldMs milliseconds.
    void Step(int direction, int heldMs = 0);
    static int Increment(int heldMs);

  private:
    QLineEdit* buddy_;
    int low_, high_;
    // The tick of the press that began the hold; a repeat of the held
    // arrow presses it again without letting it go.
    std::uint64_t pressedAt_ = 0;
    bool holdEnded_ = true;
};

// A page of the sheet: leaving it checks it (false keeps it open), OK
// copies it into the document.
class ClPrintSheetPage : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    virtual bool OnKillActive() { return true; }
    virtual void OnOK() {}

  protected:
    // A number typed into edit within low..high; otherwise the range
    // message and the focus in the edit.
    bool Exchange(QLineEdit* edit, long low, long high, long* value);
    QCheckBox* Check(int id, const char* text, int value);
    tagDATAFILE_INF* ctx_ = nullptr;
};

class ClPrintRaldoSet : public ClPrintSheetPage {
    Q_OBJECT
  public:
    explicit ClPrintRaldoSet(CMainDoc& doc, QWidget* parent = nullptr);
    bool OnKillActive() override;
    void OnOK() override;

  private:
    void Enable();
    CMainDoc& doc_;
    QLineEdit *start_, *end_;
    QCheckBox *hex_, *head_, *deleted_, *standard_, *lines_, *recNo_, *status_;
    QRadioButton *allPages_, *topPage_;
    long s_ = 1, e_ = 0;
};

class ClPrintPageSet : public ClPrintSheetPage {
    Q_OBJECT
  public:
    explicit ClPrintPageSet(CMainDoc& doc, QWidget* parent = nullptr);
    void OnOK() override;
    void ShowPrinter();
    // The printer setup dialog (setup only) and the font dialog; tests set
    // their own. The setup returns false when cancelled.
    std::function<bool(PrinterDeviceMode* mode)> printerSetup;
    std::function<bool(FontDesc* font)> chooseFont;

  private:
    CMainDoc& doc_;
    FontDesc font_;
    QLabel *printer_, *paper_, *icon_, *orientation_;
};

class ClPrintBlankSet : public ClPrintSheetPage {
    Q_OBJECT
  public:
    explicit ClPrintBlankSet(CMainDoc& doc, QWidget* parent = nullptr);
    bool OnKillActive() override;
    void OnOK() override;

  private:
    CMainDoc& doc_;
    QLineEdit* edits_[4];
    long values_[4] = {};
};

class ClPrintHeadSet : public ClPrintSheetPage {
    Q_OBJECT
  public:
    explicit ClPrintHeadSet(CMainDoc& doc, QWidget* parent = nullptr);
    bool OnKillActive() override;
    void OnOK() override;

  private:
    void Enable();
    CMainDoc& doc_;
    QCheckBox *file_, *date_, *time_, *page_, *string_, *code_;
    QLineEdit* text_;
    QLabel* label_;
};

class ClPrintSetSheet : public QDialog {
    Q_OBJECT
  public:
    ClPrintSetSheet(CMainDoc& doc, const std::string& caption, QWidget* parent = nullptr,
                    int firstPage = 0);
    ClPrintSheetPage* Page(int n) const;
    QTabWidget* Tabs() const { return tabs_; }
    // The Help button's action.
    std::function<void()> help;

  public slots:
    void accept() override;

  private:
    QTabWidget* tabs_;
    int current_ = 0;
    bool switching_ = false;
};

}  // namespace editor
