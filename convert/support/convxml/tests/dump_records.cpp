// Prints every value of every record of an XML file, read through convxml
// with a layout, for the reference check against Python's minidom:
//   convxml_dump <registry folder> <layout file> <xml file>
// One line per value: record, name, status, kind, value bytes in hex.
#include <cstdio>
#include <string>

#include "convxml/convxml.h"
#include "platform/com/hresult.h"
#include "platform/module.h"
#include "platform/registry.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: convxml_dump <registry folder> <layout> <xml>\n");
        return 2;
    }
    plat::registry_set_folder(argv[1]);
    plat::Module server;
    if (!server.load(plat::program_folder() + "/domcom2.so")) return 2;
    using EntryFn = plat::HRESULT (*)();
    if (server.entry<EntryFn>("DllRegisterServer")() != plat::S_OK) return 2;
    InitXmlIO(1, 0);
    int r = ReadLayoutFile(argv[2]);
    if (r != 0) {
        std::printf("ReadLayoutFile %d\n", r);
        return 1;
    }
    XmlItemValue* records = nullptr;
    int32_t encoding = 0;
    int32_t count = 0;
    const int n = OpenXML(argv[3], &encoding, &records, &count);
    if (n < 0) {
        std::printf("OpenXML %d\n", n);
        FreeMemory(nullptr);
        return 1;
    }
    std::printf("encoding %d\n", encoding);
    for (int rec = 1; rec <= n; ++rec) {
        if ((r = GetRecordTagData(records, rec)) != 0) {
            std::printf("GetRecordTagData %d\n", r);
            break;
        }
        for (int32_t i = 0; i < count; ++i) {
            const XmlItemValue& v = records[i];
            std::printf("%d\t%s\t%d\t%d\t", rec, v.name, v.status, v.valueKind);
            for (int32_t k = 0; k < v.length; ++k)
                std::printf("%02x", static_cast<unsigned char>(v.value[k]));
            std::printf("\n");
        }
    }
    CloseXML();
    FreeMemory(records);
    return r == 0 ? 0 : 1;
}
