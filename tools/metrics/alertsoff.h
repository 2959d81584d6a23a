#pragma once

#include "com/dispatch.h"

namespace metrics {

// The spreadsheet application's alerts off while a step runs: `restore` puts back what they
// were; a step that raises has them put back on its way out, its own error kept.
class AlertsOff {
public:
    explicit AlertsOff(com::Dispatchable& excel);
    ~AlertsOff();
    AlertsOff(const AlertsOff&) = delete;
    AlertsOff& operator=(const AlertsOff&) = delete;

    void restore();

private:
    com::Dispatchable& m_excel;
    const bool m_alerts;
    bool m_restored = false;
};

}  // namespace metrics
