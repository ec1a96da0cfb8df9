// Fuzz target of the engine's XML input (the XML input library and the DOM
// server below it): the input bytes are the XML file, converted through a
// fixed layout (elements, an attribute of the record, a repeated group) to
// CSV lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "conv_run.h"
#include "platform/module.h"

namespace {

std::string In(const std::string& name, const std::string& tag = "") {
    return "ITEM=0;" + name + ",M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,," + tag + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The DOM server, registered in the process's own registry store.
    static plat::Module server;
    convfuzz::Folder();
    if (!server.load(convfuzz::BinFolder() + "/domcom2.so")) {
        std::fprintf(stderr, "conv_xml_input: %s\n", server.error_text().c_str());
        std::exit(1);
    }
    if (server.entry<std::int32_t (*)()>("DllRegisterServer")() != 0) {
        std::fprintf(stderr, "conv_xml_input: the DOM server cannot be registered\n");
        std::exit(1);
    }
    convfuzz::Put("xml.lay",
                  "LAYOUT-VER=7\r\nLAYOUT-NAME=ORDERS\r\nRECORD-NAME=ORDER\r\nIN-DTYPE=XML\r\n"
                  "OUT-DTYPE=CSV\r\nIN-RECLENG=0\r\nOUT-RECLENG=0\r\nLAYOUT-COUNT=1\r\n"
                  "MLAYOUT-NAME=ONE\r\nCOMP-CONDITION=NONE\r\nCOMP-MIN=\r\nCOMP-MAX=\r\n"
                  "MIN-RECLENG=0\r\nMOUT-RECLENG=0\r\nITEM-COUNT=5\r\n" +
                      In("ID") + In("KIND", "A") + "ITEM=0;G;2,,,,,,\r\n" +
                      "ITEM=1;V,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,\r\n" + In("NAME"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    convfuzz::Put("in.dat", data, size);
    HVConvInfo job{};
    convfuzz::PrepareJob(&job, convfuzz::Path("xml.lay").c_str());
    job.in.dataType = HV_DTYPE_XML;
    job.out.dataType = HV_DTYPE_CSV;
    job.out.recordAttr = 1;
    job.out.delimiter = HV_RDLM_LF;
    job.out.csvSeparator = ',';
    convfuzz::Run(&job);
    return 0;
}
