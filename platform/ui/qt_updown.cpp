/*
 * Steps the number in a separate line edit, from the arrow buttons or from the Up and Down keys
 * pressed in that edit. The edit's text is the value itself: stepBy() parses it, moves it and
 * writes it back. The constructor's event filter brings the keys here.
 */
#include "platform/qt_updown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace plat {

UpDown::UpDown(QLineEdit* buddy, int lower, int upper, bool wrap, QWidget* parent)
    : QAbstractSpinBox(parent), buddy_(buddy), lower_(lower), upper_(upper), wrap_(wrap) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(sizeHint().height());
    setStyleSheet("QAbstractSpinBox { color: transparent; }");
    lineEdit()->setReadOnly(true);
    buddy_->installEventFilter(this);
}

void UpDown::stepBy(int steps) {
    bool number = false;
    long long value = buddy_->text().trimmed().toLongLong(&number);
    // The start is brought into range before stepping. With 1 to 10, an empty edit stepped up
    // gives 2, and 50 stepped down gives 9.
    if (!number || value < lower_ || value > upper_) value = number && value > upper_ ? upper_ : lower_;
    value += steps;
    if (value > upper_) value = wrap_ ? lower_ : upper_;
    if (value < lower_) value = wrap_ ? upper_ : lower_;
    buddy_->setText(QString::number(value));
}

QAbstractSpinBox::StepEnabled UpDown::stepEnabled() const {
    // Both arrows stay enabled at the ends of the range, as stepBy() clamps or wraps there.
    return isEnabled() ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled() &&
        buddy_->isEnabled() && !buddy_->isReadOnly()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

}  // namespace plat
