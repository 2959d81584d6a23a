/*
 * Passes a QTimer's timeouts on as ticks; changes of interval or enabled state both go through
 * update(), which starts or stops it.
 */
#include "ui/timer.h"

namespace ui {

Timer::Timer(QObject* parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_inTick)
            return;
        m_inTick = true;
        Q_EMIT tick();
        m_inTick = false;
    });
}

void Timer::setInterval(int milliseconds) {
    m_interval = std::max(0, milliseconds);
    update();
}

void Timer::setEnabled(bool enabled) {
    m_enabled = enabled;
    update();
}

void Timer::update() {
    // Starting a running timer begins its interval again, so setting even the same value delays
    // the next tick.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

}  // namespace ui
