// Project sessions: exclusive access and the session markers other processes see, logon
// refusals (also injected), and the end of an application (ForceToDie, CloseServer).
#include "com/dispatch.h"
#include "repository/model/application.h"
#include "repository/model/errors.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/passwordform.h"
#include "repository/model/catalog.h"
#include "repository/model/document.h"
#include "repository/model/project.h"
#include "repository/model/properties.h"
#include "repository/model/property.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/testing/sessionholderprocess.h"
#include "repository/testing/printers.h"

#include <QDir>
#include <QProcess>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Each test runs once per database engine on a sample model of its own. Sessions are checked from
// two sides: through the project objects, and through the marker files that lie in the sample's
// folder.
class SessionsTest : public ::testing::TestWithParam<Engine> {
protected:
    // The session markers in the sample's folder (what a "*.usr" search finds).
    QStringList markers() const { return QDir(sample.folder()).entryList({QStringLiteral("*.usr")}, QDir::Files); }
    // The users the markers name ("<user>.<process>.usr").
    QStringList markerUsers() const {
        QStringList users;
        // Takes the text before the first dot, so "ann.4711.usr" gives "ann". This holds for login
        // names without a dot, such as those used here.
        for (const QString& name : markers())
            users << name.section(u'.', 0, 0);
        return users;
    }

    testing::SampleModel sample{GetParam()};
};

TEST_P(SessionsTest, AnExclusiveOpenKeepsOtherSessionsOutUntilItCloses) {
    // The 2 asks for exclusive access. Whether it was granted has to be read from
    // isOpenedExclusive afterwards, as an open can also succeed without it.
    com::Ptr<Project> first = sample.open(QStringLiteral("admin"), QString(), 2);
    EXPECT_TRUE(first->isOpenedExclusive());
    EXPECT_EQ(markerUsers(), QStringList{QStringLiteral("admin")});
    // Both a shared and an exclusive request are refused while the exclusive session lives.
    EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann")); }), modelerr::OpenedExclusively);
    EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann"), QString(), 2); }), modelerr::OpenedExclusively);
    // The partner project in the same folder is another project: not held by the exclusive open.
    const com::Ptr<Project> partner = sample.openPartner();
    EXPECT_TRUE(partner);

    // The session ends with closeProject, although `first` still refers to the object; the object
    // then answers that it is not exclusive.
    first->closeProject();
    EXPECT_FALSE(first->isOpenedExclusive());
    const com::Ptr<Project> second = sample.open(QStringLiteral("ann"));
    EXPECT_FALSE(second->isOpenedExclusive());
    EXPECT_EQ(markers().size(), 2);  // ann's session of the main project and admin's of the partner
}

TEST_P(SessionsTest, ExclusiveAccessIsGrantedOnlyWhileNoOtherSessionIsIn) {
    const com::Ptr<Project> first = sample.open();
    // An exclusive request while another session is in does not fail: it gives an open project
    // without exclusive access. Only the reverse case, opening a project that is already held
    // exclusively, raises an error.
    com::Ptr<Project> second = sample.open(QStringLiteral("ann"), QString(), 2);
    EXPECT_FALSE(second->isOpenedExclusive());  // asked for, not granted: the caller checks
    // Asking for exclusive access on an open project does raise an error when another session is
    // in, and leaves the project shared.
    EXPECT_EQ(errorOf([&] { first->setExclusiveAccess(true); }), modelerr::ProjectLocked);
    EXPECT_FALSE(first->isOpenedExclusive());

    second = {};  // its last reference goes: the session ends
    // Called by name through the dispatch interface, so the route of late-bound callers is covered
    // along with the direct calls above.
    com::callMethod(*first, u"SetExclusiveAccess", true);
    EXPECT_TRUE(com::getProperty(*first, u"IsOpenedExclusive").toBool());
    EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann")); }), modelerr::OpenedExclusively);
    first->setExclusiveAccess(false);
    // The project returned here is a temporary, so ann's session lasts only for this statement.
    EXPECT_TRUE(sample.open(QStringLiteral("ann")));
}

