// XML data input: the records of an XML file through the XML input library
// (convxml), and the value of each visited item.
//
// The library is loaded by name on the first XML input rather than linked:
// with it the dynamic loader would map and relocate it and the COM layer it
// needs in every run, which most runs (and every usage text) do without.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "convxml/convxml.h"
#include "hvcommon/message.h"
#include "platform/module.h"
#include "platform/syserror.h"
#include "run.h"

namespace convcore {

namespace {

struct XmlInput {
    XmlItemValue* records = nullptr;
    int32_t entries = 0;
    int32_t recordCount = 0;
    int32_t next = 0;            // records read so far
    bool open = false;           // OpenXML succeeded: CloseXML and FreeMemory follow
    std::vector<int32_t> visit;  // entry of each visited item, in walk order
    std::vector<char> kinds;     // XML mark of each entry's item
};

XmlInput& Xml() {
    static XmlInput state;
    return state;
}

// The entry points of the XML input library; bound once and kept for the
// process (the library holds its state once per process).
struct XmlLibrary {
    decltype(&::InitXmlIO) InitXmlIO = nullptr;
    decltype(&::ReadLayoutFile) ReadLayoutFile = nullptr;
    decltype(&::OpenXML) OpenXML = nullptr;
    decltype(&::GetRecordTagData) GetRecordTagData = nullptr;
    decltype(&::GetUnconvertedChar) GetUnconvertedChar = nullptr;
    decltype(&::GetMappedChar) GetMappedChar = nullptr;
    decltype(&::GetUnreadEntity) GetUnreadEntity = nullptr;
    decltype(&::CloseXML) CloseXML = nullptr;
    decltype(&::FreeMemory) FreeMemory = nullptr;
};

XmlLibrary& Lib() {
    static XmlLibrary library;
    return library;
}

template <typename F>
bool Bind(plat::ModuleHandle module, const char* name, F* entry) {
    *entry = reinterpret_cast<F>(plat::module_symbol(module, name));
    return *entry != nullptr;
}

// Loads and binds the library unless that is done; shows message 3 with the
// error and the library's name and returns false when it cannot be.
bool LoadXmlLibrary(void* owner) {
    XmlLibrary& lib = Lib();
    if (lib.FreeMemory != nullptr) return true;
    const char* const file = "convxml.so";
    plat::ModuleHandle module = plat::load_module(file, EngineFolder());
    XmlLibrary bound;
    if (module != nullptr && !(Bind(module, "InitXmlIO", &bound.InitXmlIO) &&
                               Bind(module, "ReadLayoutFile", &bound.ReadLayoutFile) &&
                               Bind(module, "OpenXML", &bound.OpenXML) &&
                               Bind(module, "GetRecordTagData", &bound.GetRecordTagData) &&
                               Bind(module, "GetUnconvertedChar", &bound.GetUnconvertedChar) &&
                               Bind(module, "GetMappedChar", &bound.GetMappedChar) &&
                               Bind(module, "GetUnreadEntity", &bound.GetUnreadEntity) &&
                               Bind(module, "CloseXML", &bound.CloseXML) &&
                               Bind(module, "FreeMemory", &bound.FreeMemory))) {
        const uint32_t error = plat::last_error();
        plat::free_module(module);
        plat::set_last_error(error);
        module = nullptr;
    }
    if (module == nullptr) {
        char text[400];
        std::snprintf(text, sizeof text, "LoadLibrary error:%ld\nFileName:%s",
                      static_cast<long>(plat::last_error()), file);
        HVMessageBox(owner, 3, text);
        return false;
    }
    lib = bound;
    return true;
}

// The library's entries of items [from, to), in the order the item walk
// visits the items. A repetition line that is an element (no XML mark, or E,
// and a name) has an entry per occurrence, each followed by the entries of its items; any
// other repetition line (N) has one entry, and its items' entries follow once
// per occurrence. Items that are not repetition lines have one entry each.
void MapEntries(const tagLAYOUT& l, int32_t from, int32_t to, XmlInput* x) {
    for (int32_t k = from; k < to;) {
        const tagLAYITEM& item = l.items[k];
        int32_t end = k + 1;
        while (end < to && l.items[end].level > item.level) ++end;
        if (item.repetitions > 0) {
            // A line without a name is written without an element, as N.
            const bool element = (item.xmlTag == 0 || item.xmlTag == 'E') && item.name[0] != '\0';
            auto line = [&] { x->kinds.push_back(item.xmlTag); };
            if (!element) line();
            for (int32_t n = 0; n < item.repetitions; ++n) {
                if (element) line();
                MapEntries(l, k + 1, end, x);
            }
            k = end;
            continue;
        }
        x->visit.push_back(static_cast<int32_t>(x->kinds.size()));
        x->kinds.push_back(item.xmlTag);
        ++k;
    }
}

}  // namespace

int OpenXmlInput(HVConvInfo* job, const std::string& layoutPath, const std::string& dataPath) {
    XmlInput& x = Xml();
    x = XmlInput{};
    if (!LoadXmlLibrary(job->owner)) return -1;
    char text[160];
    Lib().InitXmlIO(1, 0);
    int r = Lib().ReadLayoutFile(layoutPath.c_str());
    if (r < 0) {
        std::snprintf(text, sizeof text, "Call : %s, Error : %ld", "ReadLayoutFile", long{r});
        HVMessageBox(job->owner, 1001, text);
        Lib().FreeMemory(nullptr);
        return -1;
    }
    int32_t encoding = 0;
    r = Lib().OpenXML(dataPath.c_str(), &encoding, &x.records, &x.entries);
    if (r < 0) {
        std::snprintf(text, sizeof text, "Call : %s, Error : %ld", "OpenXML", long{r});
        HVMessageBox(job->owner, 1002, text);
        Lib().FreeMemory(nullptr);
        return -1;
    }
    x.open = true;
    x.recordCount = r;
    x.kinds.push_back(0);  // the record
    if (job->mlayout.count > 0) {
        const tagLAYOUT& l = job->mlayout.entries[0].layout;
        MapEntries(l, 0, l.itemCount, &x);
    }
    return 0;
}

// The references of the record just read to entities whose text was not
// read (a data file's external entities never are): each is a record error,
// so that the error file names it and the run does not end as clean.
int RecordUnreadEntities(HVConvInfo* job, HVRunWork* work) {
    char name[XML_NAME_SIZE * 4];
    for (int32_t k = 0; Lib().GetUnreadEntity(k, name, sizeof name) == 0; ++k) {
        const uint32_t place = static_cast<uint32_t>(work->entityNames.size());
        work->entityNames.emplace_back(name);
        const uint8_t code[4] = {static_cast<uint8_t>(place), static_cast<uint8_t>(place >> 8),
                                 static_cast<uint8_t>(place >> 16),
                                 static_cast<uint8_t>(place >> 24)};
        if (RecordError(job, work, kErrEntity, 0, 0, code, 4) != 0) return -1;
    }
    return 0;
}

int ReadXmlRecord(HVConvInfo* job, int64_t* consumed) {
    XmlInput& x = Xml();
    if (x.next >= x.recordCount) return 1;
    if (Lib().GetRecordTagData(x.records, ++x.next) < 0) {
        HVMessageBox(job->owner, 3, "Call : GetRecordTagData");
        return -1;
    }
    for (int32_t i = 0; i < x.entries; ++i) *consumed += x.records[i].length;
    // An unmapped item's value is the text its element holds itself there
    // (the library reads it), so every value stays with its own item.
    return 0;
}

void XmlItemBytes(int32_t visit, const uint8_t** data, int32_t* length) {
    const XmlInput& x = Xml();
    *data = nullptr;
    *length = 0;
    if (visit < 0 || static_cast<size_t>(visit) >= x.visit.size()) return;
    const int32_t entry = x.visit[static_cast<size_t>(visit)];
    if (entry >= x.entries || x.records[entry].value == nullptr) return;
    *data = reinterpret_cast<const uint8_t*>(x.records[entry].value);
    *length = x.records[entry].length;
}

namespace {

// The characters of a visited item's value that one of the library's lists
// (GetUnconvertedChar, GetMappedChar) names, appended to list.
void XmlItemList(int32_t visit, decltype(&::GetUnconvertedChar) get,
                 std::vector<HVXmlBadChar>* list) {
    const XmlInput& x = Xml();
    if (visit < 0 || static_cast<size_t>(visit) >= x.visit.size()) return;
    const int32_t at = x.visit[static_cast<size_t>(visit)];
    if (at >= x.entries || x.records[at].value == nullptr) return;
    XmlUnconvertedChar c{};
    for (int32_t k = 0; get(x.records, at, k, &c) == 0; ++k) {
        HVXmlBadChar bad{};
        bad.offset = c.offset;
        bad.position = c.sourceOffset + 1;
        bad.byteCount = std::clamp<int32_t>(c.byteCount, 1, 4);
        std::memcpy(bad.bytes, c.bytes, sizeof bad.bytes);
        list->push_back(bad);
    }
}

}  // namespace

std::vector<HVXmlBadChar> XmlItemUnconverted(int32_t visit) {
    std::vector<HVXmlBadChar> list;
    XmlItemList(visit, Lib().GetUnconvertedChar, &list);
    return list;
}

std::vector<HVXmlBadChar> XmlItemPlaces(int32_t visit) {
    std::vector<HVXmlBadChar> list;
    XmlItemList(visit, Lib().GetUnconvertedChar, &list);
    XmlItemList(visit, Lib().GetMappedChar, &list);
    std::sort(list.begin(), list.end(),
              [](const HVXmlBadChar& a, const HVXmlBadChar& b) { return a.offset < b.offset; });
    return list;
}

bool XmlItemByName(const char* name, const uint8_t** data, int32_t* length) {
    const XmlInput& x = Xml();
    for (int32_t i = 0; i < x.entries; ++i) {
        if (std::strncmp(x.records[i].name, name, XML_NAME_SIZE) != 0) continue;
        *data = reinterpret_cast<const uint8_t*>(x.records[i].value);
        *length = x.records[i].value ? x.records[i].length : 0;
        return true;
    }
    return false;
}

void CloseXmlInput() {
    XmlInput& x = Xml();
    if (!x.open) return;
    Lib().CloseXML();
    Lib().FreeMemory(x.records);
    x = XmlInput{};
}

}  // namespace convcore
