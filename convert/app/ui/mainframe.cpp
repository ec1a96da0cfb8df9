/*
 * The main window of the converter shows the current job as a two-column table and runs the
 * commands on it. CHVPFrame owns the document and builds the menus, bars and buttons, whose
 * commands go through RunCommand and DoCommand to the view or the document. CHVPView::IsEnabled
 * decides both what is greyed and what DoCommand will run. After a job changes, OnUpdate must
 * follow: it rebuilds the table, looks for the error file again and refreshes the command states.
 * OnConvert works on the document's job itself and restores its file names afterwards, while
 * OnPreview works on a copy with temporary files. Opening, replacing or closing a job first passes
 * through the document's SaveModified.
 */
#include "mainframe.h"

#include <strings.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <cstring>

#include "app.h"
#include "appcore.h"
#include "convcore/engine.h"
#include "convview/convview.h"
#include "dialogs.h"
#include "envsheet.h"
#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/keystate.h"
#include "platform/out_of_memory.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "splash.h"
#include "summary.h"
#include "wizard_ui.h"

namespace recshift {

namespace {

QString Q(const std::string& s) {
    return plat::to_qstring(s);
}

// Marks the program busy for the tool manager while it lives.
struct BusyScope {
    // The destructor clears the flag, so the early returns of a command need no code of their own
    // for it.
    BusyScope() { CHVPApp::Instance().SetToolBusy(true); }
    ~BusyScope() { CHVPApp::Instance().SetToolBusy(false); }
};

// Names in a job may be relative to the job's own folder, not to the folder the program runs in.
// With folder "/jobs", "a.err" becomes "/jobs/a.err", while "/tmp/a.err" is returned unchanged. An
// empty name stays empty, so that it does not turn into the folder itself.
std::string Resolve(const std::string& name, const char* folder) {
    if (name.empty() || plat::path::is_absolute(name) || folder[0] == '\0') return name;
    return plat::path::join(folder, name);
}

}  // namespace

// --- view ----------------------------------------------------------------------

CHVPView::CHVPView(CHVPFrame* frame, CHVPDoc* doc) : QWidget(frame), frame_(frame), doc_(doc) {
    setObjectName("101");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QTableWidget(this);
    list_->setObjectName("1009");
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->verticalHeader()->hide();
    list_->setShowGrid(false);
    layout->addWidget(list_);
}

// Linked from another program, the window goes straight to the wizard once the table has been
// filled.
void CHVPView::OnInitialUpdate() {
    OnUpdate();
    if (CHVPApp::Instance().linkMode()) OnWizard();
}

void CHVPView::OnUpdate() {
    list_->clearContents();
    list_->setRowCount(0);
    // The columns are set up on the first call only, so later updates keep a width the user has
    // dragged.
    if (!columnsMade_) {
        list_->setColumnCount(2);
        list_->setHorizontalHeaderLabels({"Item", "Setup Value"});
        // The second column takes the rest of the list's width, measured when
        // it is shown (not before the window is laid out), and never less
        // than the first.
        const int first = list_->fontMetrics().horizontalAdvance(kSummaryWidthText);
        list_->horizontalHeader()->setMinimumSectionSize(first);
        list_->setColumnWidth(0, first);
        list_->horizontalHeader()->setStretchLastSection(true);
        columnsMade_ = true;
    }
    if (doc_->IsLoaded()) {
        const std::vector<SummaryRow> rows = BuildSummary(doc_->Job());
        list_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            list_->setItem(r, 0, new QTableWidgetItem(Q(rows[r].label)));
            // Paths need their own conversion to Qt text, because the bytes of a file name need
            // not be in the encoding of the other values.
            list_->setItem(r, 1,
                           new QTableWidgetItem(rows[r].path ? plat::path_to_qstring(rows[r].value)
                                                             : Q(rows[r].value)));
            list_->setRowHeight(r, list_->fontMetrics().height() + 4);
        }
    }
    // IsEnabled answers from this stored flag instead of the disk, so it has to be set before the
    // command states are refreshed.
    errorFileExists = ErrorFileExists();
    frame_->UpdateCommandStates();
}

std::string CHVPView::ErrorFilePath() const {
    const HVConvInfo& job = doc_->Job();
    return Resolve(job.errFile, job.currentDir);
}

bool CHVPView::ErrorFileExists() const {
    return doc_->IsLoaded() && doc_->Job().errFile[0] != '\0' && plat::file_exists(ErrorFilePath());
}

