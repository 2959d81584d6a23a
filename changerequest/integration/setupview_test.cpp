// The engine's setup view over setups stored in the tracker stand-in, both engines: loading for
// either side's object, narrowing, the entry members, the requirement's entry, release.
#include "setupview.h"

#include "testing/testmodule.h"

#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using common::testing::raised;
using SetupView = plexorintegration::Setup;
using repository::Engine;

constexpr int32_t kOwn = com::kObjectErrorBase;

// Stores one setup with two entries in a tracker database and leaves the view unloaded, so that a
// test picks its own load.
class SetupOnTheTracker : public dovrel::testing::TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        TrackerTest::SetUp();
        view->setDovrelOleServerSession(session);
        type = requirement->reqType()->guid();
        attr = com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
        // two entries: this project (its name in other letter case) and another one
        const com::Ptr<plexorlinkstorage::Setup> stored = com::makeObject<plexorlinkstorage::Setup>();
        stored->setDVDatabase(QStringLiteral("CQ"));
        stored->setDVDatabasePath(QStringLiteral("TestSet"));
        stored->setDVEntityDefName(QStringLiteral("Defect"));
        stored->setDVReqListAttName(QStringLiteral("Requirements_List"));
        stored->setDVDialogTitle(QStringLiteral("Link requirements"));
        stored->setDVHelpContextId(11);
        stored->setYLHelpContextId(12);
        // The entries differ in project name alone; type, attribute and path are equal, so a match
        // has to be decided by the name. The upper-case name is entry 1, Other is entry 2.
        for (const QString& name : {project->name().toUpper(), QStringLiteral("Other")}) {
            const com::Ptr<plexorlinkstorage::YLSetup> entry = com::makeObject<plexorlinkstorage::YLSetup>();
            entry->setYLProjectName(name);
            entry->setYLProjectPath(QStringLiteral("/p/Sample.vls"));
            entry->setYLReqTypeGuid(type);
            entry->setYLAttrGuid(attr);
            stored->ylSetups()->add(com::Variant(entry));
        }
        QString error;
        ASSERT_TRUE(view->storage()->save(stored, error)) << error.toStdString();
    }

    // Members are initialised in this order and lean on each other: session on tracker, project on
    // sample, requirement on project, value on requirement. Destruction runs in reverse, so the
    // view goes before the session and the databases.
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    repository::testing::SampleModel sample{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<repository::Requirement> requirement =
        project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    com::Ptr<com::Dispatchable> value = requirement->attrValue(QStringLiteral("Defect"), 4);
    com::Ptr<SetupView> view = com::makeObject<SetupView>();
    QString type;
    QString attr;
};

TEST_P(SetupOnTheTracker, NothingLoadedRaises91ButTheSeparatorIsKnown) {
    EXPECT_EQ(com::getProperty(*view, u"IdSeparator").toString(), QStringLiteral(","));
    EXPECT_FALSE(view->storageSetup());
    // Count goes through entries(), the other two through loaded(); reading them by name covers
    // the dispatch table as well.
    for (const auto& member : {u"Count", u"DVDatabase", u"DVHelpContextID"})
        EXPECT_EQ(raised([&] { com::getProperty(*view, member); }).number(), com::kErrObjectNotSet);
    EXPECT_EQ(raised([&] { view->selectYLSetup(type); }).number(), com::kErrObjectNotSet);
    // No requirement is found, so 0 comes back before the missing setup could raise 91.
    EXPECT_EQ(view->getYLIndex(project, QStringLiteral("{00000000-0000-0000-0000-000000000000}")), 0);
}

