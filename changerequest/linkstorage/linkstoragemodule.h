#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {

// The module data of PlexorLinkStorage, once per thread: the library is apartment-threaded,
// so every thread that uses it has its own trace switches, object serial counter and
// resource object ("PlexorLinkStorageRes.dll", set "PlexorLinkStorage").
struct LinkStorageModule {
    static constexpr const char* kName = "PlexorLinkStorage";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = false;

    static common::TraceSwitches traceSwitches();
    static void setTraceTopDown(bool topDown);
    static void setTraceOn(bool on);
    static int32_t nextInstanceNumber();
    static com::Ptr<com::Dispatchable> resource();
    // The folder the resource library is looked up in: the library's own.
    static QString folder();
};

using Error = common::BasicError<LinkStorageModule>;

// "PlexorLinkStorage.<unit>.<member>".
QString qualifiedName(const char* unit, const char* member);

// The error pattern under the member's qualified name.
template <class Body>
decltype(auto) guarded(const char* unit, const char* member, Body&& body) {
    return common::guarded<LinkStorageModule>(qualifiedName(unit, member), std::forward<Body>(body));
}

// A failure the member detects itself: 0x80040000 + `id` with the resource text of `id`.
[[noreturn]] void raiseOwn(const char* unit, const char* member, int32_t id);

// The tracker refused a write or a validation: 0x80040000 itself, the answer after a line break.
[[noreturn]] void raiseAnswer(const char* unit, const char* member, const QString& answer);

}  // namespace plexorlinkstorage
