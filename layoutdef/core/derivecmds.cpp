// The view's commands that derive or replace a layout, keep the options the
// derivation reads, and write the current layout in the old file format.
#include <string>

#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "resstr.h"
#include "settings.h"
#include "structlay/structlay.h"
#include "viewcore.h"

namespace hvl {

namespace {

// Labels and patterns alternate between single bars, and the double bar ends the list.
constexpr const char* kLayoutFileFilter = "Layout file (*.lay)|*.lay|All files(*.*)|*.*||";
constexpr const char* kCobolTitle = "Specify saved COBOL library";
// Ends in a backslash because OnStructOptions appends IN or OUT directly to form the key of each
// side.
const std::string kClibKey = std::string(kProgramKey) + "\\CLIB\\";

// A DWORD of the converter key; fallback when missing or outside 0..max.
int ConverterValue(const char* name, int max, int fallback = 0) {
    // HVRegGetDword reports a missing key or value as a negative number, so the lower bound
    // catches that as well. With max 2, a stored 1 is returned as it is and a stored 3 becomes the
    // fallback.
    int32_t value = HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name);
    return value >= 0 && value <= max ? value : fallback;
}

// The file filter of the kind of COBOL source CobolFileType names.
const char* CobolFilter() {
    // A missing or out-of-range CobolFileType comes back as 0 and so ends in the default case, the
    // copy library filter.
    switch (ConverterValue("CobolFileType", 2)) {
        case 1:
            return "TRZ Include(*.rez;*.rud)|*.rez;*.rud|All files(*.*)|*.*||";
        case 2:
            return "File definition(*.ffd)|*.ffd|All files(*.*)|*.*||";
        default:
            return "Copy(*.cob;*.cbl;*.cpy)|*.cob;*.cbl;*.cpy|All files(*.*)|*.*||";
    }
}

}  // namespace

CHVLViewCore::FileRequest CHVLViewCore::OpenRequest(const char* filter, const char* title) const {
    FileRequest request;
    request.filter = filter;
    request.title = title;
    // The dialog opens in the folder that the last chosen file left behind. The open member keeps
    // its initial value here; OnOutputOld sets it to false for its save dialog.
    request.start = doc_->Host().LastFolder();
    return request;
}

// Create from COBOL library and Create from C header: a new document from
// the chosen source, whose data formats the user then picks.
void CHVLViewCore::OnCreateFromCobol() {
    const FileRequest request = OpenRequest(CobolFilter(), kCobolTitle);
    std::string path;
    if (!AskFile(request, &path)) {
        // Cancelling leaves the document alone and only puts the cursor back in the grid.
        rows_.currentColumn = 1;
        FocusGrid();
        return;
    }
    CreateFrom(path, [this](const std::string& source) {
        // The result is not tested at this point: AnalyzeCobol repeats the read and returns false
        // when it gives -1.
        HVGetRegistInf(0, HVGetProgramSettings());
        return doc_->CopyAnalyzeNewDocument(source);
    });
}

void CHVLViewCore::OnCreateFromC() {
    {
        // The check comes before the file dialog, so the user is not asked for a header that
        // cannot be analysed. The inner block destroys the checking object before the dialog
        // opens.
        CHVCANA check(Owner());
        if (check.HVCanaInstCheck() != 0) {
            HVMessageBox(Owner(), 701, nullptr);
            return;
        }
    }
    const FileRequest request =
        OpenRequest("Include(*.h)|*.h|All files(*.*)|*.*||", "Specify saved C language library");
    std::string path;
    if (!AskFile(request, &path)) {
        rows_.currentColumn = 1;
        FocusGrid();
        return;
    }
    CreateFrom(
        path, [this](const std::string& source) { return doc_->StructAnalyzeNewDocument(source); });
}

// Runs the steps common to both Create commands. The derive function is called only after the old
// document was saved or given up and an empty one has taken its place, so it can store its result
// at index 0.
void CHVLViewCore::CreateFrom(const std::string& path,
                              const std::function<bool(const std::string&)>& derive) {
    if (doc_->IsModified()) {
        if (!doc_->SaveModified()) return;
        // Answering No to the save question also returns true but leaves the flag set, so it is
        // cleared here for both answers.
        doc_->SetModifiedFlag(false);
    }
    doc_->Host().SetLastFolder(path);
    // Clears the path and sets the title to Untitled, so that a later save of the derived layout
    // asks for a name instead of overwriting the previous file.
    doc_->NewFile();
    currentLayout_ = 0;
    doc_->Host().BeginWaitCursor();
    doc_->Host().SetStatusText(LoadResString(IDS_ANALYZING));
    const bool derived = derive(path);
    doc_->Host().SetStatusText("Ready");
    doc_->Host().EndWaitCursor();
    // A failed analysis ends here with the empty document in place. The status text and wait
    // cursor are reset above this test so that both outcomes restore them.
    if (!derived) return;
    ConvertDataFormat(true, false);
    rows_.currentColumn = 1;
    FocusGrid();
}