// Besides greying menus and buttons, this guards DoCommand. Save needs a changed job that already
// has a path; a new job has to go through Save As. In link mode the job cannot be saved, opened or
// replaced. Ids not listed, such as the wizard and the environment sheet, are allowed at any time.
bool CHVPView::IsEnabled(int id) const {
    const bool link = CHVPApp::Instance().linkMode();
    const bool loaded = doc_->IsLoaded();
    switch (id) {
        case ID_CONVERT:
            return loaded;
        case ID_PREVIEW:
            return loaded && doc_->Job().out.fileType == HV_FTYPE_BINARY;
        case ID_DISPLAY_ERRORS:
            return errorFileExists;
        case ID_FILE_SAVE:
            return !link && loaded && doc_->IsModified() && !doc_->GetPathName().empty();
        case ID_FILE_SAVE_AS:
            return !link && loaded;
        case ID_FILE_OPEN:
        case ID_NEW_SETUP:
        case ID_FILE_NEW:
            return !link;
        default:
            return true;
    }
}

// The wizard edits its own data, filled from the job by JobToWizard, so Cancel leaves the job's
// settings alone. OK carries the data back with WizardToJob, and its result decides whether the
// job counts as loaded.
void CHVPView::OnWizard() {
    BusyScope busy;
    HVConvInfo& job = doc_->Job();
    CHVPPropertySheet sheet(frame_);
    JobToWizard(job, sheet.data);
    if (CHVPApp::Instance().linkMode()) sheet.data.linked = true;
    if (sheet.exec() == QDialog::Accepted) {
        // A layout file that cannot be read leaves the job cleared.
        doc_->SetLoaded(WizardToJob(sheet.data, job, this) == 0);
        // A linked job cannot be saved from here, so it is not marked as changed, which would
        // bring up the save question on closing.
        if (!CHVPApp::Instance().linkMode()) doc_->SetModifiedFlag();
        OnUpdate();
        return;
    }
    // Cancel: the wizard read or wrote a layout file, which may have changed
    // on disk (the layout program, Analyze) since the document read it.
    if (job.fileMode == 0 && job.layoutFile[0] != '\0' && sheet.layoutChanged) {
        // The old layout is released before the file is read into the same place. If the file has
        // gone, the job is left without a layout in memory.
        HVFreeMLayout(this, &job.mlayout);
        if (HVFileExists(job.layoutFile)) HVReadLayoutFile(this, job.layoutFile, &job.mlayout);
    }
}

