// The entity namespace of one document load or DTD parse: where every entity comes from,
// each as a system id that knows its kind, its text or location, and the entity that
// declared it.
//
//   type 1, 2, 10  parameter entities (internal, external, external read as a literal)
//   type 3, 4, 5   general entities (internal, external parsed, unparsed)
//   type 6         the document entity
//   type 7         the external DTD subset
//
// A name occurs at most once per map: a parameter and a general entity may share a name,
// two parameter entities may not. Entries are registered in an entity already present (the
// first entry is the document or a stand-alone DTD). No operation throws for a missing or
// wrong entry (false or an empty id); only exhausted memory throws (0x1102).
//
// CWynDtdEntityNamespace is the counted holder that a DTD parse and its tree share: it
// records whether it created the namespace (and then deletes it) and enters the first entry
// only once. Its handle, CDtdEntityNamespace, is declared with the DTD tree, which keeps one.
#pragma once

#include <map>

#include "xmlbase/baseobject.h"
#include "xmltree/dtdtree.h"
#include "xmltree/export.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

class XMLTREE_API CXmlEntityNamespace {
  public:
    using EntityType = CXmlSystemId::EnumXmlEntityType;

    CXmlEntityNamespace();
    // Shares the two entries and the ids of the maps; the maps themselves are copied.
    CXmlEntityNamespace(const CXmlEntityNamespace& other);
    CXmlEntityNamespace& operator=(const CXmlEntityNamespace& other);
    virtual ~CXmlEntityNamespace();

    virtual bool AddEntryInternalEntity(const CVovidString& name, EntityType type,
                                        const CVovidString& locName, EntityType locType,
                                        const CVovidString& literal);
    virtual bool AddEntryExternalEntity(const CVovidString& name, EntityType type,
                                        const CVovidString& locName, EntityType locType,
                                        const CVovidString& publicId,
                                        const CVovidString& systemLiteral,
                                        const CVovidString& notationName);
    // The document (type 6) or a stand-alone DTD (type 7), once, while both are empty.
    virtual bool AddFirstEntry(const CXmlSystemId& id);
    virtual bool AddEntryExternalSubset(const CVovidString& publicId,
                                        const CVovidString& systemLiteral);
    // The type only selects the map (1, 2, 10 parameter; 3, 4, 5 general) or the entry.
    virtual CXmlSystemId GetEntryEntityXmlSystemId(const CVovidString& name, EntityType type);
    virtual CXmlSystemId GetEntryGeneralEntityXmlSystemId(const CVovidString& name);
    virtual CXmlSystemId GetEntryParameterEntityXmlSystemId(const CVovidString& name);

    // Removes an entry; removing an external entity or the external subset also removes,
    // transitively, every entry declared in it; removing the document empties everything.
    bool RemoveEntry(const CVovidString& name, EntityType type);
    // mask 1: move to newName; 2: the literal.
    bool ModifyEntryInternalEntity(const CVovidString& name, EntityType type, int mask,
                                   const CVovidString& newName, const CVovidString& literal);
    // mask 1: move to newName (maps only); 4: public id; 8: system id; 16: notation.
    bool ModifyEntryExternalEntity(const CVovidString& name, EntityType type, int mask,
                                   const CVovidString& newName, const CVovidString& publicId,
                                   const CVovidString& systemId, const CVovidString& notationName);

  private:
    using Map = std::map<CVovidString, CXmlSystemId>;

    Map* mapOf(EntityType type);
    CXmlSystemId RemoveTargetEntry(const CVovidString& name, EntityType type);
    CXmlSystemId RemoveFirstHitEntry(const CXmlSystemId& id);
    // An external entity's id, located in loc.
    CXmlSystemId makeFileId(const CVovidString& publicId, const CVovidString& systemLiteral,
                            const CXmlSystemId& loc, EntityType type) const;
    static CVovidString convertSystemLiteral(const CVovidString& literal);

    CXmlSystemId m_document;
    CXmlSystemId m_externalSubset;
    Map m_parameters;
    Map m_generals;
    CXmlFileSystem* m_fileSystem = nullptr;
};

class XMLTREE_API CWynDtdEntityNamespace : public CBaseObject {
  public:
    CWynDtdEntityNamespace() = default;
    // A caller's namespace: never deleted by the holder.
    explicit CWynDtdEntityNamespace(CXmlEntityNamespace* ns) : m_namespace(ns) {}
    ~CWynDtdEntityNamespace() override;
    CWynDtdEntityNamespace(const CWynDtdEntityNamespace&) = delete;
    CWynDtdEntityNamespace& operator=(const CWynDtdEntityNamespace&) = delete;

    // Creates an empty namespace of its own when it has none.
    void CreateIfMissing();
    CXmlEntityNamespace* GetNamespace() const { return m_namespace; }
    bool OwnsNamespace() const { return m_owns; }
    // Enters id as the namespace's first entry, once; false without a namespace, after an
    // earlier success, or when the namespace refuses it.
    bool AddFirstEntry(const CXmlSystemId& id);

  private:
    bool m_owns = false;
    bool m_firstAdded = false;
    CXmlEntityNamespace* m_namespace = nullptr;
};

}  // namespace RAVAZ
