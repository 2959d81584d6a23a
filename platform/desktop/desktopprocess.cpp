#include "desktopprocess.h"

#include "com/error.h"
#include "repository/model/application.h"
#include "repository/model/desktopapplication.h"

namespace desktop {
namespace {
DesktopProcess*& running() {
    static DesktopProcess* process = nullptr;
    return process;
}
}  // namespace

DesktopProcess::DesktopProcess()
    : m_application(com::makeObject<repository::Application>()),
      m_desktop(com::makeObject<repository::DesktopApplication>(m_application)) {
    m_running.emplace();
    m_desktop->registerRunning();
    running() = this;
}

DesktopProcess::~DesktopProcess() {
    running() = nullptr;
    m_desktop->detach();
}

DesktopProcess& DesktopProcess::current() {
    if (!running())
        throw com::Error(com::CO_E_SERVER_EXEC_FAILURE);
    return *running();
}

void DesktopProcess::quit() {
    m_desktop->revokeRunning();
    m_running.reset();
}

com::Ptr<com::Dispatchable> DesktopFactory::createInstance(const com::Ptr<com::Unknown>& outer) {
    if (outer)
        throw com::Error(com::CLASS_E_NOAGGREGATION);
    return com::Ptr<com::Dispatchable>(DesktopProcess::current().desktop());
}

}  // namespace desktop
