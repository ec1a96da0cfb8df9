/*
 * Turns the first struct of a C header into a layout by running the analyzer twice and walking
 * both member lists in step. HVCanalyze allocates the items, reads the options, and calls RunPass
 * for the input and then the output side; HVCSetLay merges the results, with ItemWriter appending
 * items and AddFiller covering padding. The member lists live in the object between the passes and
 * the merge, and Release frees them on success and failure alike. Offsets and running totals count
 * from 0, positions in the layout from 1.
 */
#include <cstring>
#include <string>

#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "platform/registry.h"
#include "structlay/structlay.h"

namespace {

// GetRegStrOption stores these before it reads anything, so they remain wherever a value is
// missing or out of range.
constexpr int32_t kDefaultIntegerSize = 0;
constexpr int32_t kDefaultAlignmentSize = 3;

// One stored value: false when the key or the value is missing. The status
// comes apart from the value, so that any stored number (0xFFFFFFFF too) is
// a value, out of range at worst.
bool ReadDword(const std::string& key, const char* name, uint32_t* value) {
    plat::RegKey handle;
    if (plat::reg_open_key(plat::RegRoot::CurrentUser, key, plat::RegAccess::Read, handle) !=
        plat::kRegSuccess)
        return false;
    return plat::reg_get_dword(handle, name, *value) == plat::kRegSuccess;
}

// Reads one side's values; false when its key or a value is missing. A value
// out of its range keeps the default.
bool ReadSide(const char* side, _tagSTRUCTOPTIONREC* rec) {
    const std::string key = std::string(HV_CLIB_OPTION_KEY) + side;
    uint32_t integerSize = 0;
    if (!ReadDword(key, "IntegerSize", &integerSize)) return false;
    if (integerSize <= 1) rec->IntegerSize = static_cast<int32_t>(integerSize);
    uint32_t alignment = 0;
    // An IntegerSize already stored stays in rec even if AlignmentSize turns out to be missing.
    if (!ReadDword(key, "AlignmentSize", &alignment)) return false;
    if (alignment <= 4) rec->AlignmentSize = static_cast<int32_t>(alignment);
    return true;
}

// A pointer is 'L' whatever it points to, and a type other than char, short or long becomes 'C';
// both raise *noConversion. The flag is not cleared here, so the caller starts it at 0.
char Attribute(const _tagMEMBER& m, int32_t* noConversion) {
    if (m.PointerLevel > 0) {
        *noConversion = 1;
        return 'L';
    }
    switch (m.Type) {
        case CSTRUCT_TYPE_CHAR:
            return 'C';
        case CSTRUCT_TYPE_SHORT:
            return 'S';
        case CSTRUCT_TYPE_LONG:
            return 'L';
    }
    *noConversion = 1;
    return 'C';
}

bool IsString(const _tagMEMBER& m) {
    return m.Type == CSTRUCT_TYPE_CHAR && m.PointerLevel == 0;
}

// Repetition levels: the dimensions, less a string's own length.
int32_t RepetitionLevels(const _tagMEMBER& m) {
    // char names[2][10] has one level (2) and strings of 10; char code[5] has none; long
    // table[3][4] has two.
    if (IsString(m)) return m.DimCount > 1 ? m.DimCount - 1 : 0;
    return m.DimCount;
}

// Whether the two passes describe the same members (sizes may differ).
bool SameShape(const _tagMEMBER& a, const _tagMEMBER& b) {
    // Type itself is not compared: an int may be long in one pass and short in the other. What
    // must agree is whether the member is a string, as that decides the number of levels.
    if (std::strcmp(a.Name, b.Name) != 0 || a.PointerLevel != b.PointerLevel ||
        a.DimCount != b.DimCount || IsString(a) != IsString(b))
        return false;
    // Checked before the loop, which uses the count to index Dims.
    if (a.DimCount < 0 || a.DimCount > CSTRUCT_MAX_DIMS) return false;
    for (int32_t d = 0; d < a.DimCount; ++d)
        if (a.Dims[d] != b.Dims[d]) return false;
    return true;
}

// Appends items one at a time, refusing more than the array holds.
class ItemWriter {
  public:
    ItemWriter(void* owner, tagLAYOUT* layout) : owner_(owner), layout_(layout) {}
    tagLAYITEM* Add() {
        if (layout_->itemCount >= HV_MAX_ITEMS) {
            // full_ keeps message 606 to one showing per writer.
            if (!full_) HVMessageBox(owner_, 606, nullptr);
            full_ = true;
            return nullptr;
        }
        // The slot is reset, so fields the caller leaves alone, such as the repetitions of a
        // filler, hold their defaults.
        tagLAYITEM* it = &layout_->items[layout_->itemCount++];
        *it = tagLAYITEM{};
        return it;
    }

