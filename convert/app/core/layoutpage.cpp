/*
 * Reads layout files for the wizard's layout page, takes from them what the later pages need, and
 * prepares the layout that Analyze writes. LeaveLayoutPage passes data types, lengths and code
 * lists into WizardData, while RunLayoutConditions turns the items into parallel name and kind
 * arrays and lets the dialog library edit the page's condition list. Each tagMLAYOUT here is
 * local, starts zeroed and is freed on every way out, so values needed later are copied before the
 * free.
 */
#include "layoutpage.h"

#include <cstring>

#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/path.h"
#include "resstr.h"

namespace recshift {

// Stores nothing in the wizard until every test has passed, so a refusal leaves the page data of
// an earlier visit as they were.
PageRefusal LeaveLayoutPage(WizardData& w, void* owner) {
    LayoutPage& page = w.layout;
    if (page.fileName.empty()) return {IDS_NO_FILE_NAME, false, 1038};
    if (!plat::file_exists(page.fileName)) return {IDS_FILE_MISSING, false, 1038};
    tagMLAYOUT m{};
    if (HVReadLayoutFile(owner, page.fileName.c_str(), &m) != 0) {
        HVFreeMLayout(owner, &m);
        return {-1, false, 1038};
    }
    if (m.count < 1) {
        HVFreeMLayout(owner, &m);
        HVMessageBox(owner, 202, nullptr);
        return {-1, false, 1038};
    }
    // A reference into m: everything needed from it must be read before HVFreeMLayout.
    const tagLAYOUT& first = m.entries[0].layout;
    if (m.count > 1 && first.inDataType == HV_DTYPE_XML) {
        HVFreeMLayout(owner, &m);
        return {IDS_XML_MULTI, false, 1038};
    }
    page.inDataType = first.inDataType;
    page.outDataType = first.outDataType;
    page.inLength = first.inRecLength;
    page.outLength = first.outRecLength;
    page.inLengthsDiffer = page.outLengthsDiffer = false;
    // Each length is compared with the largest so far, which equals all earlier ones until the
    // first difference. Input lengths 80, 120, 80 give inLengthsDiffer = true and inLength = 120.
    for (int32_t k = 1; k < m.count; ++k) {
        const tagLAYOUT& l = m.entries[k].layout;
        if (l.inRecLength != page.inLength) page.inLengthsDiffer = true;
        if (l.outRecLength != page.outLength) page.outLengthsDiffer = true;
        page.inLength = std::max(page.inLength, static_cast<int>(l.inRecLength));
        page.outLength = std::max(page.outLength, static_cast<int>(l.outRecLength));
    }
    page.layoutCount = m.count;
    HVFreeMLayout(owner, &m);
    w.in.dataType = page.inDataType;
    w.out.dataType = page.outDataType;
    // The lists follow the data types just read: an XML side is offered neither EBCDIC nor
    // CodePage.
    w.in.codes = page.inDataType == HV_DTYPE_XML ? kXmlCodes : kGeneralCodes;
    w.out.codes = page.outDataType == HV_DTYPE_XML ? kXmlCodes : kGeneralCodes;
    return {};
}

unsigned char ConditionItemKind(char a) {
    switch (a) {
        case '5':
        case 'B':
        case 'L':
        case 'P':
        case 'S':
        case 'V':
        case 'Z':
            return 1;
        case 'C':
        case 'R':
        case 'X':
            return 0;
        case 'M':
            return 4;
        case 'N':
        case 'Y':
            return 3;
        default:
            return 2;
    }
}

// Each failure, and a dialog that does not return 1, gives back current itself, so the caller can
// store the result without testing it. Only after the last entry has been found is current freed
// and replaced.
HVCondList* HVRunConditionDialog(void*, void* owner, HVCondList* current, const char* baseFolder,
                                 const char* const* names, const unsigned char* kinds,
                                 int32_t count, const std::string& folder) {
    plat::Module library;
    // By its full path in the install folder, never from the current folder.
    if (!library.load("extractdlg.dll", folder.empty() ? plat::program_folder() : folder)) {
        HVMessageBox(nullptr, 11013, nullptr);
        return current;
    }
    using Init = int (*)(const HVCondList*);
    using Setup = int (*)(const char*, const char* const*, const unsigned char*, int32_t);
    using Run = int (*)(void*, void*);
    using Get = HVCondList* (*)();
    auto init = library.entry<Init>("InitializeExtractDataDialog");
    if (init == nullptr) return current;
    // The dialog gets its data in a fixed order: the existing conditions, then the items, then the
    // run itself. The result is fetched last.
    init(current);
    auto setup = library.entry<Setup>("SetupExtractDataDialog");
    if (setup == nullptr) return current;
    setup(baseFolder, names, kinds, count);
    auto run = library.entry<Run>("RunExtractDataDialog");
    if (run == nullptr || run(nullptr, owner) != 1) return current;
    auto get = library.entry<Get>("GetExtractDataDialog");
    if (get == nullptr) return current;
    HVCondListFree(current);
    // Copied before the library goes: nothing of its memory is kept.
    return HVCondListCopy(HVCondListCreate(), get());
}

void RunLayoutConditions(WizardData& w, void* owner, const std::string& folder) {
    const std::string& name = w.layout.fileName;
    tagMLAYOUT m{};
    if (name.empty() || !plat::file_exists(name) ||
        HVReadLayoutFile(owner, name.c_str(), &m) != 0) {
        HVFreeMLayout(owner, &m);
        HVMessageBox(owner, 10005, nullptr);
        return;
    }
    // The dialog takes the items of a single layout, so a file with several is refused before its
    // items are collected.
    if (m.count > 1) {
        HVFreeMLayout(owner, &m);
        HVMessageBox(owner, 11170, nullptr);
        return;
    }
    if (m.count < 1 || HVCheckMLayout(owner, &m, 0) != 0) {
        HVFreeMLayout(owner, &m);
        HVMessageBox(owner, 202, nullptr);
        return;
    }
    const tagLAYOUT& layout = m.entries[0].layout;
    std::vector<std::string> names;
    std::vector<unsigned char> kinds;
    for (int32_t i = 0; i < layout.itemCount; ++i) {
        // The name is copied because the layout is freed before the dialog runs.
        names.emplace_back(layout.items[i].name);
        kinds.push_back(ConditionItemKind(layout.items[i].in.attribute));
    }
    HVFreeMLayout(owner, &m);
    std::vector<const char*> pointers;
    // Pointers are taken only once names has its final size; a vector that grows moves its
    // strings, which can leave earlier c_str() pointers dangling.
    for (const std::string& n : names) pointers.push_back(n.c_str());
    // The old list may have been freed when the call returns, so no other copy of its pointer may
    // be used afterwards.
    w.layout.conds =
        HVRunConditionDialog(nullptr, owner, w.layout.conds, w.init.folder.c_str(), pointers.data(),
                             kinds.data(), static_cast<int32_t>(kinds.size()), folder);
}

std::string ProposedLayoutName(const std::string& library) {
    const size_t dot = library.rfind('.');
    const size_t slash = library.rfind('/');
    // A dot inside a folder name is no extension: "lib.v2/ORDER" becomes "lib.v2/ORDER.lay".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return library + ".lay";
    }
    return library.substr(0, dot) + ".lay";
}

