/*
 * Builds a two-tab dialog that edits two pairs of numbers, one for input and one for output. The
 * constructor of the sheet gives each page its starting values and keeps the caller's array
 * pointers, so both arrays must outlive the dialog. While the user works, the choices exist only
 * in the widgets. OK makes both pages read their widgets and then writes the results to the
 * caller's arrays; Cancel ends in reject() and writes nothing.
 */
#include "structoptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app.h"
#include "platform/qt_text.h"

namespace hvl {

namespace {
// The pages' captions in CP932, as the program shows them.
constexpr const char* kInput = "\x93\xFC\x97\xCD";                    // input
// In CP932 a second byte may be a plain ASCII character, here the o. It also ends the hex escape,
// since it is no hex digit.
constexpr const char* kOutput = "\x8Fo\x97\xCD";                      // output
constexpr const char* kIntSize = "int\x8C^\x82\xCC\xBB\xB2\xBD\xDE";  // size of type int
// The second byte of the first character is 0x5C, a backslash, so it has to be escaped in the
// literal.
constexpr const char* kAlignment =
    "\x8D\\\x91\xA2\x91\xCC\x82\xCC\xB1\xD7\xB2\xD2\xDD\xC4";  // structure alignment
constexpr const char* kSize = "\xBB\xB2\xBD\xDE(&A):";
// The position in this list is the stored alignment index, so the order must stay: index n means 2
// to the power n bytes, and index 3 gives 8.
constexpr const char* kBytes[] = {"1\xCA\xDE\xB2\xC4", "2\xCA\xDE\xB2\xC4", "4\xCA\xDE\xB2\xC4",
                                  "8\xCA\xDE\xB2\xC4    *", "16\xCA\xDE\xB2\xC4"};
constexpr const char* kSheetTitle =
    "C\x8C\xBE\x8C\xEA\x8E\x91\x8EY\x89\xF0\x90\xCD\xB5\xCC\xDF\xBC\xAE\xDD";
}  // namespace

CStructOptionPage::CStructOptionPage(int templateId, int integerSize, int alignment,
                                     QWidget* parent)
    : QWidget(parent), integerSize(integerSize), alignment(alignment) {
    setObjectName(QString::number(templateId));
    auto* intBox = new QGroupBox(plat::to_qstring(kIntSize), this);
    intBox->setObjectName("1056");
    long_ = new QRadioButton("long(&L)", intBox);
    long_->setObjectName("1052");
    short_ = new QRadioButton("short(&S)", intBox);
    short_->setObjectName("1053");
    // The ids equal the stored integer size, 0 for long and 1 for short, though Apply() looks at
    // the button itself and not at the group.
    auto* group = new QButtonGroup(intBox);
    group->addButton(long_, 0);
    group->addButton(short_, 1);
    auto* intLayout = new QVBoxLayout(intBox);
    intLayout->addWidget(long_);
    intLayout->addWidget(short_);
    auto* alignBox = new QGroupBox(plat::to_qstring(kAlignment), this);
    alignBox->setObjectName("1055");
    list_ = new QComboBox(alignBox);
    list_->setObjectName("1054");
    for (const char* entry : kBytes) list_->addItem(plat::to_qstring(entry));
    auto* label = new QLabel(plat::to_qstring(kSize), alignBox);
    label->setBuddy(list_);
    auto* alignLayout = new QHBoxLayout(alignBox);
    alignLayout->addWidget(label);
    alignLayout->addWidget(list_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intBox);
    layout->addWidget(alignBox);
    layout->addStretch();
    (integerSize == 1 ? short_ : long_)->setChecked(true);
    // The argument is a position in the list and not a byte count: 2 selects the 4-byte entry.
    list_->setCurrentIndex(alignment);
}

// Until this runs, the two public members still hold the values given to the constructor, whatever
// the widgets show.
void CStructOptionPage::Apply() {
    integerSize = short_->isChecked() ? 1 : 0;
    alignment = list_->currentIndex();
}

CStructOptionSheet::CStructOptionSheet(int* in, int* out, QWidget* parent)
    : QDialog(parent), in_(in), out_(out) {
    setWindowTitle(plat::to_qstring(kSheetTitle));
    auto* tabs = new QTabWidget(this);
    pages_[0] = new CStructOptionPage(146, in[0], in[1], tabs);
    pages_[1] = new CStructOptionPage(148, out[0], out[1], tabs);
    tabs->addTab(pages_[0], plat::to_qstring(kInput));
    tabs->addTab(pages_[1], plat::to_qstring(kOutput));
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    // QDialog::accept is virtual, so this connection reaches the override below, which stores the
    // values.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ConnectHelp(this, buttons->button(QDialogButtonBox::Help), 146);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

// Both pages are applied before the arrays are written. The base call comes last because it closes
// the dialog, after which the caller may use the arrays.
void CStructOptionSheet::accept() {
    for (CStructOptionPage* page : pages_) page->Apply();
    in_[0] = pages_[0]->integerSize;
    in_[1] = pages_[0]->alignment;
    out_[0] = pages_[1]->integerSize;
    out_[1] = pages_[1]->alignment;
    QDialog::accept();
}

}  // namespace hvl