// Converts the job input by input. The settings are read again, the job is checked, and the input
// name is expanded into a list of input and output pairs. For each pair the names are put into the
// job itself and the engine is called. The saved names must be put back before leaving, or a later
// save would store the last pair instead of what the user entered.
void CHVPView::OnConvert() {
    CHVPApp& app = CHVPApp::Instance();
    HVConvInfo& job = doc_->Job();
    job.owner = this;
    tagREGIST_INF* settings = HVGetProgramSettings();
    if (HVGetRegistInf(0, settings) != 0) return;
    job.settings = *settings;
    // The layout in memory is released first because HVCheckConvInfo reads the layout itself.
    HVFreeMLayout(this, &job.mlayout);
    if (HVCheckConvInfo(this, &job) != 0) return;
    BusyScope busy;
    // With the window disabled the user cannot start another command or change the job while the
    // engine is using it. From here on, leaving the method has to go through finish, which enables
    // the window again.
    frame_->setEnabled(false);
    job.owner = frame_;
    const std::string inName = job.in.fileName, outName = job.out.fileName;
    auto finish = [&] {
        HVCopyText(job.in.fileName, sizeof job.in.fileName, inName.c_str());
        HVCopyText(job.out.fileName, sizeof job.out.fileName, outName.c_str());
        job.append = job.appendFollows = 0;
        frame_->setEnabled(true);
        errorFileExists = ErrorFileExists();
        frame_->UpdateCommandStates();
    };
    if (CobolOutputRefused(frame_, job)) {
        finish();
        return;
    }
    bool joined = false, wildcard = false;
    std::vector<ConvInput> inputs;
    if (!job.in.tapeUse) inputs = MatchInputs(job, &joined, &wildcard);
    // Tape input, or a name without matches, still gets one pass, with the names as they stand in
    // the job.
    if (inputs.empty()) inputs.push_back({inName, outName});
    // Answering Overwrite All changes this local flag, so it holds for the rest of this run and is
    // forgotten at the next one.
    bool overwriteAll = app.commandLine.overwrite;
    job.overwrite = overwriteAll ? 1 : 0;
    bool first = true;
    // Inputs joined into one output: the first input converted makes it and
    // the later ones are appended; an input answered No is skipped, so the
    // next one starts the output (and asks again).
    bool joinedStarted = false;
    for (size_t k = 0; k < inputs.size(); ++k) {
        HVCopyText(job.in.fileName, sizeof job.in.fileName, inputs[k].path.c_str());
        HVCopyText(job.out.fileName, sizeof job.out.fileName, inputs[k].output.c_str());
        if (joined) {
            // For three joined inputs the pairs of append and appendFollows are 0 and 1, then 1
            // and 1, then 1 and 0. If the first input is answered No, the second gets 0 and 1
            // instead and starts the output.
            job.append = joinedStarted ? 1 : 0;
            job.appendFollows = k + 1 < inputs.size() ? 1 : 0;
        }
        // This leaves by break, not return, so that finish still runs.
        if (!SetStandardTemplate(frame_, &job)) break;
        // No question is asked for an appended input, since the existing file is the output this
        // run has started. A name with "*" is skipped as well, because the engine makes the real
        // name from it and there is no file to look for yet.
        if (!overwriteAll && job.append == 0 && std::strchr(job.out.fileName, '*') == nullptr &&
            plat::file_exists(Resolve(job.out.fileName, job.currentDir))) {
            CHVPReplaceDlg replace(frame_);
            replace.fileName = job.out.fileName;
            const int answer = replace.exec();
            // Cancel ends the whole run, No skips this input, and Yes goes on but asks again at
            // the next existing file.
            if (answer == 0) break;
            if (answer == 1) continue;
            if (answer == 3) overwriteAll = true;
        }
        // These questions concern files shared by the whole run, so they are asked once, before
        // the first input that is really converted. Inputs answered No do not use up the turn,
        // because first is cleared only after an engine call.
        if (first) {
            if (job.errFile[0] != '\0' && plat::file_exists(Resolve(job.errFile, job.currentDir)) &&
                HVMessageBox(frame_, 218, nullptr) != HV_IDOK) {
                break;
            }
            // The second question is for the file that takes the records matching no condition; it
            // applies only if there are conditions and that output is switched on.
            if (job.conds != nullptr && job.conds->count > 0 && job.conds->outputUnmatched == 1 &&
                job.conds->fileName != nullptr &&
                plat::file_exists(Resolve(job.conds->fileName, job.currentDir)) &&
                HVMessageBox(frame_, 224, nullptr) != HV_IDOK) {
                break;
            }
        }
        // The job gets a fresh copy of the settings for each input, so a change made to its copy
        // during one conversion does not reach the next.
        job.settings = *settings;
        HVdll_SetBatch(HVGetBatchInfo());
        // The last argument is 1 for the first conversion of the run and 0 afterwards. Without
        // joining, a failed input does not stop the ones after it, as each has its own output.
        const int result = HVengine(&job, 0, 0, first ? 1 : 0);
        first = false;
        // A failed input gives up the joined output: nothing is left to append to.
        if (joined && result == -1) break;
        joinedStarted = joined;
    }
    finish();
}

