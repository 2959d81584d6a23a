// The repository mediator against the sample projects and the desktop application stand-in:
// its request-and-wait, the project opens with the log-on ladder, and the document requests.
#include "addincontext.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "desktoprequest.h"
#include "veltramediator.h"
#include "veltramediator_test.h"

#include "dialogstesting.h"
#include "modelling/shared/testing/filesearch.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/document.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/form.h"
#include "ui/testing/harness.h"
#include "vb/monotonicclock.h"
#include "win/identity.h"
#include "win/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMetaObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace calderaddin {
namespace {

using testing::CalderAddinMediator;

using namespace std::chrono_literals;
using repository::Engine;
using repository::RequestScript;

// The values match the Windows button ids, so an answer queued on the harness reaches the add-in
// as the number a real message box would return.
constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;
// Name under which the harness recognises the log-on window. A handler has to be registered for it
// before the call that brings the window up.
const QString kLogonForm = QStringLiteral("frmLogonProject");

using modelling::testing::anyFileHolds;

using CalderAddinMediatorRequests = CalderAddinMediator;

// Sends the same request under five scripts and checks how each one ends. A script holds whether
// the desktop accepts, the refusal text, the passes until the answer (nullopt for none), a failure
// text, and values written back into the arguments by index.
TEST_P(CalderAddinMediatorRequests, ScriptedOutcomesOfOneRequest) {
    startDesktop();
    const QString busy = QStringLiteral("The desktop is busy.");
    const QString failed = QStringLiteral("The document could not be saved.");
    struct Case {
        const char* name;
        RequestScript script;
        RequestEnd end;
        bool success;
        QString error;
        // Serving events comes before sleeping, so passes and sleeps differ: an answer after three
        // passes costs one sleep here. The unanswered case uses up its 1 s timeout in 100 sleeps,
        // which works out at 10 ms each.
        int sleeps;  // on the manual clock (a pass looks again after serving the events)
    };
    // Done means that an answer came, not that it was a good one: the failed case ends as Done
    // with hasSuccess() false. Callers therefore have to look at hasSuccess() as well as at the
    // end.
    const Case cases[] = {
        {"done at once", RequestScript{true, {}, 0, {}, {}}, RequestEnd::Done, true, {}, 0},
        {"done after three passes", RequestScript{true, {}, 3, {}, {}}, RequestEnd::Done, true, {}, 1},
        {"refused", RequestScript{false, busy, 0, {}, {}}, RequestEnd::Refused, false, busy, 0},
        {"failed", RequestScript{true, {}, 1, failed, {}}, RequestEnd::Done, false, failed, 0},
        {"never answered", RequestScript{true, {}, std::nullopt, {}, {}}, RequestEnd::TimedOut, false, text(1200), 100},
    };
    const com::LateBound gui{com::Ptr<com::Dispatchable>(desktop)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop->script().set(QStringLiteral("SaveDocumentNoWait"), c.script);
        // A new clock for each case starts the sleep count at zero and lets the timeout pass
        // without real waiting. It is declared before the scope that installs it, so it is still
        // alive when that scope ends.
        vb::ManualMonotonicClock clock;
        const vb::ScopedMonotonicClock scoped(clock);
        DesktopRequest request(context, 1s);
        std::vector<com::Variant> arguments{document("Core Requirements").variant()};
        EXPECT_EQ(request.send(gui, "SaveDocumentNoWait", arguments), c.end);
        EXPECT_EQ(request.hasSuccess(), c.success);
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(clock.sleeps(), c.sleeps);
        // The callback stays registered in the context after the request has ended, including
        // after a refusal or a timeout.
        EXPECT_TRUE(context.g_oCallback == request.callback().ptr());
    }
}

// A wait serves events, so a second request can start inside the first one's wait. Each must keep
// its own result: here the inner one succeeds while the outer one still reports its own failure.
TEST_P(CalderAddinMediatorRequests, ARequestMadeDuringAnothersWaitLeavesTheOuterResult) {
    startDesktop();
    const QString outerFailed = QStringLiteral("The outer request failed.");
    // The outer request needs four passes and the inner one a single pass, which leaves room for
    // the inner request to start and finish while the outer one is still waiting.
    desktop->script().set(QStringLiteral("SaveDocumentNoWait"), RequestScript{true, {}, 4, outerFailed, {}});
    desktop->script().set(QStringLiteral("openDocument"), RequestScript{true, {}, 1, {}, {}});
    const com::LateBound gui{com::Ptr<com::Dispatchable>(desktop)};
    // Declared outside the lambda so that the inner request outlives it and its result can be read
    // once the outer wait is over.
    std::optional<DesktopRequest> inner;
    // Queued, so the lambda runs only when the outer send() serves events. A direct call would
    // finish the inner request before the outer one existed, and nothing would be nested.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            inner.emplace(context, 5s);
            std::vector<com::Variant> arguments{document("Core Requirements").variant(), com::Variant(int32_t(0)),
                                                com::Variant(true)};
            inner->send(gui, "openDocument", arguments);
        },
        Qt::QueuedConnection);
    DesktopRequest outer(context, 5s);
    std::vector<com::Variant> arguments{document("Core Requirements").variant()};
    EXPECT_EQ(outer.send(gui, "SaveDocumentNoWait", arguments), RequestEnd::Done);
    // Stops here if the queued lambda never ran, because the lines below dereference the optional.
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->hasSuccess());
    EXPECT_FALSE(outer.hasSuccess());
    EXPECT_EQ(outer.error(), outerFailed);
    // g_oCallback names the latest request.
    EXPECT_TRUE(context.g_oCallback == inner->callback().ptr());
}

