// The string record of DTD nodes (see xmltree/dtdstring.h).
#include "xmltree/dtdstring.h"

#include <utility>

#include "xmlbase/alloc.h"

namespace RAVAZ {

// A string linked to itself through m_owned owns no others, and one linked to itself through
// m_next and m_prev is crossed with none.
CDtdString::CDtdString()
    : m_text(g_pDTD_MemMngMalloc, char16_t(0)), m_owned(this), m_next(this), m_prev(this) {}

CDtdString::CDtdString(const CVovidString& text, CWynDtdNode* owner)
    : m_text(text), m_owned(this), m_owner(owner), m_next(this), m_prev(this) {}

CDtdString::CDtdString(const char16_t* text) : CDtdString() {
    if (text) m_text = CVovidString(g_pDTD_MemMngMalloc, text);
}

// Writes the low 32 bits as lowercase hex without leading zeros, filling buf from its end: 419
// puts 3, a, 1 into slots 7, 6, 5 and gives "1a3". The do loop makes 0 come out as "0".
CDtdString::CDtdString(unsigned long number) : CDtdString() {
    static const char16_t kDigits[] = u"0123456789abcdef";
    char16_t buf[8];
    int n = 0;
    number &= 0xFFFFFFFFul;
    do {
        buf[7 - n++] = kDigits[number & 0xF];
        number >>= 4;
    } while (number && n < 8);
    m_text = CVovidString(g_pDTD_MemMngMalloc, buf + 8 - n, static_cast<unsigned long>(n));
}

// Text and owner are copied; the owned strings and the cross ring stay with the original.
CDtdString::CDtdString(const CDtdString& other)
    : m_text(other.m_text), m_owned(this), m_owner(other.m_owner), m_next(this), m_prev(this) {}

CDtdString& CDtdString::operator=(const CDtdString& other) {
    if (this != &other) {
        m_text = other.m_text;
        m_owner = other.m_owner;
    }
    return *this;
}

CDtdString& CDtdString::operator=(const CVovidString& text) {
    m_text = text;
    return *this;
}

CDtdString::~CDtdString() {
    while (m_next != this) m_next->leaveCross();
    while (CDtdString* s = takeFirstOwned()) delete s;
}

// Joins two separate rings: a,c and b,d become a,c,b,d. If both strings are already on one ring,
// the same exchange splits it, so callers must know which case they have.
void CDtdString::cross(CDtdString& b) noexcept {
    CDtdString& a = *this;
    CDtdString* x = b.m_prev;
    x->m_next = &a;
    b.m_prev = a.m_prev;
    a.m_prev->m_next = &b;
    a.m_prev = x;
}

// The new string goes last, shares this string's owner node and is deleted by this string's
// destructor.
CDtdString& CDtdString::appendOwned(const CVovidString& text) {
    auto* s = new CDtdString(text, m_owner);
    CDtdString* last = this;
    while (last->m_owned != this) last = last->m_owned;
    last->m_owned = s;
    s->m_owned = this;
    return *s;
}

// The string is unlinked before it is handed over, so deleting it leaves the rest of the chain
// alone. The caller must delete it.
CDtdString* CDtdString::takeFirstOwned() noexcept {
    if (m_owned == this) return nullptr;
    CDtdString* first = m_owned;
    m_owned = first->m_owned;
    first->m_owned = first;
    return first;
}

void CDtdString::exchangeOwned(CDtdString& other) noexcept {
    std::swap(m_owned, other.m_owned);
}

CVovidString CDtdString::concatenated() const {
    CVovidString out(g_pDTD_MemMngMalloc, m_text.getBuffer(), m_text.length());
    for (const CDtdString* s = m_owned; s != this; s = s->m_owned) out += s->m_text;
    return out;
}

bool CDtdString::operator==(const char16_t* text) const {
    // A null text equals an empty string.
    if (!text) return m_text.isEmpty();
    return m_text == text;
}

}  // namespace RAVAZ
