#include "alertsoff.h"

#include "com/error.h"

namespace metrics {

namespace {
constexpr const char* kDisplayAlerts = "DisplayAlerts";
}

AlertsOff::AlertsOff(com::Dispatchable& excel) : m_excel(excel), m_alerts(com::getProperty(excel, kDisplayAlerts).toBool()) {
    com::letProperty(m_excel, kDisplayAlerts, com::Variant(false));
}

AlertsOff::~AlertsOff() {
    if (m_restored)
        return;
    // Only on the way out of a failed step, whose error is the one to report.
    try {
        com::letProperty(m_excel, kDisplayAlerts, com::Variant(m_alerts));
    } catch (const com::Error&) {
    }
}

void AlertsOff::restore() {
    m_restored = true;
    com::letProperty(m_excel, kDisplayAlerts, com::Variant(m_alerts));
}

}  // namespace metrics
