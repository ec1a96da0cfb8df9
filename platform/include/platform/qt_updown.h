// An up-down control attached to a number edit, its buddy (target
// platform_ui).
//
// The arrows, and the Up and Down keys typed in the edit, step the number the
// edit holds by one: the control keeps no value of its own, so it always
// starts from what the edit shows, also after the user typed there. Past an
// end of lower..upper it wraps round to the other end when wrap is set, else
// it stays at that end; a text that is no number steps from lower. The
// control is only the arrows (its own text is never shown).
#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

namespace plat {

class UpDown : public QAbstractSpinBox {
  public:
    UpDown(QLineEdit* buddy, int lower, int upper, bool wrap, QWidget* parent);

    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* buddy_;
    int lower_, upper_;
    bool wrap_;
};

}  // namespace plat
