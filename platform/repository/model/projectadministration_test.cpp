// The project's session user, directory setting, text limits, encryption method and its own
// versions.
#include "repository/model/project.h"

#include "repository/database/database.h"
#include "repository/model/group.h"
#include "repository/model/groups.h"
#include "repository/model/ldap.h"
#include "repository/model/modelerrors.h"
#include "repository/model/properties.h"
#include "repository/model/property.h"
#include "repository/model/reqtypes.h"
#include "repository/model/serverinformation.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/user.h"
#include "repository/project/projectfile.h"
#include "win/profile.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Each test runs once per engine on its own SampleModel, so rows changed by one test do not reach
// the next through the fixture.
class ProjectAdministrationTest : public ::testing::TestWithParam<Engine> {
protected:
    // Security is set up before a test opens the project, since the tests depend on users with
    // different rights.
    ProjectAdministrationTest() { sample.secureMainProject(); }
    // The sample users' passwords follow from their logins, so a test needs to name only the
    // login.
    com::Ptr<Project> openAs(const char* login) {
        return sample.open(QString::fromLatin1(login), QString::fromLatin1(login) + QStringLiteral("-pw"));
    }
    // Reads the stored row directly and not through a Project, so a test sees what was written and
    // not what a session holds in memory. The column name is put into the statement text because a
    // placeholder can stand only for a value.
    QVariant projectColumn(const char* column) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT %1 FROM VLPROJECTS WHERE ID = ?").arg(QLatin1String(column)),
                                            {sample.main().project.projectKey});
    }

    testing::SampleModel sample{GetParam()};
};

