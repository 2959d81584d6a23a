/*
 * Carries errors across interfaces that return status codes. On the way out, an Error becomes an
 * HRESULT while its texts are left in a per-thread slot; on the way back, the slot is emptied into
 * a new Error. The number conversions work on range and facility first, and then on a table of
 * well-known failures.
 */
#include "com/hresult.h"

#include "com/error.h"

#include <new>
#include <utility>

namespace com {

namespace {

struct HresultNumber {
    Hresult hr;
    int32_t number;
};

// The HRESULTs the run time reports as one of its own numbers.
constexpr HresultNumber kMapped[] = {
    {E_OUTOFMEMORY, kErrOutOfMemory},
    {E_INVALIDARG, kErrInvalidProcedureCall},
    {E_NOINTERFACE, kErrNoAutomationSupport},
    {DISP_E_UNKNOWNINTERFACE, kErrNoAutomationSupport},
    {DISP_E_MEMBERNOTFOUND, kErrMemberNotSupported},
    {DISP_E_UNKNOWNNAME, kErrMemberNotSupported},
    {DISP_E_PARAMNOTFOUND, kErrNoSuchNamedArgument},
    {DISP_E_TYPEMISMATCH, kErrTypeMismatch},
    {DISP_E_NONAMEDARGS, kErrNamedArgumentsNotSupported},
    {DISP_E_BADVARTYPE, kErrTypeMismatch},
    {DISP_E_OVERFLOW, kErrOverflow},
    {DISP_E_BADINDEX, kErrSubscriptOutOfRange},
    {DISP_E_ARRAYISLOCKED, kErrArrayFixedOrLocked},
    {DISP_E_BADPARAMCOUNT, kErrWrongArgumentCount},
    {DISP_E_PARAMNOTOPTIONAL, kErrArgumentNotOptional},
    {DISP_E_DIVBYZERO, kErrDivisionByZero},
    {REGDB_E_CLASSNOTREG, kErrCantCreateObject},
    {CO_E_DLLNOTFOUND, kErrCantCreateObject},
    {CO_E_ERRORINDLL, kErrCantCreateObject},
    {CLASS_E_CLASSNOTAVAILABLE, kErrCantCreateObject},
    {MK_E_UNAVAILABLE, kErrCantCreateObject},
    {MK_E_SYNTAX, kErrFileOrClassNameNotFound},
    {CO_E_CLASSSTRING, kErrCantCreateObject},
    {CO_E_SERVER_EXEC_FAILURE, kErrCantCreateObject},
    {RPC_E_SERVER_UNAVAILABLE, kErrRemoteServerUnavailable},
};

// One slot per thread, so a failure on one thread cannot replace the details another is about to
// collect.
thread_local std::optional<ErrorInfo> t_errorInfo;

}  // namespace

Hresult hresultFromErrorNumber(int32_t number) noexcept {
    if (number > 0 && number <= 0xFFFF)
        return kRuntimeErrorFacility | number;
    return number;
}

int32_t errorNumberFromHresult(Hresult hr) noexcept {
    // The upper 16 bits select the facility and the lower 16 hold the number: 0x800A01B6 gives
    // 0x1B6, which is 438.
    if ((static_cast<uint32_t>(hr) & 0xFFFF0000u) == static_cast<uint32_t>(kRuntimeErrorFacility))
        return hr & 0xFFFF;
    for (const HresultNumber& m : kMapped)
        if (m.hr == hr)
            return m.number;
    return hr;
}

void setErrorInfo(ErrorInfo info) { t_errorInfo = std::move(info); }

// Taking empties the slot, so the same details are not attached to a later failure.
std::optional<ErrorInfo> takeErrorInfo() { return std::exchange(t_errorInfo, std::nullopt); }

void clearErrorInfo() noexcept { t_errorInfo.reset(); }

Hresult reportError(const Error& error) {
    setErrorInfo(ErrorInfo{error.source(), error.description(), error.helpFile(), error.helpContext()});
    const Hresult hr = error.hresult();
    // A number such as 0 or 70000 converts to a code that is not negative; E_FAIL takes its place
    // so that the caller still sees a failure.
    return failed(hr) ? hr : E_FAIL;
}

// With an empty slot, DISP_E_BADINDEX becomes error 9 with its standard text. Stored information
// with an empty description also ends up with the standard text, through the Error constructor.
Error errorFromHresult(Hresult hr) {
    const int32_t number = errorNumberFromHresult(hr);
    if (std::optional<ErrorInfo> info = takeErrorInfo())
        return Error(number, std::move(info->source), std::move(info->description), std::move(info->helpFile),
                     info->helpContext);
    return Error(number);
}

void checkHresult(Hresult hr) {
    if (failed(hr))
        throw errorFromHresult(hr);
}

// Must be called while an exception is being handled: the bare throw raises that one again to sort
// it by type, and with none active it would end the program.
Hresult hresultFromCurrentException() noexcept {
    try {
        throw;
    } catch (const Error& e) {
        try {
            return reportError(e);
        } catch (...) {
            // If storing the details throws, the status code still goes out without them.
            return e.hresult();
        }
    } catch (const std::bad_alloc&) {
        // Removes details left by an earlier failure, which the caller would otherwise take for
        // this one's.
        clearErrorInfo();
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        try {
            setErrorInfo(ErrorInfo{QString(), QString::fromUtf8(e.what()), QString(), 0});
        } catch (...) {
        }
        return E_FAIL;
    } catch (...) {
        clearErrorInfo();
        return E_FAIL;
    }
}

}  // namespace com
