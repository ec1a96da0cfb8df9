/*
 * Builds dialog widgets and the reading and checking of what is typed into them. A number field
 * couples a line edit with a spin box cut down to its arrows: the edit's text is the number that
 * counts, the spin box reloads it before a step and writes the result back, and signal blockers
 * keep the two from echoing each other. The reading helpers report a bad entry and put the user
 * back in the field. The hexadecimal edit checks text after it has changed and returns to the last
 * good text. The item list keeps the original bytes beside the displayed text, so drawing and
 * reading back start from the same data.
 */
#include "select/dialogcontrols.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/messages.h"
#include "platform/codepage.h"
#include "platform/message.h"
#include "platform/qt_text.h"

namespace editor {

QPushButton* DialogButton(QWidget* parent, const char* text, int id) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    return b;
}

void AddDialogButtons(QDialog* dialog, QVBoxLayout* layout, bool help) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = DialogButton(dialog, "OK", 1);
    ok->setDefault(true);
    auto* cancel = DialogButton(dialog, "Cancel", 2);
    row->addWidget(ok);
    row->addWidget(cancel);
    if (help) row->addWidget(DialogButton(dialog, "Help", -7866));
    layout->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

int UpDownIncrement(qint64 held) {
    static constexpr struct {
        qint64 after;  // milliseconds held
        int step;
    } kSchedule[] = {{5000, 50}, {4000, 20}, {3000, 10}, {2000, 5}};
    // The first match wins, so the rows must stay in descending order of time. 3500 ms fails 5000
    // and 4000, then matches 3000 and gives 10.
    for (const auto& row : kSchedule)
        if (held >= row.after) return row.step;
    return 1;
}

void ClUpDown::mousePressEvent(QMouseEvent* event) {
    held_.start();  // before the press takes its first step
    QSpinBox::mousePressEvent(event);
}

void ClUpDown::mouseReleaseEvent(QMouseEvent* event) {
    // An invalid timer marks that no arrow is held, so steps from the keyboard or wheel, which
    // also arrive in stepBy, are not multiplied.
    held_.invalidate();
    QSpinBox::mouseReleaseEvent(event);
}

void ClUpDown::stepBy(int steps) {
    // The sign of steps survives the multiplication: -1 after 2500 ms becomes -5. QSpinBox then
    // clamps the result to the range.
    if (accelerated_ && held_.isValid()) steps *= UpDownIncrement(held_.elapsed());
    QSpinBox::stepBy(steps);
}

namespace {

// The up-down control beside a number field: only its two arrow buttons. Its
// value is written into the field, so its own text is never shown (at the
// width of the arrows it would show a sliver of a digit).
class UpDownArrows : public ClUpDown {
  public:
    UpDownArrows(QWidget* parent, QLineEdit* buddy) : ClUpDown(parent), buddy_(buddy) {
        lineEdit()->hide();
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Clicking an arrow must not take the focus away from the number field.
        setFocusPolicy(Qt::NoFocus);
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        // The style is asked to lay out an imaginary box 200 pixels wide, and only the arrow part
        // of it is kept. If the up arrow is 16 wide and ends at x = 197, 2 pixels remain to its
        // right; with a frame that starts at 0, the width becomes 16 + 2 * 2 = 20.
        constexpr int kProbe = 200;
        opt.rect = QRect(0, 0, kProbe, sizeHint().height());
        const QRect up =
            style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, this);
        const QRect frame =
            style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxFrame, this);
        // The arrows and the frame's border on either side of them.
        setFixedWidth(up.width() + 2 * std::max(kProbe - up.right() - 1, frame.left() + 1));
    }
    // A step starts from the number in the field, as typed or set.
    void stepBy(int steps) override {
        {
            // Loading the field's number must not emit valueChanged, which would rewrite the field
            // before the step is taken. Text that toInt cannot read, an empty field included,
            // counts as 0.
            const QSignalBlocker block(this);
            setValue(buddy_->text().toInt());
        }
        ClUpDown::stepBy(steps);
    }

  private:
    QLineEdit* buddy_;
};

}  // namespace

