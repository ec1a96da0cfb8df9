// CHVPDoc: the conversion program's document, one conversion job opened from
// and saved to a conversion file (.cif), without a window.
//
// Messages go through the converter message box (HVMessageBox) and the
// program's own message box, owned by `owner` (a QWidget* or null). In link
// mode the job was written by the record editor for one conversion and its
// files are removed when the contents are deleted; only what that export
// writes goes: regular files whose names begin with "RDO" in the conversion
// file's own folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "convcore/convinfo.h"

namespace recshift {

inline constexpr const char* kConvFilter = "Conversion file (*.cif)|*.cif|All files(*.*)|*.*||";

class CHVPDoc {
  public:
    CHVPDoc();
    ~CHVPDoc();
    CHVPDoc(const CHVPDoc&) = delete;
    CHVPDoc& operator=(const CHVPDoc&) = delete;

    HVConvInfo& Job() { return job_; }
    const HVConvInfo& Job() const { return job_; }
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const std::string& GetPathName() const { return path_; }
    // The file name of the path, or "Untitled".
    std::string GetTitle() const;

    void* owner = nullptr;
    bool linkMode = false;
    // Called with a path that became the document's (the recent-file list).
    std::function<void(const std::string&)> onPathTaken;

    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    void DeleteContents();
    // Asks whether changes are to be saved; Yes saves a job that has a name
    // in place and asks chooseSavePath for the file of an untitled one.
    // False when the document is to stay open (Cancel, a cancelled file
    // choice, or a save that failed).
    bool SaveModified(const std::function<std::optional<std::string>()>& chooseSavePath);

  private:
    HVConvInfo job_{};
    bool loaded_ = false;
    bool modified_ = false;
    std::string path_;
};

// Whether path is a file that the record editor's export wrote beside the
// conversion file convFile: a regular file (not a link) whose name begins
// with "RDO", in the same folder as convFile.
bool IsLinkedExportFile(const std::string& path, const std::string& convFile);

}  // namespace recshift
