#pragma once

#include "frmwizard.h"
#include "scheduleprojecttest.h"
#include "stepoperations.h"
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
    // The requirement view's root with one row per requirement (its data text "1|<key>").
    void requirementRows(const std::vector<int32_t>& requirementKeys) {
        TraceRowTable& rows = window.traceRows();
        rows.clear();
        rows.addRowData(1, QStringLiteral("R0"), QStringLiteral("Features"), 0, 0, 0).Data = QStringLiteral("0|0");
        for (const int32_t key : requirementKeys)
            rows.record(rows.addChildItem(0, QString::number(key))).Data = QStringLiteral("1|%1").arg(key);
    }
    // Links the requirement with the tasks of the tool's rows from the requirement view: its row
    // chosen in the trace list, the tasks selected in the tool.
    int32_t linkFromRequirementView(int32_t requirementKey, const QString& rows) {
        schedule.control.call("Select", rows);
        requirementRows({requirementKey});
        showTraceRows(1);
        window.setCurrentStep(kTasksAfterRequirementsStep);
        return modReqMSPrj::ExecuteCreateTraceAction();
    }

    static constexpr int32_t kTasksAfterRequirementsStep = 6;
};

}  // namespace msprojectwiz::wizardtesting
