/*
 * Edits one layout condition in a modal dialog, with a request object carrying the input in and
 * the result out; the dialog keeps only a pointer to it, so the request must outlive the dialog.
 * exec fills the widgets from the request, Shown gathers them back into a condition, and OK puts
 * that into the request's fields once every check has passed. Previous and Next instead store the
 * shown condition straight into the multi-layout entry before loading its neighbour, so a later
 * Cancel does not take those stores back.
 */
#include "layoutconddlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "app.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/message.h"
#include "platform/process.h"
#include "platform/qt_text.h"
#include "resstr.h"

namespace hvl {

namespace {

QLineEdit* Edit(QWidget* parent, int id, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    plat::set_byte_limit(e, maxLength);
    return e;
}

// The up-down control beside a compare field: two arrow buttons.
QWidget* UpDown(QWidget* parent, int id, std::function<void(int)> step) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::number(id));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The +1 button is added first, which puts the up arrow on top.
    for (int delta : {1, -1}) {
        auto* b = new QToolButton(box);
        b->setObjectName(delta > 0 ? "up" : "down");
        b->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow down repeats clicked, and each repeat is one more step.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // The lambda holds its own copy of step, so the buttons can still call it after this
        // function has returned.
        QObject::connect(b, &QToolButton::clicked, box, [step, delta] { step(delta); });
        column->addWidget(b);
    }
    return box;
}

// toInt gives 0 for an empty text, which the lower bound of 1 in accept then rejects.
int Number(const QString& text) {
    return text.toInt();
}

}  // namespace

CLayoutCondDlg::CLayoutCondDlg(CHVLViewCore::LayoutCondRequest* request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName("160");
    setWindowTitle("Layout Definition Template");
    name_ = Edit(this, 1034, kMaxLayoutNameChars);
    kind_ = new QComboBox(this);
    kind_->setObjectName("1091");
    for (const char* k : kConditionKinds) kind_->addItem(k);
    // The pattern keeps out signs and letters but matches an empty text, so a field can still be
    // cleared.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    position_ = Edit(this, 1092, 5);
    position_->setValidator(digits);
    length_ = Edit(this, 1094, 5);
    length_->setValidator(digits);
    positionSpin_ = UpDown(this, 1093, [this](int d) { StepField(false, d); });
    lengthSpin_ = UpDown(this, 1095, [this](int d) { StepField(true, d); });
    minimum_ = Edit(this, 1096, kMaxCompareChars);
    maximum_ = Edit(this, 1097, kMaxCompareChars);

    auto* grid = new QGridLayout;
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("Layout &name:", name_), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 4);
    grid->addWidget(label("&Condition:", kind_), 1, 0);
    grid->addWidget(kind_, 1, 1);
    grid->addWidget(label("Base &point:", position_), 2, 0);
    grid->addWidget(position_, 2, 1);
    grid->addWidget(positionSpin_, 2, 2);
    grid->addWidget(label("Len&gth:", length_), 2, 3);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(length_);
    lengthRow->addWidget(lengthSpin_);
    grid->addLayout(lengthRow, 2, 4);
    grid->addWidget(label("Mi&nimum:", minimum_), 3, 0);
    grid->addWidget(minimum_, 3, 1, 1, 4);
    grid->addWidget(label("Ma&ximum:", maximum_), 4, 0);
    grid->addWidget(maximum_, 4, 1, 1, 4);

    auto* previous = new QPushButton("&Previous", this);
    previous->setObjectName("1099");
    auto* next = new QPushButton("Ne&xt", this);
    next->setObjectName("2000");
    connect(previous, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(next, &QPushButton::clicked, this, [this] { Move(1); });
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    // Buttons in the action role emit neither accepted nor rejected, so moving leaves the dialog
    // open.
    buttons->addButton(previous, QDialogButtonBox::ActionRole);
    buttons->addButton(next, QDialogButtonBox::ActionRole);
    // accept is virtual, so this connection runs the checks in CLayoutCondDlg::accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            &CLayoutCondDlg::Help);
    // F1 anywhere in the dialog does what its Help button does.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, &CLayoutCondDlg::Help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Connected last because filling the list already changes the index from -1 to 0; an earlier
    // connection would run ApplyAvailability before the fields exist.
    connect(kind_, &QComboBox::currentIndexChanged, this, &CLayoutCondDlg::ApplyAvailability);
}

// Callers run ApplyAvailability afterwards. The index signal does not fire when the kind stays the
// same, and when it does fire, the position and length set below overwrite its result: going from
// EQ to NONE with position 7 first shows 1, then 7, and the later call restores 1.
void CLayoutCondDlg::Show(const LayoutCondition& c) {
    name_->setText(plat::to_qstring(c.name));
    // A kind outside the list falls back to the first entry.
    kind_->setCurrentIndex(c.kind >= 0 && c.kind < kind_->count() ? c.kind : 0);
    position_->setText(QString::number(c.position));
    length_->setText(QString::number(c.length));
    minimum_->setText(plat::to_qstring(c.minimum));
    maximum_->setText(plat::to_qstring(c.maximum));
}

