/*
 * Edits the extension settings of one item on a private copy, form_, which the caller fetches
 * through Values after OK. Show copies form_ to the controls, Read copies the controls back, and
 * ApplyState enables controls according to avail_. The constructor runs OpenExtension, Show and
 * ApplyState in that order; a click on the fixed-length box runs Read, the item rules, Show and
 * ApplyState again. The accept method reads once more and checks the length before it lets the
 * dialog close.
 */
#include "extensiondlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app.h"
#include "platform/message.h"
#include "platform/qt_updown.h"
#include "platform/qt_text.h"
#include "resstr.h"

namespace hvl {

// The values are copied into form_, so Cancel leaves the caller's settings as they were.
CExtensionDlg::CExtensionDlg(const ExtensionForm& values, QWidget* parent)
    : QDialog(parent), form_(values) {
    setObjectName("149");
    setWindowTitle("Extension Settings");
    auto check = [this](const char* text, int id) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::number(id));
        return c;
    };
    fixed_ = check("Outputting Data in a &Fixed Length.", 1060);
    inputCheck_ = check("&Performing Input Check.", 1058);
    noNull_ = check("Causing No Error Even If the Data is &Null.", 1062);
    noConversion_ = check("Outputting Data &without Converting it.", 1059);
    zero_ = check("Enable suppression of &Zeros.", 1061);
    inQuote_ = check("Enclosing an (&Input) CSV-format in Quotation Marks.", 1057);
    outQuote_ = check("Enclosing an (O&utput) CSV-format in Quotation Marks.", 1063);
    mask_ = check("&Mask", 1066);
    // The box stays hidden, but Show and Read still pass form_.mask through it, so the item's
    // value survives the dialog.
    mask_->setVisible(false);
    length_ = new QLineEdit(this);
    length_->setObjectName("1064");
    spin_ = new plat::UpDown(length_, 1, 32767, true, this);
    spin_->setObjectName("1065");

    xmlGroup_ = new QGroupBox("XML tag", this);
    auto* xmlLayout = new QHBoxLayout(xmlGroup_);
    auto* xmlButtons = new QButtonGroup(this);
    const char* texts[] = {"Start/End &Tag", "&Attribute", "&EMPTY Tag", "N&one"};
    // The index i is both the button id and the value of form_.xmlChoice, so the order of the
    // texts is fixed: 1, for example, is "Attribute", with object name 1077.
    for (int i = 0; i < 4; ++i) {
        xml_[i] = new QRadioButton(texts[i], xmlGroup_);
        xml_[i]->setObjectName(QString::number(1076 + i));
        xmlButtons->addButton(xml_[i], i);
        xmlLayout->addWidget(xml_[i]);
    }

    auto* lengthRow = new QHBoxLayout;
    lengthRow->addSpacing(20);
    auto* lengthLabel = new QLabel("Item &length:", this);
    lengthLabel->setBuddy(length_);
    lengthRow->addWidget(lengthLabel);
    lengthRow->addWidget(length_);
    lengthRow->addWidget(spin_);
    lengthRow->addStretch();

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &CExtensionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ConnectHelp(this, buttons->button(QDialogButtonBox::Help), 149);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(inQuote_), static_cast<QWidget*>(outQuote_),
                       static_cast<QWidget*>(inputCheck_), static_cast<QWidget*>(noConversion_),
                       static_cast<QWidget*>(fixed_)}) {
        layout->addWidget(w);
    }
    layout->addLayout(lengthRow);
    layout->addWidget(zero_);
    layout->addWidget(noNull_);
    layout->addWidget(xmlGroup_);
    layout->addWidget(mask_);
    layout->addWidget(buttons);

    // This comes before Show because OpenExtension gets form_ by pointer and can change what is to
    // be displayed.
    avail_ = OpenExtension(&form_);
    Show();
    ApplyState();
    // The clicked signal comes from the user only, so the setChecked call in Show does not start
    // this handler again. Read has to run first: Show rewrites every control from form_ and would
    // otherwise throw away what was typed since the last read.
    connect(fixed_, &QCheckBox::clicked, this, [this] {
        Read();
        ApplyExtensionState(&form_, &avail_);
        Show();
        ApplyState();
    });
}

void CExtensionDlg::Show() {
    fixed_->setChecked(form_.fixedOutput);
    inputCheck_->setChecked(form_.inputCheck);
    noNull_->setChecked(form_.noErrorOnNull);
    noConversion_->setChecked(form_.noConversion);
    zero_->setChecked(form_.zeroSuppress);
    inQuote_->setChecked(form_.inQuote);
    outQuote_->setChecked(form_.outQuote);
    mask_->setChecked(form_.mask);
    length_->setText(plat::to_qstring(form_.itemLength));
    // Marking one button of the exclusive group clears the others. With xmlChoice at -1 no button
    // gets marked.
    for (int i = 0; i < 4; ++i) xml_[i]->setChecked(form_.xmlChoice == i);
}

void CExtensionDlg::Read() {
    form_.fixedOutput = fixed_->isChecked();
    form_.inputCheck = inputCheck_->isChecked();
    form_.noErrorOnNull = noNull_->isChecked();
    form_.noConversion = noConversion_->isChecked();
    form_.zeroSuppress = zero_->isChecked();
    form_.inQuote = inQuote_->isChecked();
    form_.outQuote = outQuote_->isChecked();
    form_.mask = mask_->isChecked();
    form_.itemLength = plat::from_qstring(length_->text(), form_.itemLength);
    // A form without an XML choice (-1) keeps -1 whatever the buttons show. Otherwise the marked
    // button's index is taken, and the old choice stays if none is marked.
    if (form_.xmlChoice != -1) {
        for (int i = 0; i < 4; ++i) {
            if (xml_[i]->isChecked()) form_.xmlChoice = i;
        }
    }
}

void CExtensionDlg::ApplyState() {
    inQuote_->setEnabled(avail_.inQuote);
    outQuote_->setEnabled(avail_.outQuote);
    inputCheck_->setEnabled(avail_.inputCheck);
    fixed_->setEnabled(avail_.fixedOutput);
    zero_->setEnabled(avail_.zeroSuppress);
    noNull_->setEnabled(avail_.noErrorOnNull);
    length_->setEnabled(avail_.itemLength);
    spin_->setEnabled(avail_.itemLength);
    xmlGroup_->setEnabled(avail_.xmlGroup);
}

// Read runs before the check, so form_ already holds the refused text while the dialog stays open;
// Values is meaningful as a result only after the dialog was accepted.
void CExtensionDlg::accept() {
    Read();
    // The length is checked only while its field is available, so leftover text in a disabled
    // field cannot block OK.
    if (avail_.itemLength && !ValidItemLength(form_.itemLength)) {
        hvcommon::ShowProgramText(this, "Error in specified Area Length.", plat::kMbOk | plat::kMbIconExclamation);
        length_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace hvl
