#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorupgrade {

// The program's module for its error class: trace direction off and trace on (each procedure
// an error passes adds " (from) <source>"), generic texts 22001/22002, the resource object
// ("PlexorUpgradeRes.dll" in the program's folder, set "PlexorUpgrade").
struct UpgradeModule {
    static constexpr const char* kName = "PlexorUpgrade";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = false;

    static common::TraceSwitches traceSwitches() { return {false, true}; }
    static int32_t nextInstanceNumber() { return 0; }
    static com::Ptr<com::Dispatchable> resource();
};

using Error = common::BasicError<UpgradeModule>;

QString text(int32_t id);

// "PlexorUpgrade.<unit>.<member>".
QString source(const char* unit, const char* member);

template <class Body>
decltype(auto) guarded(const char* unit, const char* member, Body&& body) {
    return common::guarded<UpgradeModule>(source(unit, member), std::forward<Body>(body));
}

[[noreturn]] inline void raiseOwn(const char* unit, const char* member, int32_t id) {
    common::raiseOwn<UpgradeModule>(source(unit, member), id);
}

// The same with `information` on a line of its own after the message (a file name).
[[noreturn]] void raiseOwn(const char* unit, const char* member, int32_t id, const QString& information);

}  // namespace plexorupgrade
