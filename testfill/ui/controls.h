// Small helpers of the rule dialogs: controls that carry their numeric id
// as object name, and conversions between the system code page and Qt.
#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/qt_text.h"

namespace testfill::ui {

// The wait cursor for the life of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

template <class W>
W* WithId(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// The platform's conversions at the widget boundary (qt_text.h), by the
// short names the dialogs use.
inline QString Q(const std::string& text) {
    return plat::to_qstring(text);
}
inline std::string Narrow(const QString& text) {
    return plat::from_qstring(text);
}

// The row of OK, Cancel and Help (Help has no action) at the bottom of a dialog.
inline QHBoxLayout* OkCancelHelp(QWidget* parent, QPushButton** ok, QPushButton** cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    *ok = WithId(new QPushButton("OK", parent), 1);
    *cancel = WithId(new QPushButton("Cancel", parent), 2);
    auto* help = WithId(new QPushButton("Help", parent), 57670);
    (*ok)->setDefault(true);
    row->addWidget(*ok);
    row->addWidget(*cancel);
    row->addWidget(help);
    return row;
}

}  // namespace testfill::ui

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

class QGroupBox;
class QListWidget;
class QRadioButton;

namespace testfill {

// Up and down arrows beside a number edit: they step the edit's value
// within lower..upper.
class SpinButtons : public QWidget {
  public:
    SpinButtons(QWidget* parent, QLineEdit* buddy, int lower, int upper)
        : QWidget(parent), buddy_(buddy), lower_(lower), upper_(upper) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int direction : {1, -1}) {
            auto* b = new QToolButton(this);
            b->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setFixedSize(16, 11);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QToolButton::clicked, this, [this, direction] { Step(direction); });
            column->addWidget(b);
        }
    }
    void Step(int direction) {
        const long long v = buddy_->text().toLongLong() + direction;
        buddy_->setText(QString::number(std::clamp<long long>(v, lower_, upper_)));
    }

  private:
    QLineEdit* buddy_;
    int lower_, upper_;
};

class ClColMain;
struct ClLWCol;
class ClGenerateDataFile;

// The group "If end value exceeded" (id group_id) with its two radio
// buttons 1416 (text set by the dialog) and 1402.
QGroupBox* EndBehaviourGroup(QWidget* parent, int group_id, QRadioButton** initialize, QRadioButton** repeat);

// Adds text to a list of format examples after the checks (-10, -47 and the
// syntax; error_style for -10 and syntax errors); true when added.
bool AddFormatExample(QWidget* owner, const ClColMain& ctx, QListWidget* list, const std::string& text,
                        int error_style);
// Removes the selected own example (-48 for a built-in one); true when removed.
bool DeleteFormatExample(QWidget* owner, const ClColMain& ctx, QListWidget* list);

// After a save in call mode 1: the result control file, the generation with
// gen, and the control file removed again. 0 or the failure's code.
int GenerateSavedRules(ClColMain& ctx, ClGenerateDataFile& gen, QWidget* owner);

// The hint put after the message of a format rule the context refused.
const char* FormatHint(int code);

// The checks of a format rule as typed, before it is stored: its text, its
// syntax, its numbers of parts for the item's attribute (fixed_limits_of_5:
// attribute 4 limited as 5 whatever its digits) and the presence of start,
// end and increment. 0, or the code after its message has been shown in
// the box style of the calling dialog; *variable receives the number of
// variable parts.
int CheckFormatEntries(QWidget* owner, const ClColMain& ctx, const ClLWCol& item,
                       const std::string& format, const std::string& start, const std::string& end,
                       const std::string& increment, bool fixed_limits_of_5, int style,
                       int* variable);

}  // namespace testfill
