// System identifiers: the counted handle and the objects that name an entity: files and
// URLs (with their factory), texts in memory, and the entity-declaration kinds (internal
// parameter entities and unparsed entities).
//
// A system-id object creates the parser that reads what it names (CreateParser; an empty
// holder for a kind that is never parsed). Creating ids, readers and parsers throws only
// CQnDOMException 0x1102; a reader reports an unusable source when the parse opens it.
#pragma once

#include "markscan/admin.h"
#include "markscan/base.h"
#include "markscan/bytestream.h"
#include "markscan/handler.h"
#include "markscan/parser.h"
#include "markscan/writers.h"
#include "xmltree/dommanager.h"

namespace RAVAZ {

class CWynXmlSystemId;

// Counted handle on a system-identifier object; empty when it holds none.
class XMLTREE_API CXmlSystemId {
  public:
    // The kind of entity an identifier stands for; the parser chooses its start
    // production by it.
    enum EnumXmlEntityType {
        XML_INTERNAL_PARAMETER_ENTITY = 1,
        XML_EXTERNAL_PARAMETER_ENTITY = 2,
        XML_INTERNAL_GENERAL_ENTITY = 3,
        XML_EXTERNAL_PARSED_ENTITY = 4,
        XML_UNPARSED_ENTITY = 5,
        XML_DOCUMENT_ENTITY = 6,
        XML_EXTERNAL_DTD_SUBSET = 7,
        XML_DOM_NODE = 8,
        XML_UNSPECIFIED = 9,
        XML_EXTERNAL_LITERAL = 10
    };

    CXmlSystemId() noexcept = default;
    explicit CXmlSystemId(CWynXmlSystemId* object) noexcept;
    CXmlSystemId(const CXmlSystemId& other) noexcept;
    CXmlSystemId& operator=(const CXmlSystemId& other) noexcept;
    ~CXmlSystemId();

    CWynXmlSystemId* operator->() const noexcept { return m_object; }
    // The object; not for the empty handle.
    CWynXmlSystemId& operator*() const noexcept { return *m_object; }
    CWynXmlSystemId* get() const noexcept { return m_object; }
    bool isNull() const noexcept { return m_object == nullptr; }
    bool operator==(const CXmlSystemId& o) const noexcept { return m_object == o.m_object; }
    bool operator!=(const CXmlSystemId& o) const noexcept { return m_object != o.m_object; }

    // The reference resolved against the base as every system id of the library resolves
    // (RFC 3986: dot segments removed, a fragment dropped); the reference unchanged when
    // either is empty, when the base is no "scheme:/..." URI, or when the reference is one.
    static CVovidString GetAbsolutePath(const CVovidString& base, const CVovidString& reference);
    // The index of the colon that ends a scheme (an ASCII letter, then letters, digits, "+",
    // "-", ".") at the start of uri, or -1; a drive letter counts as a scheme.
    static int GetAbsoluteUriColonPos(const CVovidString& uri);
    // The index just after the slash that begins the absolute path of uri ("scheme:/path",
    // "scheme://authority/path"), colonPos being its scheme colon; -1 when there is none or
    // nothing follows that slash.
    static int GetAbsoluteUriAbsPathStartPos(const CVovidString& uri, int colonPos);
    // The index of the last "/" after fromPos, or -1.
    static int GetAbsoluteUriLastSlashPos(const CVovidString& uri, int fromPos);

  protected:
    // The counted steps for typed handles that derive from this one: addRef adds a
    // reference to the object (none for the empty handle); release drops the handle's
    // reference and clears the pointer when that was the last one (the object is gone),
    // otherwise the handle keeps the pointer without a reference.
    void addRef() const noexcept;
    void release() noexcept;

  private:
    CWynXmlSystemId* m_object = nullptr;
};

// A system-identifier object. An operation a kind does not support answers an empty
// string or handle, false or null, and its setters do nothing.
class XMLTREE_API CWynXmlSystemId : public CBaseObject {
  public:
    ~CWynXmlSystemId() override = default;
    virtual CXmlSystemId::EnumXmlEntityType GetEntityType() const = 0;
    // A parser that reads the named entity and reports to handler; empty for a kind that
    // is never parsed.
    virtual CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler);
    // A handler that builds what the id names from parse events; empty for a kind that is
    // no such target.
    virtual CXmlDocParseEventHandler CreateEventHandler();
    virtual CVovidString GetLiteralEntityValue() const;
    virtual void SetLiteralEntityValue(const CVovidString& value);
    virtual bool GetResolvedPublicId(CVovidString& publicId) const;
    virtual void SetUnresolvedPublicId(const CVovidString& publicId);
    virtual void SetResolvedPublicId(const CVovidString& publicId);
    virtual CVovidString GetAbsoluteSystemId() const;
    virtual void SetSystemId(const CVovidString& systemId);
    virtual CVovidString GetNotationName() const;
    virtual void SetNotationName(const CVovidString& notation);
    virtual CXmlSystemId GetDeclLocatedXmlSystemId() const;
    virtual CVovidString GetAccount() const;
    virtual CVovidString GetPassword() const;
    virtual CVovidString GetContentType() const;
    virtual CXmlSystemId CreateRelativeXmlSystemId(const CVovidString& publicId,
                                                   const CVovidString& systemId,
                                                   CXmlSystemId::EnumXmlEntityType type);
    virtual CXmlFileSystem* GetFileSystem() const;

