#pragma once

#include "frmwizard.h"
#include "standinschedule.h"

#include "com/latebound.h"
#include "repository/model/testing/samplemodel.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace msprojectwiz::wizardtesting {

// The wizard as a user meets it: the window on Qt's offscreen platform with scripted boxes and
// help, the scheduling tool and the repository's desktop client each in its own process, and the
// sample project on the engine of the test's parameter.
class WizardRun : public ::testing::TestWithParam<repository::Engine> {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

public:

    // Loads the window; the schedule `rows` open in the tool.
    void start(const enginetesting::ScheduleRows& rows);
    // Next from the introduction, the project chosen, Browse to the open schedule, Next to the
    // action step (through the proxy type's step the first time).
    void toActionStep();
    void click(const QString& control);
    void next() { click(QStringLiteral("cmdNav(3)")); }
    void back() { click(QStringLiteral("cmdNav(2)")); }
    QString navText(int index);
    bool navEnabled(int index);
    // The boxes shown since the last call, as their texts.
    QStringList takeBoxes();
    // On the requirement-type step: the feature type chosen, then Next to step nextStep.
    void chooseFeatures(int nextStep);
    // The requirement view on the feature type: step 4 with its trace list.
    void toTraceList();
    // The first row of the trace list whose text starts with textStart; -1 for none.
    int traceRowOf(const QString& textStart);
    // The tool's rows (its "Select" list) chosen on the task step, then Finish.
    void finishOnTasks(const QString& rows);

    ui::testing::Harness harness;
    repository::testing::SampleModel model{GetParam()};
    std::unique_ptr<enginetesting::StandInSchedule> schedule;
    com::LateBound desktopControl;
    QString schedulePath;
    std::unique_ptr<frmWizard> window;
};

std::string engineName(const ::testing::TestParamInfo<repository::Engine>& info);

}  // namespace msprojectwiz::wizardtesting
