// XML data files for the conversion engine: the layout's items found in a DOM
// document of the version 2 automation server, one record at a time.
#include "convxml/convxml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "domcom2.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/layout.h"
#include "platform/codepage.h"
#include "platform/com/registration.h"
#include "platform/com/variant.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace {

using namespace plat;
using namespace domcom2;

// Above this many values per record the layout is refused (-35): the
// repetitions multiply, and a record array must stay a sane size.
constexpr int64_t kMaxEntries = 4'000'000;

// One row of the layout item table: the record, then every item.
struct LayoutEntry {
    int32_t level;
    char name[XML_NAME_SIZE];
    int32_t groupItems;  // carried, not used
    int32_t occurs;
    int32_t kind;
    std::u16string wideName;  // name in UTF-16, as the document's names are compared
};

// One step of the element path, with the node it found (looked up once).
struct PathStep {
    std::string name;
    std::u16string wideName;
    int32_t occurrence;
    int32_t kind;
    int32_t level;
    bool resolved;
    ComPtr<IQnNode> node;
};

// A failure of the DOM server while a record is walked.
struct DomFailure {};

struct State {
    bool includeUnmapped = false;
    bool wide = false;
    bool haveTable = false;
    std::vector<LayoutEntry> table;
    std::string recordName;
    ComPtr<IQnDOMManager> manager;
    ComPtr<IQnDocument> document;
    ComPtr<IQnElement> root;
    // The places of the record elements among the root's children, in order
    // (an object of a record is asked for while its record is read).
    std::vector<LONG> records;
    ComPtr<IQnNodeList> rootChildren;
    File data;
    bool recordIsRoot = false;
    int32_t recordNo = 0;
    int32_t entries = 0;
    int32_t entryIndex = 0;
    XmlItemValue* handedOut = nullptr;
    std::vector<std::vector<XmlUnconvertedChar>> unconverted;  // per entry of the handed-out array
    std::vector<std::vector<XmlUnconvertedChar>> mapped;       // the same
    std::vector<PathStep> path;
    // Per element of the record, the place among its children of the child
    // an item was found at last, or a text an unmapped item took (an
    // unmapped item's text is the element's own text that follows it).
    std::vector<std::pair<IQnNode*, size_t>> lastChild;
    // Entities the document declares with their text in it (no system id):
    // a reference to any other entity is to a file, which is never read.
    std::vector<std::u16string> internalEntities;
    // The references to such entities met in the record last filled, by
    // name, each once.
    std::vector<std::u16string> unreadEntities;
    bool comStarted = false;
};

// Never destroyed: the COM objects it may still hold at exit belong to a
// server that can be gone by then.
State& S() {
    static State* state = new State;
    return *state;
}

// COM for the thread that loads the library.
__attribute__((constructor)) void Attach() {
    const HRESULT hr = CoInitialize(nullptr);
    S().comStarted = hr == S_OK || hr == S_FALSE;
}
__attribute__((destructor)) void Detach() {
    if (S().comStarted) CoUninitialize();
}

void Check(HRESULT hr) {
    if (FAILED(hr)) throw DomFailure{};
}

void CopyName(char* to, const char* from) {
    size_t n = 0;
    while (n + 1 < XML_NAME_SIZE && from[n] != '\0') ++n;
    std::memcpy(to, from, n);
    std::memset(to + n, 0, XML_NAME_SIZE - n);
}

// The code of an open failure: base + offset by the system error.
int OpenFailure(int diskFull) {
    switch (last_error()) {
        case kErrorDiskFull:
            return diskFull;
        case kErrorAccessDenied:
            return diskFull - 1;
        case kErrorFileNotFound:
            return diskFull - 2;
        case kErrorPathNotFound:
        case kErrorInvalidName:
            return diskFull - 3;
        case kErrorTooManyOpenFiles:
            return diskFull - 4;
        case kErrorGenFailure:
            return diskFull - 5;
        case kErrorSharingViolation:
        case kErrorLockViolation:
            return diskFull - 6;
        default:
            return diskFull - 7;
    }
}

// Opens path for reading while no other of our programs writes it.
bool OpenExclusive(File* file, const char* path) {
    return file->open(path, Access::kRead, Share::kDenyWrite, Disposition::kOpenExisting);
}

std::u16string Text(BSTR b) {
    return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

struct Bstr {
    BSTR b = nullptr;
    ~Bstr() { SysFreeString(b); }
    BSTR* out() {
        SysFreeString(b);
        b = nullptr;
        return &b;
    }
};

// The name of a node into name (its buffer reused).
void ReadName(IQnNode* node, std::u16string* name) {
    Bstr text;
    Check(node->get_nodeName(text.out()));
    name->assign(text.b ? text.b : u"", text.b ? SysStringLen(text.b) : 0);
}

// The longest value the engine takes is 65,534 bytes, and every UTF-16 unit
// but the halves of a surrogate pair gives at least one byte: no value needs
// more of a text than this many units, whatever the document holds.
constexpr LONG kValueUnits = 2 * 65534;

// The node after node among its parent's children (null after the last).
ComPtr<IQnNode> NextSibling(IQnNode* node) {
    ComPtr<IQnNode> next;
    Check(node->get_nextSibling(next.Put()));
    return next;
}

ComPtr<IQnNode> FirstChild(IQnNode* node) {
    ComPtr<IQnNode> first;
    Check(node->get_firstChild(first.Put()));
    return first;
}

// Appends the data of a text node to text, up to kValueUnits units in all.
void AppendValue(IQnNode* textNode, std::u16string* text) {
    ComVariant value;
    Check(textNode->get_nodeValue(&value));
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        const size_t room = static_cast<size_t>(kValueUnits) - text->size();
        text->append(value.bstrVal, std::min<size_t>(SysStringLen(value.bstrVal), room));
    }
}

