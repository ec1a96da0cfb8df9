/*
 * Edits the print settings in a tabbed dialog whose pages share one pattern: the constructor loads
 * the controls from the document, OnKillActive checks them, and OnOK writes them to the document.
 * The sheet calls OnKillActive on the page being left and, at OK, on the open page; only then does
 * it run OnOK on all the pages, including those never opened. A page must therefore hold usable
 * values from its construction on. Number fields go through Exchange, which reports a bad entry
 * and puts the focus back in it, and the arrow buttons beside them write to the same edits.
 */
#include "print/printsetsheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <climits>
#include <cstring>

#include "editor/messages.h"
#include "platform/clock.h"
#include "platform/message.h"
#include "platform/qt_fontdialog.h"
#include "platform/qt_text.h"
#include "print/printrange.h"
#include "print/qtprintdevice.h"

namespace editor {

namespace {

// Caps the arrows of the two record fields only. With 40000 records they stop at 32767, while a
// typed number is checked against 100000 instead.
constexpr int kSpinLimit = 32767;
constexpr int kHeaderTextBytes = 64;

QLabel* Label(int id, const char* text, QWidget* parent, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    // Id 0 marks a label that needs no object name; the caller may still set one, as the page with
    // the printer does.
    if (id) label->setObjectName(QString::number(id));
    // A label's "&" names its field's access key and is not shown.
    if (buddy) label->setBuddy(buddy);
    return label;
}

QLineEdit* NumberEdit(int id, long value, QWidget* parent) {
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(QString::number(id));
    // Digits only, so no minus sign can be typed, and nine of them at most: 999999999 still fits a
    // 32-bit long. An empty field is allowed here and is caught later by Exchange.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edit));
    return edit;
}

// The orientation icons: a sheet standing or lying.
QPixmap SheetIcon(bool portrait) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(portrait ? QRect(8, 2, 16, 27) : QRect(2, 8, 27, 16));
    return pixmap;
}

}  // namespace

// The spin buttons.

ClSpinButton::ClSpinButton(QLineEdit* buddy, int low, int high, QWidget* parent)
    : QWidget(parent), buddy_(buddy), low_(low), high_(high) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order sets the layout: up is added first and so lies on top.
    for (const int direction : {1, -1}) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(direction > 0 ? "up" : "down");
        arrow->setAutoRepeat(true);
        // Each arrow takes half the height of its field, so neither is cut.
        arrow->setFixedSize(16, std::max(11, (buddy->sizeHint().height() + 1) / 2));
        // Auto-repeat releases, clicks and presses the arrow again while it
        // stays down: the hold is timed from its first press, and ends when
        // the arrow is let go.
        connect(arrow, &QToolButton::pressed, this, [this] {
            // A repeat of a held arrow arrives here with holdEnded_ still false and must not
            // restart the clock, or the step would never grow beyond 1.
            if (!holdEnded_) return;
            holdEnded_ = false;
            pressedAt_ = plat::tick_count64();
        });
        connect(arrow, &QToolButton::released, this, [this, arrow] {
            // During a repeat Qt emits released while the button still counts as down; only a real
            // release finds it up.
            if (!arrow->isDown()) holdEnded_ = true;
        });
        connect(arrow, &QToolButton::clicked, this, [this, direction] {
            // The last click comes after released, but pressedAt_ is kept until the next press, so
            // that click is still timed from the start of the hold. The difference is capped
            // before the cast, since a long hold could exceed an int.
            const std::uint64_t held = plat::tick_count64() - pressedAt_;
            Step(direction, static_cast<int>(std::min<std::uint64_t>(held, INT32_MAX)));
        });
        layout->addWidget(arrow);
    }
}

// The number in the edit stays as it is; the next Step brings it into the new range. low must not
// exceed high, as std::clamp requires.
void ClSpinButton::SetRange(int low, int high) {
    low_ = low;
    high_ = high;
}