    // A system id as stored: a leading scheme is written in lower case, the rest as given.
    static CVovidString StoredSystemId(const CVovidString& systemId);
    // The stored id made absolute: unchanged when it starts with a scheme and ":/",
    // otherwise GetAbsolutePath of the declaring id's absolute system id and the id. An
    // empty one, as of a literal, resolves nothing; only an internal parameter entity's
    // text passes on to the id that declares it. Without a declaring id unchanged.
    static CVovidString AbsoluteSystemId(const CVovidString& stored, const CXmlSystemId& declaring);
};

// The replacement text of an internal parameter entity; never parsed on its own.
class XMLTREE_API CWynXmlSystemIdInternalEntity : public CWynXmlSystemId {
  public:
    CWynXmlSystemIdInternalEntity();
    CWynXmlSystemIdInternalEntity(const CVovidString& value, const CXmlSystemId& declaringId);
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override {
        return CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY;
    }
    CVovidString GetLiteralEntityValue() const override { return m_value; }
    void SetLiteralEntityValue(const CVovidString& value) override { m_value = value; }
    CXmlSystemId GetDeclLocatedXmlSystemId() const override { return m_declaring; }
    // An id declared in this text: located here, resolved against the entity that holds
    // the declaration of this text, and of the kind that entity's scheme names.
    CXmlSystemId CreateRelativeXmlSystemId(const CVovidString& publicId,
                                           const CVovidString& systemId,
                                           CXmlSystemId::EnumXmlEntityType type) override;

  private:
    CVovidString m_value;
    CXmlSystemId m_declaring;
};

// The texts an external identifier carries: a public id with its resolved flag, a system id
// stored with its scheme in lower case and made absolute against the declaring id.
class XMLTREE_API CWynXmlSystemIdExternal : public CWynXmlSystemId {
  public:
    bool GetResolvedPublicId(CVovidString& publicId) const override;
    void SetUnresolvedPublicId(const CVovidString& publicId) override;
    void SetResolvedPublicId(const CVovidString& publicId) override;
    CVovidString GetAbsoluteSystemId() const override;
    void SetSystemId(const CVovidString& systemId) override;
    CXmlSystemId GetDeclLocatedXmlSystemId() const override { return m_declaring; }

  protected:
    CWynXmlSystemIdExternal();
    CWynXmlSystemIdExternal(const CVovidString& publicId, const CVovidString& systemId,
                            const CXmlSystemId& declaringId);

  private:
    CVovidString m_publicId;
    bool m_resolved = false;
    CVovidString m_systemId;
    CXmlSystemId m_declaring;
};

// An unparsed entity declared with a notation: its public id, system id and notation.
class XMLTREE_API CWynXmlSystemIdUnparsedEntity : public CWynXmlSystemIdExternal {
  public:
    CWynXmlSystemIdUnparsedEntity();
    CWynXmlSystemIdUnparsedEntity(const CVovidString& publicId, const CVovidString& systemId,
                                  const CXmlSystemId& declaringId, const CVovidString& notation);
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override {
        return CXmlSystemId::XML_UNPARSED_ENTITY;
    }
    CVovidString GetNotationName() const override { return m_notation; }
    void SetNotationName(const CVovidString& notation) override { m_notation = notation; }

  private:
    CVovidString m_notation;
};