// A reference the document's loader left without content: to an entity of
// another file (its text is not read) or to one the document does not
// declare (it may live in an external DTD subset, which is not read either).
// Kept by name for the record, unless it is a declared internal entity whose
// text is empty.
void NoteEntityWithoutText(IQnNode* reference) {
    State& s = S();
    std::u16string name;
    ReadName(reference, &name);
    if (std::binary_search(s.internalEntities.begin(), s.internalEntities.end(), name)) return;
    if (std::find(s.unreadEntities.begin(), s.unreadEntities.end(), name) == s.unreadEntities.end())
        s.unreadEntities.push_back(std::move(name));
}

// Appends the concatenated data of the text nodes below node, in document
// order, to text, until it holds kValueUnits units.
void AppendText(IQnNode* node, std::u16string* out) {
    std::u16string& text = *out;
    if (static_cast<LONG>(text.size()) >= kValueUnits) return;
    // Where the walk goes on at each enclosing level (null: that level ends).
    std::vector<ComPtr<IQnNode>> resume;
    ComPtr<IQnNode> child = FirstChild(node);
    for (;;) {
        if (!child) {
            if (resume.empty()) break;
            child = std::move(resume.back());
            resume.pop_back();
            continue;
        }
        EnumNodeType type{};
        Check(child->get_nodeType(&type));
        if (type == TEXT_NODE) {
            AppendValue(child.Get(), &text);
            if (static_cast<LONG>(text.size()) >= kValueUnits) break;
        } else if (type == ELEMENT_NODE || type == ENTITY_REFERENCE_NODE) {
            ComPtr<IQnNode> first = FirstChild(child.Get());
            if (!first && type == ENTITY_REFERENCE_NODE) NoteEntityWithoutText(child.Get());
            resume.push_back(NextSibling(child.Get()));
            child = std::move(first);
            continue;
        }
        child = NextSibling(child.Get());
    }
}

// The concatenated data of the text nodes below node, in document order, up
// to kValueUnits units, in a buffer kept from one value to the next.
const std::u16string& NodeText(IQnNode* node) {
    static std::u16string* text = new std::u16string;
    text->clear();
    AppendText(node, text);
    return *text;
}

// The children of one element by name, read once while the element stays the
// parent of the lookups (the items of a record or group ask it in turn): the
// children in document order, and their places sorted by name (equal
// names in document order). The entries and their name buffers are kept from
// one element to the next, so a record's lookups allocate nothing new.
//
// The text of the parent, when read as a group's value (GroupText), keeps
// where each child's own text lies in it, so that the values of the group's
// items are not read from the document a second time.
struct ChildEntry {
    std::u16string name;
    ComPtr<IQnNode> node;
    EnumNodeType type{};
    bool spanKnown = false;  // [textBegin, textEnd) of the parent's text is its text
    size_t textBegin = 0;
    size_t textEnd = 0;
};

struct ChildIndex {
    IQnNode* parent = nullptr;  // parentRef's object
    ComPtr<IQnNode> parentRef;
    std::vector<ChildEntry> entries;  // only [0, used) belong to the parent
    size_t used = 0;
    std::vector<uint32_t> byName;  // places in entries, sorted by (name, place)
    size_t lastFound = 0;          // the place Child found last
    bool textRead = false;         // text holds the parent's text
    std::u16string text;
};

ChildIndex& Children() {
    static ChildIndex* index = new ChildIndex;
    return *index;
}

void ForgetChildren() {
    ChildIndex& index = Children();
    for (size_t i = 0; i < index.used; ++i) index.entries[i].node.Reset();
    index.used = 0;
    index.byName.clear();
    index.textRead = false;
    index.parentRef.Reset();
    index.parent = nullptr;
}

void IndexChildren(IQnNode* parent) {
    ChildIndex& index = Children();
    ForgetChildren();
    for (ComPtr<IQnNode> child = FirstChild(parent); child;) {
        ComPtr<IQnNode> next = NextSibling(child.Get());
        if (index.used == index.entries.size()) index.entries.emplace_back();
        ChildEntry& entry = index.entries[index.used++];
        ReadName(child.Get(), &entry.name);
        Check(child->get_nodeType(&entry.type));
        entry.spanKnown = false;
        entry.node = std::move(child);
        child = std::move(next);
    }
    index.byName.resize(index.used);
    for (size_t i = 0; i < index.used; ++i) index.byName[i] = static_cast<uint32_t>(i);
    const auto& entries = index.entries;
    std::stable_sort(index.byName.begin(), index.byName.end(),
                     [&](uint32_t a, uint32_t b) { return entries[a].name < entries[b].name; });
    index.parentRef = ComPtr<IQnNode>(parent);
    index.parent = parent;
}

