/*
 * Builds the editor's three tool bars: one for the current item's value, one for the record's
 * status, length and number, and one for editing an item's bytes as hexadecimal digits. Each bar
 * puts its slots into a single BarBody, which adds up their full and least widths, and sets its
 * font once they are all in place. A typed record length is checked against the document before it
 * reaches the bar and the current record. In the hexadecimal bar, SetItem stores the bytes and
 * ShowBytes then displays them, unless typed digits are still pending. The position field and the
 * hexadecimal field work together through their bar, converting between byte numbers and caret
 * places.
 */
#include "controlbars.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "dataview.h"
#include "editor/messages.h"
#include "hvcommon/fileio.h"
#include "platform/qt_text.h"

namespace editor {

namespace {

constexpr int kFieldHeight = 22;

// A bar's slots in one body that narrows with the window. A tool bar moves
// the widgets that do not fit into its overflow menu: a field would leave the
// window, a value being typed there would lose the focus and, once the field
// came back, the focus would clear its modified mark and the next layout put
// the cell's value over it; a record number or status would be out of sight.
// In the body the fields give up width first (the input bar's item name
// before the value) and the static texts down to the longest text each shows;
// the gaps keep theirs. The main window does not narrow below the body's
// least width (LeastBarWidth), so nothing is cut off or hidden.
class BarBody : public QWidget {
  public:
    // The body becomes a direct child of the bar, which is where LeastBarWidth and SendFont look
    // for it.
    explicit BarBody(QToolBar* bar) : QWidget(bar), row_(new QHBoxLayout(this)) {
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(0);
        bar->addWidget(this);
    }
    // The slots' own widths side by side; less when the window is narrower.
    QSize sizeHint() const override { return {width_, kFieldHeight}; }
    QSize minimumSizeHint() const override { return {least_, kFieldHeight}; }

    // The same number serves as full and least width, so a gap never gives up space. Without an id
    // it stays unnamed and SendFont passes it by.
    void AddGap(int width, int id = 0) {
        auto* gap = new QWidget(this);
        gap->setFixedSize(width, 1);
        if (id) gap->setObjectName(QString::number(id));
        Add(gap, width, width);
    }
    // A static text of its slot's width, or more where the font needs it; it
    // narrows down to the widest of the texts it shows (the one given first).
    QLabel* AddStatic(int id, int width, const std::vector<std::string>& texts,
                      Qt::Alignment align = Qt::AlignLeft) {
        // Measured with the font SendFont sets later, because the label does not have it yet.
        const QFontMetrics m(MakeQFont(BarLogFont()));
        int least = 0;
        for (const std::string& text : texts)
            least = std::max(least, m.horizontalAdvance(plat::to_qstring(text)) + 4);
        auto* label = new QLabel(plat::to_qstring(texts.front()), this);
        label->setAlignment(align | Qt::AlignVCenter);
        // If the widest text needs 174 pixels and the slot is 160, both limits become 174 and the
        // label does not narrow at all.
        return AddField(label, id, std::max(width, least), least, 0);
    }
    // A field of its slot's width that narrows down to least.
    template <class T>
    T* AddField(T* field, int id, int width, int least, int stretch) {
        field->setObjectName(QString::number(id));
        field->setFixedHeight(kFieldHeight);
        // The least and full widths are hard limits, and the expanding policy lets the layout
        // choose between them. The stretch factor decides how neighbours share the room.
        field->setMinimumWidth(least);
        field->setMaximumWidth(width);
        field->resize(width, kFieldHeight);
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Add(field, width, least, stretch);
        return field;
    }

  private:
    // Every slot passes through here, which keeps the two sums in step with the row. For the input
    // bar, five gaps of 10 with fields of 250 and 320 give a full width of 620; with their least
    // widths of 40 and 120 the sum is 210.
    void Add(QWidget* w, int width, int least, int stretch = 0) {
        row_->addWidget(w, stretch, Qt::AlignVCenter);
        width_ += width;
        least_ += least;
        setMaximumWidth(width_);
    }
    QHBoxLayout* row_;
    int width_ = 0, least_ = 0;
};

void SetupBar(QToolBar* bar, int id) {
    bar->setObjectName(QString::number(id));
    bar->setMovable(false);
    bar->setFloatable(false);
}

// Direct children only, on two levels: the bar's own and the body's slots. The body has no name,
// so the test for it must stay outside the name check or its slots would be missed.
void SendFont(QToolBar* bar) {
    const QFont font = MakeQFont(BarLogFont());
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty()) child->setFont(font);
        if (dynamic_cast<BarBody*>(child))
            for (QWidget* slot : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!slot->objectName().isEmpty()) slot->setFont(font);
    }
}