void ApplyAnalyzedDataType(tagLAYOUT& layout, bool input, int dataType) {
    (input ? layout.inDataType : layout.outDataType) = dataType;
    // The type itself is stored in all cases; only CSV and XML go on to change the items.
    if (dataType != HV_DTYPE_CSV && dataType != HV_DTYPE_XML) return;
    for (int32_t i = 0; i < layout.itemCount; ++i) {
        tagLAYITEM& item = layout.items[i];
        // Items with a repetition count keep their attribute and lengths.
        if (item.repetitions != 0) continue;
        tagLAYATTR& side = input ? item.in : item.out;
        // strchr also finds the terminating zero of its string, so an attribute of 0 has to be
        // excluded separately.
        if (std::strchr("XNMCRY", side.attribute) != nullptr && side.attribute != 0) {
            side.attribute = 'M';
            if (dataType == HV_DTYPE_CSV) side.quote = 1;
        } else if (std::strchr("ZPB5VDSL", side.attribute) != nullptr && side.attribute != 0) {
            side.attribute = 'V';
            if (side.sign != 0) side.sign = 1;
        }
        // Applies to items of every attribute reached here, also those that match neither list. A
        // 'Z' item with 7 digits and 2 decimals becomes 'V' with 0 and 0.
        side.length = side.digits = side.decimals = 0;
    }
}

int WriteAnalyzedLayout(void* owner, const tagLAYOUT& layout, const std::string& fileName) {
    // The one entry a multi-layout starts with takes the layout: nothing
    // else may go into the file, or it would hold an empty second layout.
    tagMLAYOUT m{};
    // The chain stops at the first failing step. The index and the check work on the entry filled
    // just before, and a layout that fails the check never reaches the writer.
    const bool written = HVInitMLayout(owner, &m) == 0 &&
                         LayoutToMultiLayout(owner, &m, &layout, 0) == 0 &&
                         HVIndexMLayout(owner, &m) == 0 && HVCheckMLayout(owner, &m, 1) == 0 &&
                         HVWriteLayoutFile(owner, fileName.c_str(), &m) == 0;
    HVFreeMLayout(owner, &m);
    return written ? 0 : -1;
}

}  // namespace recshift
