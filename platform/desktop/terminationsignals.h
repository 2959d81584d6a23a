#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace desktop {

// While it lives, SIGTERM, SIGINT and SIGHUP end the application's event loop (as a person's
// Quit would) instead of the process, so that what the program holds is released on the way out.
class TerminationSignals final : public QObject {
public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace desktop
