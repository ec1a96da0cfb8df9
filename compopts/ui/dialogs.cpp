// The compile-option dialogs: the templates this library carries (103 and
// 105, 203 and 205 for small screens), their dialog procedures and the
// wrappers that parse, show and build.
#include "compopts/dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "../src/optiontext.h"
#include "dialogs_internal.h"
#include "platform/codepage.h"
#include "platform/globalmem.h"
#include "platform/message.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace compopts {

namespace {

// A negative width means the size is not known yet. template_for tests the width alone and then
// fills in both values.
int g_screen_width = -1;
int g_screen_height = -1;

using Procedure = std::intptr_t (*)(void*, std::uint32_t, std::uintptr_t, std::intptr_t);

// The texts of the string table that the dialogs show.
const char* string_text(int id) {
    switch (id) {
        case 100:
            return "警告!!";
        case 101:
            return "を指定してください";
        case 102:
            return "が長すぎます";
        case 110:
            return "翻訳ﾘｽﾄ格納ﾃﾞｨﾚｸﾄﾘ名";
        case 111:
            return "ｵﾌﾟｼｮﾝﾌｧｲﾙ名";
        case 112:
            return "実行環境情報名";
        case 113:
            return "ﾃﾞﾊﾞｯｸ情報ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘ名";
        case 114:
            return "ｵﾌﾞｼﾞｪｸﾄ格納ﾌｧｲﾙﾃﾞｨﾚｸﾄﾘ名";
        case 115:
            return "登録集格納ﾃﾞｨﾚｸﾄﾘ名";
        case 116:
            return "画面帳票定義体格納ﾃﾞｨﾚｸﾄﾘ名";
        case 117:
            return "画面帳票定義拡張子";
        case 118:
            return "ﾄﾚｰｽ情報の個数は、1～999999の範囲でなければなりません";
        case 119:
            return "文字数は、80または、120～136の範囲でなければなりません";
        case 122:
            return "FILE定義体格納ﾃﾞｨﾚｸﾄﾘ名";
        case 123:
            return "FILE定義拡張子";
        case 125:
            return "画面帳票定義体拡張子は1～255文字の任意の文字列．\nまたは、NONEでなければなりま"
                   "せん";
        case 126:
            return "FILE定義体拡張子は1～255文字の任意の文字列．\nまたは、NONEでなければなりません";
        // An unknown id gives an empty text, not null, so that the result can be joined to other
        // strings.
        default:
            return "";
    }
}

// A message box of the platform's presenter, its texts in the system code page.
int show_message(QWidget* owner, const std::string& text, const char* caption, unsigned style) {
    return plat::message_box(owner, plat::from_utf8(text), plat::from_utf8(caption), style);
}

// The group must be 1 to 5. The empty first entry lets the group number serve as the index
// directly.
const char* property_name(int group) {
    static const char* const kNames[] = {"",
                                         "npAllOptionStruct",
                                         "npCompileListOptionStruct",
                                         "npInterpretOptionStruct",
                                         "npExecuteOptionStruct",
                                         "npDirectoryOptionStruct"};
    return kNames[group];
}

// Each control carries its template id in decimal as its object name. The search goes through
// nested widgets too, so the radio buttons inside a group box are found from the dialog. The
// result is null when the id is absent or belongs to a widget of another type.
template <class T>
T* control(QWidget* dialog, int id) {
    return dialog->findChild<T*>(QString::number(id));
}

// A missing control counts as disabled. A control inside a disabled parent is disabled as well,
// whatever its own setting.
bool enabled(QWidget* dialog, int id) {
    QWidget* w = control<QWidget>(dialog, id);
    return w && w->isEnabled();
}

// A missing control counts as not checked.
bool checked(QWidget* dialog, int id) {
    auto* b = control<QAbstractButton>(dialog, id);
    return b && b->isChecked();
}

// In an exclusive button group Qt ignores an attempt to clear the checked button. Callers
// therefore set both buttons of a pair, and the one that receives true decides.
void set_checked(QWidget* dialog, int id, bool on) {
    if (auto* b = control<QAbstractButton>(dialog, id)) b->setChecked(on);
}

// Ids without a control are passed over.
void disable(QWidget* dialog, std::initializer_list<int> ids) {
    for (int id : ids)
        if (QWidget* w = control<QWidget>(dialog, id)) w->setEnabled(false);
}

// Reads back the pointer that common stored at kGamenInit. It is null before that message and
// after kGamenDestroy. Nothing checks the type, so T must be the structure that belongs to the
// group.
template <class T>
T* structure(QWidget* dialog, int group) {
    return static_cast<T*>(dialog->property(property_name(group)).value<void*>());
}

// The rows of dialog 105: label, ":" label and edit field ids, the string
// naming the field, and the disable bit.
struct DirectoryRow {
    // The bit serves twice: in the caller's mask it locks the row, and in the structure's flags it
    // says that the row holds a value of its own.
    int label, colon, field, name_string;
    std::uint32_t bit;
    const char* text;
};
// The order matters, because Gamen5 pairs these rows by index with its array of folder pointers.
// Bits 0x10 and 0x40 mark the extension rows; the others hold folders.
constexpr DirectoryRow kDirectoryRows[] = {
    {106, 107, 108, 115, 0x04, "登録集格納ディレクトリ(&Cﾄ)"},
    {109, 110, 111, 116, 0x08, "画面帳票定義体格納ディレクトリ(&Fﾌ)"},
    {112, 113, 114, 117, 0x10, "画面帳票定義体拡張子(&Eｶ)"},
    {115, 116, 117, 122, 0x20, "ファイル定義体格納ディレクトリ(&Iｲ)"},
    {118, 119, 120, 123, 0x40, "ファイル定義体拡張子(&Xｸ)"},
};

// A dialog of a template, calling its group's procedure for OK and Cancel.
class OptionDialog : public QDialog {
  public:
    OptionDialog(Procedure procedure, QWidget* owner) : QDialog(owner), procedure_(procedure) {}
    // Does not close the dialog itself. The procedure calls done only when it accepts the input,
    // so a refused entry leaves the dialog open.
    void ok() { procedure_(this, kGamenCommand, 1, 0); }
    // Qt also calls this for Escape and for closing the window, so those take the same route as
    // the Cancel button and end with -3.
    void reject() override { procedure_(this, kGamenCommand, 2, 0); }

