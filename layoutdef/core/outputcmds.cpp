// The output commands of the view: COBOL copy text and the XML DTD of the
// layout the grid shows.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "convcore/engine.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/message.h"
#include "resstr.h"
#include "settings.h"
#include "textout.h"
#include "viewcore.h"

namespace hvl {

namespace {

constexpr const char* kCopyFilter =
    "Copy(*.cob;*.cbl;*.cpy)|*.cob;*.cbl;*.cpy|All files(*.*)|*.*||";
constexpr const char* kDtdFilter = "DTD(*.dtd)|*.dtd|All files(*.*)|*.*||";

std::string ReadFolder(const char* value) {
    char folder[261] = {};
    if (HVRegGetString(HV_HKEY_CURRENT_USER, kProgramKey, value, folder, sizeof folder) <= 0) {
        return {};
    }
    return folder;
}

// The wait cursor for the life of a scope.
class WaitCursor {
  public:
    explicit WaitCursor(CHVLDocHost& host) : host_(host) { host_.BeginWaitCursor(); }
    ~WaitCursor() { host_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    CHVLDocHost& host_;
};

}  // namespace

bool CHVLViewCore::CheckBeforeOutput() {
    const int index = ComboSelection();
    OnUpdate(1);
    doc_->LayoutToMultiLayout(Owner(), index);
    WaitCursor wait(doc_->Host());
    if (!doc_->SetClipFormat(static_cast<int16_t>(rows_.Count()))) return true;
    // In batch mode the check logs its faults and answers its questions Yes;
    // the engine's copy of the batch block follows the program's.
    HVBatchInfo* batch = HVGetBatchInfo();
    batch->batchFlag = 1;
    HVdll_SetBatch(batch);
    const int checked = HVCheckMLayout(Owner(), &doc_->MultiLayout(), 0);
    batch->batchFlag = 0;
    HVdll_SetBatch(batch);
    OnUpdate(0);
    HVFreeLayItems(Owner(), &doc_->WorkingLayout());
    if (checked != 0) {
        AppMessage(Owner(), IDS_LAYOUT_ERROR, plat::kMbOk);
        return false;
    }
    return true;
}

void CHVLViewCore::OnCreateCobolCopy() {
    if (rows_.Count() == 0) {
        AppMessage(Owner(), IDS_NO_ITEM_DEFINITION, plat::kMbOk);
        return;
    }
    if (!CheckBeforeOutput()) return;
    int side = 0;
    if (!AskCopySide(&side)) return;
    FileRequest request;
    request.open = false;
    request.filter = kCopyFilter;
    request.start = ReadFolder("CopyFolder");
    std::string path;
    if (!AskFile(request, &path)) return;

    const tagLAYOUT& layout = doc_->WorkingLayout();
    const std::string recordName(layout.recordName, strnlen(layout.recordName, HV_NAME_SIZE));
    // Columns of the chosen side: attribute, then sign, length, digits, decimals.
    const int attr = side == 0 ? COL_OUT_ATTR : COL_IN_ATTR;
    CobolCopyList list;
    for (int i = 0; i < rows_.Count(); ++i) {
        const CItemCellArray& row = rows_.Row(i);
        if (row.Text(attr) == "-") continue;
        auto number = [&row](int column) { return std::atol(row.Text(column).c_str()); };
        const long level = number(COL_LEVEL);
        const long repeat = number(COL_REPEAT);
        // Only a count of 2 or more repeats: a smaller one is an ordinary item.
        const int built =
            repeat > 1
                ? CHVLCommonInfo::SetCobolCopyRepeatAttInf(level, repeat, row.Text(COL_NAME), list)
                : CHVLCommonInfo::SetCobolCopyLayAttInf(
                      level, 0, row.Text(COL_NAME), row.Text(attr), row.Text(attr + 1),
                      number(attr + 3), number(attr + 4), number(attr + 5), list);
        if (built == 0) {
            AppMessage(Owner(), IDS_CANNOT_CREATE_COPY, plat::kMbOk);
            return;
        }
    }
    {
        WaitCursor wait(doc_->Host());
        if (WriteCobolCopy(Owner(), list, path, recordName) != 0) return;
    }
    const int format = side == 0 ? layout.outDataType : layout.inDataType;
    if (HVRegSetString(HV_HKEY_CURRENT_USER, kProgramKey, "CopyFolder",
                       CHVLCommonInfo::GetFilePath(path).c_str()) == 1 &&
        (format == HV_DTYPE_CSV || format == HV_DTYPE_XML)) {
        AppMessage(Owner(), format == HV_DTYPE_CSV ? IDS_MODEL_COPY_CSV : IDS_MODEL_COPY_XML,
                   plat::kMbOk);
    }
}

bool CHVLViewCore::CanCreateDtd() {
    const tagLAYOUT& layout = doc_->WorkingLayout();
    return layout.inDataType == HV_DTYPE_XML || layout.outDataType == HV_DTYPE_XML;
}

bool CHVLViewCore::CheckTags(const std::string& recordName) {
    bool askNoName = false;
    const int count = rows_.Count();
    for (int i = 0; i < count; ++i) {
        const CItemCellArray& row = rows_.Row(i);
        const std::string& level = row.Text(COL_LEVEL);
        const std::string& tag = row.Text(COL_TAG);
        if (!tag.empty() && tag != "A" && tag != "E" && tag != "N") {
            AppMessage(Owner(), IDS_TAG_ERROR, plat::kMbOk);
            return false;
        }
        if (level == "0" && tag == "A" && recordName.empty()) {
            AppMessage(Owner(), IDS_TAG_NEEDS_RECORD, plat::kMbOk);
            return false;
        }
        // A repetition line without a name has no element of its own (its
        // items repeat in the enclosing element), so it needs none.
        if (row.Text(COL_NAME).empty() && (tag.empty() || tag == "E") &&
            row.Text(COL_REPEAT).empty())
            askNoName = true;
        const std::string next = i + 1 < count ? rows_.Row(i + 1).Text(COL_LEVEL) : "0";
        const bool group = next > level;
        const bool fits = tag.empty() || tag == "N" || (group ? tag == "E" : tag == "A");
        bool owned = true;
        if (tag == "A" && i > 0) {
            // The owner: the innermost group around the row that has an
            // element (a group tagged N or without a name has none), else the
            // record. The DTD names it in the ATTLIST and the engine writes
            // the attribute in its start tag; without one there is none.
            owned = !recordName.empty();
            long within = std::atol(level.c_str());
            for (int j = i - 1; j >= 0 && !owned && within > 0; --j) {
                const CItemCellArray& above = rows_.Row(j);
                const long aboveLevel = std::atol(above.Text(COL_LEVEL).c_str());
                if (aboveLevel >= within) continue;
                within = aboveLevel;
                const std::string& aboveTag = above.Text(COL_TAG);
                owned = (aboveTag.empty() || aboveTag == "E") && !above.Text(COL_NAME).empty();
            }
        }
        if (!fits || !owned) {
            AppMessage(Owner(), IDS_TAG_ERROR, plat::kMbOk);
            return false;
        }
    }
    return !askNoName || AppMessage(Owner(), IDS_TAG_NO_NAME, plat::kMbOkCancel) != plat::kIdCancel;
}

namespace {

// The content of one element in the shape the conversion engine writes and
// reads: an item is an element of its name; each occurrence of a repetition
// line is an element of the line's name holding that occurrence's items; a
// group or item tagged N, and a repetition line without a name, has no
// element (its items stand in the enclosing element, its text is the
// enclosing element's text); attributes go to the nearest enclosing element.
struct DtdContent {
    std::vector<std::string> particles;  // in order, with "+" for repetitions
    std::vector<std::string> names;      // every element that may appear
    bool text = false;                   // text of its own (an N item)
};

// The content of the entries after `at` one level deeper than `level`.
DtdContent ContentOf(const std::vector<XmlTagDtdRecord*>& entries, const std::vector<int>& repeats,
                     std::size_t at, long level) {
    DtdContent content;
    for (std::size_t k = at + 1; k < entries.size() && entries[k]->level > level; ++k) {
        const XmlTagDtdRecord& c = *entries[k];
        if (c.level != level + 1 || c.tag == "A") continue;
        const std::string more = repeats[k] >= 2 ? "+" : "";
        if (c.kind == 2) {
            if (c.tag == "N") {
                content.text = true;
            } else {
                content.particles.push_back(c.element);
                content.names.push_back(c.element);
            }
        } else if (c.tag == "N" || c.element.empty()) {
            DtdContent inner = ContentOf(entries, repeats, k, c.level);
            content.text = content.text || inner.text;
            content.names.insert(content.names.end(), inner.names.begin(), inner.names.end());
            if (inner.particles.empty()) continue;
            std::string list;
            for (const std::string& p : inner.particles) list += (list.empty() ? "" : ",") + p;
            content.particles.push_back("(" + list + ")" + more);
        } else {
            content.particles.push_back(c.element + more);
            content.names.push_back(c.element);
        }
    }
    return content;
}

// The child list of a DTD text record for that content: the particles, or
// for content with text "#PCDATA" and every element name once (mixed).
std::vector<std::string> ChildList(const DtdContent& content) {
    if (!content.text) return content.particles;
    std::vector<std::string> list{"#PCDATA"};
    for (const std::string& name : content.names) {
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
    return list;
}

}  // namespace

void CHVLViewCore::BuildXmlTags(const std::string& recordName) {
    xmlTags_.clear();
    const int offset = recordName.empty() ? 0 : 1;
    auto add = [this](XmlTagDtdRecord entry) {
        try {
            xmlTags_.push_back(std::make_unique<XmlTagDtdRecord>(std::move(entry)));
        } catch (const std::bad_alloc&) {
            AppMessage(Owner(), IDS_NO_MEMORY);
            FocusGrid();
        }
    };
    // The root element of the output file: the layout name, or the name the
    // engine gives a layout without one.
    const tagLAYOUT& layout = doc_->WorkingLayout();
    std::string root(layout.layoutName, strnlen(layout.layoutName, HV_NAME_SIZE));
    if (root.empty()) root = "ADD-ROOTTAG1";
    add({0, 0, -1, root, "", "", {}});
    if (!recordName.empty()) add({0, 0, 0, recordName, "", "", {}});
    const int count = rows_.Count();
    std::vector<int> repeats;  // of each entry after the root
    if (!recordName.empty()) repeats.push_back(0);
    std::vector<std::pair<long, std::string>> elements;  // enclosing elements by level
    if (!recordName.empty()) elements.emplace_back(0, recordName);
    for (int i = 0; i < count; ++i) {
        const CItemCellArray& row = rows_.Row(i);
        const std::string& level = row.Text(COL_LEVEL);
        const std::string& tag = row.Text(COL_TAG);
        const std::string next = i + 1 < count ? rows_.Row(i + 1).Text(COL_LEVEL)
                                 : count == 1  ? ""
                                               : level;
        XmlTagDtdRecord entry;
        entry.kind = !row.Text(COL_REPEAT).empty() ? 1 : next > level ? 0 : 2;
        entry.leaf = entry.kind == 2;
        entry.tag = tag;
        entry.level = std::atol(level.c_str()) + offset;
        while (!elements.empty() && elements.back().first >= entry.level) elements.pop_back();
        if (tag == "A") {
            // The attribute of the nearest enclosing element.
            entry.attribute = row.Text(COL_NAME);
            entry.element = elements.empty() ? recordName : elements.back().second;
        } else {
            entry.element = row.Text(COL_NAME);
            if (entry.kind != 2 && tag != "N" && !entry.element.empty())
                elements.emplace_back(entry.level, entry.element);
        }
        repeats.push_back(std::atoi(row.Text(COL_REPEAT).c_str()));
        add(std::move(entry));
    }
    if (xmlTags_.size() != repeats.size() + 1) return;  // memory ran out: no child lists
    std::vector<XmlTagDtdRecord*> entries;
    for (auto it = std::next(xmlTags_.begin()); it != xmlTags_.end(); ++it)
        entries.push_back(it->get());
    // The root holds the records; without a record name, the items of each.
    XmlTagDtdRecord& top = *xmlTags_.front();
    if (!recordName.empty()) {
        top.children.push_back(recordName + "*");
    } else {
        std::vector<XmlTagDtdRecord*> all{&top};
        all.insert(all.end(), entries.begin(), entries.end());
        std::vector<int> reps{0};
        reps.insert(reps.end(), repeats.begin(), repeats.end());
        DtdContent content = ContentOf(all, reps, 0, -1);
        std::vector<std::string> list = ChildList(content);
        if (!list.empty() && list.front() != "#PCDATA") {
            std::string seq;
            for (const std::string& p : list) seq += (seq.empty() ? "" : ",") + p;
            list = {"(" + seq + ")*"};
        }
        top.children = list;
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        XmlTagDtdRecord* entry = entries[k];
        if (entry->kind == 2) continue;
        entry->children = ChildList(ContentOf(entries, repeats, k, entry->level));
    }
}

void CHVLViewCore::OnCreateDtd() {
    if (rows_.Count() == 0) {
        AppMessage(Owner(), IDS_NO_ITEM_DEFINITION, plat::kMbOk);
        return;
    }
    if (!CheckBeforeOutput()) return;
    const tagLAYOUT& layout = doc_->WorkingLayout();
    const std::string recordName(layout.recordName, strnlen(layout.recordName, HV_NAME_SIZE));
    if (!CheckTags(recordName)) return;
    BuildXmlTags(recordName);

    FileRequest request;
    request.open = false;
    request.filter = kDtdFilter;
    request.start = ReadFolder("DtdFolder");
    std::string path;
    if (!AskFile(request, &path)) return;
    XmlTagDtdList records;
    for (const auto& entry : xmlTags_) {
        if (entry->leaf == 1 && entry->tag == "N") continue;
        if (entry->leaf != 1 && entry->tag != "A" && entry->element.empty() && entry->level >= 0)
            continue;  // a repetition line without a name: no element
        if (CHVLCommonInfo::SetXmlTagDtdListInf(entry->kind, entry->leaf, entry->level,
                                                entry->element, entry->attribute, entry->tag,
                                                &entry->children, records) == 0) {
            // A DTD without some of its declarations is not written.
            AppMessage(Owner(), IDS_NO_MEMORY);
            return;
        }
    }
    WaitCursor wait(doc_->Host());
    if (WriteDtd(Owner(), records, path) == 0) {
        HVRegSetString(HV_HKEY_CURRENT_USER, kProgramKey, "DtdFolder",
                       CHVLCommonInfo::GetFilePath(path).c_str());
    }
}

}  // namespace hvl