int ClSpinButton::Increment(int heldMs) {
    // Longest time first, because the first match wins: 4200 ms skips 5000 and gives 20. In rising
    // order each hold of 2000 ms or more would match the 2000 row and give 5.
    static const int kSteps[][2] = {{5000, 50}, {4000, 20}, {3000, 10}, {2000, 5}};
    for (const auto& s : kSteps)
        if (heldMs >= s[0]) return s[1];
    return 1;
}

void ClSpinButton::Step(int direction, int heldMs) {
    // An empty field reads as 0, so one step up from it gives 1.
    const long value = buddy_->text().toLong();
    // The result stops at the end of the range instead of being refused: in 0..50, 48 stepped up
    // after a 2 s hold would be 53 and becomes 50.
    const long next = std::clamp<long>(value + direction * Increment(heldMs), low_, high_);
    buddy_->setText(QString::number(next));
}

// Pages.

bool ClPrintSheetPage::Exchange(QLineEdit* edit, long low, long high, long* value) {
    bool ok = false;
    // ok is false for an empty field, which leads to the plain integer message; 51 in a 0..50
    // field parses and gets the message with the range. The caller's value is written only on
    // success.
    const long v = edit->text().toLong(&ok);
    if (ok && v >= low && v <= high) {
        *value = v;
        return true;
    }
    const std::string text = ok ? "Please enter an integer between " + std::to_string(low) +
                                      " and " + std::to_string(high) + "."
                                : "Please enter an integer.";
    plat::message_box(this, text, kApplicationTitle, plat::kMbIconExclamation);
    edit->setFocus();
    // With the text selected, the next key typed replaces the wrong number.
    edit->selectAll();
    return false;
}

QCheckBox* ClPrintSheetPage::Check(int id, const char* text, int value) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setObjectName(QString::number(id));
    // Any nonzero flag counts as set.
    box->setChecked(value != 0);
    return box;
}

