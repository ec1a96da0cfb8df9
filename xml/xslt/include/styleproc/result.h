// Result handlers: the receivers of the events a transformation produces.
//
// A transformation sends its result as events to a ResultHandler: the
// serializer (output.h) writes them out by an output method, a
// FragmentBuilder captures them as a result tree fragment (the value of a
// variable with content), a TextCollector keeps only their text (the
// content of xsl:attribute, xsl:comment, xsl:processing-instruction and
// xsl:message).
//
// Attributes and namespace nodes belong to the last element started; an
// attribute that arrives after the element received content, or outside
// any element, is dropped with a warning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "styleproc/exception.h"
#include "styleproc/nodes.h"

namespace RAVAZ {

// The name of a result element or attribute. The prefix is a wish: the
// serializer keeps it when it does not clash with another binding.
struct STYLEPROC_API ResultName {
    CVovidString prefix;
    CVovidString local;
    CVovidString uri;
    // prefix:local, or local alone.
    CVovidString qualified() const;
};

class STYLEPROC_API ResultHandler {
  public:
    virtual ~ResultHandler();
    virtual void startDocument() {}
    virtual void endDocument() {}
    virtual void startElement(const ResultName& name) = 0;
    virtual void endElement() = 0;
    virtual void namespaceDefinition(const CVovidString& prefix, const CVovidString& uri) = 0;
    virtual void attribute(const ResultName& name, const CVovidString& value) = 0;
    virtual void characters(const CVovidString& text) = 0;
    // Text written without escaping (disable-output-escaping="yes").
    virtual void rawCharacters(const CVovidString& text) { characters(text); }
    virtual void comment(const CVovidString& text) = 0;
    virtual void processingInstruction(const CVovidString& target, const CVovidString& data) = 0;
    // Recoverable problems and non-terminating xsl:message texts.
    virtual void warning(const XSLTException& e) { (void)e; }
    virtual void error(const XSLTException& e) { (void)e; }
};

// Builds a result tree fragment: a root whose children are the events'
// nodes. Adjacent character events merge into one text node; empty text
// makes no node.
class STYLEPROC_API FragmentBuilder final : public ResultHandler {
  public:
    explicit FragmentBuilder(NameTable& names);
    ~FragmentBuilder() override;
    FragmentBuilder(const FragmentBuilder&) = delete;
    FragmentBuilder& operator=(const FragmentBuilder&) = delete;

    // The fragment's root, now the caller's; the builder keeps nothing.
    RootNode* takeRoot();
    const std::vector<XSLTException>& warnings() const { return m_warnings; }

    void startElement(const ResultName& name) override;
    void endElement() override;
    void namespaceDefinition(const CVovidString& prefix, const CVovidString& uri) override;
    void attribute(const ResultName& name, const CVovidString& value) override;
    void characters(const CVovidString& text) override;
    void comment(const CVovidString& text) override;
    void processingInstruction(const CVovidString& target, const CVovidString& data) override;
    void warning(const XSLTException& e) override { m_warnings.push_back(e); }
    void error(const XSLTException& e) override { m_warnings.push_back(e); }

  private:
    void append(StylesheetNode* node);
    ElementNode* openElement() const;

    NameTable& m_names;
    RootNode* m_root;
    StylesheetNode* m_current;
    bool m_hasContent = false;  // the current element received a child
    std::vector<XSLTException> m_warnings;
};

// Keeps the text of character events; every other event is dropped (an
// element's content text is kept, the element itself is not).
class STYLEPROC_API TextCollector final : public ResultHandler {
  public:
    const std::u16string& text() const { return m_text; }
    CVovidString takeText();

    void startElement(const ResultName&) override {}
    void endElement() override {}
    void namespaceDefinition(const CVovidString&, const CVovidString&) override {}
    void attribute(const ResultName&, const CVovidString&) override {}
    void characters(const CVovidString& text) override;
    void comment(const CVovidString&) override {}
    void processingInstruction(const CVovidString&, const CVovidString&) override {}

  private:
    std::u16string m_text;
};

// A string of the library's kind from UTF-16 text.
STYLEPROC_API CVovidString makeString(std::u16string_view text);

}  // namespace RAVAZ