  private:
    void* owner_;
    tagLAYOUT* layout_;
    bool full_ = false;
};

// With running 1 and offset 4 the side gets 'C', length 3, position 2. A side without a gap still
// needs an entry, since the other side has one: '-', length 0.
void FillerSide(tagLAYATTR* side, int32_t offset, int32_t running) {
    if (offset != running) {
        side->attribute = 'C';
        side->length = offset - running;
    } else {
        side->attribute = '-';
        side->length = 0;
    }
    side->sign = 0;
    side->position = running + 1;
}

bool AddFiller(ItemWriter& w, int32_t inOffset, int32_t outOffset, int32_t* inRun,
               int32_t* outRun) {
    // One filler serves both sides, so it is added as soon as either has a gap.
    if (inOffset == *inRun && outOffset == *outRun) return true;
    tagLAYITEM* it = w.Add();
    if (!it) return false;
    it->level = 0;
    HVCopyText(it->name, sizeof it->name, "@DUMMY");
    it->noConversion = 1;
    FillerSide(&it->in, inOffset, *inRun);
    FillerSide(&it->out, outOffset, *outRun);
    *inRun = inOffset;
    *outRun = outOffset;
    return true;
}

}  // namespace

CHVCANA::CHVCANA(void* owner) : m_pOwner(owner) {}

CHVCANA::~CHVCANA() {
    Release();
}

CHVCANA* CHVCANA::CreateObject() {
    return new CHVCANA(nullptr);
}

int CHVCANA::HVCanaInstCheck() {
    char value[HV_MAX_PATH] = {};
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, HV_CLIB_INSTALL_KEY, "Install", value, sizeof value) <
        0)
        return -1;
    return std::strcmp(value, "YES") == 0 ? 0 : -1;
}

int CHVCANA::GetRegStrOption(_tagSTRUCTOPTION* option) {
    for (_tagSTRUCTOPTIONREC* rec : {option->In, option->Out}) {
        rec->IntegerSize = kDefaultIntegerSize;
        rec->AlignmentSize = kDefaultAlignmentSize;
    }
    // A missing IN value ends the reading here, and OUT then keeps its defaults.
    if (!ReadSide("IN", option->In)) return -1;
    if (!ReadSide("OUT", option->Out)) return -1;
    return 0;
}

void CHVCANA::Release() {
    if (m_pAnalyzer) {
        // The lists are freed through the analyzer, so this comes before it is terminated and
        // deleted. The pointers are nulled below because Release runs several times: before and
        // after an analysis and in the destructor.
        m_pAnalyzer->DeleteGroupList(m_pGroupList);
        m_pAnalyzer->DeleteMemberInfo(m_pInMember);
        m_pAnalyzer->DeleteMemberInfo(m_pOutMember);
        m_pAnalyzer->TerminateAnalyzer();
        delete m_pAnalyzer;
    }
    m_pAnalyzer = nullptr;
    m_pAnalyzeInfo = nullptr;
    m_pGroupList = nullptr;
    m_pInMember = nullptr;
    m_pOutMember = nullptr;
}

// Each analyzer step is followed by a check of ErrorCode. The early returns free nothing;
// HVCanalyze calls Release for them.
bool CHVCANA::RunPass(const char* headerFile, int pass, _tagSTRUCTOPTION* option,
                      _tagMEMBERINFO** members, bool* none) {
    CAnalyzeStructure* a = m_pAnalyzer;
    a->InitializeAnalyzer(headerFile, "", pass, 1);
    if (a->ErrorCode) return false;
    a->SetOption(option);
    if (a->ErrorCode) return false;
    m_pAnalyzeInfo = a->AnalyzeC();
    if (a->ErrorCode) return false;
    if (a->WarningCode) HVMessageBox(m_pOwner, 703, nullptr);
    m_pGroupList = a->GetGroupList(m_pAnalyzeInfo);
    if (a->ErrorCode) return false;
    if (!m_pGroupList) {
        *none = true;
        return true;
    }
    *members = a->GetMemberInfo(m_pAnalyzeInfo, m_pGroupList);
    if (a->ErrorCode || !*members) return false;
    a->DeleteGroupList(m_pGroupList);
    m_pGroupList = nullptr;
    // Ends this pass so that the same analyzer can be initialized for the next; *members is kept
    // for HVCSetLay.
    a->TerminateAnalyzer();
    m_pAnalyzeInfo = nullptr;
    return true;
}

