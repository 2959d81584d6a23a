#include "bridges/core/native.h"

#include "bridges/core/conversionerror.h"

#include "jeltan/handletable.h"
#include "jeltan/javaexception.h"

#include "com/error.h"
#include "com/hresult.h"

namespace bridge::detail {
namespace {
QString siteOf(const Native& native) {
    return QLatin1StringView(native.javaClass) + u'.' + QLatin1StringView(native.name);
}
}  // namespace

void raiseNotInitialized(JNIEnv* env, const Native& native) noexcept {
    try {
        jeltan::throwComException(env, com::E_UNEXPECTED, siteOf(native),
                                  QStringLiteral("The bridge has not been initialized"));
    } catch (...) {
    }
}

com::Variant invokeFirst(Native& native, com::Dispatchable& target, std::span<com::Variant> args) {
    if (const void* const key = target.dispatchIdKey()) {
        const com::DispId id = target.dispatchId(native.member);
        if (id != com::kDispIdUnknown) {
            native.memberId.store(key, id);
            return target.invoke(id, native.kind, args);
        }
    }
    // Raises what an unknown member raises when the name is unknown.
    return target.invoke(com::MemberName(native.member), native.kind, args);
}

void raiseMemberFailure(const Context& context) {
    com::Hresult hr = com::S_OK;
    try {
        throw;
    } catch (const com::Error& error) {
        hr = com::reportError(error);
    } catch (...) {
        com::clearErrorInfo();
        hr = com::DISP_E_EXCEPTION;
    }
    context.helper.throwComError(context.env, hr);
    throw MemberFailed{};
}

void raiseCurrent(JNIEnv* env, jeltan::IJeltanHelper* helper, const Native& native) noexcept {
    try {
        try {
            throw;
        } catch (const MemberFailed&) {
        } catch (const jeltan::HandleError& error) {
            jeltan::throwComException(env, com::E_HANDLE, siteOf(native), QString::fromLatin1(error.what()));
        } catch (const ConversionError& error) {
            jeltan::throwComException(env, error.hresult(), siteOf(native), QString::fromLatin1(error.what()));
        } catch (const com::Error& error) {
            helper->throwComError(env, com::reportError(error));
        } catch (...) {
            com::clearErrorInfo();
            helper->throwComError(env, com::DISP_E_EXCEPTION);
        }
    } catch (...) {
    }
}

}  // namespace bridge::detail
