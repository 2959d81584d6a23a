// The asynchronous requests of the desktop application stand-in, scripted per request, and its
// calls into the add-ins through the running-object table.
#include "repository/model/desktopapplication.h"

#include "com/activation.h"
#include "com/runningobjects.h"
#include "repository/model/doctype.h"
#include "repository/model/doctypes.h"
#include "repository/model/document.h"
#include "repository/model/documents.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/testing/testcallback.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;
using testing::TestCallback;
using testing::waitForCallback;

// Counts the callback's events.
class CallbackSink final : public com::AutomationObject<CallbackSink> {
public:
    // Each handler only notes its name, so the list shows both how often and in what order the
    // events came.
    void done() { events << QStringLiteral("done"); }
    void projectOpened() { events << QStringLiteral("projectOpened"); }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CallbackSink>()
            .method("done", &CallbackSink::done)
            .method("projectOpened", &CallbackSink::projectOpened);
        return table;
    }
    QStringList events;
};

// Each test runs once per database engine, on a fixture built anew, so scripts, recorded calls and
// pending requests do not carry over between tests.
class DesktopRequestsTest : public ::testing::TestWithParam<Engine> {
protected:
    // The desktop is taken from the project opened here, which makes that project the attached
    // one: currentProject() returns it until a request changes that.
    DesktopRequestsTest() {
        sample.secureMainProject();
        project = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
        desktop = project->desktopApplication();
    }

    com::Ptr<Document> document(const char* name) { return project->document(QString::fromLatin1(name), 3); }
    // A request made by name on the running object, as the add-ins make it.
    bool requestByName(const char* member, std::vector<com::Variant>& values) {
        // The arguments refer to the elements of values, so a replacement written by the desktop
        // shows up there. The vector must not grow while the call runs, as that would move the
        // elements referred to.
        std::vector<com::Variant> args;
        for (com::Variant& v : values)
            args.push_back(com::Variant::byRef(v));
        // Without a path, getObject() looks for an instance already running, so the request goes
        // through the running-object table and the dispatch table and not straight to the C++
        // method.
        const com::Ptr<com::Dispatchable> running = com::getObject(std::nullopt, u"Veltra40.GUIApp");
        return running->invoke(com::MemberName(member), com::InvokeKind::Method, args).toBool();
    }

    // Declared first and therefore destroyed last, so the fixture's project and desktop pointers
    // are released before the sample model goes.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project;
    com::Ptr<DesktopApplication> desktop;
    com::Ptr<TestCallback> callback = com::makeObject<TestCallback>();
};

// Follows one request from the by-name call through its event-loop passes to the callback, its
// events and the record.
TEST_P(DesktopRequestsTest, OpenProjectCompletesAfterItsPassesAndRecordsNoPassword) {
    // The fields are accept, refusal text, passes, error text and replacements, in that order;
    // here the request is accepted and completes on the third pass.
    desktop->script().set(QStringLiteral("OpenProject"), RequestScript{true, {}, 3, {}, {}});
    const com::Ptr<CallbackSink> sink = com::makeObject<CallbackSink>();
    // Connected before the request is made, so no event can be missed.
    callback->advise(sink);
    std::vector<com::Variant> args{com::Variant(sample.partnerPath()), com::Variant(int32_t(1)), com::Variant(QStringLiteral("ann")),
                                   com::Variant(QStringLiteral("ann-pw")), com::Variant(int32_t(0)),
                                   com::Variant(com::Ptr<com::Dispatchable>(callback))};
    ASSERT_TRUE(requestByName("OpenProject", args));
    int passes = 0;
    // The limit of 20 ends the loop if the callback is never told; the test then fails on the
    // count and does not hang.
    while (!callback->isDone() && passes < 20) {
        QCoreApplication::processEvents();
        ++passes;
    }
    // step() takes the count from 3 to 2, 1 and 0, one step for each processEvents() call, and
    // finishes at 0.
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(callback->hasSuccess());
    EXPECT_EQ(callback->getError(), QString());
    const com::Ptr<Project> opened = callback->getObject().toObject().query<Project>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name(), sample.partner().name);
    // The completed open put this project into m_opened, which current() prefers to the fixture's
    // project.
    EXPECT_EQ(desktop->currentProject(), opened);
    EXPECT_EQ(desktop->currentProjectPath(), sample.partnerPath());
    // finish() sends SetProjectOpened before SetDone, and the events must keep that order.
    EXPECT_THAT(sink->events, ::testing::ElementsAre(QStringLiteral("projectOpened"), QStringLiteral("done")));
    ASSERT_EQ(desktop->calls().size(), 1);
    // Password is argument 3 counted from 0, and it alone is masked; the user name before it stays
    // readable.
    EXPECT_EQ(desktop->calls().front(), QStringLiteral("OpenProject(%1,1,ann,********,0)").arg(sample.partnerPath()));
    EXPECT_FALSE(desktop->calls().join(u' ').contains(QStringLiteral("ann-pw")));
}