int CHVCANA::HVCanalyze(tagLAYOUT* layout, const char* headerFile, tagREGIST_INF* settings) {
    if (settings) *HVGetProgramSettings() = *settings;
    layout->itemCount = 0;
    // Room for the full HV_MAX_ITEMS, the limit ItemWriter enforces. An array already in
    // layout->items is not freed, so the caller does that first.
    layout->items =
        static_cast<tagLAYITEM*>(HVGlobalAlloc(m_pOwner, sizeof(tagLAYITEM) * HV_MAX_ITEMS));
    if (!layout->items) {
        HVMessageBox(m_pOwner, 300, nullptr);
        return -1;
    }
    _tagSTRUCTOPTIONREC in{}, out{};
    _tagSTRUCTOPTION option{&in, &out};
    // The result is not tested: without registry keys the analysis runs on the defaults.
    GetRegStrOption(&option);

    Release();
    m_pAnalyzer = new CAnalyzeStructure(m_pOwner);
    bool none = false;
    // The second pass is skipped when the first finds no struct.
    if (!RunPass(headerFile, 0, &option, &m_pInMember, &none) ||
        (!none && !RunPass(headerFile, 1, &option, &m_pOutMember, &none))) {
        Release();
        HVMessageBox(m_pOwner, 702, nullptr);
        return -1;
    }
    const int result = none ? 0 : HVCSetLay(layout);
    Release();
    return result;
}

int CHVCANA::HVCSetLay(tagLAYOUT* layout) {
    const _tagMEMBERINFO* inInfo = m_pInMember;
    const _tagMEMBERINFO* outInfo = m_pOutMember;
    if (!inInfo || !outInfo) return 0;
    // Both passes read the same header; lists that differ cannot be merged.
    const _tagMEMBER* a = inInfo->First;
    const _tagMEMBER* b = outInfo->First;
    for (; a && b; a = a->Next, b = b->Next)
        if (!SameShape(*a, *b)) break;
    // A mismatch leaves both pointers set, and lists of unequal length leave one; both are null
    // just when every pair matched.
    if (a || b) {
        HVMessageBox(m_pOwner, 702, nullptr);
        return -1;
    }
    HVCopyText(layout->recordName, sizeof layout->recordName, inInfo->StructName);
    ItemWriter w(m_pOwner, layout);
    int32_t inRun = 0, outRun = 0;
    for (a = inInfo->First, b = outInfo->First; a; a = a->Next, b = b->Next) {
        if (!AddFiller(w, a->Offset, b->Offset, &inRun, &outRun)) return -1;
        const int32_t levels = RepetitionLevels(*a);
        std::string name = (a->PointerLevel > 0 ? "*" : "") + std::string(a->Name);
        if (name.size() > HV_NAME_SIZE - 1) name.resize(HV_NAME_SIZE - 1);
        // For long table[3][4] the loop writes levels 0 and 1 with repetitions 3 and 4, then level
        // 2 with length 4; product is 12 and the running totals grow by 48.
        int64_t product = 1;
        for (int32_t k = 0; k <= levels; ++k) {
            tagLAYITEM* it = w.Add();
            if (!it) return -1;
            it->level = static_cast<int16_t>(k);
            HVCopyText(it->name, sizeof it->name, name.c_str());
            int32_t copyIn = 0, copyOut = 0;
            it->in.attribute = Attribute(*a, &copyIn);
            it->out.attribute = Attribute(*b, &copyOut);
            // One side that cannot be converted marks the item for both.
            it->noConversion = copyIn || copyOut ? 1 : 0;
            it->in.sign = a->Sign == CSTRUCT_UNSIGNED ? 0 : 1;
            it->out.sign = b->Sign == CSTRUCT_UNSIGNED ? 0 : 1;
            it->in.position = a->Offset + 1;
            it->out.position = b->Offset + 1;
            if (k < levels) {
                it->repetitions = a->Dims[k];
                product *= a->Dims[k];
                continue;
            }
            const bool string = IsString(*a) && a->DimCount > 0;
            it->in.length = string ? a->Dims[a->DimCount - 1] : a->ElementSize;
            it->out.length = string ? b->Dims[b->DimCount - 1] : b->ElementSize;
            inRun = static_cast<int32_t>(inRun + it->in.length * product);
            outRun = static_cast<int32_t>(outRun + it->out.length * product);
        }
    }
    // The struct sizes act as a last offset, which gives trailing padding a filler: size 12 after
    // 10 bytes yields length 2.
    if (!AddFiller(w, inInfo->Size, outInfo->Size, &inRun, &outRun)) return -1;
    return 0;
}