// Runs the engine on a copy of the job with temporary output and error files, builds an index of
// the records and shows the result. The document's job changes only in its layout, which cleanUp
// replaces with the one read for the preview.
void CHVPView::OnPreview() {
    CHVPApp& app = CHVPApp::Instance();
    HVConvInfo& job = doc_->Job();
    tagREGIST_INF* settings = HVGetProgramSettings();
    if (HVGetRegistInf(0, settings) != 0) return;
    // A copy of the job, with its own conditions; the checks read its layout.
    HVConvInfo copy = job;
    // The structure copy still shares its pointers with the job. The conditions are therefore
    // duplicated and the layout and working areas emptied, or both would work on, and later free,
    // the same memory.
    copy.owner = this;
    copy.conds = job.conds ? HVCondListCopy(HVCondListCreate(), job.conds) : nullptr;
    copy.mlayout = tagMLAYOUT{};
    copy.layout = tagLAYOUT{};  // the engine's working areas are the copy's own
    copy.codeContext = nullptr;
    copy.settings = *settings;
    std::string tempOut;
    // A name with "*" is kept, since the engine makes a numbered name from it; tempOut then stays
    // empty and cleanUp skips it.
    if (std::strchr(copy.out.fileName, '*') == nullptr) {
        tempOut = plat::create_temp_file(settings->workFolder, "CIF");
        HVCopyText(copy.out.fileName, sizeof copy.out.fileName, tempOut.c_str());
    }
    const std::string tempErr = plat::create_temp_file(settings->workFolder, "CIF");
    const std::string index = plat::create_temp_file(settings->workFolder, "CIF");
    HVCopyText(copy.errFile, sizeof copy.errFile, tempErr.c_str());
    copy.nonStop = 1;
    // Every return after this point has to call cleanUp, which deletes the temporary files, passes
    // on the layout and frees the copied conditions.
    auto cleanUp = [&] {
        // Only the preview's own files: those it made in the work folder
        // (the engine's numbered output of a "*" name is one of them).
        const std::string work = settings->workFolder;
        for (const std::string& f : {index, tempErr, tempOut, std::string(copy.out.fileName)}) {
            // A file is deleted only if its name begins with the work folder. With the work folder
            // "/tmp/w", "/tmp/w/CIF1" is deleted and "/data/out1" is kept; with an empty work
            // folder nothing is deleted.
            if (!f.empty() && !work.empty() && f.compare(0, work.size(), work) == 0) {
                plat::delete_file(f);
            }
        }
        // The layout changes hands instead of being copied: the job's old one is freed, the job
        // takes over the copy's pointers, and the copy is emptied so that one owner remains.
        HVFreeMLayout(this, &job.mlayout);
        job.mlayout = copy.mlayout;
        copy.mlayout = tagMLAYOUT{};
        HVCondListFree(copy.conds);
    };
    if (HVCheckConvInfo(this, &copy) != 0) {
        cleanUp();
        return;
    }
    bool joined = false, wildcard = false;
    std::vector<ConvInput> inputs = MatchInputs(copy, &joined, &wildcard);
    // The first input is converted as Convert converts it: it starts the
    // output (append 0, a CSV heading first); the append flag only concerns
    // the later inputs, which the preview never converts.
    if (!inputs.empty())
        HVCopyText(copy.in.fileName, sizeof copy.in.fileName, inputs.front().path.c_str());
    copy.append = 0;
    copy.appendFollows = 0;
    BusyScope busy;
    copy.settings = *settings;
    if (!SetStandardTemplate(frame_, &copy)) {
        cleanUp();
        return;
    }
    HVdll_SetBatch(HVGetBatchInfo());
    const int result = HVengine(&copy, 1, 1, 1);
    if (result != -1) {
        int made;
        // With recordAttr 0 the records have one length, so the index can step by that length plus
        // the line end: 80-byte records ending in CR LF take 80 + 2 = 82 bytes. Other records are
        // indexed by looking for their delimiter.
        if (copy.out.recordAttr == 0) {
            const int extra = copy.out.delimiter == HV_RDLM_LF     ? 1
                              : copy.out.delimiter == HV_RDLM_CRLF ? 2
                                                                   : 0;
            made = HVprvtmp_FrecTmpMak(this, copy.out.fileName, index.c_str(),
                                       copy.out.recordLength + extra, 100);
        } else {
            made = HVprvtmp_VrecTmpMak(this, copy.out.fileName, index.c_str(), copy.out.delimiter,
                                       100);
        }
        // The viewer opens only if the index was built. It gets the error file only for the result
        // 2; otherwise null is passed. Both temporary files are deleted by cleanUp soon after
        // HVprview returns.
        if (made != -1) {
            frame_->setEnabled(false);
            HVprview(frame_, copy.out.fileName, index.c_str(),
                     result == 2 ? tempErr.c_str() : nullptr, app.HelpPage(1300).c_str(), settings);
            frame_->setEnabled(true);
            frame_->activateWindow();
        }
    }
    cleanUp();
}

