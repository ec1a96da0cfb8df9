/*
 * Builds the program's modal dialogs in code and moves their settings between public fields and
 * widgets. A caller sets the fields, runs exec(), which loads them into the widgets, and reads the
 * fields back after OK, when accept() has checked and stored the input. ConnectHelp() and
 * AddButtons() give the setup dialogs the same OK, Cancel and help handling, with help going
 * through CHVPApp. The replace question differs in that it returns its answer as the result of
 * exec(), and the About box only shows text.
 */
#include "dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <filesystem>

#include "app.h"
#include "appcore.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/codepage.h"
#include "platform/message.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "wizard.h"

namespace recshift {

// Binds the help button and F1 to the same page, chosen by the dialog's template number. With the
// base of 131072 that app.h names, template 130 asks for context 131202. The button may be null,
// and F1 then still works. The dialog is the receiver in both connections, so they end when it is
// destroyed.
void ConnectHelp(QDialog* dialog, int templateId, QPushButton* button) {
    auto help = [dialog, templateId] {
        CHVPApp::Instance().WinHelp(kHelpContextBase + templateId, dialog);
    };
    if (button) QObject::connect(button, &QPushButton::clicked, dialog, help);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, help);
}

// Returns the Help button, or null without one, so that the result can be passed straight to
// ConnectHelp(). The row goes at the end of the layout as it stands, so callers add their other
// widgets first.
QPushButton* AddButtons(QDialog* dialog, QBoxLayout* layout, bool help) {
    auto* box = new QDialogButtonBox(dialog);
    auto* ok = box->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("1");
    box->addButton(QDialogButtonBox::Cancel)->setObjectName("2");
    QPushButton* helpButton = nullptr;
    if (help) {
        helpButton = box->addButton(QDialogButtonBox::Help);
        helpButton->setObjectName("9");
    }
    // QDialog::accept is virtual, so OK runs the dialog's own accept() where it has one. An
    // override that returns without calling the base keeps the dialog open.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(box);
    return helpButton;
}