// Checks that changeLoggedInUser() confirms the session's user but never replaces it, whatever is
// passed.
TEST_P(ProjectAdministrationTest, TheLoggedInUserIsTheOneTheLogonAuthenticated) {
    const com::Ptr<Project> project = openAs("ann");
    const int32_t ann = project->userKey();
    const int32_t rights = project->permissions();
    const QString instance = project->serverInstance();
    struct Case {
        const char* what;
        com::Variant user;
        int32_t kind;
        com::Variant instance;
        bool accepted;
    };
    // The accepted rows show that case is ignored in the login and that a missing instance is
    // allowed. Each refused row has exactly one wrong part, the user or the instance, so a refusal
    // can be traced to that part.
    const Case cases[] = {
        {"same login, other case", com::Variant(QStringLiteral("ANN")), 2, com::Variant(instance), true},
        {"same key", com::Variant(ann), 1, com::Variant(), true},
        {"another user", com::Variant(QStringLiteral("admin")), 2, com::Variant(instance), false},
        {"another user by key", com::Variant(sample.main().users.value(QStringLiteral("admin"))), 1, com::Variant(instance), false},
        {"another server instance", com::Variant(QStringLiteral("ann")), 2, com::Variant(QStringLiteral("elsewhere:5432/x")), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(project->changeLoggedInUser(c.user, c.kind, c.instance), c.accepted) << c.what;
        // Checked after accepted and refused cases alike: even a call naming the administrator
        // must leave ann's key and rights in place.
        EXPECT_EQ(project->userKey(), ann) << c.what;
        EXPECT_EQ(project->permissions(), rights) << c.what;
        EXPECT_FALSE(project->isCurrentUserAdmin()) << c.what;
    }
    // Kind 3 is neither key nor login, so the call must raise an error and not just return false.
    EXPECT_EQ(errorOf([&] { project->changeLoggedInUser(com::Variant(QStringLiteral("ann")), 3, com::Variant()); }),
              com::kErrInvalidProcedureCall);

    const com::Ptr<Properties> users = project->getCurrentUsers();
    ASSERT_EQ(users->count(), 1);
    // The collection counts from 1, so item 1 is the only entry.
    EXPECT_EQ(com::getProperty(*users->item(com::Variant(int32_t(1))), "Name").toString(), QStringLiteral("ann"));
}

// The same project is asked before and after the section is written, which shows that the setting
// is read from the link file and not remembered from opening.
TEST_P(ProjectAdministrationTest, TheDirectorySettingIsTheLinkFilesLdapSection) {
    const com::Ptr<Project> project = openAs("admin");
    EXPECT_FALSE(project->ldap()->isLdapConfigured());
    // Finds the path as Project::ldap() does, through the project file, so the test writes to the
    // very file the project will look in.
    const QString linkFile = readProjectFile(sample.mainPath()).linkFilePath;
    ASSERT_TRUE(win::writePrivateProfileString(QStringLiteral("LDAP"), QStringLiteral("Server"), QStringLiteral("ldap.example.org"), linkFile));
    // A new LDAP object is fetched after the write; the one used above was made while the section
    // had no server.
    const com::Ptr<LDAP> ldap = project->ldap();
    EXPECT_TRUE(com::callMethod(*ldap, "IsLDAPConfigured").toBool());
    EXPECT_EQ(ldap->init(), QStringLiteral("ldap.example.org"));
}

TEST_P(ProjectAdministrationTest, TextLimitsAndTheEncryptionMethod) {
    // Written before the project is opened, so the session under test starts with these sizes.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = 4000, FIELDVALUESIZE = 254, VERSIONREASONSIZE = 40"));
    const com::Ptr<Project> admin = openAs("admin");
    EXPECT_EQ(com::getProperty(*admin, "OverflowRequirementTextSize").toLong(), 4000);
    EXPECT_EQ(com::getProperty(*admin, "OverflowFieldValueSize").toLong(), 254);
    EXPECT_EQ(com::getProperty(*admin, "OverflowVersionReasonSize").toLong(), 40);
    const QStringList versions = admin->application()->serverInformation()->versionComponents().split(QStringLiteral("\r\n"));
    EXPECT_THAT(versions, ::testing::Contains(QStringLiteral("Project %1 - database %2").arg(admin->name(), admin->serverInstance())));

    // Starts from method 1, so that the bit found set further down can only come from
    // updateAes128Encryption().
    admin->setEncryptionMethod(1);
    EXPECT_EQ(admin->encryptionMethod(), 1);
    EXPECT_EQ(projectColumn("FLAGS").toInt() & Project::kFlagAes128, 0);
    QString current = QStringLiteral("old-key"), next = QStringLiteral("new-key");
    EXPECT_TRUE(admin->updateAes128Encryption(current, next));
    EXPECT_EQ(admin->encryptionMethod(), 2);
    EXPECT_EQ(projectColumn("FLAGS").toInt() & Project::kFlagAes128, Project::kFlagAes128);
    // The first argument is passed by reference, so this makes sure the call leaves the caller's
    // text alone.
    EXPECT_EQ(current, QStringLiteral("old-key"));
    QString empty;
    // An empty label is refused with false and not with an error.
    EXPECT_FALSE(admin->updateAes128Encryption(current, empty));
    admin->setEncryptionMethod(1);
    // A second session reads the method from the project row, so it sees the change made by the
    // first.
    EXPECT_EQ(openAs("ann")->encryptionMethod(), 1);

    const com::Ptr<Project> user = openAs("ann");
    // The two refusals differ: 2 is a valid method but ann is no administrator, while 3 is refused
    // even for the administrator. The last check shows that neither changed the stored method.
    EXPECT_EQ(errorOf([&] { user->setEncryptionMethod(2); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { admin->setEncryptionMethod(3); }), com::kErrInvalidProcedureCall);
    EXPECT_EQ(admin->encryptionMethod(), 1);
}

TEST_P(ProjectAdministrationTest, SaveWritesAProjectRevisionWhenALabelOrReasonWasGiven) {
    // The limit of 20 is shorter than the 45-character reason used below, which forces the text to
    // be split between the project row and the overflow table.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLVELTRA SET VERSIONREASONSIZE = 20"));
    const com::Ptr<Project> project = openAs("admin");
    Database& db = sample.mainDatabase();
    // Counts again on each call, so the checks compare the table before and after a save.
    const auto historyRows = [&] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {project->key()}).toInt();
    };
    const int before = historyRows();
    project->save();  // nothing given: no revision
    EXPECT_EQ(historyRows(), before);

    const QString reason = QStringLiteral("Copied from the baseline of the first quarter");
    com::letProperty(*project, "VersionLabel", QStringLiteral("Q1"));
    com::letProperty(*project, "VersionReason", reason);
    // Nothing is saved yet, so this answer comes from the waiting label.
    EXPECT_EQ(project->versionLabel(), QStringLiteral("Q1"));
    com::callMethod(*project, "Save");
    EXPECT_EQ(historyRows(), before + 1);
    const QString version = projectColumn("VERSIONNUMBER").toString();
    EXPECT_EQ(projectColumn("VERSIONLABEL").toString(), QStringLiteral("Q1"));
    // The row keeps the first 20 characters, "Copied from the base".
    EXPECT_EQ(projectColumn("VERSIONREASON").toString(), reason.left(20));
    // The whole reason is looked up by project key and version number, so it must have been stored
    // under the number that save() gave the new revision.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT OVERFLOWVERSIONREASON FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 3 AND OVERFLOWID = ? "
                                       "AND OVERFLOWVERSIONNUMBER = ?"), {project->key(), version}).toString(), reason);
    // A freshly opened session has no waiting label, so this value comes from the row.
    EXPECT_EQ(openAs("admin")->versionLabel(), QStringLiteral("Q1"));

    // A label alone is enough for a new revision, and the first save must have cleared its waiting
    // values without blocking a second one.
    com::letProperty(*project, "VersionLabel", QStringLiteral("Q2"));
    project->save();
    EXPECT_NE(projectColumn("VERSIONNUMBER").toString(), version);
    EXPECT_EQ(historyRows(), before + 2);

    // The same administrator saved successfully above, so the refusal here comes from the way this
    // session was opened and not from missing rights. Setting the label is still allowed; only
    // save() refuses.
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"), 4);
    readOnly->setVersionLabel(QStringLiteral("Q3"));
    EXPECT_EQ(errorOf([&] { readOnly->save(); }), modelerr::WriteRefused);
}