// The child of parent named name, number `wanted` (from 1) among those.
IQnNode* Child(IQnNode* parent, const std::u16string& name, int32_t wanted) {
    ChildIndex& index = Children();
    if (index.parent != parent) IndexChildren(parent);
    const auto& entries = index.entries;
    const auto first = std::lower_bound(
        index.byName.begin(), index.byName.end(), name,
        [&](uint32_t place, const std::u16string& key) { return entries[place].name < key; });
    if (wanted < 1 || index.byName.end() - first < wanted) return nullptr;
    const uint32_t place = first[wanted - 1];
    if (entries[place].name != name) return nullptr;
    index.lastFound = place;
    return entries[place].node.Get();
}

// The text of an element whose children the items below it look up (a record
// or group): NodeText's value, read child by child through the index, which
// keeps where each child's text lies in it.
std::u16string_view GroupText(IQnNode* node) {
    ChildIndex& index = Children();
    if (index.parent != node) IndexChildren(node);
    std::u16string& text = index.text;
    text.clear();
    for (size_t i = 0; i < index.used; ++i) {
        ChildEntry& entry = index.entries[i];
        entry.textBegin = text.size();
        if (entry.type == TEXT_NODE) {
            AppendValue(entry.node.Get(), &text);
        } else if (entry.type == ELEMENT_NODE || entry.type == ENTITY_REFERENCE_NODE) {
            AppendText(entry.node.Get(), &text);
        }
        // At the limit the text stops, and so does what is known of the spans.
        if (static_cast<LONG>(text.size()) >= kValueUnits) break;
        entry.textEnd = text.size();
        entry.spanKnown = true;
    }
    index.textRead = true;
    return text;
}

// The text of an element item: its span of the group text when it is the
// child the last lookup found, else read from the document.
std::u16string_view ItemText(IQnNode* node) {
    const ChildIndex& index = Children();
    if (index.textRead && index.lastFound < index.used) {
        const ChildEntry& entry = index.entries[index.lastFound];
        if (entry.node.Get() == node && entry.spanKnown)
            return std::u16string_view(index.text)
                .substr(entry.textBegin, entry.textEnd - entry.textBegin);
    }
    return NodeText(node);
}

// The place noted for parent's children (SIZE_MAX: none yet).
size_t ChildPlace(IQnNode* parent) {
    for (const auto& [node, place] : S().lastChild)
        if (node == parent) return place;
    return SIZE_MAX;
}

void NoteChildPlace(IQnNode* parent, size_t place) {
    for (auto& [node, noted] : S().lastChild) {
        if (node == parent) {
            noted = place;
            return;
        }
    }
    S().lastChild.emplace_back(parent, place);
}

// A node newly on the path starts with no place noted (an earlier node of
// the record may have had its address).
void ForgetChildPlace(IQnNode* parent) {
    auto& places = S().lastChild;
    std::erase_if(places, [&](const auto& entry) { return entry.first == parent; });
}

// The node the element path leads to (null when a step finds nothing); the
// path stops before an attribute step. The path's steps hold it.
IQnNode* CurrentNode() {
    State& s = S();
    IQnNode* node = s.root.Get();
    for (size_t i = 0; i < s.path.size(); ++i) {
        PathStep& step = s.path[i];
        if (step.kind == XML_KIND_ATTRIBUTE) break;
        if (!step.resolved) {
            const bool byRecord = i == 0 && !s.recordIsRoot;
            const int32_t wanted =
                byRecord ? s.recordNo : (step.occurrence == 0 ? 1 : step.occurrence);
            if (byRecord && step.name == s.recordName) {
                step.node.Reset();
                if (wanted >= 1 && static_cast<size_t>(wanted) <= s.records.size())
                    Check(s.rootChildren->item(s.records[static_cast<size_t>(wanted) - 1],
                                               step.node.Put()));
            } else {
                step.node = ComPtr<IQnNode>(node ? Child(node, step.wideName, wanted) : nullptr);
                if (step.node) NoteChildPlace(node, Children().lastFound);
            }
            if (step.node) ForgetChildPlace(step.node.Get());
            step.resolved = true;
        }
        node = step.node.Get();
        if (!node) return nullptr;
    }
    return node;
}

void PopTo(int32_t level) {
    auto& path = S().path;
    while (!path.empty() && path.back().level >= level) path.pop_back();
}

void Push(const LayoutEntry& e, int32_t occurrence) {
    PopTo(e.level);
    S().path.push_back(PathStep{e.name, e.wideName, occurrence, e.kind, e.level, false, {}});
}

void FreeValue(XmlItemValue* v) {
    std::free(v->value);
    v->value = nullptr;
}

