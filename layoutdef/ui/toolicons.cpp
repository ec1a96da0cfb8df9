/*
 * Finds an icon for a tool-bar command through one table, kPictures. ToolIcon looks up the row by
 * id and tries three sources in order: the desktop theme, a picture painted here, and a standard
 * icon of the Qt style. The painted ones are plain functions that draw with a QPainter in 16 by 16
 * coordinates. Render calls such a function once per pixel size and collects the results in one
 * QIcon. The drawing functions share small helpers for rows, records, pages and signs, and later
 * strokes cover earlier ones, so their order matters.
 */
#include "toolicons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

#include "view.h"

namespace hvl {

namespace {

using Drawing = std::function<void(QPainter&)>;

const QColor kInk(64, 64, 64);
const QColor kPaper(255, 255, 255);
const QColor kRow(150, 150, 150);
const QColor kNew(40, 110, 220);    // what the command makes
const QColor kPlus(30, 150, 50);    // adds
const QColor kRemove(210, 40, 40);  // takes away
// In step with the widths in Record: field i is painted with colour i.
const QColor kFields[] = {QColor(250, 210, 90), QColor(150, 210, 120), QColor(130, 180, 240)};

// Every picture is drawn on a 16 by 16 grid and rendered at each size.
QIcon Render(const Drawing& draw) {
    QIcon icon;
    // Drawing anew for each size keeps the lines sharp. At 24 pixels the scale is 1.5, so a pen
    // 2.2 wide comes out 3.3 pixels wide.
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined contents, so it must be cleared before anything is painted on
        // it.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        // The painter has to let go of the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The flat caps end the arms exactly 3 units from the centre, so the sign is 6 by 6.
void Plus(QPainter& p, QPointF centre) {
    p.setPen(QPen(kPlus, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(centre + QPointF(-3, 0), centre + QPointF(3, 0));
    p.drawLine(centre + QPointF(0, -3), centre + QPointF(0, 3));
}

void Cross(QPainter& p, QPointF centre) {
    p.setPen(QPen(kRemove, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-2.8, -2.8), centre + QPointF(2.8, 2.8));
    p.drawLine(centre + QPointF(-2.8, 2.8), centre + QPointF(2.8, -2.8));
}

// One line of the item sheet.
void SheetRow(QPainter& p, double y, const QColor& colour) {
    // Without a pen the bar keeps its height of 2.2. It runs from x 6.5 to 15.5 and leaves the
    // left side free for the plus sign.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(6.5, y, 9, 2.2), 0.6, 0.6);
}

// One record layout: a record cut into its fields.
void Record(QPainter& p, double y, bool faded) {
    const QRectF whole(0.5, y, 15, 5);
    p.setOpacity(faded ? 0.45 : 1.0);
    // The widths add up to the 15 units of the whole record. Starting at 0.5, the inner borders
    // fall at 5 and 11, where the two lines below are drawn; change them together.
    const double widths[] = {4.5, 6, 4.5};
    double x = whole.left();
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kFields[i]);
        p.drawRect(QRectF(x, y, widths[i], 5));
        x += widths[i];
    }
    // The outline must not be filled, or it would cover the fields just painted.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1));
    p.drawRect(whole);
    p.drawLine(QPointF(5, y), QPointF(5, y + 5));
    p.drawLine(QPointF(11, y), QPointF(11, y + 5));
    // The painter is shared with whatever is drawn next, such as the plus sign, which must not
    // come out faded.
    p.setOpacity(1.0);
}

// A sheet of paper with lines of text.
void Page(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(kRow, 1));
    // Lines start 3 below the top and stop short of the bottom edge. A page from 1.5 to 11.5 gets
    // lines at 4.5, 7 and 9.5.
    for (double y = r.top() + 3; y < r.bottom() - 1.5; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// The plus sits at y 8, the middle of the new row: 6.9 plus half of 2.2. AppendLine does the same
// with 12.5 and 13.6.
void InsertLine(QPainter& p) {
    SheetRow(p, 1.5, kRow);
    SheetRow(p, 6.9, kNew);
    SheetRow(p, 10.5, kRow);
    SheetRow(p, 13.5, kRow);
    Plus(p, {3, 8});
}

void AppendLine(QPainter& p) {
    SheetRow(p, 1.5, kRow);
    SheetRow(p, 4.5, kRow);
    SheetRow(p, 7.5, kRow);
    SheetRow(p, 12.5, kNew);
    Plus(p, {3, 13.6});
}

// The records span 1.5 to 6.5 and 9.5 to 14.5, so the plus at y 8 is midway between them.
// AddLayout differs only in which record is faded.
void InsertLayout(QPainter& p) {
    Record(p, 1.5, false);
    Record(p, 9.5, true);
    Plus(p, {12.5, 8});
}

void AddLayout(QPainter& p) {
    Record(p, 1.5, true);
    Record(p, 9.5, false);
    Plus(p, {12.5, 8});
}

// A record whose first field is the one the condition compares, and a pencil.
void EditCondition(QPainter& p) {
    Record(p, 1.5, false);
    p.setPen(QPen(kNew, 1.6));
    p.setBrush(Qt::NoBrush);
    // Same rectangle as the first field in Record, so the outline lies exactly around it.
    p.drawRect(QRectF(0.5, 1.5, 4.5, 5));
    // The pencil is drawn lying along the x axis with its tip to the left. Moving and turning the
    // grid by -45 degrees makes the tip point down and left; restore() undoes both.
    p.save();
    p.translate(9, 12);
    p.rotate(-45);
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(250, 190, 60));
    p.drawRect(QRectF(-4, -1.4, 7, 2.8));
    p.setBrush(QColor(240, 200, 160));
    QPainterPath tip;
    tip.moveTo(-4, -1.4);
    tip.lineTo(-6.5, 0);
    tip.lineTo(-4, 1.4);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(QColor(230, 120, 120));
    p.drawRect(QRectF(3, -1.4, 1.5, 2.8));
    p.restore();
}

void DeleteLayout(QPainter& p) {
    Record(p, 5.5, false);
    Cross(p, {12.5, 12.5});
}

// The blades and the rings are mirrored about x 8, the middle of the grid.
void Scissors(QPainter& p) {
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 1), QPointF(10.2, 10));
    p.drawLine(QPointF(11, 1), QPointF(5.8, 10));
    p.setPen(QPen(kRemove, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.5), 2.4, 2.4);
    p.drawEllipse(QPointF(11.5, 12.5), 2.4, 2.4);
}

// Page fills its rectangle with white, so the second sheet hides the part of the first that lies
// under it.
void TwoPages(QPainter& p) {
    Page(p, QRectF(1.5, 1.5, 8.5, 10));
    Page(p, QRectF(6, 5, 8.5, 10));
}

void Clipboard(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12.5), 1, 1);
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(4, 1, 5, 3), 1, 1);
    Page(p, QRectF(7, 6.5, 8, 9));
}

