// Counted holder of an object derived from CBaseObject.
#pragma once

#include "markscan/base.h"

namespace RAVAZ {

// Shares an object through the count it carries itself: each holder adds a reference when it takes
// a pointer and releases it when it lets go. An empty holder is allowed, but must not be
// dereferenced.
template <class T>
class CAdminObject {
  public:
    CAdminObject() noexcept : m_p(nullptr) {}
    explicit CAdminObject(T* p) noexcept : m_p(p) {
        if (m_p) m_p->addRef();
    }
    CAdminObject(const CAdminObject& o) noexcept : m_p(o.m_p) {
        if (m_p) m_p->addRef();
    }
    ~CAdminObject() { reset(); }
    CAdminObject& operator=(const CAdminObject& o) noexcept {
        // The new reference is taken before the old one is dropped, so assigning a holder to
        // itself cannot free the object.
        if (o.m_p) o.m_p->addRef();
        T* old = m_p;
        m_p = o.m_p;
        if (old) old->release();
        return *this;
    }
    CAdminObject& operator=(T* p) noexcept { return *this = CAdminObject(p); }
    void reset() noexcept {
        T* old = m_p;
        // Cleared before the release, so code run by that release finds this holder already empty.
        m_p = nullptr;
        if (old) old->release();
    }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    T* get() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    bool operator==(const CAdminObject& o) const noexcept { return m_p == o.m_p; }
    bool operator!=(const CAdminObject& o) const noexcept { return m_p != o.m_p; }

  private:
    T* m_p;
};

}  // namespace RAVAZ
