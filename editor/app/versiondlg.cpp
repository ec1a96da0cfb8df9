/*
 * Builds a fixed grid of labels and an OK button, and fills in one of them from the registry when
 * the box is first shown. The constructor leaves the library line with its prefix only; showEvent
 * runs OnInitDialog once, which completes that line through the level_ pointer kept for it.
 */
#include "versiondlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "editor/fileutil.h"
#include "platform/qt_text.h"

namespace recbench {

namespace {

// The control number becomes the object name, so a label can be looked up by that number.
QLabel* Static(QWidget* parent, int id, const char* text) {
    auto* label = new QLabel(plat::to_qstring(text), parent);
    label->setObjectName(QString::number(id));
    return label;
}

}  // namespace

ClVersionDlg::ClVersionDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("9000");
    setWindowTitle(QStringLiteral("Vesna Editor Version Information"));
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    grid->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(Static(this, 1160, "Vesna Editor"), 0, 1);
    grid->addWidget(Static(this, 1164, "V3.0L60(3.60.0.0)"), 1, 1);
    level_ = Static(this, 1282, "COBOL library: ");
    grid->addWidget(level_, 2, 1);
    grid->addWidget(Static(this, 1167, "Made by the Orvane record tools team."), 3, 1);
    grid->addWidget(Static(this, 1172, "All rights reserved."), 4, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
}

bool ClVersionDlg::OnInitDialog() {
    // The COBOL library's level, read when the box opens.
    char level[20] = {};
    uint32_t size = sizeof level;
    const bool read =
        editor::GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\", "KESTLIB",
                            "VersionLevel", level, &size) == 0;
    // A level of "V3.0L40" gives "COBOL library: V3.0L40"; a failed read gives the fallback words
    // instead.
    const std::string text = std::string("COBOL library: ") + (read ? level : "Not Installed");
    level_->setText(plat::to_qstring(text));
    initialised_ = true;
    return true;
}

// The text is set before the base class handles the event. Showing the box again keeps the first
// text, because initialised_ is never cleared.
void ClVersionDlg::showEvent(QShowEvent* event) {
    if (!initialised_) OnInitDialog();
    QDialog::showEvent(event);
}

}  // namespace recbench
