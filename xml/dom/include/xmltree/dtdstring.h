// The string record of DTD nodes: a text, the node that owns it, a ring of further strings
// it owns, and a ring that links records of different nodes that belong together (a name
// with the parameter-entity reference it came from).
#pragma once

#include "xmlbase/vovidstring.h"
#include "xmltree/export.h"

namespace RAVAZ {

class CWynDtdNode;

class XMLTREE_API CDtdString {
  public:
    // An empty text on the DTD allocator, no owner, alone in both rings.
    CDtdString();
    explicit CDtdString(const CVovidString& text, CWynDtdNode* owner = nullptr);
    // A copy of a zero-terminated text on the DTD allocator; null gives the empty text.
    explicit CDtdString(const char16_t* text);
    // The number's digits in lower-case hexadecimal (up to eight).
    explicit CDtdString(unsigned long number);
    // Takes every other member out of the cross ring (each then stands alone), frees the
    // strings it owns, then drops the text.
    ~CDtdString();
    // A copy shares the text and the owner and stands alone in both rings.
    CDtdString(const CDtdString& other);
    // Takes the text and the owner; the rings stay as they are.
    CDtdString& operator=(const CDtdString& other);
    CDtdString& operator=(const CVovidString& text);

    CVovidString getText() const { return m_text; }
    void setText(const CVovidString& text) { m_text = text; }
    CWynDtdNode* getOwner() const noexcept { return m_owner; }
    void setOwner(CWynDtdNode* owner) noexcept { m_owner = owner; }

    // The cross ring.
    CDtdString* getCrossNext() const noexcept { return m_next; }
    CDtdString* getCrossPrevious() const noexcept { return m_prev; }
    bool isLinked() const noexcept { return m_next != this; }
    // Splices two rings into one (b's ring before a), or splits one ring in two when both
    // strings are in it; crossing a string with itself changes nothing.
    void cross(CDtdString& other) noexcept;
    // Takes this string out of its ring, which closes behind it.
    void leaveCross() noexcept { cross(*m_next); }

    // The owned ring.
    bool hasOwned() const noexcept { return m_owned != this; }
    // A new owned string with that text, last in the owned ring.
    CDtdString& appendOwned(const CVovidString& text);
    // Takes the first owned string out of the ring; the caller frees it (null when none).
    CDtdString* takeFirstOwned() noexcept;
    // Exchanges the owned-next links of the two strings (joins or splits their rings).
    void exchangeOwned(CDtdString& other) noexcept;
    // The text followed by the texts of the owned strings in ring order.
    CVovidString concatenated() const;

    bool operator==(const char16_t* text) const;
    bool operator!=(const char16_t* text) const { return !(*this == text); }

  private:
    CVovidString m_text;
    CDtdString* m_owned;
    CWynDtdNode* m_owner = nullptr;
    CDtdString* m_next;
    CDtdString* m_prev;
};

}  // namespace RAVAZ