ClPrintRaldoSet::ClPrintRaldoSet(CMainDoc& doc, QWidget* parent)
    : ClPrintSheetPage(parent), doc_(doc) {
    setObjectName("9005");
    ctx_ = doc.Context();
    const PrintSettings& ps = doc.print;
    const int count = doc.records.Count();
    // Without a stored range the page offers the whole document, so 120 records give 1 to 120 and
    // an empty document gives 1 to 0. Both members are filled now because OnOK uses them even if
    // the page is never checked.
    s_ = ps.rangeGiven ? ps.firstRecord : 1;
    e_ = ps.rangeGiven ? ps.lastRecord : count;
    auto* grid = new QGridLayout(this);
    start_ = NumberEdit(1247, s_, this);
    end_ = NumberEdit(1249, e_, this);
    const int spinHigh = std::min(count, kSpinLimit);
    auto* startSpin = new ClSpinButton(start_, 0, spinHigh, this);
    startSpin->setObjectName("spin1247");
    auto* endSpin = new ClSpinButton(end_, 0, spinHigh, this);
    endSpin->setObjectName("spin1249");
    grid->addWidget(Label(0, "&Starting Record:", this, start_), 0, 0);
    grid->addWidget(start_, 0, 1);
    grid->addWidget(startSpin, 0, 2);
    grid->addWidget(Label(0, "&Ending Record:", this, end_), 1, 0);
    grid->addWidget(end_, 1, 1);
    grid->addWidget(endSpin, 1, 2);
    hex_ = Check(1255, "Include &hexadecimal values", ps.PrnHexFlg);
    head_ = Check(1274, "Print header / foo&ter", ps.PrnHeadFlg);
    deleted_ = Check(1256, "Print &deleted records", ps.PrnDelRecFlg);
    standard_ = Check(1258, "&Print in standard format", ps.PrnDevideMode);
    lines_ = Check(1297, "Print under&lines", ps.PrnLineFlg);
    recNo_ = Check(1295, "Print record &number", ps.PrnRecNoSet);
    status_ = Check(1299, "Print &record status", ps.PrnStatusSet);
    allPages_ = new QRadioButton(QStringLiteral("All pa&ges"), this);
    // Radio buttons with the same parent exclude each other, so ticking one clears the other and
    // OnOK needs to read only topPage_.
    allPages_->setObjectName("1285");
    topPage_ = new QRadioButton(QStringLiteral("T&op page"), this);
    topPage_->setObjectName("1286");
    (ps.PrnRecNoAllSet ? topPage_ : allPages_)->setChecked(true);
    // Rows 0 and 1 hold the two record fields; the rest follow in list order across all three
    // columns.
    int row = 2;
    for (QWidget* w : {static_cast<QWidget*>(hex_), static_cast<QWidget*>(head_),
                       static_cast<QWidget*>(deleted_), static_cast<QWidget*>(standard_),
                       static_cast<QWidget*>(status_), static_cast<QWidget*>(lines_),
                       static_cast<QWidget*>(recNo_), static_cast<QWidget*>(allPages_),
                       static_cast<QWidget*>(topPage_)})
        grid->addWidget(w, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    connect(recNo_, &QCheckBox::toggled, this, &ClPrintRaldoSet::Enable);
    connect(standard_, &QCheckBox::toggled, this, &ClPrintRaldoSet::Enable);
    // The boxes got their state before the connections above existed, so the first enabling has to
    // be done by hand.
    Enable();
}

// Disabling a control leaves its tick alone, so OnOK still stores the choice and it is back when
// the controlling box is ticked again.
void ClPrintRaldoSet::Enable() {
    allPages_->setEnabled(recNo_->isChecked());
    topPage_->setEnabled(recNo_->isChecked());
    status_->setEnabled(standard_->isChecked());
}

bool ClPrintRaldoSet::OnKillActive() {
    long s = 0, e = 0;
    // The second field is read only if the first passes, so one message appears at a time. The end
    // may be 0, which lets the 1 to 0 of an empty document through to CheckPrintRange.
    if (!Exchange(start_, 1, 100000, &s) || !Exchange(end_, 0, 100000, &e)) return false;
    // Uses the deleted-records box as it stands on the page, not the stored flag, since the two
    // can differ until OK.
    const int detail = CheckPrintRange(doc_.records, s, e, deleted_->isChecked());
    if (detail) {
        ShowMessage(ctx_, 50, -detail, kMessageWarning);
        start_->setFocus();
        return false;
    }
    // Kept only after both the numbers and the range pass, so a refused range never reaches OnOK.
    s_ = s;
    e_ = e;
    return true;
}

void ClPrintRaldoSet::OnOK() {
    PrintSettings& ps = doc_.print;
    StorePrintRange(ps, doc_.records.Count(), s_, e_);
    ps.PrnHexFlg = hex_->isChecked();
    ps.PrnHeadFlg = head_->isChecked();
    ps.PrnDelRecFlg = deleted_->isChecked();
    ps.PrnDevideMode = standard_->isChecked();
    ps.PrnLineFlg = lines_->isChecked();
    ps.PrnRecNoSet = recNo_->isChecked();
    // Despite its name, 1 stands for the top page choice and 0 for all pages, matching how the
    // constructor picks the radio button.
    ps.PrnRecNoAllSet = topPage_->isChecked() ? 1 : 0;
    ps.PrnStatusSet = status_->isChecked();
}

ClPrintPageSet::ClPrintPageSet(CMainDoc& doc, QWidget* parent)
    : ClPrintSheetPage(parent), doc_(doc), font_(doc.printLogFont) {
    setObjectName("9004");
    ctx_ = doc.Context();
    auto* grid = new QGridLayout(this);
    printer_ = Label(0, "", this);
    printer_->setObjectName("printer");
    paper_ = Label(0, "", this);
    paper_->setObjectName("paper");
    icon_ = Label(1283, "", this);
    orientation_ = Label(1287, "", this);
    auto* properties = new QPushButton(QStringLiteral("&Properties..."), this);
    properties->setObjectName("properties");
    auto* fontButton = new QPushButton(QStringLiteral("&Font..."), this);
    fontButton->setObjectName("font");
    grid->addWidget(Label(0, "Printer:", this), 0, 0);
    grid->addWidget(printer_, 0, 1);
    grid->addWidget(Label(0, "Paper:", this), 1, 0);
    grid->addWidget(paper_, 1, 1);
    grid->addWidget(icon_, 2, 0);
    grid->addWidget(orientation_, 2, 1);
    grid->addWidget(properties, 3, 0);
    grid->addWidget(fontButton, 3, 1);
    grid->setRowStretch(4, 1);
    printerSetup = [this](PrinterDeviceMode* mode) {
        // Setup only: the printer, its paper and orientation; no page range,
        // selection or file, and the copies stay as the device mode has them.
        QPrinter printer;
        // Loads the current settings first, so the dialog opens on them.
        ApplyDeviceMode(*mode, &printer);
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName("printSetup");
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        // It sets the printer up and prints nothing: its button is OK.
        if (auto* box = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
                ok->setText(QStringLiteral("OK"));
                ok->setIcon(QIcon());
            }
        // Returns before mode is written, so a cancelled dialog leaves the caller's record
        // unchanged.
        if (dialog.exec() != QDialog::Accepted) return false;
        *mode = EncodeDeviceMode(DeviceModeFromPrinter(printer));
        return true;
    };
    chooseFont = [this](FontDesc* font) {
        plat::FontDialogRequest request;
        request.initial.face = font->face;
        // Turns hundredths of an inch into points, ignoring the sign: a height of -25 gives 25 *
        // 72 / 100 = 18. The clamp keeps the starting size within the dialog's own limits, so 50,
        // which gives 36, starts at 26.
        request.initial.points = std::clamp(std::abs(font->height) * 72 / 100, 6, 26);
        request.initial.bold = font->weight >= 700;
        request.initial.italic = font->italic != 0;
        request.min_points = 6;
        request.max_points = 26;
        request.effects = false;
        request.fixed_pitch = true;
        const std::optional<plat::FontChoice> chosen = plat::choose_font(this, request);
        if (!chosen) return false;
        font->face = chosen->face;
        // The reverse conversion, stored as a negative height: 18 points give -1800 / 72 = -25.
        font->height = -chosen->points * 100 / 72;
        // Only two weights are stored; the request above treats 700 and more as bold.
        font->weight = chosen->bold ? 700 : 400;
        font->italic = chosen->italic ? 1 : 0;
        return true;
    };
    connect(properties, &QPushButton::clicked, this, [this] {
        PrinterDeviceMode mode = doc_.PrinterMode();
        // The member is looked up at each click, so a function assigned after construction is the
        // one used; an empty one makes the button do nothing but refresh the labels.
        if (printerSetup && printerSetup(&mode)) doc_.PrinterMode() = mode;
        ShowPrinter();
    });
    connect(fontButton, &QPushButton::clicked, this, [this] {
        // The chooser works on a copy, so a cancelled choice leaves font_ as it was. An accepted
        // one waits in font_ until OnOK stores it.
        FontDesc copy = font_;
        if (chooseFont && chooseFont(&copy)) font_ = copy;
    });
    ShowPrinter();
}

void ClPrintPageSet::ShowPrinter() {
    DeviceMode mode;
    // When the record can't be decoded, mode is not used: the labels show Unknown, the text for
    // paper code 0, and portrait.
    const bool known = DecodeDeviceMode(doc_.PrinterMode(), &mode);
    // Orientation 1 is portrait; any other decoded value is shown as landscape.
    const bool portrait = !known || mode.orientation == 1;
    printer_->setText(known ? plat::to_qstring(mode.printerName) : QStringLiteral("Unknown"));
    paper_->setText(plat::to_qstring(PaperSizeText(known ? mode.paperCode : 0)));
    icon_->setPixmap(SheetIcon(portrait));
    orientation_->setText(portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
}

void ClPrintPageSet::OnOK() {
    doc_.printLogFont = font_;
}

ClPrintBlankSet::ClPrintBlankSet(CMainDoc& doc, QWidget* parent)
    : ClPrintSheetPage(parent), doc_(doc) {
    setObjectName("169");
    ctx_ = doc.Context();
    const PrintSettings& ps = doc.print;
    struct Field {
        int edit, spin;
        const char* label;
        int value;
    };
    // The order top, bottom, left, right also fixes the indexes of edits_ and values_, and OnOK
    // relies on it; change both together.
    const Field fields[4] = {{1224, 1212, "&Top:", ps.PrnBlankTop},
                             {1226, 1213, "&Bottom:", ps.PrnBlankBottom},
                             {1198, 1214, "&Left:", ps.PrnBlankLeft},
                             {1195, 1215, "&Right:", ps.PrnBlankRight}};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        edits_[i] = NumberEdit(fields[i].edit, fields[i].value, this);
        // Filled here so that a page never opened writes back the margins it was given.
        values_[i] = fields[i].value;
        // The same 0 to 50 that OnKillActive accepts; keep the two in step.
        auto* spin = new ClSpinButton(edits_[i], 0, 50, this);
        spin->setObjectName(QString::number(fields[i].spin));
        grid->addWidget(Label(0, fields[i].label, this, edits_[i]), i, 0);
        grid->addWidget(edits_[i], i, 1);
        grid->addWidget(spin, i, 2);
    }
    grid->setRowStretch(4, 1);
}

// Stops at the first bad margin. Those before it are already in values_, but the sheet stays on
// this page and won't run OnOK until a full pass succeeds.
bool ClPrintBlankSet::OnKillActive() {
    for (int i = 0; i < 4; ++i)
        if (!Exchange(edits_[i], 0, 50, &values_[i])) return false;
    return true;
}

void ClPrintBlankSet::OnOK() {
    PrintSettings& ps = doc_.print;
    ps.PrnBlankTop = static_cast<int>(values_[0]);
    ps.PrnBlankBottom = static_cast<int>(values_[1]);
    ps.PrnBlankLeft = static_cast<int>(values_[2]);
    ps.PrnBlankRight = static_cast<int>(values_[3]);
}

ClPrintHeadSet::ClPrintHeadSet(CMainDoc& doc, QWidget* parent)
    : ClPrintSheetPage(parent), doc_(doc) {
    setObjectName("164");
    ctx_ = doc.Context();
    const PrintSettings& ps = doc.print;
    file_ = Check(1263, "&File Name", ps.PrnFilenameSet);
    date_ = Check(1266, "Print &Date", ps.PrnDateSet);
    time_ = Check(1268, "Print &Time", ps.PrnTimeSet);
    page_ = Check(1271, "Page &Number", ps.PrnPageNoSet);
    string_ = Check(1260, "&Specify Character String", ps.PrnHeadStringSet);
    code_ = Check(1380, "C&ode", ps.PrnCodeSet);
    label_ = Label(1273, "S&etup Character String", this);
    // strnlen bounds the read at 68 bytes, so a field with no terminating zero is not read past
    // that point.
    text_ = new QLineEdit(
        plat::to_qstring(std::string(ps.PrnHeadString, strnlen(ps.PrnHeadString, 68))), this);
    text_->setObjectName("1190");
    // At most 64 bytes of the code page; a character it cannot hold is
    // refused where it is typed.
    plat::set_byte_limit(text_, kHeaderTextBytes);
    // Set here and not through Label's last argument, because text_ did not exist when the label
    // was made.
    label_->setBuddy(text_);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w :
         {static_cast<QWidget*>(file_), static_cast<QWidget*>(date_), static_cast<QWidget*>(time_),
          static_cast<QWidget*>(string_), static_cast<QWidget*>(label_),
          static_cast<QWidget*>(text_), static_cast<QWidget*>(page_), static_cast<QWidget*>(code_)})
        layout->addWidget(w);
    layout->addStretch();
    connect(string_, &QCheckBox::toggled, this, &ClPrintHeadSet::Enable);
    Enable();
}

