// xmlevents FILE: parses FILE and prints one event a line. The external DTD subset and
// external entities are read relative to FILE. Exit status: 0 well-formed, 1 the parser
// reported an error, 2 FILE cannot be read.
#include <cstdio>

#include "event_printer.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xmlevents FILE\n");
        return 2;
    }
    plat::File probe;  // a folder or a missing or locked file cannot be opened for reading
    if (!probe.open_read(argv[1])) {
        std::fprintf(stderr, "xmlevents: cannot read %s\n", argv[1]);
        return 2;
    }
    probe.close();
    RAVAZ::XmlEventRecorder recorder;
    bool ok = false;
    try {
        ok = recorder.parseFile(argv[1]);
    } catch (const RAVAZ::CQnDOMException& e) {
        std::fprintf(stderr, "xmlevents: error 0x%04X\n", e.WCode());
        return 1;
    }
    std::fputs(recorder.text().c_str(), stdout);
    if (!ok) {
        std::fprintf(stderr, "xmlevents: %s: error 0x%04X at line %d, column %d\n", argv[1],
                     recorder.errorCode(), recorder.errorLine(), recorder.errorColumn());
        return 1;
    }
    return 0;
}
