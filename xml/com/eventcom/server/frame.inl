// The member frame of the server's objects (see objects.h).
#pragma once

namespace eventcom {

HRESULT ReportLibraryError(const IID& iid, const CLSID* sourceClass, unsigned short code,
                           const CVovidString& description);

// Memory running out is the library's 0x1102, as the library reports it itself; when the
// error information cannot be made either, the member answers E_OUTOFMEMORY.
template <class F>
HRESULT MemberFrame(const IID& iid, const CLSID* sourceClass, F work) {
    try {
        try {
            work();
            return S_OK;
        } catch (const SAXException& e) {
            if (e.hasHResult()) return e.getHResult();
            return ReportLibraryError(iid, sourceClass, e.getException().WCode(), e.getMessage());
        } catch (const CQnDOMException& e) {
            return ReportLibraryError(iid, sourceClass, e.WCode(), e.Description());
        } catch (const ComError& e) {
            return e.Error();
        } catch (const std::bad_alloc&) {
            return ReportLibraryError(iid, sourceClass, RAVAZ::kXmlErrNoMemory,
                                      CQnDOMException(RAVAZ::kXmlErrNoMemory).Description());
        } catch (...) {
            return ReportLibraryError(iid, sourceClass, 0x1000,
                                      CQnDOMException(0x1000).Description());
        }
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// A member that reads one out value: E_POINTER for a null out-pointer (no lock, no error
// information), the out value emptied, then read() in the member frame.
template <class T, class F>
HRESULT OutMember(const IID& iid, const CLSID* sourceClass, T* pVal, F read) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = T();
    return MemberFrame(iid, sourceClass, [&] { *pVal = read(); });
}

}  // namespace eventcom
