// The test-data library's entry points that the record commands and their
// dialogs call: the Data Generation dialog over a format definition file
// (LWCreateFormat), generation without a dialog (LWCreateData) and the Item
// value update by Generation dialog (LWReplaceData). The library "testfill"
// is loaded by name from the program's folder on the first call; a library
// that cannot be loaded gives message 20046 with the loader's explanation
// and the result -1. Tests put functions of their own in place.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace editor {

struct GenerationLibrary {
    // Each: (control file path, parent window) -> the library's result.
    std::function<int(const std::string&, QWidget*)> createFormat;
    std::function<int(const std::string&, QWidget*)> createData;
    std::function<int(const std::string&, QWidget*)> replaceData;

    // The one the program uses; its functions load the library.
    static GenerationLibrary& Current();
    // Puts the library's own functions back.
    static void Restore();
};

}  // namespace editor