// Runs accepted, refused, failing and never completing requests through the typed methods and
// compares what each caller and callback sees.
TEST_P(DesktopRequestsTest, ScriptedOutcomes) {
    const QString busy = QStringLiteral("The desktop application is busy.");
    const QString openFailed = QStringLiteral("586: the project could not be opened.");
    const QString insertFailed = QStringLiteral("Error 650: the document is protected.");
    // One row: the request, its script and the expected outcome. accepted is the method's return
    // value, while done, success and error are read from the callback.
    struct Case {
        const char* request;
        RequestScript script;
        bool accepted;
        bool done;
        bool success;
        QString error;
    };
    // The last row has no pass count, so it is accepted and then stays pending. The insert row has
    // 0 passes and fails inside the call, yet still returns true, since failure is reported to the
    // callback only.
    const Case cases[] = {
        {"SaveDocumentNoWait", RequestScript{true, {}, 1, {}, {}}, true, true, true, {}},
        {"SaveDocumentNoWait", RequestScript{false, busy, 0, {}, {}}, false, false, false, busy},
        {"OpenProject", RequestScript{true, {}, 2, openFailed, {}}, true, true, false, openFailed},
        {"InsertRequirementInDocument", RequestScript{true, {}, 0, insertFailed, {}}, true, true, false, insertFailed},
        {"openDocument", RequestScript{true, {}, std::nullopt, {}, {}}, true, false, false, {}},
    };
    const com::Ptr<Document> core = document("Core Requirements");
    const com::Ptr<Requirement> requirement = project->getRequirement(sample.main().requirements.value(QStringLiteral("TC4")), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Scripts are kept by request name, so the second SaveDocumentNoWait row replaces the
        // script of the first.
        desktop->script().set(QString::fromLatin1(c.request), c.script);
        // A new callback for each row, so that an earlier row's success or error text cannot
        // satisfy a later check.
        const com::Ptr<TestCallback> cb = com::makeObject<TestCallback>();
        com::Variant cbv{com::Ptr<com::Dispatchable>(cb)};
        // Named variants are needed because the desktop's methods take their arguments by
        // non-const reference.
        com::Variant doc{com::Ptr<com::Dispatchable>(core)}, req{com::Ptr<com::Dispatchable>(requirement)};
        com::Variant path(sample.partnerPath()), one(int32_t(1)), user(QStringLiteral("ann")), password(QStringLiteral("ann-pw")),
            zero(int32_t(0)), yes(true), no(false);
        bool accepted = false;
        const QString request = QString::fromLatin1(c.request);
        if (request == QLatin1String("SaveDocumentNoWait"))
            accepted = desktop->saveDocumentNoWait(doc, cbv);
        else if (request == QLatin1String("OpenProject"))
            accepted = desktop->openProjectRequest(path, one, user, password, zero, cbv);
        else if (request == QLatin1String("InsertRequirementInDocument"))
            accepted = desktop->insertRequirementInDocument(req, doc, no, yes, cbv);
        else
            accepted = desktop->openDocument(doc, zero, yes, cbv);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(waitForCallback(*cb, 25), c.done);  // bounded: a request that never completes stays pending
        // For the pending request the callback has been told nothing, so it shows neither success
        // nor an error.
        EXPECT_EQ(cb->hasSuccess(), c.success);
        EXPECT_EQ(cb->getError(), c.error);
    }
    // The others have left no entry: the refused request returned before queueing, the one with 0
    // passes was never queued, and step() removed those with 1 and 2 passes.
    EXPECT_EQ(desktop->pendingRequests(), 1);  // the one that never completes
    com::Variant doc{com::Ptr<com::Dispatchable>(core)}, none;
    // openDocument adds the document's key only when its action runs, not when the request is
    // accepted.
    EXPECT_FALSE(desktop->isOpen(doc, none));  // its open never completed
    EXPECT_NE(project->desktopApplication()->currentProject(), com::Ptr<Project>());  // the failed open changed nothing
    // A scripted error text keeps the open action from running, so m_opened stays empty and the
    // attached project is still the current one.
    EXPECT_EQ(desktop->currentProject(), project);
}