// An entity outside memory: a file, an "http:" or "ftp:" URL, a caller's byte stream or a
// path in a caller's file system. Neither the file system nor the stream is owned; both must
// outlive every reader made from the id.
class XMLTREE_API CWynXmlSystemIdFile : public CWynXmlSystemIdExternal {
  public:
    CWynXmlSystemIdFile();
    CWynXmlSystemIdFile(const CVovidString& publicId, const CVovidString& systemId,
                        const CXmlSystemId& declaringId, CXmlSystemId::EnumXmlEntityType type,
                        CXmlFileSystem* fileSystem, const CVovidString& contentType);
    CWynXmlSystemIdFile(const CVovidString& publicId, const CVovidString& systemId,
                        const CXmlSystemId& declaringId, CXmlSystemId::EnumXmlEntityType type,
                        const CVovidString& account, const CVovidString& password,
                        const CVovidString& contentType);
    CWynXmlSystemIdFile(const CVovidString& publicId, const CVovidString& systemId,
                        const CXmlSystemId& declaringId, CXmlSystemId::EnumXmlEntityType type,
                        CXmlSequentialStream* stream, const CXmlEncoding& encoding,
                        const CVovidString& contentType);

    CXmlSystemId::EnumXmlEntityType GetEntityType() const override { return m_type; }
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;
    // The save target: a handler that writes the parse events it gets as XML text to
    // what the id names, replacing it only once the text is complete. The plain form
    // writes CR LF line ends with the save flags 0x10; the flags form takes the line end
    // from the low four bits of flags (0 LF, 1 CR, any other CR LF) and hands all of flags
    // to the handler.
    CXmlDocParseEventHandler CreateEventHandler() override;
    virtual CXmlDocParseEventHandler CreateEventHandler(unsigned int flags);
    CVovidString GetAccount() const override { return m_account; }
    CVovidString GetPassword() const override { return m_password; }
    CVovidString GetContentType() const override { return m_contentType; }
    CXmlSystemId CreateRelativeXmlSystemId(const CVovidString& publicId,
                                           const CVovidString& systemId,
                                           CXmlSystemId::EnumXmlEntityType type) override;
    CXmlFileSystem* GetFileSystem() const override { return m_fileSystem; }

    // The caller's stream and its declared encoding (type 0 when none).
    CXmlSequentialStream* GetStream() const { return m_stream; }
    const CXmlEncoding& GetEncoding() const { return m_encoding; }

  protected:
    // The parser of the id's entity type over reader; empty for the kinds that are never
    // parsed (the reader is then released unopened).
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler,
                                                CAdminObject<CWynXmlStreamReader>& reader);
    // The writer of a save to what the id names, with the line ends of mode.
    virtual CAdminObject<CWynXmlStreamWriter> CreateWriter(
        CWynXmlStreamWriter::EnumOpenMode mode);

  private:
    CVovidString m_account;
    CVovidString m_password;
    CVovidString m_contentType;
    CXmlFileSystem* m_fileSystem = nullptr;
    CXmlSequentialStream* m_stream = nullptr;
    CXmlEncoding m_encoding;
    CXmlSystemId::EnumXmlEntityType m_type = CXmlSystemId::XML_UNSPECIFIED;
};

// An "http:" URL read with an account and a password (which travel only to the scheme,
// host and port of the URL they came with).
class XMLTREE_API CWynXmlSystemIdHttp : public CWynXmlSystemIdFile {
  public:
    using CWynXmlSystemIdFile::CWynXmlSystemIdFile;
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;
    CXmlSystemId CreateRelativeXmlSystemId(const CVovidString& publicId,
                                           const CVovidString& systemId,
                                           CXmlSystemId::EnumXmlEntityType type) override;
    CXmlFileSystem* GetFileSystem() const override { return nullptr; }

  protected:
    // An http: PUT of the whole text with the account, password and content type.
    CAdminObject<CWynXmlStreamWriter> CreateWriter(CWynXmlStreamWriter::EnumOpenMode mode) override;
};

// An "ftp:" URL; like the http: id, but a relative id gets no content type.
class XMLTREE_API CWynXmlSystemIdFtp : public CWynXmlSystemIdFile {
  public:
    using CWynXmlSystemIdFile::CWynXmlSystemIdFile;
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;
    CXmlSystemId CreateRelativeXmlSystemId(const CVovidString& publicId,
                                           const CVovidString& systemId,
                                           CXmlSystemId::EnumXmlEntityType type) override;
    CXmlFileSystem* GetFileSystem() const override { return nullptr; }

  protected:
    // An ftp: upload with the account and password, without a content type.
    CAdminObject<CWynXmlStreamWriter> CreateWriter(CWynXmlStreamWriter::EnumOpenMode mode) override;
};

// Chooses the id class of a system id by its scheme.
class XMLTREE_API CXmlSystemIdFileFactory {
  public:
    enum EnumInetServiceType {
        SERVICE_NONE = 0,
        SERVICE_HTTP = 1,
        SERVICE_FTP = 2,
        SERVICE_FILE = 3
    };

