// The "Data Condition Setting" dialog and the library's entry points.
#include "extract_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <new>

#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/message.h"
#include "platform/process.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace extractdlg {

namespace {

char* DupText(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void RemoveEntry(HVCondList* list, int index) {
    std::free(list->entries[index].name);
    std::free(list->entries[index].value);
    std::memmove(&list->entries[index], &list->entries[index + 1],
                 sizeof(HVCondEntry) * static_cast<size_t>(list->count - index - 1));
    --list->count;
}

template <class T>
T* Named(T* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

namespace {

// The library's list goes with the library: a caller that loads it for each
// dialog leaves nothing behind when it unloads it.
struct OwnedList {
    HVCondList* list = nullptr;
    ~OwnedList() {
        if (list) HVCondListFree(list);
    }
};

}  // namespace

HVCondList*& LibraryList() {
    static OwnedList owned;
    return owned.list;
}

ItemTable& LibraryItems() {
    static ItemTable items;
    return items;
}

std::string& LibraryBase() {
    static std::string base;
    return base;
}

ExtractDataDialog::ExtractDataDialog(QWidget* owner, HVCondList* list, const ItemTable& items,
                                     std::string base)
    : QDialog(owner), list_(list), items_(items), base_(std::move(base)) {
    setObjectName("132");
    setWindowTitle("Data Condition Setting");
    plat::install_text_input_guard();

    auto* top = new QVBoxLayout(this);
    auto* listBox = new QGroupBox("Final Condition List", this);
    auto* listLayout = new QVBoxLayout(listBox);
    table_ = Named(new QTableWidget(0, 6, listBox), 1033);
    const QStringList headers = {"No.",      "OR AND",          "Item Name",
                                 "Operator", "Condition value", "Hexadecimal form"};
    table_->setHorizontalHeaderLabels(headers);
    // The list's widths, widened where a caption would be cut.
    const int widths[] = {32, 56, 120, 104, 136, 100};
    int total = 0;
    for (int c = 0; c < 6; ++c) {
        int caption = table_->horizontalHeader()->fontMetrics().horizontalAdvance(headers[c]) + 16;
        table_->setColumnWidth(c, std::max(widths[c], caption));
        total += table_->columnWidth(c);
    }
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control, as in every dialog; the
    // arrows move between conditions.
    table_->setTabKeyNavigation(false);
    table_->setShowGrid(true);
    table_->setMinimumWidth(total + 24);
    table_->setMinimumHeight(180);
    listLayout->addWidget(table_);
    top->addWidget(listBox, 1);

    auto* content = new QGroupBox("Content of Condition", this);
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel("Connected Condition:", content), 0, 0);
    auto* connector = new QHBoxLayout;
    orButton_ = Named(new QRadioButton("&OR", content), 1020);
    andButton_ = Named(new QRadioButton("A&ND", content), 1021);
    connector->addWidget(orButton_);
    connector->addWidget(andButton_);
    connector->addStretch(1);
    grid->addLayout(connector, 0, 1, 1, 3);
    auto* itemLabel = new QLabel("&Item Name:", content);
    item_ = Named(new QLineEdit(content), 1011);
    itemLabel->setBuddy(item_);
    // The names of the layout's items are offered as the user types.
    QStringList names;
    for (const auto& name : items_.names) names << plat::to_qstring(name);
    auto* completer = new QCompleter(names, item_);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    item_->setCompleter(completer);
    grid->addWidget(itemLabel, 1, 0);
    grid->addWidget(item_, 1, 1);
    auto* opLabel = new QLabel("O&perator:", content);
    op_ = Named(new QComboBox(content), 1036);
    for (const auto& text : OperatorBoxTexts()) op_->addItem(plat::to_qstring(text));
    opLabel->setBuddy(op_);
    grid->addWidget(opLabel, 1, 2);
    grid->addWidget(op_, 1, 3);
    hex_ = Named(new QCheckBox("He&xadecimal form", content), 1022);
    grid->addWidget(hex_, 2, 1);
    auto* valueLabel = new QLabel("&Condition value:", content);
    value_ = Named(new QLineEdit(content), 1037);
    valueLabel->setBuddy(value_);
    grid->addWidget(valueLabel, 3, 0);
    grid->addWidget(value_, 3, 1, 1, 3);
    auto* edits = new QHBoxLayout;
    auto* add = Named(new QPushButton("&Add", content), 1016);
    auto* update = Named(new QPushButton("&Update", content), 1023);
    auto* remove = Named(new QPushButton("&Delete", content), 1024);
    edits->addStretch(1);
    for (auto* b : {add, update, remove}) {
        b->setAutoDefault(false);
        edits->addWidget(b);
    }
    grid->addLayout(edits, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    top->addWidget(content);

    auto* fileRow = new QHBoxLayout;
    unmatched_ = Named(new QCheckBox("Output Unmatched &Record", this), 1001);
    top->addWidget(unmatched_);
    auto* fileLabel = new QLabel("Unmatched Record &File:", this);
    file_ = Named(new QLineEdit(this), 1010);
    plat::set_path_edit(file_);
    fileLabel->setBuddy(file_);
    auto* browse = Named(new QPushButton("&Browse...", this), 1038);
    browse->setAutoDefault(false);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    top->addLayout(fileRow);

    auto* buttons = new QHBoxLayout;
    auto* ok = Named(new QPushButton("OK", this), 1);
    auto* cancel = Named(new QPushButton("Cancel", this), 2);
    auto* help = Named(new QPushButton("&Help", this), 1017);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    help->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    top->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(update, &QPushButton::clicked, this, [this] { Update(); });
    connect(remove, &QPushButton::clicked, this, [this] { Delete(); });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(help, &QPushButton::clicked, this, [this] { Help(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { Help(); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(unmatched_, &QCheckBox::toggled, this,
            [this](bool on) { list_->outputUnmatched = on ? 1 : 0; });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        auto rows = table_->selectionModel()->selectedRows();
        if (!rows.isEmpty()) LoadRow(rows.first().row());
    });

    // Opening: the list, the file name and its box, no connector, the operators.
    file_->setText(plat::path_to_qstring(list_->fileName ? list_->fileName : ""));
    unmatched_->setChecked(list_->outputUnmatched != 0);
    Rebuild(-1);
    ClearConnector();
}

void ExtractDataDialog::ClearConnector() {
    for (QRadioButton* b : {orButton_, andButton_}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void ExtractDataDialog::Rebuild(int select) {
    QSignalBlocker block(table_);
    table_->clearContents();
    table_->setRowCount(list_->count);
    for (int r = 0; r < list_->count; ++r) {
        std::vector<std::string> texts = RowTexts(list_->entries[r], r);
        for (int c = 0; c < 6; ++c)
            table_->setItem(r, c,
                            new QTableWidgetItem(plat::to_qstring(texts[static_cast<size_t>(c)])));
    }
    table_->clearSelection();
    if (select >= 0 && select < list_->count) table_->selectRow(select);
}

void ExtractDataDialog::LoadRow(int row) {
    const HVCondEntry& e = list_->entries[row];
    ClearConnector();
    if (row > 0 && e.connector == 1) orButton_->setChecked(true);
    if (row > 0 && e.connector == 2) andButton_->setChecked(true);
    item_->setText(plat::to_qstring(e.name ? e.name : ""));
    op_->setCurrentIndex(e.op >= 0 && e.op <= 7 ? e.op : 0);
    value_->setText(
        plat::to_qstring(e.value ? std::string(e.value, static_cast<size_t>(e.valueLength)) : ""));
    hex_->setChecked(e.hex != 0);
}

ConditionInput ExtractDataDialog::Input() const {
    ConditionInput in;
    in.connector = orButton_->isChecked() ? 1 : andButton_->isChecked() ? 2 : 0;
    in.item = plat::from_qstring(item_->text());
    in.op = op_->currentIndex();
    in.hex = hex_->isChecked();
    in.value = plat::from_qstring(value_->text());
    return in;
}

void ExtractDataDialog::Warn(const std::string& text) {
    plat::message_box(this, text, "Vesna Converter", plat::kMbIconExclamation);
}

bool ExtractDataDialog::Store(int row, bool append) {
    Condition checked;
    std::string error = CheckCondition(Input(), row, items_, &checked);
    if (!error.empty()) {
        Warn(error);
        return false;
    }
    HVCondEntry entry{};
    entry.connector = checked.connector;
    entry.name = const_cast<char*>(checked.item.c_str());
    entry.nameLength = static_cast<int32_t>(checked.item.size());
    entry.hex = checked.hex ? 1 : 0;
    entry.op = checked.op;
    entry.value = const_cast<char*>(checked.value.c_str());
    entry.valueLength = static_cast<int32_t>(checked.value.size());
    // An update puts the new entry before the old one, then drops the old one.
    if (HVCondListInsert(list_, row, &entry) != 0) {
        HVMessageBox(this, 300, nullptr);
        return false;
    }
    if (!append) RemoveEntry(list_, row + 1);
    StoreFileName();
    Rebuild(row);
    return true;
}

void ExtractDataDialog::StoreFileName() {
    char* name = DupText(plat::path_from_qstring(file_->text()));
    if (name == nullptr) {
        HVMessageBox(this, 300, nullptr);
        return;
    }
    std::free(list_->fileName);
    list_->fileName = name;
}

void ExtractDataDialog::Add() {
    if (list_->count >= kMaxConditions) {
        Warn("Cannot add more than 10 conditions.");
        return;
    }
    Store(list_->count, true);
}

void ExtractDataDialog::Update() {
    auto rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    Store(rows.first().row(), false);
}

void ExtractDataDialog::Delete() {
    auto rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    int row = rows.first().row();
    RemoveEntry(list_, row);
    Rebuild(std::min(row, list_->count - 1));
}

void ExtractDataDialog::Browse() {
    std::string name = plat::path_from_qstring(file_->text()).substr(0, 512);
    plat::FileDialogRequest request;
    request.open = false;
    request.title = "Unmatched record file setup";
    request.filter = "All files(*)|*||";
    request.default_extension = "txt";
    request.confirm_overwrite = false;
    std::string start = BrowseStart(base_, name);
    (name.empty() ? request.folder : request.file_name) = start;
    const std::optional<std::string> chosen = plat::choose_file(this, request);
    if (!chosen) return;
    file_->setText(plat::path_to_qstring(RelativeToBase(base_, *chosen)));
    StoreFileName();
    Rebuild(table_->currentRow());
}

void ExtractDataDialog::Help() {
    char folder[HV_MAX_PATH] = {};
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "Product_Directory", folder,
                       sizeof folder) <= 0) {
        HVMessageBox(this, 10032, nullptr);
        return;
    }
    std::string page = folder;
    if (page.back() != '/') page += '/';
    page += "help/html/hvp_089.htm";
    if (plat::open_document(page) != 0) HVMessageBox(this, 216, nullptr);
}

void ExtractDataDialog::accept() {
    // The limit counts the name's bytes as the file system has them.
    std::string name = plat::path_from_qstring(file_->text());
    if (name.size() > kMaxFileNameBytes) {
        Warn("Unmatched record file name within 100 bytes.");
        return;
    }
    if (name.empty() && unmatched_->isChecked()) {
        Warn("Unmatched Record File Setup.");
        return;
    }
    StoreFileName();
    QDialog::accept();
}

}  // namespace extractdlg

using extractdlg::LibraryBase;
using extractdlg::LibraryItems;
using extractdlg::LibraryList;

extern "C" {

int InitializeExtractDataDialogDefault() {
    return InitializeExtractDataDialog(nullptr);
}

int InitializeExtractDataDialog(const HVCondList* list) {
    HVCondList*& own = LibraryList();
    HVCondList* copy = HVCondListCopy(own, list);
    if (copy == nullptr) {
        HVMessageBox(nullptr, 300, nullptr);
        return 0;
    }
    own = copy;
    LibraryItems() = {};
    return 0;
}

int SetupExtractDataDialog(const char* baseFolder, const char* const* names,
                           const unsigned char* kinds, int32_t count) {
    try {
        extractdlg::ItemTable items;
        for (int32_t i = 0; i < count && names && kinds; ++i) {
            items.names.emplace_back(names[i] ? names[i] : "");
            items.kinds.push_back(kinds[i]);
        }
        LibraryBase() = baseFolder ? baseFolder : "";
        LibraryItems() = std::move(items);
    } catch (const std::bad_alloc&) {
        HVMessageBox(nullptr, 300, nullptr);
        return 1;
    }
    return 0;
}

int RunExtractDataDialog(void*, void* owner) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    HVCondList*& list = LibraryList();
    if (list == nullptr) list = HVCondListCreate();
    if (app == nullptr || list == nullptr) {
        // The dialog cannot be made outside a window program.
        plat::message_box(static_cast<QWidget*>(owner), "", "", plat::kMbOk);
        return -1;
    }
    extractdlg::ExtractDataDialog dialog(static_cast<QWidget*>(owner), list, LibraryItems(),
                                         LibraryBase());
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

HVCondList* GetExtractDataDialog() {
    HVCondList*& list = LibraryList();
    if (list == nullptr) list = HVCondListCreate();
    return list;
}

}  // extern "C"
