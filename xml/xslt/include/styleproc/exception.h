// The processor's one error type and the lookup of its message texts.
//
// Every failure the XPath engine, the tree builders and the processor detect
// themselves is thrown by value as XSLTException: an error number (8192 to
// 8287, or 8704) and a message text looked up by number in the outside message
// library of the thread's locale. Some messages are composed: the text of the
// number followed directly by a detail text (a second number's text or a
// function's signature).
#pragma once

#include "styleproc/export.h"
#include "xmlbase/xmlbase.h"

namespace RAVAZ {

class STYLEPROC_API XSLTException {
  public:
    XSLTException();  // 8192
    explicit XSLTException(int number);
    XSLTException(const CVovidString& message, int number);
    XSLTException(const XSLTException& other) = default;
    XSLTException& operator=(const XSLTException& other) = default;
    ~XSLTException() = default;

    int getNumber() const { return m_number; }
    CVovidString getMessage() const { return m_message; }
    // Appends a text, or the text of another number (the own number is kept).
    void addMessage(const CVovidString& text);
    void addMessage(int number);
    // The message becomes the text followed by the old message.
    void insertMessage(const CVovidString& text);

  private:
    CVovidString m_message;
    int m_number;
};

// The text of an error number in the thread's language; "Unknown Error." when
// the number has no text. Numbers 0 and 8254 have an empty text (8254 frames
// the message of a wrapped exception). Only the low 16 bits choose the text.
STYLEPROC_API CVovidString loadMessageText(int number);

// Error numbers of the processor that several parts share.
enum : int {
    kXsltDefault = 8192,
    kXsltBadPattern = 8195,
    kXsltGlobalUnbound = 8204,
    kXsltUndeclaredPrefix = 8205,
    kXsltVariableTwice = 8216,
    kXsltCallShape = 8224,
    kXsltNodeSetArgument = 8225,
    kXsltTranslateSecond = 8227,
    kXsltTranslateThird = 8228,
    kXsltNodeSetRequired = 8229,
    kXsltFragmentRequired = 8230,
    kXsltValueUnset = 8232,
    kXsltUndefinedVariable = 8234,
    kXsltCircularVariable = 8236,
    kXsltSlashOperand = 8238,
    kXsltDoubleSlashOperand = 8239,
    kXsltStrayCloseParen = 8240,
    kXsltStrayComma = 8241,
    kXsltDotOperand = 8242,
    kXsltDotDotOperand = 8243,
    kXsltPredicateNotAllowed = 8244,
    kXsltStrayBracket = 8245,
    kXsltNodeTestOperand = 8246,
    kXsltAxisOperand = 8247,
    kXsltBadExpression = 8248,
    kXsltOperandUnset = 8249,
    kXsltNodeTestExpected = 8250,
    kXsltBracketMissing = 8251,
    kXsltParenMissing = 8252,
    kXsltSaxException = 8254,
    kXsltUnionLeft = 8257,
    kXsltUnionRight = 8258,
    kXsltPredicateOperand = 8259,
    kXsltAvtBraces = 8284,
    kXsltNoMemory = 8704,
};

}  // namespace RAVAZ
