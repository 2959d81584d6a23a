#pragma once

#include "com/guid.h"
#include "com/object.h"
#include "com/remote/localserver.h"

#include <memory>
#include <optional>

namespace repository {
class Application;
class DesktopApplication;
}  // namespace repository

namespace desktop {

class DesktopWindow;

inline constexpr com::Guid kClsidGUIApp = com::Guid::literal("{3F0C8E52-6A1D-4B7E-9C25-8D41E7A0B6C1}");
inline constexpr com::Guid kClsidControl = com::Guid::literal("{3F0C8E52-6A1D-4B7E-9C25-8D41E7A0B6C2}");
inline constexpr char kProgIdControl[] = "VlDesktop.Control";

// The desktop application of this process: one model application, its desktop application
// in the user's running-object table as "Veltra40.GUIApp" and its main window, titled
// "Sefton Veltra Views", in the window directory. While it runs the local server stays (a
// person's desktop does not end when its callers let go); quit() ends that.
class DesktopProcess {
public:
    DesktopProcess();
    ~DesktopProcess();
    DesktopProcess(const DesktopProcess&) = delete;
    DesktopProcess& operator=(const DesktopProcess&) = delete;

    static DesktopProcess& current();
    const com::Ptr<repository::DesktopApplication>& desktop() const { return m_desktop; }
    // Leaves the running-object table and lets the server end once no client holds it.
    void quit();
    // The main window while one is shown (none without a display).
    DesktopWindow* window() const { return m_window; }
    void setWindow(DesktopWindow* window) { m_window = window; }

private:
    com::Ptr<repository::Application> m_application;
    com::Ptr<repository::DesktopApplication> m_desktop;
    std::optional<com::ServerLock> m_running;
    DesktopWindow* m_window = nullptr;
};

// Creates nothing new: every creation of the class gives the desktop application of the
// process, as a client's creation of a running desktop would.
class DesktopFactory final : public com::ClassFactory {
public:
    com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>& outer) override;
};

}  // namespace desktop
