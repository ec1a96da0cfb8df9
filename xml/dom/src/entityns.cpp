// The entity namespace and its holder (see xmltree/entityns.h).
#include "xmltree/entityns.h"

#include <vector>

#include "markscan/chartype.h"

namespace RAVAZ {

namespace {

using EntityType = CXmlSystemId::EnumXmlEntityType;

// Together with isGeneral this decides which map an entity lives in. The three kinds here share
// one map, so an internal and an external parameter entity can't both hold the same name.
bool isParameter(EntityType t) {
    return t == CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY ||
           t == CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY ||
           t == CXmlSystemId::XML_EXTERNAL_LITERAL;
}

// The document entity and the external DTD subset match neither this test nor isParameter. They
// have no name and are kept in their own members instead of a map.
bool isGeneral(EntityType t) {
    return t == CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY ||
           t == CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY || t == CXmlSystemId::XML_UNPARSED_ENTITY;
}

// Internal entities carry their text as a literal. RemoveEntry uses this to stop descending, and
// ModifyEntryInternalEntity uses it to refuse other kinds.
bool isInternal(EntityType t) {
    return t == CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY ||
           t == CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY;
}

}  // namespace

CXmlEntityNamespace::CXmlEntityNamespace() = default;

CXmlEntityNamespace::CXmlEntityNamespace(const CXmlEntityNamespace& other)
    : m_document(other.m_document),
      m_externalSubset(other.m_externalSubset),
      m_parameters(other.m_parameters),
      m_generals(other.m_generals),
      m_fileSystem(other.m_fileSystem) {}

CXmlEntityNamespace& CXmlEntityNamespace::operator=(const CXmlEntityNamespace& other) {
    if (this == &other) return *this;
    m_document = other.m_document;
    m_externalSubset = other.m_externalSubset;
    m_parameters = other.m_parameters;
    m_generals = other.m_generals;
    m_fileSystem = other.m_fileSystem;
    return *this;
}

CXmlEntityNamespace::~CXmlEntityNamespace() = default;

// Null means the type has no map: the document entity, the external DTD subset or a kind outside
// both tests. A caller that hasn't already narrowed the type must check for it.
CXmlEntityNamespace::Map* CXmlEntityNamespace::mapOf(EntityType type) {
    if (isParameter(type)) return &m_parameters;
    if (isGeneral(type)) return &m_generals;
    return nullptr;
}

// What a URI cannot hold is escaped; the escapes written stay as they are.
CVovidString CXmlEntityNamespace::convertSystemLiteral(const CVovidString& literal) {
    return CXmlUtility::toEscapedUriKeepingEscapes(literal);
}

// The first entry is either the document entity or an external DTD subset standing alone, and it
// is accepted only while both members are null. One of the two must be in place before entities
// can be added, because each declaration needs a location to hang on.
bool CXmlEntityNamespace::AddFirstEntry(const CXmlSystemId& id) {
    if (id.isNull() || !m_document.isNull() || !m_externalSubset.isNull()) return false;
    EntityType type = id->GetEntityType();
    if (type != CXmlSystemId::XML_DOCUMENT_ENTITY && type != CXmlSystemId::XML_EXTERNAL_DTD_SUBSET)
        return false;
    // makeFileId reads this for every later external id, so it is taken from the first entry
    // before anything else can be declared.
    m_fileSystem = id->GetFileSystem();
    if (type == CXmlSystemId::XML_DOCUMENT_ENTITY)
        m_document = id;
    else
        m_externalSubset = id;
    return true;
}

// A caller's file system serves every external entity when the first entry came with one;
// otherwise the factory chooses the id by the scheme, with loc's account and password.
CXmlSystemId CXmlEntityNamespace::makeFileId(const CVovidString& publicId,
                                             const CVovidString& systemLiteral,
                                             const CXmlSystemId& loc, EntityType type) const {
    // The literal is escaped once here, so both ways of making the id below receive the same form.
    // loc is dereferenced further down, so callers make sure it isn't null first.
    CVovidString systemId = convertSystemLiteral(systemLiteral);
    if (m_fileSystem)
        return CXmlSystemId(new CWynXmlSystemIdFile(publicId, systemId, loc, type, m_fileSystem,
                                                    loc->GetContentType()));
    return CXmlSystemIdFileFactory::CreateXmlSystemIdFile(publicId, systemId, loc, type,
                                                          loc->GetAccount(), loc->GetPassword(),
                                                          loc->GetContentType());
}

bool CXmlEntityNamespace::AddEntryExternalSubset(const CVovidString& publicId,
                                                 const CVovidString& systemLiteral) {
    // The subset is located relative to the document entity, so the document must exist. A second
    // subset is refused, not swapped in. A namespace that began with a lone subset therefore can't
    // take another one here.
    if (!m_externalSubset.isNull() || m_document.isNull()) return false;
    m_externalSubset =
        makeFileId(publicId, systemLiteral, m_document, CXmlSystemId::XML_EXTERNAL_DTD_SUBSET);
    return !m_externalSubset.isNull();
}

bool CXmlEntityNamespace::AddEntryInternalEntity(const CVovidString& name, EntityType type,
                                                 const CVovidString& locName, EntityType locType,
                                                 const CVovidString& literal) {
    if (m_document.isNull() && m_externalSubset.isNull()) return false;
    // The first declaration of a name stays and a later one is refused. The check covers the whole
    // map for the type: if "a" is already an external parsed entity, adding "a" as an internal
    // general entity fails. A parameter entity "a" doesn't get in the way, being in the other map.
    if (!GetEntryEntityXmlSystemId(name, type).isNull()) return false;
    // The location is the entity whose text holds the declaration, looked up by its own name and
    // type. It must already be registered, so entities have to be added from the outside in.
    // RemoveEntry later follows these links.
    CXmlSystemId loc = GetEntryEntityXmlSystemId(locName, locType);
    if (loc.isNull()) return false;
    if (type == CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY) {
        m_parameters[name] = CXmlSystemId(new CWynXmlSystemIdInternalEntity(literal, loc));
        return true;
    }
    if (type == CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY) {
        m_generals[name] = CXmlSystemId(new CWynXmlSystemIdLiteral(literal, loc, type));
        return true;
    }
    return false;
}

bool CXmlEntityNamespace::AddEntryExternalEntity(const CVovidString& name, EntityType type,
                                                 const CVovidString& locName, EntityType locType,
                                                 const CVovidString& publicId,
                                                 const CVovidString& systemLiteral,
                                                 const CVovidString& notationName) {
    if (m_document.isNull() && m_externalSubset.isNull()) return false;
    // For XML_EXTERNAL_DTD_SUBSET the name is ignored and this asks whether a subset is already
    // set. For the mapped kinds it keeps the first declaration of a name.
    if (!GetEntryEntityXmlSystemId(name, type).isNull()) return false;
    CXmlSystemId loc = GetEntryEntityXmlSystemId(locName, locType);
    if (loc.isNull()) return false;
    switch (type) {
        case CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY:
        case CXmlSystemId::XML_EXTERNAL_LITERAL:
        case CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY: {
            CXmlSystemId id = makeFileId(publicId, systemLiteral, loc, type);
            // Nothing is stored when no id could be made, so the name stays free for another
            // attempt.
            if (id.isNull()) return false;
            (*mapOf(type))[name] = id;
            return true;
        }
        case CXmlSystemId::XML_UNPARSED_ENTITY:
            m_generals[name] = CXmlSystemId(new CWynXmlSystemIdUnparsedEntity(
                publicId, convertSystemLiteral(systemLiteral), loc, notationName));
            return true;
        case CXmlSystemId::XML_EXTERNAL_DTD_SUBSET:
            // locName had to resolve above, but it isn't used as the location: the subset is
            // always placed relative to the document entity.
            return AddEntryExternalSubset(publicId, systemLiteral);
        default:
            return false;
    }
}

// The type only selects the member or the map and isn't compared with the kind of the entry found.
// Asking for "pic" as an unparsed entity also returns an internal general entity called "pic". A
// null id means there is no such entry.
CXmlSystemId CXmlEntityNamespace::GetEntryEntityXmlSystemId(const CVovidString& name,
                                                            EntityType type) {
    if (type == CXmlSystemId::XML_DOCUMENT_ENTITY) return m_document;
    if (type == CXmlSystemId::XML_EXTERNAL_DTD_SUBSET) return m_externalSubset;
    Map* map = mapOf(type);
    if (!map) return CXmlSystemId();
    auto it = map->find(name);
    return it == map->end() ? CXmlSystemId() : it->second;
}

CXmlSystemId CXmlEntityNamespace::GetEntryGeneralEntityXmlSystemId(const CVovidString& name) {
    auto it = m_generals.find(name);
    return it == m_generals.end() ? CXmlSystemId() : it->second;
}

CXmlSystemId CXmlEntityNamespace::GetEntryParameterEntityXmlSystemId(const CVovidString& name) {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? CXmlSystemId() : it->second;
}

CXmlSystemId CXmlEntityNamespace::RemoveTargetEntry(const CVovidString& name, EntityType type) {
    // The document entity and the subset are only returned here, not cleared. RemoveEntry resets
    // those members itself, the subset only after it has used the id to find what was declared in
    // it.
    if (type == CXmlSystemId::XML_DOCUMENT_ENTITY) return m_document;
    if (type == CXmlSystemId::XML_EXTERNAL_DTD_SUBSET) return m_externalSubset;
    Map* map = mapOf(type);
    if (!map) return CXmlSystemId();
    auto it = map->find(name);
    if (it == map->end()) return CXmlSystemId();
    // The id is copied out first, since erasing destroys the map entry that holds it.
    CXmlSystemId id = it->second;
    map->erase(it);
    return id;
}

// Takes out at most one entry declared in id, searching parameter entities before general ones. It
// returns right after the erase, so the invalidated iterator is never advanced. Callers repeat the
// call until it returns null.
CXmlSystemId CXmlEntityNamespace::RemoveFirstHitEntry(const CXmlSystemId& id) {
    for (Map* map : {&m_parameters, &m_generals})
        for (auto it = map->begin(); it != map->end(); ++it)
            if (!it->second.isNull() && it->second->GetDeclLocatedXmlSystemId() == id) {
                CXmlSystemId hit = it->second;
                map->erase(it);
                return hit;
            }
    return CXmlSystemId();
}

bool CXmlEntityNamespace::RemoveEntry(const CVovidString& name, EntityType type) {
    CXmlSystemId id = RemoveTargetEntry(name, type);
    if (id.isNull()) return false;
    // Every other entry hangs on the document entity, so all of them go with it. With both members
    // null again, AddFirstEntry can start the namespace afresh.
    if (type == CXmlSystemId::XML_DOCUMENT_ENTITY) {
        m_parameters.clear();
        m_generals.clear();
        m_document = CXmlSystemId();
        m_externalSubset = CXmlSystemId();
        return true;
    }
    if (isInternal(type)) return true;
    // Everything declared in the removed entity goes too, and what was declared in the
    // external entities among those (an internal entity declares nothing of its own here).
    std::vector<CXmlSystemId> work{id};
    // The list grows while it is walked, hence the index instead of iterators, which push_back
    // could invalidate. Say A is removed, B was declared in A and C in B, all external: the list
    // goes from A to A, B and then A, B, C, and each is searched in turn. Each hit erases an
    // entry, so the loop ends.
    for (size_t i = 0; i < work.size(); ++i)
        for (CXmlSystemId hit = RemoveFirstHitEntry(work[i]); !hit.isNull();
             hit = RemoveFirstHitEntry(work[i]))
            if (!isInternal(hit->GetEntityType())) work.push_back(hit);
    if (type == CXmlSystemId::XML_EXTERNAL_DTD_SUBSET) m_externalSubset = CXmlSystemId();
    return true;
}

bool CXmlEntityNamespace::ModifyEntryInternalEntity(const CVovidString& name, EntityType type,
                                                    int mask, const CVovidString& newName,
                                                    const CVovidString& literal) {
    // Internal kinds always have a map, so the result of mapOf needs no null check after this.
    if (!isInternal(type)) return false;
    Map* map = mapOf(type);
    auto it = map->find(name);
    if (it == map->end()) return false;
    CXmlSystemId id = it->second;
    // Bit 2 replaces the text and bit 1 the name. A mask of 3 does both on the same id, so the
    // renamed entry carries the new text. A mask with neither bit changes nothing and returns
    // false.
    if (mask & 2) id->SetLiteralEntityValue(literal);
    if (mask & 1) {
        map->erase(it);
        (*map)[newName] = id;
    }
    return (mask & 3) != 0;
}

bool CXmlEntityNamespace::ModifyEntryExternalEntity(const CVovidString& name, EntityType type,
                                                    int mask, const CVovidString& newName,
                                                    const CVovidString& publicId,
                                                    const CVovidString& systemId,
                                                    const CVovidString& notationName) {
    Map* map = nullptr;
    CXmlSystemId id;
    Map::iterator it;
    switch (type) {
        case CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY:
        case CXmlSystemId::XML_EXTERNAL_LITERAL:
        case CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY:
        case CXmlSystemId::XML_UNPARSED_ENTITY:
            // These four kinds all map to a parameter or general map, so map can't be null here.
            // The iterator is kept for the rename at the end.
            map = mapOf(type);
            it = map->find(name);
            if (it == map->end()) return false;
            id = it->second;
            break;
        case CXmlSystemId::XML_EXTERNAL_DTD_SUBSET:
            id = m_externalSubset;
            break;
        default:
            return false;
    }
    if (id.isNull()) return false;
    if (mask & 4) id->SetUnresolvedPublicId(publicId);
    if (mask & 8) id->SetSystemId(systemId);
    if (mask & 16) id->SetNotationName(notationName);
    bool moved = false;
    // The subset has no map and so can't be renamed. For it, mask 1 alone returns false, while
    // mask 9 sets the system id, skips the rename and returns true.
    if ((mask & 1) && map) {
        map->erase(it);
        (*map)[newName] = id;
        moved = true;
    }
    return (mask & (4 | 8 | 16)) != 0 || moved;
}

// ---------------------------------------------------------------- holder

CWynDtdEntityNamespace::~CWynDtdEntityNamespace() {
    // Only a namespace made by CreateIfMissing is deleted. One that came from elsewhere is left to
    // its owner.
    if (m_owns) {
        m_owns = false;
        delete m_namespace;
        m_namespace = nullptr;
    }
}

void CWynDtdEntityNamespace::CreateIfMissing() {
    if (m_namespace) return;
    m_namespace = new CXmlEntityNamespace();
    m_owns = true;
}

bool CWynDtdEntityNamespace::AddFirstEntry(const CXmlSystemId& id) {
    // The flag is set only on success, so a rejected id can be followed by another try. After one
    // success further calls return false without asking the namespace.
    if (!m_namespace || m_firstAdded) return false;
    bool added = m_namespace->AddFirstEntry(id);
    if (added) m_firstAdded = true;
    return added;
}

CDtdEntityNamespace::CDtdEntityNamespace(CWynDtdEntityNamespace* holder) noexcept
    : m_holder(holder) {
    if (m_holder) m_holder->addRef();
}

CDtdEntityNamespace::CDtdEntityNamespace(const CDtdEntityNamespace& other) noexcept
    : m_holder(other.m_holder) {
    if (m_holder) m_holder->addRef();
}

CDtdEntityNamespace& CDtdEntityNamespace::operator=(const CDtdEntityNamespace& other) noexcept {
    // The new holder is referenced before the old one is released. On self-assignment with a count
    // of 1 it goes to 2 and back to 1; releasing first would take it to 0 while still in use.
    if (other.m_holder) other.m_holder->addRef();
    CWynDtdEntityNamespace* old = m_holder;
    m_holder = other.m_holder;
    if (old) old->release();
    return *this;
}

CDtdEntityNamespace::~CDtdEntityNamespace() {
    if (m_holder) m_holder->release();
}

}  // namespace RAVAZ