void CHVPView::OnDisplayErrors() {
    // The stored flag may be out of date, as the file can have been deleted since the last update,
    // so the disk is asked again.
    if (!ErrorFileExists()) return;
    HVConvInfo& job = doc_->Job();
    char viewer[261] = "";
    HVGetErrViewer(nullptr, viewer);
    // The viewer is started in the job's folder, so a relative name could mean another file there;
    // the absolute path avoids this.
    const std::string file = plat::path::make_absolute(ErrorFilePath());
    std::uint32_t error = 0;
    std::vector<std::string> argv = {viewer, file};
    // The setting is taken whole as one program path. A value such as "/usr/bin/view -r" is looked
    // up as a file of that name and ends in error 2 if there is none.
    if (viewer[0] == '\0' || strcasecmp(viewer, "NOTEPAD.EXE") == 0) {
        // The desktop's viewer stands for the default.
        error = plat::show_file("", file);
    } else if (!plat::file_exists(viewer)) {
        error = 2;  // by its path only, never through the search path
    } else {
        plat::ProcessOptions options;
        options.working_folder = job.currentDir;
        plat::Process process;
        error = plat::start_process(argv, options, process);
    }
    if (error != 0) {
        char text[700];
        // A long command is cut to fit the buffer, so the error number at the end of the text may
        // be lost.
        std::snprintf(text, sizeof text, "Call : %s\nError : %u", CommandText(argv).c_str(), error);
        HVMessageBox(this, 41, text);
    }
}

void CHVPView::OnNewSetup() {
    // The user may cancel the save question, and then nothing has been changed yet.
    if (!doc_->SaveModified([this] { return frame_->AskSavePath(); })) return;
    doc_->SetModifiedFlag(false);
    frame_->RunCommand(ID_FILE_NEW);
    // The mode is set after the new document has been made and before OnWizard copies the job into
    // its sheet; in another order the wizard would not start with it.
    doc_->Job().codeMode = 1;
    OnWizard();
}

void CHVPView::OnEnvironment() {
    BusyScope busy;
    CHVPEnvSheet sheet(frame_);
    sheet.exec();
}

void CHVPView::OnLayoutDefinition() {
    const HVConvInfo& job = doc_->Job();
    std::string file;
    // With no loaded job or no layout file the name stays empty, and the layout program is started
    // without a file.
    if (doc_->IsLoaded() && job.layoutFile[0] != '\0')
        file = Resolve(job.layoutFile, job.currentDir);
    CHVPApp::Instance().StartLayoutProgram(this, file);
}

void CHVPView::OnFileOpen() {
    CHVPApp& app = CHVPApp::Instance();
    auto chosen = app.FileDialog(frame_, true, kConvFilter, "cif", "", "", app.lastFolder, true);
    if (!chosen) return;
    // The folder is remembered even if opening the file then fails or is cancelled at the save
    // question.
    app.SetLastFolder(*chosen);
    frame_->OpenDocumentFile(*chosen);
}

void CHVPView::OnFileSaveAs() {
    auto chosen = frame_->AskSavePath();
    if (!chosen) return;
    doc_->OnSaveDocument(*chosen);
    OnUpdate();
}

// --- frame ---------------------------------------------------------------------