TEST_P(SessionsTest, RefusesLogonsAsTheCallersExpect) {
    sample.secureMainProject();
    // This text is the description expected below for a refusal that brings none of its own.
    sample.application()->setLogonRefusalDescription(QStringLiteral("Logon failed (text 795)"));
    // An account with a password is not opened with an empty one (nor a blank one).
    for (const QString& password : {QString(), QStringLiteral(" ")})
        EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann"), password); }), modelerr::LogonRefused);
    // A refused logon leaves no marker behind; otherwise it would look like a session to others.
    EXPECT_TRUE(markers().isEmpty());

    struct Case {
        int32_t number;
        QString description;
        QString expected;
    };
    // The first case has an empty description and so expects the application's text set above. The
    // others bring their own, which must arrive unchanged.
    for (const Case& c : {Case{modelerr::LogonRefused, {}, QStringLiteral("Logon failed (text 795)")},
                          Case{modelerr::UserInactive, QStringLiteral("inactive"), QStringLiteral("inactive")},
                          Case{modelerr::LogonExpired, QStringLiteral("expired"), QStringLiteral("expired")},
                          Case{modelerr::ApplicationGone, QStringLiteral("gone"), QStringLiteral("gone")}}) {
        // The password given below is the right one, so the refusal can only come from the
        // injected fault. It stays in force until the next call replaces it or allowLogons lifts
        // it.
        sample.application()->faults().refuseLogons(c.number, c.description);
        // errorOf yields only the number, so the error is caught here by hand to check its
        // description too.
        try {
            sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
            ADD_FAILURE() << "no refusal " << std::hex << c.number;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.expected);
        }
    }
    // With the fault lifted the same credentials open the project, which shows that the refusals
    // above did not come from the account.
    sample.application()->faults().allowLogons();
    EXPECT_TRUE(sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw")));
}

TEST_P(SessionsTest, AnEndedApplicationClosesItsProjectsAndRefusesEveryCall) {
    for (const char16_t* end : {u"ForceToDie", u"CloseServer"}) {
        // Each way of ending gets an application of its own, because an ended one refuses further
        // work and could not serve the second round.
        const com::Ptr<Application> application = com::makeObject<Application>();
        const com::Ptr<com::Dispatchable> errors = com::getProperty(*application, u"Errors").toObject();
        com::letProperty(*errors, u"ShowCallStack", com::Variant(true));
        EXPECT_TRUE(com::getProperty(*errors, u"ShowCallStack").toBool());
        // Opened exclusively, so that the checks below show the end of the application also giving
        // up an exclusive session.
        const com::Ptr<Project> project =
            application->openProject(sample.mainPath(), 1, QStringLiteral("admin"), QString(), 2, 1);
        ASSERT_TRUE(project->isOpenedExclusive());

        com::callMethod(*application, end);
        // The test still holds a reference to the project, so it is the end of the application
        // that closes it and removes its marker, not the release of the object.
        EXPECT_FALSE(project->isProjectOpen());
        EXPECT_TRUE(markers().isEmpty());
        EXPECT_EQ(errorOf([&] { com::callMethod(*application, u"OpenProject", sample.mainPath(), 1); }),
                  modelerr::ApplicationGone);
        for (const char16_t* member : {u"Errors", u"Projects", u"ServerInformation", u"GUI"}) {
            EXPECT_EQ(errorOf([&] { com::getProperty(*application, member); }), modelerr::ApplicationGone)
                << QString::fromUtf16(member).toStdString();
        }
        EXPECT_EQ(errorOf([&] { com::callMethod(*application, u"CreateResource"); }), modelerr::ApplicationGone);
        // errorOf gives 0 when the call raises nothing.
        EXPECT_EQ(errorOf([&] { com::callMethod(*application, end); }), 0);  // ending twice is harmless
    }
}

TEST_P(SessionsTest, ProjectFilePropertiesAreReadWithoutALogon) {
    // Gives the SecurityEnabled value as text, or "none" when no property list comes back. Each
    // call reads the project file anew, so a change between two calls shows.
    const auto security = [&](const QString& path) {
        const com::Ptr<Properties> properties = sample.application()->openProjectProperties(path, 1);
        if (!properties)
            return QStringLiteral("none");
        EXPECT_EQ(properties->count(), 2);
        // Positions count from 1: SecurityEnabled is item 1, ProjectName is item 2, and item 3
        // gives a null pointer instead of an error.
        EXPECT_EQ(properties->item(QStringLiteral("ProjectName"))->value(), properties->item(2)->value());
        const com::Ptr<Property> first = properties->item(1);
        EXPECT_EQ(first->name(), QStringLiteral("SecurityEnabled"));
        EXPECT_FALSE(properties->item(QStringLiteral("securityenabled")));  // names are exact
        EXPECT_FALSE(properties->item(3));
        return com::getProperty(*com::getProperty(*properties, u"Item", QStringLiteral("SecurityEnabled")).toObject(),
                                u"Value")
            .toString();
    };
    EXPECT_EQ(security(sample.mainPath()), QStringLiteral("0"));
    // Securing the main project turns its value from "0" to "1"; the partner project in the same
    // folder keeps "0".
    sample.secureMainProject();
    EXPECT_EQ(security(sample.mainPath()), QStringLiteral("1"));
    EXPECT_EQ(security(sample.partnerPath()), QStringLiteral("0"));
    EXPECT_EQ(security(sample.folder() + QStringLiteral("/missing.vls")), QStringLiteral("none"));
    EXPECT_EQ(sample.application()->openProjectProperties(sample.mainPath(), 1)->item(QStringLiteral("ProjectName"))->value(),
              QStringLiteral("Sample Project"));
    // Reading the properties starts no session, so it leaves no marker.
    EXPECT_TRUE(markers().isEmpty());
}

