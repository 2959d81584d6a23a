#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace createprojfrombl {

// While it lives, SIGINT, SIGTERM and SIGHUP (Ctrl-C, a closed terminal, a logout) do not end
// the process: each calls `onStop` from the event loop, at its next turn, so that the window
// ends where what it wrote is whole. The default handlers come back when it ends.
class StopSignals final : public QObject {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::function<void()> m_onStop;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace createprojfrombl
