// The administration lookups on the sample's administration project file and the tracker
// stand-in, both engines: SeftonAdmInterface's members as a table, and the administration
// project a change-request record names.
#include "linksfixture_test.h"
#include "repositoryprojectrecord.h"
#include "seftonadminterface.h"
#include "setupview.h"

#include "testing/testmodule.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/trackerschema.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using common::testing::raised;
using dovrel::testing::commitRecord;
using repository::Engine;
using testing::kAdminName;
using SetupView = plexorintegration::Setup;
namespace trackerschema = dovrel::trackerschema;

// The codes given to raiseOwn reach the caller combined with this base, so 22026 is expected as
// kOwn | 22026.
constexpr int32_t kOwn = com::kObjectErrorBase;

class AdministrationLookups : public testing::LinksOnTheSample {};

// Walks one object through its life: unopened, opened, queried by table, reopened on another file,
// logged off. The order matters, as the table relies on the project opened above it.
TEST_P(AdministrationLookups, SeftonAdmInterfaceAsATable) {
    SeftonAdmInterface admin;
    QString database;
    QString set;
    // project() throws a bare 91; guarded passes it on with the object error base added, hence
    // kOwn here.
    EXPECT_EQ(raised([&] { admin.getDovrelDatabaseInfos(database, set); }).number(), kOwn | com::kErrObjectNotSet);

    EXPECT_TRUE(admin.logon(kAdminName, adminFile, QStringLiteral("nobody"), QStringLiteral("wrong")));  // a lookup
    EXPECT_EQ(admin.projectName(), kAdminName);
    EXPECT_TRUE(admin.getDovrelDatabaseInfos(database, set));
    EXPECT_EQ(set + u'/' + database, dovrel::testing::TrackerFixture::kSet + QStringLiteral("/CQ"));

    struct Case {
        const char* what;
        QString database;
        QString name;
        int32_t raises;
        bool answer;
    };
    const Case cases[] = {
        {"the database in other letter case", QStringLiteral("cq"), kAdminName.toUpper(), 0, true},
        {"another administration project", QStringLiteral("CQ"), QStringLiteral("Other"), 0, false},
        {"another database", QStringLiteral("DEV"), kAdminName, kOwn | 22026, false},
    };
    for (const Case& c : cases) {
        // The filler shows which outputs a call touched: on True the name becomes empty and the
        // path is the sample's, on False both still read kept.
        QString ylName = QStringLiteral("kept");
        QString ylPath = QStringLiteral("kept");
        if (c.raises) {
            const com::Error e = raised([&] { admin.getVeltraProjectInfos(c.database, {}, c.name, {}, ylName, ylPath); });
            EXPECT_EQ(e.number(), c.raises) << c.what;
            // Only the start is compared, because guarded can append a further source after this
            // one.
            EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorIntegration.SeftonAdmInterface.GetVeltraProjectInfos"))) << c.what;
            continue;
        }
        EXPECT_EQ(admin.getVeltraProjectInfos(c.database, {}, c.name, {}, ylName, ylPath), c.answer) << c.what;
        EXPECT_EQ(ylPath, c.answer ? sample.mainPath() : QStringLiteral("kept")) << c.what;
        EXPECT_EQ(ylName, c.answer ? QString() : QStringLiteral("kept")) << c.what;
    }

    // Same name and database as before but no repository path, so both comparisons pass and the
    // path check raises 22019.
    const QString noPath = folder.filePath(QStringLiteral("NoPath.adm"));
    dovrel::admin::AdminProject::write(noPath, {kAdminName, QString(), QStringLiteral("CQ"), dovrel::testing::TrackerFixture::kSet, {}});
    ASSERT_TRUE(admin.logon(kAdminName, noPath, {}, {}));
    QString ylName;
    QString ylPath;
    EXPECT_EQ(raised([&] { admin.getVeltraProjectInfos(QStringLiteral("CQ"), {}, kAdminName, {}, ylName, ylPath); }).number(),
              kOwn | 22019);

    // The server exists but yields no project for a missing file, which is 22011 and not a False
    // answer.
    const com::Error missing = raised([&] { admin.logon(kAdminName, folder.filePath(QStringLiteral("missing.adm")), {}, {}); });
    EXPECT_EQ(missing.number(), kOwn | 22011);
    admin.logoff();
    EXPECT_EQ(admin.projectName(), QString());
    EXPECT_EQ(admin.projectPath(), QString());
}

// Goes the whole way from a record through the setup's field name to the administration project,
// then through ways in which the lookup can fail.
TEST_P(AdministrationLookups, TheAdministrationProjectARecordNames) {
    const com::Ptr<SetupView> setup = com::makeObject<SetupView>();
    setup->setDovrelOleServerSession(session);
    const com::Ptr<com::Dispatchable> named = session->getEntity(trackerschema::kDefect, ids[0]);
    // Tool 1 loads the setup for a change-request record; getDovrelRepositoryProject needs it to
    // learn which field holds the project name.
    setup->load(1, named, QStringLiteral("Requirements_List"), QStringLiteral("CQ"), QString());
    QString name;
    QString path;
    EXPECT_TRUE(getDovrelRepositoryProject(named, setup, name, path));
    EXPECT_EQ(name, kAdminName);
    EXPECT_EQ(path, adminFile);

    // Leaving out the repository-project field gives an empty name and so 22020.
    const auto unnamed = commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("none")}});
    const com::Error e = raised([&] { getDovrelRepositoryProject(unnamed, setup, name, path); });
    EXPECT_EQ(e.number(), kOwn | 22020);
    // The member shows twice: raiseOwn names it as the source, and guarded, which the error passes
    // through, adds it again.
    EXPECT_EQ(e.source(), QStringLiteral("PlexorIntegration.DovrelUtil.GetDovrelRepositoryProject\r\n (from) "
                                         "PlexorIntegration.DovrelUtil.GetDovrelRepositoryProject"));

    // A name without a project record is answered with False, unlike the empty name above, which
    // raises.
    const auto unknown = commitRecord(*session, trackerschema::kDefect, {{"RepoProject", QStringLiteral("Nobody")}});
    EXPECT_FALSE(getDovrelRepositoryProject(unknown, setup, name, path));
    EXPECT_FALSE(getDovrelRepositoryProject(nullptr, setup, name, path));
}

INSTANTIATE_TEST_SUITE_P(, AdministrationLookups, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