struct Picture {
    int id;
    const char* name;  // freedesktop icon name, null where none means the command
    Drawing draw;      // our own picture, null for Qt's (fallback below)
    int fallback;      // a QStyle::StandardPixmap when draw is null, -1 for none
};

// A row needs either a drawing or a fallback of 0 or more; with neither, a theme without the icon
// leaves the button without a picture. Ids must be unique, as the search stops at the first match.
const Picture kPictures[] = {
    {ID_CREATE_FROM_COBOL, "document-import", nullptr, QStyle::SP_FileDialogContentsView},
    {ID_FILE_NEW, "document-new", nullptr, QStyle::SP_FileIcon},
    {ID_FILE_OPEN, "document-open", nullptr, QStyle::SP_DialogOpenButton},
    {ID_FILE_SAVE, "document-save", nullptr, QStyle::SP_DialogSaveButton},
    {ID_FILE_SAVE_AS, "document-save-as", nullptr, QStyle::SP_DialogSaveButton},
    {ID_CUT, "edit-cut", Scissors, -1},
    {ID_COPY, "edit-copy", TwoPages, -1},
    {ID_PASTE, "edit-paste", Clipboard, -1},
    {ID_INSERT, nullptr, InsertLine, -1},
    {ID_DELETE, "edit-delete", nullptr, QStyle::SP_TrashIcon},
    {ID_APPEND, nullptr, AppendLine, -1},
    {ID_INSERT_LAYOUT, nullptr, InsertLayout, -1},
    {ID_ADD_LAYOUT, nullptr, AddLayout, -1},
    {ID_EDIT_LAYOUT, nullptr, EditCondition, -1},
    {ID_DELETE_LAYOUT, nullptr, DeleteLayout, -1},
    {ID_ENV_SETUP, "preferences-system", nullptr, QStyle::SP_ComputerIcon},
    {ID_HELP_TOPICS, "help-contents", nullptr, QStyle::SP_DialogHelpButton},
};

}  // namespace

QIcon ToolIcon(int id) {
    for (const Picture& picture : kPictures) {
        if (picture.id != id) continue;
        // The null test comes first because rows without a standard name hold a null pointer.
        // ID_INSERT therefore goes straight to its drawing, while ID_CUT gets the scissors only if
        // the theme lacks edit-cut.
        if (picture.name && QIcon::hasThemeIcon(picture.name))
            return QIcon::fromTheme(picture.name);
        if (picture.draw) return Render(picture.draw);
        // Keeps -1 from being cast to a StandardPixmap.
        if (picture.fallback < 0) return {};
        return QApplication::style()->standardIcon(
            static_cast<QStyle::StandardPixmap>(picture.fallback));
    }
    return {};
}

}  // namespace hvl
