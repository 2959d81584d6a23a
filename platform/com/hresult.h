#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

namespace com {

class Error;

// A status code as Automation interfaces return it: negative = failure.
using Hresult = int32_t;

constexpr Hresult makeHresult(uint32_t bits) noexcept { return static_cast<Hresult>(bits); }
constexpr bool succeeded(Hresult hr) noexcept { return hr >= 0; }
constexpr bool failed(Hresult hr) noexcept { return hr < 0; }

inline constexpr Hresult S_OK = 0;
inline constexpr Hresult S_FALSE = 1;
inline constexpr Hresult E_NOTIMPL = makeHresult(0x80004001);
inline constexpr Hresult E_NOINTERFACE = makeHresult(0x80004002);
inline constexpr Hresult E_POINTER = makeHresult(0x80004003);
inline constexpr Hresult E_ABORT = makeHresult(0x80004004);
inline constexpr Hresult E_FAIL = makeHresult(0x80004005);
inline constexpr Hresult E_UNEXPECTED = makeHresult(0x8000FFFF);
inline constexpr Hresult E_ACCESSDENIED = makeHresult(0x80070005);
inline constexpr Hresult E_HANDLE = makeHresult(0x80070006);
inline constexpr Hresult E_OUTOFMEMORY = makeHresult(0x8007000E);
inline constexpr Hresult E_INVALIDARG = makeHresult(0x80070057);
inline constexpr Hresult DISP_E_UNKNOWNINTERFACE = makeHresult(0x80020001);
inline constexpr Hresult DISP_E_MEMBERNOTFOUND = makeHresult(0x80020003);
inline constexpr Hresult DISP_E_PARAMNOTFOUND = makeHresult(0x80020004);
inline constexpr Hresult DISP_E_TYPEMISMATCH = makeHresult(0x80020005);
inline constexpr Hresult DISP_E_UNKNOWNNAME = makeHresult(0x80020006);
inline constexpr Hresult DISP_E_NONAMEDARGS = makeHresult(0x80020007);
inline constexpr Hresult DISP_E_BADVARTYPE = makeHresult(0x80020008);
inline constexpr Hresult DISP_E_EXCEPTION = makeHresult(0x80020009);
inline constexpr Hresult DISP_E_OVERFLOW = makeHresult(0x8002000A);
inline constexpr Hresult DISP_E_BADINDEX = makeHresult(0x8002000B);
inline constexpr Hresult DISP_E_ARRAYISLOCKED = makeHresult(0x8002000D);
inline constexpr Hresult DISP_E_BADPARAMCOUNT = makeHresult(0x8002000E);
inline constexpr Hresult DISP_E_PARAMNOTOPTIONAL = makeHresult(0x8002000F);
inline constexpr Hresult DISP_E_DIVBYZERO = makeHresult(0x80020012);
inline constexpr Hresult CLASS_E_NOAGGREGATION = makeHresult(0x80040110);
inline constexpr Hresult CLASS_E_CLASSNOTAVAILABLE = makeHresult(0x80040111);
inline constexpr Hresult REGDB_E_CLASSNOTREG = makeHresult(0x80040154);
inline constexpr Hresult CO_E_CLASSSTRING = makeHresult(0x800401F3);
inline constexpr Hresult CO_E_DLLNOTFOUND = makeHresult(0x800401F8);
inline constexpr Hresult CO_E_ERRORINDLL = makeHresult(0x800401F9);
inline constexpr Hresult MK_E_UNAVAILABLE = makeHresult(0x800401E3);
inline constexpr Hresult MK_E_SYNTAX = makeHresult(0x800401E4);
inline constexpr Hresult SELFREG_E_CLASS = makeHresult(0x80040201);
inline constexpr Hresult RPC_E_CALL_REJECTED = makeHresult(0x80010001);
inline constexpr Hresult RPC_E_DISCONNECTED = makeHresult(0x80010108);
inline constexpr Hresult RPC_E_SERVERCALL_RETRYLATER = makeHresult(0x8001010A);
// The remote machine or server is gone (the Win32 code 1722 as an HRESULT).
inline constexpr Hresult RPC_E_SERVER_UNAVAILABLE = makeHresult(0x800706BA);
inline constexpr Hresult CO_E_SERVER_EXEC_FAILURE = makeHresult(0x80080005);

// Run-time error numbers travel as HRESULTs of this facility: 0x800A0000 + number.
inline constexpr Hresult kRuntimeErrorFacility = makeHresult(0x800A0000);

// The HRESULT a run-time error number travels as: numbers 1..65535 become
// 0x800A0000 + number; anything else (object errors, automation errors) is
// already an HRESULT and stays as it is. 0 is S_OK.
Hresult hresultFromErrorNumber(int32_t number) noexcept;
// The error number the run time reports for an HRESULT (Err.Number):
// 0x800A0000 + n gives n; the standard dispatch and activation failures give
// the run time's numbers (DISP_E_MEMBERNOTFOUND 438, DISP_E_TYPEMISMATCH 13,
// DISP_E_BADPARAMCOUNT 450, REGDB_E_CLASSNOTREG 429, ...); others stay as they
// are. hresultFromErrorNumber(errorNumberFromHresult(hr)) keeps the number
// itself round-tripping: errorNumberFromHresult(hresultFromErrorNumber(n)) == n.
int32_t errorNumberFromHresult(Hresult hr) noexcept;

// The error information a failed call leaves for its caller on this thread
// (SetErrorInfo / GetErrorInfo).
struct ErrorInfo {
    QString source;
    QString description;
    QString helpFile;
    int32_t helpContext = 0;
};

void setErrorInfo(ErrorInfo info);
// Returns and clears this thread's error information.
std::optional<ErrorInfo> takeErrorInfo();
void clearErrorInfo() noexcept;

// The two directions at an interface that speaks HRESULTs:
// - a com::Error leaves as its HRESULT plus the thread's error information;
Hresult reportError(const Error& error);
// - a failed HRESULT comes back as a com::Error with the number, source and
//   description of the thread's error information (taken), or the standard text.
Error errorFromHresult(Hresult hr);
// Throws errorFromHresult(hr) when hr failed.
void checkHresult(Hresult hr);
// Runs body and turns what it throws into an HRESULT: com::Error as above,
// std::bad_alloc as E_OUTOFMEMORY, any other exception as E_FAIL with its text.
Hresult hresultFromCurrentException() noexcept;
template <class Body>
Hresult guardHresult(Body&& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (...) {
        return hresultFromCurrentException();
    }
}

}  // namespace com