TEST_P(SetupOnTheTracker, LoadForARequirementsLinkAttributeTakesTheProjectsEntry) {
    // Tool 2 takes a link attribute value, and the project name picks entry 1 of the two although
    // the stored name is in upper case.
    view->load(2, value, QString(), project->name(), QStringLiteral("/p/Sample.vls"));
    EXPECT_EQ(view->count(), 1);
    EXPECT_EQ(view->dvEntityDefName(), QStringLiteral("Defect"));
    EXPECT_EQ(view->dvReqListAttName(), QStringLiteral("Requirements_List"));
    // The stored topic is 11, but after a load for tool 2 the answer is 2.
    EXPECT_EQ(view->dvHelpContextId(), 2);  // the search's help topic
    EXPECT_EQ(view->helpFileName(), plexorlinkstorage::SetupStorage::defaultHelpFile());
    EXPECT_EQ(com::getProperty(*view, u"YLProjectName", int32_t(1)).toString(), project->name().toUpper());
    EXPECT_EQ(com::getProperty(*view, u"YLAttrGuid", int32_t(1)).toString(), attr);
    EXPECT_EQ(com::getProperty(*view, u"YLReqTypeguid", int32_t(1)).toString(), type);
    EXPECT_EQ(com::getProperty(*view, u"YLDialogTitle", int32_t(1)).toString(), QStringLiteral("Link requirements"));
    // Two entries were stored but one is left, so index 2 is out of range, even though the title
    // itself comes from the setup.
    EXPECT_EQ(raised([&] { view->ylDialogTitle(2); }).number(), com::kErrSubscriptOutOfRange);

    EXPECT_EQ(view->getYLIndex(project, requirement->guid()), 1);  // the name in other letter case
    EXPECT_EQ(view->getYLIndex(project, QStringLiteral("{00000000-0000-0000-0000-000000000000}")), 0);
    EXPECT_TRUE(view->selectYLSetup(type));
    EXPECT_FALSE(view->selectYLSetup(type.toLower() + QStringLiteral("x")));
    EXPECT_EQ(view->count(), 1);
}

TEST_P(SetupOnTheTracker, CleanNarrowsToTheProjectOr22017) {
    const com::Ptr<com::Dispatchable> defect =
        dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect, {{"Headline", QStringLiteral("D")}});
    // Tool 1 keeps both entries here, which gives clean something to narrow.
    view->load(1, defect, QStringLiteral("Requirements_List"), QStringLiteral("CQ"), QString());
    EXPECT_EQ(view->count(), 2);
    // Matched without regard to letter case; Other moves from index 2 to index 1.
    view->clean(1, QStringLiteral("other"));
    EXPECT_EQ(view->count(), 1);
    EXPECT_EQ(view->ylProjectName(1), QStringLiteral("Other"));
    EXPECT_EQ(view->storageSetup()->ylSetups()->count(), 1);  // the loaded setup itself

    // With no entry for the name the storage refuses. The source names the member once, as Clean
    // raises outside guarded.
    const com::Error none = raised([&] { view->clean(1, QStringLiteral("Nobody")); });
    EXPECT_EQ(none.number(), kOwn | 22017);
    EXPECT_EQ(none.source(), QStringLiteral("PlexorIntegration.Setup.Clean"));
}

TEST_P(SetupOnTheTracker, NoSetupForTheObjectRaises22017AndStorageErrorsPassUnchanged) {
    // The path is the one the entries carry, so the unknown name alone makes the load fail.
    const com::Error none =
        raised([&] { view->load(2, value, QString(), QStringLiteral("Unknown"), QStringLiteral("/p/Sample.vls")); });
    EXPECT_EQ(none.number(), kOwn | 22017);
    EXPECT_EQ(none.source(), QStringLiteral("PlexorIntegration.Setup.Load"));
    // 5112 is the storage's own error for tool 0; it is not turned into 22017.
    const com::Error storage = raised([&] { view->load(0, value, QString(), QString(), QString()); });
    EXPECT_EQ(storage.number(), kOwn | 5112);
}

TEST_P(SetupOnTheTracker, ReleaseEmptiesTheLoadedSetupsEntries) {
    view->load(2, value, QString(), project->name(), QStringLiteral("/p/Sample.vls"));
    // This reference keeps the loaded setup alive after the view is gone, so the emptied
    // collection can still be looked at.
    const com::Ptr<plexorlinkstorage::Setup> kept = view->storageSetup();
    ASSERT_EQ(kept->ylSetups()->count(), 1);
    // Drops the last reference to the view, which runs its destructor at this point.
    view = {};
    EXPECT_EQ(kept->ylSetups()->count(), 0);
}

// Tracker and sample both take the engine from GetParam(), so the five tests make ten runs.
INSTANTIATE_TEST_SUITE_P(, SetupOnTheTracker, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
