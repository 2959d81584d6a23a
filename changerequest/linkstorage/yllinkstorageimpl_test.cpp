// The requirement side on the sample project and the tracker stand-in, on both engines: link
// lists written through link operations and read back after Commit from a fresh read.
#include "yllinkstorageimpl.h"

#include "setup.h"
#include "ylsetup.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "entry.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// Drives a link storage against a sample project and a tracker, once per engine, and checks what
// reaches the database. A test writes a start list with store, changes it through the storage, and
// reads it with stored, which opens a second project object and so sees saved text only; between
// the two stands Commit or Rollback. SetUp makes three defects whose IDs fill the lists, and
// setupFor builds the setup that the searching members need. Each test gets a new fixture object,
// so links and bookkeeping do not carry over; the tracker's fault switchboard is shared and is
// cleared on both sides of a test.
class YLLinkStorageOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        dovrel::DovrelFaults::instance().clear();
        // The expected lists are in ID order with defect 0 first, so they count on a later record
        // getting a higher ID.
        for (int i = 0; i < 3; ++i)
            defects.push_back(commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("D%1").arg(i)}}));
        storage.setVeltraProject(project);
    }
    void TearDown() override { dovrel::DovrelFaults::instance().clear(); }

    // The project is a parameter because stored must read through another one than the storage
    // works on.
    com::Ptr<repository::Requirement> requirement(const char* tag, repository::Project& in) {
        return in.getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    }
    QString guidOf(const char* tag) { return requirement(tag, *project)->guid(); }
    QString attrGuid() {
        const auto value = requirement("FEAT1", *project)->attrValue(QStringLiteral("Defect"), 4);
        return com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
    }
    // The link list as stored, read by another project object.
    QString stored(const char* tag) {
        // Reading through the fixture's own project could show a text changed in memory but not
        // saved.
        const com::Ptr<repository::Project> reader = sample.open();
        return requirement(tag, *reader)->attrValue(QStringLiteral("Defect"), 4)->text();
    }
    void store(const char* tag, const QString& text) {
        // Saved directly, past the storage, so the text reaches the database exactly as given,
        // with its blanks, empty entries and duplicates.
        const auto req = requirement(tag, *project);
        req->attrValue(QStringLiteral("Defect"), 4)->setText(text);
        req->save();
    }
    QString id(size_t i) const { return fieldText(*defects.at(i), QStringLiteral("id")); }
    // A setup with one entry for the FEAT requirements' "Defect" list of this project (by
    // default), the project's name in other letter case.
    com::Ptr<plexorlinkstorage::Setup> setupFor(const QString& projectName = QString()) {
        const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
        const com::Ptr<YLSetup> entry = com::makeObject<YLSetup>();
        // Only a null name selects the default; an empty one that is not null would be used as it
        // stands. The upper-case default makes the tests that use it also check that project names
        // match without regard to letter case.
        entry->setYLProjectName(projectName.isNull() ? project->name().toUpper() : projectName);
        entry->setYLReqTypeGuid(requirement("FEAT1", *project)->reqType()->guid());
        entry->setYLAttrGuid(attrGuid());
        setup->ylSetups()->add(com::Variant(entry));
        return setup;
    }
    // The tags of the requirements GetTableRecordIDs finds for the record.
    QStringList referring(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& setup) {
        com::Variant table;
        // The call returns True even when nothing refers to the record; the table is then Empty,
        // which gives the empty list here.
        EXPECT_TRUE(storage.getTableRecordIDs(record, setup, table));
        QStringList tags;
        if (table.isEmpty())
            return tags;
        const com::SafeArray& guids = table.toArray();
        // Only these four tags are recognised, so a GUID of another requirement in the table would
        // go unnoticed.
        for (int32_t i = guids.lowerBound(); i <= guids.upperBound(); ++i)
            for (const char* tag : {"FEAT1", "FEAT2", "FEAT3", "FEAT4"})
                if (guidOf(tag) == guids.get(i).toString())
                    tags.append(QString::fromLatin1(tag));
        // Sorted so that a test does not depend on the order in which the storage returns the
        // GUIDs.
        tags.sort();
        return tags;
    }
    com::Ptr<com::Dispatchable> defect(size_t i) const { return defects.at(i); }

    // The order matters: project is opened from sample and session from tracker. The storage
    // stands last, so it is destroyed first, while the project it holds is still open.
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    std::vector<com::Ptr<com::Dispatchable>> defects;
    YLLinkStorageImpl storage;
};

