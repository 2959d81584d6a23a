#include "timertable.h"

#include "callbacktimer.h"
#include "messages.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVlProxyTimers, "vl.vlproxy.timers")

namespace vlproxy {

namespace {

TimerSlots g_timers;

}  // namespace

const TimerSlots& timerSlots() { return g_timers; }

bool startTimer(CallbackTimer& timer) {
    const com::LoopTimerId id = com::setLoopTimer(timer.getInterval(), &timerProc);
    timer.setTimerId(id);
    if (id == 0) {
        timer.setTimerId(0);
        int32_t stopped = 0;
        timer.setInterval(stopped);
        return false;
    }
    for (com::Ptr<CallbackTimer>& slot : g_timers) {
        if (!slot) {
            slot = com::Ptr<CallbackTimer>(&timer);
            return true;
        }
    }
    // Its ticks would reach no timer.
    com::killLoopTimer(id);
    timer.setTimerId(0);
    int32_t number = eMsg_TooManyTimers;
    timer.timerError(number);
}

void stopTimer(const CallbackTimer& timer) {
    for (com::Ptr<CallbackTimer>& slot : g_timers) {
        if (slot && slot->timerId() == timer.timerId()) {
            com::killLoopTimer(slot->timerId());
            slot.reset();  // may be the last reference but the caller's
            return;
        }
    }
}

void timerProc(com::LoopTimerId id) {
    for (const com::Ptr<CallbackTimer>& slot : g_timers) {
        if (slot && slot->timerId() == id) {
            const com::Ptr<CallbackTimer> timer = slot;  // the event may stop it
            try {
                timer->pulseTimer();
            } catch (const std::exception& e) {
                qCWarning(lcVlProxyTimers) << "a timer's event failed:" << e.what();
            }
            return;
        }
    }
}

}  // namespace vlproxy
