// Error objects and the thread's current one.
#include "platform/com/errorinfo.h"

namespace plat {

namespace {

// Keeps the details of a failure in an object and passes that object along through a per-thread
// slot. ReportError fills an ErrorObject through ICreateErrorInfo, asks it for IErrorInfo and
// stores that with SetErrorInfo; GetErrorInfo later takes it out on the same thread. The slot owns
// one reference, which is replaced by the next set, handed over by a get, or released at thread
// end. Texts are copied on the way in and out, so callers keep and free their own strings.
class ErrorObject : public ObjectRoot, public IErrorInfo, public ICreateErrorInfo {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(ErrorObject, IErrorInfo),
            PLAT_INTERFACE(ErrorObject, ICreateErrorInfo),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    ~ErrorObject() {
        SysFreeString(source_);
        SysFreeString(description_);
        SysFreeString(helpFile_);
    }

    HRESULT GetGUID(GUID* guid) override {
        if (guid == nullptr) return E_INVALIDARG;
        ObjectLock lock(this);
        *guid = guid_;
        return S_OK;
    }
    HRESULT GetSource(BSTR* out) override { return copyOut(source_, out); }
    HRESULT GetDescription(BSTR* out) override { return copyOut(description_, out); }
    HRESULT GetHelpFile(BSTR* out) override { return copyOut(helpFile_, out); }
    HRESULT GetHelpContext(DWORD* out) override {
        if (out == nullptr) return E_INVALIDARG;
        ObjectLock lock(this);
        *out = helpContext_;
        return S_OK;
    }
    HRESULT SetGUID(REFGUID guid) override {
        ObjectLock lock(this);
        guid_ = guid;
        return S_OK;
    }
    HRESULT SetSource(LPOLESTR text) override { return copyIn(text, &source_); }
    HRESULT SetDescription(LPOLESTR text) override { return copyIn(text, &description_); }
    HRESULT SetHelpFile(LPOLESTR text) override { return copyIn(text, &helpFile_); }
    HRESULT SetHelpContext(DWORD context) override {
        ObjectLock lock(this);
        helpContext_ = context;
        return S_OK;
    }

  private:
    // A field that was not set gives a null string and S_OK, not an error. Copying by length keeps
    // a set but empty text distinct from null.
    HRESULT copyOut(BSTR value, BSTR* out) {
        if (out == nullptr) return E_INVALIDARG;
        ObjectLock lock(this);
        *out = nullptr;
        if (value == nullptr) return S_OK;
        *out = SysAllocStringLen(value, SysStringLen(value));
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    // The copy is made before the old text is freed, so running out of memory leaves the field as
    // it was. Null text clears the field.
    HRESULT copyIn(LPOLESTR text, BSTR* field) {
        BSTR copy = nullptr;
        if (text != nullptr && (copy = SysAllocString(text)) == nullptr) return E_OUTOFMEMORY;
        ObjectLock lock(this);
        SysFreeString(*field);
        *field = copy;
        return S_OK;
    }

    GUID guid_ = GUID_NULL;
    BSTR source_ = nullptr;
    BSTR description_ = nullptr;
    BSTR helpFile_ = nullptr;
    DWORD helpContext_ = 0;
};

// The thread's error object; released when the thread ends.
struct ThreadError {
    IErrorInfo* info = nullptr;
    ~ThreadError() {
        if (info) info->Release();
    }
};
thread_local ThreadError t_error;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
    if (info == nullptr) return E_INVALIDARG;
    return ComObject<ErrorObject>::CreateInstance(LayerModule(), IID_ICreateErrorInfo,
                                                  reinterpret_cast<void**>(info));
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info) {
    if (reserved != 0) return E_INVALIDARG;
    // The new reference is taken before the old one is released, so setting the object already in
    // the slot cannot destroy it. The slot is updated first as well, so code run by Release finds
    // the new value there.
    if (info) info->AddRef();
    IErrorInfo* old = t_error.info;
    t_error.info = info;
    if (old) old->Release();
    return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info) {
    if (info == nullptr || reserved != 0) return E_INVALIDARG;
    *info = t_error.info;
    // The slot's reference passes to the caller without an AddRef. A second call therefore finds
    // nothing and returns S_FALSE with a null pointer.
    t_error.info = nullptr;
    return *info ? S_OK : S_FALSE;
}

namespace {
// Hands a copy of text (NUL-terminated, as the setters take it) to one of the
// error object's setters; false when the copy or the setter fails.
bool SetText(ICreateErrorInfo* info, HRESULT (ICreateErrorInfo::*set)(LPOLESTR),
             std::u16string_view text) {
    // A string view need not end in NUL, but the setter reads up to one; the BSTR copy supplies
    // it.
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (copy == nullptr) return false;
    const HRESULT hr = (info->*set)(copy);
    SysFreeString(copy);
    return SUCCEEDED(hr);
}
}  // namespace

// Returns hr whatever happens to the error object, so a failing method can end with a return of
// this call. The fallback text is used only when the description could not be stored, not when it
// is merely empty.
HRESULT ReportError(REFIID iid, std::u16string_view source, std::u16string_view description,
                    HRESULT hr, std::u16string_view fallback) {
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.Put()))) return hr;
    create->SetGUID(iid);
    SetText(create.Get(), &ICreateErrorInfo::SetSource, source);
    if (!SetText(create.Get(), &ICreateErrorInfo::SetDescription, description) &&
        !fallback.empty())
        SetText(create.Get(), &ICreateErrorInfo::SetDescription, fallback);
    // SetErrorInfo takes its own reference, so the object outlives both local pointers.
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, info.PutVoid())))
        SetErrorInfo(0, info.Get());
    return hr;
}

}  // namespace plat
