// Error information: the description of a failure, kept per thread.
//
// A member that fails fills an error object (CreateErrorInfo), sets it as the
// thread's (SetErrorInfo) and returns its HRESULT; the caller reads it with
// GetErrorInfo, which hands it over and clears the thread's (S_FALSE when
// there is none). An object says which of its interfaces set error
// information through ISupportErrorInfo.
#pragma once

#include "platform/com/object.h"

namespace plat {

PLAT_COM_API HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Replaces the thread's error object (null clears it); reserved must be 0.
PLAT_COM_API HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Hands over the thread's error object and clears it; S_FALSE and null
// when there is none.
PLAT_COM_API HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

// Sets the thread's error information (interface, source, description) and
// returns hr, for `return ReportError(...)` in a failing member. Running out
// of memory fails no member: the error object is then not set, or set without
// a source, or with the fallback as its description (none when empty) when
// the description cannot be stored.
PLAT_COM_API HRESULT ReportError(REFIID iid, std::u16string_view source,
                                 std::u16string_view description, HRESULT hr,
                                 std::u16string_view fallback = {});

// ISupportErrorInfo answered from a table: T gives
//     static const IID* const* ErrorInfoInterfaces();   // null-terminated
// S_OK for the interfaces listed, Other (S_FALSE unless a server answers
// otherwise) for any other.
template <class T, HRESULT Other = S_FALSE>
class SupportErrorInfoTable : public ISupportErrorInfo {
  public:
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
        for (const IID* const* p = T::ErrorInfoInterfaces(); *p != nullptr; ++p)
            if (IsEqualGUID(**p, riid)) return S_OK;
        return Other;
    }
};

}  // namespace plat
