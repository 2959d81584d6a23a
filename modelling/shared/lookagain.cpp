#include "lookagain.h"

#include "com/error.h"
#include "repository/model/modelerrors.h"
#include "vb/monotonicclock.h"

#include <QCoreApplication>

namespace modelling {

com::LateBound LookAgain::run(const std::function<com::LateBound()>& lookup, const std::function<void()>& again,
                              const std::function<void()>& waiting) const {
    vb::MonotonicClock& clock = vb::monotonicClock();
    const vb::MonotonicClock::TimePoint end = clock.now() + limit;
    for (bool first = true;; first = false) {
        try {
            if (!first && again)
                again();
            com::LateBound found = lookup();
            if (found || until == Until::Answer)
                return found;
        } catch (const com::Error& e) {
            if (e.number() != repository::modelerr::NotFound)
                throw;
        }
        if (clock.now() >= end)
            return {};
        if (first && waiting)
            waiting();
        QCoreApplication::processEvents(events);
        clock.sleep(pause);
    }
}

}  // namespace modelling