// The work file's record length counts; the context's stands in while the work file reports 0.
int WorkRecordLength(const CMainDoc& doc, tagDATAFILE_INF* ctx) {
    const int n = static_cast<int>(doc.workFile.RecordLength());
    return n ? n : ctx->recordLength;
}

// The record bar's status text and the words it shows, first present first.
const char* const kStatusText = "Status : ";
const std::pair<int, const char*> kStatusWords[] = {{kStatusDelete, "Delete"},
                                                    {kStatusInsert, " Insert "},
                                                    {kStatusAdd, "   Add  "},
                                                    {kStatusUpdate, " Update "}};

QString Decimal(int n) {
    return QString::number(n);
}

}  // namespace

// Takes the bar's preferred width and swaps the body's full width for its least: a bar of 640
// around a body of 620 that can shrink to 210 needs 230. A bar without a body falls back on Qt's
// own minimum.
int LeastBarWidth(const QToolBar* bar) {
    const BarBody* body = nullptr;
    for (const QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!body) body = dynamic_cast<const BarBody*>(child);
    if (!body) return bar->minimumSizeHint().width();
    // The bar's margins around the body, with the body at its least.
    return bar->sizeHint().width() - body->sizeHint().width() + body->minimumSizeHint().width();
}

// Used both to measure the static texts and to draw them, so the two must go on sharing it or the
// least widths no longer fit the texts.
FontDesc BarLogFont() {
    return FontDesc{};
}

// Returns 0 for a usable length, or 999 after telling the user why not. The upper limit is the
// working record length, and an empty field arrives as 0 and is refused.
int CheckTypedRecLength(CMainDoc& doc, int n) {
    tagDATAFILE_INF* ctx = doc.Context();
    if (n < 1 || n > WorkRecordLength(doc, ctx)) {
        doc.ShowError(112);
        return 999;
    }
    // With these settings a line-sequential record must have an even length: 8 passes, 7 is
    // refused.
    if (ctx->organization == ORG_LINE_SEQUENTIAL && ctx->InCodeMode == 3 &&
        ctx->LsqnUnicodeType == 0 && n % 2 != 0) {
        ShowMessage(ctx, 42, -35, kMessageWarning);
        return 999;
    }
    // An indexed record may be as short as minRecordLength but no shorter: with a minimum of 20,
    // 20 passes and 19 does not.
    if (ctx->organization == ORG_INDEXED && n < ctx->minRecordLength) {
        doc.ShowError(112);
        return 999;
    }
    return 0;
}

// The record-length field.

ClRecLengthEdit::ClRecLengthEdit(CMainDoc& doc, ClRecBar* bar, QWidget* parent)
    : ClKeyEdit(parent), doc_(doc), bar_(bar) {
    // Five characters also keep the number well inside the range of atoi.
    setMaxLength(5);
}

int ClRecLengthEdit::CommitLength() {
    // An untouched field counts as success, so Tab and Enter can leave it without marking the
    // record as changed.
    if (!isModified()) return 0;
    const int n = std::atoi(plat::from_qstring(text()).c_str());
    if (CheckTypedRecLength(doc_, n) != 0) {
        // The mark is set after the focus is taken, so the refused text still counts as typed and
        // the next commit checks it again.
        setFocus();
        setModified(true);
        return 999;
    }
    bar_->SetRecLength(n);
    if (ClRecord* rec = doc_.records.GetCurrentRecord()) {
        rec->recordLength = n;
        // A record that was already modified gets the new length but keeps its status bits as they
        // are; only a first change adds the update bit.
        if (!rec->modified) {
            rec->modified = 1;
            rec->status |= kStatusUpdate;
        }
    }
    setModified(false);
    return 0;
}

void ClRecLengthEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        // A refused length keeps the focus here, and the key goes no further either way.
        if (CommitLength() == 0 && grid_) grid_->RecordEditor()->setFocus();
        return;
    }
    if (key == Qt::Key_Escape) {
        // Escape brings back the current record's stored length, or 0 when there is no current
        // record.
        if (isModified()) {
            const ClRecord* rec = doc_.records.GetCurrentRecord();
            bar_->SetRecLength(rec ? rec->recordLength : 0);
        }
        setModified(false);
        return;
    }
    const QString typed = event->text();
    // Only the first character of the key's text is tested. Control characters are not printable
    // and pass, while Backspace is stopped by name.
    if (key == Qt::Key_Backspace ||
        (!typed.isEmpty() && typed[0].isPrint() && !(typed[0] >= u'0' && typed[0] <= u'9')))
        return;  // digits only; Delete still removes
    QLineEdit::keyPressEvent(event);
}

// The input bar.

ClInputBar::ClInputBar(CMainDoc& doc, QWidget* parent) : QToolBar(parent) {
    SetupBar(this, 300);
    auto* body = new BarBody(this);
    body->AddGap(10);
    itemName_ = body->AddField(new QLineEdit(body), 301, 250, 40, 1);
    itemName_->setEnabled(false);
    SetFieldWritable(itemName_, false);
    body->AddGap(10);
    // With stretch 3 against the item name's 1, the value gets the larger share of the room
    // between the least and full widths.
    value_ = body->AddField(new ClInputValueEdit(doc, body), 302, 320, 120, 3);
    SetFieldWritable(value_, true);
    plat::guard_text_input(value_);
    body->AddGap(10);
    body->AddGap(10, 303);
    body->AddGap(10);
    SetBarFont();
}

void ClInputBar::SetItemName(const std::string& text) {
    itemName_->setText(plat::to_qstring(text));
}

// The record and item numbers are stored with the text, so the field knows which cell its value
// belongs to.
void ClInputBar::SetValue(const std::string& text, int recordNo, int itemNo) {
    value_->setText(plat::to_qstring(text));
    value_->recordNo = recordNo;
    value_->itemNo = itemNo;
}

void ClInputBar::SetBarFont() {
    SendFont(this);
}

// The record bar.

ClRecBar::ClRecBar(CMainDoc& doc, int frameWidth, QWidget* parent) : QToolBar(parent) {
    SetupBar(this, 320);
    auto* body = new BarBody(this);
    body->AddGap(10);
    // Every status text is listed so that the label is measured for the longest; the first,
    // without a word, is the one shown at the start.
    std::vector<std::string> statuses = {kStatusText};
    for (const auto& [bit, word] : kStatusWords)
        statuses.push_back(kStatusText + std::string(word));
    status_ = body->AddStatic(321, 160, statuses);
    // The gap follows the frame width given at creation: 800 gives 20, and below 40 it stays at 1.
    body->AddGap(std::max(frameWidth / 40, 1));
    lengthLabel_ = body->AddStatic(322, 120, {"Record Length : "}, Qt::AlignRight);
    length_ = body->AddField(new ClRecLengthEdit(doc, this, body), 323, 60, 60, 0);
    SetFieldWritable(length_, true);
    body->AddGap(10);
    // Room for seven-digit record numbers and counts.
    number_ = body->AddStatic(324, 240, {" Record Number : ", " Record Number : 9999999/9999999"});
    // Comes after the last slot, since SendFont reaches only the widgets that exist when it runs.
    SetBarFont();
}

void ClRecBar::SetStatus(int status) {
    if (status == 0) {
        status_->setText(plat::to_qstring(kStatusText));
        return;
    }
    // The order of kStatusWords decides when several bits are set: insert with update shows
    // "Insert". A status with none of these bits leaves the old text standing.
    for (const auto& [bit, word] : kStatusWords)
        if (status & bit) {
            status_->setText(plat::to_qstring(kStatusText + std::string(word)));
            return;
        }
}

void ClRecBar::SetRecLength(int n) {
    recLength_ = n;
    length_->setText(Decimal(n));
    // A length set by the program must not look typed, or CommitLength would store it in the
    // record.
    length_->setModified(false);
}

