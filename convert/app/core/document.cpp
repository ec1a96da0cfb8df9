/*
 * Opens, saves and discards one conversion job held in job_, with loaded_, modified_ and path_ as
 * its state. Opening a job and starting a new one both run DeleteContents before HVFreeConvInfo,
 * because deletion in link mode still reads file names out of the job. Saving checks the job,
 * writes it, and only then clears modified_ and takes over the path. SaveModified asks about
 * unsaved changes first and tells its caller whether to go ahead.
 */
#include "document.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/message_path.h"
#include "platform/path.h"
#include "resstr.h"

namespace recshift {

namespace {

// The canonical form of a folder ("" when it cannot be resolved).
std::string RealFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    // A bare file name has an empty folder part, which means the current folder.
    if (::realpath(folder.empty() ? "." : folder.c_str(), resolved) == nullptr) return {};
    return resolved;
}

}  // namespace

// lstat does not follow links, so a symbolic link is refused whatever it points to. Both folders
// are resolved before they are compared, so differences in spelling such as "./" do not matter; a
// folder that cannot be resolved gives false.
bool IsLinkedExportFile(const std::string& path, const std::string& convFile) {
    if (path.empty() || convFile.empty()) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (std::string(plat::path::file_name(path)).rfind("RDO", 0) != 0) return false;
    const std::string folder = RealFolder(std::string(plat::path::folder(path)));
    return !folder.empty() && folder == RealFolder(std::string(plat::path::folder(convFile)));
}

CHVPDoc::CHVPDoc() = default;

CHVPDoc::~CHVPDoc() {
    HVFreeConvInfo(&job_);
}

std::string CHVPDoc::GetTitle() const {
    return path_.empty() ? "Untitled" : std::string(plat::path::file_name(path_));
}

bool CHVPDoc::OnNewDocument() {
    DeleteContents();
    HVFreeConvInfo(&job_);
    loaded_ = false;
    modified_ = false;
    path_.clear();
    return true;
}

// Touches the disk only in link mode with a loaded job. Clearing loaded_ at the end keeps a second
// call from deleting again.
void CHVPDoc::DeleteContents() {
    if (linkMode && loaded_) {
        // Relative names of the job are resolved against its default folder.
        auto resolve = [this](const char* name) {
            std::string n = name;
            if (n.empty() || plat::path::is_absolute(n) || job_.currentDir[0] == '\0') return n;
            return plat::path::join(job_.currentDir, n);
        };
        const std::string convFile = plat::path::make_absolute(path_);
        std::vector<std::string> files = {resolve(job_.in.fileName)};
        // With XML output the layout file is not listed for removal and stays on disk.
        if (job_.out.dataType != HV_DTYPE_XML) files.push_back(resolve(job_.layoutFile));
        files.push_back(convFile);
        for (const std::string& f : files) {
            if (IsLinkedExportFile(f, convFile)) plat::delete_file(f);
        }
    }
    loaded_ = false;
}

bool CHVPDoc::OnOpenDocument(const std::string& path) {
    DeleteContents();
    HVFreeConvInfo(&job_);
    modified_ = false;
    // After a failed read the job is freed again and loaded_ stays false; onPathTaken is not
    // called.
    if (HVReadConvFile(owner, path.c_str(), &job_) != 0) {
        HVFreeConvInfo(&job_);
        return false;
    }
    loaded_ = true;
    path_ = path;
    if (onPathTaken) onPathTaken(path);
    if (linkMode) {
        // Has to come before the layout is read, so that a relative layout name is looked up in
        // the job's folder.
        if (job_.currentDir[0] != '\0') plat::set_current_folder(job_.currentDir);
        // A bad layout file is reported at once.
        if (HVReadSingleLayoutFile(owner, job_.layoutFile, &job_.layout) == 0) {
            HVFreeLayItems(owner, &job_.layout);
        }
        return true;
    }
    // The result is not used: a job that fails the check still opens, but OnSaveDocument refuses
    // to write it until the check passes.
    HVCheckConvInfo(owner, &job_);
    return true;
}

bool CHVPDoc::OnSaveDocument(const std::string& path) {
    if (HVCheckConvInfo(owner, &job_) != 0) return false;
    if (HVWriteConvFile(owner, path.c_str(), &job_, 0) != 0) return false;
    modified_ = false;
    path_ = path;
    if (onPathTaken) onPathTaken(path);
    return true;
}

bool CHVPDoc::SaveModified(const std::function<std::optional<std::string>()>& chooseSavePath) {
    if (!modified_) return true;
    const std::string text = FormatResString(IDS_ASK_TO_SAVE, {plat::shown_path(GetTitle())});
    const int answer = hvcommon::ShowProgramText(owner, text, plat::kMbYesNoCancel | plat::kMbIconExclamation);
    if (answer == plat::kIdCancel) return false;
    if (answer == plat::kIdNo) return true;
    // Yes opens the program's save dialog (it starts at the job's name and
    // asks before replacing a file); a cancelled dialog keeps the job open.
    std::optional<std::string> chosen = chooseSavePath();
    if (!chosen) return false;
    // A failed save keeps the changes and the document open.
    return OnSaveDocument(*chosen);
}

}  // namespace recshift
