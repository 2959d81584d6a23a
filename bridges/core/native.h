#pragma once

// The template of every native: find the helper and self, convert the
// arguments (stopping before the call when one fails), call the member once
// late-bound by name, then only after success write the in-out arrays back
// and convert the result. The member's id is found by name once per class
// of self and kept (objects whose ids are their own are called by name). Whatever is raised anywhere becomes a Java
// exception and the native returns its zero value:
//   - the member's com::Error: its HRESULT, source and description;
//   - any other exception from the member: DISP_E_EXCEPTION (0x80020009);
//   - no helper yet, a null, unknown, released or mistyped self or argument
//     handle, an argument that cannot be converted: an exception naming the
//     Java class and native.

#include "bridges/core/arguments.h"
#include "bridges/core/helperreference.h"
#include "bridges/core/memberidcache.h"
#include "bridges/core/results.h"

#include "jeltan/handletable.h"

#include "com/dispatchable.h"
#include "com/guid.h"

#include <jni.h>

#include <array>
#include <utility>

namespace bridge {

// What a native calls: its Java class and name, the interface self must
// answer, and the member with how it is reached (its id kept once found).
struct Native {
    const char* javaClass;
    const char* name;
    const com::Guid& iid;  // one object per interface, so lookups may compare its address
    const char16_t* member;
    com::InvokeKind kind;
    MemberIdCache memberId{};
};

namespace detail {
// Raises the Java exception of a native called before the first handshake.
void raiseNotInitialized(JNIEnv* env, const Native& native) noexcept;
inline jeltan::IJeltanHelper* helperFor(JNIEnv* env, const Native& native) noexcept {
    jeltan::IJeltanHelper* const helper = currentHelper();
    if (!helper)
        raiseNotInitialized(env, native);
    return helper;
}
// With the helper found: self held for the call (calls of other threads into
// it wait until this native has ended).
inline jeltan::HandleTable::Pinned self(const Native& native, jlong handle) {
    return handles().enterDispatchable(handle, native.iid);
}
// Which arguments are in-out, one bit each from the first.
template <class... Arguments>
constexpr uint64_t inOutMask() {
    static_assert(sizeof...(Arguments) <= 64);
    uint64_t mask = 0;
    uint64_t bit = 1;
    ((mask |= InOutArgument<Arguments> ? bit : 0, bit <<= 1), ...);
    return mask;
}
// The call by name, or by the id found by name (kept for self's class). By
// name, the in-out arguments (inOut) are passed by reference.
com::Variant invokeFirst(Native& native, com::Dispatchable& target, std::span<com::Variant> args, uint64_t inOut);
// Inside a catch block round the member: its failure becomes the Java
// exception, then MemberFailed is thrown.
[[noreturn]] void raiseMemberFailure(const Context& context);
// By the member's kept id when self's class gives ids once for all its
// objects (a class of this process: the member writes in-out values into
// args); by name otherwise (proxies of other processes).
inline com::Variant call(const Context& context, Native& native, const jeltan::HandleTable::Pinned& target,
                         std::span<com::Variant> args, uint64_t inOut) {
    try {
        if (const void* const key = target.dispatchIdKey())
            if (const auto id = native.memberId.find(key))
                return target->invoke(*id, native.kind, args);
        return invokeFirst(native, *target, args, inOut);
    } catch (...) {
        raiseMemberFailure(context);
    }
}
// The native's arguments made in place, first to last (no moved-from copies to
// destroy on the natives' path).
template <size_t I, class Argument>
struct Slot {
    Argument argument;
};
template <class Indices, class... Arguments>
struct Prepared;
template <size_t... I, class... Arguments>
struct Prepared<std::index_sequence<I...>, Arguments...> : Slot<I, Arguments>... {};
template <size_t I, class Argument>
Argument& slot(Slot<I, Argument>& prepared) {
    return prepared.argument;
}
// Raises the Java exception for what is being handled (inside a catch block).
void raiseCurrent(JNIEnv* env, jeltan::IJeltanHelper* helper, const Native& native) noexcept;

// Thrown after the member's failure has already become a Java exception.
struct MemberFailed {};
}  // namespace detail

template <class Result, class... Arguments, class... JavaValues>
typename Result::Java callNative(JNIEnv* env, Native& native, jlong self, JavaValues... values) noexcept {
    static_assert(sizeof...(Arguments) == sizeof...(JavaValues));
    jeltan::IJeltanHelper* helper = detail::helperFor(env, native);
    if (!helper) {
        if constexpr (!std::is_void_v<typename Result::Java>)
            return Result::zero();
        else
            return;
    }
    try {
        const Context context{env, *helper};
        const jeltan::HandleTable::Pinned target = detail::self(native, self);
        using Indices = std::index_sequence_for<Arguments...>;
        detail::Prepared<Indices, Arguments...> prepared{{Arguments(context, values)}...};
        // The in-out values are in args after the call.
        std::array<com::Variant, sizeof...(Arguments)> args = [&]<size_t... I>(std::index_sequence<I...>) {
            return std::array<com::Variant, sizeof...(Arguments)>{detail::slot<I>(prepared).argument()...};
        }(Indices{});
        com::Variant result = detail::call(context, native, target, args, detail::inOutMask<Arguments...>());
        [&]<size_t... I>(std::index_sequence<I...>) {
            (detail::slot<I>(prepared).writeBack(context, args[I]), ...);
        }(Indices{});
        if constexpr (!std::is_void_v<typename Result::Java>)
            return Result::convert(context, std::move(result));
    } catch (...) {
        detail::raiseCurrent(env, helper, native);
    }
    if constexpr (!std::is_void_v<typename Result::Java>)
        return Result::zero();
}

}  // namespace bridge