// The text stays in the disabled edit, and OnOK stores it even while the box is clear, so
// unticking does not lose it.
void ClPrintHeadSet::Enable() {
    text_->setEnabled(string_->isChecked());
    label_->setEnabled(string_->isChecked());
}

bool ClPrintHeadSet::OnKillActive() {
    // An empty string is refused only when printing it is asked for; with the box clear the page
    // can be left.
    if (string_->isChecked() && text_->text().isEmpty()) {
        ShowMessage(ctx_, 50, -4, kMessageWarning);
        text_->setFocus();
        return false;
    }
    return true;
}

void ClPrintHeadSet::OnOK() {
    PrintSettings& ps = doc_.print;
    ps.PrnFilenameSet = file_->isChecked();
    ps.PrnDateSet = date_->isChecked();
    ps.PrnTimeSet = time_->isChecked();
    ps.PrnPageNoSet = page_->isChecked();
    ps.PrnHeadStringSet = string_->isChecked();
    ps.PrnCodeSet = code_->isChecked();
    // Clears the whole field first, so no bytes of a longer earlier text remain behind a shorter
    // new one.
    std::memset(ps.PrnHeadString, 0, sizeof ps.PrnHeadString);
    CopyCut(ps.PrnHeadString, kHeaderTextBytes + 1, plat::from_qstring(text_->text()));
}

