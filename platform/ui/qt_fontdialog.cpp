/*
 * Lets the user choose a font in a modal dialog built from Qt widgets and returns the choice, or
 * nothing if the dialog is cancelled. The request fills the widgets, their change signals redraw a
 * sample, and after OK the result is read back from the same widgets. An answer function stored
 * beforehand takes the place of the whole dialog.
 */
#include "platform/qt_fontdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt_text.h"

namespace plat {

namespace {

FontDialogAnswer& Answer() {
    static FontDialogAnswer answer;
    return answer;
}

}  // namespace

void set_font_dialog_answer(FontDialogAnswer answer) {
    Answer() = std::move(answer);
}

std::optional<FontChoice> choose_font(QWidget* owner, const FontDialogRequest& request) {
    // Tested before the application, so a stored answer works without a QApplication.
    if (Answer()) return Answer()(request);
    // Widgets need a QApplication; with none, or just a QCoreApplication, the caller gets the same
    // result as on Cancel.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;

    QDialog dialog(owner);
    dialog.setObjectName(kFontChooserName);
    dialog.setWindowTitle(QObject::tr("Font"));
    auto* face = new QFontComboBox(&dialog);
    face->setObjectName("face");
    if (request.fixed_pitch)
        face->setFontFilters(QFontComboBox::MonospacedFonts | QFontComboBox::ScalableFonts);
    // A family that is not installed is replaced by the system's general font, so OK may return
    // another face than the one requested.
    const QString initialFace = to_qstring(request.initial.face);
    face->setCurrentFont(QFontDatabase::hasFamily(initialFace)
                             ? QFont(initialFace)
                             : QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    auto* style = new QComboBox(&dialog);
    style->setObjectName("style");
    // The order matters: bold counts 2 and italic 1, so Bold Italic is index 3. The sample and the
    // result decode the index the same way, as index >= 2 for bold and an odd index for italic.
    style->addItems({QObject::tr("Regular"), QObject::tr("Italic"), QObject::tr("Bold"),
                     QObject::tr("Bold Italic")});
    style->setCurrentIndex((request.initial.bold ? 2 : 0) + (request.initial.italic ? 1 : 0));
    auto* size = new QSpinBox(&dialog);
    size->setObjectName("size");
    // The range must come before the value, because a spin box forces its value into the current
    // range. std::clamp also needs min_points to be no greater than max_points.
    size->setRange(request.min_points, request.max_points);
    size->setSuffix(QObject::tr(" pt"));
    size->setValue(std::clamp(request.initial.points, request.min_points, request.max_points));
    auto* underline = new QCheckBox(QObject::tr("&Underline"), &dialog);
    auto* strikeOut = new QCheckBox(QObject::tr("Stri&keout"), &dialog);
    underline->setChecked(request.initial.underline);
    strikeOut->setChecked(request.initial.strike_out);
    underline->setVisible(request.effects);
    strikeOut->setVisible(request.effects);
    auto* sample = new QLabel(QStringLiteral("AaBbYyZz 0123"), &dialog);
    sample->setObjectName("sample");
    sample->setMinimumHeight(48);
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameShape(QFrame::StyledPanel);
    // Captures the local widget pointers by reference, which holds because the signals fire while
    // this function is still running.
    auto showSample = [&] {
        QFont f = face->currentFont();
        f.setPointSize(size->value());
        f.setBold(style->currentIndex() >= 2);
        f.setItalic(style->currentIndex() % 2 == 1);
        f.setUnderline(underline->isChecked());
        f.setStrikeOut(strikeOut->isChecked());
        sample->setFont(f);
    };
    QObject::connect(face, &QFontComboBox::currentFontChanged, &dialog, showSample);
    QObject::connect(style, &QComboBox::currentIndexChanged, &dialog, showSample);
    QObject::connect(size, &QSpinBox::valueChanged, &dialog, showSample);
    QObject::connect(underline, &QCheckBox::toggled, &dialog, showSample);
    QObject::connect(strikeOut, &QCheckBox::toggled, &dialog, showSample);
    // The initial values were set before the signals were connected, so the first sample is drawn
    // by hand.
    showSample();

    auto* form = new QFormLayout;
    form->addRow(QObject::tr("&Font:"), face);
    form->addRow(QObject::tr("Font st&yle:"), style);
    form->addRow(QObject::tr("&Size:"), size);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(underline);
    layout->addWidget(strikeOut);
    layout->addWidget(sample);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;

    FontChoice choice;
    choice.face = from_qstring(face->currentFont().family());
    choice.points = size->value();
    choice.bold = style->currentIndex() >= 2;
    choice.italic = style->currentIndex() % 2 == 1;
    // Hidden boxes keep the marks from the request, so without effects both flags are returned as
    // false whatever was passed in.
    choice.underline = request.effects && underline->isChecked();
    choice.strike_out = request.effects && strikeOut->isChecked();
    return choice;
}

}  // namespace plat