namespace {

// The label of a form row that holds more than its one control: a row made of
// a layout gets no buddy, and its label would show the "&" as it stands.
QLabel* BuddyLabel(const char* text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// --- CSV information ---------------------------------------------------------

CHVPCsvDlg::CHVPCsvDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("CSV Information Setup");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    quotes_ = Named(new QComboBox(this), 1052);
    quotes_->setEditable(true);
    quotes_->addItems({"", "\"", "'"});
    delimiters_ = Named(new QComboBox(this), 1053);
    delimiters_->setEditable(true);
    delimiters_->addItem(",");
    tab_ = Named(new QCheckBox("&Tab", this), 1066);
    auto* row = new QHBoxLayout;
    row->addWidget(delimiters_);
    row->addWidget(tab_);
    form->addRow("&Quotes:", quotes_);
    form->addRow(BuddyLabel("&Delimiter:", delimiters_), row);
    layout->addLayout(form);
    doubling_ = Named(new QCheckBox("Output quoted data &using double quotes", this), 1054);
    null_ = Named(new QCheckBox("Output &null character as double quotes", this), 1055);
    heading_ = Named(new QCheckBox("Output &item header in first record", this), 1056);
    layout->addWidget(doubling_);
    layout->addWidget(null_);
    layout->addWidget(heading_);
    auto* presets = Named(new QPushButton("&Reference Settings: >>", this), 1063);
    auto* menu = new QMenu(presets);
    menu->setObjectName("160");
    const char* const names[] = {"(&1) Oracle", "(&2) Informix", "(&3) Korvdata", "(&4) SQLServer",
                                 "(&5) Excel"};
    // The menu index is captured by value and passed on counted from 1, matching the "(&1)" to
    // "(&5)" of the entries: the fifth entry calls ApplyPreset(5).
    for (int i = 0; i < 5; ++i) {
        QAction* a = menu->addAction(names[i]);
        connect(a, &QAction::triggered, this, [this, i] { ApplyPreset(i + 1); });
    }
    presets->setMenu(menu);
    layout->addWidget(presets);
    ConnectHelp(this, 130, AddButtons(this, layout));
    // A tab delimiter and a typed one exclude each other, so the delimiter box is greyed while Tab
    // is ticked. Its text stays and is usable again once Tab is cleared.
    connect(tab_, &QCheckBox::toggled, this, [this](bool on) { delimiters_->setEnabled(!on); });
}

// Loads the fields into the widgets. It runs at each exec(), so isInput and multiLayouts may be
// set after construction, but must be set before exec().
void CHVPCsvDlg::Show() {
    quotes_->setCurrentText(plat::to_qstring(quote));
    delimiters_->setCurrentText(plat::to_qstring(delimiter));
    tab_->setChecked(tab);
    doubling_->setChecked(quoteDoubling);
    null_->setChecked(nullForm);
    heading_->setChecked(heading);
    // Both options concern output records, so an input hides them; the item header is also hidden
    // when there are several layouts.
    null_->setVisible(!isInput);
    heading_->setVisible(!isInput && !multiLayouts);
    // Set directly because toggled is emitted only on a change: if Tab already had this state, the
    // connected handler did not run.
    delimiters_->setEnabled(!tab);
}

void CHVPCsvDlg::Take() {
    // One single-byte character: a double-byte one is never taken by halves.
    const std::string quotes = plat::from_qstring(quotes_->currentText());
    const std::string delimiters = plat::from_qstring(delimiters_->currentText());
    // Both boxes are editable and accept longer text, but only the first character is kept: ";,"
    // typed as delimiter is stored as ";". An empty box gives an empty string, which accept()
    // refuses for an input's delimiter unless Tab is ticked.
    quote = quotes.substr(0, plat::fit_length(quotes, 1));
    delimiter = delimiters.substr(0, plat::fit_length(delimiters, 1));
    tab = tab_->isChecked();
    quoteDoubling = doubling_->isChecked();
    nullForm = null_->isChecked();
    heading = heading_->isChecked();
}

int CHVPCsvDlg::exec() {
    Show();
    return QDialog::exec();
}

// Fills the widgets only; the fields change when OK calls Take(), so Cancel drops a preset. entry
// runs from 1 to 5 and isn't checked, and the rows of kPresets must keep the order of the menu.
// Entry 5 on output with one layout gives a double quote as quote, a comma, doubling on, null off
// and heading on.
void CHVPCsvDlg::ApplyPreset(int entry) {
    static const struct {
        const char* quote;
        bool doubling, null, heading;
    } kPresets[] = {{"\"", true, true, false},
                    {"", false, false, false},
                    {"\"", true, false, false},
                    {"", false, false, false},
                    {"\"", true, false, true}};
    const auto& p = kPresets[entry - 1];
    quotes_->setCurrentText(p.quote);
    delimiters_->setCurrentText(",");
    tab_->setChecked(false);
    delimiters_->setEnabled(true);
    doubling_->setChecked(p.doubling);
    // On input these two boxes are hidden, yet Take() still reads them, so a preset must not leave
    // them ticked there.
    null_->setChecked(!isInput && p.null);
    heading_->setChecked(!isInput && p.heading);
}

void CHVPCsvDlg::accept() {
    Take();
    // Without a delimiter or Tab an input's fields could not be told apart, so the dialog stays
    // open with the focus on the box. For output an empty delimiter is accepted.
    if (isInput && delimiter.empty() && !tab) {
        AppMessage(this, IDS_CANNOT_SKIP);
        delimiters_->setFocus();
        return;
    }
    QDialog::accept();
}

// --- keys --------------------------------------------------------------------

CHVPKeyDlg::CHVPKeyDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Key Specification");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Position, Length [ /Position, Length [...] ]", this));
    auto* grid = new QGridLayout;
    const char* const labels[] = {"&Primary key:", "Secondary key&1:", "Secondary key&2:",
                                  "Secondary key&3:", "Secondary key&4:"};
    // Builds one row per key; labels must have at least HV_MAX_KEYS entries. The row number also
    // sets the control numbers: row 2 gets 302 for its text and 1056 for its duplicate box.
    for (int k = 0; k < HV_MAX_KEYS; ++k) {
        edits_[k] = Named(new QLineEdit(this), 300 + k);
        plat::set_byte_limit(edits_[k], 100);
        dups_[k] = Named(new QCheckBox("&Duplicate key", this), 1054 + k);
        auto* label = new QLabel(labels[k], this);
        label->setBuddy(edits_[k]);
        grid->addWidget(label, k, 0);
        grid->addWidget(edits_[k], k, 1);
        grid->addWidget(dups_[k], k, 2);
    }
    layout->addLayout(grid);
    ConnectHelp(this, 132, AddButtons(this, layout));
    resize(520, sizeHint().height());
}

