// The IDispatch members of a test's object that the server only calls early-bound.
#pragma once

#include "platform/com/automation.h"

namespace eventcom_test {

template <class I>
class EarlyBound : public I {
  public:
    // A count of zero tells the caller there is no type information to ask GetTypeInfo for.
    plat::HRESULT GetTypeInfoCount(plat::UINT* n) override {
        *n = 0;
        return plat::S_OK;
    }
    plat::HRESULT GetTypeInfo(plat::UINT, plat::LCID, plat::ITypeInfo**) override {
        return plat::E_NOTIMPL;
    }
    plat::HRESULT GetIDsOfNames(plat::REFIID, plat::LPOLESTR*, plat::UINT, plat::LCID,
                                plat::DISPID*) override {
        return plat::E_NOTIMPL;
    }
    plat::HRESULT Invoke(plat::DISPID, plat::REFIID, plat::LCID, plat::WORD, plat::DISPPARAMS*,
                         plat::VARIANT*, plat::EXCEPINFO*, plat::UINT*) override {
        return plat::E_NOTIMPL;
    }
};

}  // namespace eventcom_test
