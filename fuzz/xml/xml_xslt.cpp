// Fuzz target of the XSLT processor: the input is a stylesheet and, after a separator
// line, the source document it transforms (a one-element document when there is none);
// the result is written to a string. Nothing besides the input is read: xsl:include,
// xsl:import and document() are refused, the source's external subset and entities are
// left unread, and a stylesheet with a document type declaration (whose external subset
// the compiler would read) is not run.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "fuzz_input.h"
#include "markscan/writers.h"
#include "styleproc/qxslt.h"

using namespace RAVAZ;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzzxml::Parts(data, size);
    if (parts[0].find("<!DOCTYPE") != std::string_view::npos) return 0;
    try {
        ModifiedSAXParser parser;
        parser.setExternalFiles(ModifiedSAXParser::kExternalNothing);
        QXSLT processor(&parser);
        processor.setResourceCheck([](const CVovidString&) { throw XSLTException(4400); });
        CVovidString stylesheet = fuzzxml::Text(parts[0]);
        ModifiedInputSource sheet(&stylesheet);
        processor.parseXSL(&sheet);
        CVovidString source = fuzzxml::Text(parts.size() > 1 ? parts[1] : "<doc/>");
        ModifiedInputSource input(&source);
        CStringBuffer result(nullptr);
        processor.transformWithPreviousStylesheet(&input, &result);
    } catch (const XSLTException&) {
    } catch (const ModifiedSAXException&) {
    } catch (const CQnDOMException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
