// Small helpers of the rule dialogs: controls that carry their numeric id
// as object name, and conversions between the system code page and Qt.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>

namespace testfill::ui {

template <class W>
W* with_id(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

inline QString q(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
inline std::string narrow(const QString& text) { return text.toLocal8Bit().toStdString(); }

// The row of OK, Cancel and Help (Help has no action) at the bottom of a dialog.
inline QHBoxLayout* ok_cancel_help(QWidget* parent, QPushButton** ok, QPushButton** cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    *ok = with_id(new QPushButton("OK", parent), 1);
    *cancel = with_id(new QPushButton("Cancel", parent), 2);
    auto* help = with_id(new QPushButton("Help", parent), 57670);
    (*ok)->setDefault(true);
    row->addWidget(*ok);
    row->addWidget(*cancel);
    row->addWidget(help);
    return row;
}

}  // namespace testfill::ui