// CloseProject works on the caller's variable: after success it holds whatever project the desktop
// reports back. A refusal returns false and is shown in a message box.
TEST_P(CalderAddinMediatorRequests, CloseTakesBackTheProjectTheDesktopLeavesAndRefusalsAreShown) {
    startDesktop();
    ASSERT_TRUE(mediator().initGUI());
    const com::Ptr<repository::Project> partner = sample.openPartner();
    // The last field writes the partner project into argument 0, so a variable passed in holding
    // the shown project comes back holding the partner.
    desktop->script().set(QStringLiteral("CloseProject"),
                          RequestScript{true, {}, 1, {}, {{0, com::Variant(com::Ptr<com::Dispatchable>(partner))}}});
    com::LateBound project{com::Ptr<com::Dispatchable>(shown)};
    EXPECT_TRUE(mediator().CloseProject(project));
    EXPECT_TRUE(project.ptr() == com::Ptr<com::Dispatchable>(partner));

    const QString busy = QStringLiteral("Busy.");
    desktop->script().set(QStringLiteral("CloseProject"), RequestScript{false, busy, 0, {}, {}});
    harness.answerNextMessageBox(kOk, busy);
    EXPECT_FALSE(mediator().CloseProject(project));
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(595));
}

// With no desktop started, closing an empty project counts as success. Once the desktop has
// detached, isGUIVeltraRunning() turns false and the mediator's m_oGUIApp is empty, so no
// reference to the ended application is kept.
TEST_P(CalderAddinMediatorRequests, WithoutADesktopCloseIsTrueAndAnEndedDesktopIsLetGo) {
    com::LateBound project;
    EXPECT_TRUE(mediator().CloseProject(project));
    startDesktop();
    ASSERT_TRUE(mediator().initGUI());
    EXPECT_TRUE(mediator().isGUIVeltraRunning());
    desktop->detach();
    EXPECT_FALSE(mediator().isGUIVeltraRunning());
    EXPECT_FALSE(mediator().m_oGUIApp);
}

using CalderAddinMediatorConnection = CalderAddinMediator;

