// System identifiers: the counted handle and the objects that name an entity, with the
// entity-declaration kinds (internal parameter entities and unparsed entities).
#pragma once

#include "markscan/base.h"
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
    CWynXmlSystemId* get() const noexcept { return m_object; }
    bool isNull() const noexcept { return m_object == nullptr; }
    bool operator==(const CXmlSystemId& o) const noexcept { return m_object == o.m_object; }
    bool operator!=(const CXmlSystemId& o) const noexcept { return m_object != o.m_object; }

  private:
    CWynXmlSystemId* m_object = nullptr;
};

// A system-identifier object. An operation a kind does not support answers an empty
// string or handle, false or null, and its setters do nothing.
class XMLTREE_API CWynXmlSystemId : public CBaseObject {
  public:
    ~CWynXmlSystemId() override = default;
    virtual CXmlSystemId::EnumXmlEntityType GetEntityType() const = 0;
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
    // otherwise resolved against the declaring id's absolute system id (an empty one, as
    // of an in-memory entity, resolves nothing); without a declaring id unchanged.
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

  private:
    CVovidString m_value;
    CXmlSystemId m_declaring;
};

// An unparsed entity declared with a notation: its public id, system id and notation.
class XMLTREE_API CWynXmlSystemIdUnparsedEntity : public CWynXmlSystemId {
  public:
    CWynXmlSystemIdUnparsedEntity();
    CWynXmlSystemIdUnparsedEntity(const CVovidString& publicId, const CVovidString& systemId,
                                  const CXmlSystemId& declaringId, const CVovidString& notation);
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override {
        return CXmlSystemId::XML_UNPARSED_ENTITY;
    }
    bool GetResolvedPublicId(CVovidString& publicId) const override;
    void SetUnresolvedPublicId(const CVovidString& publicId) override;
    void SetResolvedPublicId(const CVovidString& publicId) override;
    CVovidString GetAbsoluteSystemId() const override;
    void SetSystemId(const CVovidString& systemId) override;
    CVovidString GetNotationName() const override { return m_notation; }
    void SetNotationName(const CVovidString& notation) override { m_notation = notation; }
    CXmlSystemId GetDeclLocatedXmlSystemId() const override { return m_declaring; }

  private:
    CVovidString m_publicId;
    bool m_resolved = false;
    CVovidString m_systemId;
    CXmlSystemId m_declaring;
    CVovidString m_notation;
};

}  // namespace RAVAZ
