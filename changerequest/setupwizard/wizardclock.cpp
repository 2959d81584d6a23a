/*
 * Implements the wizard's real time on Qt timers, with waiting done in an event loop so the window
 * stays responsive.
 */
#include "wizardclock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace setupwizard {

qint64 SystemClock::elapsedMs() const {
    // Started by the first call and shared by all instances, so only differences between readings
    // matter.
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

void SystemClock::singleShot(int milliseconds, QObject* context, std::function<void()> action) {
    QTimer::singleShot(milliseconds, context, std::move(action));
}

void SystemClock::pause() {
    constexpr int kPauseMs = 100;
    QEventLoop loop;
    QTimer::singleShot(kPauseMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace setupwizard