// The first two log-ons fail without any window. SetUp replaces the Windows user name with one
// that has no log-on, so the second step fails whichever account runs the test.
TEST_P(CalderAddinMediatorConnection, LogonLadderRefusedTwiceThenTheWindowAndThePasswordStaysInMemory) {
    sample.secureMainProject();
    registry.SetRegProUser(QStringLiteral("ann"));
    // ann with no password, the Windows name with none, then the window: one refusal, then ann.
    const auto attempt = [this](const QString& user, const QString& password) {
        // User and password are captured by copy because the handler runs when the window appears,
        // after attempt() has returned. References to its parameters would dangle by then.
        harness.whenShown(kLogonForm, [=, this](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), user);
            harness.type(form, QStringLiteral("txtUserPassword"), password);
            harness.click(form, QStringLiteral("cmdOK"));
        });
    };
    // Window, message box and second window are prepared in the order they come up, since all
    // three appear inside the single open call below.
    attempt(QStringLiteral("ann"), QStringLiteral("wrong-pw"));
    harness.answerNextMessageBox(kOk);
    attempt(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    com::LateBound project;
    ASSERT_EQ(mediator().OpenVeltraProjectThruCOM(sample.mainPath(), project), VeltraMediator::kAvailable);
    ASSERT_TRUE(project);
    EXPECT_EQ(mediator().m_sUserID, QStringLiteral("ann"));
    EXPECT_EQ(mediator().m_sUserPassword, QStringLiteral("ann-pw"));
    ASSERT_EQ(context.projectManager->projects().Count(), 1);

    // Held open: the same project again, with the stored logon.
    mediator().m_sUserID = QStringLiteral("someone");
    com::LateBound again;
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(sample.mainPath().toUpper(), again), VeltraMediator::kAvailable);
    EXPECT_TRUE(again == project);
    EXPECT_EQ(mediator().m_sUserID, QStringLiteral("ann"));
    EXPECT_EQ(context.projectManager->projects().Count(), 1);

    // The password may live in memory but must not reach disk. The search covers the registry
    // folder, the sample folder and the process folder.
    EXPECT_NE(registry.GetRegProUser(), QStringLiteral("ann-pw"));
    EXPECT_FALSE(anyFileHolds(win::registryFolder(), QStringLiteral("ann-pw")));
    EXPECT_FALSE(anyFileHolds(sample.folder(), QStringLiteral("ann-pw")));
    EXPECT_FALSE(anyFileHolds(testing_env::processFolder(), QStringLiteral("ann-pw")));
    project.call("CloseProject");
}

// Cancelling ends the open without a message box: the caller's project stays empty and nothing is
// added to the project list.
TEST_P(CalderAddinMediatorConnection, LogonWindowCancelledGivesSix) {
    sample.secureMainProject();
    harness.whenShown(kLogonForm, [this](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    com::LateBound project;
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(sample.mainPath(), project), VeltraMediator::kUserTold);
    EXPECT_FALSE(project);
    EXPECT_EQ(context.projectManager->projects().Count(), 0);
}

// Both failures are reported to the user by the mediator itself, which is what kUserTold tells the
// caller. The texts differ: 1060 under title 255 for a file that is no project, 860 under title
// 870 for a missing one.
TEST_P(CalderAddinMediatorConnection, FilesThatAreNoProjectOrMissingAreToldAndGiveSix) {
    const QString junk = QDir(sample.folder()).filePath(QStringLiteral("junk.vls"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    // Closed before the open so that the text is on disk and the file is no longer held.
    file.close();
    com::LateBound project;
    harness.answerNextMessageBox(kOk, text(1060));
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(junk, project), VeltraMediator::kUserTold);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(255));

    const QString missing = QDir(sample.folder()).filePath(QStringLiteral("missing.vls"));
    harness.answerNextMessageBox(kOk);
    EXPECT_EQ(mediator().OpenVeltraProjectThruCOM(missing, project), VeltraMediator::kUserTold);
    // Only the start of the prompt is compared: text 860 with the path filled in and a line break.
    // What follows is left open.
    EXPECT_TRUE(harness.messageBoxes().last().request.prompt.startsWith(context.texts().text(860, {missing}) + "\r\n"));
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(870));
    // A modifiable copy, as missing is const. The second attempt shows the message again, so an
    // earlier failure does not silence a later one.
    QString path = missing;
    harness.answerNextMessageBox(kOk);
    EXPECT_EQ(mediator().getVeltraProjectFromPath(path, project), VeltraMediator::kUserTold) << "told again";
}

TEST_P(CalderAddinMediatorConnection, GuiOpenOfTheCurrentProjectInAnyCaseDoesNotReopen) {
    startDesktop();
    for (const QString& path : {sample.mainPath(), sample.mainPath().toUpper()}) {
        // Cleared in each round so that the check below proves this call set the project, not the
        // round before.
        mediator().m_oCurrentProject = {};
        EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(path), VeltraMediator::kAvailable);
        EXPECT_TRUE(mediator().m_oCurrentProject.ptr() == com::Ptr<com::Dispatchable>(shown));
    }
    // The desktop logs its requests as text, so a missing "OpenProject(" shows that the path was
    // matched against the open project, in either case, without a reopen.
    EXPECT_FALSE(desktop->calls().join(' ').contains(QStringLiteral("OpenProject(")));
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// Answering No gives kNotAvailable after that one question. No error box follows, and the desktop
// keeps its project.
TEST_P(CalderAddinMediatorConnection, GuiOpenOfAnotherProjectAsksAndNoKeepsTheCurrent) {
    startDesktop();
    harness.answerNextMessageBox(kNo, shown->name());
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(sample.partnerPath()), VeltraMediator::kNotAvailable);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    EXPECT_EQ(desktop->currentProjectPath(), sample.mainPath());
}

