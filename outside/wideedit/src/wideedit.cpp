// The Unicode text editor window (see wideedit/wideedit.h).
#include "wideedit/wideedit.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Fields left at 0 for height or weight keep Qt's default. The sign of the height is dropped, so
// -16 and 16 both give 16 pixels.
QFont ToQFont(const wideedit::WideLogFont& f) {
    QFont font(QString::fromUtf16(f.face));
    if (f.height != 0) font.setPixelSize(std::abs(f.height));
    if (f.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight, 1, 1000)));
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeOut != 0);
    return font;
}

// Writes the height as negative pixels, the form ToQFont reads back unchanged. A font sized in
// points reports no pixel size, and then the old height stays.
void FromQFont(const QFont& font, wideedit::WideLogFont* f) {
    if (font.pixelSize() > 0) f->height = -font.pixelSize();
    f->weight = font.weight();
    f->italic = font.italic() ? 1 : 0;
    f->underline = font.underline() ? 1 : 0;
    f->strikeOut = font.strikeOut() ? 1 : 0;
    // 31 units leave the last of the 32 in face as the terminating zero.
    const QString face = font.family().left(31);
    std::fill(std::begin(f->face), std::end(f->face), u'\0');
    std::copy_n(reinterpret_cast<const char16_t*>(face.utf16()), face.size(), f->face);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int EditUnicode(
    char16_t* text, const char16_t* title, int characters, wideedit::WideLogFont* font,
    int readOnly, const char16_t* helpFolder) {
    (void)helpFolder;
    // Widgets need a running QApplication; without one the call reports no change.
    if (!text || characters < 0 || !QApplication::instance()) return 0;
    // The value ends at the first zero, or after characters units if there is none.
    const QString before = QString::fromUtf16(text, characters).section(QChar(0), 0, 0);
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("wideedit");
    dialog.setWindowTitle(title ? QString::fromUtf16(title) : QString());
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QPlainTextEdit(before, &dialog);
    edit->setObjectName("text");
    edit->setReadOnly(readOnly != 0);
    if (font) edit->setFont(ToQFont(*font));
    auto* buttons = new QDialogButtonBox(
        readOnly ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
        &dialog);
    QPushButton* fontButton = buttons->addButton("&Font...", QDialogButtonBox::ActionRole);
    fontButton->setObjectName("font");
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(fontButton, &QPushButton::clicked, &dialog, [&] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, edit->font(), &dialog);
        if (ok) edit->setFont(chosen);
    });
    const int result = dialog.exec();
    // Done before the result is looked at, so a font chosen in the window is handed back even
    // after Cancel or in read-only use.
    if (font) FromQFont(edit->font(), font);
    if (readOnly || result != QDialog::Accepted) return 0;
    // The value is one line of at most the given number of characters.
    const QString after = edit->toPlainText().remove(QChar('\n')).left(characters);
    if (after == before) return 0;
    // Clears all characters + 1 units, which the caller's buffer must have; at most characters of
    // them are filled again, so a zero always remains at the end.
    std::fill(text, text + characters + 1, u'\0');
    std::copy_n(reinterpret_cast<const char16_t*>(after.utf16()), after.size(), text);
    return 1;
}
