#pragma once

// Timers of the thread's Qt event loop, as SetTimer / KillTimer without a
// window: every interval the procedure is called with the timer's id.
//
// A tick runs only when no call is served or awaited on the thread: one that
// falls due during a call runs once after it, and calls that have arrived on
// the thread's connections by then are served first (a ping that came during
// a long call counts before the tick). Ticks missed while the thread was busy
// are not replayed: one tick follows, then the interval starts again.

#include <cstdint>
#include <functional>

namespace com {

using LoopTimerId = uint32_t;
using LoopTimerProc = std::function<void(LoopTimerId)>;

// The new timer's id; 0 when none can be made: an interval below 1, a thread
// without an event loop, or (a switch for tests) VL_COM_NO_TIMERS set in the
// environment.
LoopTimerId setLoopTimer(int32_t intervalMs, LoopTimerProc proc);
// False for an id that names no timer of this thread.
bool killLoopTimer(LoopTimerId id);

}  // namespace com
