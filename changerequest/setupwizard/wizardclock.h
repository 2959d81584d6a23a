#pragma once

#include <QObject>

#include <functional>

namespace setupwizard {

// The window's time: a monotonic clock, its one-shot timer and the pause between two looks at
// the console tool's log file. Tests put in a clock of their own, so no test waits it out.
class WizardClock {
public:
    virtual ~WizardClock() = default;
    // Milliseconds since some fixed point.
    virtual qint64 elapsedMs() const = 0;
    // Runs `action` once, `milliseconds` later, while messages are processed; dropped when
    // `context` is gone first.
    virtual void singleShot(int milliseconds, QObject* context, std::function<void()> action) = 0;
    // Processes pending messages while a little time passes.
    virtual void pause() = 0;
};

// The wall clock: QElapsedTimer, QTimer and a local event loop of 100 ms per pause.
class SystemClock final : public WizardClock {
public:
    qint64 elapsedMs() const override;
    void singleShot(int milliseconds, QObject* context, std::function<void()> action) override;
    void pause() override;
};

}  // namespace setupwizard
