// Fuzz target of the XML parser: the input is the bytes of a document (any encoding the
// detecting decoder knows), its internal subset declared and its internal entities
// expanded by the recording handler, each event written out as a line (so that every
// range an event hands over is read). Nothing besides the input is read: the external
// subset and external entities are left unread.
#include <cstddef>
#include <cstdint>
#include <new>

#include "event_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RAVAZ::XmlEventRecorder::Options options;
    options.resolveExternal = false;
    RAVAZ::XmlEventRecorder recorder(options);
    try {
        recorder.parseBytes(data ? static_cast<const void*>(data) : "", size);
    } catch (const RAVAZ::CQnDOMException&) {
        // The parser's own error for input it cannot read.
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
