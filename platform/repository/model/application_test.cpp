// Opening projects: logon against the project's users, refusals, read-only opening, related
// projects (also of a sample copied to another folder), the application's collections and the
// server information.
#include "repository/model/application.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/projects.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/requirement.h"
#include "repository/model/serverinformation.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/sampleproject.h"
#include "repository/testing/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Opens the sample projects through Application on each database engine and checks what callers
// see: identity, rights, related projects and error numbers. A test takes its project from the
// fixture's sample model and either inspects the returned object or passes a failing call to
// errorOf, which yields the number raised. A project stays open only while something refers to it,
// so the tests keep the returned pointer for as long as they need the project. The copied-sample
// test stands apart from the fixture, because it needs its own folders and its own Application.
class ApplicationTest : public ::testing::TestWithParam<Engine> {
protected:
    // gtest makes a new fixture object for each test, so each test and engine gets its own
    // SampleModel.
    testing::SampleModel sample{GetParam()};
};

TEST_P(ApplicationTest, OpensAProjectFileAndReportsItsIdentity) {
    const com::Ptr<Project> project = sample.open();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->key(), sample.main().project.projectKey);
    EXPECT_EQ(project->guid(), sample.main().project.guid);
    EXPECT_EQ(project->name(), QStringLiteral("Sample Project"));
    EXPECT_EQ(project->prefix(), QStringLiteral("SMP"));
    EXPECT_EQ(project->vlsFilePath(), sample.mainPath());
    EXPECT_EQ(project->application(), sample.application());
    EXPECT_EQ(project->userKey(), sample.main().users.value(QStringLiteral("admin")));
    EXPECT_EQ(project->userGroupKey(), sample.main().groups.value(QStringLiteral("Administrators")));
    EXPECT_TRUE(project->isCurrentUserAdmin());
    EXPECT_FALSE(project->isOpenedReadOnly());

    const com::Ptr<Projects> open = sample.application()->projects();
    EXPECT_EQ(open->count(), 1);
    // Kind 2 takes a position counted from 1 and kind 3 a GUID; both must lead to the very project
    // that open returned.
    EXPECT_EQ(open->item(1, 2), project);
    EXPECT_EQ(open->item(project->guid(), 3), project);
    // A position past the end gives Nothing, while a kind the collection does not know, such as 4,
    // raises an error.
    EXPECT_FALSE(open->item(2, 2));
    EXPECT_EQ(errorOf([&] { open->item(1, 4); }), com::kErrInvalidProcedureCall);
}

