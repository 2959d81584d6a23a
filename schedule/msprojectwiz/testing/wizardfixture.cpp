/*
 * Helpers shared by the wizard's window tests: a picture is written and then read back from disk,
 * the program-wide wizard state is put back to start values, and the texts of shown message boxes
 * are drained from the harness. The wizard state outlives a single test, which is why WizardRun
 * resets it both in SetUp and in TearDown.
 */
#include "wizardfixture.h"

#include "wizardstate.h"

#include "dovrel/testing/screenshotpath.h"

#include <QImage>

#include <gtest/gtest.h>

namespace msprojectwiz::wizardtesting {

void picture(QWidget& window, const QString& name) {
    const QString path = dovrel::testing::screenshotPath(name);
    ASSERT_TRUE(ui::testing::Harness::screenshot(window, path)) << path.toStdString();
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GT(image.width(), 200);
}

void resetState() {
    ScheduleWizardState& state = wizardState();
    state.repositoryApp = {};
    state.project = {};
    state.lockId.clear();
    state.projectReady = false;
    state.projectBorrowed = false;
    state.msProject = {};
    state.msProjectVersion = 0;
    state.buttonsDisabled = false;
    state.action = WizardAction::None;
    state.keptWizardUtil.reset();
    state.registry.reset();
    state.proxyTypeCreated = false;
    state.skipAll = false;
    state.selectedTraceRow = 0;
    state.reqNodeData.clear();
    state.traceTreeBuilt = false;
    state.allMatches = com::Variant();
    // The title starts with a text from the resources, not empty like the other strings.
    state.title = resourceText(8100);
}

QStringList takeBoxes(ui::testing::Harness& harness) {
    QStringList texts;
    for (const auto& shown : harness.messageBoxes().shown())
        texts.append(shown.request.prompt);
    harness.messageBoxes().clear();
    return texts;
}

QString text(int32_t id) { return resourceText(id); }

}  // namespace msprojectwiz::wizardtesting
