// The mediator against the desktop application in its own process: the open completes on the
// callback from there while the mediator's wait serves this thread; a silent desktop ends on the
// time-out.
#include "veltramediator_process_test.h"

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinMediator;
using testing_env::errorOf;
using namespace std::chrono_literals;

using CalderAddinMediatorDesktopProcess = testing::CalderAddinDesktopProcess;

TEST_P(CalderAddinMediatorDesktopProcess, OpenCompletesFromTheOtherProcessAndSilenceEndsOnTheTimeOut) {
    com::callMethod(*control, "Script", QStringLiteral("OpenProject"), true, int32_t(3), QString(), QString());
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(sample.mainPath()), VeltraMediator::kAvailable);
    ASSERT_TRUE(mediator().m_oCurrentProject);
    EXPECT_EQ(mediator().m_oCurrentProject.get("Name").toString(), sample.main().name);
    EXPECT_EQ(com::getProperty(*control, "CurrentProjectPath").toString(), sample.mainPath());

    // A desktop that never answers: the wait ends on the time-out with text 1200.
    com::callMethod(*control, "Script", QStringLiteral("SaveDocumentNoWait"), true, int32_t(-1), QString(), QString());
    mediator().setRequestTimeout(300ms);
    com::LateBound document = mediator().m_oCurrentProject.object("Document", QStringLiteral("Core Requirements"), 3);
    EXPECT_FALSE(mediator().SaveDocument(document));
    DesktopRequest request(context, 300ms);
    std::vector<com::Variant> arguments{document.variant()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(request.send(mediator().m_oGUIApp, "SaveDocumentNoWait", arguments), RequestEnd::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(request.error(), text(1200));
}

INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorDesktopProcess, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