CHVPFrame::CHVPFrame() : doc_(std::make_unique<CHVPDoc>()) {
    setObjectName("128");
    doc_->owner = this;
    doc_->linkMode = CHVPApp::Instance().linkMode();
    // The document calls this when it takes on a path. The path is stored absolute, so the entry
    // still works when the program is started from another folder.
    doc_->onPathTaken = [this](const std::string& path) {
        AddRecentFile(plat::path::make_absolute(path));
        RebuildRecentFiles();
    };
    view_ = new CHVPView(this, doc_.get());
    setCentralWidget(view_);
    setAcceptDrops(true);

    fileMenu_ = menuBar()->addMenu("&File");
    AddCommand(fileMenu_, "&New Setup...\tCtrl+N", ID_NEW_SETUP, QKeySequence("Ctrl+N"));
    AddCommand(fileMenu_, "&Open...\tCtrl+O", ID_FILE_OPEN, QKeySequence("Ctrl+O"));
    AddCommand(fileMenu_, "&Save\tCtrl+S", ID_FILE_SAVE, QKeySequence("Ctrl+S"));
    AddCommand(fileMenu_, "Save &As...", ID_FILE_SAVE_AS);
    fileMenu_->addSeparator();
    // Recent files are inserted in front of this second separator, so it has to exist before
    // RebuildRecentFiles is called.
    recentEnd_ = fileMenu_->addSeparator();
    AddCommand(fileMenu_, "E&xit", ID_APP_EXIT);
    QMenu* viewMenu = menuBar()->addMenu("&View");
    QMenu* tools = menuBar()->addMenu("&Tools");
    AddCommand(tools, "&Layout Definition...", ID_LAYOUT_DEFINITION);
    QMenu* options = menuBar()->addMenu("&Options");
    AddCommand(options, "&Environment Setup...", ID_ENVIRONMENT);
    QMenu* help = menuBar()->addMenu("&Help");
    AddCommand(help, "Help &Topics...", ID_HELP_TOPICS);
    AddCommand(help, "&About Vesna Converter...", ID_APP_ABOUT);
    // This command has no menu entry; New Setup runs it by its id.
    actions_[ID_FILE_NEW] = new QAction(this);

    QToolBar* bar = addToolBar("Main");
    bar->setObjectName("toolbar128");
    bar->setIconSize(QSize(16, 16));
    // Pictures only: a desktop without an icon theme gets the style's own
    // pictures, never the long command texts the bar has no room for.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Tool {
        int id;
        const char* icon;
        QStyle::StandardPixmap fallback;
        const char* tip;
    };
    const Tool tools_[] = {
        {ID_NEW_SETUP, "document-new", QStyle::SP_FileIcon, "New Setup"},
        {ID_FILE_OPEN, "document-open", QStyle::SP_DialogOpenButton, "Open"},
        {ID_FILE_SAVE, "document-save", QStyle::SP_DialogSaveButton, "Save"},
        {ID_FILE_SAVE_AS, "document-save-as", QStyle::SP_DriveFDIcon, "Save As"},
        {0, nullptr, QStyle::SP_CustomBase, nullptr},
        {ID_LAYOUT_DEFINITION, "accessories-text-editor", QStyle::SP_FileDialogDetailedView,
         "Layout Definition"},
        {0, nullptr, QStyle::SP_CustomBase, nullptr},
        {ID_ENVIRONMENT, "preferences-system", QStyle::SP_ComputerIcon, "Environment Setup"},
        {0, nullptr, QStyle::SP_CustomBase, nullptr},
        {ID_HELP_TOPICS, "help-contents", QStyle::SP_DialogHelpButton, "Help Topics"}};
    // Id 0 stands for a separator. Any other id must have been added by AddCommand above, because
    // the lookup would give a null action for an unknown id. The bar shares the menu's action, so
    // both are greyed together.
    for (const Tool& t : tools_) {
        if (t.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = actions_[t.id];
        a->setIcon(QIcon::fromTheme(t.icon, style()->standardIcon(t.fallback)));
        a->setToolTip(t.tip);
        bar->addAction(a);
    }
    // The menu names the bar "Toolbar"; "Main" is the bar's own title.
    QAction* barToggle = bar->toggleViewAction();
    barToggle->setText("&Toolbar");
    barToggle->setObjectName("59392");
    viewMenu->addAction(barToggle);
    QAction* statusToggle = viewMenu->addAction("&Status Bar");
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    connect(statusToggle, &QAction::toggled, statusBar(), &QWidget::setVisible);

    // The dialog bar of the four run buttons.
    auto* dialogBar = new QToolBar("Conversion", this);
    dialogBar->setObjectName("108");
    dialogBar->setMovable(false);
    auto* buttons = new QWidget(dialogBar);
    auto* row = new QHBoxLayout(buttons);
    const struct {
        int id;
        const char* text;
    } kRun[] = {{ID_WIZARD, "Conversion &Wizard"},
                {ID_PREVIEW, "&Preview"},
                {ID_CONVERT, "&Convert"},
                {ID_DISPLAY_ERRORS, "&Display Errors"}};
    for (const auto& r : kRun) {
        auto* b = new QPushButton(r.text, buttons);
        // UpdateCommandStates finds the buttons by this object name, so it must stay the plain
        // command number.
        b->setObjectName(QString::number(r.id));
        const int id = r.id;
        connect(b, &QPushButton::clicked, this, [this, id] { RunCommand(id); });
        row->addWidget(b);
    }
    row->addStretch(1);
    dialogBar->addWidget(buttons);
    addToolBar(Qt::BottomToolBarArea, dialogBar);

    for (const char* indicator : {"KANA", "CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(indicator, statusBar());
        pane->setObjectName(QString("indicator-") + indicator);
        pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
        if (std::strcmp(indicator, "CAP") == 0) capsPane_ = pane;
        if (std::strcmp(indicator, "NUM") == 0) numPane_ = pane;
    }
    UpdateLockIndicators();
    // Installed on the application, the filter also sees keys typed in dialogs, so the lock
    // indicators stay right whichever window has the focus.
    qApp->installEventFilter(this);
    statusBar()->showMessage("Ready");
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { RunCommand(ID_HELP_TOPICS); });
    RebuildRecentFiles();
    PlaceFromSettings();
    UpdateTitle();
}