TEST_P(CalderAddinMediatorConnection, GuiOpenAfterYesClosesOpensAndTakesTheReportedProject) {
    startDesktop();
    // The answer comes after two passes, so the mediator has to wait for it before it can take
    // over the project the desktop reports.
    desktop->script().set(QStringLiteral("OpenProject"), RequestScript{true, {}, 2, {}, {}});
    harness.answerNextMessageBox(kYes, shown->name());
    EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(sample.partnerPath()), VeltraMediator::kAvailable);
    ASSERT_TRUE(mediator().m_oCurrentProject);
    EXPECT_EQ(mediator().m_oCurrentProject.get("Name").toString(), sample.partner().name);
    const QString calls = desktop->calls().join(' ');
    EXPECT_TRUE(calls.contains(QStringLiteral("CloseProject("))) << calls.toStdString();
    // The log entry begins with the path, 1 and the user. The user is admin, the name SetUp stores
    // in the add-in's registry settings.
    EXPECT_TRUE(calls.contains(QStringLiteral("OpenProject(%1,1,admin,").arg(sample.partnerPath()))) << calls.toStdString();
}

// An empty path, a refusal and a later failure all give kNotAvailable and a box titled with text
// 585. The desktop's own wording is passed on to the user.
TEST_P(CalderAddinMediatorConnection, GuiOpenFailuresAreShownUnderTheirTitle) {
    const QString refusal = QStringLiteral("Refused.");
    const QString marked = text(586) + QStringLiteral(": the database is locked.");
    struct Case {
        const char* name;
        QString path;
        RequestScript script;
        QString shownText;
    };
    startDesktop();
    desktop->script().set(QStringLiteral("CloseProject"), RequestScript{true, {}, 0, {}, {}});
    const Case cases[] = {
        {"empty path", QString(), {}, text(580)},
        {"refused", sample.partnerPath(), RequestScript{false, refusal, 0, {}, {}}, refusal},
        {"failed with the 586 text", sample.partnerPath(), RequestScript{true, {}, 1, marked, {}}, marked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop->script().set(QStringLiteral("OpenProject"), c.script);
        // The question about closing comes only when there is a path and the desktop has a project
        // open. A Yes queued without that question would be left for the error box and upset the
        // answers that follow.
        if (!c.path.isEmpty() && !desktop->currentProjectPath().isEmpty())
            harness.answerNextMessageBox(kYes);
        harness.answerNextMessageBox(kOk, c.shownText);
        EXPECT_EQ(mediator().OpenVeltraProjectThruGUI(c.path), VeltraMediator::kNotAvailable);
        EXPECT_EQ(harness.messageBoxes().last().request.title, text(585));
        // Nothing left over means that each box prepared for this case really came up.
        EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    }
}

using CalderAddinMediatorDocuments = CalderAddinMediator;

// Covers the three results: 0 for opened, 1 for a GUID that no document has, and 2 for an empty
// GUID or a refusal by the desktop.
TEST_P(CalderAddinMediatorDocuments, OpenDocumentCases) {
    startDesktop();
    const QString guid = document("Core Requirements").get("GUID").toString();
    harness.answerNextMessageBox(kOk, text(600));
    EXPECT_EQ(mediator().openDocument(sample.mainPath(), QString(), QString(), true, true, CalderObject()), 2);
    // The empty GUID is turned down before the desktop is asked for anything.
    EXPECT_TRUE(desktop->calls().isEmpty());
    EXPECT_EQ(mediator().openDocument(sample.mainPath(), QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
                                      QString(), true, true, CalderObject()), 1);
    // Still the one box from the empty GUID: an unknown document is reported by the result alone,
    // and telling the user is left to the caller.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);

    // Opened without positioning, even with a requirement named.
    const QString reqGuid = requirement("TC4").get("GUID").toString();
    EXPECT_EQ(mediator().openDocument(sample.mainPath(), guid, reqGuid, false, true, CalderObject()), 0);
    const QString calls = desktop->calls().join(' ');
    EXPECT_TRUE(calls.contains(QStringLiteral("openDocument(Core Requirements"))) << calls.toStdString();
    EXPECT_FALSE(calls.contains(QStringLiteral("positionDocument"))) << calls.toStdString();

    // A refused open is shown under 605.
    desktop->script().set(QStringLiteral("openDocument"), RequestScript{false, QStringLiteral("No."), 0, {}, {}});
    harness.answerNextMessageBox(kOk, QStringLiteral("No."));
    EXPECT_EQ(mediator().openDocument(sample.mainPath(), guid, QString(), false, true, CalderObject()), 2);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(605));
}

