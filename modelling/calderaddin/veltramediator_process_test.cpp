// The mediator against the desktop application in its own process: the open completes on the
// callback from there while the mediator's wait serves this thread; a silent desktop ends on the
// time-out, and a stopped one (SIGSTOP) at the add-ins' wait setting.
#include "veltramediator_process_test.h"

#include "modelling/shared/desktopwait.h"
#include "win/registry.h"

#include <QScopeGuard>
#include <QTimer>

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinMediator;
using testing_env::errorOf;
using namespace std::chrono_literals;

using CalderAddinMediatorDesktopProcess = testing::CalderAddinDesktopProcess;

// Runs the normal open first, so that the later time-outs are known to come from the scripted
// silence and not from a desktop that was never reached.
TEST_P(CalderAddinMediatorDesktopProcess, OpenCompletesFromTheOtherProcessAndSilenceEndsOnTheTimeOut) {
    com::callMethod(*control, "Script", QStringLiteral("OpenProject"), true, int32_t(3), QString(), QString());
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(sample.mainPath()), VeltraMediator::kAvailable);
    ASSERT_TRUE(mediator().m_oCurrentProject);
    EXPECT_EQ(mediator().m_oCurrentProject.get("Name").toString(), sample.main().name);
    // Asked through the control object, this shows that the other process itself holds the
    // project, not just that the mediator has an object for it.
    EXPECT_EQ(com::getProperty(*control, "CurrentProjectPath").toString(), sample.mainPath());

    // A desktop that never answers: the wait ends on the time-out with text 1200.
    com::callMethod(*control, "Script", QStringLiteral("SaveDocumentNoWait"), true, int32_t(-1), QString(), QString());
    mediator().setRequestTimeout(300ms);
    com::LateBound document = mediator().m_oCurrentProject.object("Document", QStringLiteral("Core Requirements"), 3);
    // Goes through the mediator, which reports a time-out only as false; the direct request below
    // repeats the silence to see the kind of end and the error text.
    EXPECT_FALSE(mediator().SaveDocument(document));
    DesktopRequest request(context, 300ms);
    std::vector<com::Variant> arguments{document.variant()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(request.send(mediator().m_oGUIApp, "SaveDocumentNoWait", arguments), RequestEnd::TimedOut);
    // Only the lower bound is checked here: an end before 300 ms would mean that the wait gave up
    // early. The steady clock keeps a change of system time out of the measurement.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(request.error(), text(1200));
}

TEST_P(CalderAddinMediatorDesktopProcess, ADesktopStoppedDuringAWaitEndsItAtTheAddinsSetting) {
    using modelling::DesktopWait;
    com::callMethod(*control, "Script", QStringLiteral("OpenProject"), true, int32_t(3), QString(), QString());
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(sample.mainPath()), VeltraMediator::kAvailable);
    // Fetched while the desktop still answers; the lookup needs a live process, whereas the
    // request below only passes the object on.
    com::LateBound document = mediator().m_oCurrentProject.object("Document", QStringLiteral("Core Requirements"), 3);
    ASSERT_TRUE(document);

    // The one setting of both add-ins' desktop waits.
    constexpr uint32_t kWaitSeconds = 2;
    // The setting has to be written before the mediator's own time-out is cleared and read back
    // below.
    win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(DesktopWait::kPreferencesKey),
                    QLatin1String(DesktopWait::kWaitSecondsValue), kWaitSeconds);
    // With no time-out of its own the mediator falls back on the stored setting, which the next
    // line confirms as 2 seconds.
    mediator().setRequestTimeout(std::nullopt);
    EXPECT_EQ(mediator().requestTimeout(), std::chrono::seconds(kWaitSeconds));

    com::callMethod(*control, "Script", QStringLiteral("SaveDocumentNoWait"), true, int32_t(-1), QString(), QString());
    const pid_t desktop = pid_t(pid);
    // The timer can fire only while this thread's events are served, which happens inside the
    // wait. The desktop therefore stops about 300 ms into the 2 seconds, after the request has
    // gone out.
    QTimer::singleShot(300ms, [desktop] { ::kill(desktop, SIGSTOP); });
    // Continues the process on every way out of the test body. The fixture's TearDown then calls
    // Quit on it, and a stopped process could neither answer that nor act on SIGTERM.
    const auto resume = qScopeGuard([desktop] { ::kill(desktop, SIGCONT); });
    DesktopRequest request(context, mediator().requestTimeout());
    std::vector<com::Variant> arguments{document.variant()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(request.send(mediator().m_oGUIApp, "SaveDocumentNoWait", arguments), RequestEnd::TimedOut);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::seconds(kWaitSeconds));
    // Together with the line above this allows from 2 up to 3.5 seconds: the wait must not end
    // early when the desktop stops, nor hang on the stopped process.
    EXPECT_LT(took, std::chrono::seconds(kWaitSeconds) + 1500ms);
    EXPECT_EQ(request.error(), QStringLiteral("The Veltra desktop application did not finish the request in time."));
}

// One engine is enough to create the suite's instances; the lambda turns it into a readable test
// name.
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorDesktopProcess, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