QLineEdit* AddNumberEdit(QWidget* parent, QGridLayout* grid, int row, const char* label,
                         NumberEditIds ids, int maximum, unsigned options, QSpinBox** updown) {
    auto* text = new QLabel(label, parent);
    if (ids.label) text->setObjectName(QString::number(ids.label));
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(ids.edit));
    // The pattern also matches an empty field and sets no upper limit, and setText bypasses
    // validators, so the text still has to be checked when it is read.
    if (options & kNumberDigitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    text->setBuddy(edit);
    auto* spin = new UpDownArrows(parent, edit);
    spin->setObjectName(QString::number(ids.updown));
    spin->setRange(0, maximum);
    spin->SetAccelerated((options & kNumberAccelerated) != 0);
    QObject::connect(spin, &QSpinBox::valueChanged, edit,
                     [edit](int v) { edit->setText(QString::number(v)); });
    // textEdited fires for user input only, so the setText in the connection above does not come
    // back through this one.
    if (options & kNumberTracksTyping) {
        QObject::connect(edit, &QLineEdit::textEdited, spin, [spin](const QString& t) {
            // Without the blocker the up-down would write its value back during typing: "007"
            // would turn into "7", and deleting the last digit would put a 0 in the field.
            const QSignalBlocker block(spin);
            spin->setValue(t.toInt());
        });
    }
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(spin, row, 2);
    if (updown) *updown = spin;
    return edit;
}

namespace {

// The result is false in all cases, so a check can report and fail in one return statement.
bool RefuseField(QWidget* owner, QLineEdit* edit, const std::string& text) {
    plat::message_box(owner, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
    edit->setFocus();
    edit->selectAll();
    return false;
}

}  // namespace

// Only ASCII digits count, and leading zeros are accepted. On failure *value is left untouched.
bool ReadUnsignedField(QWidget* owner, QLineEdit* edit, unsigned long long maximum,
                       unsigned long long* value) {
    const QString text = edit->text();
    unsigned long long n = 0;
    bool number = !text.isEmpty();
    for (const QChar c : text) {
        if (!number) break;
        const int digit = c.unicode() - '0';
        // Tests for overflow before multiplying; digit <= maximum keeps the subtraction from
        // wrapping. With maximum 255 and n = 25, a 5 passes since (255 - 5) / 10 = 25, while a 6
        // fails since (255 - 6) / 10 = 24.
        number = digit >= 0 && digit <= 9 && static_cast<unsigned>(digit) <= maximum &&
                 n <= (maximum - static_cast<unsigned>(digit)) / 10;
        // This also runs for a refused character, but the loop then ends and n is not used.
        n = n * 10 + static_cast<unsigned>(digit);
    }
    if (!number) return RefuseField(owner, edit, "Please enter an unsigned integer.");
    *value = n;
    return true;
}

// The field itself is not read here: value comes from the caller, and edit only receives the focus
// after a refusal.
bool FieldInRange(QWidget* owner, QLineEdit* edit, long long value, long long low, long long high) {
    if (value >= low && value <= high) return true;
    return RefuseField(owner, edit,
                       "Please enter an integer between " + std::to_string(low) + " and " +
                           std::to_string(high) + ".");
}

ClHexEdit::ClHexEdit(QWidget* parent, QLabel* caret, tagDATAFILE_INF* ctx)
    : QLineEdit(parent), caret_(caret), ctx_(ctx) {
    setObjectName("1121");
    // textChanged also fires for setText, so text set by the program passes the same check as
    // typed text.
    connect(this, &QLineEdit::textChanged, this, &ClHexEdit::CheckHex);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ShowCaretPosition(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { ShowCaretPosition(); });
}

void ClHexEdit::SetMaximum(int maximum) {
    maximum_ = maximum;
    // 32767 is QLineEdit's own default limit. Text already longer than a new limit is cut.
    setMaxLength(maximum > 0 ? maximum : 32767);
}

// Call SetMaximum first, since setText cuts the text to the limit and the caret label shows the
// maximum. CheckHex, run by textChanged, stores the saved text; setting identical text emits
// nothing, hence the explicit label update.
void ClHexEdit::SetHexText(const QString& text) {
    setText(text);
    ShowCaretPosition();
}

void ClHexEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ShowCaretPosition();
}

