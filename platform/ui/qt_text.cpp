#include "platform/qt_text.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/message.h"
#include "platform/qt_path.h"

namespace plat {

namespace {

std::u16string_view utf16_of(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

// Properties by which an edit, and the application, know they are guarded.
// Every library of the suite links its own copy of this layer, so a static
// flag would not do: the property lives on the shared object.
constexpr const char* kGuardedProperty = "orvane_text_guarded";
constexpr const char* kLastGoodProperty = "orvane_text_last_good";
constexpr const char* kGuardName = "orvane_text_input_guard";
constexpr const char* kByteLimitProperty = "orvane_text_byte_limit";
constexpr const char* kPathEditProperty = "orvane_path_edit";

// The bytes text takes in edit: a path's bytes in a path edit, else the code page's.
std::size_t bytes_in(const QLineEdit* edit, const QString& text) {
    return is_path_edit(edit) ? path_from_qstring(text).size() : byte_length(text);
}

void refuse(QLineEdit* edit, const QString& typed) {
    const qsizetype at = first_unencodable(typed);
    char32_t c = typed.at(at).unicode();
    if (typed.at(at).isHighSurrogate() && at + 1 < typed.size() &&
        typed.at(at + 1).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(typed.at(at), typed.at(at + 1));
    }
    const QString good = edit->property(kLastGoodProperty).toString();
    // The characters before the refused one stay where they were typed.
    const int cursor = static_cast<int>(std::min<qsizetype>(at, good.size()));
    edit->setText(good);
    edit->setCursorPosition(cursor);
    // The box is shown once the edit's own handling of the key is over (a
    // cell editor may be gone by then; the box still comes).
    QPointer<QWidget> owner(edit->window());
    QPointer<QLineEdit> guarded(edit);
    const std::string caption = from_qstring(edit->window()->windowTitle());
    QTimer::singleShot(0, QCoreApplication::instance(), [owner, guarded, caption, c] {
        message_box(owner.data(), unencodable_message(c), caption, kMbOk | kMbIconExclamation);
        if (guarded) guarded->setFocus();
    });
}

// Puts a user's edit that takes edit past its byte limit back within it, as
// a full edit takes an insertion: the part the edit inserted (what differs
// from the text before) keeps as many whole characters as fit. True when the
// edit was changed.
bool hold_to_byte_limit(QLineEdit* edit, const QString& typed) {
    const int limit = byte_limit(edit);
    // A text set by the program (not modified) is shown whole.
    if (limit <= 0 || !edit->isModified()) return false;
    if (bytes_in(edit, typed) <= static_cast<std::size_t>(limit)) return false;
    // The inserted part: typed without the beginning and end it shares with good.
    const QString good = edit->property(kLastGoodProperty).toString();
    const qsizetype shorter = std::min(good.size(), typed.size());
    qsizetype head = 0;
    while (head < shorter && good.at(head) == typed.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           good.at(good.size() - 1 - tail) == typed.at(typed.size() - 1 - tail)) {
        ++tail;
    }
    const QString kept = good.left(head) + good.right(tail);
    const QString inserted = typed.mid(head, typed.size() - head - tail);
    // Only deleted: a text longer than the limit may always be shortened.
    if (inserted.isEmpty()) return false;
    const std::size_t keptBytes = bytes_in(edit, kept);
    std::size_t room = keptBytes < static_cast<std::size_t>(limit) ? limit - keptBytes : 0;
    qsizetype taken = 0;
    while (taken < inserted.size()) {
        const qsizetype n = inserted.at(taken).isHighSurrogate() ? 2 : 1;
        const std::size_t size = bytes_in(edit, inserted.mid(taken, n));
        if (size > room) break;
        room -= size;
        taken += n;
    }
    edit->setText(good.left(head) + inserted.left(taken) + good.right(tail));
    edit->setModified(true);
    edit->setCursorPosition(static_cast<int>(head + taken));
    return true;
}

class InputGuard : public QObject {
  public:
    explicit InputGuard(QObject* parent) : QObject(parent) { setObjectName(kGuardName); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::FocusIn || type == QEvent::Show) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) guard_text_input(edit);
        }
        return false;
    }
};

}  // namespace

QString to_qstring(std::string_view text, unsigned codepage) {
    const std::u16string wide = to_utf16(text, codepage);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string from_qstring(const QString& text, bool* lossy) {
    return from_utf16(utf16_of(text), kCpAcp, lossy);
}

std::string from_qstring(const QString& text, std::string_view shown) {
    if (text == to_qstring(shown)) return std::string(shown);
    return from_qstring(text);
}

qsizetype first_unencodable(const QString& text) {
    bool lossy = false;
    from_utf16(utf16_of(text), kCpAcp, &lossy);
    if (!lossy) return -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        bool one = false;
        from_utf16(utf16_of(text).substr(static_cast<size_t>(i), static_cast<size_t>(n)), kCpAcp,
                   &one);
        if (one) return i;
        i += n - 1;
    }
    return -1;
}

std::string unencodable_message(char32_t c) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "The character U+%04X cannot be used.\nEnter another character.",
                  static_cast<unsigned>(c));
    return text;
}

void guard_text_input(QLineEdit* edit) {
    if (!edit || edit->property(kGuardedProperty).toBool()) return;
    edit->setProperty(kGuardedProperty, true);
    edit->setProperty(kLastGoodProperty, edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // A path edit holds a file name, not text: any character goes.
        if (!is_path_edit(edit) && first_unencodable(text) >= 0) {
            refuse(edit, text);
        } else if (!hold_to_byte_limit(edit, text)) {
            edit->setProperty(kLastGoodProperty, text);
        }
    });
}

std::size_t byte_length(const QString& text) {
    return from_qstring(text).size();
}

void set_byte_limit(QLineEdit* edit, int bytes) {
    if (!edit) return;
    edit->setProperty(kByteLimitProperty, std::max(bytes, 0));
    guard_text_input(edit);
}

void set_path_edit(QLineEdit* edit, int bytes) {
    if (!edit) return;
    edit->setProperty(kPathEditProperty, true);
    set_byte_limit(edit, bytes);
}

bool is_path_edit(const QLineEdit* edit) {
    return edit && edit->property(kPathEditProperty).toBool();
}

int byte_limit(const QLineEdit* edit) {
    return edit ? edit->property(kByteLimitProperty).toInt() : 0;
}

void install_text_input_guard() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new InputGuard(app));
    // Edits already on the screen are guarded now.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLineEdit* edit : top->findChildren<QLineEdit*>()) guard_text_input(edit);
    }
}

}  // namespace plat
