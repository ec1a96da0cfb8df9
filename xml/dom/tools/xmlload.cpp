// Developer tool: loads an XML document into a DOM tree, prints the load error with its
// position, and optionally saves the tree again.
//   xmlload FILE [-v] [-o OUT]
// -v validates while loading; -o saves the loaded document to OUT.
// Exit status: 0 loaded (and saved), 1 the load or save failed, 2 wrong command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "markscan/bytestreams.h"
#include "platform/codepage.h"
#include "xmltree/dommanager.h"

using namespace RAVAZ;

namespace {

std::string toUtf8(const CVovidString& s) {
    return plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpUtf8);
}

void printError(const char* what, const CQnDOMException& e) {
    // The description names the position as well.
    std::fprintf(stderr, "xmlload: %s failed: error 0x%04X: %s\n", what, e.WCode(),
                 toUtf8(e.Description()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const char* file = nullptr;
    const char* out = nullptr;
    bool validate = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) {
            validate = true;
        } else if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (argv[i][0] != '-' && !file) {
            file = argv[i];
        } else {
            file = nullptr;
            break;
        }
    }
    if (!file) {
        std::fprintf(stderr, "usage: xmlload FILE [-v] [-o OUT]\n");
        return 2;
    }
    try {
        auto doc = CWynDOMManager::CreateDocument();
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION, 1);
        CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_ERROR_NOTIFICATION, 1);
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, validate ? 1 : 0);
        // The document is emptied and freed on every way out.
        struct Release {
            CWynDOMManager::DocumentRef& doc;
            ~Release() { CWynDOMManager::ReleaseDocument(doc); }
        } release{doc};
        CVovidString path = commandLineFileId(file);
        if (!CWynDOMManager::LoadFile(doc, path)) {
            printError(validate ? "validating load" : "load",
                       CWynDOMManager::GetQnDOMException(doc));
            return 1;
        }
        if (out) {
            CVovidString target = commandLineFileId(out);
            Node node(doc);
            if (!CWynDOMManager::SaveFile(node, target)) {
                printError("save", CWynDOMManager::GetQnDOMException(doc));
                return 1;
            }
        }
    } catch (const CQnDOMException& e) {
        printError("load", e);
        return 1;
    }
    return 0;
}