// A typed length is taken as it stands, without CheckTypedRecLength and without touching the
// record. Since the mark is cleared, a later CommitLength finds nothing to do.
int ClRecBar::GetRecLength() {
    if (length_->isModified()) {
        recLength_ = std::atoi(plat::from_qstring(length_->text()).c_str());
        length_->setModified(false);
    }
    return recLength_;
}

void ClRecBar::ShowRecordNumber() {
    number_->setText(plat::to_qstring(" Record Number : ") +
                     (current_ ? Decimal(current_) : QStringLiteral("?")) + "/" + Decimal(total_));
}

void ClRecBar::SetRecordCount(int total) {
    total_ = total;
    // The text waits until both numbers are known. SetRecordNo needs only the total, so a record
    // number of 0 shows as "?" before the total.
    if (total_ != 0 && current_ != 0) ShowRecordNumber();
}

void ClRecBar::SetRecordNo(int n) {
    current_ = n;
    if (total_ != 0) ShowRecordNumber();
}

void ClRecBar::SetBarFont() {
    SendFont(this);
}
QString ClRecBar::StatusText() const {
    return status_->text();
}
QString ClRecBar::RecordNumberText() const {
    return number_->text();
}

// The position field.

ClHexPosEdit::ClHexPosEdit(CMainDoc& doc, ClInputHexBar* bar, QWidget* parent)
    : ClKeyEdit(parent), doc_(doc), bar_(bar) {
    setMaxLength(6);
}

void ClHexPosEdit::keyPressEvent(QKeyEvent* event) {
    ClHexBarEdit* hex = bar_->Field();
    const int key = event->key();
    // The byte the hexadecimal field shows as its position: a selection's start.
    const int caretByte =
        (hex->hasSelectedText() ? hex->selectionStart() : hex->cursorPosition()) / 2 + 1;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
        if (isModified()) {
            // Two digits make a byte and bytes count from 1: a caret at 5 gives 5 / 2 + 1 = 3.
            setText(Decimal(caretByte));
            setModified(false);
        }
        hex->setFocus();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (isModified()) {
            const int n = std::atoi(plat::from_qstring(text()).c_str());
            // One place past the last byte is allowed. For 4 bytes maxChars is 8, so 5 is accepted
            // and puts the caret at 8, the end, while 6 brings the warning. An empty field or 0
            // goes to the start.
            if (n <= hex->maxChars / 2 + 1) {
                hex->setCursorPosition(std::max(2 * n - 2, 0));
                hex->ShowPosition();
            } else {
                ShowMessage(doc_.Context(), 46, -4, kMessageWarning);
                setText(Decimal(caretByte));
            }
            setModified(false);
        }
        hex->setFocus();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && (typed[0].isPrint() || key == Qt::Key_Backspace) &&
        !(typed[0] >= u'0' && typed[0] <= u'9'))
        return;
    QLineEdit::keyPressEvent(event);
}

void ClHexPosEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ClHexBarEdit* hex = bar_->Field();
    if (hex->lastKey == 1 || hex->entered) return;  // tabbed over, or already in the bar
    // If entering the bar succeeded but moved the focus elsewhere, this field takes it back.
    if (hex->EnterHexBar() && !hasFocus()) setFocus();
}

void ClHexPosEdit::mousePressEvent(QMouseEvent* event) {
    // The focus passes through the hexadecimal field first, so that field's focus handling runs
    // before this one takes over and places its caret.
    bar_->Field()->setFocus();
    setFocus();
    QLineEdit::mousePressEvent(event);
}

// The hexadecimal bar.

ClInputHexBar::ClInputHexBar(CMainDoc& doc, QWidget* parent) : QToolBar(parent), doc_(doc) {
    SetupBar(this, 340);
    auto* body = new BarBody(this);
    body->AddGap(10);
    body->AddStatic(341, 85, {"Hexadecimal Edit:"});
    body->AddGap(10);
    hex_ = body->AddField(new ClHexBarEdit(doc, this, body), 342, 360, 120, 1);
    hex_->setTextMargins(0, 0, 2, 0);
    SetFieldWritable(hex_, true);
    body->AddGap(10);
    positionText_ = body->AddStatic(343, 115, {"932767/932767 Byte", "32767/32767 Byte [H]"});
    body->AddGap(10);
    body->AddStatic(344, 40, {"position:"});
    body->AddGap(10);
    position_ = body->AddField(new ClHexPosEdit(doc, this, body), 345, 50, 50, 0);
    SetFieldWritable(position_, true);
    body->AddGap(10);
    byteOrder_ = body->AddStatic(346, 30, {"LE", "BE"});
    body->AddGap(10);
    SetBarFont();
}