TEST_P(YLLinkStorageOnTheSample, LinkListsAreReadBackAfterCommit) {
    // "#n" stands for the ID of defect n; "N" for a number of this database no defect has.
    const auto expand = [&](const char* text) {
        QString result = QString::fromLatin1(text);
        for (size_t i = 0; i < defects.size(); ++i)
            result.replace(QStringLiteral("#%1").arg(i), id(i));
        // N comes last and would also hit an N inside the IDs already put in; the database name CQ
        // has none. For example, "#2,N" becomes the ID of defect 2, a comma and CQ00000999.
        return result.replace(QLatin1Char('N'), QStringLiteral("CQ00000999"));
    };
    struct Case {
        const char* before;
        // Carried out in this order on the same list before the single Commit.
        std::vector<std::pair<bool, size_t>> links;  // (store, defect)
        const char* after;
    };
    // The cases pin down how a list is rewritten: entries come out sorted, blanks around them and
    // empty entries go, an ID already present is not added again, yet duplicates that were there
    // stay. Removing an ID that is not listed still puts "#2,#0" in order.
    const Case cases[] = {
        {"", {{true, 1}}, "#1"},
        {"", {{true, 2}, {true, 0}}, "#0,#2"},
        {"#2,N", {{true, 1}}, "#1,#2,N"},
        {"#1", {{true, 1}}, "#1"},
        {"#1,#1", {{true, 0}}, "#0,#1,#1"},
        {" #2 ,, XY00000001,", {{true, 0}}, "#0,#2,XY00000001"},
        {"#0,#1,#2", {{false, 1}}, "#0,#2"},
        {"#0", {{false, 0}}, ""},
        {"#2,#0", {{false, 1}}, "#0,#2"},
        {"#0", {{true, 1}, {false, 0}}, "#1"},
    };
    const QString attr = attrGuid();
    for (const Case& c : cases) {
        store("FEAT1", expand(c.before));
        QString keys;
        for (const auto& [add, which] : c.links) {
            // removeLink gives True as well when the list does not hold the ID, as in the case
            // that removes defect 1 from "#2,#0".
            EXPECT_TRUE(add ? storage.createLink(defect(which), guidOf("FEAT1"), attr, keys)
                            : storage.removeLink(defect(which), guidOf("FEAT1"), attr));
        }
        EXPECT_EQ(stored("FEAT1"), expand(c.before)) << "nothing stored before Commit: " << c.before;
        // Commit saves each touched requirement whatever record it is given: the first case links
        // defect 1 and commits with defect 0.
        EXPECT_TRUE(storage.commit(defect(0)));
        EXPECT_EQ(stored("FEAT1"), expand(c.after)) << c.before;
        EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    }
    // The last case left only defect 1 in the list.
    EXPECT_TRUE(storage.testLink(defect(1), guidOf("FEAT1"), attr));
    EXPECT_FALSE(storage.testLink(defect(0), guidOf("FEAT1"), attr));
}

