#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorsetup {

// The program's module for its error class: trace direction "to" on, trace off (the raised
// source is the procedure's name), generic texts 1000/1001, the resource object
// ("PlexorSetupRes.dll" in the program's folder, set "PlexorSetup").
struct SetupModule {
    static constexpr const char* kName = "PlexorSetup";
    static constexpr int32_t kGenericMessageId = 1000;
    static constexpr int32_t kGenericInfoId = 1001;
    static constexpr bool kCountsInstances = false;

    static common::TraceSwitches traceSwitches() { return {true, false}; }
    static int32_t nextInstanceNumber() { return 0; }
    static com::Ptr<com::Dispatchable> resource();
};

using Error = common::BasicError<SetupModule>;

// The resource text of `id`.
QString text(int32_t id);

// The error pattern under the procedure's name.
template <class Body>
decltype(auto) guarded(const QString& procName, Body&& body) {
    return common::guarded<SetupModule>(procName, std::forward<Body>(body));
}

// A failure the program detects itself: `id` with its resource text under `source`.
[[noreturn]] inline void raiseOwn(const QString& source, int32_t id) { common::raiseOwn<SetupModule>(source, id); }
// The same with `information` on a line of its own after the text (what exactly failed).
[[noreturn]] void raiseOwn(const QString& source, int32_t id, const QString& information);

// The closing prompt (5008) on a line of its own.
QString closingPrompt();

}  // namespace plexorsetup
