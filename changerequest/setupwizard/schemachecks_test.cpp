// The schema checks of the administration interface: the sample project and the tracker's
// out-of-box schema pass; the partner project and a tracker database with a partial schema
// are refused with their bits and texts. Both engines.
#include "seftonadminterface.h"
#include "wizardmodule.h"

#include "dovrel/databasesets.h"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/logonwindow.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testmodule.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

using dovrel::FieldDef;
using dovrel::FieldKind;
using dovrel::testing::TrackerFixture;
using repository::Engine;

const QString kCrLf = QStringLiteral("\r\n");

// The interface starts with neither project nor session, and a test adds what its checks read:
// useProject for the repository side, usePartialSchema or a TrackerFixture of its own for the
// change-request side.
class SchemaChecks : public dovrel::testing::TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    // googletest runs this once for the suite, before the first fixture object exists, so both
    // engines share one registration.
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
    }
    void TearDown() override {
        // The partial-schema tests open no project, so the pointer may be null here.
        if (project)
            com::callMethod(*project, u"CloseProject");
        TrackerTest::TearDown();
    }
    void useProject(com::Ptr<repository::Project> opened) {
        project = std::move(opened);
        admin.setVeltraProject(project);
    }
    // A session of a tracker database holding only `types` and the users.
    void usePartialSchema(const std::vector<dovrel::RecordType>& types) {
        const QString set = QStringLiteral("PartialSet"), database = QStringLiteral("PART");
        settings = databases.newSettings(GetParam());
        // Order matters up to the logon: the record types and the user must be in the store, and
        // registerDatabase must tie the set and database names to the settings, because tryLogon
        // is given only those names and alice's credentials.
        store = dovrel::DovrelStore::create(settings, database, set, dovrel::DovrelStore::kDefaultCodePage);
        for (const dovrel::RecordType& type : types)
            store->defineRecordType(type);
        // The users' record type is the tracker's own, not one of the schema's record types.
        store->defineRecordType({dovrel::trackerschema::kUsers, 2, QStringLiteral("login_name"), {},
                                 {{QStringLiteral("login_name"), FieldKind::Text, {}, 128},
                                  {QStringLiteral("is_superuser"), FieldKind::Boolean, {}, 0},
                                  {QStringLiteral("is_active"), FieldKind::Boolean, {}, 0}},
                                 {}});
        dovrel::trackerschema::addUser(*store, QStringLiteral("alice"), TrackerFixture::kPassword, true);
        dovrel::databasesets::registerDatabase(set, database, settings);
        auto result = dovrel::DovrelApplication::tryLogon(set, {QStringLiteral("alice"), TrackerFixture::kPassword, database});
        // std::get below throws std::bad_variant_access if the logon answered something other than
        // a session; the assertion leaves the helper first and reports the failure.
        ASSERT_TRUE(std::holds_alternative<com::Ptr<dovrel::DovrelSession>>(result));
        admin.setDovrelOleSession(std::get<com::Ptr<dovrel::DovrelSession>>(result));
    }

    ui::testing::Harness harness;
    repository::testing::SampleModel sample{GetParam()};
    repository::testing::TestDatabases databases;
    repository::ConnectionSettings settings;
    std::shared_ptr<dovrel::DovrelStore> store;
    com::Ptr<repository::Project> project;
    // Declared last and so destroyed first: its destructor shuts down while the store, the sample
    // and the databases still exist.
    SeftonAdmInterface admin;
};

TEST_P(SchemaChecks, TheSampleAndTheOutOfBoxSchemaFitBothSetups) {
    TrackerFixture tracker{GetParam()};
    useProject(sample.open());
    admin.setDovrelOleSession(tracker.logon());
    EXPECT_TRUE(admin.isCustomSetupAvailable());
    // The custom texts come back without tabs on success, whatever number is passed; the
    // out-of-box texts below are indented even then.
    EXPECT_EQ(admin.getYLCustomProblemInfo(1), text(11030));
    EXPECT_EQ(admin.getDVCustomProblemInfo(1), text(11031));
    EXPECT_TRUE(admin.isYLOOBOK());
    EXPECT_EQ(admin.getYLOOBProblemInfo(1), u'\t' + text(11032));
    EXPECT_TRUE(admin.isDVOOBOK());
    EXPECT_TRUE(admin.dvOobProblems().empty());
    EXPECT_EQ(admin.getDVOOBProblemInfo(2), QStringLiteral("\t\t") + text(11033));
}