int CHVPKeyDlg::exec() {
    for (int k = 0; k < HV_MAX_KEYS; ++k) {
        // A first position of 0 marks an unused key. It shows as an empty row with the duplicate
        // box clear, whatever its duplicates field holds.
        edits_[k]->setText(keys[k].position[0] != 0 ? plat::to_qstring(FormatKey(keys[k])) : "");
        dups_[k]->setChecked(keys[k].position[0] != 0 && keys[k].duplicates != 0);
    }
    return QDialog::exec();
}

void CHVPKeyDlg::accept() {
    // Parsed into a zeroed local array and copied to keys only after every filled row has passed.
    // An error in a later row therefore leaves keys untouched, and unused entries at the end have
    // position 0, which exec() shows as empty.
    HVFileKey out[HV_MAX_KEYS]{};
    int next = 0;
    for (int k = 0; k < HV_MAX_KEYS; ++k) {
        const std::string text = plat::from_qstring(edits_[k]->text());
        // Empty rows are skipped and the filled ones move up: with rows 0 and 2 filled, their keys
        // land in out[0] and out[1]. The duplicate box is read from row k but stored under next,
        // so that it stays with its key.
        if (text.empty()) continue;
        out[next].duplicates = dups_[k]->isChecked() ? 1 : 0;
        if (!ParseKeyText(text, recordLength, &out[next])) {
            AppMessage(this, IDS_KEY_ERROR);
            edits_[k]->setFocus();
            return;
        }
        ++next;
    }
    std::copy(std::begin(out), std::end(out), std::begin(keys));
    QDialog::accept();
}

// --- code-conversion keys -------------------------------------------------------

CHVPTranzoDlg::CHVPTranzoDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("TRANZO Environment Setup");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel("Setup the iconv_open keyword for conversion using TRANZO.", this));
    auto* form = new QFormLayout;
    inList_ = Named(new QComboBox(this), 1023);
    outList_ = Named(new QComboBox(this), 1024);
    inLabel_ = new QLabel(this);
    outLabel_ = new QLabel(this);
    auto* inRow = new QHBoxLayout;
    inRow->addWidget(inList_);
    inRow->addWidget(inLabel_);
    auto* outRow = new QHBoxLayout;
    outRow->addWidget(outList_);
    outRow->addWidget(outLabel_);
    form->addRow(BuddyLabel("&Conversion Code:", inList_), inRow);
    form->addRow(BuddyLabel("C&onversion Code:", outList_), outRow);
    layout->addLayout(form);
    ConnectHelp(this, 139, AddButtons(this, layout));
}

// Lists the keywords offered for one side of the conversion. Code 0 also depends on the other
// side's code, and code 3 on the code name; an unknown code or name gives an empty list. The order
// matters, because accept() hands back a position in this list and not the keyword.
std::vector<std::string> CHVPTranzoDlg::Entries(int code, const std::string& name, int other) {
    switch (code) {
        case 0:
            // Position 0 means "sjisms" when the other side is code 3, but "sjisdos" otherwise,
            // where "sjisms" is at position 1. An index therefore has a meaning only together with
            // both codes.
            return other == 3 ? std::vector<std::string>{"sjisms"}
                              : std::vector<std::string>{"sjisdos", "sjisms", "sjis"};
        case 1:
            return {"S90", "U90"};
        case 2:
        case 6:
            return {"Kvfkana", "Kvfcorekana", "Kvfaugkana"};
        case 3:
            if (name == "IBM") return {"I_DBCSKANA"};
            if (name == "KEIS") return {"H_KEIS"};
            if (name == "JIPJ") return {"N_JIPSJEAUG", "N_JIPSJECORE"};
            if (name == "JIPE") return {"N_JIPSEAUG", "N_JIPSECORE"};
            return {};
        case 4:
            return {"UCS2"};
        case 5:
            return {"jiskana8"};
        default:
            return {};
    }
}

