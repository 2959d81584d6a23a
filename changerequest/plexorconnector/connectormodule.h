#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorconnector {

// The module data of PlexorConnector, once per process: the trace switches (trace on, the
// newest procedure last) and the resource object.
struct ConnectorModule {
    static constexpr const char* kName = "PlexorConnector";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = false;

    static common::TraceSwitches traceSwitches() { return {}; }
    static int32_t nextInstanceNumber() { return 0; }
    // "PlexorConnectorRes.dll" in the library's folder, set "PlexorConnector".
    static com::Ptr<com::Dispatchable> resource();
    // The library file and its folder.
    static QString libraryPath();
};

using Error = common::BasicError<ConnectorModule>;

// "PlexorConnector.Connector.<procedure>".
QString procedureName(const char* procedure);

// The error pattern under the procedure's name: a failure is raised again with the name traced
// into its source.
template <class Body>
decltype(auto) traced(const char* procedure, Body&& body) {
    return common::guarded<ConnectorModule>(procedureName(procedure), std::forward<Body>(body));
}

// A failure the class detects itself: the error of `id` built with `kind` (1 the text of the
// id, 2 the generic message) under the procedure's name.
[[noreturn]] void raiseOwn(const char* procedure, int32_t kind, int32_t id);

// The resource text of `id`.
QString text(int32_t id);

}  // namespace plexorconnector