  protected:
    // An edit field that is full and gets one more character reports it,
    // as a field limited by its template does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int limit = plat::byte_limit(edit);
            // With a byte limit the text is measured as it would be after the key. At a limit of
            // 257, a field of 256 bytes still takes a one-byte character, but a two-byte one would
            // make 258 and is reported. Without a byte limit the character count decides.
            const bool full = limit > 0 ? plat::byte_length(edit->text() + key->text()) >
                                              static_cast<std::size_t>(limit)
                                        : edit->text().size() >= edit->maxLength();
            // Editing keys such as Backspace bring no printable text and pass through. A selection
            // would be replaced by the typed character, so it is not reported either.
            if (!key->text().isEmpty() && key->text()[0].isPrint() && !edit->hasSelectedText() &&
                full) {
                field_full(edit);
                // The key is swallowed, otherwise it would be typed into the field that has just
                // been cleared.
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

  private:
    // Finds the row by the field's object name and joins its name to the "too long" text. The
    // whole entry is discarded, not just the extra character.
    void field_full(QLineEdit* edit) {
        for (const DirectoryRow& row : kDirectoryRows) {
            if (edit->objectName() != QString::number(row.field)) continue;
            show_message(this, std::string(string_text(row.name_string)) + string_text(102), "",
                         plat::kMbOk | plat::kMbIconInformation);
            edit->clear();
            edit->setFocus();
        }
    }

    Procedure procedure_;
};

// The parent owns the button, while the group decides which buttons exclude each other. Without
// separate groups, the two pairs that share one parent in the format box would act as a single set
// of four.
QRadioButton* radio(QWidget* parent, const char* text, int id, QButtonGroup* group) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::number(id));
    group->addButton(r);
    return r;
}

// The object name lets disable grey a label together with its field.
QLabel* label(QWidget* parent, const char* text, int id) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::number(id));
    return l;
}

// The object names 1 and 2 equal the command numbers that ok and reject send to the procedure. The
// clicks are connected to those methods and not to accept, so the procedure has the last word on
// closing.
void add_buttons(OptionDialog* d, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(d);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QString::fromUtf8("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    ok->setObjectName("1");
    cancel->setObjectName("2");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, d, [d] { d->ok(); });
    QObject::connect(cancel, &QPushButton::clicked, d, [d] { d->reject(); });
    layout->addWidget(buttons);
}

