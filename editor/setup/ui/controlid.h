// The setup dialogs' controls carry their numeric control ids as object
// names, by which tests and scripts find them.
#pragma once

#include <QString>

namespace editor {

template <class W>
W* WithId(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace editor