void CHVLViewCore::OnCobolOption() {
    CobolOptions options;
    // The second argument is the highest valid choice: three choices for the source kind and the
    // reference format, two for the others. Anything else shows as choice 0.
    options.sourceKind = ConverterValue("CobolFileType", 2);
    options.method = ConverterValue("CobolAnalyzType", 1);
    options.refFormat = ConverterValue("CobolCopyType", 2);
    options.binary = ConverterValue("CobolBinary", 1);
    options.addCopy = ConverterValue("CobolAddCopy", 1);
    options.groupItems = ConverterValue("CobolDispType", 1);
    // Zeroed first, so the text is empty if the read leaves the buffer untouched.
    char text[260] = {};
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAddString", text, sizeof text);
    std::string addText = text;
    // Cancelling returns before the first write, so the registry keeps its former options.
    if (!AskCobolOption(&options, &addText)) return;
    const std::pair<const char*, int> values[] = {
        {"CobolFileType", options.sourceKind}, {"CobolAnalyzType", options.method},
        {"CobolCopyType", options.refFormat},  {"CobolBinary", options.binary},
        {"CobolAddCopy", options.addCopy},     {"CobolDispType", options.groupItems}};
    for (const auto& [name, value] : values) {
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name, value);
    }
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "CobolAddString", addText.c_str());
    // Reloads the program settings from the registry, where the new values have just been written,
    // so that the next analysis sees them.
    HVGetRegistInf(0, HVGetProgramSettings());
}

void CHVLViewCore::OnStructOptions() {
    // Integer size 0..1 (default 0) and alignment index 0..4 (default 3) per
    // side; a missing key or value ends the reading there.
    int sides[2][2] = {{0, 3}, {0, 3}};
    const char* const names[2] = {"IntegerSize", "AlignmentSize"};
    const int maxima[2] = {1, 4};
    bool reading = true;
    for (int side = 0; side < 2 && reading; ++side) {
        const std::string key = kClibKey + (side == 0 ? "IN" : "OUT");
        // Read through the registry itself: HVRegGetDword's -1 and -2 for a
        // missing key or value are also what 0xFFFFFFFF and 0xFFFFFFFE stored
        // by another program read as, which are only values out of range.
        plat::RegKey handle;
        if (plat::reg_open_key(plat::RegRoot::CurrentUser, key, plat::RegAccess::Read, handle) !=
            plat::kRegSuccess) {
            // Without the IN key the OUT key is not looked at either, and both sides keep their
            // defaults.
            break;
        }
        for (int v = 0; v < 2 && reading; ++v) {
            uint32_t value = 0;
            if (plat::reg_get_dword(handle, names[v], value) != plat::kRegSuccess) {
                // Ends both loops. If IN holds IntegerSize 1 but no AlignmentSize, the dialog
                // starts with 1 and 3 for input and with the defaults 0 and 3 for output, even
                // when the OUT key exists.
                reading = false;
            } else if (value <= static_cast<uint32_t>(maxima[v])) {
                // An out-of-range value is skipped without ending the reading: an AlignmentSize of
                // 7 leaves index 3, and the next value is still read.
                sides[side][v] = static_cast<int>(value);
            }
        }
    }
    if (!AskStructOptions(sides[0], sides[1])) return;
    for (int side = 0; side < 2; ++side) {
        const std::string key = kClibKey + (side == 0 ? "IN" : "OUT");
        for (int v = 0; v < 2; ++v) {
            // A result other than 1 stops the writing. The order is IN before OUT, and values
            // written before the failure stay.
            if (HVRegSetDword(HV_HKEY_CURRENT_USER, key.c_str(), names[v], sides[side][v]) != 1) {
                return;
            }
        }
    }
}

void CHVLViewCore::OnReplaceCobol() {
    const FileRequest request = OpenRequest(CobolFilter(), kCobolTitle);
    std::string path;
    if (AskFile(request, &path)) {
        // The path is captured by reference, which holds because ReplaceWith calls the function
        // before it returns.
        if (!ReplaceWith([this, &path] {
                doc_->SetModifiedFlag();
                return doc_->CopyAnalyzeReplaceDocument(path, currentLayout_);
            })) {
            return;
        }
        tagLAYOUT& layout = doc_->WorkingLayout();
        // A COBOL source brings plain data on both sides, so the formats of the replaced layout
        // must not carry over into the conversion. CreateFrom needs no such step because
        // OnNewDocument sets both.
        layout.inDataType = layout.outDataType = HV_DTYPE_DATA;
        ConvertDataFormat(false, false);
    }
    rows_.currentColumn = 1;
    FocusGrid();
}

void CHVLViewCore::OnReplaceLayout() {
    const FileRequest request =
        OpenRequest(kLayoutFileFilter, "Specify saved layout definition file");
    std::string path;
    if (AskFile(request, &path)) {
        if (!ReplaceWith(
                [this, &path] { return doc_->LayoutReplaceDocument(path, currentLayout_); })) {
            return;
        }
        // The formats are left as they are: LayoutReplaceDocument accepts only a file whose input
        // and output formats equal those of the working layout.
        ConvertDataFormat(false, false);
        doc_->SetModifiedFlag();
    }
    rows_.currentColumn = 1;
    FocusGrid();
}

// Asks before overwriting, but only when there is content. False means either that the user
// answered No or that the replacement failed; both callers then return without converting.
bool CHVLViewCore::ReplaceWith(const std::function<bool()>& replace) {
    if (HasContent() && AppMessage(Owner(), IDS_ASK_REPLACE,
                                   plat::kMbYesNo | plat::kMbIconExclamation) == plat::kIdNo) {
        return false;
    }
    doc_->Host().BeginWaitCursor();
    doc_->Host().SetStatusText(LoadResString(IDS_ANALYZING));
    HVGetRegistInf(0, HVGetProgramSettings());
    const bool replaced = replace();
    doc_->Host().SetStatusText("Ready");
    doc_->Host().EndWaitCursor();
    return replaced;
}

void CHVLViewCore::OnOutputOld() {
    FileRequest request;
    request.open = false;
    request.filter = kLayoutFileFilter;
    request.start = doc_->Host().LastFolder();
    std::string path;
    // OnSaveOldDocument sets neither the document's path nor its modified flag, so after this
    // export the document still counts as unsaved if it did before.
    if (AskFile(request, &path)) doc_->OnSaveOldDocument(path);
}

}  // namespace hvl