// Both templates use the same control ids, so Gamen3 works with either. The small one differs only
// in its margins and spacing.
QDialog* interpret_dialog(int id, QWidget* owner) {
    const bool small = id == 203;
    auto* d = new OptionDialog(Gamen3, owner);
    d->setObjectName(QString::number(id));
    d->setWindowTitle(QString::fromUtf8("プログラムの解釈に関するオプション"));
    auto* layout = new QVBoxLayout(d);
    if (small) {
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(4);
    }
    auto* alphal = new QCheckBox(QString::fromUtf8("英小文字の利用者語を英大文字と区別(&Aｱ)"), d);
    alphal->setObjectName("114");
    layout->addWidget(alphal);

    auto* tab_row = new QHBoxLayout;
    QLabel* tab_label = label(d, "TAB - タブコードの扱い(&Tﾀ)  :", 119);
    auto* tabs = new QButtonGroup(d);
    QRadioButton* tab8 = radio(d, "8 - 8カラム単位として扱う", 121, tabs);
    QRadioButton* tab4 = radio(d, "4 - 4カラム単位として扱う", 139, tabs);
    // A label's shortcut key moves the focus to its buddy, here the first button of the pair.
    tab_label->setBuddy(tab8);
    auto* tab_choices = new QVBoxLayout;
    tab_choices->addWidget(tab8);
    tab_choices->addWidget(tab4);
    tab_row->addWidget(tab_label, 0, Qt::AlignTop);
    tab_row->addLayout(tab_choices);
    tab_row->addStretch();
    layout->addLayout(tab_row);

    auto* format = new QGroupBox(QString::fromUtf8("正書法の種類"), d);
    // The box has an id of its own because Gamen3 tests it to learn whether the format choices may
    // be changed.
    format->setObjectName("122");
    auto* grid = new QGridLayout(format);
    if (small) grid->setSpacing(2);
    auto* source = new QButtonGroup(d);
    auto* library = new QButtonGroup(d);
    QLabel* source_label = label(format, "原始プログラム(&Uｿ)", 123);
    QRadioButton* source_fix = radio(format, "固定長", 125, source);
    source_label->setBuddy(source_fix);
    grid->addWidget(source_label, 0, 0);
    grid->addWidget(label(format, ":", 124), 0, 1);
    grid->addWidget(source_fix, 0, 2);
    grid->addWidget(radio(format, "可変長", 126, source), 0, 3);
    QLabel* library_label = label(format, "登録集(&Pｺ)", 127);
    QRadioButton* library_fix = radio(format, "固定長", 129, library);
    library_label->setBuddy(library_fix);
    grid->addWidget(library_label, 1, 0);
    grid->addWidget(label(format, ":", 128), 1, 1);
    grid->addWidget(library_fix, 1, 2);
    grid->addWidget(radio(format, "可変長", 130, library), 1, 3);
    grid->setColumnStretch(4, 1);
    layout->addWidget(format);
    add_buttons(d, layout);
    return d;
}

