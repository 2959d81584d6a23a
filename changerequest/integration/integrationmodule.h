#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorintegration {

// The module data of PlexorIntegration, once per process: the trace switches, the object
// serial counter and the resource object. The library is single-threaded: its objects live on
// the process's main thread, and every entry asserts that it runs there.
struct IntegrationModule {
    static constexpr const char* kName = "PlexorIntegration";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = false;

    static common::TraceSwitches traceSwitches();
    static void setTraceTopDown(bool topDown);
    static void setTraceOn(bool on);
    // Entry::NextInstanceNumber: one for each object the library makes.
    static int32_t nextInstanceNumber();
    // Resource::Resource_: "PlexorIntegrationRes.dll" in the library's folder, set "PlexorIntegration".
    static com::Ptr<com::Dispatchable> resource();
    // The folder the library was loaded from.
    static QString folder();
    static void requireMainThread();
};

using Error = common::BasicError<IntegrationModule>;

// "PlexorIntegration.<unit>.<member>".
QString qualifiedName(const char* unit, const char* member);

// The error pattern under the member's qualified name.
template <class Body>
decltype(auto) guarded(const char* unit, const char* member, Body&& body) {
    return common::guarded<IntegrationModule>(qualifiedName(unit, member), std::forward<Body>(body));
}

}  // namespace plexorintegration
