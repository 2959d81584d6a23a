#pragma once

#include "ui/testing/harness.h"
#include "ui/unattendedservices.h"

namespace ui::testing {

// The services of a driver that runs a program's job offscreen: the harness's, with message
// boxes as lines on standard error (each answered with its default button), installed while
// this lives.
class DriverServices {
public:
    DriverServices() : m_unattended(m_harness.services()), m_previous(Services::install(&m_unattended)) {}
    ~DriverServices() { Services::install(m_previous); }
    DriverServices(const DriverServices&) = delete;
    DriverServices& operator=(const DriverServices&) = delete;

    Harness& harness() { return m_harness; }
    // The boxes shown so far, as lines written.
    int boxesShown() { return m_unattended.messageBoxes().linesWritten(); }

private:
    Harness m_harness;
    UnattendedServices m_unattended;
    Services* m_previous;
};

}  // namespace ui::testing