int CHVPTranzoDlg::exec() {
    auto label = [](int code) {
        const char* n = code == 0    ? "ASCII"
                        : code == 2  ? "EBCDIC"
                        : code == 4  ? "Unicode"
                        : code == 10 ? "Latin1"
                        : code == 11 ? "CodePage"
                                     : "";
        return QString("(%1)").arg(n);
    };
    inLabel_->setText(label(inCode));
    outLabel_->setText(label(outCode));
    // The codes can differ from one exec() to the next, so both lists are emptied first; otherwise
    // the old entries would stay in front and shift the indexes.
    inList_->clear();
    outList_->clear();
    for (const std::string& e : Entries(inCode, inCodeName, outCode))
        inList_->addItem(plat::to_qstring(e));
    for (const std::string& e : Entries(outCode, outCodeName, inCode))
        outList_->addItem(plat::to_qstring(e));
    // The first keyword is preselected. An empty list has the index -1, which accept() passes on
    // as "no keyword".
    inList_->setCurrentIndex(inList_->count() ? 0 : -1);
    outList_->setCurrentIndex(outList_->count() ? 0 : -1);
    return QDialog::exec();
}

void CHVPTranzoDlg::accept() {
    // To get the keyword back, call Entries() with the same arguments as exec(): own code, own
    // name, the other side's code.
    inIndex = inList_->currentIndex();
    outIndex = outList_->currentIndex();
    QDialog::accept();
}

// --- replace confirmation ------------------------------------------------------

CHVPReplaceDlg::CHVPReplaceDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(HV_APP_TITLE);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = Named(new QLabel(this), 1053);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon);
    auto* texts = new QVBoxLayout;
    name_ = Named(new QLabel(this), 1044);
    texts->addWidget(name_);
    texts->addWidget(new QLabel("already exists. Do you want to replace it?", this));
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    // The results are this dialog's own codes and not the usual accept and reject: "No" is 1, the
    // value of QDialog::Accepted, so callers must compare numbers. Cancel is 0, the value of
    // QDialog::Rejected, so Esc or closing the window counts as Cancel too.
    const struct {
        int id;
        const char* text;
        int result;
    } kButtons[] = {
        {1051, "&Yes", 2}, {1050, "Overwrite &All", 3}, {1046, "&No", 1}, {1049, "&Cancel", 0}};
    for (const auto& b : kButtons) {
        auto* button = Named(new QPushButton(b.text, this), b.id);
        // Copied into the lambda by value, since kButtons is gone once the constructor returns.
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

int CHVPReplaceDlg::exec() {
    name_->setText(plat::path_to_qstring(fileName));
    return QDialog::exec();
}

// --- XML information -------------------------------------------------------------

CHVPXmlInfoDlg::CHVPXmlInfoDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("XML Information Setup");
    auto* layout = new QVBoxLayout(this);
    standard_ = Named(new QCheckBox("Add Vesna Converter Standard &Template File", this), 1072);
    layout->addWidget(standard_);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("&File Name:", this);
    name_ = Named(new QLineEdit(this), 1068);
    // The job keeps the template's name in a field of 260 bytes.
    plat::set_path_edit(name_, 259);
    label->setBuddy(name_);
    browse_ = Named(new QPushButton("B&rowse...", this), 1039);
    row->addWidget(label);
    row->addWidget(name_, 1);
    row->addWidget(browse_);
    layout->addLayout(row);
    ConnectHelp(this, 151, AddButtons(this, layout));
    connect(standard_, &QCheckBox::toggled, this, [this] { Enable(); });
    // folder and the current name are read at the click, so the caller can set folder after
    // construction. The chosen path is turned into one relative to folder before it is shown; a
    // cancelled dialog leaves the name alone.
    connect(browse_, &QPushButton::clicked, this, [this] {
        auto chosen = CHVPApp::Instance().FileDialog(
            this, true, "XML template file (*.xml)|*.xml|Object file(*.*)|*.*||", "xml",
            plat::path_from_qstring(name_->text()), "XML template file setup", folder, true);
        if (chosen) name_->setText(plat::path_to_qstring(RelativeToFolder(*chosen, folder)));
    });
    resize(480, sizeHint().height());
}

// The standard template needs no file name, so the name and its browse button are usable only
// while the box is clear.
void CHVPXmlInfoDlg::Enable() {
    name_->setEnabled(!standard_->isChecked());
    browse_->setEnabled(!standard_->isChecked());
}

