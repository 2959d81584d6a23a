#include "com/remote/looptimer.h"

#include "com/remote/apartment.h"
#include "com/remote/remotelog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>

namespace com {

namespace {

using Clock = std::chrono::steady_clock;

struct LoopTimer {
    std::unique_ptr<QTimer> timer;
    LoopTimerProc proc;
    std::chrono::milliseconds interval{0};
    Clock::time_point due;

    void start(std::chrono::milliseconds wait) {
        due = Clock::now() + wait;
        timer->start(wait);
    }
};

thread_local std::map<LoopTimerId, LoopTimer> t_timers;
std::atomic<LoopTimerId> g_lastId{0};

LoopTimerId newId() {
    LoopTimerId id = 0;
    while (id == 0)
        id = ++g_lastId;
    return id;
}

void tick(LoopTimerId id) {
    auto it = t_timers.find(id);
    if (it == t_timers.end())
        return;
    LoopTimer& entry = it->second;
    // A tick that falls due during a call comes one interval after the call's end: the peer's
    // calls wait behind the call (a client's pings through the same apartment too).
    remote::Apartment& apartment = remote::Apartment::current();
    if (apartment.inCall())
        return;
    const std::optional<Clock::time_point> callEnded = apartment.lastCallEnded();
    if (callEnded && *callEnded > entry.due) {
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *callEnded);
        if (since < entry.interval) {
            entry.start(entry.interval - since);
            return;
        }
    }
    if (entry.timer->interval() != int(entry.interval.count()))
        entry.timer->setInterval(entry.interval);
    entry.due = Clock::now() + entry.interval;
    apartment.serveArrived();  // may stop the timer
    it = t_timers.find(id);
    if (it == t_timers.end())
        return;
    const LoopTimerProc proc = it->second.proc;  // the procedure may kill its timer
    proc(id);
}

}  // namespace

LoopTimerId setLoopTimer(int32_t intervalMs, LoopTimerProc proc) {
    if (intervalMs < 1 || !QCoreApplication::instance() || !QAbstractEventDispatcher::instance())
        return 0;
    if (qEnvironmentVariableIsSet("VL_COM_NO_TIMERS")) {
        qCInfo(lcComRemote) << "no timer made: VL_COM_NO_TIMERS is set";
        return 0;
    }
    const LoopTimerId id = newId();
    LoopTimer& entry = t_timers[id];
    entry.proc = std::move(proc);
    entry.interval = std::chrono::milliseconds(intervalMs);
    entry.timer = std::make_unique<QTimer>();
    entry.timer->setTimerType(Qt::PreciseTimer);  // never early
    QObject::connect(entry.timer.get(), &QTimer::timeout, [id] { tick(id); });
    entry.start(entry.interval);
    return id;
}

bool killLoopTimer(LoopTimerId id) {
    const auto it = t_timers.find(id);
    if (it == t_timers.end())
        return false;
    it->second.timer->stop();
    // Killed from its own tick: the QTimer is deleted once its signal is done.
    it->second.timer.release()->deleteLater();
    t_timers.erase(it);
    return true;
}

}  // namespace com