TEST_P(YLLinkStorageOnTheSample, RollbackKeepsTheStoredListAndAProxyIsMadeOnce) {
    const QString attr = attrGuid();
    store("FEAT1", id(2));
    QString keys;
    ASSERT_TRUE(storage.createLink(defect(0), guidOf("FEAT1"), attr, keys));
    ASSERT_TRUE(storage.createLink(defect(1), guidOf("FEAT1"), attr, keys));
    // Each createLink adds a key to the text, so two links of one requirement give two entries,
    // here equal.
    const QStringList proxyKeys = keys.split(QLatin1Char(','));
    ASSERT_EQ(proxyKeys.size(), 2);
    EXPECT_EQ(proxyKeys[0], proxyKeys[1]);  // the same proxy both times
    // Called with defect 0, but the link of defect 1 is dropped too, as the unchanged list below
    // shows.
    EXPECT_TRUE(storage.rollback(defect(0)));
    EXPECT_EQ(stored("FEAT1"), id(2));
    EXPECT_TRUE(storage.commit(defect(0)));  // nothing left to save
    EXPECT_EQ(stored("FEAT1"), id(2));
}

TEST_P(YLLinkStorageOnTheSample, AConcurrentSaveOfTheSameListKeepsBothLinks) {
    const QString attr = attrGuid();
    YLLinkStorageImpl other;
    // A second project object plays the other session, with its own view of the same requirement.
    other.setVeltraProject(sample.open());
    QString keys;
    ASSERT_TRUE(storage.createLink(defect(0), guidOf("FEAT1"), attr, keys));
    ASSERT_TRUE(other.createLink(defect(2), guidOf("FEAT1"), attr, keys));
    // This commit comes after the first storage has already read the requirement, so the view that
    // storage holds is out of date when it commits. Writing back the list as read then would lose
    // defect 2; applying the kept change to a fresh read keeps both.
    ASSERT_TRUE(other.commit(defect(2)));
    ASSERT_TRUE(storage.commit(defect(0)));
    EXPECT_EQ(stored("FEAT1"), id(0) + QLatin1Char(',') + id(2));
}

TEST_P(YLLinkStorageOnTheSample, ARefusedSaveRevertsTheTouchedRequirementsAndIsRaised) {
    const QString attr = attrGuid();
    store("FEAT1", id(2));
    QString keys;
    ASSERT_TRUE(storage.createLink(defect(0), guidOf("FEAT1"), attr, keys));
    // Two touched requirements, so that the refusal has to undo both, whichever of them is saved
    // first.
    ASSERT_TRUE(storage.createLink(defect(1), guidOf("FEAT2"), attr, keys));
    // The refusal belongs to this project object; the reads in stored go through another one.
    project->faults().refuseSaves(repository::modelerr::TextRuleRefused, QStringLiteral("refused"));
    const com::Error e = common::testing::raised([&] { storage.commit(defect(0)); });
    // Lifted before the checks, because the commits further down have to be able to save.
    project->faults().allowSaves();
    // The error keeps the number it was raised with, while its source gains the name of the member
    // it passed through.
    EXPECT_EQ(e.number(), repository::modelerr::TextRuleRefused);
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.LinkStorage.Commit"))) << e.source().toStdString();
    EXPECT_EQ(stored("FEAT1"), id(2));
    EXPECT_EQ(stored("FEAT2"), QString());
    EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    // Saves work again here, so a change left over from the failed commit would now show up in the
    // list.
    EXPECT_TRUE(storage.commit(defect(0)));  // nothing of the failed commit is saved later
    EXPECT_EQ(stored("FEAT1"), id(2));
    // The storage stays usable after the failure: a new link is stored alone, without defect 0
    // from before.
    ASSERT_TRUE(storage.createLink(defect(1), guidOf("FEAT1"), attr, keys));
    EXPECT_TRUE(storage.commit(defect(0)));
    EXPECT_EQ(stored("FEAT1"), id(1) + QLatin1Char(',') + id(2));
}

