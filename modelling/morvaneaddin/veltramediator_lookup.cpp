// VeltraMediator: looking an item up again until the project shows it, bounded by the clock.
#include "veltramediator.h"

#include "addincontext.h"
#include "addincontroller.h"

#include "modelling/shared/lookagain.h"

#include <optional>

namespace morvaneaddin {

namespace {

using namespace std::chrono_literals;

// How long an item the desktop application or a save has just made is looked for.
constexpr auto kLookUpLimit = 30s;
constexpr auto kLookUpPass = 50ms;

}  // namespace

com::LateBound VeltraMediator::untilFound(const std::function<com::LateBound()>& look) {
    std::optional<AddinController::BusyWhile> busy;
    // The window redraws and calls from other processes are served (commands refused while
    // busy); the user's input waits for the look-up's end, so no close or save runs inside it.
    const modelling::LookAgain rule{kLookUpLimit, kLookUpPass, modelling::LookAgain::Until::Found,
                                    QEventLoop::ExcludeUserInputEvents};
    return rule.run(look, {}, [&] { busy.emplace(m_context.g_oAddinController); });
}

}  // namespace morvaneaddin