int CHVPXmlInfoDlg::exec() {
    standard_->setChecked(standard);
    name_->setText(standard ? QString() : plat::path_to_qstring(templateFile));
    // Called directly as well, because setChecked() emits toggled only when the state changes, and
    // on a first exec() with standard false it doesn't.
    Enable();
    return QDialog::exec();
}

void CHVPXmlInfoDlg::accept() {
    standard = standard_->isChecked();
    // A name still in the disabled edit is dropped when the standard template is chosen, so
    // standard and a non-empty templateFile never leave here together.
    templateFile = standard ? std::string() : plat::path_from_qstring(name_->text());
    QDialog::accept();
}

// --- layout file creation ----------------------------------------------------------

CHVPLayoutCreateDlg::CHVPLayoutCreateDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Layout definition file creation.");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    name_ = Named(new QLineEdit(this), 1031);
    plat::set_path_edit(name_, 100);
    auto* browse = Named(new QPushButton("&Browse...", this), 1047);
    row->addWidget(name_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    const char* const types[] = {"Data file", "CSV file", "XML file"};
    // Each group box is the parent of its three buttons, and Qt makes radio buttons exclusive per
    // parent, so input and output are chosen independently. The position in types is the type
    // number accept() stores. Control numbers run on from firstId: 1038 to 1040 for input, 1042 to
    // 1044 for output.
    auto group = [&](const char* title, QRadioButton** buttons, int firstId) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QHBoxLayout(box);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = Named(new QRadioButton(types[i], box), firstId + i);
            l->addWidget(buttons[i]);
        }
        layout->addWidget(box);
    };
    group("Input", in_, 1038);
    group("Output", out_, 1042);
    ConnectHelp(this, 148, AddButtons(this, layout));
    connect(browse, &QPushButton::clicked, this, [this] {
        auto chosen = CHVPApp::Instance().FileDialog(
            this, false, "Layout file (*.lay)|*.lay|All files(*.*)|*.*||", "lay",
            plat::path_from_qstring(name_->text()), "Layout definition file setup", folder);
        if (chosen) name_->setText(plat::path_to_qstring(*chosen));
    });
    resize(480, sizeHint().height());
}

int CHVPLayoutCreateDlg::exec() {
    name_->setText(plat::path_to_qstring(fileName));
    return QDialog::exec();
}

void CHVPLayoutCreateDlg::accept() {
    fileName = plat::path_from_qstring(name_->text());
    // Checked before the search for an existing file, which needs a name to look for.
    if (fileName.empty()) {
        AppMessage(this, IDS_NO_FILE_NAME);
        name_->setFocus();
        return;
    }
    // The analyzed layout replaces the file of that name: a layout the user
    // made or edited there is given up only when the user says so.
    std::error_code ec;
    // Any answer but Yes returns to the name with the dialog still open, so another name can be
    // entered.
    if (std::filesystem::exists(fileName, ec) &&
        hvcommon::ShowProgramText(this, fileName + " already exists.\nDo you want to replace it?",
                      plat::kMbYesNo | plat::kMbIconExclamation) != plat::kIdYes) {
        name_->setFocus();
        return;
    }
    // -1 stands for "nothing chosen" and remains when a group has no button checked. Otherwise 0
    // is a data file, 1 CSV and 2 XML: CSV in and XML out give inType 1 and outType 2.
    inType = outType = -1;
    for (int i = 0; i < 3; ++i) {
        if (in_[i]->isChecked()) inType = i;
        if (out_[i]->isChecked()) outType = i;
    }
    QDialog::accept();
}

// --- About -----------------------------------------------------------------------

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Vesna Converter");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Vesna Converter  Version 1.0", this));
    // Starts as an empty string, and is shown only when the call returns 1; any other result shows
    // "Not Installed".
    char level[261] = "";
    const bool cobol = HVGetCobolVersionLevel(level) == 1;
    layout->addWidget(new QLabel(
        QString("COBOL analysis: ") + (cobol ? plat::to_qstring(level) : QString("Not Installed")),
        this));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    box->button(QDialogButtonBox::Ok)->setObjectName("1");
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
}

}  // namespace recshift
