// VeltraUtil over the sample project whose VIZU names an administration project of the
// tracker fixture, on both engines.
#include "veltrautil.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using repository::Engine;
using testing::TestModule;
using testing::raised;

TEST(VeltraUtil, TheFormsOfAVizuText) {
    struct Case {
        QString vizu;
        QString clsid;  // "-" when there is none
        QString path;
        QString project;
    };
    const Case cases[] = {
        {QStringLiteral("clsid:{0A1B}:|/srv/admin/Admin.rsp|Admin"), QStringLiteral("{0A1B}"), QStringLiteral("/srv/admin/Admin.rsp"), QStringLiteral("Admin")},
        {QStringLiteral("|/srv/admin/Admin.rsp|Admin"), QStringLiteral("-"), QStringLiteral("/srv/admin/Admin.rsp"), QStringLiteral("Admin")},
        {QStringLiteral("/srv/admin/Admin.rsp|Admin|ignored|too"), QStringLiteral("-"), QStringLiteral("/srv/admin/Admin.rsp"), QStringLiteral("Admin")},
        {QStringLiteral("clsid:{0A1B}:C:\\a dmin\\A.rsp| Admin "), QStringLiteral("{0A1B}"), QStringLiteral("C:\\a dmin\\A.rsp"), QStringLiteral(" Admin ")},
        {QStringLiteral("CLSID:{0A1B}:|Admin"), QStringLiteral("-"), QStringLiteral("CLSID:{0A1B}:"), QStringLiteral("Admin")},
    };
    for (const Case& c : cases) {
        const com::Ptr<scripting::Dictionary> parts = veltrautil::returnTQDSDictionary<TestModule>(c.vizu);
        ASSERT_TRUE(parts) << c.vizu.toStdString();
        EXPECT_EQ(parts->count(), c.clsid == QLatin1String("-") ? 2 : 3) << c.vizu.toStdString();
        if (c.clsid != QLatin1String("-")) {
            EXPECT_EQ(parts->item(QStringLiteral("clsid")).toString(), c.clsid);
        }
        EXPECT_EQ(parts->item(QStringLiteral("path")).toString(), c.path) << c.vizu.toStdString();
        EXPECT_EQ(parts->item(QStringLiteral("project")).toString(), c.project) << c.vizu.toStdString();
    }
    EXPECT_FALSE(veltrautil::returnTQDSDictionary<TestModule>(QString()));
    for (const QString& broken : {QStringLiteral("clsid:{0A1B}|/srv|Admin"), QStringLiteral("/srv/admin/Admin.rsp")}) {
        const com::Error e = raised([&] { veltrautil::returnTQDSDictionary<TestModule>(broken); });
        EXPECT_EQ(e.number(), com::kObjectErrorBase | com::kErrInvalidProcedureCall) << broken.toStdString();
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorIntegration.VeltraUtil.ReturnTQDSDictionary")));
    }
}

class VeltraUtilOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { testing::registerComponents(); }
    void setVizu(const QString& vizu) {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"), {vizu, sample.main().project.projectKey});
    }
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
};

TEST_P(VeltraUtilOnTheSample, GetVeltraInfosFindsTheAdministrationProjectOfTheTracker) {
    const auto session = tracker.logon();
    dovrel::testing::commitRecord(*session, dovrel::trackerschema::kRepositoryProject,
                                  {{"Name", QStringLiteral("Sample Administration")}, {"KA_Project_Path", QStringLiteral("/srv/admin/Sample.rsp")}});
    setVizu(QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|/srv/admin/Sample.rsp|Sample Administration"));
    sample.secureMainProject();
    const com::Ptr<com::Dispatchable> project = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));

    QString name, path, user, password = QStringLiteral("before");
    EXPECT_TRUE(veltrautil::getVeltraInfos<TestModule>(project, name, path, user, password));
    EXPECT_EQ(user, QStringLiteral("ann"));
    EXPECT_EQ(password, QString());  // never known here, also for a secured project

    // The administration project's record, by the engine's own record-type and field texts.
    const com::Ptr<com::Dispatchable> resource = TestModule::resource();
    const com::Ptr<com::Dispatchable> record =
        com::callMethod(*session, u"GetEntity", resourceText(resource, 22300), name).toObject();
    const auto field = [&](int32_t id) {
        return com::callMethod(*com::callMethod(*record, u"GetFieldValue", resourceText(resource, id)).toObject(), u"GetValue").toString();
    };
    EXPECT_EQ(field(22301), name);
    EXPECT_EQ(field(22302), path);

    // Through an attribute value of a requirement of the project.
    const com::Ptr<com::Dispatchable> requirement =
        com::callMethod(*project, u"GetRequirement", sample.main().requirementKeys.front(), int32_t(1), int32_t(2), int32_t(0)).toObject();
    ASSERT_TRUE(requirement);
    const com::Ptr<com::Dispatchable> value = com::callMethod(*requirement, u"AttrValue", int32_t(1), int32_t(2)).toObject();
    QString fromValue, ignored;
    EXPECT_TRUE(veltrautil::getVeltraInfosFromAttrValue<TestModule>(value, fromValue, ignored, ignored, ignored));
    EXPECT_EQ(fromValue, name);
}

TEST_P(VeltraUtilOnTheSample, NoAdministrationProjectIs22010AndNoUserIs22007) {
    const com::Ptr<repository::Project> project = sample.open(QStringLiteral("ann"));
    QString name = QStringLiteral("kept"), path = QStringLiteral("kept"), user, password;
    const com::Error none = raised([&] { veltrautil::getVeltraInfos<TestModule>(project, name, path, user, password); });
    EXPECT_EQ(none.number(), com::kObjectErrorBase | 22010);
    EXPECT_EQ(none.description(), resourceText(TestModule::resource(), 22010));
    EXPECT_EQ(none.source(), QStringLiteral("PlexorIntegration.VeltraUtil.GetVeltraInfos\r\n (from) PlexorIntegration.VeltraUtil.GetVeltraInfos"));
    EXPECT_TRUE(veltrautil::getKAProjectFromRProject<TestModule>(project, name, path));
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(path, QStringLiteral("kept"));

    setVizu(QStringLiteral("|/srv/admin/Sample.rsp|Sample Administration"));
    EXPECT_TRUE(veltrautil::getKAProjectFromRProject<TestModule>(project, name, path));
    EXPECT_EQ(name, QStringLiteral("Sample Administration"));
    EXPECT_EQ(path, QStringLiteral("/srv/admin/Sample.rsp"));

    sample.mainDatabase().run(QStringLiteral("DELETE FROM VLUSERS WHERE ID = ?"), {project->userKey()});
    com::callMethod(*project, u"Refresh", int32_t(0));  // the project reads its users again
    const com::Error noUser = raised([&] { veltrautil::getVeltraInfos<TestModule>(project, name, path, user, password); });
    EXPECT_EQ(noUser.number(), com::kObjectErrorBase | 22007);
}

INSTANTIATE_TEST_SUITE_P(, VeltraUtilOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace common
