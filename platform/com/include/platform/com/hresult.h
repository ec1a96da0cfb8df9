// COM status codes and the exception that carries one.
//
// Components of the suite report failures as 32-bit status codes (HRESULT):
// negative values are failures, 0 and positive values successes. Code that
// works with exceptions throws `ComError` with such a code.
#pragma once

#include <cstdint>
#include <exception>

namespace plat {

using HRESULT = std::int32_t;

constexpr HRESULT kHr(std::uint32_t v) {
    return static_cast<HRESULT>(v);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = kHr(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = kHr(0x80004002u);
inline constexpr HRESULT E_POINTER = kHr(0x80004003u);
inline constexpr HRESULT E_ABORT = kHr(0x80004004u);
inline constexpr HRESULT E_FAIL = kHr(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = kHr(0x8000FFFFu);
inline constexpr HRESULT E_ACCESSDENIED = kHr(0x80070005u);
inline constexpr HRESULT E_HANDLE = kHr(0x80070006u);
inline constexpr HRESULT E_OUTOFMEMORY = kHr(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = kHr(0x80070057u);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = kHr(0x80020001u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = kHr(0x80020003u);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = kHr(0x80020004u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = kHr(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = kHr(0x80020006u);
inline constexpr HRESULT DISP_E_NONAMEDARGS = kHr(0x80020007u);
inline constexpr HRESULT DISP_E_BADVARTYPE = kHr(0x80020008u);
inline constexpr HRESULT DISP_E_EXCEPTION = kHr(0x80020009u);
inline constexpr HRESULT DISP_E_OVERFLOW = kHr(0x8002000Au);
inline constexpr HRESULT DISP_E_BADINDEX = kHr(0x8002000Bu);
inline constexpr HRESULT DISP_E_UNKNOWNLCID = kHr(0x8002000Cu);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = kHr(0x8002000Du);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = kHr(0x8002000Eu);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = kHr(0x8002000Fu);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = kHr(0x8002802Bu);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = kHr(0x8002801Du);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = kHr(0x80029C4Au);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = kHr(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = kHr(0x80040111u);
inline constexpr HRESULT REGDB_E_READREGDB = kHr(0x80040150u);
inline constexpr HRESULT REGDB_E_WRITEREGDB = kHr(0x80040151u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = kHr(0x80040154u);
inline constexpr HRESULT REGDB_E_IIDNOTREG = kHr(0x80040155u);
inline constexpr HRESULT SELFREG_E_TYPELIB = kHr(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = kHr(0x80040201u);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = kHr(0x80040200u);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = kHr(0x80040201u);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = kHr(0x80040202u);
inline constexpr HRESULT CONNECT_E_OVERRIDDEN = kHr(0x80040203u);
inline constexpr HRESULT CO_E_NOTINITIALIZED = kHr(0x800401F0u);
inline constexpr HRESULT CO_E_CLASSSTRING = kHr(0x800401F3u);
inline constexpr HRESULT CO_E_DLLNOTFOUND = kHr(0x800401F8u);
inline constexpr HRESULT CO_E_ERRORINDLL = kHr(0x800401F9u);
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = kHr(0x800401FDu);
inline constexpr HRESULT RPC_E_CHANGED_MODE = kHr(0x80010106u);
inline constexpr HRESULT RPC_E_WRONG_THREAD = kHr(0x8001010Eu);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = kHr(0x80030001u);
inline constexpr HRESULT STG_E_SEEKERROR = kHr(0x80030019u);
inline constexpr HRESULT STG_E_MEDIUMFULL = kHr(0x80030070u);
inline constexpr HRESULT STG_E_INVALIDPOINTER = kHr(0x80030009u);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// A failure status thrown as an exception.
class __attribute__((visibility("default"))) ComError : public std::exception {
  public:
    explicit ComError(HRESULT hr) noexcept : hr_(hr) {}
    HRESULT Error() const noexcept { return hr_; }
    const char* what() const noexcept override;
    // The text of the code: the system's message for a known code, else
    // "COM error."
    const char* ErrorMessage() const noexcept { return what(); }

  private:
    HRESULT hr_;
};

// The system's message text for a status code ("No such interface
// supported.", ...); "COM error." for a code it does not know.
__attribute__((visibility("default"))) const char* HResultText(HRESULT hr) noexcept;

// Throws ComError(hr) when hr is a failure.
inline void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr)) throw ComError(hr);
}

}  // namespace plat
