// The processor facade.
#include "styleproc/qxslt.h"

#include <new>

#include "styleproc/sourcetree.h"

namespace RAVAZ {

namespace {

// Runs f and turns its failures into the facade's exceptions.
template <class F>
void mapped(F&& f) {
    // The first matching handler wins, so the two types that pass through unchanged stand ahead of
    // the ones that are converted, and the catch-all comes last.
    try {
        f();
    } catch (const XSLTException&) {
        // A bare throw passes on the same exception object, so its derived type and the messages
        // already added survive.
        throw;
    } catch (const ModifiedSAXParseException&) {
        throw;
    } catch (const ModifiedSAXException& e) {
        XSLTException x(kXsltSaxException);
        x.addMessage(e.getMessage());
        throw x;
    } catch (const std::bad_alloc&) {
        throw XSLTException(kXsltNoMemory);
    } catch (const CQnDOMException& e) {
        // The XML library's strings and blocks report running out of memory so.
        if (e.WCode() == kXmlErrNoMemory) throw XSLTException(kXsltNoMemory);
        // The XML library's error text is obtained by wrapping the exception in a
        // ModifiedSAXException; it becomes the second message, after one holding a single space.
        XSLTException x(kXsltDefault);
        x.addMessage(makeString(u" "));
        x.addMessage(ModifiedSAXException(e).getMessage());
        throw x;
    } catch (...) {
        throw XSLTException(kXsltDefault);
    }
}

}  // namespace

// One parser fills both roles here, so the handler and validation switch that run sets are set on
// that shared parser.
QXSLT::QXSLT(ModifiedSAXParser* parser) : m_sourceParser(parser), m_stylesheetParser(parser) {}
QXSLT::QXSLT(ModifiedSAXParser* sourceParser, ModifiedSAXParser* stylesheetParser)
    : m_sourceParser(sourceParser), m_stylesheetParser(stylesheetParser) {}
QXSLT::QXSLT(const CVovidString&) {}
QXSLT::QXSLT(const CVovidString&, const CVovidString&) {}

QXSLT::~QXSLT() {
    // Trees and stylesheet before the name table they share.
    m_source.reset();
    m_stylesheet.reset();
    m_names.reset();
}

// A facade made without parsers has nothing to read documents with.
void QXSLT::requireParsers() const {
    // Both pointers must be set even for a run, which itself reads through the source parser
    // alone.
    if (m_sourceParser == nullptr || m_stylesheetParser == nullptr)
        throw XSLTException(kXsltDefault);
}

// Either id or input must be set. If compilation throws, the previous stylesheet is already gone,
// and later runs are refused until another compile succeeds.
void QXSLT::compile(const Source& source) {
    requireParsers();
    // The old tree and stylesheet were built on the current name table, so they go before it is
    // replaced.
    m_source.reset();
    m_stylesheet.reset();
    m_names = std::make_unique<NameTable>();
    // A character stream takes precedence over any identifier. Without one, the explicit id is
    // used, and failing that the input's system id.
    if (source.input && source.input->getCharacterStream())
        m_stylesheet =
            compileStylesheetText(*source.input->getCharacterStream(), *m_names, m_resourceCheck);
    else
        m_stylesheet = compileStylesheet(source.id ? *source.id : source.input->getSystemId(),
                                         *m_names, true, m_resourceCheck);
}

void QXSLT::parseXSL(const CVovidString& stylesheetId) {
    mapped([&] { compile(Source{&stylesheetId, nullptr}); });
}

void QXSLT::parseXSL(ModifiedInputSource* source) {
    mapped([&] {
        if (source == nullptr) throw XSLTException(kXsltDefault);
        compile(Source{nullptr, source});
    });
}

void QXSLT::setParameter(const CVovidString& name, const CVovidString& value,
                         const CVovidString& uri) {
    // Entries accumulate: a name set twice is stored twice, and neither compile nor run clears the
    // list, so later runs receive it too.
    m_parameters.push_back({name, value, uri});
}

// Keeps its own copy, replacing an earlier one. It reaches the serializer through toStream, not
// through the OutputTarget overloads.
void QXSLT::setInternalSubset(const CVovidString& subset) {
    m_internalSubset = std::make_unique<CVovidString>(subset);
}

CVovidString QXSLT::getInternalSubset() const {
    // An unset subset yields an empty string, so callers cannot tell it from one set to empty.
    return m_internalSubset ? *m_internalSubset : CVovidString(g_pETC_MemMngMalloc);
}

// The source, read through the source parser with the stylesheet's
// white-space rules and the validation switch, then the run.
void QXSLT::run(const Source& source, Serializer& serializer) {
    requireParsers();
    if (!m_stylesheet || !m_names) throw XSLTException(kXsltDefault);
    // runTransformation gets this flag's address, so a value left over from an earlier run must be
    // cleared first.
    m_stopped = false;
    // Frees the previous tree before parsing; if the parse fails, no source tree remains.
    m_source.reset();
    SourceTreeBuilder builder;
    // The source tree shares the name table the stylesheet was compiled with, which is why compile
    // has to come first.
    builder.setNameTable(m_names.get());
    if (!m_stylesheet->whitespace.empty()) builder.setWhitespaceRules(&m_stylesheet->whitespace);
    ModifiedSAXParser& parser = *m_sourceParser;
    parser.setModifiedHandler(&builder);
    parser.setValidateOrNot(m_validate);
    try {
        if (source.input)
            parser.parse(source.input);
        else
            parser.parse(*source.id);
    } catch (...) {
        // The builder is a local, so the handler must be detached on failure too. Its partial tree
        // is reached only through a raw pointer and is freed here; deleting a null root does
        // nothing.
        parser.setModifiedHandler(nullptr);
        delete builder.getRoot();
        throw;
    }
    // The builder ends here: the parser must not keep pointing at it.
    parser.setModifiedHandler(nullptr);
    // From here the facade owns the tree, which stays alive until the next run, compile or
    // destruction.
    m_source.reset(builder.getRoot());
    // Copied at every run, so a setting changed after compilation still takes effect.
    m_stylesheet->resourceCheck = m_resourceCheck;
    runTransformation(m_source.get(), *m_stylesheet, serializer, &m_parameters, &m_stopped);
}

void QXSLT::toStream(const Source& source, ModifiedOutputStream& stream) {
    mapped([&] {
        // run makes this check as well, but the output settings are read from the stylesheet
        // before run is reached.
        if (!m_stylesheet) throw XSLTException(kXsltDefault);
        stream.setNewLine(m_newLine);
        stream.initialize(m_stylesheet->output.resultMediaType(), m_stylesheet->output.encoding);
        // The target opens the stream when the result begins and closes it
        // when it ends.
        Serializer serializer;
        serializer.initialize(stream, m_stylesheet->output, m_internalSubset.get());
        run(source, serializer);
        stream.close();
    });
}

CVovidString QXSLT::resultName(const Source& source) {
    // Input given without an id has no name to derive from, so a fixed one is used.
    if (source.id == nullptr) return CVovidString(g_pETC_MemMngMalloc, u"qxslt_result.xml");
    const std::u16string_view id(source.id->getBuffer(), source.id->length());
    const std::size_t slash = id.find_last_of(u"/\\");
    const std::size_t dot = id.rfind(u'.');
    // A dot counts only after the last separator: "a.b/list.xml" gives "a.b/list_result.xml",
    // while "a.b/list" has its dot at 1 and slash at 3 and gives an empty name.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
        return CVovidString(g_pETC_MemMngMalloc);
    std::u16string name(id.substr(0, dot));
    name += u"_result.xml";
    return makeString(name);
}

void QXSLT::toFile(const Source& source, CVovidString& outputFile) {
    if (outputFile.isEmpty()) throw XSLTException(8277);
    ModifiedOutputStream stream(outputFile);  // hands the absolute name back
    toStream(source, stream);
}

void QXSLT::transformWithPreviousStylesheet(const CVovidString& sourceId,
                                            CVovidString& outputFile) {
    toFile(Source{&sourceId, nullptr}, outputFile);
}

void QXSLT::transformWithPreviousStylesheet(ModifiedInputSource* source, CVovidString& outputFile) {
    // Checked here because run would otherwise fall through to dereferencing a null id.
    if (source == nullptr) throw XSLTException(kXsltDefault);
    toFile(Source{nullptr, source}, outputFile);
}

void QXSLT::toCaller(const Source& source, CStringBuffer* buffer, CXmlSequentialStream* out,
                     CXmlFileSystem* fileSystem) {
    // Needs at least one destination and one form of source; this also covers null arguments from
    // the overloads below.
    if ((buffer == nullptr && out == nullptr && fileSystem == nullptr) ||
        (source.id == nullptr && source.input == nullptr))
        throw XSLTException(8277);
    CVovidString name = resultName(source);
    ModifiedOutputStream stream(name);
    stream.setStringBuffer(buffer);
    stream.setSequentialStream(out);
    stream.setFileSystem(fileSystem);
    toStream(source, stream);
}

void QXSLT::transform(const CVovidString& sourceId, CXmlFileSystem* fileSystem) {
    toCaller(Source{&sourceId, nullptr}, nullptr, nullptr, fileSystem);
}

void QXSLT::transform(const CVovidString& sourceId, const CVovidString& stylesheetId,
                      CXmlFileSystem* fileSystem) {
    // Tested before compile, so a refused call leaves the current stylesheet in place.
    if (fileSystem == nullptr) throw XSLTException(8277);
    compile(Source{&stylesheetId, nullptr});
    transform(sourceId, fileSystem);
}

void QXSLT::transformWithPreviousStylesheet(const CVovidString& sourceId, CStringBuffer* buffer) {
    toCaller(Source{&sourceId, nullptr}, buffer, nullptr);
}

void QXSLT::transformWithPreviousStylesheet(ModifiedInputSource* source, CStringBuffer* buffer) {
    toCaller(Source{nullptr, source}, buffer, nullptr);
}

void QXSLT::transformWithPreviousStylesheet(const CVovidString& sourceId,
                                            CXmlSequentialStream* out) {
    toCaller(Source{&sourceId, nullptr}, nullptr, out);
}

void QXSLT::transformWithPreviousStylesheet(ModifiedInputSource* source,
                                            CXmlSequentialStream* out) {
    toCaller(Source{nullptr, source}, nullptr, out);
}

void QXSLT::transform(const CVovidString& sourceId, OutputTarget& target) {
    mapped([&] {
        if (!m_stylesheet) throw XSLTException(kXsltDefault);
        Serializer serializer;
        // The serializer writes straight to the caller's target, with no ModifiedOutputStream in
        // between, so the newline setting is not applied here.
        serializer.initialize(target, m_stylesheet->output);
        run(Source{&sourceId, nullptr}, serializer);
    });
}

void QXSLT::transform(const CVovidString& sourceId, const CVovidString& stylesheetId,
                      CVovidString& outputFile) {
    // Rejecting an empty name first avoids discarding the current stylesheet for a call that
    // cannot finish.
    if (outputFile.isEmpty()) throw XSLTException(8277);
    compile(Source{&stylesheetId, nullptr});
    transformWithPreviousStylesheet(sourceId, outputFile);
}

void QXSLT::transform(const CVovidString& sourceId, const CVovidString& stylesheetId,
                      OutputTarget& target) {
    mapped([&] { compile(Source{&stylesheetId, nullptr}); });
    // Reached only if compilation succeeded; this overload does its own exception mapping. The new
    // stylesheet stays loaded for later calls.
    transform(sourceId, target);
}

}  // namespace RAVAZ
