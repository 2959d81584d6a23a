#include "callbacktimer.h"

#include "messages.h"
#include "timertable.h"

namespace vlproxy {

using namespace com;

const DispatchTable& CallbackTimer::dispatchTable() {
    static const auto table = DispatchTable::of<CallbackTimer>(QStringLiteral("CallbackTimer"))
                                  .get("Item", &CallbackTimer::item)
                                  .let("Item", &CallbackTimer::setItem)
                                  .set("Item", &CallbackTimer::setItem)
                                  .method("getInterval", &CallbackTimer::getInterval)
                                  .method("setInterval", &CallbackTimer::setInterval)
                                  .method("pulseTimer", &CallbackTimer::pulseTimer);
    return table;
}

CallbackTimer::~CallbackTimer() { m_interval = 0; }

void CallbackTimer::setInterval(int32_t& interval) {
    if (interval == 0) {
        m_interval = 0;
        stopTimer(*this);
        return;
    }
    if (interval == m_interval)
        return;
    if (m_interval != 0)
        stopTimer(*this);
    m_interval = interval;
    if (!startTimer(*this)) {
        int32_t number = eMsg_CantCreateTimer;
        timerError(number);
    }
}

void CallbackTimer::pulseTimer() const { m_events.raise("ping"); }

void CallbackTimer::timerError(int32_t& number) const {
    if (number <= 1000)
        throw Error(number, QString(), QString());
    QString description;
    if (number == eMsg_TooManyTimers)
        description = QStringLiteral("Only 10 system timers available ");
    else if (number == eMsg_CantCreateTimer)
        description = QStringLiteral("No system timer available");
    throw Error(objectError(number), QStringLiteral("VlProxy") + QStringLiteral(".CallbackTimer.") + QStringLiteral("TimerError"),
                description);
}

}  // namespace vlproxy
