// Layouts from C structures: CHVCANA analyses the first struct of a C header
// twice with the C-structure analyzer, once with the input side's and once
// with the output side's integer size and packing (registry, current user,
// Software\Vantrel\ORVANE\KW-HALVEX_32\HVLAY\CLIB\IN and ...\OUT), and
// merges the two member lists into one layout: input positions and lengths
// from the first pass, output ones from the second, and "@DUMMY" filler
// items where alignment leaves padding on either side.
//
// HVCanalyze returns 0 when the analysis ran (a header without a struct
// gives a layout without items) and -1 after its message: 300 no memory,
// 606 more items than the layout holds (3000), 702 an analysis failure or
// member lists of the two passes that do not match; 703 reports an
// analyzer warning and the analysis goes on. The item array is allocated
// here with HVGlobalAlloc and belongs to the caller, also after a failure.
#pragma once

#include "cstructscan/cstructscan.h"
#include "hvcommon/layout.h"
#include "hvcommon/settings.h"

#define STRUCTLAY_API __attribute__((visibility("default")))

#define HV_CLIB_OPTION_KEY "Software\\Vantrel\\ORVANE\\KW-HALVEX_32\\HVLAY\\CLIB\\"
#define HV_CLIB_INSTALL_KEY "Software\\Vantrel\\ORVANE\\KW-HALVEX_32\\CLIB"

class STRUCTLAY_API CHVCANA {
  public:
    explicit CHVCANA(void* owner = nullptr);
    virtual ~CHVCANA();
    CHVCANA(const CHVCANA&) = delete;
    CHVCANA& operator=(const CHVCANA&) = delete;

    // Dynamic creation: a new object without an owner window.
    static CHVCANA* CreateObject();

    virtual int HVCanalyze(tagLAYOUT* layout, const char* headerFile, tagREGIST_INF* settings);
    // 0 when the C-structure option is installed ("Install" is "YES"), else -1.
    int HVCanaInstCheck();

  protected:
    // Defaults (IntegerSize 0, AlignmentSize 3) for both sides, then the
    // values of IN and OUT; -1 at the first missing key or value.
    int GetRegStrOption(_tagSTRUCTOPTION* option);
    // Builds the items from the two member lists; -1 after message 606 or 702.
    int HVCSetLay(tagLAYOUT* layout);

    void* m_pOwner;
    _tagANALYZEINFO* m_pAnalyzeInfo = nullptr;
    _tagGROUPLIST* m_pGroupList = nullptr;
    _tagMEMBERINFO* m_pInMember = nullptr;
    _tagMEMBERINFO* m_pOutMember = nullptr;
    CAnalyzeStructure* m_pAnalyzer = nullptr;

  private:
    // One pass; false after an error word. *none: the header holds no struct.
    __attribute__((visibility("hidden"))) bool RunPass(const char* headerFile, int pass,
                                                       _tagSTRUCTOPTION* option,
                                                       _tagMEMBERINFO** members, bool* none);
    __attribute__((visibility("hidden"))) void Release();
};