CHVPFrame::~CHVPFrame() = default;

void CHVPFrame::OnCreate(bool splash) {
    CHVPApp::Instance().RegisterTool(this);
    if (splash) CHVPSplashWnd::ShowSplashScreen(this);
    // In link mode the job cannot be replaced.
    if (CHVPApp::Instance().linkMode()) fileMenu_->setEnabled(false);
}

QAction* CHVPFrame::AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& key) {
    // The key after the tab is cut off, since the shortcut already makes Qt show it:
    // "&Open...\tCtrl+O" becomes "&Open...". Besides making the entry, the method records the
    // action under its id, which the toolbar and UpdateCommandStates rely on.
    QString label = text.section('\t', 0, 0);
    QAction* a = menu->addAction(label);
    a->setObjectName(QString::number(id));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_[id] = a;
    return a;
}

QAction* CHVPFrame::Action(int id) const {
    // Uses find because the index operator would add a null action for an unknown id, and
    // UpdateCommandStates would then call through it.
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CHVPFrame::UpdateCommandStates() {
    for (auto& [id, action] : actions_) action->setEnabled(view_->IsEnabled(id));
    for (int id : {ID_WIZARD, ID_PREVIEW, ID_CONVERT, ID_DISPLAY_ERRORS}) {
        if (auto* b = findChild<QPushButton*>(QString::number(id)))
            b->setEnabled(view_->IsEnabled(id));
    }
    UpdateTitle();
}

void CHVPFrame::UpdateTitle() {
    setWindowTitle(plat::path_to_qstring(doc_->GetTitle()) + " - Vesna Converter");
}

// Menus, buttons and shortcuts run their commands through here, so running out of memory in one of
// them ends in message 300 instead of ending the program.
void CHVPFrame::RunCommand(int id) {
    plat::RunReportingOutOfMemory([&] { DoCommand(id); },
                                  [this] { HVMessageBox(this, 300, nullptr); });
}

void CHVPFrame::DoCommand(int id) {
    // The state is tested again because a command can also arrive by its id, as from OnNewSetup,
    // without a greyed control in the way.
    if (!view_->IsEnabled(id)) return;
    switch (id) {
        case ID_WIZARD:
            view_->OnWizard();
            break;
        case ID_PREVIEW:
            view_->OnPreview();
            break;
        case ID_CONVERT:
            view_->OnConvert();
            break;
        case ID_DISPLAY_ERRORS:
            view_->OnDisplayErrors();
            break;
        case ID_NEW_SETUP:
            view_->OnNewSetup();
            break;
        case ID_ENVIRONMENT:
            view_->OnEnvironment();
            break;
        case ID_LAYOUT_DEFINITION:
            view_->OnLayoutDefinition();
            break;
        case ID_FILE_OPEN:
            view_->OnFileOpen();
            break;
        case ID_FILE_SAVE_AS:
            view_->OnFileSaveAs();
            break;
        case ID_FILE_SAVE:
            // The path is not empty here, as IsEnabled allows Save only for a job that has one.
            doc_->OnSaveDocument(doc_->GetPathName());
            view_->OnUpdate();
            break;
        case ID_FILE_NEW:
            // The document is replaced without a save question. Callers that could lose changes
            // ask first, as OnNewSetup does; NewDocument is the variant that asks by itself.
            doc_->OnNewDocument();
            view_->OnUpdate();
            break;
        case ID_APP_EXIT:
            // Closing goes through closeEvent, so the save question is asked there and can still
            // stop the exit.
            close();
            break;
        case ID_HELP_TOPICS:
            CHVPApp::Instance().WinHelp(kHelpContextBase + 128, this);
            break;
        case ID_APP_ABOUT: {
            CAboutDlg about(this);
            about.exec();
            break;
        }
        default:
            break;
    }
}

// Asks for a file to save to and remembers its folder; the result is empty on Cancel. It is also
// handed to SaveModified, which can then get a path for a job that has none.
std::optional<std::string> CHVPFrame::AskSavePath() {
    CHVPApp& app = CHVPApp::Instance();
    // The job's own name is proposed in the last folder: a file name with a
    // folder would make the dialog start in the job's folder instead.
    const std::string name(plat::path::file_name(doc_->GetPathName()));
    auto chosen = app.FileDialog(this, false, kConvFilter, "cif", name, "", app.lastFolder);
    if (chosen) app.SetLastFolder(*chosen);
    return chosen;
}

bool CHVPFrame::NewDocument() {
    if (!doc_->SaveModified([this] { return AskSavePath(); })) return false;
    doc_->OnNewDocument();
    view_->OnUpdate();
    return true;
}

bool CHVPFrame::OpenDocumentFile(const std::string& path) {
    if (!doc_->SaveModified([this] { return AskSavePath(); })) return false;
    // The same file again is read again from disk.
    const bool opened = doc_->OnOpenDocument(path);
    // The view is refreshed even if opening failed, because the attempt may have changed what the
    // document holds.
    view_->OnUpdate();
    RebuildRecentFiles();
    return opened;
}

// The recent files are entries of the File menu itself, numbered; without
// any, one greyed "Recent File" entry stands in their place.
void CHVPFrame::RebuildRecentFiles() {
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        // The rebuild can be started by one of these very entries, whose handler is still running
        // and still uses the path it captured. Deleting the action at once would destroy both, so
        // deletion waits for the event loop.
        a->deleteLater();
    }
    recentActions_.clear();
    int n = 1;
    for (const std::string& f : ReadRecentFiles()) {
        // The path is filled in last, so a percent sign in it is not taken for a placeholder.
        auto* a = new QAction(QString("&%1 %2").arg(n++).arg(plat::path_to_qstring(f)), fileMenu_);
        connect(a, &QAction::triggered, this, [this, f] { OpenDocumentFile(f); });
        recentActions_.push_back(a);
    }
    if (recentActions_.empty()) {
        auto* none = new QAction("Recent File", fileMenu_);
        none->setEnabled(false);
        recentActions_.push_back(none);
    }
    // Each entry goes directly in front of the separator, which keeps them in the order of the
    // list.
    for (QAction* a : recentActions_) fileMenu_->insertAction(recentEnd_, a);
}