// The characters that strict Shift_JIS decoders give for CP932's
// "～", "－", "￠", "￡", "￢" and "∥": read as those characters.
char16_t Cp932Form(char16_t c) {
    switch (c) {
        case u'\u301C':
            return u'\uFF5E';
        case u'\u2212':
            return u'\uFF0D';
        case u'\u00A2':
            return u'\uFFE0';
        case u'\u00A3':
            return u'\uFFE1';
        case u'\u00AC':
            return u'\uFFE2';
        case u'\u2016':
            return u'\u2225';
        default:
            return c;
    }
}

// The UTF-8 bytes of one character (one UTF-16 unit or a surrogate pair).
int Utf8Of(std::u16string_view unit, uint8_t* out) {
    uint32_t c = unit[0];
    if (unit.size() == 2) c = 0x10000 + ((c - 0xD800) << 10) + (unit[1] - 0xDC00);
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | c >> 6);
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | c >> 12);
        out[1] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<uint8_t>(0xF0 | c >> 18);
    out[1] = static_cast<uint8_t>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

// Text in the system code page; the characters it cannot hold (each written
// as "?") go to unconverted, those it holds as another character (the forms
// above: ¢ as ￠) to mapped, each with its place and the document's bytes.
std::string ToCodePage(std::u16string_view original, std::vector<XmlUnconvertedChar>* unconverted,
                       std::vector<XmlUnconvertedChar>* mapped) {
    // Most texts have none of those characters: no copy for them.
    std::u16string forms;
    std::u16string_view text = original;
    if (std::any_of(original.begin(), original.end(),
                    [](char16_t c) { return Cp932Form(c) != c; })) {
        forms = std::u16string(original);
        for (char16_t& c : forms) c = Cp932Form(c);
        text = forms;
    }
    bool substituted = false;
    std::string bytes = from_utf16(text, kCpAcp, &substituted);
    if (!substituted && forms.empty()) return bytes;
    // Rare: find them character by character.
    bytes.clear();
    int32_t source = 0;  // UTF-8 bytes of the characters before
    for (size_t at = 0; at < text.size();) {
        size_t n = 1;
        if (text[at] >= 0xD800 && text[at] < 0xDC00 && at + 1 < text.size() &&
            text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000)
            n = 2;
        bool bad = false;
        const std::string one = from_utf16(text.substr(at, n), kCpAcp, &bad);
        XmlUnconvertedChar c{};
        c.byteCount = Utf8Of(original.substr(at, n), c.bytes);
        if (bad || text[at] != original[at]) {
            c.offset = static_cast<int32_t>(bytes.size());
            c.sourceOffset = source;
            (bad ? unconverted : mapped)->push_back(c);
        }
        source += c.byteCount;
        bytes += one;
        at += n;
    }
    return bytes;
}

// Character index of entry's list in lists (one list per entry of the
// handed-out array); 0, or -1 when there is no such character.
int CharacterOf(const std::vector<std::vector<XmlUnconvertedChar>>& lists,
                const XmlItemValue* records, int32_t entry, int32_t index,
                XmlUnconvertedChar* character) {
    if (records == nullptr || records != S().handedOut || entry < 0 || index < 0 ||
        character == nullptr || static_cast<size_t>(entry) >= lists.size())
        return -1;
    const auto& list = lists[static_cast<size_t>(entry)];
    if (static_cast<size_t>(index) >= list.size()) return -1;
    *character = list[static_cast<size_t>(index)];
    return 0;
}

// Stores text as the entry's value (status 0, the given kind), or no value
// (status 2) when the text is empty.
void SetValue(XmlItemValue* v, std::u16string_view text, int32_t kind, bool wide) {
    FreeValue(v);
    if (text.empty()) {
        v->status = XML_VALUE_EMPTY;
        v->valueKind = -1;
        return;
    }
    std::string bytes;
    std::vector<XmlUnconvertedChar> unconverted;
    std::vector<XmlUnconvertedChar> mapped;
    if (wide) {
        bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    } else {
        bytes = ToCodePage(text, &unconverted, &mapped);
    }
    State& s = S();
    if (s.handedOut != nullptr && v >= s.handedOut && v < s.handedOut + s.entries) {
        s.unconverted[static_cast<size_t>(v - s.handedOut)] = std::move(unconverted);
        s.mapped[static_cast<size_t>(v - s.handedOut)] = std::move(mapped);
    }
    v->value = static_cast<char*>(std::calloc(bytes.size() + 1, 1));
    if (v->value == nullptr) throw std::bad_alloc();
    std::memcpy(v->value, bytes.data(), bytes.size());
    v->length = static_cast<int32_t>(bytes.size());
    v->status = XML_VALUE_PRESENT;
    v->valueKind = kind;
}

std::u16string Attribute(IQnNode* node, const std::u16string& wide) {
    ComPtr<IQnElement> element;
    if (FAILED(node->QueryInterface(IID_IQnElement, element.PutVoid())) || !element) return {};
    Bstr attrName;
    attrName.b = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    ComVariant value;
    Check(element->getAttribute(attrName.b, &value));
    return value.vt == VT_BSTR ? Text(value.bstrVal) : std::u16string();
}