TEST_P(YLLinkStorageOnTheSample, MembersNeedTheProjectAndTheRequirement) {
    YLLinkStorageImpl without;
    QString keys;
    // Wrapped as functions so that the three members go through one and the same check of the
    // raised error.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { without.createLink(defect(0), guidOf("FEAT1"), attrGuid(), keys); },
             [&] { without.removeLink(defect(0), guidOf("FEAT1"), attrGuid()); },
             [&] { without.testLink(defect(0), guidOf("FEAT1"), attrGuid()); },
         }) {
        const com::Error e = common::testing::raised(call);
        EXPECT_EQ(e.number(), com::kObjectErrorBase | 5109);
    }
    const QString unknown = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // An unknown requirement raises nothing: there is no link to make or find, so these give
    // False, while removeLink gives True because the link is absent afterwards.
    EXPECT_FALSE(storage.createLink(defect(0), unknown, attrGuid(), keys));
    EXPECT_TRUE(storage.removeLink(defect(0), unknown, attrGuid()));
    EXPECT_FALSE(storage.testLink(defect(0), unknown, attrGuid()));
    EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    // The text is still empty although failed calls with and without a project were given it, so a
    // failed link adds no key.
    EXPECT_EQ(keys, QString());
}

TEST_P(YLLinkStorageOnTheSample, GetTableRecordIDsFindsTheListsHoldingTheIdAsAWholeEntry) {
    // "#n" stands for the ID of defect n.
    const auto expand = [&](const char* text) {
        QString result = QString::fromLatin1(text);
        for (size_t i = 0; i < defects.size(); ++i)
            result.replace(QStringLiteral("#%1").arg(i), id(i));
        return result;
    };
    store("FEAT1", expand("#1,#0"));
    // With CQ00000007 as the ID this reads XCQ00000007,CQ000000070,CQ00000007X: a plain substring
    // search would match three times, a comparison of whole entries never.
    store("FEAT2", expand("X#0,#00,#0X"));  // contain the ID, but not as an entry
    // Blanks around an entry and empty entries do not hide the ID.
    store("FEAT3", expand(" #0 ,,#2"));
    store("FEAT4", expand("#1").toLower());
    EXPECT_EQ(referring(defect(0), setupFor()), QStringList({QStringLiteral("FEAT1"), QStringLiteral("FEAT3")}));
    EXPECT_EQ(referring(defect(2), setupFor()), QStringList({QStringLiteral("FEAT3")}));
    EXPECT_EQ(referring(defect(1), setupFor()), QStringList({QStringLiteral("FEAT1")}));  // letter case counts
    // An entry that names a different project is passed over without an error.
    EXPECT_EQ(referring(defect(0), setupFor(QStringLiteral("Another project"))), QStringList());

    const com::Ptr<plexorlinkstorage::Setup> unknownType = setupFor();
    // Here the project and the type still match but the attribute GUID does not, and the outcome
    // is again an empty result, not an error.
    com::letProperty(*unknownType->ylSetups()->item(int32_t(1)).toObject(), u"YLAttrGUID", QStringLiteral("{0}"));
    EXPECT_EQ(referring(defect(0), unknownType), QStringList());

    YLLinkStorageImpl without;
    com::Variant table;
    EXPECT_EQ(common::testing::raised([&] { without.getTableRecordIDs(defect(0), setupFor(), table); }).number(),
              com::kObjectErrorBase | 5109);
    // Makes the tracker fail while the record is read; the error must come through with its
    // number, and its source must name the member. TearDown clears the fault.
    dovrel::DovrelFaults::instance().raiseAt(QStringLiteral("GetFieldValue"), 1, 14012);
    const com::Error e = common::testing::raised([&] { storage.getTableRecordIDs(defect(0), setupFor(), table); });
    EXPECT_EQ(e.number(), com::kObjectErrorBase | 14012);
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.YLLinkStorageImpl.ToolLinkStorage_GetTableRecordIDs")));
}