// As with the other dialog, 105 and 205 share their control ids and differ only in spacing and
// field width.
QDialog* directory_dialog(int id, QWidget* owner) {
    const bool small = id == 205;
    auto* d = new OptionDialog(Gamen5, owner);
    d->setObjectName(QString::number(id));
    d->setWindowTitle(QString::fromUtf8("資源に関するオプション"));
    auto* layout = new QVBoxLayout(d);
    if (small) {
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(4);
    }
    auto* grid = new QGridLayout;
    if (small) grid->setVerticalSpacing(2);
    int row_index = 0;
    for (const DirectoryRow& row : kDirectoryRows) {
        QLabel* name = label(d, row.text, row.label);
        auto* edit = new QLineEdit(d);
        edit->setObjectName(QString::number(row.field));
        edit->setMinimumWidth(small ? 220 : 360);
        if (row.bit == 0x10 || row.bit == 0x40) {
            // The limit lies above the 255 bytes that Gamen5 accepts, so an extension of 256 or
            // 257 bytes can be entered and is then refused at OK with a message.
            plat::set_byte_limit(edit, 257);
        } else {
            plat::set_path_edit(edit);  // folders: the file system's bytes
        }
        // The dialog sees each key before the field does, which is what lets it report a full
        // field.
        edit->installEventFilter(d);
        name->setBuddy(edit);
        grid->addWidget(name, row_index, 0);
        grid->addWidget(label(d, ":", row.colon), row_index, 1);
        grid->addWidget(edit, row_index, 2);
        ++row_index;
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    add_buttons(d, layout);
    return d;
}

// The common messages of every dialog procedure: the property at
// initialisation and destruction, and Cancel.
bool common(QDialog* d, int group, std::uint32_t message, std::uintptr_t wparam,
            std::intptr_t lparam, std::intptr_t* result) {
    *result = 0;
    // True tells the procedure to return the result at once. False leaves the message to it, which
    // happens only for initialisation and OK. Without a window the result is 0.
    if (!d) return true;
    switch (message) {
        case kGamenInit:
            // Only the pointer is kept. The structure still belongs to the caller and must live
            // until kGamenDestroy clears the property.
            d->setProperty(property_name(group),
                           QVariant::fromValue(reinterpret_cast<void*>(lparam)));
            *result = 1;
            return false;
        case kGamenDestroy:
            d->setProperty(property_name(group), QVariant());
            return true;
        case kGamenCommand:
            *result = 1;
            if (wparam == 2) {
                // run_dialog passes -3 on as "cancelled", and wrapper turns it into -1 for its
                // caller.
                d->done(-3);
                return true;
            }
            // Command 1 is OK and goes on to the group's procedure. Other commands end here with
            // result 1.
            return wparam != 1;
        default:
            return true;
    }
}

// The procedure of a group whose template this library does not carry: it
// keeps the structure as the dialog's property and ends on OK and Cancel.
std::intptr_t template_less(int group, void* window, std::uint32_t message, std::uintptr_t wparam,
                            std::intptr_t lparam) {
    auto* d = static_cast<QDialog*>(static_cast<QWidget*>(window));
    std::intptr_t result = 0;
    if (common(d, group, message, wparam, lparam, &result)) return result;
    // Only initialisation and OK get this far, and initialisation needs nothing more than the
    // stored property.
    if (message == kGamenCommand) d->done(1);
    return result;
}

// Hands a built text over as an unlocked moveable block.
void hand_over(char* text, void** out) {
    // Takes ownership of the text in every case: it is freed when the caller gave no place for it,
    // and otherwise passes to the caller as a handle. A null text leaves null in the output.
    if (!out) {
        FreeText(text);
        return;
    }
    *out = nullptr;
    if (!text) return;
    plat::HGlobal h = plat::global_handle(text);
    plat::global_unlock(h);
    *out = h;
}

// Shows a group's dialog for a structure: 1, -3 cancelled, -2 not shown.
int run_dialog(int group, void* owner, void* s, Procedure procedure) {
    // Qt widgets cannot exist without an application object, so this is tested before any dialog
    // is created.
    if (!QApplication::instance()) return -2;
    QDialog* d = create_dialog(template_for(group), static_cast<QWidget*>(owner));
    // Groups 1, 2 and 4 end here, because create_dialog knows no template for them.
    if (!d) return -2;
    // The controls must be filled before exec shows them. The destroy message follows while the
    // dialog still exists, so that it drops its pointer before the caller frees the structure.
    procedure(d, kGamenInit, 0, reinterpret_cast<std::intptr_t>(s));
    const int result = d->exec();
    procedure(d, kGamenDestroy, 0, 0);
    delete d;
    // Any other result also counts as "not shown", for instance the -2 with which Gamen5 ends when
    // memory runs out.
    return result == 1 || result == -3 ? result : -2;
}

// Parses, shows and builds for groups 2 to 5.
template <class S, class Parse, class Build>
int wrapper(int group, void* owner, const char* text, std::int32_t value, void** out, Parse parse,
            Build build, Procedure procedure, void (*release)(S*)) {
    // Cleared first, so that each early return leaves null in the output.
    if (out) *out = nullptr;
    // Zeroed memory matters: release may run straight after a failed parse and must find null
    // pointers, not random ones.
    auto* s = static_cast<S*>(std::calloc(1, sizeof(S)));
    if (!s) return -2;
    // The procedures read this value as a mask of the controls to lock, so it has to be in place
    // before the dialog is initialised.
    s->caller = value;
    // Only -2 stops the call. After any other parse result the dialog is still tried with what the
    // structure holds.
    if (parse(text, s) == -2) {
        release(s);
        std::free(s);
        return -2;
    }
    const int shown = run_dialog(group, owner, s, procedure);
    // Cancelling builds nothing and leaves the output null.
    if (shown == -3) {
        release(s);
        std::free(s);
        return -1;
    }
    char* built = nullptr;
    // Reached after -2 from run_dialog as well. The text is then still built and handed over,
    // although the call returns -2.
    const int b = build(s, &built);
    hand_over(built, out);
    release(s);
    std::free(s);
    // Success needs both an accepted dialog and a successful build.
    return shown == 1 && b == 1 ? 1 : -2;
}

// For the structures from which wrapper has no separate texts to free.
template <class S>
void release_nothing(S*) {}

// Frees the texts held by pointer. The two extensions are arrays inside the structure and go with
// it.
void release_directory(DirectoryOptionStruct* s) {
    for (char** p : {&s->testFolder, &s->objectFolder, &s->lib, &s->formLib, &s->fileLib}) {
        FreeText(*p);
        *p = nullptr;
    }
}

void release_all(AllOptionStruct* s) {
    FreeText(s->print);
    FreeText(s->iText);
    s->print = s->iText = nullptr;
}

}  // namespace

