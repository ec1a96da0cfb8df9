// The layout analysis run of Data File Setup (see analysis.h).
#include "setup/analysis.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "casegen/casegen.h"
#include "editor/document.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/syserror.h"
#include "setup/compile.h"
#include "setup/layout.h"
#include "setup/textconv.h"

namespace editor {

namespace {

constexpr char kAnalyzerKey[] = "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB";
constexpr char kDesignToolKey[] = "SOFTWARE\\Vantrel\\TRZ/COBOL\\";
constexpr char kInUseText[] =
    "The specified file was not opened because it is being used by another application. \n End "
    "the other application and retry the Vesna Editor process.";
// Run puts this before its question when the data file already has a format-information file,
// because a successful run deletes that file.
constexpr char kFormatInfoWarning[] =
    "74101:All format information that was set in data generation would be deleted if the "
    "analysis were done.\n";

struct KindInfo {
    const char* display;
    const char* filter;  // the file dialog's "text|patterns|...||" filter
};
// The index is the layout-source kind, so the order has to match CopyFileType, the InfoSetting
// value kInfoSourceKind stored in the block, and kSourceKindTexts below.
const KindInfo kKinds[4] = {
    {"COBOL Libraries",
     "COBOL Libraries (*.CPY;*.COB;*.CBL;*.COBOL)|*.CPY;*.COB;*.CBL;*.COBOL|All Files (*.*)|*.*||"},
    {"TRZ Include", "TRZ Include (*.TZA;*.TZB)|*.TZA;*.TZB|All Files (*.*)|*.*||"},
    {"File Definition", "File Definition (*.FFD)|*.FFD|All Files (*.*)|*.*||"},
    {"Layout Definition", "Layout Definition File (*.LAY)|*.LAY|All Files (*.*)|*.*||"},
};

std::string Upper(std::string text) {
    // The cast to unsigned char matters: toupper is undefined for the negative values that a
    // signed char gives for bytes above 127, such as those of CP932 names.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string WithoutTrailingSlash(std::string folder) {
    // Callers add "/" and a name themselves, so "C:/TOOLS/" becomes "C:/TOOLS". Only one slash is
    // taken off, and an empty text stays empty.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

// A registry string under HKLM; its result code and the value.
int ReadMachineValue(const char* key, const char* subkey, std::string* value) {
    char buffer[DATAFILE_PATH_SIZE] = {};
    std::uint32_t size = sizeof buffer;
    // A negative code counts as failure and gives an empty value; zero and positive codes keep
    // what was read.
    const int rc =
        GetRegValue(plat::RegRoot::LocalMachine, key, subkey, "Product_Directory", buffer, &size);
    *value = rc >= 0 ? WithoutTrailingSlash(buffer) : std::string();
    return rc;
}

std::string Catalogue(tagDATAFILE_INF* ctx, int group, int detail) {
    // The text arrives in the context's single message buffer. Returning it as a string gives the
    // caller a copy that the next catalogue call cannot overwrite.
    GetMessageText(ctx, group, detail);
    return ctx->messageText;
}

// A path that an option file cannot carry unchanged.
bool Unquotable(const std::string& path, const char* forbidden) {
    // forbidden is a set of characters, not a sequence: one of them anywhere in the path is
    // enough.
    return path.find_first_of(forbidden) != std::string::npos;
}

}  // namespace

const char* const kSourceKindTexts[4] = {kKinds[0].display, kKinds[1].display, kKinds[2].display,
                                         kKinds[3].display};

// The object keeps these pointers and owns none of them. They must outlive it, and libraryFolder
// must not move, because the block's sourceFolder points into that string.
LayoutAnalysis::LayoutAnalysis(tagDATAFILE_INF* context, LFTestcaseInfo* block,
                               std::string* libraryFolder, AnalysisHost* host)
    : context_(context), block_(block), libraryFolder_(libraryFolder), host_(host) {}

std::string LayoutAnalysis::Path(const char* folder, const std::string& name) const {
    // A null folder counts as empty, since building a std::string from a null pointer is
    // undefined.
    return std::string(folder ? folder : "") + "/" + name;
}

void LayoutAnalysis::Warn(const std::string& text) const {
    plat::message_box(nullptr, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
}

void LayoutAnalysis::SetSource(const std::string& name, const std::string& folder) {
    CopyCut(block_->firstName, sizeof block_->firstName, name);
    *libraryFolder_ = folder;
    // Assigning the string can move its characters, so the pointer in the block is taken again
    // after each assignment. Changing *libraryFolder_ without this step would leave the block with
    // a dangling pointer.
    block_->sourceFolder = libraryFolder_->c_str();
}

void LayoutAnalysis::Restore() {
    // Puts back what Run saved. It may only be called once Run has got past its questions, because
    // savedKind_ is not filled before that.
    SetSource(savedName_, savedFolder_);
    block_->recordLength = savedLength_;
    block_->settings[kInfoSourceKind] = savedKind_;
}

// Removes the converted copy and the expanded source of this run.
void LayoutAnalysis::Cleanup() {
    // The copy is removed before the folder that holds it. Each name is set as soon as its file or
    // folder may exist, so this also works after a step that failed halfway.
    if (!converted_.empty()) std::remove(converted_.c_str());
    if (!convertedFolder_.empty()) plat::remove_folder(convertedFolder_);
    if (!expanded_.empty()) std::remove(expanded_.c_str());
    // Empty names make a second call do nothing and keep the next run of the same object from
    // removing this run's paths.
    converted_.clear();
    convertedFolder_.clear();
    expanded_.clear();
}

int LayoutAnalysis::CheckErrorFile(const std::string& path) {
    plat::File file;
    // Asking for read and write access to an existing file finds out beforehand whether the error
    // file could be written, without creating or changing it.
    if (file.open(path, plat::Access::kReadWrite, plat::Share::kDenyNone,
                  plat::Disposition::kOpenExisting))
        return 0;
    const std::uint32_t error = plat::last_error();
    // Windows error 5 is access denied and 32 is a sharing violation. Callers negate the result to
    // get the message number, so -22 shows message 42022. Other errors, a missing file among them,
    // count as no obstacle.
    if (error == 5) return -22;
    if (error == 32) return -23;
    return 0;
}

int LayoutAnalysis::WriteOptionFile(int fileDefinition) {
    const tagANALYSIS_OPTIONS* o = context_->analysisOptions;
    const std::string work = context_->workFolder ? context_->workFolder : "";
    const std::string folder = *libraryFolder_;
    const bool analyzer = o->AnlyzeType == 0;
    // The analyzer's folder stands inside LIB(...) within quotation marks, so a parenthesis would
    // end the value early; the compiler's folder is only quoted. "D:/copy(2)" is therefore refused
    // for the analyzer and accepted for the compiler. The work folder never stands in parentheses.
    if (Unquotable(folder, analyzer ? "()\"\r\n" : "\"\r\n") || Unquotable(work, "\"\r\n")) {
        Warn(FormatMessageText(context_, 42, 16, block_->firstName));
        return 0;
    }
    std::string text;
    if (analyzer) {
        // With SrfPrg2 "FIX", folder "D:/cpy", no file definition and neither optional setting,
        // the finished line is -WC,"SRF(VAR,FIX),LIB(D:/cpy)". Each part before the library ends
        // with its own comma, so optional parts can be left out freely.
        text = "[Compile Options]\r\n-WC,\"SRF(VAR," + std::string(o->SrfPrg2) + "),";
        if (std::strcmp(o->Alphal, "NOALPHAL") == 0) text += "NOALPHAL,";
        if (std::strcmp(o->Tab, "TAB(4)") == 0) text += "TAB(4),";
        text += (fileDefinition ? "FILEEXT(FFD),FILELIB(" : "LIB(") + folder + ")\"\r\n";
        text += "[Other Options]\r\nANALYZE=All\r\nCOPY=Yes\r\nCODE=SJIS\r\nPARSERLEVEL=V10L20\r\n";
        if (fileDefinition) text += "PASS1COPY=FILE\r\n";
        text +=
            "ERRORFILEMODE=Write\r\nERRORFILE=" + work + "/" + o->ErrorFile + "\r\nHEADER=No\r\n";
    } else {
        // The source folder is given for both LIB and FILELIB, so fileDefinition makes no
        // difference in this form.
        text = "[Compile Options]\r\nOBJECT=No\r\nSAI=Yes \"" + work + "\"\r\nLIB=\"" + folder +
               "\"\r\nFILELIB=\"" + folder + "\"\r\nSRF=VAR," + o->SrfPrg2 +
               "\r\nBINARY=" + o->CopyOptBinary + "\r\n";
    }
    const std::string path = plat::create_work_file(work, analyzer ? ".OPT" : ".CBI");
    plat::File file;
    if (path.empty() || !file.open(path, plat::Access::kWrite, plat::Share::kDenyWrite,
                                   plat::Disposition::kCreateAlways)) {
        if (!path.empty()) std::remove(path.c_str());
        ShowMessage(context_, 42, 2, kMessageWarning);
        return 0;
    }
    // The block takes the name without its folder, as the option file is looked for in the work
    // folder. For a path without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps
    // the whole text.
    CopyCut(block_->profileName, sizeof block_->profileName, path.substr(path.rfind('/') + 1));
    if (!file.write(text) || !file.close()) {
        // Error 112 is a full disk. It is read first because the close and the removal that follow
        // can change the last error; the close precedes the removal because Windows normally
        // refuses to delete an open file.
        const bool full = plat::last_error() == 112;
        file.close();
        std::remove(path.c_str());
        if (full)
            ShowMessage(context_, 20, 30, kMessageWarning);
        else
            ShowMessage(context_, 42, 2, kMessageWarning);
        return 0;
    }
    return 1;
}

// Copies the design tool's setup options with a "/v" line added into a work file, then has the
// tool's library write the expansion to a new .COB work file. *expanded is set on success only,
// and from then on the caller has to remove that file.
int LayoutAnalysis::ExpandInclude(const std::string& include, std::string* expanded) {
    std::string product;
    ReadMachineValue(kDesignToolKey, "", &product);
    const std::string work = context_->workFolder ? context_->workFolder : "";
    const std::string source = plat::create_work_file(work, ".COB");
    const std::string options = plat::create_work_file(work, ".TZO");
    // Removes both work files before a message appears, so nothing is left behind while the box
    // waits. A detail of 0 shows no message, for the full-disk case, whose text comes from another
    // message group.
    auto fail = [&](int detail, int kind) {
        std::remove(options.c_str());
        std::remove(source.c_str());
        if (detail) ShowMessage(context_, 42, detail, kind);
        return 0;
    };
    std::string setup;
    if (!plat::read_file(product + "/tzsetup.tzo", &setup)) return fail(30, kMessageWarning);
    plat::File copy;
    if (options.empty() || !copy.create(options)) return fail(31, kMessageWarning);
    if (!copy.write(setup + "/v\n") || !copy.close()) {
        copy.close();
        if (plat::last_error() == 112) {
            fail(0, 0);
            ShowMessage(context_, 20, 30, kMessagePlain);
            return 0;
        }
        return fail(31, kMessageWarning);
    }
    plat::Module library;
    using Entry = std::int32_t (*)(std::int32_t, const char*, const char*, const char*);
    Entry entry = nullptr;
    // entry stays null whether the library cannot be loaded or lacks the function, so both cases
    // end in the same message.
    if (library.load("incexpand.DLL", product)) entry = library.entry<Entry>("TrzcobMain");
    if (!entry) {
        library.unload();  // released before the message
        return fail(28, kMessageWarning);
    }
    const std::int32_t rc = entry(0, include.c_str(), source.c_str(), options.c_str());
    // The entry pointer is invalid from here on; only its result is still used.
    library.unload();
    std::remove(options.c_str());
    // Results below 4 are accepted as an expansion. From 4 on the output is discarded and the
    // number is shown in the message.
    if (rc >= 4) {
        std::remove(source.c_str());
        plat::message_box(nullptr, FormatMessageText(context_, 42, 29, std::to_string(rc)),
                          kApplicationTitle, plat::kMbOk);
        return 0;
    }
    *expanded = source;
    return 1;
}

int LayoutAnalysis::ConvertSource(const std::string& source, const std::string& name) {
    const std::string work = context_->workFolder ? context_->workFolder : "";
    const std::string code = context_->analysisOptions->Code;
    TextConvertFailure failure;
    // Preset for the case that no converter runs: a Code that is neither "EUC" nor "Unicode" is
    // reported as "Conversion source  CreateFile ER:0".
    failure.side = 1;
    failure.call = "CreateFile";
    int ok = 0;
    // A folder of its own, so the copy keeps the member's name.
    const std::string reserved = plat::create_work_file(work, ".CNV");
    // create_work_file reserves a unique name by leaving a file there. That file has to go before
    // a folder can take the same name.
    if (!reserved.empty() && std::remove(reserved.c_str()) == 0 && plat::create_folder(reserved)) {
        // Both members are set before the conversion starts, so Cleanup finds the folder and a
        // partly written copy even when the conversion fails.
        convertedFolder_ = reserved;
        converted_ = reserved + "/" + name;
        if (code == "EUC")
            ok = ConvertEucTextFile(source, converted_, &failure, 3);
        else if (code == "Unicode")
            ok = ConvertUnicodeTextFile(source, converted_, &failure, 3, kUtf8);
        else
            failure.error = 0;
    } else {
        failure = {0, "CreateFile", plat::last_error()};
    }
    if (ok) return 1;
    std::string text = Catalogue(context_, 42, 18);
    char detail[128];
    std::snprintf(detail, sizeof detail, "%s  %s ER:%ld",
                  failure.side == 1 ? "Conversion source" : "Conversion destination",
                  failure.call.c_str(), static_cast<long>(failure.error));
    // The catalogue text holds this pattern literally. It is searched for and replaced instead of
    // being used as a format string, so a catalogue entry with other placeholders cannot make
    // snprintf read arguments that are not there. Without the pattern the text is shown unchanged.
    const std::size_t at = text.find("%s  %s ER:%ld");
    if (at != std::string::npos) text.replace(at, std::strlen("%s  %s ER:%ld"), detail);
    Warn(text);
    return 0;
}

// The analyzer or the compiler over the block's source: 0 or a negative code.
int LayoutAnalysis::Analyze() {
    const tagANALYSIS_OPTIONS* o = context_->analysisOptions;
    block_->operation = '1';
    if (o->AnlyzeType == 0) {
        block_->settings[kInfoBinaryOption] = '1';
        const std::string dummy = plat::work_file_name(std::time(nullptr), ".CBL");
        CopyCut(block_->dummyProgramName, sizeof block_->dummyProgramName, dummy);
        const int rc = LFTstMain(context_, block_);
        // Result -101 only informs the user and then counts as success, so the caller goes on to
        // check the test-case file.
        if (rc == -101) {
            ShowMessage(context_, 70, 101, kMessageInfo);
            return 0;
        }
        return rc;
    }
    // The option goes into the block before the compiler object gets the block; every value other
    // than "BYTE" means WORD.
    block_->settings[kInfoBinaryOption] = std::strcmp(o->CopyOptBinary, "BYTE") == 0 ? '2' : '1';
    ClCobolAnalyzeSAI compiler;
    // The callback captures this, which is sound because the compiler object ends with this
    // function.
    compiler.whileWaiting = [this] { host_->KeepPainting(); };
    compiler.Setup(block_, context_, o->ErrorFile);
    compiler.AllocBuffers();
    return compiler.Run();
}

// Asks for the source, confirms, moves an earlier result aside, runs the branch for the kind and
// lets Settle keep or undo the outcome. The returns before the kind is stored need no undoing,
// since the block has not been touched by then.
int LayoutAnalysis::Run() {
    const tagANALYSIS_OPTIONS* o = context_->analysisOptions;
    // A value outside 1 to 3 becomes 0, for example 7, which also keeps the index into kKinds in
    // range.
    kind_ = o->CopyFileType >= 1 && o->CopyFileType <= 3 ? o->CopyFileType : 0;
    savedName_ = block_->firstName;
    savedFolder_ = *libraryFolder_;
    savedLength_ = block_->recordLength;
    const std::string initial = context_->copyFolder && CheckFolderWritable(context_->copyFolder)
                                    ? context_->copyFolder
                                    : "";
    const auto chosen = host_->ChooseFile("Specifying Format Files", kKinds[kind_].filter, initial);
    if (!chosen || chosen->empty()) return 0;
    const std::size_t slash = chosen->rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : chosen->substr(0, slash);
    // "D:/src/ORDER.CPY" gives folder "D:/src" and name "ORDER.CPY". A path without a slash gives
    // an empty folder and is itself the name.
    const std::string name = slash == std::string::npos ? *chosen : chosen->substr(slash + 1);

    const std::string formatInfo = Path(context_->testCasePath, dataFileName + ".LDF");
    std::string question = FormatMessageText(context_, 42, 15, name);
    // An empty file opens for reading too.
    const int formatInfoState = CheckReadFile(formatInfo);
    if (formatInfoState == 0 || formatInfoState == -104) question = kFormatInfoWarning + question;
    if (plat::message_box(nullptr, question, kApplicationTitle,
                          plat::kMbOkCancel | plat::kMbIconInformation) != plat::kIdOk)
        return 0;
    // Checked while nothing has been changed yet, so a source that another program holds can be
    // refused with a plain return.
    if (CheckWriteFile(*chosen) < 0) {
        Warn(FormatMessageText(context_, 42, 16, name) + kInUseText);
        return 0;
    }
    savedKind_ = block_->settings[kInfoSourceKind];
    block_->settings[kInfoSourceKind] = static_cast<std::uint8_t>(kind_);
    const std::string testcase = Path(context_->testCasePath, block_->testCaseName);
    // This has to come before the analysis, which writes to the same path. From here on there must
    // be no return before Settle, or the earlier file would stay under its .BAK name and the block
    // would keep this run's values.
    SetAsideEarlier(testcase);
    int rc = 0;
    // The timing trace, only while it is switched on: the start stamp
    // begins a measured operation of its own.
    const bool tracing = trace && trace->IsEnabled();
    const auto stamp = [&](const std::string& label, bool start) {
        if (!tracing) return;
        if (start) trace->ResetStart();
        trace->AddEntry(label);
    };
    if (kind_ == 3) {
        stamp("Layout definition start " + name, true);
        rc = AnalyzeLayoutDefinition(formatInfo, folder, *chosen, name);
        stamp("Layout definition end", false);
    } else {
        stamp(o->AnlyzeType == 0 ? "Analyzer start" : "Compiler start", true);
        rc = AnalyzeCobol(formatInfo, folder, *chosen, name, testcase);
        // Only a run that succeeded has its end entry; a failed one ends at
        // its failure.
        if (rc == 1) stamp("Analysis end", false);
    }
    Settle(testcase, rc == 1);
    return rc;
}

// An information file that an earlier run of the same dialog wrote (the
// dialog names one new file for all its runs) is moved aside while this run
// writes, so that a failed run leaves the earlier result in place.
void LayoutAnalysis::SetAsideEarlier(const std::string& testcase) {
    earlier_ = kNoEarlier;
    earlierPath_.clear();
    if (!plat::file_exists(testcase)) return;
    // Assumed until the move has worked, so the early returns below leave a state in which Settle
    // does not delete the earlier file.
    earlier_ = kEarlierInPlace;
    const std::string aside =
        plat::create_work_file(context_->testCasePath ? context_->testCasePath : "", ".BAK");
    if (aside.empty()) return;
    if (!plat::move_file(testcase, aside, true)) {
        std::remove(aside.c_str());
        return;
    }
    earlier_ = kEarlierAside;
    earlierPath_ = aside;
}

// The end of every run that got past the questions: a failed run puts the
// block back as it was and leaves no information file of its own behind.
void LayoutAnalysis::Settle(const std::string& testcase, bool succeeded) {
    // After success only the set-aside copy is removed. After failure the earlier file moves back
    // over whatever this run wrote; if there was none, this run's file is deleted; an earlier file
    // that could not be moved is left alone.
    if (succeeded) {
        if (earlier_ == kEarlierAside) std::remove(earlierPath_.c_str());
    } else {
        Restore();
        if (earlier_ == kEarlierAside)
            plat::move_file(earlierPath_, testcase, true);
        else if (earlier_ == kNoEarlier)
            std::remove(testcase.c_str());
    }
    earlier_ = kNoEarlier;
    earlierPath_.clear();
}

// The COBOL-based kinds: the analyzer or the compiler over the chosen
// source, its expansion or its converted copy. 1, or 0 after the message.
int LayoutAnalysis::AnalyzeCobol(const std::string& formatInfo, const std::string& folder,
                                 const std::string& chosen, const std::string& name,
                                 const std::string& testcase) {
    const tagANALYSIS_OPTIONS* o = context_->analysisOptions;
    host_->ShowProgress(true);
    const std::string work = context_->workFolder ? context_->workFolder : "";
    // Removes the temporary sources and closes the progress window. It returns 0 so that it can
    // serve as the return expression; where a message is shown here afterwards, it is called
    // first, so the window does not stay open behind the box.
    auto stop = [&]() {
        Cleanup();
        host_->ShowProgress(false);
        return 0;
    };
    const int errorFile = CheckErrorFile(work + "/" + o->ErrorFile);
    if (errorFile != 0) {
        stop();
        ShowMessage(context_, 42, -errorFile, kMessageWarning);
        return 0;
    }
    // These three follow the text that is really analysed, while chosen, name and folder keep the
    // user's choice for the messages and for the block at the end.
    std::string source = chosen;
    std::string sourceName = name;
    std::string sourceFolder = folder;
    if (kind_ == 1) {
        if (!ExpandInclude(chosen, &expanded_)) return stop();
        source = expanded_;
        sourceName = expanded_.substr(expanded_.rfind('/') + 1);
        sourceFolder = work;
    }
    // Runs after the expansion, so for a TRZ include it converts the expanded file. Only the
    // folder changes: an expansion X.COB in the work folder becomes X.COB in the conversion
    // folder, and sourceName stays valid.
    if (std::strcmp(o->Code, "ASCII") != 0) {
        if (!ConvertSource(source, sourceName)) return stop();
        sourceFolder = convertedFolder_;
    }
    // Must come before WriteOptionFile, which takes the library folder from *libraryFolder_ and
    // the name for its refusal message from the block.
    SetSource(sourceName, sourceFolder);
    // The extension of the chosen file decides, not the kind: "a.ffd" picked as a COBOL library
    // counts as a file definition, and a file with another extension picked under File Definition
    // does not.
    const int fileDefinition =
        name.size() >= 4 && Upper(name.substr(name.size() - 4)) == ".FFD" ? 1 : 0;
    block_->copyAnalysis = fileDefinition;
    if (o->AnlyzeType == 0) {
        const int rc = ReadMachineValue(kAnalyzerKey, "", &workbenchFolder_);
        if (rc < 0) {
            stop();
            ShowMessage(context_, 61, rc, kMessageWarning);
            return 0;
        }
    }
    if (!WriteOptionFile(fileDefinition)) return stop();
    int rc = Analyze();
    if (rc >= 0) {
        // The finished test-case file is checked even when the analysis reported success, and a
        // negative result of the check is handled like a failed analysis.
        rc = LFCheckItem(context_, testcase.c_str());
        // A file the check refuses is never installed.
        if (rc < 0) std::remove(testcase.c_str());
    }
    if (rc < 0) {
        std::string text = FormatMessageText(context_, 42, 16, name) + Catalogue(context_, 70, rc);
        stop();
        // The wording of the catalogue text decides whether the user is offered the error file. If
        // that message is reworded, this search has to change with it, or the offer silently
        // becomes a plain warning.
        if (text.find("Analysis error. Open the error file?") != std::string::npos) {
            if (plat::message_box(nullptr, text, kApplicationTitle,
                                  plat::kMbYesNo | plat::kMbIconExclamation) == plat::kIdYes) {
                const std::string errorPath = work + "/" + o->ErrorFile;
                if (plat::file_exists(errorPath))
                    plat::show_file(context_->editorName ? context_->editorName : "", errorPath);
            }
        } else {
            Warn(text);
        }
        return 0;
    }
    // The block names what the user chose, not the expanded or converted
    // copy that is gone now.
    Cleanup();
    // Has to precede the header update below, which copies the name from the block.
    SetSource(name, folder);
    // The header names the chosen source and its kind.
    plat::File file;
    unsigned char header[1656];
    if (file.open(testcase, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                  plat::Disposition::kOpenExisting) &&
        file.read_exact(header, sizeof header)) {
        // The whole field is cleared first, so a shorter name leaves no tail of the one written
        // before. strnlen keeps the copy inside the field even for a name that fills it without a
        // zero.
        std::memset(header + 32, 0, LF_NAME_SIZE);
        std::memcpy(header + 32, block_->firstName, strnlen(block_->firstName, LF_NAME_SIZE));
        header[550] = block_->settings[kInfoSourceKind];
        // Reading has moved the file position past the header, so it goes back to 0 before the
        // changed header is written over the old one.
        if (file.seek(0) == 0) file.write(header, sizeof header);
    }
    file.close();
    block_->headerWord816 = 0;
    // The next run opens its file dialog in this folder, provided it is writable.
    if (context_->copyFolder) CopyCut(context_->copyFolder, DATAFILE_PATH_SIZE, folder);
    // This is the deletion the question announced. It happens only here, after success, so a
    // failed run keeps the format information.
    std::remove(formatInfo.c_str());
    host_->ShowProgress(false);
    return 1;
}

int LayoutAnalysis::AnalyzeLayoutDefinition(const std::string& formatInfo,
                                            const std::string& folder, const std::string&,
                                            const std::string& name) {
    host_->ShowProgress(true);
    const tagANALYSIS_OPTIONS* o = context_->analysisOptions;
    const std::string work = context_->workFolder ? context_->workFolder : "";
    const int errorFile = CheckErrorFile(work + "/" + o->ErrorFile);
    if (errorFile != 0) {
        host_->ShowProgress(false);
        ShowMessage(context_, 42, -errorFile, kMessageWarning);
        return 0;
    }
    // ReadLayout finds the file through the block's folder and name, so they are set first; on
    // failure Settle puts the old ones back.
    SetSource(name, folder);
    ClLayout layout;
    int rc = layout.ReadLayout(block_, nullptr);
    if (rc > 0) {
        layout.testCasePath = context_->testCasePath ? context_->testCasePath : "";
        char value[DATAFILE_PATH_SIZE] = {};
        std::uint32_t size = sizeof value;
        const int read = GetRegValue(plat::RegRoot::CurrentUser, kSettingsKey, kSettingsSubkey,
                                     "DefaultName", value, &size);
        // When the setting cannot be read, the standard prefix is used and also stored, so that
        // later runs find it.
        if (read != 0) {
            std::strcpy(value, "ADD-RALDO-ITEM");
            SetRegValue(plat::RegRoot::CurrentUser, kSettingsKey, kSettingsSubkey, "DefaultName",
                        value);
        }
        layout.defaultItemName = value;
        rc = layout.WriteTestcase(block_, nullptr);
    }
    host_->ShowProgress(false);
    // rc is the result of the reading, or of the writing once the reading has succeeded. A
    // test-case file needs no removal here, since Settle deals with it after the return of 0.
    if (rc < 0) {
        Warn(FormatMessageText(context_, 42, 16, name) + Catalogue(context_, 76, rc));
        return 0;
    }
    block_->headerWord816 = 0;
    if (context_->copyFolder) CopyCut(context_->copyFolder, DATAFILE_PATH_SIZE, folder);
    std::remove(formatInfo.c_str());
    return 1;
}

}  // namespace editor