LayoutCondition CLayoutCondDlg::Shown() const {
    LayoutCondition c;
    c.kind = kind_->currentIndex();
    // The text last loaded goes along as reference, so that a field left as it was shown keeps its
    // bytes. This needs request_->fields to match what Show displayed.
    c.name = plat::from_qstring(name_->text(), request_->fields.name);
    c.position = Number(position_->text());
    c.length = Number(length_->text());
    c.minimum = plat::from_qstring(minimum_->text(), request_->fields.minimum);
    c.maximum = plat::from_qstring(maximum_->text(), request_->fields.maximum);
    return c;
}

// NONE and OTHER compare nothing: their fields are unavailable and show 1.
void CLayoutCondDlg::ApplyAvailability() {
    const bool compare =
        kind_->currentIndex() == HV_COND_EQ || kind_->currentIndex() == HV_COND_NOT;
    for (QWidget* w :
         {static_cast<QWidget*>(position_), positionSpin_, static_cast<QWidget*>(length_),
          lengthSpin_, static_cast<QWidget*>(minimum_), static_cast<QWidget*>(maximum_)}) {
        w->setEnabled(compare);
    }
    // Minimum and maximum are only disabled; their texts stay, and Shown still returns them.
    if (!compare) {
        position_->setText("1");
        length_->setText("1");
    }
}

int CLayoutCondDlg::exec() {
    // Mode 1 loads the condition held in the request; any other mode starts from NONE with both
    // compare fields at 1.
    if (request_->mode == 1) {
        Show(request_->fields);
        ApplyAvailability();
    } else {
        kind_->setCurrentIndex(HV_COND_NONE);
        position_->setText("1");
        length_->setText("1");
    }
    return QDialog::exec();
}

void CLayoutCondDlg::StepField(bool lengthField, int delta) {
    int value = StepCompareField(this, lengthField, plat::from_qstring(position_->text()),
                                 plat::from_qstring(length_->text()), delta);
    // A negative result leaves the field as it is.
    if (value < 0) return;
    (lengthField ? length_ : position_)->setText(QString::number(value));
}

void CLayoutCondDlg::Move(int step) {
    tagMLAYOUT* ml = request_->multiLayout;
    const int target = request_->index + step;
    // With 3 entries and index 2, Next gives target 3 and ends here with message 11153; Previous
    // at index 0 gives -1 and message 11152. Nothing is stored in either case.
    if (ml == nullptr || target < 0 || target >= ml->count) {
        HVMessageBox(this, step < 0 ? 11152 : 11153, nullptr);
        return;
    }
    LayoutCondition shown = Shown();
    if (!CheckConditionData(this, shown)) return;
    tagMLAYOUTITEM& entry = ml->entries[request_->index];
    // The comparison must come before StoreCondition overwrites the entry. The flag is only ever
    // set here, so an earlier change survives later moves.
    if (ConditionChanged(shown, entry)) request_->changed = true;
    StoreCondition(shown, &entry);
    request_->index = target;
    // The fields are replaced before Show because Shown uses them as reference for the new entry.
    request_->fields = ConditionOfEntry(ml->entries[target]);
    Show(request_->fields);
    ApplyAvailability();
}

// Each failed check returns with the dialog open and the request's fields untouched.
void CLayoutCondDlg::accept() {
    LayoutCondition shown = Shown();
    if (!CheckConditionData(this, shown)) return;
    // The field exchange's limits, also for a value read from a file that
    // is longer than one typed here can be.
    if (!TextsFit(this, {{maximum_, kMaxCompareChars},
                         {minimum_, kMaxCompareChars},
                         {name_, kMaxLayoutNameChars}})) {
        return;
    }
    // The field exchange's range checks: the compare fields hold 1 to 32767.
    for (QLineEdit* e : {position_, length_}) {
        // An empty field counts as 0 and fails, as does 40000; 1 and 32767 pass.
        int value = Number(e->text());
        if (value < 1 || value > kMaxCompareField) {
            hvcommon::ShowProgramText(this, "Please enter an integer between 1 and 32767.",
                          plat::kMbIconExclamation);
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    request_->fields = shown;
    QDialog::accept();
}

void CLayoutCondDlg::Help() {
    char folder[261] = {};
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "Product_Directory", folder,
                       sizeof folder) <= 0) {
        // No key, or the key without the value: the product is not installed.
        HVMessageBox(this, 10032, nullptr);
        return;
    }
    std::string page = std::string(folder);
    // The slash is added only where it is missing, and back() is not called on an empty folder.
    if (!page.empty() && page.back() != '/') page += '/';
    page += "help/html/hvp_110.htm";
    auto& app = CHVLApp::Instance();
    // An openPage hook, when set, replaces the platform call; it reports success as true, the
    // platform call as 0.
    bool opened = app.openPage ? app.openPage(page) : plat::open_document(page) == 0;
    if (!opened) HVMessageBox(this, 216, nullptr);
}

}  // namespace hvl
