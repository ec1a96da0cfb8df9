// XSLTException and the message texts of its numbers.
#include "styleproc/exception.h"

namespace RAVAZ {

CVovidString loadMessageText(int number) {
    const unsigned short id = static_cast<unsigned short>(number & 0xFFFF);
    // 8254 only frames the message of a wrapped exception.
    if (id == 0 || id == kXsltSaxException) return CVovidString(g_pETC_MemMngMalloc);
    return GetResourceString(id);
}

XSLTException::XSLTException() : XSLTException(kXsltDefault) {}

XSLTException::XSLTException(int number) : m_message(loadMessageText(number)), m_number(number) {}

XSLTException::XSLTException(const CVovidString& message, int number)
    : m_message(message), m_number(number) {}

void XSLTException::addMessage(const CVovidString& text) {
    if (text.isEmpty()) return;
    CVovidString joined = m_message;  // copy on write: copies of this exception keep theirs
    joined += text;
    m_message = joined;
}

void XSLTException::addMessage(int number) {
    addMessage(loadMessageText(number));
}

void XSLTException::insertMessage(const CVovidString& text) {
    CVovidString joined(g_pETC_MemMngMalloc, text.getBuffer(), text.length());
    joined += m_message;
    m_message = joined;
}

}  // namespace RAVAZ