TEST_P(YLLinkStorageOnTheSample, QuotesPercentAndUnderscoreInTheDatabaseNameAreLookedForAsTheyStand) {
    // The database name holds a quote, both LIKE wildcards and the backslash that serves as escape
    // character, so each has to be taken literally in the search.
    dovrel::testing::TrackerFixture odd{GetParam(), dovrel::DovrelStore::kDefaultCodePage, QStringLiteral("Q\"%_\\")};
    const com::Ptr<com::Dispatchable> record =
        commitRecord(*odd.logon(), trackerschema::kDefect, {{"Headline", QStringLiteral("odd")}});
    const QString oddId = fieldText(*record, QStringLiteral("id"));
    // Without this check the test would pass for nothing if the ID did not carry the odd name.
    ASSERT_TRUE(oddId.startsWith(QStringLiteral("Q\"%_\\")));
    QString lookalike = oddId;
    // Differs from the real ID only where % and _ stand; read as wildcards, these would match x
    // and y.
    lookalike.replace(QStringLiteral("%_"), QStringLiteral("xy"));
    store("FEAT1", oddId);
    store("FEAT2", lookalike);
    EXPECT_EQ(referring(record, setupFor()), QStringList({QStringLiteral("FEAT1")}));
}

TEST_P(YLLinkStorageOnTheSample, RemoveBadReferencesDropsTheLinksNotStillListed) {
    store("FEAT1", id(0) + QLatin1Char(',') + id(1));
    store("FEAT2", id(0));
    store("FEAT3", id(0));
    com::Variant stillLinked;
    // Turns the one GUID into the kind of list the storage takes, so FEAT2 is the only requirement
    // that may keep its link.
    common::entry::getIDsList(guidOf("FEAT2"), QStringLiteral(","), stillLinked);
    EXPECT_TRUE(storage.removeBadReferences(defect(0), stillLinked, setupFor()));
    EXPECT_EQ(stored("FEAT1"), id(0) + QLatin1Char(',') + id(1));  // nothing stored before Commit
    EXPECT_TRUE(storage.commit(defect(0)));
    // Only this record's ID goes; the link to defect 1 in the same list stays.
    EXPECT_EQ(stored("FEAT1"), id(1));
    EXPECT_EQ(stored("FEAT2"), id(0));
    EXPECT_EQ(stored("FEAT3"), QString());

    // FEAT2 is the last one that refers to defect 0, and with an Empty list nothing protects it
    // any more.
    EXPECT_TRUE(storage.removeBadReferences(defect(0), com::Variant(), setupFor()));  // Empty: every one
    EXPECT_TRUE(storage.commit(defect(0)));
    EXPECT_EQ(stored("FEAT2"), QString());
    EXPECT_TRUE(storage.removeBadReferences(defect(0), com::Variant(), setupFor()));  // none left: True

    YLLinkStorageImpl without;
    EXPECT_EQ(common::testing::raised([&] { without.removeBadReferences(defect(0), com::Variant(), setupFor()); }).number(),
              com::kObjectErrorBase | 5109);
}

TEST_P(YLLinkStorageOnTheSample, RemoveLink2GoesThroughTheEntryThatServesTheRequirement) {
    store("FEAT1", id(0));
    QString keys;
    const QString unknown = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // The two ways to get False: no such requirement, and a requirement that no entry of the setup
    // serves. Neither leaves anything in the bookkeeping.
    EXPECT_FALSE(storage.removeLink2(defect(0), unknown, setupFor(), keys));
    EXPECT_FALSE(storage.removeLink2(defect(0), guidOf("FEAT1"), setupFor(QStringLiteral("Another project")), keys));
    EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    EXPECT_TRUE(storage.removeLink2(defect(0), guidOf("FEAT1"), setupFor(), keys));
    EXPECT_TRUE(storage.commit(defect(0)));
    EXPECT_EQ(stored("FEAT1"), QString());
    // A project is an object too, but not a setup, so the call is refused with a type mismatch
    // instead of returning False.
    EXPECT_EQ(common::testing::raised([&] { storage.removeLink2(defect(0), guidOf("FEAT1"), project, keys); }).number(),
              com::kErrTypeMismatch);  // not a setup
}

// The label function puts the engine's name into each test name, so a failure shows which engine
// it occurred on.
INSTANTIATE_TEST_SUITE_P(, YLLinkStorageOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