TEST_P(SessionsTest, TqLoginChecksThePasswordOfASecuredProjectWhateverTheFlagSays) {
    // Gives the number of the error raised, or 0. The check inside runs only when tqLogin returns,
    // so a result of 0 together with a passing test means that it returned true.
    const auto login = [&](const QString& path, const QString& password, bool notSecured) {
        return errorOf([&] {
            EXPECT_TRUE(sample.application()->tqLogin(0, path, QString(), QStringLiteral("ann"), password, notSecured, true, 0));
        });
    };
    EXPECT_EQ(login(sample.mainPath(), QString(), true), 0);  // not secured: no password to check
    sample.secureMainProject();
    // The caller claims the project is not secured, but what counts is the project itself: the
    // empty password is refused.
    EXPECT_EQ(login(sample.mainPath(), QString(), true), modelerr::LogonRefused);
    EXPECT_EQ(login(sample.mainPath(), QStringLiteral("wrong"), false), modelerr::LogonRefused);
    // The flag does not turn a correct password away either.
    EXPECT_EQ(login(sample.mainPath(), QStringLiteral("ann-pw"), true), 0);
    // A file that is not there raises its own error, not a refused logon.
    EXPECT_EQ(login(sample.folder() + QStringLiteral("/missing.vls"), QString(), true), modelerr::ProjectCannotOpen);
}

TEST_P(SessionsTest, AClosedProjectObjectOpensAgainWithItsSessionsCredentials) {
    sample.secureMainProject();
    const com::Ptr<Project> project = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"), 2);
    // Kept for two uses: to check that the reopened session belongs to the same user, and to find
    // that user's row in the update below.
    const int32_t key = project->userKey();
    project->closeProject();
    EXPECT_FALSE(com::getProperty(*project, u"IsProjectOpen").toBool());
    EXPECT_TRUE(markers().isEmpty());
    // The object outlives its session, but access to the model raises an error until it is opened
    // again.
    EXPECT_EQ(errorOf([&] { project->getRootPackage(); }), modelerr::Unspecified);

    // The call takes no arguments: the object reopens with the user, password and exclusive
    // request of its earlier session, and returns itself.
    EXPECT_EQ(com::callMethod(*project, u"OpenProject").toObject(), project);
    EXPECT_TRUE(project->isProjectOpen());
    EXPECT_TRUE(project->isOpenedExclusive());
    EXPECT_EQ(project->userKey(), key);
    EXPECT_TRUE(project->getRootPackage());
    // Reopening also makes the application find the project by its GUID again.
    EXPECT_EQ(sample.application()->findOpenProject(project->guid()), project);
    EXPECT_EQ(markerUsers(), QStringList{QStringLiteral("ann")});
    EXPECT_EQ(project->openProject(), project);  // open already: nothing happens

    // The logon is checked again: a password changed meanwhile refuses.
    project->closeProject();
    // The stored password is changed directly in the database while the project is closed. The
    // object still has "ann-pw" from its first logon, so the next open must fail if the password
    // is really compared again.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERS SET PASSWORD = ? WHERE ID = ?"),
                              {makeStoredPassword(QStringLiteral("new")), key});
    EXPECT_EQ(errorOf([&] { project->openProject(); }), modelerr::LogonRefused);
    EXPECT_FALSE(project->isProjectOpen());
}

