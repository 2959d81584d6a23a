#include "com/remote/looptimer.h"

#include "com/remote/apartment.h"
#include "com/remote/remotelog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>

namespace com {

namespace {

struct LoopTimer {
    std::unique_ptr<QTimer> timer;
    LoopTimerProc proc;
    bool deferred = false;  // a tick waits for the end of a call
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
    remote::Apartment& apartment = remote::Apartment::current();
    if (apartment.inCall()) {
        if (!it->second.deferred) {
            it->second.deferred = true;
            apartment.whenNoCall([id] { tick(id); });
        }
        return;
    }
    it->second.deferred = false;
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
    entry.timer = std::make_unique<QTimer>();
    entry.timer->setTimerType(Qt::PreciseTimer);  // never early
    entry.timer->setInterval(intervalMs);
    QObject::connect(entry.timer.get(), &QTimer::timeout, [id] { tick(id); });
    entry.timer->start();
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
