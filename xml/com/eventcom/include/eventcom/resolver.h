// External entities through an entity resolver: the system id that asks the resolver when
// its entity is about to be read and reads whatever the resolver answers (a text, a byte
// stream, another system id, or the entity as declared when it answers nothing), and the
// entity namespace of a parse that hands such ids out for the external DTD subset and
// external parsed entities.
#pragma once

#include "eventcom/readercore.h"
#include "xmltree/entityns.h"
#include "xmltree/sysid.h"

#define EVENTCOM_API __attribute__((visibility("default")))

namespace RAVAZ {

class EVENTCOM_API CWynXmlSystemIdEntityResolver : public CWynXmlSystemIdFile {
  public:
    CWynXmlSystemIdEntityResolver();
    // Stands for id (its resolved public id, absolute system id and entity kind); a null
    // resolver reads id as it is.
    CWynXmlSystemIdEntityResolver(CXmlSystemId& id, EntityResolver* resolver);
    CWynXmlSystemIdEntityResolver(const CWynXmlSystemIdEntityResolver& other);
    CWynXmlSystemIdEntityResolver& operator=(const CWynXmlSystemIdEntityResolver& other);
    ~CWynXmlSystemIdEntityResolver() override;

    // The parser of the entity: the document, kinds that are never resolved and ids
    // without a resolver read the wrapped id; otherwise the resolver's answer is read.
    // A SAXException the resolver throws is thrown on.
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override;

  private:
    EntityResolver* m_resolver = nullptr;
    CXmlSystemId m_wrapped;
    CAdminObject<CBaseObject> m_streamKeeper;
};

// A counted, typed view of a system-id handle that holds a T.
template <class T, class Handle>
class CInhAdminObj {
  public:
    // Defined out of the class, so that the instance the server exports carries them all.
    CInhAdminObj();
    explicit CInhAdminObj(T* object) : m_handle(object) {}
    explicit CInhAdminObj(const Handle& handle) : m_handle(handle) {}
    CInhAdminObj(const CInhAdminObj& other);
    CInhAdminObj& operator=(const CInhAdminObj& other);
    ~CInhAdminObj();
    bool operator==(const CInhAdminObj& o) const { return m_handle == o.m_handle; }
    bool operator!=(const CInhAdminObj& o) const { return m_handle != o.m_handle; }
    T* operator->() const { return static_cast<T*>(m_handle.get()); }
    const Handle& handle() const { return m_handle; }

  private:
    Handle m_handle;
};

template <class T, class Handle>
CInhAdminObj<T, Handle>::CInhAdminObj() = default;
template <class T, class Handle>
CInhAdminObj<T, Handle>::CInhAdminObj(const CInhAdminObj& other) = default;
template <class T, class Handle>
CInhAdminObj<T, Handle>& CInhAdminObj<T, Handle>::operator=(const CInhAdminObj& other) = default;
template <class T, class Handle>
CInhAdminObj<T, Handle>::~CInhAdminObj() = default;

extern template class EVENTCOM_API CInhAdminObj<CWynXmlSystemIdEntityResolver, CXmlSystemId>;

// The entity namespace of a parse with a resolver: the external subset and external
// parsed entities are handed out as resolving ids.
class CSAXEntityNamespace : public CXmlEntityNamespace {
  public:
    explicit CSAXEntityNamespace(EntityResolver* resolver) : m_resolver(resolver) {}
    CXmlSystemId GetEntryEntityXmlSystemId(const CVovidString& name, EntityType type) override;
    CXmlSystemId GetEntryGeneralEntityXmlSystemId(const CVovidString& name) override;
    CXmlSystemId GetEntryParameterEntityXmlSystemId(const CVovidString& name) override;

  private:
    CXmlSystemId wrap(CXmlSystemId id);
    EntityResolver* m_resolver;
};

}  // namespace RAVAZ
