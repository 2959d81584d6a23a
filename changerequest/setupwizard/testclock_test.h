#pragma once

#include "wizardclock.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <vector>

namespace setupwizard::testing {

// A clock that moves only when told: each pause advances it by `step` ms (and runs
// `onPause`); one-shot timers wait until `fire`.
class TestClock final : public WizardClock {
public:
    qint64 elapsedMs() const override { return now; }
    void singleShot(int milliseconds, QObject* context, std::function<void()> action) override {
        intervals.push_back(milliseconds);
        pending.push_back({context, std::move(action)});
    }
    void pause() override {
        QCoreApplication::processEvents();
        now += step;
        ++pauses;
        if (onPause)
            onPause();
    }
    // Runs the timers due so far (those whose context still exists).
    void fire() {
        auto due = std::move(pending);
        pending.clear();
        for (auto& [context, action] : due)
            if (context)
                action();
    }

    qint64 now = 0;
    qint64 step = 500;
    int pauses = 0;
    std::function<void()> onPause;
    std::vector<int> intervals;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> pending;
};

}  // namespace setupwizard::testing