// Called before the first dialog, it keeps the primary screen from being asked. A negative width
// makes template_for ask again.
void set_screen_size(int width, int height) {
    g_screen_width = width;
    g_screen_height = height;
}

int template_for(int group) {
    // The screen is asked once and the answer kept, so a later change of resolution has no effect.
    // Without a screen, 1024 by 768 is assumed, which selects the normal templates.
    if (g_screen_width < 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(1024, 768);
        set_screen_size(size.width(), size.height());
    }
    // One small dimension is enough. For group 3, a screen of 640 by 480 gives 203 and one of 1024
    // by 768 gives 103.
    const bool small = g_screen_width <= 640 || g_screen_height <= 400;
    return (small ? 200 : 100) + group;
}

// The owner becomes the Qt parent and may be null. run_dialog deletes the dialog itself and does
// not leave it to the parent.
QDialog* create_dialog(int template_id, QWidget* owner) {
    switch (template_id) {
        case 103:
        case 203:
            return interpret_dialog(template_id, owner);
        case 105:
        case 205:
            return directory_dialog(template_id, owner);
        default:
            return nullptr;
    }
}

}  // namespace compopts

using namespace compopts;

extern "C" {

std::intptr_t Gamen1(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return template_less(1, window, message, wparam, lparam);
}

std::intptr_t Gamen2(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return template_less(2, window, message, wparam, lparam);
}

std::intptr_t Gamen4(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return template_less(4, window, message, wparam, lparam);
}

std::intptr_t Gamen3(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    auto* d = static_cast<QDialog*>(static_cast<QWidget*>(window));
    std::intptr_t result = 0;
    if (common(d, 3, message, wparam, lparam, &result)) return result;
    auto* s = structure<InterpretOptionStruct>(d, 3);
    // Initialisation with a null structure ends here with 0, and so does OK when no structure is
    // stored.
    if (!s) return 0;
    if (message == kGamenInit) {
        const std::uint32_t f = s->flags;
        // The bit has the opposite sense of the check box: set means that case is not
        // distinguished.
        set_checked(d, 114, !(f & 0x800000));
        set_checked(d, 121, (f & 0x4000000) != 0);
        set_checked(d, 139, !(f & 0x4000000));
        set_checked(d, 126, (f & 0x200) != 0);
        set_checked(d, 125, !(f & 0x200));
        // These three bits are compared as one value. Only 0x1000 selects variable length; every
        // other value shows as fixed.
        set_checked(d, 130, (f & 0x7000) == 0x1000);
        set_checked(d, 129, (f & 0x7000) != 0x1000);
        // Each bit locks one option. The labels are disabled along with the buttons, and OK later
        // tests label 119 and box 122 to see whether their options were open.
        const std::uint32_t mask = static_cast<std::uint32_t>(s->caller);
        if (mask & 0x40) disable(d, {114});
        if (mask & 0x200) disable(d, {119, 121, 139});
        if (mask & 0x400) disable(d, {122, 123, 124, 125, 126, 127, 128, 129, 130});
        return result;
    }
    // OK: the options this dialog does not show return to their defaults;
    // the currency sign is kept.
    std::uint32_t f = (0x05C0134Fu & ~0x2000000u) | (s->flags & 0x2000000u);
    // A locked check box leaves the bit set, even if the box is shown checked.
    if (enabled(d, 114) && checked(d, 114)) f &= ~0x800000u;
    // Only an open choice of four columns clears the bit. A locked one goes back to eight columns,
    // whatever is displayed.
    if (enabled(d, 119) && !checked(d, 121))
        f &= ~0x4000000u;
    else
        f |= 0x4000000u;
    // The default already contains 0x200 and 0x1000, so the whole format range is cleared first.
    // Otherwise a fixed choice would leave the variable bit set beside its own.
    f &= ~0x7E00u;
    if (enabled(d, 122)) {
        f |= checked(d, 126) ? 0x200u : 0x400u;
        f |= checked(d, 130) ? 0x1000u : 0x2000u;
    } else {
        // When the box is locked, both formats become variable.
        f |= 0x200u | 0x1000u;
    }
    s->flags = f;
    d->done(1);
    return result;
}

std::intptr_t Gamen5(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    auto* d = static_cast<QDialog*>(static_cast<QWidget*>(window));
    std::intptr_t result = 0;
    if (common(d, 5, message, wparam, lparam, &result)) return result;
    auto* s = structure<DirectoryOptionStruct>(d, 5);
    if (!s) return 0;
    // Runs parallel to kDirectoryRows. A null entry marks an extension row, whose text lies in the
    // structure itself.
    char** folders[] = {&s->lib, &s->formLib, nullptr, &s->fileLib, nullptr};
    if (message == kGamenInit) {
        for (int i = 0; i < 5; ++i) {
            const DirectoryRow& row = kDirectoryRows[i];
            auto* edit = control<QLineEdit>(d, row.field);
            if (!edit) continue;
            if (folders[i]) {
                if (*folders[i]) edit->setText(plat::path_to_qstring(*folders[i]));
            } else {
                const bool form = row.bit == 0x10;
                const char* ext = form ? s->formExt : s->fileExt;
                // The length is bounded by the array's 256 bytes, so the text need not be
                // terminated.
                const std::string value(ext, strnlen(ext, 256));
                // A clear bit shows the default extension. A set bit with an empty text shows
                // None, which OK turns back into an empty text.
                edit->setText(!(s->flags & row.bit) ? QString(form ? "PMD,SMD" : "FFD")
                              : value.empty()       ? QString("None")
                                                    : plat::to_qstring(value));
            }
            if (static_cast<std::uint32_t>(s->caller) & row.bit)
                disable(d, {row.label, row.colon, row.field});
        }
        return result;
    }
    // OK: the extensions are checked before anything is taken.
    for (const DirectoryRow& row : kDirectoryRows) {
        if (row.bit != 0x10 && row.bit != 0x40) continue;
        auto* edit = control<QLineEdit>(d, row.field);
        if (!edit || !edit->isEnabled()) continue;
        // Counted in bytes after conversion, not in characters. At most 255 leaves room for the
        // final zero in the 256-byte array.
        if (plat::from_qstring(edit->text()).size() > 255) {
            show_message(d, string_text(row.bit == 0x10 ? 125 : 126), string_text(100),
                         plat::kMbOk | plat::kMbIconExclamation);
            edit->setText(row.bit == 0x10 ? "PMD,SMD" : "FFD");
            edit->setFocus();
            // Returns without done, so the dialog stays open with the default restored in the
            // field.
            return result;
        }
    }
    // The row bits start clear and each row that supplies a value sets its own. A library folder
    // and a form extension of ABC give 0xFFFFFF80 + 0x04 + 0x10 = 0xFFFFFF94.
    std::uint32_t f = 0xFFFFFF80u;
    try {
        for (int i = 0; i < 5; ++i) {
            const DirectoryRow& row = kDirectoryRows[i];
            auto* edit = control<QLineEdit>(d, row.field);
            const bool taken = edit && edit->isEnabled() && !edit->text().isEmpty();
            const std::string text = !taken       ? std::string()
                                     : folders[i] ? plat::path_from_qstring(edit->text())
                                                  : plat::from_qstring(edit->text());
            if (folders[i]) {
                // An empty or locked folder field leaves the old text in the structure, but its
                // bit stays clear.
                if (!taken) continue;
                char* copy = HeapText(text);
                if (!copy) throw std::bad_alloc();
                // The old text is freed only once the copy exists, so a failed allocation leaves a
                // valid pointer for release_directory.
                FreeText(*folders[i]);
                *folders[i] = copy;
                f |= row.bit;
                continue;
            }
            const bool form = row.bit == 0x10;
            const char* fallback = form ? "PMD,SMD" : "FFD";
            char* ext = form ? s->formExt : s->fileExt;
            // Clearing the whole array supplies the final zero and removes the rest of a longer
            // earlier value.
            std::memset(ext, 0, 256);
            // Typing the default itself counts as no value of one's own: the text is stored but
            // the bit stays clear. An empty or locked field ends the same way.
            if (taken && text != fallback) {
                const std::string value = text == "None" ? "" : text;
                std::memcpy(ext, value.data(), value.size());
                f |= row.bit;
            } else {
                std::memcpy(ext, fallback, std::strlen(fallback));
            }
        }
    } catch (const std::bad_alloc&) {
        // Caught here because an exception must not pass through Qt's event loop. The flags cover
        // the rows taken so far, and -2 ends the dialog.
        s->flags = f;
        d->done(-2);
        return result;
    }
    s->flags = f;
    d->done(1);
    return result;
}

int CompileOption1(void* owner, const char* text, const std::int32_t* masks, void** out) try {
    if (out) *out = nullptr;
    auto* s = static_cast<AllOptionStruct*>(std::calloc(1, sizeof(AllOptionStruct)));
    if (!s) return -2;
    // Only the first mask is read, and without masks nothing is locked.
    s->caller = masks ? masks[0] : 0;
    int result = szOptionsToCompile1Struct(text, s);
    if (result != -2) {
        const int shown = run_dialog(1, owner, s, Gamen1);
        // Builds no text, so the output stays null and the result is -1 or -2.
        result = shown == -3 ? -1 : -2;
    }
    release_all(s);
    std::free(s);
    return result;
} catch (const std::bad_alloc&) {
    // Running out of memory becomes a return code, so that this exception does not cross the C
    // interface.
    return -2;
}

int CompileOption2(void* owner, const char* text, std::int32_t value, void** out) try {
    // Group 2 has no template, so the result is -2, though a text from the builder can still reach
    // the output.
    return wrapper<CompileListOptionStruct>(2, owner, text, value, out, szOptionsToCompile2Struct,
                                            Compile2StructToszOptions, Gamen2,
                                            release_nothing<CompileListOptionStruct>);
} catch (const std::bad_alloc&) {
    return -2;
}

int CompileOption3(void* owner, const char* text, std::int32_t value, void** out) try {
    // The value locks controls of the dialog: 0x40, for example, disables the check box for
    // lower-case words.
    return wrapper<InterpretOptionStruct>(3, owner, text, value, out, szOptionsToCompile3Struct,
                                          Compile3StructToszOptions, Gamen3,
                                          release_nothing<InterpretOptionStruct>);
} catch (const std::bad_alloc&) {
    return -2;
}

int CompileOption4(void* owner, const char* text, std::int32_t value, void** out) try {
    // Ends with -2 just as group 2 does, for the same reason.
    return wrapper<ExecuteOptionStruct>(4, owner, text, value, out, szOptionsToCompile4Struct,
                                        Compile4StructToszOptions, Gamen4,
                                        release_nothing<ExecuteOptionStruct>);
} catch (const std::bad_alloc&) {
    return -2;
}

int CompileOption5(void* owner, const char* text, std::int32_t value, void** out) try {
    // This structure owns texts on the heap, so it needs a real release function.
    return wrapper<DirectoryOptionStruct>(5, owner, text, value, out, szOptionsToCompile5Struct,
                                          Compile5StructToszOptions, Gamen5, release_directory);
} catch (const std::bad_alloc&) {
    return -2;
}

}  // extern "C"