// The next entry of the record being filled; null once the array is full
// (the walk and the count agree, so that does not happen).
XmlItemValue* NextEntry(XmlItemValue* records, const LayoutEntry& e) {
    State& s = S();
    if (s.entryIndex >= s.entries) return nullptr;
    XmlItemValue* v = &records[s.entryIndex++];
    CopyName(v->name, e.name);
    v->occurs = e.occurs;
    return v;
}

bool IsElement(const LayoutEntry& e) {
    return e.kind == XML_KIND_ELEMENT || e.kind == XML_KIND_EMPTY;
}

// The end of the items below table[k].
size_t GroupEnd(size_t k) {
    const auto& t = S().table;
    size_t j = k + 1;
    while (j < t.size() && t[j].level > t[k].level) ++j;
    return j;
}

// The value entry of an element item (or group occurrence) at the path's end;
// group: items below it follow in the table.
void ElementValue(XmlItemValue* records, const LayoutEntry& e, bool group) {
    IQnNode* node = CurrentNode();
    XmlItemValue* v = NextEntry(records, e);
    if (v == nullptr || !node) return;
    if (e.kind == XML_KIND_EMPTY) {
        v->status = XML_VALUE_EMPTY;
        v->valueKind = 2;
    } else {
        SetValue(v, group ? GroupText(node) : ItemText(node), 0, S().wide);
    }
}

// Whether items below table[k] follow it.
bool HasItemsBelow(size_t k) {
    const auto& t = S().table;
    return k + 1 < t.size() && t[k + 1].level > t[k].level;
}

// The value entry of an item that is not an element.
void OtherValue(XmlItemValue* records, const LayoutEntry& e) {
    State& s = S();
    PopTo(e.level);
    if (e.kind == XML_KIND_NONE) {
        if (s.includeUnmapped) NextEntry(records, e);
        return;
    }
    // The attribute belongs to the element enclosing the item.
    IQnNode* node = CurrentNode();
    XmlItemValue* v = NextEntry(records, e);
    if (v != nullptr && node) SetValue(v, Attribute(node, e.wideName), 1, s.wide);
}

// The entry of an unmapped item (N) that is no repetition line: the text the
// enclosing element holds itself (not in a child element) right after the
// child element of the item before it (or at its start), which is where
// XML output writes the item's value. Only whitespace there gives no value;
// two such items in a row find one text, which the first takes.
void UnmappedValue(XmlItemValue* records, const LayoutEntry& e) {
    State& s = S();
    PopTo(e.level);
    if (!s.includeUnmapped) return;
    IQnNode* node = CurrentNode();
    XmlItemValue* v = NextEntry(records, e);
    if (v == nullptr || !node) return;
    ChildIndex& index = Children();
    if (index.parent != node) IndexChildren(node);
    const size_t after = ChildPlace(node);
    size_t k = after == SIZE_MAX ? 0 : after + 1;
    std::u16string text;
    for (; k < index.used && index.entries[k].type != ELEMENT_NODE; ++k) {
        const ChildEntry& entry = index.entries[k];
        if (entry.type == TEXT_NODE) {
            AppendValue(entry.node.Get(), &text);
        } else if (entry.type == ENTITY_REFERENCE_NODE) {
            AppendText(entry.node.Get(), &text);
        }
    }
    if (k > 0) NoteChildPlace(node, k - 1);
    if (text.find_first_not_of(u" \t\r\n") == std::u16string::npos) return;
    SetValue(v, text, 0, s.wide);
}

// Fills the entries of table[from, to). `nth` (from 0) is the occurrence of
// these items among the like-named children of their element: the items of
// a repetition line without an element of its own (N) repeat inside the
// enclosing element, and their n-th occurrence is the n-th such child.
void Walk(XmlItemValue* records, size_t from, size_t to, int32_t nth) {
    State& s = S();
    for (size_t k = from; k < to;) {
        const LayoutEntry& e = s.table[k];
        if (e.occurs < 1 || (k == 0 && !s.recordIsRoot)) {
            if (e.kind == XML_KIND_NONE && k > 0) {
                UnmappedValue(records, e);
            } else if (e.kind == XML_KIND_NONE || e.kind == XML_KIND_ATTRIBUTE) {
                OtherValue(records, e);
            } else {
                Push(e, nth == 0 ? 0 : nth + 1);
                ElementValue(records, e, HasItemsBelow(k));
            }
            ++k;
            continue;
        }
        // A repetition line and its items.
        const size_t end = std::min(GroupEnd(k), to);
        if (IsElement(e)) {
            for (int32_t n = 1; n <= e.occurs; ++n) {
                const int32_t occurrence = nth * e.occurs + n;
                Push(e, e.occurs == 1 && nth == 0 ? 0 : occurrence);
                ElementValue(records, e, HasItemsBelow(k));
                Walk(records, k + 1, end, 0);
            }
        } else {
            OtherValue(records, e);
            for (int32_t n = 0; n < e.occurs; ++n) Walk(records, k + 1, end, nth * e.occurs + n);
        }
        k = end;
    }
}