// The sheet.

ClPrintSetSheet::ClPrintSetSheet(CMainDoc& doc, const std::string& caption, QWidget* parent,
                                 int firstPage)
    : QDialog(parent) {
    setObjectName("ClPrintSetSheet");
    setWindowTitle(plat::to_qstring(caption));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setUsesScrollButtons(false);  // every page tab in view
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them. Their order gives the numbers used by firstPage and Page, and the clamp below to 0..3
    // must follow if a page is added.
    tabs_->addTab(new ClPrintRaldoSet(doc), QStringLiteral("Setup Vesna Editor"));
    tabs_->addTab(new ClPrintPageSet(doc), QStringLiteral("Page"));
    tabs_->addTab(new ClPrintBlankSet(doc), QStringLiteral("Margin"));
    tabs_->addTab(new ClPrintHeadSet(doc), QStringLiteral("Header / Footer"));
    current_ = std::clamp(firstPage, 0, 3);
    // Done before currentChanged is connected, so opening on a later page does not check the first
    // one.
    tabs_->setCurrentIndex(current_);
    // Qt reports the change after it has happened, so index is the new page while current_ still
    // names the one being left. If page 0 fails its check on a move to page 2, the sheet goes back
    // to 0 and current_ stays 0.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (switching_) return;
        if (!Page(current_)->OnKillActive()) {
            // The page stays open.
            switching_ = true;
            tabs_->setCurrentIndex(current_);
            switching_ = false;
            return;
        }
        current_ = index;
    });
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    buttons->button(QDialogButtonBox::Help)->setObjectName("9");
    connect(buttons, &QDialogButtonBox::accepted, this, &ClPrintSetSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ClPrintSetSheet::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        // help is empty until the opener sets it, and calling an empty std::function throws.
        if (help) help();
    });
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

// Gives null for an index with no page; the callers here stay within the tabs and don't test for
// it.
ClPrintSheetPage* ClPrintSetSheet::Page(int n) const {
    return qobject_cast<ClPrintSheetPage*>(tabs_->widget(n));
}

void ClPrintSetSheet::accept() {
    // Checking the open page is enough: the others were checked when they were left, or still hold
    // what their constructors loaded. On failure no OnOK runs and the dialog stays open.
    if (!Page(current_)->OnKillActive()) return;
    for (int n = 0; n < tabs_->count(); ++n) Page(n)->OnOK();
    QDialog::accept();
}

}  // namespace editor
