// What the source-tree reader needs to know of a document's DTD: the
// declared type and default of each attribute, and the entities. The parse
// adapter fills it from the parser's declaration events; a DTD tree can fill
// it just as well, since readers only use the lookups.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace RAVAZ {

class DtdFacts {
  public:
    struct Attribute {
        std::u16string name;
        int type = 1;         // 0 enumeration, 1 CDATA, 2 ID, ... 9 NOTATION
        int defaultKind = 0;  // 0 a default value, 1 #REQUIRED, 2 #IMPLIED, 3 #FIXED
        std::u16string defaultValue;
        bool hasDefault = false;  // a value the start tag may omit
    };
    struct Entity {
        std::u16string name, value, publicId, systemId, notation;
        std::u16string base;  // URI of the entity that holds the declaration
        bool external = false;
    };

    // A notation declaration, or an unparsed entity declaration, as the
    // handler hears of them: in declaration order.
    struct Announced {
        bool notation = false;
        Entity declaration;  // a notation has only its name and literals
    };

    // The first declaration of an attribute, an entity or a notation binds.
    void addAttribute(const std::u16string& element, const Attribute& a) {
        auto& list = m_attributes[element];
        for (const Attribute& old : list)
            if (old.name == a.name) return;
        list.push_back(a);
    }
    void addGeneralEntity(const Entity& e) {
        if (!m_general.emplace(e.name, e).second) return;
        if (!e.notation.empty()) m_announced.push_back({false, e});
    }
    void addNotation(const Entity& n) {
        if (m_notations.insert(n.name).second) m_announced.push_back({true, n});
    }
    void addParameterEntity(const Entity& e) { m_parameter.emplace(e.name, e); }

    bool hasAttributes() const { return !m_attributes.empty(); }
    const Attribute* attribute(const std::u16string& element, const std::u16string& name) const {
        auto it = m_attributes.find(element);
        if (it == m_attributes.end()) return nullptr;
        for (const Attribute& a : it->second)
            if (a.name == name) return &a;
        return nullptr;
    }
    const std::vector<Attribute>& attributesOf(const std::u16string& element) const {
        static const std::vector<Attribute> kNone;
        auto it = m_attributes.find(element);
        return it == m_attributes.end() ? kNone : it->second;
    }
    const Entity* generalEntity(const std::u16string& name) const {
        auto it = m_general.find(name);
        return it == m_general.end() ? nullptr : &it->second;
    }
    const Entity* parameterEntity(const std::u16string& name) const {
        auto it = m_parameter.find(name);
        return it == m_parameter.end() ? nullptr : &it->second;
    }
    // Notations and unparsed entities in declaration order.
    const std::vector<Announced>& announced() const { return m_announced; }

  private:
    std::map<std::u16string, std::vector<Attribute>> m_attributes;
    std::map<std::u16string, Entity> m_general, m_parameter;
    std::set<std::u16string> m_notations;
    std::vector<Announced> m_announced;
};

}  // namespace RAVAZ