// The number of entries the walk gives for table[from, to).
int64_t CountEntries(size_t from, size_t to) {
    const State& s = S();
    int64_t total = 0;
    for (size_t k = from; k < to && total <= kMaxEntries;) {
        const LayoutEntry& e = s.table[k];
        if (e.occurs < 1 || (k == 0 && !s.recordIsRoot)) {
            if (e.kind != XML_KIND_NONE || s.includeUnmapped) ++total;
            ++k;
            continue;
        }
        const size_t end = std::min(GroupEnd(k), to);
        const int64_t inner = std::min(CountEntries(k + 1, end), kMaxEntries);
        if (IsElement(e)) {
            total += int64_t{e.occurs} * (1 + inner);
        } else {
            total += (e.kind != XML_KIND_NONE || s.includeUnmapped ? 1 : 0) + e.occurs * inner;
        }
        k = end;
    }
    return total;
}

void ResetEntries(XmlItemValue* records) {
    State& s = S();
    s.unconverted.assign(static_cast<size_t>(s.entries), {});
    s.mapped.assign(static_cast<size_t>(s.entries), {});
    s.unreadEntities.clear();
    for (int32_t i = 0; i < s.entries; ++i) {
        XmlItemValue* v = &records[i];
        FreeValue(v);
        std::memset(v->name, 0, sizeof v->name);
        v->occurs = 0;
        v->status = XML_VALUE_NOT_FOUND;
        v->valueKind = -1;
        v->length = 0;
    }
    s.entryIndex = 0;
}

void ReleaseDocument() {
    State& s = S();
    ForgetChildren();
    s.path.clear();
    s.records.clear();
    s.rootChildren.Reset();
    s.root.Reset();
    s.document.Reset();
    s.manager.Reset();
    s.recordIsRoot = false;
    s.internalEntities.clear();
    s.unreadEntities.clear();
}

void FreeArray(XmlItemValue* records, int32_t count) {
    for (int32_t i = 0; i < count; ++i) FreeValue(&records[i]);
    std::free(records);
}

// False when node cannot be named name: texts, CDATA sections and comments
// are named "#text", "#cdata-section" and "#comment" (asked for only when
// name begins with "#").
bool MayBeNamed(IQnNode* node, const std::u16string& name) {
    if (!name.empty() && name[0] == u'#') return true;
    EnumNodeType type{};
    Check(node->get_nodeType(&type));
    return type != TEXT_NODE && type != CDATA_SECTION_NODE && type != COMMENT_NODE;
}

// The names of the entities the document declares with their text in it,
// sorted.
std::vector<std::u16string> InternalEntities(IQnDocument* document) {
    std::vector<std::u16string> names;
    ComPtr<IQnDocumentType> type;
    Check(document->get_doctype(type.Put()));
    if (!type) return names;
    ComPtr<IQnNamedNodeMap> entities;
    Check(type->get_entities(entities.Put()));
    LONG count = 0;
    if (entities) Check(entities->get_length(&count));
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IQnNode> node;
        Check(entities->item(i, node.Put()));
        ComPtr<IQnEntity> entity;
        if (!node || FAILED(node->QueryInterface(IID_IQnEntity, entity.PutVoid())) || !entity)
            continue;
        Bstr system;
        Check(entity->get_systemId(system.out()));
        if (system.b != nullptr && SysStringLen(system.b) > 0) continue;
        names.emplace_back();
        ReadName(node.Get(), &names.back());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Loads the file into a new document; 0 or the negative code. A data file is
// record data: no other file it names is read (external entities, an
// external DTD subset), whatever its DOCTYPE says.
int LoadDocument(const char* path, int32_t* encoding) {
    State& s = S();
    ComPtr<IQnDOMManager> manager;
    ComPtr<IQnDocument> document;
    if (FAILED(CoCreateInstance(CLSID_QnDOMManager, nullptr,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IID_IQnDOMManager, manager.PutVoid())) ||
        !manager || FAILED(OleRun(manager.Get())) ||
        FAILED(manager->createDocument(document.Put())) || !document)
        return -1;
    {
        File probe;
        if (!OpenExclusive(&probe, path)) return OpenFailure(-51);
    }
    try {
        VARIANT_BOOL ok = 0;
        Check(
            manager->SetLoadOption(document.Get(), ENUM_LOAD_VALIDATION, ENUM_VALIDATION_OFF, &ok));
        Check(manager->SetLoadOption(document.Get(), ENUM_LOAD_EXTFILE_EXPANSION,
                                     ENUM_EXTFILE_EXPANSION_NOTHING, &ok));
        // The path is the file system's bytes, which the XML library holds as
        // the characters of their UTF-8 form: never the CP932 text conversion,
        // which turns a folder named "データ dir" into one that does not exist.
        ComVariant source;
        const std::u16string wide = to_utf16(path, kCpUtf8);
        source.vt = VT_BSTR;
        source.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        ok = 0;
        Check(manager->LoadFile(document.Get(), source, &ok));
        if (ok == 0) return -61;
        EnumXmlEncodingType type = ENUM_ENC_UNKNOWN;
        Check(manager->get_XmlEncodingType(document.Get(), &type));
        *encoding = static_cast<int32_t>(type);
        ComPtr<IQnElement> root;
        Check(document->get_documentElement(root.Put()));
        if (!root) return -61;
        s.internalEntities = InternalEntities(document.Get());
        s.manager = std::move(manager);
        s.document = std::move(document);
        s.root = std::move(root);
    } catch (const DomFailure&) {
        return -61;
    }
    return 0;
}

}  // namespace