    // An absolute id ("scheme:/...") becomes an http:, ftp: or file id (http: keeps the
    // content type); a relative one is made by the declaring id (CreateRelativeXmlSystemId),
    // or, without one, a file id that stays relative.
    static CXmlSystemId CreateXmlSystemIdFile(
        const CVovidString& publicId, const CVovidString& systemId, const CXmlSystemId& declaringId,
        CXmlSystemId::EnumXmlEntityType type, const CVovidString& account,
        const CVovidString& password, const CVovidString& contentType);
    // A scheme colon at 1 <= c < length - 1 followed by '/'.
    static bool IsAbsolutePath(const CVovidString& systemId);
    static EnumInetServiceType GetServiceType(const CVovidString& systemId);
};

// A text held in memory: a document loaded from a string, or the replacement text of an
// internal general entity. It is parsed for the entity types 3 (content) and 6 (document);
// its absolute system id is empty.
class XMLTREE_API CWynXmlSystemIdLiteral : public CWynXmlSystemId {
  public:
    CWynXmlSystemIdLiteral();
    CWynXmlSystemIdLiteral(const CVovidString& value, const CXmlSystemId& declaringId,
                           CXmlSystemId::EnumXmlEntityType type);
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override { return m_type; }
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;
    // A save target writing CR LF line ends into a scratch buffer of its own (the text is
    // handed to nobody); save flags 0x10.
    CXmlDocParseEventHandler CreateEventHandler() override;
    // The save target of a save into a caller's string: empties buffer, then writes the
    // text into it with the line end of the low four bits of flags (0 LF, 1 CR, any other
    // CR LF) and the save flags. The buffer must outlive the handler.
    CXmlDocParseEventHandler CreateEventHandler(CStringBuffer& buffer, unsigned int flags);
    CVovidString GetLiteralEntityValue() const override { return m_value; }
    void SetLiteralEntityValue(const CVovidString& value) override { m_value = value; }
    CXmlSystemId GetDeclLocatedXmlSystemId() const override { return m_declaring; }

  protected:
    // The parser over reader for the types 3 and 6, else empty.
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler,
                                                CAdminObject<CWynXmlStreamReader>& reader);

  private:
    CVovidString m_value;
    CXmlSystemId m_declaring;
    CXmlSystemId::EnumXmlEntityType m_type = CXmlSystemId::XML_UNSPECIFIED;
};

// A caller's UTF-16 buffer read in place: not owned, not copied; it must stay valid and
// unchanged until every parser made from the id has finished.
class XMLTREE_API CWynXmlSystemIdLiteralBuffer : public CWynXmlSystemIdLiteral {
  public:
    CWynXmlSystemIdLiteralBuffer(const char16_t* text, unsigned int length,
                                 const CXmlSystemId& declaringId,
                                 CXmlSystemId::EnumXmlEntityType type);
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;
    // A caller's buffer is a load source only.
    CXmlDocParseEventHandler CreateEventHandler() override { return CXmlDocParseEventHandler(); }
    // The text up to its first NUL within the length.
    CVovidString GetLiteralEntityValue() const override;
    // Reads the given string's characters from now on (the id keeps the string).
    void SetLiteralEntityValue(const CVovidString& value) override;

  private:
    const char16_t* m_text;
    unsigned int m_length;
    CVovidString m_keep;
};

// A DOM node: the document of a load, or the document or element a save writes. As a save
// source it replays the tree as parse events (a tree walker); as a load target it builds
// the document from parse events. The id holds a reference to the node.
class XMLTREE_API CWynXmlSystemIdDocument : public CWynXmlSystemId {
  public:
    explicit CWynXmlSystemIdDocument(const Node& node);
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override {
        return CXmlSystemId::XML_DOM_NODE;
    }
    // The tree walker with the save flags 0x10.
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;
    // The tree walker: its Parse reports the node to handler as the events of a parse:
    // the XML declaration's properties, the DOCTYPE (name, external id, whether there is
    // an internal subset), elements with their attributes (those the DTD defaulted only
    // with the save flag 0x100), text, CDATA sections, entity references (as the
    // reference), comments and processing instructions, then the end of the document. A
    // handler made by a save target writes the internal subset from the document's DTD.
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler,
                                                unsigned int flags);
    // The document builder with mode 0.
    CXmlDocParseEventHandler CreateEventHandler() override;
    // The document builder of a document node with the entity-reference mode (0 expanded
    // in place, 1 inside reference nodes, 2 empty references); empty for any other node.
    CXmlDocParseEventHandler CreateEventHandler(unsigned int mode);
    const Node& GetNode() const { return m_node; }

  private:
    Node m_node;
};

}  // namespace RAVAZ