TEST_P(SchemaChecks, AProjectWithoutLinkAttributesOrFeatIsRefused) {
    useProject(sample.openPartner());
    EXPECT_FALSE(admin.isYLCustomSetupAvailable());
    // The partner project has requirement types but no connector attribute, so bit 2 stands alone;
    // without requirement types the value would be 3, as for noProject below.
    EXPECT_EQ(admin.ylCustomProblems(), 2);
    EXPECT_EQ(admin.getYLCustomProblemInfo(1), u'\t' + text(10021));
    EXPECT_FALSE(admin.isYLOOBOK());
    EXPECT_EQ(admin.ylOobProblems(), 1);
    EXPECT_EQ(admin.getYLOOBProblemInfo(0), text(10030) + QStringLiteral("FEAT"));

    SeftonAdmInterface noProject;
    EXPECT_FALSE(noProject.isYLCustomSetupAvailable());
    EXPECT_EQ(noProject.getYLCustomProblemInfo(0), text(10020) + kCrLf + text(10021));
}

TEST_P(SchemaChecks, APartialTrackerSchemaIsRefusedWithItsProblems) {
    // Defect without a modify action or a project reference; no EnhancementRequest.
    usePartialSchema({
        {dovrel::trackerschema::kRequirement, 2, QStringLiteral("dbid"), {},
         {{QStringLiteral("Defects_List"), FieldKind::ReferenceList, dovrel::trackerschema::kDefect, 0}}, {}},
        {dovrel::trackerschema::kDefect, 1, QStringLiteral("id"), {},
         {{QStringLiteral("Requirements_List"), FieldKind::ReferenceList, dovrel::trackerschema::kRequirement, 0}},
         {{QStringLiteral("Delete"), 4}}},
    });
    // Defect's failure ends the check, so the equally missing EnhancementRequest gets no entry in
    // the map.
    EXPECT_FALSE(admin.isDVOOBOK());
    // Bit 2: the one action is of kind 4, not a modify action. Bit 16: no field refers to
    // KAProject. Bits 4 and 8 stay clear because Requirements_List refers to Requirement and
    // Requirement's Defects_List refers back. 2 | 16 = 18.
    EXPECT_EQ(admin.dvOobProblems(), (std::map<QString, int32_t>{{QStringLiteral("Defect"), 2 | 16}}));
    EXPECT_EQ(admin.getDVOOBProblemInfo(1), u'\t' + text(10035) + QStringLiteral("Defect") + kCrLf + QStringLiteral("\t\t") + text(10037)
                                                + kCrLf + QStringLiteral("\t\t") + text(10038) + QStringLiteral("KAProject"));
    EXPECT_FALSE(admin.isDVCustomSetupAvailable());
    // No record type here has a modify action, the first condition tested, so the value is 2
    // rather than the 1 of a session without record types.
    EXPECT_EQ(admin.dvCustomProblems(), 2);
    QString expected = text(10022);
    for (int32_t id = 10070; id <= 10074; ++id)
        expected += kCrLf + u'\t' + text(id);
    EXPECT_EQ(admin.getDVCustomProblemInfo(0), expected);
}

TEST_P(SchemaChecks, AMissingDefectEndsTheOutOfBoxCheck) {
    usePartialSchema({});
    EXPECT_FALSE(admin.isDVCustomSetupAvailable());
    EXPECT_FALSE(admin.isDVOOBOK());
    // entityDef finds no Defect, so bit 1 is set alone; the other tests are skipped, having no
    // record type to read.
    EXPECT_EQ(admin.dvOobProblems(), (std::map<QString, int32_t>{{QStringLiteral("Defect"), 1}}));
    EXPECT_EQ(admin.getDVOOBProblemInfo(0), text(10035) + QStringLiteral("Defect") + kCrLf + u'\t' + text(10036));
    EXPECT_EQ(admin.findBackRefEDToEDName(QStringLiteral("Defect")), QString());
}

// The empty prefix leaves the suite name bare; the generator ends each test name with the engine's
// label, which must differ between the two engines.
INSTANTIATE_TEST_SUITE_P(, SchemaChecks, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
