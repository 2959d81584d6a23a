#include "bridges/core/native.h"

#include "bridges/core/conversionerror.h"

#include "jeltan/handletable.h"
#include "jeltan/javaexception.h"

#include "com/error.h"
#include "com/hresult.h"

#include <vector>

namespace bridge::detail {
namespace {
QString siteOf(const Native& native) {
    return QLatin1StringView(native.javaClass) + u'.' + QLatin1StringView(native.name);
}

// Inside a catch block: the HRESULT of what is being handled, its error info set or cleared.
com::Hresult currentHresult() {
    try {
        throw;
    } catch (const com::Error& error) {
        return com::reportError(error);
    } catch (...) {
        com::clearErrorInfo();
        return com::DISP_E_EXCEPTION;
    }
}
}  // namespace

void raiseNotInitialized(JNIEnv* env, const Native& native) noexcept {
    try {
        jeltan::throwComException(env, com::E_UNEXPECTED, siteOf(native),
                                  QStringLiteral("The bridge has not been initialized"));
    } catch (...) {
    }
}

com::Variant invokeFirst(Native& native, com::Dispatchable& target, std::span<com::Variant> args, uint64_t inOut) {
    if (const void* const key = target.dispatchIdKey()) {
        const com::DispId id = target.dispatchId(native.member);
        if (id != com::kDispIdUnknown) {
            native.memberId.store(key, id);
            return target.invoke(id, native.kind, args);
        }
    }
    // Raises what an unknown member raises when the name is unknown. A proxy
    // brings an in-out argument's new value back only through a reference.
    std::vector<com::Variant> passed;
    passed.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        passed.push_back((inOut >> i) & 1 ? com::Variant::byRef(args[i]) : std::move(args[i]));
    return target.invoke(com::MemberName(native.member), native.kind, passed);
}

void raiseMemberFailure(const Context& context) {
    context.helper.throwComError(context.env, currentHresult());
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
        } catch (...) {
            helper->throwComError(env, currentHresult());
        }
    } catch (...) {
    }
}

}  // namespace bridge::detail
