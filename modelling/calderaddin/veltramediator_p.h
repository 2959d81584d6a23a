#pragma once

#include <chrono>

namespace calderaddin {

// Raise the desktop application's or the modeller's main window (this user's windows only).
void raiseVeltraWindow();
void raiseCalderWindow();
// Serves this thread's events for the span, timed on the monotonic clock.
void serveEventsFor(std::chrono::milliseconds span);

}  // namespace calderaddin
