#pragma once

// The mediator's fixture with the desktop application in its own process: registered, started
// through the mediator's GUI open and driven through its control object; ended with the test.
#include "veltramediator_test.h"

#include "com/activation.h"
#include "testing/errornumber.h"
#include "testing/localserverregistration.h"
#include "testing/processexit.h"
#include "ui/userwindowdirectory.h"

#include <csignal>

namespace calderaddin::testing {

class CalderAddinDesktopProcess : public CalderAddinMediator {
protected:
    void SetUp() override {
        harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        ASSERT_EQ(testing_env::registerLocalServer(QStringLiteral(VL_DESKTOP_PATH)), 0);
        CalderAddinMediator::SetUp();
        ASSERT_TRUE(mediator().initGUI());  // starts vldesktop
        control = com::createObject(u"VlDesktop.Control");
        ASSERT_TRUE(control);
        pid = com::getProperty(*control, "ProcessId").toLong();
    }
    void TearDown() override {
        if (control && !testing_env::errorOf([&] { com::callMethod(*control, "Quit"); }))
            ::kill(pid_t(pid), SIGTERM);
        control = {};
        mediator().m_oGUIApp = {};
        mediator().m_oCurrentProject = {};
        if (pid && !testing_env::waitForExit(pid_t(pid), 10s))
            ::kill(pid_t(pid), SIGKILL);
        CalderAddinMediator::TearDown();
    }

    com::Ptr<com::Dispatchable> control;
    int32_t pid = 0;
};

}  // namespace calderaddin::testing
