/*
 * Runs a program in an environment without a display and checks that it started, did not crash,
 * ended with the agreed exit code and named the reason on standard error.
 */
#include "ui/testing/nodisplayrun.h"

#include "testing/scopedenvironment.h"
#include "ui/application.h"
#include "win/process.h"

#include <gtest/gtest.h>

namespace ui::testing {

void expectEndsSayingThereIsNoDisplay(const QString& program) {
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    const win::ProcessResult run = win::runProcess(program, {});
    // These are EXPECT checks, so a failing one does not hide the others.
    EXPECT_TRUE(run.started) << run.errorText.toStdString();
    EXPECT_FALSE(run.crashed) << run.standardError.constData();
    EXPECT_EQ(run.exitCode, kExitNoDisplay) << run.standardError.constData();
    EXPECT_TRUE(run.standardError.contains("no display is configured")) << run.standardError.constData();
}

}  // namespace ui::testing
