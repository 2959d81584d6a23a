#pragma once

#include "com/latebound.h"

#include <QEventLoop>

#include <chrono>
#include <functional>

namespace modelling {

// How both add-ins look for an item the project does not show yet (a requirement or document
// just made): tried at once, then again after a pause on vb::monotonicClock() until it is found
// or the limit has passed, this thread's events served before each pause. The model's "no such
// element" error counts as "not yet"; any other error ends the look-up and is raised at once.
// The limit runs from the first try.
struct LookAgain {
    enum class Until {
        Answer,  // any answer without an error ends it, Nothing too
        Found,   // only an item ends it
    };
    std::chrono::milliseconds limit;
    std::chrono::milliseconds pause;
    Until until = Until::Found;
    QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents;

    // `again` (may be empty) runs before every try after the first, inside the same error
    // handling; `waiting` (may be empty) once, before the first pause. Nothing at the limit.
    com::LateBound run(const std::function<com::LateBound()>& lookup, const std::function<void()>& again = {},
                       const std::function<void()>& waiting = {}) const;
};

}  // namespace modelling
