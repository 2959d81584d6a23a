#pragma once

// The desktop application in its own process for tests: registered, started through its control
// object, and ended (asked to quit, then signalled) when the object goes, or killed on request.
#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "testing/localserverregistration.h"
#include "testing/processexit.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace morvaneaddin {

class DesktopProcess {
public:
    DesktopProcess() = default;
    DesktopProcess(const DesktopProcess&) = delete;
    DesktopProcess& operator=(const DesktopProcess&) = delete;
    ~DesktopProcess() { stop(); }

    // Registers the executable's classes and starts it through its control object.
    ::testing::AssertionResult start(const QString& executable) {
        if (testing_env::registerLocalServer(executable) != 0)
            return ::testing::AssertionFailure() << "registering " << executable.toStdString() << " failed";
        m_control = com::createObject(u"VlDesktop.Control");
        if (!m_control)
            return ::testing::AssertionFailure() << "the desktop application did not start";
        m_pid = com::getProperty(*m_control, "ProcessId").toLong();
        return ::testing::AssertionSuccess();
    }
    void stop() {
        if (m_control) {
            try {
                com::callMethod(*m_control, "Quit");
            } catch (const com::Error&) {
                ::kill(pid_t(m_pid), SIGTERM);
            }
        }
        m_control = {};
        if (m_pid && !testing_env::waitForExit(pid_t(m_pid), kExitWait))
            ::kill(pid_t(m_pid), SIGKILL);
        m_pid = 0;
    }

    // Ends the process at once, as a crash would, and waits until it is gone; stop() then has
    // nothing left to end.
    ::testing::AssertionResult kill() {
        const pid_t pid = pid_t(m_pid);
        if (pid <= 0)
            return ::testing::AssertionFailure() << "no desktop application was started";
        m_pid = 0;
        ::kill(pid, SIGKILL);
        const bool ended = testing_env::waitForExit(pid, kExitWait);
        m_control = {};
        if (!ended)
            return ::testing::AssertionFailure() << "the desktop application did not end";
        return ::testing::AssertionSuccess();
    }

    // The next `passes` calls of `request` answered as told.
    void script(const char* request, bool accept, int32_t passes, const QString& error = {},
                const QString& refusal = {}) const {
        com::callMethod(*m_control, "Script", QString::fromLatin1(request), accept, passes, error, refusal);
    }
    // The requests the application received, in order.
    QString calls() const { return com::getProperty(*m_control, "Calls").toString(); }
    QString currentProjectPath() const { return com::getProperty(*m_control, "CurrentProjectPath").toString(); }
    pid_t pid() const { return pid_t(m_pid); }

private:
    static constexpr std::chrono::seconds kExitWait{10};

    com::Ptr<com::Dispatchable> m_control;
    int32_t m_pid = 0;
};

}  // namespace morvaneaddin
