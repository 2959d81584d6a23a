// Setup and YLSetup: the entry that serves a requirement of the sample project, the
// properties by name, and the entries given up on release.
#include "setup.h"
#include "ylsetup.h"

#include "com/callermistakes.h"
#include "testing/testmodule.h"

#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using repository::Engine;

// Fills in just the two properties that the lookup compares.
com::Ptr<YLSetup> entry(const QString& projectName, const QString& reqTypeGuid) {
    const com::Ptr<YLSetup> result = com::makeObject<YLSetup>();
    result->setYLProjectName(projectName);
    result->setYLReqTypeGuid(reqTypeGuid);
    return result;
}

class SetupOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    // The members are initialised in the order declared, and each needs those above it: the
    // project comes from the sample, and the type GUID is read through both the project and the
    // key. Reordering them would read uninitialised members.
    repository::testing::SampleModel sample{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    int32_t key = sample.main().requirements.value(QStringLiteral("FEAT1"));
    QString typeGuid = project->getRequirement(key, 1)->reqType()->guid();
};

TEST_P(SetupOnTheSample, GetYLIndexFindsTheFirstEntryOfTheProjectAndRequirementType) {
    const QString name = project->name();
    // Guards the letter-case row below: if the GUID had no upper-case letters, its lower-case form
    // would be the same text and that row would expect 0 for an exact match.
    ASSERT_NE(typeGuid, typeGuid.toLower());
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> entries;
        int32_t requirementKey;
        int32_t index;
    };
    // The entries are added in the order listed, so `index` is the 1-based place in that list. The
    // row expecting 2 puts a foreign project first, which shows that entries that don't match are
    // counted as well.
    const Case cases[] = {
        {"no entries", {}, key, 0},
        {"the project name in other letter case", {{QStringLiteral("x"), typeGuid}, {name.toLower(), typeGuid}}, key, 2},
        {"two matching: the first", {{name, typeGuid}, {name, typeGuid}}, key, 1},
        {"the type GUID in other letter case", {{name, typeGuid.toLower()}}, key, 0},
        {"another requirement type", {{name, QStringLiteral("{00000000-0000-0000-0000-000000000001}")}}, key, 0},
        {"no such requirement", {{name, typeGuid}}, 987654, 0},
    };
    for (const Case& c : cases) {
        const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
        for (const auto& [projectName, guid] : c.entries)
            setup->ylSetups()->add(com::Variant(entry(projectName, guid)));
        // Called by name, so the dispatch table entry and the conversion of its arguments are
        // tested along with the search.
        const com::Variant index = com::callMethod(*setup, u"GetYLIndex", project, c.requirementKey);
        EXPECT_EQ(index.toLong(), c.index) << c.what;
    }
}

// A fixture of its own without an engine parameter, because these tests open no project and
// needn't run once per database.
class SetupValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
};

TEST_F(SetupValues, PropertiesKeepWhatWasWrittenByName) {
    const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
    const com::Ptr<YLSetup> ylSetup = com::makeObject<YLSetup>();
    // Read before any write, to pin the initial value of the numbers.
    EXPECT_EQ(com::getProperty(*ylSetup, u"DbID").toLong(), 0);
    EXPECT_EQ(com::getProperty(*setup, u"DVHelpContextID").toLong(), 0);
    const char16_t* setupTexts[] = {u"DVDatabase",           u"DVDatabasePath", u"DVEntityDefName",
                                    u"DVReqListAttName",     u"DVBackReqListAttName", u"DVRepoProjectAttName",
                                    u"DVModifyAction",       u"DVDialogTitle", u"HelpFileName"};
    const char16_t* entryTexts[] = {u"YLProjectName", u"YLProjectPath", u"YLReqTypeGUID", u"YLAttrGUID"};
    // Each property gets a text containing its own name, so a getter or setter tied to the wrong
    // field shows up as a mismatch. The trailing blank, quotes and percent sign check that the
    // text is kept exactly, without trimming or escaping.
    for (const char16_t* name : setupTexts)
        com::letProperty(*setup, name, QString::fromUtf16(name) + QStringLiteral(" \"%' "));
    for (const char16_t* name : entryTexts)
        com::letProperty(*ylSetup, name, QString::fromUtf16(name));
    // A negative number and the largest 32-bit signed one, to show that neither sign nor range is
    // lost on the way through the variant.
    com::letProperty(*setup, u"DVHelpContextID", int32_t(-7));
    com::letProperty(*setup, u"YLHelpContextID", int32_t(2147483647));
    // Reading starts only after all the writes, so a setter that overwrote another property's
    // value would be noticed.
    for (const char16_t* name : setupTexts)
        EXPECT_EQ(com::getProperty(*setup, name).toString(), QString::fromUtf16(name) + QStringLiteral(" \"%' "));
    for (const char16_t* name : entryTexts)
        EXPECT_EQ(com::getProperty(*ylSetup, name).toString(), QString::fromUtf16(name));
    EXPECT_EQ(com::getProperty(*setup, u"DVHelpContextID").toLong(), -7);
    EXPECT_EQ(com::getProperty(*setup, u"YLHelpContextID").toLong(), 2147483647);
    EXPECT_EQ(com::getProperty(*setup, u"ClassName").toString(), QStringLiteral("PlexorLinkStorage.Setup"));
    EXPECT_EQ(com::getProperty(*ylSetup, u"ClassID").toLong(), 603);
    // The write below is meant to fail, so it runs within a probing scope for that name, which
    // must then report exactly one excused failure.
    com::ProbingScope probing(QStringLiteral("DbID"));
    EXPECT_NE(repository::testing::errorOf([&] { com::letProperty(*ylSetup, u"DbID", int32_t(4)); }), 0);  // read only
    EXPECT_EQ(probing.excused(), 1);
}

TEST_F(SetupValues, ReleasingASetupEmptiesTheCollectionACallerHolds) {
    // Both are declared outside the block so that they outlive the setup created inside it.
    com::Ptr<vb::Collection> held;
    com::Ptr<YLSetup> kept = com::makeObject<YLSetup>();
    {
        const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
        held = com::getProperty(*setup, u"YLSetups").toObject().query<vb::Collection>();
        ASSERT_TRUE(held);
        // One entry is also held by the test and the other only by the collection, so the release
        // is checked with and without an outside owner.
        com::callMethod(*held, u"Add", kept);
        com::callMethod(*held, u"Add", com::makeObject<YLSetup>());
        EXPECT_EQ(setup->ylSetups()->count(), 2);  // the collection itself, not a copy
    }
    // The setup's last reference went with the block, so its destructor has already run here.
    EXPECT_EQ(held->count(), 0);
    // Only `kept` itself still refers to the entry. A count of 2 would mean that the collection
    // had not let go of it.
    EXPECT_EQ(kept->referenceCount(), 1);
}

// Runs the sample tests once per engine, with the engine's label as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(, SetupOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