TEST_P(ProjectAdministrationTest, GroupsAddStoresTheGroupWithItsRights) {
    const com::Ptr<Project> admin = openAs("admin");
    const com::Ptr<Groups> groups = admin->groups();
    const int before = groups->count();
    // The single 3 among the 1s is the default right for requirement types, so the checks below
    // can tell it from the other rights.
    const com::Ptr<Group> added = groups->add(QStringLiteral("Auditors"), 1, QStringLiteral("Read only"), 1, 1, 3, 1, 1);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->defReqTypePermissions(), 3);
    EXPECT_EQ(groups->count(), before + 1);
    // A GUID in braces has 38 characters: 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(added->guid().size(), 38);
    Database& db = sample.mainDatabase();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACCESSRIGHTS FROM VLPROJECTUSERS WHERE PROJECTID = ? AND USERGROUPID = ?"),
                        {admin->key(), added->key()}).toInt(), 1);
    // The count must equal the number of requirement types, which means that the new group got a
    // row with right 3 for each of them.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTTYPEUSERS WHERE USERGROUPID = ? AND ACCESSRIGHTS = 3"),
                        {added->key()}).toInt(), admin->reqTypes()->count());
    // By name, as the import looks groups up, and users by login.
    EXPECT_EQ(admin->group(QStringLiteral("auditors"), 2)->key(), added->key());
    EXPECT_EQ(admin->user(QStringLiteral("ANN"), 2)->key(), sample.main().users.value(QStringLiteral("ann")));
    // An unknown login gives a null pointer, not an error.
    EXPECT_FALSE(admin->user(QStringLiteral("nobody"), 2));

    // "AUDITORS" collides with "Auditors" because group names are compared without regard to case.
    EXPECT_EQ(errorOf([&] { groups->add(QStringLiteral("AUDITORS"), 1, QString(), 1, 1, 1, 1, 1); }), modelerr::AlreadyExists);
    EXPECT_EQ(errorOf([&] { openAs("ann")->groups()->add(QStringLiteral("Mine"), 15, QString(), 15, 15, 15, 15, 15); }),
              modelerr::WriteRefused);
    // A count of 1 shows that neither refused call left a row behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERGROUPS WHERE UPPER(NAME) IN ('AUDITORS', 'MINE')")).toInt(), 1);
}

TEST_P(ProjectAdministrationTest, CloseProjectByGuidOrObject) {
    const com::Ptr<Project> first = openAs("admin");
    const com::Ptr<Project> second = sample.openPartner(QStringLiteral("admin"));
    // Held on its own so that it can still be called once both projects are closed.
    const com::Ptr<Application> application = first->application();
    application->closeProject(com::Variant(first->guid()), 3);
    EXPECT_FALSE(first->isProjectOpen());
    com::callMethod(*application, "CloseProject", com::Variant(com::Ptr<com::Dispatchable>(second)), int32_t(5));
    EXPECT_FALSE(second->isProjectOpen());
    // Kind 1 does not go with a GUID, so the call raises an error.
    EXPECT_EQ(errorOf([&] { application->closeProject(com::Variant(first->guid()), 1); }), com::kErrInvalidProcedureCall);
}

// Runs the suite for both engines and names each run after its engine, so a failure shows which
// database it belongs to.
INSTANTIATE_TEST_SUITE_P(, ProjectAdministrationTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
