// The project check against the desktop application: a switch is adopted whole after the save
// prompt, or not at all.

#include "metricstexts.h"

#include "testing/metricsfixture.h"

#include "repository/model/desktopapplication.h"
#include "testing/logcapture.h"

namespace metrics {
namespace {

const QString kOldPath = QStringLiteral("/old/Old.vls");

class ProjectCheck : public testing::MetricsTest {
protected:
    void SetUp() override {
        MetricsTest::SetUp();
        partner = sample->openPartner();
        desktop = com::makeObject<repository::DesktopApplication>(com::Observer<repository::Project>(project.get()));
        // The project held no longer is the one recorded; the desktop has the main project.
        s.project = partner;
        s.projectPath = kOldPath;
        s.veltraApp = {};
        s.guiApp = desktop;
        window->handle = 42;
    }
    com::Ptr<repository::Project> partner;
    com::Ptr<repository::DesktopApplication> desktop;
};

TEST_F(ProjectCheck, ACancelledPromptKeepsTheOldProjectWholeAndWarnsAgain) {
    window->saveAnswer = 2;
    for (int round = 0; round < 2; ++round) {
        services.messageBoxes().queueAnswer(1, s.text(res::kProjectSwitched));
        EXPECT_FALSE(VerifyCurrentProject(s, window->hwnd()));
        EXPECT_EQ(s.project.get(), static_cast<com::Dispatchable*>(partner.get()));
        EXPECT_EQ(s.projectPath, kOldPath);
        EXPECT_FALSE(s.veltraApp);
        EXPECT_FALSE(services.stacking().isTopMost(42));
    }
    EXPECT_EQ(services.stacking().requestsFor(42).size(), 4);
    EXPECT_EQ(window->resetCount, 0);
}

TEST_F(ProjectCheck, AnAnsweredPromptAdoptsTheNewProjectAndResetsTheReport) {
    services.messageBoxes().queueAnswer(1, s.text(res::kProjectSwitched));
    EXPECT_FALSE(VerifyCurrentProject(s, 0));
    EXPECT_EQ(s.projectPath, sample->mainPath());
    EXPECT_TRUE(s.veltraApp);
    EXPECT_EQ(window->resetCount, 1);
    EXPECT_TRUE(services.stacking().requests().isEmpty());
    EXPECT_TRUE(VerifyCurrentProject(s, 0));

    // Without a desktop (batch mode) nothing switches and the refresh answers false.
    s.guiApp = {};
    s.projectPath = QStringLiteral("elsewhere");
    EXPECT_FALSE(VerifyCurrentProject(s, 0));
    EXPECT_FALSE(RefreshCurrentProject(s));
    EXPECT_EQ(s.projectPath, u"elsewhere");
}

// A desktop that fails: the check warns that there is no project and the refresh keeps the held
// one, as for a closed project; the log names the failure.
TEST_F(ProjectCheck, AFailingDesktopIsNoProjectAndTheLogSaysWhy) {
    desktop->detach();
    const QString failure = QStringLiteral("(error -2147417848): The desktop application has ended.");
    const testing_env::LogCapture log;
    services.messageBoxes().queueAnswer(1);
    EXPECT_FALSE(VerifyCurrentProject(s, 0));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("The requirements desktop has no project open.")});
    EXPECT_EQ(window->projectClosedCount, 1);
    EXPECT_FALSE(RefreshCurrentProject(s));
    EXPECT_EQ(s.projectPath, kOldPath);
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("vl.metrics: The project check finds no usable project ") + failure,
                                        QStringLiteral("vl.metrics: The project refresh keeps the held project ") + failure}));
}

}  // namespace
}  // namespace metrics
