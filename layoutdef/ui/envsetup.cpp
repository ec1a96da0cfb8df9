/*
 * Lets the user choose what a double-click on an item does and stores the answer.
 * RunEnvironmentSetup reads the setting, marks it on the page, runs the sheet modally and writes
 * the setting only after OK. The choice travels as a number, 0 or 1, with -1 standing for no
 * button marked.
 */
#include "envsetup.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app.h"
#include "settings.h"

namespace hvl {

CHVLEnvProPage1::CHVLEnvProPage1(QWidget* parent) : QWidget(parent) {
    setObjectName("106");
    auto* box = new QGroupBox("Double-click action", this);
    useTemplate_ = new QRadioButton("Edit the item using the Item Definition &Template", box);
    direct_ = new QRadioButton("Edit the item &Directly in the sheet", box);
    useTemplate_->setObjectName("useTemplate");
    direct_->setObjectName("editDirectly");
    // The group makes the two buttons exclusive; its ids match the numbers that Choice returns.
    auto* group = new QButtonGroup(this);
    group->addButton(useTemplate_, 0);
    group->addButton(direct_, 1);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(useTemplate_);
    inner->addWidget(direct_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();
}

int CHVLEnvProPage1::Choice() const {
    return useTemplate_->isChecked() ? 0 : direct_->isChecked() ? 1 : -1;
}

// Any value other than 0 and 1 leaves both buttons of a fresh page unmarked, and Choice then
// returns -1.
void CHVLEnvProPage1::SetChoice(int choice) {
    useTemplate_->setChecked(choice == 0);
    direct_->setChecked(choice == 1);
}

CEnvironmentSheet::CEnvironmentSheet(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Environment Setup");
    auto* tabs = new QTabWidget(this);
    page_ = new CHVLEnvProPage1(tabs);
    tabs->addTab(page_, "Editing Option");
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                             this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ConnectHelp(this, buttons->button(QDialogButtonBox::Help), 106);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

int RunEnvironmentSetup(QWidget* parent) {
    CEnvironmentSheet sheet(parent);
    const int stored = ReadLayItemEditor();
    sheet.Page()->SetChoice(stored);
    // Cancel takes back what was clicked: the view goes on with the stored
    // choice (0 for a value other than 0 and 1).
    if (sheet.exec() != QDialog::Accepted) return stored;
    // OK with neither button marked counts as 0, so -1 is never written to the setting.
    const int choice = sheet.Page()->Choice() < 0 ? 0 : sheet.Page()->Choice();
    WriteLayItemEditor(choice);
    return choice;
}

}  // namespace hvl
