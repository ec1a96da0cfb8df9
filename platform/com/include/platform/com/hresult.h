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
inline constexpr HRESULT DISP_E_BADVARTYPE = kHr(0x80020008u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = kHr(0x80020005u);
inline constexpr HRESULT DISP_E_OVERFLOW = kHr(0x8002000Au);
inline constexpr HRESULT DISP_E_BADINDEX = kHr(0x8002000Bu);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = kHr(0x8002000Du);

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

  private:
    HRESULT hr_;
};

// Throws ComError(hr) when hr is a failure.
inline void ThrowIfFailed(HRESULT hr) {
    if (FAILED(hr)) throw ComError(hr);
}

}  // namespace plat