// Shows that a scripted replacement changes the caller's variable while the request goes on with
// the argument first passed.
TEST_P(DesktopRequestsTest, ReplacedArgumentsReachTheCaller) {
    const com::Ptr<Project> replacement = sample.openPartner(QStringLiteral("admin"));
    // Position 0 is the project argument of CloseProject; the prompt and the callback are left
    // alone.
    desktop->script().set(QStringLiteral("CloseProject"),
                          RequestScript{true, {}, 1, {}, {{0, com::Variant(com::Ptr<com::Dispatchable>(replacement))}}});
    std::vector<com::Variant> args{com::Variant(com::Ptr<com::Dispatchable>(project)), com::Variant(false),
                                   com::Variant(com::Ptr<com::Dispatchable>(callback))};
    ASSERT_TRUE(requestByName("CloseProject", args));
    // Checked before the event loop runs, so the value must have been written during the call and
    // not at completion.
    EXPECT_EQ(args[0].toObject(), com::Ptr<com::Dispatchable>(replacement));
    ASSERT_TRUE(waitForCallback(*callback, 10));
    EXPECT_TRUE(callback->hasSuccess());
    // The close applied to the attached project captured before the replacement, which sets
    // m_closed; had it used the replacement, the fixture's project would still be current.
    EXPECT_EQ(desktop->currentProjectPath(), QString());  // the desktop holds no project now
    EXPECT_FALSE(desktop->currentProject());
    EXPECT_TRUE(project->isProjectOpen());  // the model's own session is the caller's
}