TEST_P(SessionsTest, DisplayLogonOpensARelatedProjectWithTheSessionsCredentials) {
    const com::Ptr<Application> application = sample.application();
    // The result is a null pointer, not an error.
    EXPECT_FALSE(application->displayLogon(sample.partnerPath(), 1, 0, 0, 0, 0));  // no session to take them from
    const com::Ptr<Project> main = sample.open(QStringLiteral("ann"));
    const com::Ptr<RelatedProjectContexts> contexts = main->relatedProjectContexts();
    ASSERT_GE(contexts->count(), 1);
    const com::Ptr<RelatedProjectContext> context = contexts->item(1, 2);
    EXPECT_FALSE(context->isOpen());

    // No user or password is passed. The partner opens as ann, the user of the session on the main
    // project, as the login name below confirms.
    const com::Variant related = com::callMethod(*application, u"DisplayLogon", context->fullPath(), 1, 0, 0, 0, 0);
    ASSERT_TRUE(related.isObject());
    const com::Ptr<Project> partner = related.toObject().query<Project>();
    EXPECT_EQ(partner->guid(), context->guid());
    EXPECT_EQ(partner->sessionUser().loginName.toLower(), QStringLiteral("ann"));
    // The contexts are brought up to date with the open projects before the context is asked for
    // its state and its project.
    com::callMethod(*main, u"SyncRelatedProjectContexts");
    EXPECT_TRUE(context->isOpen());
    EXPECT_EQ(context->thisProject(), partner);
    // A project that is already open is handed back as the same object; no second one is made.
    EXPECT_EQ(application->displayLogon(sample.partnerPath(), 1, 0, 0, 0, 0), partner);  // open already
    // A second argument of 2 is an invalid call, while a missing file below merely gives a null
    // pointer.
    EXPECT_EQ(errorOf([&] { application->displayLogon(sample.partnerPath(), 2, 0, 0, 0, 0); }),
              com::kErrInvalidProcedureCall);
    EXPECT_FALSE(application->displayLogon(sample.folder() + QStringLiteral("/missing.vls"), 1, 0, 0, 0, 0));
}

TEST_P(SessionsTest, DataSourceLinkDocumentsByKindAndTheGuiApplicationProperty) {
    const com::Ptr<Project> project = sample.open();
    EXPECT_EQ(project->vizu(), QString());
    const QString link = QStringLiteral("clsid:{0A1B2C3D-0000-4000-8000-000000000001}:|C:\\admin\\Admin.rsp|Admin");
    // Written to the database while the project is open and after the property was first read as
    // empty. The new link must therefore come from the database and not from a value kept since
    // that first read.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"), {link, project->key()});
    EXPECT_EQ(com::getProperty(*project, u"VIZU").toString(), link);
    // Both property names give the same link.
    EXPECT_EQ(com::getProperty(*project, u"TQDS").toString(), link);

    const QString name = QStringLiteral("Security Requirements");
    // The second argument says how the first is understood: 3 by name, 1 by key, 7 by GUID.
    // Another kind, such as 2, is an invalid call.
    const com::Ptr<Document> byName = project->document(name, 3);
    ASSERT_TRUE(byName);
    EXPECT_EQ(project->document(byName->key(), 1)->name(), name);
    EXPECT_EQ(project->document(byName->guid(), 7)->key(), byName->key());
    // The kinds differ on a miss: an unknown name raises NotFound, an unknown GUID gives a null
    // pointer.
    EXPECT_EQ(errorOf([&] { project->document(QStringLiteral("No such document"), 3); }), modelerr::NotFound);
    EXPECT_FALSE(project->document(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 7));
    EXPECT_EQ(errorOf([&] { project->document(name, 2); }), com::kErrInvalidProcedureCall);

    const com::Ptr<Application> application = sample.application();
    // An empty property list serves as an arbitrary object; the property must hand back that same
    // object.
    const com::Ptr<Properties> session = com::makeObject<Properties>(std::vector<Properties::Entry>{});
    com::setProperty(*application, u"VeltraGUIApplication", session);
    EXPECT_EQ(com::getProperty(*application, u"VeltraGUIApplication").toObject(), session);
}