void ClHexEdit::ShowCaretPosition() {
    if (!caret_) return;
    // With a selection the label shows where it starts, counted from 1: a caret behind two
    // characters with a maximum of 16 reads "3/16".
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    caret_->setText(QString("%1/%2").arg(start + 1).arg(maximum_));
}

void ClHexEdit::CheckHex(const QString& text) {
    bool valid = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))) {
            valid = false;
            break;
        }
    }
    if (!valid && !restoring_) {
        const int start = cursorPosition();
        // Set before the message box and the setText below, because setText re-enters this method;
        // the flag stops a second message and keeps saved_ unchanged meanwhile.
        restoring_ = true;
        tagDATAFILE_INF* ctx = ctx_;
        std::string message;
        if (ctx) {
            GetMessageText(ctx, 46, -1);
            message = ctx->messageText;
        } else {
            message = CatalogueText(46001);
        }
        plat::message_box(window(), message, kApplicationTitle,
                          plat::kMbOk | plat::kMbIconExclamation);
        setText(saved_);
        // setText leaves the caret at the end, so it is put back to where it stood before the
        // typed character: "12G" had it at 3, and it returns to 2.
        setCursorPosition(start > 0 ? start - 1 : 0);
        restoring_ = false;
        ShowCaretPosition();
        return;
    }
    if (!restoring_) saved_ = text;
    ShowCaretPosition();
}

namespace {

// Draws each cell's text shortened to its column: the first column with an
// offset of 4 inside 2-pixel margins, the others with 12 inside 6 pixels.
class ShortTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QByteArray raw = index.data(Qt::UserRole).toByteArray();
        const std::string bytes = raw.isNull() ? plat::from_qstring(opt.text) : raw.toStdString();
        // With the text cleared, the style draws only the background, selection and focus; the
        // shortened text is painted over that below.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QFontMetrics fm(opt.font);
        const int first = index.column() == 0;
        const int spaceOffset = 3 * fm.horizontalAdvance(' ');
        const int width = opt.rect.width();
        // A column no wider than three spaces shows no text, though its background is already
        // drawn.
        if (width <= spaceOffset) return;
        const std::string shown = MakeShortString(
            bytes, width, first ? 4 : 12,
            [&fm](std::string_view s) { return fm.horizontalAdvance(plat::to_qstring(s)); });
        // The offset given to MakeShortString is both margins together, 2 + 2 = 4 or 6 + 6 = 12,
        // so these numbers must change as a pair.
        const int margin = first ? 2 : 6;
        painter->save();
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(opt.rect.adjusted(margin, 0, -margin, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          plat::to_qstring(shown));
        painter->restore();
    }
};

}  // namespace

ClItemListCtrl::ClItemListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("1114");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // The view does not take ownership of a delegate; the parent passed here deletes it.
    setItemDelegate(new ShortTextDelegate(this));
    header()->setStretchLastSection(false);
}

void ClItemListCtrl::AddRow(const std::string& item, const std::string& description) {
    auto* row = new QTreeWidgetItem(this);
    row->setText(0, plat::to_qstring(item));
    row->setText(1, plat::to_qstring(description));
    // The bytes are kept unconverted so that CellText returns exactly what was added, whatever the
    // conversion for display does.
    row->setData(0, Qt::UserRole, QByteArray::fromStdString(item));
    row->setData(1, Qt::UserRole, QByteArray::fromStdString(description));
}

std::string ClItemListCtrl::CellText(int row, int column) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    // topLevelItem gives null for a row out of range, -1 included, and the result is then an empty
    // string.
    return it ? it->data(column, Qt::UserRole).toByteArray().toStdString() : std::string();
}

}  // namespace editor
