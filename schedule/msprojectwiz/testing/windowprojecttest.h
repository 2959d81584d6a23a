#pragma once

#include "frmwizard.h"
#include "scheduleprojecttest.h"
#include "wizardfixture.h"

#include "ui/testing/harness.h"

#include <QStringList>

namespace msprojectwiz::wizardtesting {

// The offscreen platform and the scripted services, in force before the window is made.
struct ScriptedDesktop {
    ui::testing::Harness harness;
};

// The engine's schedule tests on the program's own window: frmWizard loaded offscreen over the
// sample project, the scheduling tool in its own process.
class WindowScheduleTest : protected ScriptedDesktop, public enginetesting::ScheduleProjectTestOn<frmWizard> {
protected:
    void SetUp() override {
        ScheduleProjectTestOn::SetUp();
        window.showModeless();
    }
    void TearDown() override {
        if (!window.ended())
            window.unload();
        ScheduleProjectTestOn::TearDown();
    }

    QStringList takeBoxes() { return wizardtesting::takeBoxes(harness); }
    // The trace list shows the row table, with the row at `position` selected and clicked.
    void showTraceRows(int32_t position) {
        window.refreshTrace();
        window.selectTraceRow(position);
        wizardState().selectedTraceRow = position;
    }
};

}  // namespace msprojectwiz::wizardtesting