// Follows one document through insert, save and open. Setting a script again under the same
// request name replaces the earlier one, which is how success and failure alternate here.
TEST_P(CalderAddinMediatorDocuments, InsertSaveAndIsOpen) {
    startDesktop();
    ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(sample.mainPath()), VeltraMediator::kAvailable);
    com::LateBound doc = document("Core Requirements");
    com::LateBound tc4 = requirement("TC4");
    const QString guid = doc.get("GUID").toString();
    EXPECT_FALSE(mediator().DocumentIsOpen(guid, sample.mainPath()));

    desktop->script().set(QStringLiteral("InsertRequirementInDocument"), RequestScript{true, {}, 2, {}, {}});
    EXPECT_TRUE(mediator().InsertReq(doc, tc4, true));

    // This request is accepted and fails afterwards, unlike the refused save below. Either way the
    // user sees the desktop's text and the method returns false; only the title differs, 655 for
    // insert and 665 for save.
    const QString protectedText = text(650) + QStringLiteral(": the document is protected.");
    desktop->script().set(QStringLiteral("InsertRequirementInDocument"), RequestScript{true, {}, 1, protectedText, {}});
    harness.answerNextMessageBox(kOk, protectedText);
    EXPECT_FALSE(mediator().InsertReq(doc, tc4, true));
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(655));

    desktop->script().set(QStringLiteral("SaveDocumentNoWait"), RequestScript{false, QStringLiteral("Busy."), 0, {}, {}});
    harness.answerNextMessageBox(kOk, QStringLiteral("Busy."));
    EXPECT_FALSE(mediator().SaveDocument(doc));
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(665));
    desktop->script().set(QStringLiteral("SaveDocumentNoWait"), RequestScript{true, {}, 1, {}, {}});
    EXPECT_TRUE(mediator().SaveDocument(doc));

    EXPECT_TRUE(mediator().openDocument(sample.mainPath(), guid, QString(), false, true, CalderObject()) == 0);
    EXPECT_TRUE(mediator().DocumentIsOpen(guid, sample.mainPath()));
    // An empty GUID is not open, even while the project has an open document.
    EXPECT_FALSE(mediator().DocumentIsOpen(QString(), sample.mainPath()));
}

// The fixture activates the add-in without a modeller, so there is no model to link to. Both
// back-link calls must return false, and the failed create must leave the document's item count as
// it was.
TEST_P(CalderAddinMediatorDocuments, BackLinksNeedAModelAndSilentAssociationADocument) {
    startDesktop();
    const com::LateBound doc = document("Core Requirements");
    const int before = doc.object("CalderItems").get("Count").toLong();
    EXPECT_FALSE(mediator().CreateDocBackLink(doc, QStringLiteral("{UC-1}")));
    EXPECT_EQ(doc.object("CalderItems").get("Count").toLong(), before);
    EXPECT_FALSE(mediator().RemoveDocBackLink(QStringLiteral("{UC-1}"), doc));
    const com::LateBound loose = requirement("TC4");
    // The association is tried only when the requirement has no document, as that is the case
    // expected to fail.
    if (!loose.object("Document")) {
        EXPECT_FALSE(mediator().AssociateDocSilent(sample.mainPath(), CalderObject(), loose));
    }
}

// The three suite names are aliases of one fixture, but GoogleTest goes by the name, so each needs
// its own instantiation; a suite without one is reported as a failure. The empty first argument
// leaves out the name prefix, and each test runs once per engine.
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorRequests, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorConnection, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorDocuments, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