ClInputHexBar::~ClInputHexBar() {
    // Both fields hold a pointer to this bar, so they go while its members still exist instead of
    // with the remaining child widgets later. The position field goes first because it reaches the
    // other one through the bar.
    delete position_;
    position_ = nullptr;
    delete hex_;
    hex_ = nullptr;
}

bool ClInputHexBar::SwappedForDisplay() const {
    const tagDATAFILE_INF* ctx = doc_.Context();
    if (ctx->InCodeMode != 3 || (attribute_ != 'I' && attribute_ != 'J')) return false;
    // The digits are swapped when the two settings disagree: Ucs2EndianMode 0 with HexInterface 1,
    // or a nonzero mode with HexInterface 0. When both are 0 the bytes appear as stored.
    return (ctx->Ucs2EndianMode == 0 && ctx->HexInterface == 1) ||
           (ctx->Ucs2EndianMode != 0 && ctx->HexInterface == 0);
}

void ClInputHexBar::SetItem(const std::string& bytes, int attribute, int recordNo, int itemNo) {
    // Moving to another cell drops digits typed for the old one; the same cell keeps them. The
    // comparison has to come before the new numbers are stored.
    if (recordNo != recordNo_ || itemNo != itemNo_) hex_->SetModifiedMark(false);
    bytes_ = bytes;
    attribute_ = attribute;
    recordNo_ = recordNo;
    itemNo_ = itemNo;
}

void ClInputHexBar::ShowBytes() {
    // Digits still being typed are left alone, along with the caret and position.
    if (hex_->Modified()) return;
    hex_->SetModifiedMark(false);
    const int count = static_cast<int>(bytes_.size());
    // Two digits a byte and one extra character for the conversion, cut off again below: 2 bytes
    // use a buffer of 5 and leave 4 digits.
    std::string text(2 * bytes_.size() + 1, '\0');
    HVBytesToHex(count, reinterpret_cast<const unsigned char*>(bytes_.data()), text.data());
    text.resize(2 * bytes_.size());
    if (SwappedForDisplay()) SwapHexUnits(text);
    // The limit is raised before the text is set, because QLineEdit cuts text to its maximum
    // length. An empty item still gets a limit of 1, while maxChars stays 0.
    hex_->setMaxLength(std::max(2 * count, 1));
    hex_->maxChars = 2 * count;
    hex_->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    hex_->setCursorPosition(0);
    hex_->entered = 0;
    positionText_->setText(QStringLiteral("1/%1 Byte [H]").arg(count));
    position_->setText(QStringLiteral("1"));
    position_->setModified(false);
    const tagDATAFILE_INF* ctx = doc_.Context();
    const bool national = ctx->InCodeMode == 3 && (attribute_ == 'I' || attribute_ == 'J');
    byteOrder_->setText(national ? (ctx->HexInterface ? "LE" : "BE") : " ");
    // A leftover 1 would make the position field's focusInEvent return before it enters the bar.
    hex_->lastKey = 0;
}

void ClInputHexBar::SetReadOnly() {
    // Only the digits are locked; the position field can still move the caret.
    SetFieldWritable(hex_, false);
}

void ClInputHexBar::Clear() {
    hex_->clear();
    // Without this, ShowBytes would take the cleared field for typed input and not fill it again.
    hex_->SetModifiedMark(false);
    positionText_->clear();
    position_->clear();
    SetFieldWritable(hex_, false);
    SetFieldWritable(position_, false);
    byteOrder_->clear();
    setEnabled(false);
}

// Makes the fields usable again after Clear but does not bring their contents back; that takes
// ShowBytes.
void ClInputHexBar::Enable() {
    setEnabled(true);
    SetFieldWritable(hex_, true);
    SetFieldWritable(position_, true);
}

void ClInputHexBar::SetBarFont() {
    SendFont(this);
}

}  // namespace editor
