// VeltraMediator: looking an item up again until the project shows it, bounded by the clock.
#include "veltramediator.h"

#include "addincontext.h"
#include "addincontroller.h"

#include "com/error.h"
#include "ui/doevents.h"
#include "vb/monotonicclock.h"

namespace morvaneaddin {

namespace {

using namespace std::chrono_literals;

// How long an item the desktop application or a save has just made is looked for.
constexpr auto kLookUpLimit = 30s;
constexpr auto kLookUpPass = 50ms;

com::LateBound tryLook(const std::function<com::LateBound()>& look) {
    try {
        return look();
    } catch (const com::Error&) {
        return {};  // not visible yet
    }
}

}  // namespace

com::LateBound VeltraMediator::untilFound(const std::function<com::LateBound()>& look) {
    com::LateBound found = tryLook(look);
    if (found)
        return found;
    const AddinController::BusyWhile busy(m_context.g_oAddinController);
    vb::MonotonicClock& clock = vb::monotonicClock();
    const vb::MonotonicClock::TimePoint end = clock.now() + kLookUpLimit;
    while (!found && clock.now() < end) {
        ui::doEvents();
        clock.sleep(kLookUpPass);
        found = tryLook(look);
    }
    return found;
}

}  // namespace morvaneaddin