extern "C" {

int InitXmlIO(int includeUnmapped, int wideText) {
    State& s = S();
    s.includeUnmapped = includeUnmapped != 0;
    s.wide = wideText != 0;
    s.entries = 0;
    return includeUnmapped;
}

int ReadLayoutFile(const char* path) {
    State& s = S();
    if (s.haveTable) return -22;
    if (path == nullptr) return -27;
    {
        File probe;
        if (!OpenExclusive(&probe, path)) return OpenFailure(-24);
    }
    tagMLAYOUT ml{};
    HVInitMLayout(nullptr, &ml);
    if (HVReadLayoutFile(nullptr, path, &ml) != 0 || HVCheckMLayout(nullptr, &ml, 0) != 0) {
        HVFreeMLayout(nullptr, &ml);
        return -37;
    }
    if (ml.count < 1 || ml.entries[0].layout.inDataType != HV_DTYPE_XML) {
        HVFreeMLayout(nullptr, &ml);
        return -38;
    }
    const tagLAYOUT& layout = ml.entries[0].layout;
    try {
        std::vector<LayoutEntry> table;
        table.reserve(static_cast<size_t>(layout.itemCount) + 1);
        LayoutEntry record{};
        CopyName(record.name, layout.recordName);
        record.wideName = to_utf16(record.name);
        record.occurs = 1;
        table.push_back(record);
        for (int32_t k = 0; k < layout.itemCount; ++k) {
            const tagLAYITEM& item = layout.items[k];
            LayoutEntry e{};
            e.level = item.level + 1;
            char name[HV_NAME_SIZE + 1] = {};
            std::memcpy(name, item.name, HV_NAME_SIZE);
            CopyName(e.name, name);
            e.wideName = to_utf16(e.name);
            e.groupItems = item.groupItems;
            e.occurs = item.repetitions;
            // An unnamed repetition line (one elementary item repeated) has
            // no element of its own, as the conversion writes it.
            const bool untagged = item.xmlTag == 'N' || (name[0] == '\0' && item.repetitions > 0);
            e.kind = item.xmlTag == 'A'   ? XML_KIND_ATTRIBUTE
                     : item.xmlTag == 'E' ? XML_KIND_EMPTY
                     : untagged           ? XML_KIND_NONE
                                          : XML_KIND_ELEMENT;
            table.push_back(e);
        }
        s.table = std::move(table);
        s.recordName = record.name;
    } catch (const std::bad_alloc&) {
        HVFreeMLayout(nullptr, &ml);
        return -32;
    }
    HVFreeMLayout(nullptr, &ml);
    s.haveTable = true;
    return 0;
}

int OpenXML(const char* path, int32_t* encoding, XmlItemValue** records, int32_t* count) {
    State& s = S();
    if (records == nullptr || *records != nullptr || s.handedOut != nullptr) return -23;
    if (path == nullptr || encoding == nullptr || count == nullptr) return -36;
    ReleaseDocument();
    const int loaded = LoadDocument(path, encoding);
    if (loaded != 0) {
        ReleaseDocument();
        return loaded;
    }
    XmlItemValue* array = nullptr;
    int result = 0;
    try {
        ComPtr<IQnNodeList> children;
        Check(s.root->get_childNodes(children.Put()));
        LONG childCount = 0;
        if (children) Check(children->get_length(&childCount));
        if (childCount < 1) {
            result = -60;
        } else {
            const int64_t entries = s.haveTable ? CountEntries(0, s.table.size()) : 0;
            if (entries < 1 || entries > kMaxEntries) {
                result = -35;
            } else if ((array = static_cast<XmlItemValue*>(
                            std::calloc(static_cast<size_t>(entries), sizeof *array))) == nullptr) {
                result = -36;
            } else {
                s.entries = static_cast<int32_t>(entries);
                Bstr tag;
                Check(s.root->get_tagName(tag.out()));
                const std::u16string recordName = to_utf16(s.recordName);
                if (Text(tag.b) != recordName) {
                    std::u16string name;
                    for (LONG i = 0; i < childCount; ++i) {
                        ComPtr<IQnNode> child;
                        Check(children->item(i, child.Put()));
                        if (!child || !MayBeNamed(child.Get(), recordName)) continue;
                        ReadName(child.Get(), &name);
                        if (name == recordName) s.records.push_back(i);
                    }
                    s.rootChildren = children;
                    if (s.records.empty()) result = -63;
                    result = result != 0 ? result : static_cast<int>(s.records.size());
                } else {
                    s.recordIsRoot = true;
                    s.table.erase(s.table.begin());
                    result = 1;
                }
            }
        }
    } catch (const DomFailure&) {
        result = -61;
    } catch (const std::bad_alloc&) {
        result = -36;
    }
    if (result > 0 && !OpenExclusive(&s.data, path)) result = OpenFailure(-51);
    if (result <= 0) {
        std::free(array);
        s.entries = 0;
        ReleaseDocument();
        return result;
    }
    *records = array;
    *count = s.entries;
    s.handedOut = array;
    return result;
}

int GetRecordTagData(XmlItemValue* records, int32_t recordNo) {
    State& s = S();
    if (records == nullptr || records != s.handedOut || !s.root) return -62;
    ResetEntries(records);
    s.recordNo = recordNo;
    s.path.clear();
    s.lastChild.clear();
    ForgetChildren();
    try {
        if (s.recordIsRoot && s.entries > 0) {
            LayoutEntry record{};
            CopyName(record.name, s.recordName.c_str());
            record.occurs = 1;
            XmlItemValue* v = NextEntry(records, record);
            SetValue(v, GroupText(s.root.Get()), 0, s.wide);
        }
        Walk(records, 0, s.table.size(), 0);
    } catch (const DomFailure&) {
        return -62;
    } catch (const std::bad_alloc&) {
        return -62;
    }
    return 0;
}

int GetTagData(XmlItemValue* result, const XmlPathEntry* path, int32_t pathCount, int32_t recordNo,
               int32_t kind) {
    State& s = S();
    if (result == nullptr || path == nullptr || pathCount < 1 || !s.root) return -99;
    if (kind != 0 && kind != 1) return -99;
    FreeValue(result);
    result->status = XML_VALUE_NOT_FOUND;
    result->valueKind = -1;
    result->length = 0;
    try {
        s.path.clear();
        const int32_t steps = kind == 1 ? pathCount - 1 : pathCount;
        for (int32_t i = 0; i < steps; ++i) {
            char name[XML_NAME_SIZE + 1] = {};
            std::memcpy(name, path[i].name, XML_NAME_SIZE);
            s.path.push_back(PathStep{
                name, to_utf16(name), path[i].occurrence, path[i].kind, path[i].level, false, {}});
        }
        s.recordNo = recordNo;
        ComPtr<IQnNode> node(CurrentNode());
        s.path.clear();
        if (!node) return -99;
        if (kind == 0) {
            SetValue(result, NodeText(node.Get()), 0, false);
            return result->status == XML_VALUE_PRESENT ? 0 : -99;
        }
        char attr[XML_NAME_SIZE + 1] = {};
        std::memcpy(attr, path[pathCount - 1].name, XML_NAME_SIZE);
        SetValue(result, Attribute(node.Get(), to_utf16(attr)), 1, false);
        return 0;
    } catch (const DomFailure&) {
        s.path.clear();
        return -99;
    } catch (const std::bad_alloc&) {
        s.path.clear();
        return -99;
    }
}

int FreeMemory(XmlItemValue* records) {
    State& s = S();
    s.table.clear();
    s.haveTable = false;
    s.recordName.clear();
    if (records != nullptr && records == s.handedOut) {
        FreeArray(records, s.entries);
        s.handedOut = nullptr;
    }
    s.unconverted.clear();
    s.mapped.clear();
    s.entries = 0;
    ReleaseDocument();
    return 0;
}

int32_t GetUnconvertedChars(const XmlItemValue* records, int32_t entry, int32_t* offsets,
                            int32_t max) {
    const State& s = S();
    if (records == nullptr || records != s.handedOut || entry < 0 ||
        static_cast<size_t>(entry) >= s.unconverted.size())
        return 0;
    const auto& list = s.unconverted[static_cast<size_t>(entry)];
    for (size_t k = 0; offsets != nullptr && k < list.size() && k < static_cast<size_t>(max); ++k)
        offsets[k] = list[k].offset;
    return static_cast<int32_t>(list.size());
}

int GetUnconvertedChar(const XmlItemValue* records, int32_t entry, int32_t index,
                       XmlUnconvertedChar* character) {
    return CharacterOf(S().unconverted, records, entry, index, character);
}

int GetMappedChar(const XmlItemValue* records, int32_t entry, int32_t index,
                  XmlUnconvertedChar* character) {
    return CharacterOf(S().mapped, records, entry, index, character);
}

int GetUnreadEntity(int32_t index, char* name, int32_t size) try {
    const State& s = S();
    if (index < 0 || static_cast<size_t>(index) >= s.unreadEntities.size() || name == nullptr ||
        size < 1)
        return -1;
    const std::string text = from_utf16(s.unreadEntities[static_cast<size_t>(index)]);
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size) - 1);
    // Never half a double-byte character at the cut.
    size_t whole = 0;
    while (whole < n) {
        const size_t next = char_next(text, whole);
        if (next > n) break;
        whole = next;
    }
    std::memcpy(name, text.data(), whole);
    name[whole] = '\0';
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int CloseXML() {
    S().data.close();
    return 0;
}

}  // extern "C"