void CHVPFrame::PlaceFromSettings() {
    // A desktop_ that has been set takes precedence over the screen. The stored position is passed
    // through PlaceWindow together with the usable area, which leaves out panels and docks.
    QRect d = desktop_;
    if (d.isNull() && QGuiApplication::primaryScreen())
        d = QGuiApplication::primaryScreen()->availableGeometry();
    const WindowRect r =
        PlaceWindow(ReadWindowPosition(), {d.left(), d.top(), d.width(), d.height()});
    move(r.left, r.top);
    resize(r.width, r.height);
}

void CHVPFrame::UpdateLockIndicators() {
    const plat::KeyState& keys = plat::key_state();
    // The panes are tested because key events can reach the filter while they do not exist.
    if (capsPane_) capsPane_->setEnabled(keys.caps_lock());
    if (numPane_) numPane_->setEnabled(keys.num_lock());
}

bool CHVPFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Activation counts too, since a lock key may have been pressed while another program had the
    // focus. The event is then passed on as usual, so the filter swallows nothing itself.
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ApplicationActivate)
        UpdateLockIndicators();
    return QMainWindow::eventFilter(watched, event);
}

void CHVPFrame::closeEvent(QCloseEvent* event) {
    // Cancelling the save question keeps the window open, with the job and the tool registration
    // untouched; that is why it comes before the other steps.
    if (!doc_->SaveModified([this] { return AskSavePath(); })) {
        event->ignore();
        return;
    }
    // A maximized window stores the size it would return to, not the size of the full screen. The
    // current geometry serves when no such size is known.
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    WriteWindowPosition({g.left(), g.top(), g.width(), g.height()});
    CHVPApp::Instance().UnregisterTool();
    doc_->DeleteContents();
    event->accept();
}

void CHVPFrame::dragEnterEvent(QDragEnterEvent* event) {
    // In link mode the drag is not accepted, because a dropped file would replace the linked job.
    if (event->mimeData()->hasUrls() && !CHVPApp::Instance().linkMode())
        event->acceptProposedAction();
}

void CHVPFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Of several dropped files the first is opened and the others are ignored. A web address is
    // not a local file and does nothing.
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        OpenDocumentFile(plat::path_from_local_url(urls.front()));
    }
}

}  // namespace recshift
