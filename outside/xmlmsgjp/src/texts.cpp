// The Japanese texts of the XML library.
#include "xmlmsg/texts.h"

namespace {
constexpr xmlmsg::Entry kTable[] = {
#include "messages.inc"
};
static_assert(xmlmsg::Ascending(kTable), "message numbers must ascend");
}  // namespace

const std::span<const xmlmsg::Entry> xmlmsg::kTexts{kTable};
