// xmlevents FILE|URL: parses FILE (or the document at an "http:" or "ftp:" URL) and prints
// one event a line. The external DTD subset and external entities are read relative to
// FILE. Exit status: 0 well-formed, 1 the parser reported an error, 2 FILE cannot be read.
#include <strings.h>

#include <cstdio>
#include <new>
#include <string>

#include "event_printer.h"
#include "markscan/netstreams.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {

bool isUrl(const char* arg) {
    return strncasecmp(arg, "http:", 5) == 0 || strncasecmp(arg, "ftp:", 4) == 0;
}

// The argument as it may be shown: a URL without the account and password it carries.
// The command line is UTF-8, so a URL naming "Dätä" is read and shown as such.
std::string shown(const char* arg) {
    if (!isUrl(arg)) return arg;
    const std::u16string wide = plat::to_utf16(arg, plat::kCpUtf8);
    RAVAZ::CVovidString url(RAVAZ::g_pETC_MemMngMalloc, wide.data(), wide.size());
    RAVAZ::CVovidString display = RAVAZ::urlForDisplay(url);
    return plat::from_utf16(std::u16string_view(display.getBuffer(), display.length()),
                            plat::kCpUtf8);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xmlevents FILE|URL\n");
        return 2;
    }
    const bool url = isUrl(argv[1]);
    if (!url) {
        plat::File probe;  // a folder or a missing or locked file cannot be opened for reading
        if (!probe.open_read(argv[1])) {
            std::fprintf(stderr, "xmlevents: cannot read %s\n", argv[1]);
            return 2;
        }
        probe.close();
    }
    RAVAZ::XmlEventRecorder recorder;
    bool ok = false;
    try {
        ok = url ? recorder.parseUrl(argv[1]) : recorder.parseFile(argv[1]);
    } catch (const RAVAZ::CQnDOMException& e) {
        std::fprintf(stderr, "xmlevents: %s: error 0x%04X\n", shown(argv[1]).c_str(), e.WCode());
        return url ? 2 : 1;
    } catch (const std::bad_alloc&) {
        // The events of a document too large to hold (0x1102: out of memory).
        std::fprintf(stderr, "xmlevents: %s: error 0x1102\n", shown(argv[1]).c_str());
        return 1;
    }
    std::fputs(recorder.text().c_str(), stdout);
    if (!ok) {
        std::fprintf(stderr, "xmlevents: %s: error 0x%04X at line %d, column %d\n",
                     shown(argv[1]).c_str(), recorder.errorCode(), recorder.errorLine(),
                     recorder.errorColumn());
        return 1;
    }
    return 0;
}