TEST_P(ApplicationTest, ServerInformationNamesTheInstanceDataServicesTakes) {
    const com::Ptr<Project> project = sample.open();
    const QString instance = sample.application()->serverInformation()->instance();
    // Both sides are truth values: the name is "default" on SQLite and must be something else on
    // PostgreSQL.
    EXPECT_EQ(instance == QStringLiteral("default"), GetParam() == Engine::SQLite);
    const com::Ptr<com::Dispatchable> data = project->dataServices(instance);
    ASSERT_TRUE(data);
    com::Variant status;
    com::Variant missing = com::Variant::missing();
    // The second argument is passed by reference, so status has to outlive the call. The last two
    // stand for optional arguments left out.
    com::Variant args[] = {com::Variant(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")), com::Variant::byRef(status),
                           com::Variant::missing(), com::Variant::missing()};
    const com::Variant recordset = data->invoke(u"GetRecordset", com::InvokeKind::Method, args);
    EXPECT_TRUE(recordset.isObject());
    // Any name but the reported one gives Nothing, so a caller has to ask serverInformation for
    // the instance first.
    EXPECT_FALSE(project->dataServices(QStringLiteral("some other server")));
    const com::Ptr<ServerInformation> info = sample.application()->serverInformation();
    EXPECT_TRUE(info->okToRead(1));
    EXPECT_FALSE(info->okToWrite(5));
    EXPECT_TRUE(info->okToCreate(7));
}

TEST_P(ApplicationTest, RefusesLogonsWithTheNumbersCallersBranchOn) {
    // From here on the users' passwords count; tests that skip this call log on with an empty one.
    sample.secureMainProject();
    sample.application()->setLogonRefusalDescription(QStringLiteral("Logon failed (text 795)"));
    struct Case {
        const char* login;
        const char* password;
        int32_t number;
    };
    // Number 0 marks a logon that must succeed. A wrong password and an unknown user give the same
    // number, while an inactive user gets a different one. "ANN" opens as well as "ann", so login
    // names ignore case.
    for (const Case& c : {Case{"ann", "wrong", modelerr::LogonRefused}, Case{"nobody", "", modelerr::LogonRefused},
                          Case{"erin", "erin-pw", modelerr::UserInactive}, Case{"ann", "ann-pw", 0}, Case{"ANN", "ann-pw", 0}}) {
        try {
            sample.open(QString::fromLatin1(c.login), QString::fromLatin1(c.password));
            // Reached only when open did not throw, so a row that expects a refusal fails here
            // instead of passing unnoticed.
            EXPECT_EQ(c.number, 0) << c.login;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.login;
            // Only the refused logon carries the text set above; for the inactive user just the
            // number is checked.
            if (c.number == modelerr::LogonRefused) {
                EXPECT_EQ(e.description(), QStringLiteral("Logon failed (text 795)"));
            }
        }
    }
}

TEST_P(ApplicationTest, RefusesAMissingFileOrOneThatIsNoProject) {
    // This file exists and can be read, so its refusal comes from the content and not from a
    // missing path.
    const QString garbage = sample.folder() + QStringLiteral("/garbage.vls");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project file\n");
    file.close();
    for (const QString& path : {sample.folder() + QStringLiteral("/missing.vls"), garbage})
        EXPECT_EQ(errorOf([&] { sample.application()->openProject(path, 1, QStringLiteral("admin"), QString(), 0, 2); }),
                  modelerr::ProjectCannotOpen);
    // The path is good here; only the value kind 2 is wrong, and that gives a different error from
    // a file that cannot be opened.
    EXPECT_EQ(errorOf([&] { sample.application()->openProject(sample.mainPath(), 2, QStringLiteral("admin"), QString(), 0, 2); }),
              com::kErrInvalidProcedureCall);
}

TEST_P(ApplicationTest, AReadOnlyOpenRefusesWritesAndKeepsOnlyTheReadRight) {
    const com::Ptr<Project> project = sample.open(QStringLiteral("admin"), QString(), 4);
    EXPECT_TRUE(project->isOpenedReadOnly());
    // The same admin has 15 on this type in a writable open (see the group rights test); read-only
    // leaves just 1, the read right.
    EXPECT_EQ(project->permissionsForReqType(sample.main().requirementTypes.value(QStringLiteral("FEAT"))), 1);
    const com::Ptr<Requirement> requirement = project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    EXPECT_FALSE(requirement->isPermitted(3));
    // The setter already refuses, so no changed name waits in memory for a save. Save refuses too,
    // even with nothing changed.
    EXPECT_EQ(errorOf([&] { requirement->setName(QStringLiteral("renamed")); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { requirement->save(); }), modelerr::WriteRefused);
}

TEST_P(ApplicationTest, GroupRightsDecideWhatAUserMayDo) {
    sample.secureMainProject();
    const int32_t feat = sample.main().requirementTypes.value(QStringLiteral("FEAT"));
    // The values are sums of rights: 15 is 1+2+4+8, 7 is 1+2+4 and 3 is 1+2. Each group here loses
    // the highest right of the one before it.
    EXPECT_EQ(sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"))->permissionsForReqType(feat), 15);
    EXPECT_EQ(sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"))->permissionsForReqType(feat), 7);
    const com::Ptr<Project> reviewer = sample.open(QStringLiteral("carol"), QStringLiteral("carol-pw"));
    EXPECT_EQ(reviewer->permissionsForReqType(feat), 3);
    EXPECT_FALSE(reviewer->isCurrentUserAdmin());
}

TEST_P(ApplicationTest, RelatedProjectsOpenAsTheOptionSaysAndStayOpenWithTheMainProject) {
    {
        // Option 2 opens no related project, yet its context is still listed with GUID and path.
        // The inner block matters: leaving it drops the last reference to this project, which the
        // count of 0 below relies on.
        const com::Ptr<Project> alone = sample.open(QStringLiteral("admin"), QString(), 0, 2);
        const com::Ptr<RelatedProjectContexts> contexts = alone->relatedProjectContexts();
        ASSERT_EQ(contexts->count(), 1);
        const com::Ptr<RelatedProjectContext> context = contexts->item(sample.main().externalProjectKey, 1);
        ASSERT_TRUE(context);
        EXPECT_EQ(context->guid(), sample.partner().project.guid);
        EXPECT_EQ(context->fullPath(), sample.partnerPath());
        // This is the stored mark to connect at opening, not the present state, so it is true
        // although the context is closed. Option 3 below acts on it.
        EXPECT_TRUE(context->autoConnect());
        EXPECT_FALSE(context->isOpen());
        EXPECT_FALSE(context->thisProject());
    }
    EXPECT_EQ(sample.application()->projects()->count(), 0);  // closed with its last reference
    const com::Ptr<Project> main = sample.open(QStringLiteral("admin"), QString(), 0, 3);
    // The partner counts as an open project of the same application. The test holds no reference
    // to it; the main project keeps it open.
    EXPECT_EQ(sample.application()->projects()->count(), 2);
    const com::Ptr<RelatedProjectContext> context = main->relatedProjectContexts()->item(sample.partner().project.guid, 3);
    ASSERT_TRUE(context->isOpen());
    EXPECT_EQ(context->thisProject()->name(), QStringLiteral("Partner Project"));
    main->closeProject();
    EXPECT_FALSE(main->isProjectOpen());
    // The object outlives its closing because the test still refers to it, but reading through it
    // now raises an error.
    EXPECT_EQ(errorOf([&] { main->getRequirement(1, 1); }), modelerr::Unspecified);
}

TEST(ApplicationCopiedSampleTest, ACopiedSampleOpensItsPartnerBesideIt) {
    // Both folders are declared before the application and the project, so they are destroyed
    // after them, once the files are no longer in use.
    QTemporaryDir original;
    QTemporaryDir copy;
    sample::buildSampleProject(original.path());
    for (const QString& name : QDir(original.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(original.path()).filePath(name), copy.filePath(name))) << qPrintable(name);
    // With the original folder gone, the partner can only be found beside the copied main file.
    ASSERT_TRUE(QDir(original.path()).removeRecursively());

    const com::Ptr<Application> application = com::makeObject<Application>();
    const com::Ptr<Project> main =
        application->openProject(com::Variant(copy.filePath(QStringLiteral("Sample.vls"))), 1, QStringLiteral("admin"), QString(), 0, 3);
    ASSERT_TRUE(main);
    const com::Ptr<RelatedProjectContext> context = main->relatedProjectContexts()->item(1, 2);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->fullPath(), copy.filePath(QStringLiteral("Partner.vls")));
    ASSERT_TRUE(context->isOpen());
    EXPECT_EQ(context->thisProject()->vlsFilePath(), copy.filePath(QStringLiteral("Partner.vls")));
    main->closeProject();
}

TEST_P(ApplicationTest, CloseProjectByGuidOrObject) {
    const com::Ptr<Project> project = sample.open();
    // Closing by GUID takes effect although the test still holds a reference to the project.
    sample.application()->closeProject(project->guid(), 3);
    EXPECT_FALSE(project->isProjectOpen());
    const com::Ptr<Project> again = sample.open();
    sample.application()->closeProject(com::Variant(again), 5);
    EXPECT_FALSE(again->isProjectOpen());
    // Both pointers are still alive here, so the list is empty because of the explicit closing and
    // not because the references went.
    EXPECT_EQ(sample.application()->projects()->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(, ApplicationTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
