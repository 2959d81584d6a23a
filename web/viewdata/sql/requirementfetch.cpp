/*
 * Asks a project object for its requirements by criteria, and sweeps such a collection or its
 * project's bucket afterwards. Both functions call by member name and hand an exception to
 * reportCaught under their own name.
 */
#include "sql/requirementfetch.h"

#include "builder/viewbuilderdata.h"
#include "service/ipos.h"

#include "vlipos/vlipos.h"

namespace vlipos {

namespace {
constexpr int32_t kCriteriaKeyList = 12;
constexpr int32_t kFetchLimit = 20000;
}  // namespace

Outside getYLXRequirements(const Outside& project, const com::Variant& criteria, int32_t weight, ViewBuilderData& data, bool) {
    try {
        // Reduces the flag to 1 or 0, whatever its bit value.
        const int32_t refresh = (data.getFlags() & eFlag_RefreshQueryResults) ? 1 : 0;
        return project.object("GetRequirements", criteria, kCriteriaKeyList, weight, refresh, kFetchLimit, int32_t(1));
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.getYLXRequirements"));
    }
}

void cleanupYLXRequirements(IPOS* ipos, const Outside& requirements, int32_t flags) {
    if (!requirements)
        return;
    try {
        // The bucket sweep has precedence: with both flags set, the collection's own Sweep is not
        // called.
        if (flags & eFlag_SweepYLXBucket)
            requirements.object("Project").object("RequirementsBucket").call("Sweep", int16_t(0), int32_t(1));
        else if (flags & eFlag_SweepQueryResults)
            requirements.call("Sweep");
    } catch (...) {
        reportCaught(ipos, QStringLiteral("VlIPOS.modIPOS.cleanupYLXRequirements"));
    }
}

}  // namespace vlipos
