// Environment Setup: a property sheet with the Editing Option page, which
// chooses what a double-click on the item grid does.
#pragma once

#include <QDialog>

class QRadioButton;

namespace hvl {

// The Editing Option page (template 106): 0 the Item Definition Template,
// 1 edit directly in the sheet, -1 no choice.
class CHVLEnvProPage1 : public QWidget {
    Q_OBJECT
  public:
    explicit CHVLEnvProPage1(QWidget* parent = nullptr);
    int Choice() const;
    void SetChoice(int choice);

  private:
    QRadioButton* useTemplate_;
    QRadioButton* direct_;
};

class CEnvironmentSheet : public QDialog {
    Q_OBJECT
  public:
    explicit CEnvironmentSheet(QWidget* parent = nullptr);
    CHVLEnvProPage1* Page() const { return page_; }

  private:
    CHVLEnvProPage1* page_;
};

// Runs the sheet with the stored LayItemEditor (0 or 1, else 0); on OK
// writes the page's choice back and returns it, on Cancel returns the stored
// choice unchanged.
int RunEnvironmentSetup(QWidget* parent);

}  // namespace hvl