TEST_P(SessionsTest, ThePersonalCatalogListsTheProjectsTheUserOpened) {
    const com::Ptr<Application> application = sample.application();
    const com::Ptr<Catalog> catalog = com::getProperty(*application, u"PersonalCatalog").toObject().query<Catalog>();
    ASSERT_TRUE(catalog);
    // The checks below are relative to this count, so they hold whatever the user's catalogue
    // contained before the test.
    const int32_t before = catalog->count();
    const com::Ptr<Project> main = sample.open();
    const com::Ptr<Project> partner = sample.openPartner();
    sample.open(QStringLiteral("ann"));  // opened again: still one entry
    // A catalogue object keeps the list it has read: the projects opened meanwhile appear only
    // after Refresh.
    EXPECT_EQ(catalog->count(), before);
    com::callMethod(*catalog, u"Refresh");
    // Three opens of two different projects add two entries.
    ASSERT_EQ(catalog->count(), before + 2);

    // The 2 selects by position, counted from 1, and new entries follow the old ones in the order
    // of opening. With no earlier entries, item 1 is the main project, item 2 the partner, and
    // item 3 does not exist.
    const com::Ptr<CatalogItem> item = catalog->item(before + 1, 2);
    EXPECT_EQ(item->name(), main->name());
    EXPECT_EQ(item->projectKey(), main->guid());
    EXPECT_EQ(item->fullPath(), sample.mainPath());
    EXPECT_TRUE(item->fileDirectory().endsWith(u'/'));
    EXPECT_EQ(item->fileDirectory() + item->filename(), item->fullPath());
    EXPECT_EQ(item->filename(), QStringLiteral("Sample.vls"));
    // The 1 selects by the entry's key instead of its position.
    EXPECT_EQ(catalog->item(item->key(), 1)->fullPath(), item->fullPath());
    // Without a kind the number is taken as a position.
    EXPECT_EQ(catalog->item(before + 2, std::nullopt)->projectKey(), partner->guid());
    // An unknown position or key gives a null pointer; an unknown kind, as in the 3 below, raises
    // an error.
    EXPECT_FALSE(catalog->item(before + 3, 2));
    EXPECT_FALSE(catalog->item(0, 1));
    EXPECT_EQ(errorOf([&] { catalog->item(1, 3); }), com::kErrInvalidProcedureCall);
    EXPECT_EQ(com::callMethod(*catalog, u"_NewEnum").toArray().elementCount(), before + 2);
    // Another application of the same user sees the same catalogue.
    EXPECT_EQ(com::makeObject<Application>()->personalCatalog()->count(), before + 2);
}

// A second process holding a session of the sample project.
class SessionHolder : public testing::SessionHolderProcess {
public:
    // VL_SESSION_HOLDER_PATH must be defined by the build as a string literal, since
    // QStringLiteral takes nothing else.
    SessionHolder(const QString& path, int32_t flags) : SessionHolderProcess(QStringLiteral(VL_SESSION_HOLDER_PATH), path, flags) {}
};

TEST_P(SessionsTest, SessionsOfAnotherProcessAreSeenAndADeadOnesMarkerIsCleared) {
    {
        SessionHolder shared(sample.mainPath(), 0);
        // The reply is awaited before this process opens the project, so the other session is
        // certain to be in by then. The digit tells whether it got exclusive access: 0 here, 1 for
        // the exclusive holder further down.
        ASSERT_EQ(shared.reply(), QStringLiteral("open 0"));
        const com::Ptr<Project> mine = sample.open(QStringLiteral("admin"), QString(), 2);
        EXPECT_FALSE(mine->isOpenedExclusive());
        EXPECT_EQ(errorOf([&] { mine->setExclusiveAccess(true); }), modelerr::ProjectLocked);
        shared.end();  // the other session ends properly and takes its marker with it
        // Only this process's own marker is left, so the exclusive claim that was refused above
        // now succeeds.
        EXPECT_EQ(markers().size(), 1);
        mine->setExclusiveAccess(true);
        EXPECT_TRUE(mine->isOpenedExclusive());
        SessionHolder refused(sample.mainPath(), 0);
        // The refusal crosses the process border as text, with the error number in hexadecimal.
        EXPECT_EQ(refused.reply(), QStringLiteral("error 80040484"));
    }
    EXPECT_TRUE(markers().isEmpty());

    SessionHolder exclusive(sample.mainPath(), 2);
    ASSERT_EQ(exclusive.reply(), QStringLiteral("open 1"));
    EXPECT_EQ(markers().size(), 1);
    EXPECT_EQ(errorOf([&] { sample.open(); }), modelerr::OpenedExclusively);
    exclusive.kill();  // a killed session leaves its marker behind, unlocked
    // The file alone does not keep others out. The open below finds its lock free, removes it and
    // is granted exclusive access, although the marker was left by an exclusive session.
    EXPECT_EQ(markers().size(), 1);
    const com::Ptr<Project> after = sample.open(QStringLiteral("admin"), QString(), 2);
    EXPECT_TRUE(after->isOpenedExclusive());
    // Exactly one marker remains, the new session's own; a leftover of the killed process would
    // make the list longer.
    EXPECT_EQ(markerUsers(), QStringList{QStringLiteral("admin")});
}

// The prefix is empty, so a test's name ends only in the label of its engine.
INSTANTIATE_TEST_SUITE_P(, SessionsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