TEST_P(DesktopRequestsTest, DocumentsOpenPositionAndAreCreatedInTheModel) {
    const com::Ptr<Document> core = document("Core Requirements");
    const com::Ptr<Requirement> requirement = project->getRequirement(sample.main().requirements.value(QStringLiteral("TC4")), 1);
    com::Variant doc{com::Ptr<com::Dispatchable>(core)}, req{com::Ptr<com::Dispatchable>(requirement)};
    com::Variant zero(int32_t(0)), yes(true), cbv{com::Ptr<com::Dispatchable>(callback)};
    // No script is set in this test, so each request is accepted and completes before it returns;
    // that is why isOpen() can be checked on the next line without running the event loop.
    ASSERT_TRUE(desktop->openDocument(doc, zero, yes, cbv));
    EXPECT_TRUE(desktop->isOpen(doc, cbv));
    ASSERT_TRUE(desktop->positionDocument(doc, req, zero, cbv));  // a requirement: its bookmark is the target
    // Entry 2 is the third call: openDocument is 0 and the IsOpen check is 1, so a call added
    // above would shift this index.
    EXPECT_EQ(desktop->calls().at(2), QStringLiteral("positionDocument(Core Requirements,%1,0)").arg(requirement->bookmark()));

    // CreateDocument needs the GUID of a document type the project has, so one is taken from its
    // own list.
    const com::Ptr<DocType> type = project->docTypes()->item(int32_t(1), 3);
    ASSERT_TRUE(type);
    std::vector<com::Variant> args{com::Variant(QStringLiteral("Use Case Checkout")), com::Variant(sample.folder() + QStringLiteral("/checkout.uc")),
                                   com::Variant(type->guid()), com::Variant(QStringLiteral("From the model")),
                                   com::Variant(com::Ptr<com::Dispatchable>(callback))};
    ASSERT_TRUE(requestByName("CreateDocument", args));
    // The callback has already answered two requests above, so the checks below rely on
    // CreateDocument completing inside the call, which it does without a script.
    ASSERT_TRUE(waitForCallback(*callback, 10));
    ASSERT_TRUE(callback->hasSuccess()) << callback->getError().toStdString();
    const com::Ptr<Document> created = callback->getObject().toObject().query<Document>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name(), QStringLiteral("Use Case Checkout"));
    EXPECT_EQ(created->fullPath(), sample.folder() + QStringLiteral("/checkout.uc"));
    EXPECT_EQ(created->versionNumber(), QStringLiteral("1.0000"));
    // Opening the project again as another user finds the document, so it was stored in the model.
    // The name in lower case shows that the lookup ignores case.
    EXPECT_TRUE(sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"))->document(QStringLiteral("use case checkout"), 3));

    // The same name again fails on the callback with the model's description.
    const com::Ptr<TestCallback> again = com::makeObject<TestCallback>();
    // The callback is the last argument; a new one is put in so that the first creation's success
    // is not read again.
    args.back() = com::Variant(com::Ptr<com::Dispatchable>(again));
    ASSERT_TRUE(requestByName("CreateDocument", args));
    ASSERT_TRUE(waitForCallback(*again, 10));
    EXPECT_FALSE(again->hasSuccess());
    EXPECT_THAT(again->getError().toStdString(), ::testing::HasSubstr("already has a document"));
    // An unknown document type is tried on the project directly, because the callback receives
    // only the error's text while this check needs its number.
    EXPECT_EQ(errorOf([&] { project->createDocument(QStringLiteral("X"), QStringLiteral("x.doc"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"), QString()); }),
              modelerr::NotFound);
}

// The add-in controller the desktop application calls: records what it is given.
class AddinController final : public com::AutomationObject<AddinController> {
public:
    // Reads the tag late-bound, as an add-in outside the model would, and answers with text so the
    // test can see the result come back unchanged.
    QString useCaseFromReq(const com::Variant& requirement) {
        calls << com::getProperty(*requirement.toObject(), "Tag").toString();
        return QStringLiteral("True");
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<AddinController>().method("UseCaseFromReq", &AddinController::useCaseFromReq);
        return table;
    }
    QStringList calls;
};

// Calls the add-in once before it is registered and once after, to cover both the error and the
// forwarded call.
TEST_P(DesktopRequestsTest, TheDesktopCallsTheRunningAddin) {
    const com::Ptr<Requirement> requirement = project->getRequirement(sample.main().requirements.value(QStringLiteral("TC4")), 1);
    const com::Variant req{com::Ptr<com::Dispatchable>(requirement)};
    // Nothing is registered under this name yet, so runningAddin() finds no target and callAddin()
    // throws.
    EXPECT_EQ(errorOf([&] { desktop->callAddin(DesktopApplication::kModellingController, "UseCaseFromReq", {req}); }),
              com::kErrCantCreateObject);
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>();
    // Registered under the same name that callAddin() looks up. As the only one running it is
    // chosen at once, without being asked which elements it holds.
    const com::RotCookie cookie = com::registerActiveObject(controller, QString::fromUtf16(DesktopApplication::kModellingController));
    EXPECT_EQ(desktop->callAddin(DesktopApplication::kModellingController, "UseCaseFromReq", {req}).toString(), QStringLiteral("True"));
    // The table outlives the test: a controller left in it would be found in the next engine's
    // run, and the error expected at the start would not come.
    com::revokeActiveObject(cookie);
    // One entry only, as the failed call never reached a controller.
    EXPECT_THAT(controller->calls, ::testing::ElementsAre(QStringLiteral("TC4")));
}

// The label becomes part of the test name, so it must be unique for each engine and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(, DesktopRequestsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
