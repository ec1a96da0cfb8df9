// styleproc_validate.so: the validating pass the driver loads on demand
// (see validation.h).
#include "markscan/handler.h"
#include "validation.h"
#include "xmlbase/memmanager.h"
#include "xmltree/parsehandler.h"

namespace RAVAZ {

namespace {

// The DOM library's document handler with nothing of its own: a parse through it
// checks the document's validity against its DTD and answers the first error.
class ValidityCheck final : public CWynXmlParseEventHandler {
  public:
    explicit ValidityCheck(const Options& options) : CWynXmlParseEventHandler(options) {}
    const MemManager* getAllocInfo() const override { return &m_mem; }

  private:
    MemManager m_mem{true};
};

}  // namespace

}  // namespace RAVAZ

extern "C" __attribute__((visibility("default"))) void StyleprocValidate(
    RAVAZ::ValidationRun* run) {
    using namespace RAVAZ;
    CWynXmlParseEventHandler::Options options;
    options.validate = true;
    options.namespaces = false;  // prefixes are the source tree's to resolve
    options.external = run->external;
    auto* check = new ValidityCheck(options);
    CXmlDocParseEventHandler hold(check);
    try {
        *run->error = check->ParseDocument(*run->reader, *run->uri);
    } catch (const CQnDOMException& e) {
        *run->error = e;
    }
}
