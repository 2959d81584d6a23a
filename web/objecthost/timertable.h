#pragma once

// The host's table of running keep-alive timers: 100 slots, each empty or
// holding (a counted reference to) a running CallbackTimer.

#include "com/object.h"
#include "com/remote/looptimer.h"

#include <array>

namespace vlproxy {

class CallbackTimer;

inline constexpr int kTimerSlots = 100;
using TimerSlots = std::array<com::Ptr<CallbackTimer>, kTimerSlots>;

// Makes the timer's loop timer (its interval as time-out) and puts it into the
// first empty slot. False, with the timer stopped, when no loop timer can be
// made; a full table raises 13651 (the loop timer just made is killed first).
bool startTimer(CallbackTimer& timer);
// Kills the loop timer of the slot whose timer has the given timer's id and
// empties that slot; a timer that is not in the table is left alone.
void stopTimer(const CallbackTimer& timer);
// A tick of loop timer `id`: pulses the first timer in the table with that id.
void timerProc(com::LoopTimerId id);

// The table (slot 1 is element 0), for the tests.
const TimerSlots& timerSlots();

}  // namespace vlproxy
